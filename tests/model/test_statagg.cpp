/*
 * Checks the timed statistic aggregates. It covers how a counter tied to a TTimePlayed becomes
 * text under each display mode, decimal count and flag, and how TTimePlayed counts known and
 * unknown games. It also covers how CompareStatAggs orders values, error states and ties. The
 * helper structs build a player whose counter holds the address of its own time record, so every
 * average divides by the games and minutes added to that record.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "model/StatAgg.h"
#include "model/StatSums.h"

namespace {
// A player or team: its time played and one counter linked to it.
struct Player {
    TTimePlayed Time;
    // Goals takes the address of this player's own Time, so its per-match and per-90 texts use
    // exactly the games added through Time.
    TStatSumI Goals{&Time};

    // Each entry of Games adds one game of that many minutes, where 255 stands for unknown
    // minutes, as the case table below uses it.
    Player(std::int32_t N, std::initializer_list<int> Games) {
        Goals.SetValue(N);
        for (int M : Games)
            Time.AddGame(static_cast<std::uint8_t>(M));
    }
};

struct PlayerW {
    TTimePlayed Time;
    TStatSumW Value{&Time};
};

// Every column here is the goals statistic with kind 0; only mode, decimals and flags vary from
// case to case.
TStatInfo Column(std::uint8_t Mode, std::uint8_t Decimals, std::uint8_t Flags = 0) {
    return TStatInfo(siGoals, 0, Mode, Decimals, Flags);
}
} // namespace

TEST(TimedValue, TextsInEveryDisplayMode) {
    struct Case {
        std::int32_t Value;
        std::vector<int> Games; // minutes played, 255 unknown
        std::uint8_t Mode, Decimals, Flags;
        const char* Text;
    } Cases[] = {
        {3, {90, 45}, dmTotal, 0, 0, "3"},
        {3, {90, 45}, dmMatchAverage, 2, 0, "1.50"},
        {3, {90, 45}, dm90minAverage, 2, 0, "2.00"},
        {3, {90, 45}, dmTotal, 1, 0, "3.0"},
        {1, {255, 255}, dm90minAverage, 2, 0, "ERR+?"},
        {1, {0}, dm90minAverage, 2, 0, "INF"},
        {2, {60, 255}, dm90minAverage, 2, 0, "3.00+?"},
        {123456789, {90}, dmTotal, 0, 0, "ERR"},
        {99999999, {90}, dmTotal, 0, 0, "99999999"},
        {2, {}, dmMatchAverage, 2, 0, "ERR"},
        // Halves round to even.
        {1, {90, 90, 90, 90, 90, 90, 90, 90}, dmMatchAverage, 2, 0, "0.12"},
        {3, {90, 90, 90, 90, 90, 90, 90, 90}, dmMatchAverage, 2, 0, "0.38"},
        {5, {90, 90}, dmMatchAverage, 0, 0, "2"},
        {-7, {90, 90}, dmMatchAverage, 0, 0, "-4"},
        {-1, {90, 90, 90, 90, 90, 90, 90, 90}, dmMatchAverage, 3, 0, "-0.125"},
        // Empty and zero values.
        {0, {}, dmTotal, 0, 0, ""},
        {0, {}, dmTotal, 0, sfEmptyAsZero, "0"},
        {0, {90}, dmTotal, 0, 0, "0"},
        {0, {90}, dmTotal, 2, sfBlankZero, ""},
        {0, {}, dmTotal, 0, sfEmptyAsZero | sfBlankZero, ""},
        {4, {}, dmTotal, 0, 0, "4"},
    };
    // Each case starts from a player with no games and adds them one by one. Example: 3 over games
    // of 90 and 45 gives 3 / 2 = 1.50 per match and 3 * 90 / 135 = 2.00 per 90 minutes. With 2
    // over games of 60 and 255, only the known 60 minutes count, giving 2 * 90 / 60 = 3.00, and
    // the unknown game adds +?.
    for (const Case& C : Cases) {
        Player P(C.Value, {});
        for (int M : C.Games)
            P.Time.AddGame(static_cast<std::uint8_t>(M));
        // Streaming the value, mode and flags on failure tells which row of the table went wrong.
        EXPECT_EQ(P.Goals.GetTimedText(Column(C.Mode, C.Decimals, C.Flags)), C.Text)
            << C.Value << " mode " << int(C.Mode) << " flags " << int(C.Flags);
    }
}

TEST(TimedValue, PlainTextsAndUnknownPrefix) {
    // Code 0x0100 appends +? to the text, 0x0101 replaces it with ?, and 0x0001 blanks it.
    EXPECT_EQ(TStatAgg::ApplyCodePrefix("5", 0x0000), "5");
    EXPECT_EQ(TStatAgg::ApplyCodePrefix("5", 0x0100), "5+?");
    EXPECT_EQ(TStatAgg::ApplyCodePrefix("5", 0x0101), "?");
    EXPECT_EQ(TStatAgg::ApplyCodePrefix("5", 0x0001), "");

    // A record with no games is empty unless sfEmptyAsZero asks for 0. After a game of unknown
    // length it shows ?, and a known 70-minute game added after that gives 70+?.
    TTimePlayed T;
    EXPECT_EQ(T.GetText(0), "");
    EXPECT_EQ(T.GetText(sfEmptyAsZero), "0");
    T.AddGame(255);
    EXPECT_EQ(T.GetText(sfEmptyAsZero), "?");
    T.AddGame(70);
    EXPECT_EQ(T.GetText(0), "70+?");
    // The game count includes both games, known or not.
    EXPECT_EQ(T.GetGames().GetText(0), "2");
}

TEST(TimedValue, WeightedValuesAndSigns) {
    PlayerW P;
    P.Time.AddGame(90);
    // 0.5 + 0.25 = 0.75 is shown in full by GetText, while a one-decimal column rounds it to 0.8.
    P.Value.AddValue(0.5L);
    P.Value.AddValue(0.25L);
    EXPECT_EQ(P.Value.GetText(0), "0.75");
    EXPECT_EQ(P.Value.GetTimedText(Column(dmTotal, 1)), "0.8");
    P.Value.Value = -0.001L;
    // A negative value that rounds to zero shows no sign.
    EXPECT_EQ(P.Value.GetTimedText(Column(dmTotal, 2)), "0.00");

    TTimePlayed T;
    T.AddGame(90);
    // TCorrectionSumI marks a positive value with a plus sign; zero carries no sign.
    TCorrectionSumI C(&T);
    C.SetValue(3);
    EXPECT_EQ(C.GetTimedText(Column(dmTotal, 0)), "+3");
    C.SetValue(-2);
    EXPECT_EQ(C.GetTimedText(Column(dmTotal, 0)), "-2");
    C.SetValue(0);
    EXPECT_EQ(C.GetTimedText(Column(dmTotal, 0)), "0");
}

TEST(TimePlayed, CountsKnownAndUnknownGames) {
    TTimePlayed A;
    A.AddGame(90);
    A.AddGame(255);
    A.AddGame(0);
    // A game of 0 minutes counts as known and adds no minutes, so the 90 and the 0 are the two
    // known games and 255 the one unknown.
    EXPECT_EQ(A.GetGames().GetValue(), 3);
    EXPECT_EQ(A.Minutes, 90);
    EXPECT_EQ(A.GamesKnown, 2);
    EXPECT_EQ(A.GamesUnknown, 1);
    TTimePlayed B;
    B.Add(A);
    // Adding A twice doubles every count: 6 games, 180 minutes, 2 unknown.
    B.Add(A);
    EXPECT_EQ(B.GetGames().GetValue(), 6);
    EXPECT_EQ(B.Minutes, 180);
    EXPECT_EQ(B.GamesUnknown, 2);
    EXPECT_GT(B.CompareTime(A), 0);
    // SetGames leaves 6 games and no minutes, so A then ties with B on games while B still has
    // more time.
    A.SetGames(6);
    EXPECT_EQ(A.Minutes, 0);
    EXPECT_EQ(B.CompareGames(A), 0);
    EXPECT_GT(B.CompareTime(A), 0); // equal games, more minutes
    // After Assign, A has B's four known games and compares equal to it in time.
    A.Assign(B);
    EXPECT_EQ(A.CompareTime(B), 0);
    EXPECT_EQ(A.GamesKnown, 4);
    // Adding 90 minutes to this total would pass the signed 32-bit maximum, and AddGame raises
    // EIntOverflow instead.
    A.Minutes = 0x7FFFFFF0;
    EXPECT_THROW(A.AddGame(90), EIntOverflow);
}

TEST(CompareStatAggs, OrdersClassesStatesAndValues) {
    // Ascending: "?" < empty < ERR < 1.00 < 2.00 < 2.00+? < INF, in per-90 mode.
    TTimePlayed Empty;
    // Both sums point at a time record with no games. Unknown gets one entry of 255 over 90
    // minutes, which shows as ?, while None gets no entry at all.
    TStatValue8Sum Unknown(&Empty);
    Unknown.Reset(0);
    Unknown.AddValue8(255, 90);
    TStatValue8Sum None(&Empty);
    None.Reset(0);
    // Err has only a game of unknown minutes, so per 90 minutes there is nothing to divide by; Inf
    // has a 0-minute game, which gives INF.
    Player Err(1, {255});
    Player One(1, {90});
    Player Two(2, {90});
    Player TwoUnknown(2, {90, 255});
    Player Inf(1, {0});
    TStatInfo Info = Column(dm90minAverage, 2);
    EXPECT_EQ(Unknown.GetTimedText(Info), "?");
    EXPECT_LT(CompareStatAggs(Unknown, None, Info), 0);
    EXPECT_GT(CompareStatAggs(None, Unknown, Info), 0);
    // Ordered runs from lowest to highest, so every pair, taken both ways and with itself, must
    // compare as CompareValues of their two positions.
    std::vector<const TTimedStatAgg*> Ordered = {&Err.Goals, &One.Goals, &Two.Goals,
                                                 &TwoUnknown.Goals, &Inf.Goals};
    for (std::size_t I = 0; I < Ordered.size(); ++I)
        for (std::size_t J = 0; J < Ordered.size(); ++J)
            EXPECT_EQ(CompareStatAggs(*Ordered[I], *Ordered[J], Info), CompareValues(I, J))
                << I << " vs " << J;
}

TEST(CompareStatAggs, TimeTieBreakDependsOnMode) {
    Player FewerGames(5, {90, 90});
    Player MoreGames(5, {90, 90, 90});
    // Same total in fewer games ranks higher.
    EXPECT_GT(CompareStatAggs(FewerGames.Goals, MoreGames.Goals, Column(dmTotal, 0)), 0);
    Player Half(5, {90, 90});
    Player Double(10, {90, 90, 90, 90});
    // Same average over more games ranks higher.
    EXPECT_LT(CompareStatAggs(Half.Goals, Double.Goals, Column(dmMatchAverage, 2)), 0);
    // A negative total keeps the plain direction.
    Player NegFew(-3, {90});
    Player NegMore(-3, {90, 90});
    // At -3 in total, fewer games compares lower, the reverse of the positive case above.
    EXPECT_LT(CompareStatAggs(NegFew.Goals, NegMore.Goals, Column(dmTotal, 0)), 0);
}

TEST(CompareStatAggs, AntisymmetricWhenOppositeSignsRoundAlike) {
    std::vector<std::unique_ptr<PlayerW>> Players;
    // At two decimals all five values round to 0.00, with differing signs, and each is given one,
    // two and three games, making fifteen aggregates.
    for (long double V : {-0.001L, 0.001L, 0.0L, -0.002L, 0.004L}) {
        for (int Games = 1; Games <= 3; ++Games) {
            auto P = std::make_unique<PlayerW>();
            for (int G = 0; G < Games; ++G)
                P->Time.AddGame(90);
            P->Value.Value = V;
            Players.push_back(std::move(P));
        }
    }
    TStatInfo Info = Column(dmTotal, 2);
    for (auto& A : Players)
        for (auto& B : Players) {
            // Swapping any pair must flip the sign, and every chain A < B < C must give A < C, so
            // the order stays consistent where signs differ but texts match.
            int AB = CompareStatAggs(A->Value, B->Value, Info);
            EXPECT_EQ(AB, -CompareStatAggs(B->Value, A->Value, Info));
            for (auto& C : Players)
                if (AB < 0 && CompareStatAggs(B->Value, C->Value, Info) < 0) {
                    EXPECT_LT(CompareStatAggs(A->Value, C->Value, Info), 0);
                }
        }
}
