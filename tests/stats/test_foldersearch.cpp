// The folder search's three searches over two small files: which players and teams they find,
// with what statistics and in what order, how the summary merges persons under each merge rule,
// and how the filter's stage is found in each file by its path.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "SearchFixture.h"
#include "model/StatInfo.h"
#include "stats/FolderSearch.h"

namespace {

const TStatInfo Games(siGames, 0, dmTotal, 0, 0);
const TStatInfo Goals(siGoals, 0, dmTotal, 0, 0);
const TStatInfo Assists(siAssists, 0, dmTotal, 0, 0);
const TStatInfo Wins(siWins, 0, dmTotal, 0, 0);
const TStatInfo Points(siPoints, 0, dmTotal, 0, 0);

std::string FileOf(const std::string& Path) {
    return std::filesystem::path(Path).filename().string();
}

// One line a row: file, tournament, short name, games, goals, assists, teams.
std::vector<std::string> PlayerRows(TPlayerSearch& Search) {
    std::vector<std::string> Rows;
    for (int I = 0; I < Search.Rows().Count(); ++I) {
        auto* R = static_cast<TTourPlayer*>(Search.Rows().Player(I));
        Rows.push_back(FileOf(R->SourceFile()) + " " + R->TournamentRef().Name() + " " +
                       R->ShortName() + " " + R->GetStatValue(Games) + " " +
                       R->GetStatValue(Goals) + " " + R->GetStatValue(Assists) + " " +
                       R->TeamsText());
    }
    TPlayer& T = Search.Totals();
    Rows.push_back("total " + T.GetStatValue(Games) + " " + T.GetStatValue(Goals) + " " +
                   T.GetStatValue(Assists));
    return Rows;
}

std::vector<std::string> TeamRows(TTeamSearch& Search) {
    std::vector<std::string> Rows;
    for (int I = 0; I < Search.Rows().Count(); ++I) {
        auto* R = static_cast<TTourTeam*>(Search.Rows().Team(I));
        Rows.push_back(FileOf(R->SourceFile()) + " " + R->ShortName() + " " +
                       R->GetStatValue(Games) + " " + R->GetStatValue(Wins) + " " +
                       R->GetStatValue(Points));
    }
    TTeam& T = Search.Totals();
    Rows.push_back("total " + T.GetStatValue(Games) + " " + T.GetStatValue(Wins) + " " +
                   T.GetStatValue(Points));
    return Rows;
}

// Short name (empty when the rule dropped it), sort name, games.
std::vector<std::string> SummaryRows(TPlayersSummary& Search) {
    std::vector<std::string> Rows;
    for (int I = 0; I < Search.Rows().Count(); ++I) {
        TPlayer* R = Search.Rows().Player(I);
        Rows.push_back(R->ShortName() + "|" + R->GetSortName() + "|" + R->GetStatValue(Games));
    }
    return Rows;
}

template <class TSearch> void SearchAll(const TSearchFiles& Files, TSearch& Search) {
    ASSERT_TRUE(RunFolderSearch(Files.Root(), Search, nullptr, nullptr, nullptr, 1));
}

class FolderSearch : public ::testing::Test {
protected:
    TSearchFiles Files;
};

TEST_F(FolderSearch, PlayerSearchFindsEachFilesPlayersByNamesAndDateOfBirth) {
    struct TCase {
        const char* Short;
        const char* First;
        const char* Surname;
        TPackedDate Date;
        std::vector<std::string> Rows;
    } Cases[] = {
        {"",
         "ivan",
         "",
         UnknownDate,
         {"north.kvt North Iva 1 1 1 Ajax", "north.kvt North Ivanov 2 2 0 Arsenal",
          "south.kvt South I. Ivanov 1 1 0 Real Madrid", "south.kvt South Ivanov 2 0 0 Arsenal",
          "total 6 4 1"}},
        // Prefixes of the short names; "I. Ivanov" does not begin with "IV".
        {" smi ; iv;ivanov",
         "",
         "",
         UnknownDate,
         {"north.kvt North Iva 1 1 1 Ajax", "north.kvt North Ivanov 2 2 0 Arsenal",
          "north.kvt North Smith 1 1 0 Bury", "south.kvt South Ivanov 2 0 0 Arsenal",
          "south.kvt South Smith 2 2 0 Real Madrid", "total 8 6 1"}},
        // The date alone; a player without a date never matches one.
        {"",
         "",
         "",
         {1990, 1, 1},
         {"north.kvt North Iva 1 1 1 Ajax", "north.kvt North Ivanov 2 2 0 Arsenal",
          "south.kvt South Ivanov 2 0 0 Arsenal", "total 5 3 1"}},
        {"",
         "Ivan",
         "Ivanov",
         {1991, 5, 5},
         {"south.kvt South I. Ivanov 1 1 0 Real Madrid", "total 1 1 0"}},
        // Nothing asked: nothing searched, and the total row shows no values.
        {" ; ", "", "", UnknownDate, {"total   "}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Short + std::string("/") + C.First);
        TPlayerSearch Search({}, C.Short, C.First, C.Surname, C.Date);
        SearchAll(Files, Search);
        EXPECT_EQ(PlayerRows(Search), C.Rows);
    }
}

TEST_F(FolderSearch, TheStageGoesByItsPathInEachFile) {
    // South's cup: Ivanov lost it, Smith won it; north has no cup, so its players played
    // nothing there and show no values.
    TSearchFilter Cup;
    Cup.StagePath = "Cup";
    TPlayerSearch Players(Cup, "ivanov;smith", "", "", UnknownDate);
    SearchAll(Files, Players);
    EXPECT_EQ(PlayerRows(Players), (std::vector<std::string>{
                                       "north.kvt North Ivanov    ", "north.kvt North Smith    ",
                                       "south.kvt South Ivanov 1 0 0 Arsenal",
                                       "south.kvt South Smith 1 1 0 Real Madrid", "total 2 1 0"}));

    TSearchFilter League;
    League.StagePath = "League";
    TTeamSearch Teams(League, "ars;REAL");
    SearchAll(Files, Teams);
    EXPECT_EQ(TeamRows(Teams),
              (std::vector<std::string>{"north.kvt Arsenal 2 0 1", "south.kvt Arsenal 1 0 0",
                                        "south.kvt Real Madrid 1 1 3", "total 4 1 4"}));
}

TEST_F(FolderSearch, TeamSearchFindsTheTeamsOfEveryFileWithTheirStatistics) {
    TTeamSearch Search({}, "ars;real");
    SearchAll(Files, Search);
    EXPECT_EQ(TeamRows(Search),
              (std::vector<std::string>{"north.kvt Arsenal 2 0 1", "south.kvt Arsenal 2 0 0",
                                        "south.kvt Real Madrid 2 2 6", "total 6 2 7"}));
    TTeamSearch Nothing({}, "");
    SearchAll(Files, Nothing);
    EXPECT_EQ(TeamRows(Nothing), (std::vector<std::string>{"total   "}));
}

TEST_F(FolderSearch, TheSummaryMergesPersonsByEachRule) {
    // North: Ivanov and Iva are one person by name and date; south's I. Ivanov has another
    // date. Jones has only a date, Smith neither names nor date.
    struct TCase {
        int Rule;
        std::vector<std::string> Merged; // in the rule's order
    } Cases[] = {
        {0,
         {"I. Ivanov|Ivanov Ivan|1", "Iva|Ivanov Ivan|1", "Ivanov|Ivanov Ivan|4", "Jones|Jones|1",
          "Smith|Smith|3"}},
        {1, {"|Ivanov Ivan|6"}},
        {2, {"|[15.06.1985]|1", "|Ivanov Ivan|5", "|Ivanov Ivan|1"}},
        {3, {"Jones|Jones|1", "Smith|Smith|3", "|Ivanov Ivan|6"}},
        {4, {"Smith|Smith|3", "|[15.06.1985]|1", "|Ivanov Ivan|5", "|Ivanov Ivan|1"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Rule);
        TPlayersSummary Search({}, C.Rule, Games);
        for (const std::string& File : {Files.North(), Files.South()}) {
            std::unique_ptr<TTournament> T = TTournament::LoadFromFile(File, nullptr);
            Search.PrepareFile(*T, FileMatchFilter(Search.Filter(), T->Stages()));
            Search.TakeFile(*T);
        }
        EXPECT_EQ(SummaryRows(Search), C.Merged);
    }

    // Sorted by games, then by sort name.
    TPlayersSummary Search({}, 4, Games);
    SearchAll(Files, Search);
    EXPECT_EQ(SummaryRows(Search),
              (std::vector<std::string>{"|Ivanov Ivan|5", "Smith|Smith|3", "|Ivanov Ivan|1",
                                        "|[15.06.1985]|1"}));
}

// Each file's attendance fits its sum, but the total row adds them past 2^31: every row is
// listed, and the total shows the value rule's mark for a value too large instead of ending the
// search.
TEST_F(FolderSearch, TeamSearchWhoseTotalAttendancePassesTheRangeListsEveryRow) {
    TTempFolder Crowded;
    std::unique_ptr<TTournament> T = TTournament::LoadFromFile(Files.North(), nullptr);
    T->Matches().Match(0)->Attendance = 1'500'000'000;
    for (const char* Name : {"a.kvt", "b.kvt", "c.kvt"})
        Files.Format.Write(*T, Crowded.File(Name));
    const TStatInfo Attendance(siAttendance, 0, dmTotal, 0, 0);

    TTeamSearch Search({}, "ars");
    ASSERT_TRUE(RunFolderSearch(Crowded.File(""), Search, nullptr, nullptr, nullptr, 1));
    std::vector<std::string> Rows = TeamRows(Search);
    for (int I = 0; I < Search.Rows().Count(); ++I)
        Rows[static_cast<std::size_t>(I)] += " " + Search.Rows().Team(I)->GetStatValue(Attendance);
    Rows.back() += " " + Search.Totals().GetStatValue(Attendance);
    // The second match of each file has no attendance recorded.
    EXPECT_EQ(Rows,
              (std::vector<std::string>{"a.kvt Arsenal 2 0 1 ERR+?", "b.kvt Arsenal 2 0 1 ERR+?",
                                        "c.kvt Arsenal 2 0 1 ERR+?", "total 6 0 3 ERR+?"}));
    EXPECT_EQ(Search.Totals().Attendance().Sum, 4'500'000'000);
}

// Three seasons converted from public results (results only, one round robin each): every
// team whose name begins with either word, in every file, with its season's record.
TEST(FolderSearchLeagues, TeamSearchFindsEverySeasonOfTheTeams) {
    TKVTTournamentFileFormat Format;
    SetTournamentFileFormat(&Format);
    const TStatInfo Draws(siDraws, 0, dmTotal, 0, 0);
    TTeamSearch Search({}, "Arsenal;Real");
    ASSERT_TRUE(RunFolderSearch(KVT_TEST_DATA_DIR "/leagues", Search, nullptr, nullptr, nullptr));
    std::vector<std::string> Rows;
    for (int I = 0; I < Search.Rows().Count(); ++I) {
        auto* R = static_cast<TTourTeam*>(Search.Rows().Team(I));
        Rows.push_back(R->TournamentRef().Name() + ": " + R->ShortName() + " " +
                       R->GetStatValue(Games) + " " + R->GetStatValue(Wins) + " " +
                       R->GetStatValue(Draws) + " " + R->GetStatValue(Points));
    }
    EXPECT_EQ(Rows, (std::vector<std::string>{
                        "English Premier League 2011/12: Arsenal FC 38 21 7 70",
                        "Primera Division de Espana 2019/20: Real Betis 38 10 11 41",
                        "Primera Division de Espana 2019/20: Real Madrid 38 26 9 87",
                        "Primera Division de Espana 2019/20: Real Sociedad 38 16 8 56",
                        "Primera Division de Espana 2019/20: Real Valladolid 38 9 15 42",
                        "Russia Premier League 2019/20: Arsenal Tula 30 11 5 38",
                    }));
    SetTournamentFileFormat(nullptr);
}

TEST_F(FolderSearch, ACancelledRunEndsBetweenFilesAndAnEmptyFolderBoxSearchesNothing) {
    std::vector<int> Seen;
    TPlayerSearch Search({}, "i", "", "", UnknownDate);
    const bool Ended = RunFolderSearch(
        Files.Root(), Search, nullptr, [&] { return !Seen.empty() && Seen.back() >= 1; },
        [&](const TSearchProgress& P) { Seen.push_back(P.Files); }, 1);
    EXPECT_FALSE(Ended);
    EXPECT_EQ(Seen.back(), 1);

    Seen.clear();
    EXPECT_TRUE(RunFolderSearch("", Search, nullptr, nullptr,
                                [&](const TSearchProgress& P) { Seen.push_back(P.Files); }));
    EXPECT_TRUE(Seen.empty());
    EXPECT_TRUE(RunFolderSearch(Files.Folder.File("missing"), Search, nullptr, nullptr,
                                [&](const TSearchProgress& P) { Seen.push_back(P.Files); }));
    EXPECT_TRUE(Seen.empty());
}

} // namespace
