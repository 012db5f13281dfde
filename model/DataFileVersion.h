#pragma once
// The version every tournament file is saved in: its index in the table of file signatures.

#include <cstdint>

constexpr std::uint8_t NewestDataFileVersion = 10;
