#pragma once
// The program's own label texts for a test: the shipped default.lng copied into the program
// folder the test made, where the settings read it.

#include <filesystem>
#include <string>

inline void InstallProgramTexts(const std::string& Folder) {
    std::filesystem::copy_file(std::filesystem::path(KVT_RESOURCES_DIR) / "default.lng",
                               std::filesystem::path(Folder) / "default.lng",
                               std::filesystem::copy_options::overwrite_existing);
}
