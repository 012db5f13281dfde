// The folder search over a tree of generated tournaments with what real folders hold: a damaged
// file, an upper-case extension, a file of another extension, a link to a file, a link back up,
// an empty folder, a folder nobody may read and one too deep to list. Whatever the number of
// workers, every search gives the rows one worker walking the tree gives.
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "fileformat/TournamentFile.h"
#include "model/FolderWalk.h"
#include "model/TempFolder.h"
#include "stats/FolderSearch.h"
#include "threads/SummaryDump.h"
#include "tools/DemoTournament.h"

namespace fs = std::filesystem;

namespace {

const TStatInfo Games(siGames, 0, dmTotal, 0, 0);
const TStatInfo Minutes(siMinutes, 0, dmTotal, 0, 0);
const TStatInfo Goals(siGoals, 0, dmTotal, 0, 0);
const TStatInfo Points(siPoints, 0, dmTotal, 0, 0);

// A chain of folders whose full path grows past what the system lets a path be; the folders
// below that length cannot be listed by name, whoever asks.
void MakeTooDeepFolder(const std::string& Root) {
    int Fd = open(Root.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(Fd, 0);
    const std::string Name(250, 'd');
    for (int Level = 0; Level < 18; ++Level) {
        ASSERT_EQ(mkdirat(Fd, Name.c_str(), 0755), 0);
        const int Next = openat(Fd, Name.c_str(), O_RDONLY | O_DIRECTORY);
        close(Fd);
        Fd = Next;
        ASSERT_GE(Fd, 0);
    }
    const int File = openat(Fd, "lost.kvt", O_WRONLY | O_CREAT, 0644);
    close(File);
    close(Fd);
}

class FolderTree : public ::testing::Test {
protected:
    FolderTree() {
        SetTournamentFileFormat(&Format);
        auto Demo = [&](const std::string& Name, std::uint32_t Seed) {
            WriteDemoTournament({6, 1, Seed, true}, Folder.File(Name));
        };
        for (const char* Sub : {"b", "b/c", "empty", "locked", "long"})
            fs::create_directory(Folder.File(Sub));
        Demo("a.kvt", 1);
        Demo("b/B2.KVT", 2);
        Demo("b/c/deep.kvt", 3);
        Demo("locked/x.kvt", 4);
        const std::string Bytes = Folder.Read("a.kvt");
        Folder.Write("d-damaged.kvt", Bytes.substr(0, Bytes.size() / 2));
        Folder.Write("e-notes.kvt.bak", Bytes);
        fs::create_symlink(Folder.File("a.kvt"), Folder.File("link.kvt"));
        fs::create_symlink(Folder.File(""), Folder.File("b/loop"));
        MakeTooDeepFolder(Folder.File("long"));
        fs::permissions(Folder.File("locked"), fs::perms::none);
        // The superuser reads any folder; for him only the deep one stays unreadable.
        LockedReadable = access(Folder.File("locked").c_str(), R_OK) == 0;
    }
    ~FolderTree() override {
        fs::permissions(Folder.File("locked"), fs::perms::owner_all);
        SetTournamentFileFormat(nullptr);
    }

    std::vector<std::string> Relative(const std::vector<std::string>& Files) const {
        std::vector<std::string> Out;
        for (const std::string& F : Files)
            Out.push_back(fs::path(F).lexically_relative(Folder.File("")).string());
        return Out;
    }

    TKVTTournamentFileFormat Format;
    TTempFolder Folder;
    bool LockedReadable = false;
};

std::string Dump(TPlayerSearch& S) {
    std::string Out;
    for (int I = 0; I < S.Rows().Count(); ++I) {
        auto* R = static_cast<TTourPlayer*>(S.Rows().Player(I));
        Out += R->SourceFile() + '\t' + R->ShortName() + '\t' + R->GetStatValue(Games) + '\t' +
               R->GetStatValue(Minutes) + '\t' + R->GetStatValue(Goals) + '\t' + R->TeamsText() +
               '\n';
    }
    return Out + "total\t" + S.Totals().GetStatValue(Goals) + '\n';
}

std::string Dump(TTeamSearch& S) {
    std::string Out;
    for (int I = 0; I < S.Rows().Count(); ++I) {
        auto* R = static_cast<TTourTeam*>(S.Rows().Team(I));
        Out += R->SourceFile() + '\t' + R->ShortName() + '\t' + R->GetStatValue(Games) + '\t' +
               R->GetStatValue(Points) + '\n';
    }
    return Out + "total\t" + S.Totals().GetStatValue(Points) + '\n';
}

std::string Dump(TPlayersSummary& S) {
    return DumpSummary(S);
}

// The search's rows and what the run counted, with the given number of workers.
template <class TSearch, class F>
std::string Search(const std::string& Root, unsigned Workers, F Make) {
    TSearch S = Make();
    TSearchProgress Last;
    EXPECT_TRUE(RunFolderSearch(
        Root, S, nullptr, nullptr, [&](const TSearchProgress& P) { Last = P; }, Workers));
    return Dump(S) + "files " + std::to_string(Last.Files) + ", skipped " +
           std::to_string(Last.Skipped) + ", unreadable " +
           std::to_string(Last.UnreadableFolders) + '\n';
}

TEST_F(FolderTree, TheWalkTakesTournamentFilesInNameOrderWithoutFollowingFolderLinks) {
    const TFolderWalk Walk = ListTournamentFiles(Folder.File(""));
    std::vector<std::string> Expected = {"a.kvt", "b/B2.KVT", "b/c/deep.kvt", "d-damaged.kvt",
                                         "link.kvt"};
    if (LockedReadable)
        Expected.push_back("locked/x.kvt");
    EXPECT_EQ(Relative(Walk.Files), Expected);
    EXPECT_EQ(Walk.UnreadableFolders, LockedReadable ? 1 : 2);

    // The same without the trailing separator; nothing for an empty box or a missing folder.
    EXPECT_EQ(ListTournamentFiles(Folder.File("b")).Files.size(), 2u);
    EXPECT_TRUE(ListTournamentFiles("").Files.empty());
    EXPECT_TRUE(ListTournamentFiles(Folder.File("missing")).Files.empty());
    EXPECT_TRUE(ListTournamentFiles(Folder.File("empty")).Files.empty());
}

TEST_F(FolderTree, EverySearchGivesWhatOneWorkerGives) {
    const std::string Root = Folder.File("");
    auto Players = [] { return TPlayerSearch({}, "b;k;s", "", "", UnknownDate); };
    auto Teams = [] { return TTeamSearch({}, "a;d;m;s"); };
    auto Summary = [] { return TPlayersSummary({}, 4, Goals); };

    const std::string OnePlayers = Search<TPlayerSearch>(Root, 1, Players);
    const std::string OneTeams = Search<TTeamSearch>(Root, 1, Teams);
    const std::string OneSummary = Search<TPlayersSummary>(Root, 1, Summary);
    // The references: rows from every readable file, and the damaged one skipped.
    const std::string Counts = std::string("files ") + (LockedReadable ? "6" : "5") +
                               ", skipped 1, unreadable " + (LockedReadable ? "1" : "2") + '\n';
    for (const std::string* One : {&OnePlayers, &OneTeams, &OneSummary})
        EXPECT_TRUE(One->ends_with(Counts)) << *One;
    for (const char* File : {"/a.kvt\t", "/b/B2.KVT\t", "/b/c/deep.kvt\t", "/link.kvt\t"}) {
        EXPECT_NE(OnePlayers.find(File), std::string::npos) << File;
        EXPECT_NE(OneTeams.find(File), std::string::npos) << File;
    }
    EXPECT_EQ(OnePlayers.find("damaged"), std::string::npos);

    for (unsigned Workers : {3u, 0u}) {
        SCOPED_TRACE(Workers);
        EXPECT_EQ(Search<TPlayerSearch>(Root, Workers, Players), OnePlayers);
        EXPECT_EQ(Search<TTeamSearch>(Root, Workers, Teams), OneTeams);
        EXPECT_EQ(Search<TPlayersSummary>(Root, Workers, Summary), OneSummary);
    }
    // An empty folder box searches nothing.
    EXPECT_EQ(Search<TPlayerSearch>("", 3, Players),
              "total\t\nfiles 0, skipped 0, unreadable 0\n");
}

} // namespace
