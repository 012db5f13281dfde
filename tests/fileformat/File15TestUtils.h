#pragma once
// Helpers of the tournament-file tests: plain record bytes written by the newest writer, and
// whole files made of the signature and the scrambled record.

#include <functional>
#include <memory>
#include <string>

#include "StreamTestUtils.h"
#include "fileformat/KVTFileStream.h"
#include "fileformat/Signature.h"

// The record bytes as the newest writer produces them, before scrambling.
inline TBytes PlainRecord(const std::function<void(TKVTFileStream_15&)>& Write) {
    TKVTFileStream_15 S(std::make_unique<TKVTMemoryStream>(TestFileName, TKVTStreamMode::smWrite),
                        false);
    Write(S);
    return S.Stream().Bytes();
}

// A reader of the newest version over plain record bytes.
inline std::unique_ptr<TKVTFileStream_15> PlainReader(const TBytes& Bytes) {
    auto M = std::make_unique<TKVTMemoryStream>(TestFileName, TKVTStreamMode::smWrite);
    M->Write(Bytes.data(), Bytes.size());
    M->SetPosition(0);
    return std::make_unique<TKVTFileStream_15>(std::move(M), false);
}

// The signature of the version, then the record scrambled from the key's start value.
inline TBytes FileOf(const TBytes& Plain, std::uint8_t Version = NewestFileVersion) {
    TKVTMemoryStream M(TestFileName, TKVTStreamMode::smWrite);
    WriteSignature(M, Version);
    TBytes File = M.Bytes();
    std::uint8_t Key = TKVTBaseStream::KeyStart;
    for (std::uint8_t B : Plain) {
        File.push_back(static_cast<std::uint8_t>(B ^ Key));
        Key = static_cast<std::uint8_t>(Key + TKVTBaseStream::KeyStep);
    }
    return File;
}

// The record of a whole file: the bytes after the signature, unscrambled.
inline TBytes PlainFileRecord(const TBytes& File) {
    TBytes Plain;
    std::uint8_t Key = TKVTBaseStream::KeyStart;
    for (std::size_t I = SignatureSize; I < File.size(); ++I) {
        Plain.push_back(static_cast<std::uint8_t>(File[I] ^ Key));
        Key = static_cast<std::uint8_t>(Key + TKVTBaseStream::KeyStep);
    }
    return Plain;
}

inline TBytes Concat(std::initializer_list<TBytes> Parts) {
    TBytes All;
    for (const TBytes& P : Parts)
        All.insert(All.end(), P.begin(), P.end());
    return All;
}
