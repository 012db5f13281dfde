/*
 * Maps the ten plain signature bytes to and from an index in the signature table. ReadSignature
 * takes up to ten bytes from the stream and looks them up with SignatureIndexOf. WriteSignature
 * lays out an entry's length byte and text in a zeroed block.
 */
#include "fileformat/Signature.h"

#include "model/Errors.h"

std::optional<std::uint8_t> SignatureIndexOf(const std::uint8_t* Bytes, std::size_t Count) {
    // The length byte must leave its text inside the ten bytes, so 9 is the largest; "KVT v1.5p"
    // has length 9 and fills bytes 1 to 9.
    if (Count < SignatureSize || Bytes[0] >= SignatureSize)
        return std::nullopt;
    std::string_view Text(reinterpret_cast<const char*>(Bytes + 1), Bytes[0]);
    for (std::size_t I = 0; I < Signatures.size(); ++I)
        if (Signatures[I] == Text)
            return static_cast<std::uint8_t>(I);
    return std::nullopt;
}

bool ReadSignature(TKVTMemoryStream& Stream, std::uint8_t& Version) {
    std::uint8_t Bytes[SignatureSize] = {};
    std::size_t Count = Stream.Read(Bytes, SignatureSize);
    std::optional<std::uint8_t> Index = SignatureIndexOf(Bytes, Count);
    if (!Index)
        return false;
    Version = *Index;
    return true;
}

// The bytes after a shorter entry's text are zeros.
void WriteSignature(TKVTMemoryStream& Stream, std::uint8_t Version) {
    if (Version >= Signatures.size())
        throw ERangeError();
    std::uint8_t Bytes[SignatureSize] = {};
    std::string_view Text = Signatures[Version];
    Bytes[0] = static_cast<std::uint8_t>(Text.size());
    Text.copy(reinterpret_cast<char*>(Bytes + 1), Text.size());
    Stream.Write(Bytes, SignatureSize);
}
