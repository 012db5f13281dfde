#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "model/LText.h"
#include "model/Tables.h"
#include "model/TextManager.h"
#include "model/Tournament.h"
#include "stats/Standings.h"
#include "tests/stats/TourFixture.h"

namespace {

using TLines = std::vector<std::string>;

struct TStandingsTest : ::testing::Test {
    void SetUp() override {
        Texts.SetText("cntTeamAddedPoints", "%s gets %n");
        Texts.SetText("cntTeamDeductedPoints", "%s loses %n");
        SetActiveTranslator(&Texts);
    }
    void TearDown() override { SetActiveTranslator(nullptr); }

    void Rules(std::initializer_list<std::uint8_t> Active) {
        int I = 0;
        for (std::uint8_t R : Active)
            T.Options.TieBreakRules[static_cast<std::size_t>(I++)] = R;
        T.Options.ActiveRules = static_cast<std::uint8_t>(Active.size());
    }

    // Place, team, games, wins, draws, losses, goals and table points of every row.
    TLines Table(const TPackedDate& Date = OpenUpperDate, bool* Computed = nullptr) {
        TTeamList List(nullptr, TListOwnership::Shares);
        const TStageMatches Gathered(T.Matches);
        const bool R = ComputeRoundRobinTable(T.Source(), *T.Group, Date, Corrections, &Counted,
                                              List, Gather ? &Gathered : nullptr);
        if (Computed)
            *Computed = R;
        TLines Lines;
        for (int I = 0; I < List.Count(); ++I) {
            TTeam& Team = *List.Team(I);
            const TTeamSummary& S = Team.Summary();
            Lines.push_back(std::to_string(I + 1) + ". " + Team.ShortName() + " " +
                            std::to_string(S.Games.GetGames().GetValue()) + " " +
                            std::to_string(S.Wins.Value) + "-" + std::to_string(S.Draws.Value) +
                            "-" + std::to_string(S.Losses.Value) + " " +
                            std::to_string(S.GoalsScored.Value) + ":" +
                            std::to_string(S.GoalsConceded.Value) + " " +
                            std::to_string(Team.TablePoints().GetValue()));
        }
        return Lines;
    }

    TTextManager Texts;
    TTourFixture T;
    std::string Corrections;
    TMatchList Counted{nullptr, TListOwnership::Shares};
    bool Gather = false;
};

} // namespace

// A cycle among three teams level on points: the mini-table of the three decides on its goal
// difference, against the order the overall goal difference gives.
TEST_F(TStandingsTest, HeadToHeadOfTheTiedTeamsDecides) {
    TTeam* A = T.Team("A");
    TTeam* B = T.Team("B");
    TTeam* C = T.Team("C");
    TTeam* D = T.Team("D");
    T.Match(A, B, 1, 0);
    T.Match(B, C, 3, 0);
    T.Match(C, A, 1, 0);
    T.Match(A, D, 5, 0, 2);
    T.Match(D, B, 0, 1, 2);
    T.Match(C, D, 4, 0, 2);

    Rules({tbrH2HPoints, tbrH2HGoalDifference, tbrGoalDifference});
    EXPECT_EQ(Table(), (TLines{"1. B 3 2-0-1 4:1 6", "2. A 3 2-0-1 6:1 6", "3. C 3 2-0-1 5:3 6",
                               "4. D 3 0-0-3 0:10 0"}));
    EXPECT_TRUE(Corrections.empty());
    EXPECT_EQ(Counted.Count(), 6);

    Rules({tbrWins, tbrGoalDifference});
    EXPECT_EQ(Table(), (TLines{"1. A 3 2-0-1 6:1 6", "2. B 3 2-0-1 4:1 6", "3. C 3 2-0-1 5:3 6",
                               "4. D 3 0-0-3 0:10 0"}));
}

// Three teams level on points: the mini-table of the three puts Z, with the best overall goal
// difference, last; X and Y stay level in it and go to the overall goal difference, although
// X won their own meeting.
TEST_F(TStandingsTest, HeadToHeadIsNotRecomputedForTheTeamsStillLevel) {
    TTeam* X = T.Team("X");
    TTeam* Y = T.Team("Y");
    TTeam* Z = T.Team("Z");
    TTeam* W = T.Team("W");
    T.Match(X, Y, 1, 0, 1);
    T.Match(X, Y, 0, 0, 2);
    T.Match(X, Z, 1, 0, 3);
    T.Match(Z, X, 1, 0, 4);
    T.Match(Y, Z, 5, 0, 5);
    T.Match(Z, Y, 0, 5, 6);
    T.Match(Z, W, 20, 0, 7);
    T.Match(W, Z, 0, 0, 8);

    Rules({tbrH2HPoints, tbrGoalDifference});
    EXPECT_EQ(Table(), (TLines{"1. Y 4 2-1-1 10:1 7", "2. X 4 2-1-1 2:1 7", "3. Z 6 2-1-3 21:11 7",
                               "4. W 2 0-1-1 0:20 1"}));
}

// The mini-table ties as a whole, so the overall goal difference decides; with no rule at all
// the names do.
TEST_F(TStandingsTest, TiedHeadToHeadFallsToTheNextRule) {
    TTeam* C = T.Team("C");
    TTeam* B = T.Team("B");
    TTeam* A = T.Team("A");
    T.Match(A, B, 1, 0);
    T.Match(B, C, 1, 0);
    T.Match(C, A, 1, 0);
    T.Match(C, T.Team("X"), 6, 0, 2);
    T.Match(T.Team("Y"), B, 0, 2, 2);
    T.Match(T.Team("Z"), A, 0, 1, 2);

    Rules({tbrH2HPoints, tbrH2HGoalDifference, tbrGoalDifference});
    const TLines Top = Table();
    EXPECT_EQ(TLines(Top.begin(), Top.begin() + 3),
              (TLines{"1. C 3 2-0-1 7:1 6", "2. B 3 2-0-1 3:1 6", "3. A 3 2-0-1 2:1 6"}));

    Rules({});
    const TLines ByName = Table();
    EXPECT_EQ(TLines(ByName.begin(), ByName.begin() + 3),
              (TLines{"1. A 3 2-0-1 2:1 6", "2. B 3 2-0-1 3:1 6", "3. C 3 2-0-1 7:1 6"}));
}

// Two separate ties on wins inside one group level on points: each needs the goal difference,
// and the second pair must be split by its own goal difference, not by a key of the first.
TEST_F(TStandingsTest, SeparateTiesAtOneLevelAreEachResolvedByTheDeeperRule) {
    TTeam* P1 = T.Team("P1");
    TTeam* P2 = T.Team("P2");
    TTeam* P3 = T.Team("P3");
    TTeam* P4 = T.Team("P4");
    TTeam* X = T.Team("X");
    T.Match(P1, X, 1, 0, 1);
    T.Match(X, P1, 0, 1, 2);
    T.Match(P2, X, 3, 0, 3);
    T.Match(X, P2, 0, 3, 4);
    T.Match(P3, X, 1, 0, 5);
    T.Match(X, P4, 0, 4, 6);
    for (int Day = 7; Day <= 9; ++Day)
        T.Match(P3, P4, 0, 0, Day);

    Rules({tbrWins, tbrGoalDifference, tbrGoalsScored});
    EXPECT_EQ(Table(), (TLines{"1. P2 2 2-0-0 6:0 6", "2. P1 2 2-0-0 2:0 6", "3. P4 4 1-3-0 4:0 6",
                               "4. P3 4 1-3-0 1:0 6", "5. X 6 0-0-6 0:13 0"}));
}

// Date limit, dated corrections and members without a counted match.
TEST_F(TStandingsTest, DateLimitCorrectionsAndMembership) {
    TTeam* A = T.Team("A");
    TTeam* B = T.Team("B");
    TTeam* Late = T.Team("Late");
    TTeam* Outside = T.Team("Outside");
    T.Match(A, B, 2, 0, 1);
    T.Match(B, A, 1, 1, 5);
    T.Match(Late, A, 3, 0, 20); // after the date: Late is listed with no game
    auto Correct = [&](TTeam* Team, int Points, int Day, const std::string& Comment) {
        auto C = std::make_unique<TTableCorrection>();
        C->Team = Team;
        C->Points = Points;
        C->Date = TPackedDate{2024, 3, static_cast<std::uint8_t>(Day)};
        C->Comment = Comment;
        T.Group->Corrections.AddCorrection(std::move(C));
    };
    Correct(A, -2, 3, "fine");
    Correct(B, 5, 4, "");
    Correct(B, 1, 15, "after the date");
    Correct(Outside, 3, 2, "not in the table");

    bool Computed = false;
    EXPECT_EQ(Table(TPackedDate{2024, 3, 10}, &Computed),
              (TLines{"1. B 2 0-1-1 1:3 6", "2. A 2 1-1-0 3:1 2", "3. Late 0 0-0-0 0:0 0"}));
    EXPECT_TRUE(Computed);
    EXPECT_EQ(Corrections, "03.03.2024: A loses 2 (fine)\r\n04.03.2024: B gets 5\r\n");
    EXPECT_EQ(Counted.Count(), 2);
}

TEST_F(TStandingsTest, BorrowedStageCountsOnlyMatchesBetweenMembers) {
    TStage* Prelim = T.Stages.CreateStage(skRoundRobin);
    Prelim->SetShortName("Prelim");
    // The stage's own id among them (a damaged file) must not count its matches twice.
    T.Group->BorrowedStages = {T.Group->Id(), Prelim->Id()};
    TTeam* A = T.Team("A");
    TTeam* B = T.Team("B");
    TTeam* Gone = T.Team("Gone");
    T.Match(A, B, 0, 0, 10);
    T.Match(B, A, 1, 0, 1, Prelim);    // counts, and decides head-to-head
    T.Match(A, Gone, 5, 0, 2, Prelim); // Gone is not in this table

    TStage* Other = T.Stages.CreateStage(skRoundRobin);
    Other->SetShortName("Other");
    T.Match(A, B, 9, 0, 3, Other); // a stage not borrowed from

    Rules({tbrH2HPoints});
    // The matches gathered by stage beforehand give the same table from the same matches, in
    // the same order.
    std::vector<std::vector<TMatch*>> CountedBy;
    for (const bool G : {false, true}) {
        Gather = G;
        EXPECT_EQ(Table(), (TLines{"1. B 2 1-1-0 1:0 4", "2. A 2 0-1-1 0:1 1"})) << G;
        CountedBy.emplace_back();
        for (int I = 0; I < Counted.Count(); ++I)
            CountedBy.back().push_back(Counted.Match(I));
    }
    EXPECT_EQ(CountedBy[0].size(), 2u);
    EXPECT_EQ(CountedBy[1], CountedBy[0]);
}

TEST_F(TStandingsTest, TechnicalResultCountsWithItsTechnicalScore) {
    TTeam* A = T.Team("A");
    TTeam* B = T.Team("B");
    TMatch& M = T.Match(A, B, 2, 2);
    TTourFixture::Goal(M, sdHost, T.Player("H"), 10);
    M.State = msTechnical;
    M.HostResult = rsLost;
    M.HostTechScore = MakeScore(0, 3);
    M.GuestResult = rsWon;
    M.GuestTechScore = MakeScore(3, 0);
    EXPECT_EQ(Table(), (TLines{"1. B 1 1-0-0 3:0 3", "2. A 1 0-0-1 0:3 0"}));
}

TEST_F(TStandingsTest, StoredTableIsTakenOnlyWhileTheDateIsOpen) {
    TTeam* A = T.Team("A");
    TTeam* B = T.Team("B");
    T.Match(A, B, 1, 0);
    T.Group->Table = std::make_unique<TTable>(3);
    T.Group->Table->Comment = "entered by hand";
    TTableRow& First = T.Group->Table->Rows[0];
    First.Team = B;
    First.Played = 2;
    First.Won = 2;
    First.Points = 7;
    First.GoalsScored = 4;
    TTableRow& Second = T.Group->Table->Rows[1];
    Second.Team = A;
    Second.Played = 2;
    Second.Lost = 2;
    Second.GoalsConceded = 4;
    // The third row has no team and is passed over.
    T.Group->Corrections.AddCorrection([&] {
        auto C = std::make_unique<TTableCorrection>();
        C->Team = A;
        C->Points = 1;
        C->Date = TPackedDate{2024, 1, 1};
        return C;
    }());

    bool Computed = true;
    EXPECT_EQ(Table(OpenUpperDate, &Computed),
              (TLines{"1. B 2 2-0-0 4:0 7", "2. A 2 0-0-2 0:4 0"}));
    EXPECT_FALSE(Computed);
    EXPECT_EQ(Corrections, "entered by hand");
    EXPECT_EQ(Counted.Count(), 1);

    EXPECT_EQ(Table(TPackedDate{2024, 12, 31}, &Computed),
              (TLines{"1. A 1 1-0-0 1:0 4", "2. B 1 0-0-1 0:1 0"}));
    EXPECT_TRUE(Computed);
}

TEST(Standings, TournamentDocumentIsAProcessorSource) {
    TTournament Tour;
    Tour.NewTournament();
    auto* Stage = static_cast<TRoundRobinStage*>(Tour.Stages().Stage(0));
    TTeam* A = static_cast<TTeam*>(Tour.Teams().AddNew("A"));
    TTeam* B = static_cast<TTeam*>(Tour.Teams().AddNew("B"));
    TKVTOwner<TMatch> M = TMatch::CreateForStage(&Tour.Matches(), Stage);
    M->HostTeam = B;
    M->GuestTeam = A;
    M->Score = MakeScore(0, 2);
    M->Date = TPackedDate{2024, 5, 1};
    Tour.Matches().AddSorted(std::move(M));

    TTeamList List(nullptr, TListOwnership::Shares);
    std::string Text;
    EXPECT_TRUE(ComputeRoundRobinTable(ProcessorSourceOf(Tour), *Stage, OpenUpperDate, Text,
                                       nullptr, List));
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Team(0), A);
    EXPECT_EQ(A->Summary().AwayGoals.Value, 2);
    EXPECT_EQ(A->TablePoints().GetValue(), 3);
}
