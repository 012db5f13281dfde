#pragma once
// The ten plain bytes at the start of a tournament file that name its format version: a
// length byte and up to nine characters. They are read and written on the memory stream
// itself, so they are never scrambled and do not move the key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fileformat/KVTMemoryStream.h"
#include "model/DataFileVersion.h"

constexpr std::size_t SignatureSize = 10;

// Entries 0 to 6 name versions that have no reader; 7 to 10 are "1.2p" to "1.5p".
constexpr std::array<std::string_view, 11> Signatures = {
    "?",         "KVT  v1.0", "KVT  v1.1", "KVT  v1.2", "KVT  v1.3", "KVT  v1.4",
    "KVT  v1.5", "KVT v1.2p", "KVT v1.3p", "KVT v1.4p", "KVT v1.5p"};

// The index of the first entry the bytes match, or nothing.
std::optional<std::uint8_t> SignatureIndexOf(const std::uint8_t* Bytes, std::size_t Count);

// Reads the ten signature bytes; false when fewer are left or they match no entry.
bool ReadSignature(TKVTMemoryStream& Stream, std::uint8_t& Version);
// ERangeError for an index outside the table.
void WriteSignature(TKVTMemoryStream& Stream, std::uint8_t Version);
