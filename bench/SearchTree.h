#pragma once
// A folder tree for the folder search's benchmarks: Files generated tournaments of one 20-team
// league season with its cup (about 400 matches each) in ten folders, made from fifty seeds, and
// the surname of a player of the first seed, whom a search finds in every fiftieth file.

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "fileformat/TournamentFile.h"
#include "model/Persons.h"
#include "model/Tournament.h"
#include "tools/DemoTournament.h"

class TSearchTree {
public:
    explicit TSearchTree(int Files) {
        if (!HasFileFormat()) {
            FFormat = std::make_unique<TKVTTournamentFileFormat>();
            SetTournamentFileFormat(FFormat.get());
        }
        FRoot = std::filesystem::temp_directory_path() /
                ("kvt-search-bench-" + std::to_string(getpid()) + "-" + std::to_string(Files));
        constexpr int Seeds = 50;
        constexpr int Folders = 10;
        for (int I = 0; I < Files; ++I) {
            const std::filesystem::path Folder = FRoot / ("season-" + std::to_string(I % Folders));
            std::filesystem::create_directories(Folder);
            const std::filesystem::path File = Folder / ("file-" + std::to_string(I) + ".kvt");
            if (I < Seeds)
                WriteDemoTournament({20, 1, static_cast<std::uint32_t>(I + 1), true},
                                    File.string());
            else
                std::filesystem::copy_file(FRoot /
                                               ("season-" + std::to_string(I % Seeds % Folders)) /
                                               ("file-" + std::to_string(I % Seeds) + ".kvt"),
                                           File);
        }
        std::unique_ptr<TTournament> First =
            TTournament::LoadFromFile((FRoot / "season-0" / "file-0.kvt").string(), nullptr);
        FWanted = First->Players().Player(0)->LastName();
    }
    ~TSearchTree() {
        std::error_code Ec;
        std::filesystem::remove_all(FRoot, Ec);
        if (FFormat)
            SetTournamentFileFormat(nullptr);
    }
    TSearchTree(const TSearchTree&) = delete;
    TSearchTree& operator=(const TSearchTree&) = delete;

    std::string Root() const { return FRoot.string(); }
    const std::string& WantedSurname() const { return FWanted; }

private:
    static bool HasFileFormat() {
        try {
            TournamentFileFormat();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    std::unique_ptr<TKVTTournamentFileFormat> FFormat;
    std::filesystem::path FRoot;
    std::string FWanted;
};
