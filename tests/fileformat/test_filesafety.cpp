// What the file layer must never let through: a file cut short opened as if whole, a save that
// replaces the wrong file or a file it may not write, a load that changes the order of equal
// matches, and a read that never ends.

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "OldFileFixtures.h"
#include "fileformat/FileErrors.h"
#include "fileformat/TournamentFile.h"
#include "model/SafeFile.h"
#include "model/Tournament.h"

namespace fs = std::filesystem;

namespace {

// Installs the real file layer for one test.
struct TFileLayer {
    TKVTTournamentFileFormat Format;
    TFileLayer() { SetTournamentFileFormat(&Format); }
    ~TFileLayer() { SetTournamentFileFormat(nullptr); }
};

// The 1.4p fixture as the newest version saves it.
TBytes NewestFile() {
    TFileLayer Layer;
    TScratchFolder Folder;
    PutFile(Folder / "old.kvt", OldFile(V14));
    auto T = TTournament::LoadFromFile(Folder / "old.kvt", nullptr);
    T->SetFileName(Folder / "new.kvt");
    T->SaveNewest();
    return FileBytes(Folder / "new.kvt");
}

void ReadBytes(const TBytes& File) {
    TTournament T;
    TKVTTournamentFileFormat().ReadData(std::make_unique<TKVTMemoryStream>(TestFileName, File), T);
}

std::string MessageKeyOf(const std::function<void()>& Run) {
    try {
        Run();
    } catch (const EKVTError& E) {
        return E.LText().Key;
    }
    return "no error";
}

} // namespace

TEST(FileSafety, EveryCutOfAWholeFileIsRefused) {
    struct TCase {
        const char* Name;
        TBytes File;
    };
    const std::vector<TCase> Cases = {
        {"1.5p", NewestFile()},
        {"1.4p", OldFile(V14)},
        {"1.3p", OldFile(V13, true)},
        {"1.2p", OldFile(V12)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        ASSERT_NO_THROW(ReadBytes(C.File));
        // Cuts inside a record run out of bytes; cuts at a section end lack a section.
        for (std::size_t Size = SignatureSize; Size < C.File.size(); ++Size)
            EXPECT_THROW(ReadBytes(TBytes(C.File.begin(), C.File.begin() + Size)), EKVTDamagedFile)
                << "cut after " << Size << " bytes";
    }
    // Nothing but tags the version does not know.
    EXPECT_THROW(ReadBytes(FileOf({99, 0})), EKVTDamagedFile);
    EXPECT_THROW(ReadBytes(FileOf({9, 0}, V12)), EKVTDamagedFile);
}

TEST(FileSafety, ASaveReplacesTheLinkedFileOrNothing) {
    struct TCase {
        const char* Name;
        // Prepares the folder and answers the path the save goes to.
        std::function<std::string(TScratchFolder&)> Prepare;
        std::string Error; // the message key, empty when the save succeeds
        bool NeedsNoRoot = false;
    };
    const std::vector<TCase> Cases = {
        {"a chain of links, one relative",
         [](TScratchFolder& F) {
             fs::create_symlink("real.kvt", F / "inner.kvt");
             fs::create_symlink(F / "inner.kvt", F / "outer.kvt");
             return F / "outer.kvt";
         },
         ""},
        {"a link to a file not there yet",
         [](TScratchFolder& F) {
             fs::remove(F / "real.kvt");
             fs::create_symlink("real.kvt", F / "link.kvt");
             return F / "link.kvt";
         },
         ""},
        {"leftovers of earlier saves",
         [](TScratchFolder& F) {
             PutFile(TemporaryFileName(F / "real.kvt", 0), {'x'});
             PutFile(TemporaryFileName(F / "real.kvt", 1), {'y'});
             return F / "real.kvt";
         },
         ""},
        {"a read-only file",
         [](TScratchFolder& F) {
             fs::permissions(F / "real.kvt", fs::perms::owner_read);
             return F / "real.kvt";
         },
         "msgCannotWriteFile", true},
        {"a folder",
         [](TScratchFolder& F) {
             fs::create_directory(F / "dir.kvt");
             return F / "dir.kvt";
         },
         "msgCannotWriteFile"},
        {"a link to a device",
         [](TScratchFolder& F) {
             fs::create_symlink("/dev/null", F / "null.kvt");
             return F / "null.kvt";
         },
         "msgCannotWriteFile"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        if (C.NeedsNoRoot && geteuid() == 0) {
            std::cout << "skipped as root: " << C.Name << "\n";
            continue;
        }
        TScratchFolder F;
        PutFile(F / "real.kvt", {'o', 'l', 'd'});
        const std::string Path = C.Prepare(F);
        const auto Before = fs::directory_iterator(F.Path());
        std::set<fs::path> Entries(fs::begin(Before), fs::end(Before));
        const std::string Key = MessageKeyOf([&] { WriteFileAtomically(Path, "new"); });
        EXPECT_EQ(Key, C.Error.empty() ? "no error" : C.Error);
        if (!C.Error.empty()) {
            EXPECT_EQ(FileBytes(F / "real.kvt"), (TBytes{'o', 'l', 'd'}));
        } else {
            EXPECT_EQ(FileBytes(F / "real.kvt"), (TBytes{'n', 'e', 'w'}));
            // The links stay links and nothing is left behind.
            if (Path != F / "real.kvt") {
                EXPECT_TRUE(fs::is_symlink(Path));
            }
            Entries.insert(F / "real.kvt");
        }
        const auto After = fs::directory_iterator(F.Path());
        EXPECT_EQ(std::set<fs::path>(fs::begin(After), fs::end(After)), Entries);
    }
}

TEST(FileSafety, EqualMatchesKeepTheirFileOrder) {
    TFileLayer Layer;
    TScratchFolder Folder;
    TTournament T;
    T.NewTournament();
    TStage* Stage = T.Stages().Stage(0);
    TTeam* Host = static_cast<TTeam*>(T.Teams().AddNew("Host"));
    TTeam* Guest = static_cast<TTeam*>(T.Teams().AddNew("Guest"));
    // Date, time, stage, host and guest alike: only the score tells them apart.
    for (std::uint8_t Goals : {1, 2, 3}) {
        TKVTOwner<TMatch> M = TMatch::CreateForStage(&T.Matches(), Stage);
        M->HostTeam = Host;
        M->GuestTeam = Guest;
        M->Score = MakeScore(Goals, 0);
        M->Date = TPackedDate{2024, 5, 1};
        T.Matches().Add(TKVTOwner<TKVTObject>(M.release()));
    }
    T.SetFileName(Folder / "a.kvt");
    T.SaveNewest();
    const TBytes First = FileBytes(Folder / "a.kvt");
    for (const char* Name : {"b.kvt", "c.kvt"}) {
        TTournament Loaded;
        Loaded.Load(Folder / "a.kvt");
        ASSERT_EQ(Loaded.Matches().Count(), 3);
        for (int I = 0; I < 3; ++I)
            EXPECT_EQ(FirstGoals(Loaded.Matches().Match(I)->Score), I + 1);
        Loaded.SetFileName(Folder / Name);
        Loaded.SaveNewest();
        EXPECT_EQ(FileBytes(Folder / Name), First) << Name;
    }
}

TEST(FileSafety, OnlyRegularFilesAreRead) {
    TScratchFolder F;
    ASSERT_EQ(mkfifo((F / "pipe.kvt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", F / "zero.kvt");
    fs::create_directory(F / "dir.kvt");
    for (const char* Name : {"pipe.kvt", "zero.kvt", "dir.kvt", "missing.kvt"}) {
        SCOPED_TRACE(Name);
        TDocument D;
        try {
            ReadTournamentFile(F / Name, D.Parts(), nullptr);
            ADD_FAILURE() << "read";
        } catch (const EKVTFileOpenError& E) {
            EXPECT_EQ(E.LText().Param1, F / Name);
        }
    }
}
