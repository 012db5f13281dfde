/*
 * Tests the statistic accumulators: event counts with their composite totals, weighted versions
 * that scale goals, assists and plus/minus, line-up appearance counts and user statistic sums, the
 * shared dummy interfaces, and the tournament summary. Table rows are checked as well: how they
 * resolve statistic codes, evaluate bound formula trees, come back from the pool reset, and are
 * counted in a sum table with its extra row. Column builds display info, Appearance builds one
 * line-up entry, and PlayBusyMatch applies a fixed set of events.
 */
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "model/Errors.h"
#include "model/EventInterfaces.h"
#include "model/EventKinds.h"
#include "model/StrUtils.h"

namespace {
// The argument order differs from TStatInfo's, which takes the kind second, right after the
// statistic.
TStatInfo Column(std::uint8_t Stat, std::uint8_t Mode = dmTotal, std::uint8_t Decimals = 0,
                 std::uint8_t Kind = 0) {
    return TStatInfo(Stat, Kind, Mode, Decimals, 0);
}

TLineUpAppearance Appearance(std::uint8_t State, std::uint8_t Minutes) {
    TLineUpAppearance A;
    A.Time.State = State;
    A.MinutesPlayed = Minutes;
    return A;
}

struct EventCounts {
    int Goals, PenaltyGoals, FromPlay, Assists, Points, OwnGoals, Gained, Missed, Penalties,
        Yellow, Red, Bookings;
};

// Reads every counter into one flat struct, so the tests can state all expected values as one
// brace list in field order.
EventCounts Counts(const TEventInterface& E) {
    return {E.Goals.GetValue(),           E.PenaltyGoals.GetValue(),    E.GoalsFromPlay.GetValue(),
            E.Assists.GetValue(),         E.Points.GetValue(),          E.OwnGoals.GetValue(),
            E.PenaltiesGained.GetValue(), E.PenaltiesMissed.GetValue(), E.Penalties.GetValue(),
            E.YellowCards.GetValue(),     E.RedCards.GetValue(),        E.Bookings.GetValue()};
}

// Each counter is compared on its own, so a failure names the counter that differs.
void ExpectCounts(const TEventInterface& E, const EventCounts& X) {
    EventCounts C = Counts(E);
    EXPECT_EQ(C.Goals, X.Goals);
    EXPECT_EQ(C.PenaltyGoals, X.PenaltyGoals);
    EXPECT_EQ(C.FromPlay, X.FromPlay);
    EXPECT_EQ(C.Assists, X.Assists);
    EXPECT_EQ(C.Points, X.Points);
    EXPECT_EQ(C.OwnGoals, X.OwnGoals);
    EXPECT_EQ(C.Gained, X.Gained);
    EXPECT_EQ(C.Missed, X.Missed);
    EXPECT_EQ(C.Penalties, X.Penalties);
    EXPECT_EQ(C.Yellow, X.Yellow);
    EXPECT_EQ(C.Red, X.Red);
    EXPECT_EQ(C.Bookings, X.Bookings);
}

// One match of a player: two goals (one a penalty), an assist, an own goal, a missed and a
// gained penalty, a yellow and a red card.
void PlayBusyMatch(TCommonEventInterface& E) {
    E.AddGoal(gkPlain);
    E.AddGoal(gkFromPenalty);
    E.AddAssist();
    E.AddOwnGoal();
    E.AddPenaltyMissed();
    E.AddPenaltyGained();
    E.AddBooking(0);
    E.AddBooking(1);
}
} // namespace

TEST(EventInterface, CountsEveryEventAndItsComposites) {
    TTimePlayed Time;
    TEventInterface E(&Time);
    PlayBusyMatch(E);
    // From one busy match: 2 goals (1 penalty, 1 from play), 3 points as goals plus the assist,
    // and 2 bookings as the yellow plus the red card.
    ExpectCounts(E, {2, 1, 1, 1, 3, 1, 1, 1, 2, 1, 1, 2});

    TEventInterface Copy(&Time);
    Copy.Assign(E);
    // Assign copies, then Add sums the same match again, so every count doubles.
    Copy.Add(E);
    ExpectCounts(Copy, {4, 2, 2, 2, 6, 2, 2, 2, 4, 2, 2, 4});

    E.Reset();
    // Empty braces make every expected count zero.
    ExpectCounts(E, {});
    EXPECT_TRUE(E.IsEmpty());
}

TEST(EventInterface, UnknownGoalKindIsAnOrdinaryGoal) {
    TTimePlayed Time;
    TEventInterface E(&Time);
    // An unknown goal kind counts as a goal from play, not as a penalty goal.
    E.AddGoal(gkUnknown);
    ExpectCounts(E, {1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
}

TEST(EventInterface, AnyCountedEventMakesItNonEmpty) {
    const std::vector<std::function<void(TEventInterface&)>> Events = {
        [](TEventInterface& E) { E.AddGoal(gkPlain); },
        [](TEventInterface& E) { E.AddAssist(); },
        [](TEventInterface& E) { E.AddOwnGoal(); },
        [](TEventInterface& E) { E.AddPenaltyMissed(); },
        [](TEventInterface& E) { E.AddPenaltyGained(); },
        [](TEventInterface& E) { E.AddBooking(0); },
        [](TEventInterface& E) { E.AddBooking(1); },
    };
    // Each event on its own must make IsEmpty false, so no counter is left out of the emptiness
    // check.
    for (std::size_t I = 0; I < Events.size(); ++I) {
        TTimePlayed Time;
        TEventInterface E(&Time);
        ASSERT_TRUE(E.IsEmpty());
        Events[I](E);
        EXPECT_FALSE(E.IsEmpty()) << "event " << I;
    }
}

TEST(EventInterface, WeightedCountsOnlyGoalsAndAssistsWithTheCurrentWeight) {
    TTimePlayed Time;
    TWeightenedEventInterface W(&Time);
    W.Weight = 0.5L;
    PlayBusyMatch(W); // two goals and one assist at 0.5
    W.Weight = 0.125L;
    W.AddAssist();
    // Goals are 2 × 0.5 = 1.0, assists 0.5 + 0.125 = 0.625 and points their sum, 1.625. The weight
    // is read at each Add, so changing it later does not rescale earlier events; the values are
    // powers of two, so exact comparison holds.
    EXPECT_EQ(W.Goals.GetValue(), 1.0L);
    EXPECT_EQ(W.Assists.GetValue(), 0.625L);
    EXPECT_EQ(W.Points.GetValue(), 1.625L);
    EXPECT_FALSE(W.IsEmpty());

    TWeightenedEventInterface Copy(&Time);
    Copy.Assign(W);
    EXPECT_EQ(Copy.Points.GetValue(), 1.625L);

    W.Reset();
    EXPECT_TRUE(W.IsEmpty());
    EXPECT_EQ(W.Points.GetValue(), 0.0L);
}

TEST(EventInterface, AssigningAnotherKindIsAnInternalError) {
    TTimePlayed Time;
    TEventInterface E(&Time);
    TWeightenedEventInterface W(&Time);
    // Assign between the counting kind and the weighted kind throws EKVTInternalError in both
    // directions.
    EXPECT_THROW(E.Assign(W), EKVTInternalError);
    EXPECT_THROW(W.Assign(E), EKVTInternalError);
}

TEST(DummyInterfaces, CountNothingAndAcceptAnyKind) {
    TTimePlayed Time;
    TEventInterface Counting(&Time);
    PlayBusyMatch(Counting);
    TLineUpInterface Lineups;
    Lineups.AddEntry(Appearance(lsStarter, 90));

    TCommonEventInterface& E = DummyEventInterface();
    TCommonLineUpInterface& L = DummyLineUpInterface();
    // The shared dummies take every call, including Assign from a real interface, and stay empty
    // with blank text.
    PlayBusyMatch(E);
    E.Assign(Counting);
    E.Reset();
    L.Reset(std::vector<std::uint8_t>{1, 1});
    L.AddEntry(Appearance(lsStarter, 90));
    L.Assign(Lineups);
    L.AddGoalFor();
    L.AddGoalAgainst();
    L.AddMinuteValue(90);
    EXPECT_TRUE(E.IsEmpty());
    EXPECT_TRUE(L.IsEmpty());
    EXPECT_EQ(E.GetText(0), "");
}

TEST(LineUpInterface, AppearancesCountGamesStartsAndMinutes) {
    struct Case {
        std::uint8_t State;
        std::uint8_t Minutes;
        int Games, Starting, Minutes_, Known, Unknown;
    };
    // An unknown minute count still counts the game but adds no minutes and goes to GamesUnknown.
    // Only lsStarter counts as a start. lsDidNotPlay with 0 minutes still counts a known game.
    const std::vector<Case> Cases = {
        {lsStarter, 90, 1, 1, 90, 1, 0},
        {lsStarter, UnknownMinutesPlayed, 1, 1, 0, 0, 1},
        {lsSubstitute, 30, 1, 0, 30, 1, 0},
        {lsUnknown, 45, 1, 0, 45, 1, 0}, // not known to be a starter
        {lsDidNotPlay, 0, 1, 0, 0, 1, 0},
    };
    for (const Case& C : Cases) {
        TLineUpInterface L;
        L.Reset();
        L.AddEntry(Appearance(C.State, C.Minutes));
        // The trace label packs both values into one number: the state times 1000 plus the
        // minutes.
        SCOPED_TRACE(static_cast<int>(C.State) * 1000 + C.Minutes);
        EXPECT_EQ(L.TimePlayed.GetGames().GetValue(), C.Games);
        EXPECT_EQ(L.StartingGames.GetValue(), C.Starting);
        EXPECT_EQ(L.TimePlayed.Minutes, C.Minutes_);
        EXPECT_EQ(L.TimePlayed.GamesKnown, C.Known);
        EXPECT_EQ(L.TimePlayed.GamesUnknown, C.Unknown);
        EXPECT_FALSE(L.IsEmpty());
    }
}

TEST(LineUpInterface, GamesColumnShowsStartsAndAveragesOverAppearances) {
    TLineUpInterface L;
    L.AddEntry(Appearance(lsStarter, 90));
    L.AddEntry(Appearance(lsSubstitute, 20));
    // With kind 5, the games column shows appearances and then starts in parentheses. One start in
    // two games averages 0.50.
    EXPECT_EQ(L.TimePlayed.GetGames().GetTimedText(Column(siGames, dmTotal, 0, 5)), "2(1)");
    EXPECT_EQ(L.StartingGames.GetTimedText(Column(siStartingLineUpGames, dmMatchAverage, 2)),
              "0.50");
}

TEST(LineUpInterface, GoalsOnThePitchAndCleanSheets) {
    TLineUpInterface L;
    L.AddGoalFor();
    L.AddGoalFor();
    L.AddGoalAgainst();
    L.AddMinuteValue(90);
    L.AddMinuteValue(UnknownMinutesPlayed);
    L.AddMinuteValue(0);
    L.AddEntry(Appearance(lsStarter, 90));
    EXPECT_EQ(L.Plus.GetValue(), 2);
    EXPECT_EQ(L.Minus.GetValue(), 1);
    // PlusMinus is Plus less Minus, shown with an explicit plus sign.
    EXPECT_EQ(L.PlusMinus.GetTimedText(Column(siPlusMinus)), "+1");
    EXPECT_EQ(L.CleanSheets.GetValue(), 110); // 90 + 10, unknown minutes nothing, 0 + 10
}

TEST(LineUpInterface, CleanSheetsNeverWrap) {
    TLineUpInterface L;
    L.CleanSheets.SetValue(std::numeric_limits<std::int32_t>::max() - 50);
    // Starting 50 below the int32 maximum, a 90-minute clean sheet worth 100 would pass it, so
    // AddMinuteValue throws EIntOverflow instead of wrapping.
    EXPECT_THROW(L.AddMinuteValue(90), EIntOverflow);
}

TEST(LineUpInterface, UserStatisticsFollowTheTournamentsPrecisions) {
    const std::vector<std::uint8_t> Precisions = {0, 1, 0};
    TLineUpInterface L;
    L.Reset(Precisions);
    // Three precisions give three fed user sums; precision 1 means the values are in half units.
    ASSERT_EQ(L.UserCount(), 3);

    TLineUpAppearance A = Appearance(lsStarter, 90);
    A.UserValues[0] = 3;
    A.UserValues[1] = 5; // 2.5 in half units
    // The star value counts in StarCount rather than adding to Sum.
    A.UserValues[2] = StatValue8Star;
    A.UserValues[3] = 7; // past the tournament's statistics: not counted
    L.AddEntry(A);
    A = Appearance(lsSubstitute, 30);
    A.UserValues[0] = 1; // the line-up does not record the others: unknown
    L.AddEntry(A);

    // The first sum is 3 + 1 = 4. The second has 2.5 from the starter and an unknown from the
    // substitute, shown as "2.5+?", and only one game of its own time.
    EXPECT_EQ(L.UserSums[0].Sum, 4);
    EXPECT_EQ(L.UserSums[0].GetTimedText(Column(siPlayerUser)), "4");
    EXPECT_EQ(L.UserSums[1].GetTimedText(Column(siPlayerUser, dmTotal, 1, 1)), "2.5+?");
    EXPECT_EQ(L.UserSums[1].OwnTime.GetGames().GetValue(), 1);
    EXPECT_EQ(L.UserSums[2].StarCount, 1);
    EXPECT_TRUE(L.UserSums[2].HasEntries());
    EXPECT_EQ(L.UserSums[3].Sum, 0);
    EXPECT_FALSE(L.UserSums[3].HasEntries());
}

TEST(LineUpInterface, ResetClearsEveryUserSumOfAnEarlierUse) {
    TLineUpInterface L;
    L.Reset(std::vector<std::uint8_t>(15, 1));
    TLineUpAppearance A = Appearance(lsStarter, 90);
    A.UserValues.fill(4);
    L.AddEntry(A);
    L.AddGoalAgainst();
    ASSERT_EQ(L.UserSums[14].Sum, 4);

    // A reset with one precision after fifteen must clear all fifteen sums, not just the one the
    // new settings use.
    L.Reset(std::vector<std::uint8_t>{0});
    EXPECT_TRUE(L.IsEmpty());
    EXPECT_EQ(L.Minus.GetValue(), 0);
    for (int I = 0; I < UserSumCount; ++I) {
        EXPECT_EQ(L.UserSums[I].Sum, 0) << I;
        EXPECT_EQ(L.UserSums[I].HalfUnits, 0) << I;
        EXPECT_FALSE(L.UserSums[I].HasEntries()) << I;
    }

    // More statistics than sums: only fifteen are fed.
    L.Reset(std::vector<std::uint8_t>(20, 0));
    // The user count is capped at UserSumCount even with twenty precisions.
    EXPECT_EQ(L.UserCount(), UserSumCount);
}

TEST(LineUpInterface, AddInterfaceAndAssignCarryEveryPart) {
    TLineUpInterface Match;
    Match.Reset(std::vector<std::uint8_t>{1});
    TLineUpAppearance A = Appearance(lsStarter, 90);
    A.UserValues[0] = 3;
    Match.AddEntry(A);
    Match.AddGoalFor();
    Match.AddGoalAgainst();
    Match.AddMinuteValue(90);

    TLineUpInterface Total;
    Total.Reset(std::vector<std::uint8_t>{1});
    // Adding the same match twice doubles each part, including clean sheets (100 per match) and
    // the user sum's own games.
    Total.AddInterface(Match);
    Total.AddInterface(Match);
    EXPECT_EQ(Total.TimePlayed.GetGames().GetValue(), 2);
    EXPECT_EQ(Total.TimePlayed.Minutes, 180);
    EXPECT_EQ(Total.StartingGames.GetValue(), 2);
    EXPECT_EQ(Total.Plus.GetValue(), 2);
    EXPECT_EQ(Total.Minus.GetValue(), 2);
    EXPECT_EQ(Total.CleanSheets.GetValue(), 200);
    EXPECT_EQ(Total.UserSums[0].Sum, 6);
    EXPECT_EQ(Total.UserSums[0].OwnTime.GetGames().GetValue(), 2);

    TLineUpInterface Copy;
    Copy.Assign(Total);
    EXPECT_EQ(Copy.TimePlayed.Minutes, 180);
    EXPECT_EQ(Copy.StartingGames.GetValue(), 2);
    EXPECT_EQ(Copy.CleanSheets.GetValue(), 200);
    // The copy keeps half units: 6 half units shown at one decimal reads "3.0".
    EXPECT_EQ(Copy.UserSums[0].GetTimedText(Column(siPlayerUser, dmTotal, 1)), "3.0");
    Copy.AddEntry(A); // the copy feeds the same user sums as the original
    // 6 + 3 = 9: the copy's sums carry on from the copied total.
    EXPECT_EQ(Copy.UserSums[0].Sum, 9);
}

TEST(LineUpInterface, WeightedCountsPlusAndMinusOnly) {
    TLineUpInterface Owner;
    Owner.AddEntry(Appearance(lsStarter, 90));
    // The weighted line-up uses Owner's time played; its own AddEntry and AddMinuteValue change
    // neither its sums nor Owner's single game.
    TWeightenedLineUpInterface W(&Owner.TimePlayed);
    W.Reset();
    EXPECT_TRUE(W.IsEmpty());
    W.Weight = 1;
    W.AddGoalFor();
    W.Weight = 0.125L; // a goal making 4:0
    W.AddGoalAgainst();
    W.AddEntry(Appearance(lsStarter, 90));
    W.AddMinuteValue(90);
    EXPECT_EQ(W.Plus.GetValue(), 1.0L);
    EXPECT_EQ(W.Minus.GetValue(), 0.125L);
    // 1.0 - 0.125 = 0.875, shown with three decimals and a leading plus.
    EXPECT_EQ(W.PlusMinus.GetTimedText(Column(siWeightenedPlusMinus, dmTotal, 3)), "+0.875");
    EXPECT_EQ(Owner.TimePlayed.GetGames().GetValue(), 1);

    TWeightenedLineUpInterface Copy(&Owner.TimePlayed);
    Copy.Assign(W);
    EXPECT_EQ(Copy.PlusMinus.GetValue(), 0.875L);
    W.Reset();
    EXPECT_TRUE(W.IsEmpty());
}

TEST(TournamentSummary, ResetClearsEveryPart) {
    TTournamentSummary S;
    S.Reset(std::vector<std::uint8_t>{1});
    S.Matches.AddGame(90);
    S.Attendance.AddValue32(1000, 90);
    S.Goals.AddValue(3);
    S.Reserved = 7;
    S.Events.AddGoal(gkPlain);
    S.Lineups.AddEntry(Appearance(lsStarter, 90));
    S.Lineups.AddGoalFor();
    EXPECT_EQ(S.Events.Goals.GetTimedText(Column(siGoals, dmMatchAverage, 1)), "1.0");

    // A plain Reset also drops the user precisions, so UserCount becomes 0.
    S.Reset();
    EXPECT_TRUE(S.Matches.IsZero());
    EXPECT_FALSE(S.Attendance.HasEntries());
    EXPECT_EQ(S.Goals.GetValue(), 0);
    EXPECT_EQ(S.Reserved, 0);
    EXPECT_TRUE(S.Events.IsEmpty());
    EXPECT_TRUE(S.Lineups.IsEmpty());
    EXPECT_EQ(S.Lineups.Plus.GetValue(), 0);
    EXPECT_EQ(S.Lineups.UserCount(), 0);
}

namespace {
// A row of a player in one match: a starter for 90 minutes with a penalty goal, an assist,
// a yellow card, one goal for and none against, and the user values 7 and "?".
struct MatchRow {
    TTableStats Row;
    MatchRow() {
        const std::vector<std::uint8_t> Precisions = {0, 0};
        Row.CreateForMatch(nullptr, 1, nullptr, Precisions);
        TLineUpAppearance A = Appearance(lsStarter, 90);
        A.UserValues[0] = 7;
        Row.Lineups.AddEntry(A);
        Row.Events.AddGoal(gkFromPenalty);
        Row.Events.AddAssist();
        Row.Events.AddBooking(0);
        Row.Lineups.AddGoalFor();
    }
};

// Binds statistic references by identifier, as the tournament's statistic list does.
void Bind(TExpression* Node) {
    // Walks siblings through Next and recurses into FirstChild, so every statistic node in the
    // tree gets an index.
    for (; Node; Node = Node->Next.get()) {
        if (Node->Kind == ekStatistic) {
            // Parsed names are compared against upper-cased identifiers. A name that matches
            // nothing keeps its default index and later evaluates to Null.
            for (int I = 0; I < StatIndexCount; ++I)
                if (Node->Name == AnsiUpperCase(StatIdentifier(I)))
                    Node->StatIndex = I;
            if (Node->Name == "USER0")
                Node->StatIndex = MakeStatCode(siPlayerUser, 0);
            if (Node->Name == "USER1")
                Node->StatIndex = MakeStatCode(siPlayerUser, 1);
        }
        Bind(Node->FirstChild.get());
    }
}

std::unique_ptr<TExpression> Compile(const std::string& Text) {
    TExpressionParser Parser;
    std::unique_ptr<TExpression> Tree;
    int Pos = 0;
    // Parse reads Text from Pos into Tree; the tree is bound afterwards because evaluation finds
    // statistics by index.
    Parser.Parse(Tree, Text, Pos);
    Bind(Tree.get());
    return Tree;
}
} // namespace

TEST(TableStats, ResolvesStatisticCodesToTheRowsAggregates) {
    MatchRow M;
    const TTableStats& R = M.Row;
    struct Case {
        TStatCode Code;
        const TTimedStatAgg* Expected;
    };
    // Codes with no aggregate in a match row, user sums past index 14, and codes that are not
    // statistics all resolve to nullptr.
    const std::vector<Case> Cases = {
        {siGames, &R.Lineups.TimePlayed.GetGames()},
        {siStartingLineUpGames, &R.Lineups.StartingGames},
        {siMinutes, &R.Lineups.TimePlayed},
        {siGoals, &R.Events.Goals},
        {siPenaltyGoals, &R.Events.PenaltyGoals},
        {siGoalsFromPlay, &R.Events.GoalsFromPlay},
        {siOwnGoals, &R.Events.OwnGoals},
        {siAssists, &R.Events.Assists},
        {siPoints, &R.Events.Points},
        {siYellowCards, &R.Events.YellowCards},
        {siRedCards, &R.Events.RedCards},
        {siBookings, &R.Events.Bookings},
        {siGainedPenalties, &R.Events.PenaltiesGained},
        {siMissedPenalties, &R.Events.PenaltiesMissed},
        {siPlus, &R.Lineups.Plus},
        {siMinus, &R.Lineups.Minus},
        {siPlusMinus, &R.Lineups.PlusMinus},
        {MakeStatCode(siPlayerUser, 0), &R.Lineups.UserSums[0]},
        {MakeStatCode(siPlayerUser, 14), &R.Lineups.UserSums[14]},
        {MakeStatCode(siPlayerUser, 15), nullptr},
        {siCleanSheets, nullptr},
        {siSuccessfulMatches, nullptr},
        {siPenalties, nullptr},
        {siOther, nullptr},
        {siWeightenedGoals, nullptr},
        {siTeamUser, nullptr},
        {siName, nullptr},
        {0xFF, nullptr},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(R.GetAggregate(C.Code), C.Expected) << "code " << C.Code;

    EXPECT_EQ(R.AggregateValue(TStatInfo(siGoals, 1, dmTotal, 0, 0)), "1(1)");
    // The second user statistic has only an unknown entry, shown as "?". A code with no aggregate,
    // or a user index past the sums, gives empty text.
    EXPECT_EQ(R.AggregateValue(TStatInfo(siPlayerUser, 1, dmTotal, 0, 0)), "?");
    EXPECT_EQ(R.AggregateValue(TStatInfo(siCleanSheets, 0, dmTotal, 0, 0)), "");
    EXPECT_EQ(R.AggregateValue(TStatInfo(siPlayerUser, 20, dmTotal, 0, 0)), "");
}

TEST(TableStats, FormulasReadTheRowsValues) {
    MatchRow M;
    struct Case {
        const char* Formula;
        TFormulaValue Value;
        bool Unknown;
    };
    const std::vector<Case> Cases = {
        {"goals * 2 + assists", TFormulaValue::Float(3), false},
        {"-goals", TFormulaValue::Float(-1), false},
        {"--minutes", TFormulaValue::Float(90), false},
        {"user0 / games", TFormulaValue::Float(7), false},
        {"plusminus", TFormulaValue::Float(1), false},
        {"goals > 0 and yellowcards = 1", TFormulaValue::Boolean(true), false},
        {"defined(redcards)", TFormulaValue::Boolean(true), false},
        // No value recorded, only an unknown one: Null with the unknown mark.
        {"user1", TFormulaValue(), true},
        {"user1 + goals", TFormulaValue(), true},
        // No such aggregate in a match row, or not bound at all: Null.
        {"cleansheets", TFormulaValue(), false},
        {"nosuchstat", TFormulaValue(), false},
        {"goals / owngoals", TFormulaValue(), false},
        {"sum[goals]", TFormulaValue(), false},
    };
    // A Null value carries the unknown mark only when an operand had unknown entries. A zero
    // divisor, an unbound name, a missing aggregate and the sum[...] form all give Null without
    // it.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Formula);
        auto Tree = Compile(C.Formula);
        ASSERT_TRUE(Tree);
        TExpressionValue V = M.Row.EvaluateSafe(Tree.get());
        EXPECT_EQ(V.Value, C.Value);
        EXPECT_EQ(V.Unknown, C.Unknown);
    }
    // A null tree evaluates to Null rather than throwing.
    EXPECT_TRUE(M.Row.Evaluate(nullptr).Value.IsNull());
}

TEST(TableStats, EvaluateSafeTurnsAFailureIntoNull) {
    MatchRow M;
    auto Tree = Compile("not(goals > 0)");
    ASSERT_TRUE(Tree);
    Tree->Negate = true; // negating a boolean fails
    EXPECT_THROW(M.Row.Evaluate(Tree.get()), EKVTConvertError);
    // Evaluate lets EKVTConvertError out; EvaluateSafe returns Null instead.
    EXPECT_TRUE(M.Row.EvaluateSafe(Tree.get()).Value.IsNull());
}

TEST(TableStats, PooledRowsStartAfresh) {
    const std::vector<std::uint8_t> Precisions = {1};
    TTableStats* First = nullptr;
    {
        auto Row = AcquireTableStats(nullptr, 2, nullptr, Precisions);
        First = Row.get();
        EXPECT_EQ(Row->Side, 2);
        TLineUpAppearance A = Appearance(lsStarter, 90);
        A.UserValues[0] = 3;
        Row->Lineups.AddEntry(A);
        Row->Events.AddGoal(gkPlain);
    }
    // Leaving the block above returned the row to the pool. The next acquire hands back the same
    // object, reset to the new side and precisions with every count emptied.
    auto Again = AcquireTableStats(nullptr, 1, nullptr, std::vector<std::uint8_t>{0, 1});
    EXPECT_EQ(Again.get(), First);
    EXPECT_EQ(Again->Side, 1);
    EXPECT_TRUE(Again->Lineups.IsEmpty());
    EXPECT_TRUE(Again->Events.IsEmpty());
    EXPECT_FALSE(Again->Lineups.UserSums[0].HasEntries());
    EXPECT_EQ(Again->Lineups.UserSums[0].HalfUnits, 0);
    // Precisions {0, 1} make only the second sum count half units.
    EXPECT_EQ(Again->Lineups.UserSums[1].HalfUnits, 1);
    // The events still divide by the row's own time played.
    Again->Lineups.AddEntry(Appearance(lsStarter, 45));
    Again->Events.AddGoal(gkPlain);
    // One goal in 45 minutes gives 1 × 90 / 45 = 2.0 per 90 minutes.
    EXPECT_EQ(Again->AggregateValue(TStatInfo(siGoals, 0, dm90minAverage, 1, 0)), "2.0");
}

TEST(SumStatTable, CountsAndRowsWithTheSharedExtraRow) {
    TSumStatTable T;
    InitSumStatTable(T);
    // The count is the number of rows plus one when Extra is set. Indexes outside 0 to count - 1
    // throw ERangeError, and Extra sits at the last index.
    EXPECT_EQ(SumStatTableCount(T), 0);
    EXPECT_THROW(SumStatTableRow(T, 0), ERangeError);

    T.Rows.push_back(AcquireTableStats(nullptr, 1, nullptr, {}));
    T.Rows.push_back(AcquireTableStats(nullptr, 2, nullptr, {}));
    EXPECT_EQ(SumStatTableCount(T), 2);
    EXPECT_EQ(SumStatTableRow(T, 1).Side, 2);
    EXPECT_THROW(SumStatTableRow(T, 2), ERangeError);

    T.Extra = AcquireTableStats(nullptr, 1, nullptr, {});
    EXPECT_EQ(SumStatTableCount(T), 3);
    EXPECT_EQ(&SumStatTableRow(T, 2), T.Extra.get());
    EXPECT_THROW(SumStatTableRow(T, 3), ERangeError);
    EXPECT_THROW(SumStatTableRow(T, -1), ERangeError);

    const int Spares = ThreadObjectManager<TTableStatsObjectManager>().Top();
    FreeSumStatTable(T);
    EXPECT_EQ(SumStatTableCount(T), 0);
    // FreeSumStatTable returns all three rows, Extra included, to the pool, so its top rises by
    // three, and the table ends up empty.
    EXPECT_EQ(ThreadObjectManager<TTableStatsObjectManager>().Top(), Spares + 3);
}
