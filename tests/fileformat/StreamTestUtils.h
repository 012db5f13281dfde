/*
 * Builds in-memory streams for the tests. WrittenBytes runs a write action on a fresh base stream,
 * plain or scrambled, and returns what it produced. StreamOver hands back a stream that stands at
 * the first of the given bytes. TScratchFolder makes a uniquely named temporary folder and deletes
 * it, with everything in it, when it is destroyed. FileBytes and PutFile move raw bytes to and
 * from files by name.
 */
#pragma once
// Shared helpers of the file-format tests: streams over given bytes and a scratch folder.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

#include "fileformat/KVTBaseStream.h"

using TBytes = std::vector<std::uint8_t>;

inline constexpr const char* TestFileName = "test.kvt";

inline TBytes WrittenBytes(bool Scrambled, const std::function<void(TKVTBaseStream&)>& Write) {
    TKVTBaseStream S(std::make_unique<TKVTMemoryStream>(TestFileName, TKVTStreamMode::smWrite),
                     Scrambled);
    Write(S);
    return TBytes(S.Stream().Bytes().begin(), S.Stream().Bytes().end());
}

inline std::unique_ptr<TKVTBaseStream> StreamOver(const TBytes& Bytes, bool Scrambled) {
    auto M = std::make_unique<TKVTMemoryStream>(TestFileName, TKVTStreamMode::smWrite);
    M->Write(Bytes.data(), Bytes.size());
    // The bytes go in through the write mode, so the position must return to 0 before anything can
    // be read.
    M->SetPosition(0);
    return std::make_unique<TKVTBaseStream>(std::move(M), Scrambled);
}

class TScratchFolder {
public:
    TScratchFolder() {
        std::string Template =
            (std::filesystem::temp_directory_path() / "kvt-fileformat-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so Template must stay writable until the
        // call returns.
        FPath = mkdtemp(Template.data());
    }
    ~TScratchFolder() { std::filesystem::remove_all(FPath); }
    std::string operator/(const std::string& Name) const { return (FPath / Name).string(); }
    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

inline TBytes FileBytes(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

inline void PutFile(const std::string& FileName, const TBytes& Bytes) {
    std::ofstream Out(FileName, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<long>(Bytes.size()));
}
