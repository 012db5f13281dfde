/*
 * Tests the inspect tool: RunInspect is run on a tournament file, and its status, output and error
 * text are checked. The fixture installs the file format for each test and captures both streams
 * of one run. MakeSpringCup saves a small tournament whose every expected record is written out,
 * including a head-to-head tie-break, a deduction and a cup final. Damaged or missing files must
 * give status 1, no output and an error naming the file. A stored generated season must give its
 * recorded text and save back byte for byte.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "fileformat/TournamentFile.h"
#include "model/EventKinds.h"
#include "model/TempFolder.h"
#include "model/Tournament.h"
#include "stats/TourFixture.h"
#include "tools/Inspect.h"

namespace {

class Inspect : public ::testing::Test {
protected:
    // Format is a member, so the destructor unsets the format before the member is destroyed, and
    // no pointer to it remains.
    Inspect() { SetTournamentFileFormat(&Format); }
    ~Inspect() override { SetTournamentFileFormat(nullptr); }

    struct TRun {
        int Status;
        std::string Out;
        std::string Err;
    };
    TRun Run(const std::string& FileName) {
        std::ostringstream Out, Err;
        // The argument list holds just the one file name.
        const int Status = RunInspect({FileName}, Out, Err);
        return {Status, Out.str(), Err.str()};
    }

    TKVTTournamentFileFormat Format;
    TTempFolder Folder;
};

TMatch& AddMatch(TTournament& T, TStage* Stage, TTeam* Host, TTeam* Guest, int HostGoals,
                 int GuestGoals, int Day) {
    // The match is created already tied to Stage, so the standings count it under that stage.
    TKVTOwner<TMatch> M = TMatch::CreateForStage(&T.Matches(), Stage);
    M->HostTeam = Host;
    M->GuestTeam = Guest;
    M->Score =
        MakeScore(static_cast<std::uint8_t>(HostGoals), static_cast<std::uint8_t>(GuestGoals));
    // Day is the day of the month in one fixed month: the league plays on days 1 to 3, the final
    // on day 10, and the deduction's date sits between.
    M->Date = TPackedDate{2024, 3, static_cast<std::uint8_t>(Day)};
    M->PlayingTime = 90;
    // Taken before the move, because the list takes ownership of M.
    TMatch& Raw = *M;
    T.Matches().AddSorted(std::move(M));
    return Raw;
}

// A league of three where the two teams level on points are split by their meeting (their
// names would order them the other way), a points deduction, and a cup final under its cup
// that ends level. Wolves play no match; Idle has no game and no event; Carded is booked
// without being in a line-up.
void MakeSpringCup(TTournament& T, const std::string& FileName) {
    using F = TTourFixture;
    T.NewTournament();
    T.SetName("Spring Cup");
    // Head-to-head points first is what puts Tigers above Lions. Both have 3 points and Lions have
    // the better goal difference, 3-2 against 2-2, but Tigers won their meeting 2-1.
    T.Options().TieBreakRules[0] = tbrH2HPoints;
    T.Options().TieBreakRules[4] = tbrWins;
    T.Options().ActiveRules = 1;
    auto Team = [&T](const char* Name) { return static_cast<TTeam*>(T.Teams().AddNew(Name)); };
    auto Player = [&T](const char* Name) {
        return static_cast<TPlayer*>(T.Players().AddNew(Name));
    };
    TTeam* Lions = Team("Lions");
    TTeam* Tigers = Team("Tigers");
    TTeam* Bears = Team("Bears");
    Team("Wolves");
    TPlayer* Smith = Player("Smith");
    TPlayer* Jones = Player("Jones");
    TPlayer* Kahn = Player("Kahn");
    TPlayer* Brown = Player("Brown");
    TPlayer* Carded = Player("Carded");
    Player("Idle");

    // The first stage of a new tournament serves as the league.
    TStage* League = T.Stages().Stage(0);
    League->SetShortName("League");
    TStage* Cup = T.Stages().CreateStage(skPlayOff);
    Cup->SetShortName("Cup");
    TStage* Final = T.Stages().CreateStage(skRoundRobin);
    Final->SetShortName("Final");
    // The final is a round-robin under the play-off cup, so the standings show it as "Cup. Final".
    Final->SetParent(Cup);
    auto Deduction = std::make_unique<TTableCorrection>();
    Deduction->Team = Bears;
    // Bears win once for 3 points; this takes them to the 2 shown for third place.
    Deduction->Points = -1;
    Deduction->Date = TPackedDate{2024, 3, 2};
    static_cast<TRoundRobinStage*>(League)->Corrections.AddCorrection(std::move(Deduction));

    // Tigers 2-1 Lions. Jones scores twice, Smith's goal is from a penalty, and Jones is booked.
    TMatch& M1 = AddMatch(T, League, Tigers, Lions, 2, 1, 1);
    F::LineUp(M1, sdHost, Jones, "@");
    F::LineUp(M1, sdHost, Kahn, "@");
    F::LineUp(M1, sdGuest, Smith, "@");
    F::Goal(M1, sdHost, Jones, 10, gkPlain, {Kahn});
    F::Goal(M1, sdGuest, Smith, 30, gkFromPenalty);
    F::Card(M1, sdHost, Jones, 50, cdYellowCard);
    F::Goal(M1, sdHost, Jones, 80);

    TMatch& M2 = AddMatch(T, League, Bears, Tigers, 1, 0, 2);
    F::LineUp(M2, sdHost, Brown, "@");
    F::LineUp(M2, sdGuest, Jones, "@");
    F::LineUp(M2, sdGuest, Kahn, "@");
    F::Goal(M2, sdHost, Brown, 20);
    // Carded is booked but has no line-up entry, so the expected output shows a card with no
    // games.
    F::Card(M2, sdHost, Carded, 60, cdYellowCard);

    TMatch& M3 = AddMatch(T, League, Lions, Bears, 2, 0, 3);
    F::LineUp(M3, sdHost, Smith, "@");
    F::LineUp(M3, sdGuest, Brown, "@");
    F::Goal(M3, sdHost, Smith, 15);
    // Brown's own goal counts on the host side. His red card at 75 gives him 90 + 75 + 90 = 255
    // minutes over three games.
    F::Goal(M3, sdHost, Brown, 70, gkOwnGoal);
    F::Card(M3, sdGuest, Brown, 75, cdRedCard);

    TMatch& M4 = AddMatch(T, Final, Lions, Bears, 1, 1, 10);
    F::LineUp(M4, sdHost, Smith, "@");
    F::LineUp(M4, sdGuest, Brown, "@");
    F::Goal(M4, sdHost, Smith, 5);
    // The final ends 1-1 with both teams on one draw.
    F::Goal(M4, sdGuest, Brown, 88);

    T.SetFileName(FileName);
    T.SaveNewest();
}

TEST_F(Inspect, WritesTheCountsStandingsPlayersAndTeamsOfTheSavedFile) {
    const std::string FileName = Folder.File("spring.kvt");
    {
        // The tournament is destroyed before RunInspect, so inspection reads only what was saved.
        TTournament T;
        MakeSpringCup(T, FileName);
    }
    const TRun R = Run(FileName);
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Err, "");
    // Jones ranks above Brown with the same goals in fewer games; Carded, who has no game,
    // ranks below Kahn's empty-handed games.
    EXPECT_EQ(R.Out, "tournament\tSpring Cup\t10\t6\t4\t4\t3\n"
                     "standings\tLeague\t1\tTigers\t2\t1\t0\t1\t2\t2\t3\n"
                     "standings\tLeague\t2\tLions\t2\t1\t0\t1\t3\t2\t3\n"
                     "standings\tLeague\t3\tBears\t2\t1\t0\t1\t1\t2\t2\n"
                     "standings\tCup. Final\t1\tBears\t1\t0\t1\t0\t1\t1\t1\n"
                     "standings\tCup. Final\t2\tLions\t1\t0\t1\t0\t1\t1\t1\n"
                     "player\tSmith\tLions\t3\t270\t3\t1\t0\t0\t0\t0\n"
                     "player\tJones\tTigers\t2\t180\t2\t0\t0\t0\t1\t0\n"
                     "player\tBrown\tBears\t3\t255\t2\t0\t1\t0\t0\t1\n"
                     "player\tKahn\tTigers\t2\t180\t0\t0\t0\t1\t0\t0\n"
                     "player\tCarded\tBears\t0\t0\t0\t0\t0\t0\t1\t0\n"
                     "team\tBears\t3\t1\t1\t1\t2\t3\t4\n"
                     "team\tLions\t3\t1\t1\t1\t4\t3\t4\n"
                     "team\tTigers\t2\t1\t0\t1\t2\t2\t3\n");
}

TEST_F(Inspect, ADamagedOrMissingFileGivesTheLoadersErrorAndStatusOne) {
    const std::string Good = Folder.File("good.kvt");
    {
        TTournament T;
        MakeSpringCup(T, Good);
    }
    // The bytes of a good file are the source of the cut case.
    const std::string Bytes = Folder.Read("good.kvt");
    const std::string Cases[] = {
        Folder.Write("cut.kvt", Bytes.substr(0, Bytes.size() / 2)),
        Folder.Write("text.kvt", "not a tournament file"),
        Folder.File("missing.kvt"),
    };
    for (const std::string& FileName : Cases) {
        const TRun R = Run(FileName);
        EXPECT_EQ(R.Status, 1) << FileName;
        EXPECT_EQ(R.Out, "") << FileName;
        // Each error must name the file it was given.
        EXPECT_NE(R.Err.find(FileName), std::string::npos) << R.Err;
    }
}

// A generated season of 20 teams (399 matches with line-ups, substitutions, cards and
// shoot-outs): every record of its inspection, and the file written back byte for byte.
TEST_F(Inspect, AGeneratedSeasonGivesItsKnownRecordsAndIsWrittenBackUnchanged) {
    // The test data folder is fixed when the tests are compiled.
    const std::string Data = KVT_TEST_DATA_DIR;
    const std::string FileName = Data + "/demo-season.kvt";
    std::ifstream Expected(Data + "/demo-season.txt", std::ios::binary);
    const TRun R = Run(FileName);
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Err, "");
    // The whole inspection output must equal the recorded text.
    EXPECT_EQ(R.Out, std::string(std::istreambuf_iterator<char>(Expected), {}));

    std::unique_ptr<TTournament> T = TTournament::LoadFromFile(FileName, nullptr);
    T->SetFileName(Folder.File("again.kvt"));
    T->SaveNewest();
    std::ifstream Original(FileName, std::ios::binary);
    // Loading the season and saving it under a new name must give back exactly the same bytes.
    EXPECT_TRUE(Folder.Read("again.kvt") ==
                std::string(std::istreambuf_iterator<char>(Original), {}));
}

} // namespace
