// A file of a megabyte or more is read into storage of its own, and its line-ups and events
// are read with one length check per group of values. Cut anywhere, such a file must give the
// damaged-file error naming it; the address sanitizer pass also sees any read past its end.

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "fileformat/FileErrors.h"
#include "fileformat/TournamentFile.h"
#include "model/TempFolder.h"
#include "model/Tournament.h"
#include "tools/DemoTournament.h"

namespace {

class LargeFiles : public ::testing::Test {
protected:
    LargeFiles() { SetTournamentFileFormat(&Format); }
    ~LargeFiles() override { SetTournamentFileFormat(nullptr); }

    TKVTTournamentFileFormat Format;
    TTempFolder Folder;
};

TEST_F(LargeFiles, AFileCutAnywhereIsDamaged) {
    WriteDemoTournament({20, 12, 7, true}, Folder.File("whole.kvt"));
    const std::string Bytes = Folder.Read("whole.kvt");
    constexpr std::size_t MiB = std::size_t{1} << 20;
    ASSERT_GT(Bytes.size(), MiB + 8192);
    EXPECT_NO_THROW(TTournament::LoadFromFile(Folder.File("whole.kvt"), nullptr));

    const std::size_t Size = Bytes.size();
    // At the size from which a file has storage of its own, in the last few records, and at
    // every byte of a stretch of matches, so that each field of their records is cut once.
    std::vector<std::size_t> Cuts = {MiB,      MiB + 1,  Size - 1,   Size - 2,
                                     Size - 3, Size - 5, Size - 64, Size - 1000};
    for (std::size_t At = MiB + 4096; At < MiB + 4096 + 48; ++At)
        Cuts.push_back(At);
    const std::string Cut = Folder.File("cut.kvt");
    for (std::size_t At : Cuts) {
        SCOPED_TRACE(At);
        Folder.Write("cut.kvt", Bytes.substr(0, At));
        try {
            TTournament::LoadFromFile(Cut, nullptr);
            ADD_FAILURE() << "loaded";
        } catch (const EKVTDamagedFile& E) {
            EXPECT_EQ(E.LText().Param1, Cut);
        }
    }
}

} // namespace
