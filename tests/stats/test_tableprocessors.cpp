/*
 * Runs the table processors over tournaments built in a TTourFixture and checks the figures they
 * leave on players and teams. Each test adds matches, line-ups, goals and cards to the fixture,
 * calls UpdateDerivedData once a match's events are in, then either runs a processor object or
 * calls ComputePlayerStatList or ComputeTeamStatList with the fixture's source and filter.
 * PlayerLine flattens a player's counters into one string, so a whole table is compared in a
 * single expectation.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "model/StatInfo.h"
#include "model/UserStats.h"
#include "stats/TableProcessors.h"
#include "tests/stats/TourFixture.h"

namespace {

using TLines = std::vector<std::string>;

// Games/minutes, goals (penalty goals), assists, plus/minus, cards, clean-sheet counter,
// successful matches and teams of a player.
std::string PlayerLine(TPlayer& P) {
    // L holds what the line-ups give (time, plus/minus, clean sheets), E what the events give;
    // both are read only after a processor has run.
    const TLineUpInterface& L = P.LineUps();
    const TEventInterface& E = P.Events();
    return P.ShortName() + " " + std::to_string(L.TimePlayed.GetGames().GetValue()) + "/" +
           std::to_string(L.TimePlayed.Minutes) + " g" + std::to_string(E.Goals.Value) + "(" +
           std::to_string(E.PenaltyGoals.Value) + ") a" + std::to_string(E.Assists.Value) + " +" +
           std::to_string(L.Plus.Value) + "-" + std::to_string(L.Minus.Value) + " y" +
           std::to_string(E.YellowCards.Value) + "r" + std::to_string(E.RedCards.Value) + " cs" +
           std::to_string(L.CleanSheets.Value) + " s" +
           std::to_string(P.SuccessfulMatches().Value) + " " + P.GetTeamsText();
}

// Lines come in the list's own order; in the first test that is name order, not the order the
// players were made in.
TLines PlayerLines(TPlayerList& Players) {
    TLines Lines;
    for (int I = 0; I < Players.Count(); ++I)
        Lines.push_back(PlayerLine(*Players.Player(I)));
    return Lines;
}

// Each test gets a fresh fixture with two teams; a test that needs more teams or players adds them
// itself.
struct TTableProcessorsTest : ::testing::Test {
    TTourFixture T;
    TTeam* Home = T.Team("Home");
    TTeam* Away = T.Team("Away");
};

} // namespace

// A substitute who comes on at half-time and is sent off: his minutes, his minus for the goal
// conceded while he was on and none for the goal after his red card; successful matches count
// a scorer once and leave out a penalty taker.
TEST_F(TTableProcessorsTest, TournamentByPlayerCountsEveryPlayerOfEveryMatch) {
    TPlayer* Start = T.Player("Start");
    TPlayer* Sub = T.Player("Sub");
    TPlayer* Full = T.Player("Full");
    TPlayer* Striker = T.Player("Striker");
    TPlayer* Keeper = T.Player("Keeper");
    // The score given here is replaced further down, once the unnamed goal at 85 makes three guest
    // goals.
    TMatch& M = T.Match(Home, Away, 2, 2);
    T.LineUp(M, sdHost, Full, "@");
    T.LineUp(M, sdHost, Start, "@");
    // Start's expected 45 minutes show that Sub's entry at 46 takes Start off.
    T.LineUp(M, sdHost, Sub, "46");
    T.LineUp(M, sdGuest, Keeper, "@");
    T.LineUp(M, sdGuest, Striker, "@");
    T.Goal(M, sdHost, Start, 20, gkPlain, {Full});
    T.Goal(M, sdHost, Start, 30);
    T.Goal(M, sdGuest, Striker, 60);
    // The red card ends Sub's time: 46 to 70 gives his 25 minutes, and the guest goals at 80 and
    // 85 add nothing to his minus.
    T.Card(M, sdHost, Sub, 70, cdRedCard);
    // A penalty counts in Keeper's goals and penalty goals and keeps him out of successful matches
    // (s0), while Striker's goal at 60 gives him s1.
    T.Goal(M, sdGuest, Keeper, 80, gkFromPenalty, {Striker});
    T.Goal(M, sdGuest, TPlayer::Special(), 85); // nobody: the processor's own null player
    // Two host goals against the guest goals at 60, 80 and 85.
    M.Score = MakeScore(2, 3);
    M.UpdateDerivedData();

    proTourByP P(T.Source(), T.Filter());
    P.Run();
    EXPECT_EQ(PlayerLines(T.Players), (TLines{
                                          "Full 1/90 g0(0) a1 +2-3 y0r0 cs0 s1 Home",
                                          "Keeper 1/90 g1(1) a0 +3-2 y0r0 cs0 s0 Away",
                                          "Start 1/45 g2(0) a0 +2-0 y0r0 cs55 s1 Home",
                                          "Striker 1/90 g1(0) a0 +3-2 y0r0 cs0 s1 Away",
                                          "Sub 1/25 g0(0) a0 +0-1 y0r1 cs0 s0 Home",
                                      }));
    // The goal of TPlayer::Special lands on the processor's null player, not on any listed player,
    // which is why no line shows it.
    EXPECT_EQ(P.NullPlayer().Events().Goals.Value, 1);
    EXPECT_EQ(P.GetProcessedMatches().Count(), 1);
}

// Each goal weighs by what it meant for the score: 1, 1/2, 1/4 and 1/8 for 1:0 to 4:0.
TEST_F(TTableProcessorsTest, WeightedStatisticsRankPlayers) {
    TPlayer* Scorer = T.Player("Scorer");
    TPlayer* Keeper = T.Player("Keeper");
    TPlayer* Bench = T.Player("Bench");
    TMatch& M = T.Match(Home, Away, 4, 0);
    T.LineUp(M, sdHost, Scorer, "@");
    T.LineUp(M, sdGuest, Keeper, "@");
    T.LineUp(M, sdGuest, Bench, "*"); // not an appearance: never listed
    for (int Minute : {10, 20, 30, 40})
        T.Goal(M, sdHost, Scorer, Minute);
    M.UpdateDerivedData();

    TPlayerList List(nullptr, TListOwnership::Shares);
    const TStatInfo Minus(siWeightenedMinus, 0, 0, 3, 0);
    ComputePlayerStatList(T.Source(), Minus, T.Filter(), List);
    // Bench's "*" entry is no appearance, so only Scorer and Keeper are listed.
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Player(0), Keeper);
    // Keeper conceded all four: 1 + 0.5 + 0.25 + 0.125 = 1.875, the same sum the scorer earns, and
    // that puts him first when ranked by weighted minus.
    EXPECT_DOUBLE_EQ(static_cast<double>(Keeper->WeightedLineUps().Minus.Value), 1.875);
    EXPECT_DOUBLE_EQ(static_cast<double>(Scorer->WeightedEvents().Goals.Value), 1.875);
    EXPECT_EQ(Bench->LineUps().TimePlayed.GetGames().GetValue(), 0);
}

TEST_F(TTableProcessorsTest, PlayerListFiltersByGamesAndPositionAndRanksByValueThenName) {
    TItem Keepers(nullptr, 1, "GK");
    TPlayer* Zulu = T.Player("Zulu");
    TPlayer* Alpha = T.Player("Alpha");
    TPlayer* Two = T.Player("Two");
    TPlayer* Once = T.Player("Once");
    Zulu->SetPosition(&Keepers);
    for (int Day = 1; Day <= 3; ++Day) {
        // Days 1 and 2 end 1:0 with Two's goal; day 3 ends 2:0 with one goal each for Zulu and
        // Alpha. Totals: Two 2 goals in 2 games, Alpha and Zulu 1 in 3, Once 0 in 1.
        TMatch& M = T.Match(Home, Away, Day == 3 ? 2 : 1, 0, Day);
        T.LineUp(M, sdHost, Zulu, "@");
        T.LineUp(M, sdHost, Alpha, "@");
        if (Day <= 2)
            T.LineUp(M, sdHost, Two, "@");
        if (Day == 1)
            T.LineUp(M, sdHost, Once, "@");
        if (Day <= 2) {
            T.Goal(M, sdHost, Two, 10);
        } else {
            T.Goal(M, sdHost, Zulu, 10);
            T.Goal(M, sdHost, Alpha, 20);
        }
        M.UpdateDerivedData();
    }
    const TStatInfo Goals(siGoals, 0, 0, 0, 0);
    auto Listed = [&](const TMatchFilter& F) {
        TPlayerList List(nullptr, TListOwnership::Shares);
        ComputePlayerStatList(T.Source(), Goals, F, List);
        std::string S;
        for (int I = 0; I < List.Count(); ++I)
            S += List.Player(I)->ShortName() + " ";
        return S;
    };
    TMatchFilter Any = T.Filter();
    // Most goals first, the tie between Alpha and Zulu goes by name, and Once is still listed with
    // no goal.
    EXPECT_EQ(Listed(Any), "Two Alpha Zulu Once ");
    TMatchFilter ThreeGames = Any;
    // Two and Once have fewer than three games and drop out.
    ThreeGames.MinimumGames = 3;
    EXPECT_EQ(Listed(ThreeGames), "Alpha Zulu ");
    TMatchFilter OnlyKeepers = Any;
    OnlyKeepers.Position = &Keepers;
    EXPECT_EQ(Listed(OnlyKeepers), "Zulu ");
}

TEST_F(TTableProcessorsTest, TeamTableCountsPointsAwayGoalsAttendanceAndTeamEvents) {
    TTeam* Other = T.Team("Other");
    int Day = 1;
    for (int I = 0; I < 4; ++I)
        T.Match(Home, Other, 2, 0, Day++).Attendance = 1000;
    TMatch& Neutral = T.Match(Other, Home, 1, 1, Day++);
    // No attendance is set here, so Home's total is 4 × 1000 + 500 = 4500.
    Neutral.NeutralGround = true;
    T.Match(Other, Home, 1, 1, Day++).Attendance = 500;
    TMatch& Lost = T.Match(Home, Other, 0, 1, Day++);
    T.Card(Lost, sdHost, T.Player("Hot"), 50, cdYellowCard);
    T.Card(Lost, sdHost, TPlayer::Null(), 60, cdYellowCard); // unknown player, still Home's
    // Set before the table is computed, which is when points are counted: 4 wins × 3 plus 2 for
    // the two draws gives 14.
    T.Options.PointsForWin = 3;

    TTeamList List(nullptr, TListOwnership::Shares);
    ComputeTeamStatList(T.Source(), T.Filter(), List);
    ASSERT_EQ(List.Count(), 2); // Away never played
    const TTeamSummary& S = Home->Summary();
    EXPECT_EQ(S.Wins.Value, 4);
    EXPECT_EQ(S.Draws.Value, 2);
    EXPECT_EQ(S.Losses.Value, 1);
    EXPECT_EQ(S.Points.Value, 14);
    EXPECT_EQ(S.AwayGoals.Value, 1); // the draw on neutral ground has no away goal
    // Other's only away goal is its 1:0 win at Home.
    EXPECT_EQ(Other->Summary().AwayGoals.Value, 1);
    EXPECT_EQ(Home->Attendance().Sum, 4500);
    // The total reaches 2 only because the card of TPlayer::Null counts too.
    EXPECT_EQ(Home->Events().YellowCards.Value, 2);
}

TEST_F(TTableProcessorsTest, PlayerTableHoldsOneRowPerPlayerAndOneSharedRowForTheUnknown) {
    TPlayer* Star = T.Player("Star");
    TMatch& M = T.Match(Home, Away, 2, 1);
    T.LineUp(M, sdHost, Star, "@");
    T.Goal(M, sdHost, Star, 10);
    // The unknown scorers of both sides, TPlayer::Special for the host and TPlayer::Null for the
    // guest, end in the one shared row shown as ?/1 with two goals.
    T.Goal(M, sdHost, TPlayer::Special(), 20);
    T.Goal(M, sdGuest, TPlayer::Null(), 30);
    // Visitor has no line-up entry, so his row has no games; Star's assist on this guest goal goes
    // into a second Star row for side 2.
    T.Goal(M, sdGuest, T.Player("Visitor"), 40, gkPlain, {Star});
    M.UpdateDerivedData();

    proPlayerTable P(T.Source(), T.Filter());
    P.Run();
    TSumStatTable Rows;
    // ExtractRows moves the rows out and leaves the processor's table empty; the caller then holds
    // them and releases them with FreeSumStatTable.
    P.ExtractRows(Rows);
    EXPECT_EQ(SumStatTableCount(P.Table()), 0);
    TLines Lines;
    for (int I = 0; I < SumStatTableCount(Rows); ++I) {
        const TTableStats& R = SumStatTableRow(Rows, I);
        Lines.push_back(R.Item->ShortName() + "/" + std::to_string(R.Side) + " g" +
                        std::to_string(R.Events.Goals.Value) + " a" +
                        std::to_string(R.Events.Assists.Value) + " games" +
                        std::to_string(R.Lineups.TimePlayed.GetGames().GetValue()));
    }
    FreeSumStatTable(Rows);
    // The row made in the line-up is found again for the host's events; an event of the same
    // player for the other side gets a row of its own.
    EXPECT_EQ(Lines, (TLines{"Star/1 g1 a0 games1", "Visitor/2 g1 a0 games0",
                             "Star/2 g0 a1 games0", "?/1 g2 a0 games0"}));
}

// The condition decides only which matches the per-match values divide by: the goals of a
// short match still count, its time does not.
TEST_F(TTableProcessorsTest, FormulaConditionChoosesTheMatchesToDivideBy) {
    TMyStatList MyStats;
    auto Stat = std::make_unique<TMyStat>();
    Stat->ShortName = "FG";
    Stat->Formula = "Sum[Goals]";
    // Spaces around the condition are accepted; the condition picks the matches whose time goes
    // into OwnTime.
    Stat->Condition = "  Minutes > 45 ";
    MyStats.Add(std::move(Stat));
    // A formula naming an unknown statistic leaves the formula value empty when run, instead of
    // failing.
    auto Broken = std::make_unique<TMyStat>();
    Broken->Formula = "Sum[NoSuchStat]";
    MyStats.Add(std::move(Broken));
    T.Options.MyStats = &MyStats;

    TPlayer* X = T.Player("X");
    TPlayer* Y = T.Player("Y");
    TMatch& Full = T.Match(Home, Away, 2, 0, 1);
    T.LineUp(Full, sdHost, X, "@");
    T.LineUp(Full, sdHost, Y, "@");
    T.Goal(Full, sdHost, X, 10);
    T.Goal(Full, sdHost, X, 20);
    Full.UpdateDerivedData();
    TMatch& Short = T.Match(Home, Away, 3, 0, 2);
    T.LineUp(Short, sdHost, Y, "@");
    // X comes on at 61, so his time here is at most 30 minutes and fails Minutes > 45, yet his
    // three goals still count.
    T.LineUp(Short, sdHost, X, "61");
    for (int Minute : {70, 75, 80})
        T.Goal(Short, sdHost, X, Minute);
    Short.UpdateDerivedData();

    // The second argument picks the formula by its index in MyStats: 0 is FG, 1 the broken one,
    // and 2 is past the end, so the constructor throws.
    proPlayerFormula(T.Source(), 0, T.Filter()).Run();
    // 2 + 3 goals from both matches, with only the full match's 1 game and 90 minutes to divide
    // by.
    EXPECT_EQ(X->Formula().AsFloat(), 5);
    EXPECT_EQ(X->Formula().OwnTime.GetGames().GetValue(), 1);
    EXPECT_EQ(X->Formula().OwnTime.Minutes, 90);
    // Y passes the condition in both matches, so both count as games, but he scored nothing.
    EXPECT_EQ(Y->Formula().AsFloat(), 0);
    EXPECT_EQ(Y->Formula().OwnTime.GetGames().GetValue(), 2);
    EXPECT_TRUE(X->StatValues().empty()) << "accumulators are removed after the run";

    proPlayerFormula(T.Source(), 1, T.Filter()).Run();
    EXPECT_TRUE(X->Formula().IsEmpty());
    EXPECT_THROW(proPlayerFormula(T.Source(), 2, T.Filter()), ERangeError);
}
