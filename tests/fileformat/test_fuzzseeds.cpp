// The loader's fuzzer starts from the files in fuzz/corpus: whole files of every version that
// has a reader, and damaged ones. A seed the loader refuses for the wrong reason would leave a
// reader unexplored.

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

#include "fileformat/FileErrors.h"
#include "fileformat/TournamentFile.h"
#include "model/Tournament.h"

TEST(FuzzSeeds, WholeSeedsLoadInTheirVersionAndDamagedOnesAreRefused) {
    const std::map<std::string, std::uint8_t> Versions = {
        {"older-12p.kvt", 7}, {"older-13p.kvt", 8}, {"older-14p.kvt", 9}};
    TKVTTournamentFileFormat Format;
    SetTournamentFileFormat(&Format);
    int Older = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(KVT_FUZZ_CORPUS_DIR)) {
        const std::string Name = Entry.path().filename().string();
        SCOPED_TRACE(Name);
        if (Name.starts_with("damaged-")) {
            EXPECT_THROW(TTournament::LoadFromFile(Entry.path().string(), nullptr), EKVTError);
            continue;
        }
        std::unique_ptr<TTournament> T;
        ASSERT_NO_THROW(T = TTournament::LoadFromFile(Entry.path().string(), nullptr));
        T->Recalculate();
        const auto Version = Versions.find(Name);
        EXPECT_EQ(T->DataFileVersion(),
                  Version == Versions.end() ? NewestDataFileVersion : Version->second);
        Older += Version != Versions.end();
    }
    EXPECT_EQ(Older, 3);
    SetTournamentFileFormat(nullptr);
}
