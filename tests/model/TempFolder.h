#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TTempFolder {
public:
    // mkdtemp picks a name nobody holds, so a folder left behind by a crashed run of a process
    // with the same id is never taken over.
    TTempFolder() {
        std::string Pattern =
            (std::filesystem::temp_directory_path() / "kvt-test-XXXXXX").string();
        if (!mkdtemp(Pattern.data()))
            throw std::filesystem::filesystem_error(
                "mkdtemp", Pattern, std::error_code(errno, std::generic_category()));
        FPath = Pattern;
    }
    ~TTempFolder() {
        std::error_code Ec;
        std::filesystem::remove_all(FPath, Ec);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string File(const std::string& Name) const { return (FPath / Name).string(); }
    std::string Write(const std::string& Name, const std::string& Bytes) const {
        std::ofstream(File(Name), std::ios::binary) << Bytes;
        return File(Name);
    }
    std::string Read(const std::string& Name) const {
        std::ifstream In(File(Name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }
    int EntryCount() const {
        int N = 0;
        for ([[maybe_unused]] const auto& E : std::filesystem::directory_iterator(FPath))
            ++N;
        return N;
    }

private:
    std::filesystem::path FPath;
};
