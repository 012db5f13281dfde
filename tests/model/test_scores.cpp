/*
 * Checks the goal and score helpers: parsing and printing goal counts, packing two counts into a
 * score, mapping scores to a side, result signs, three-valued comparisons and goal weights.
 * MakeScore puts the host's goals in the low byte and the guest's in the high byte, so
 * MakeScore(2, 1) is 0x0102 and prints as "2:1". UnknownGoals marks a count that is not known; it
 * prints as "?", and comparisons that depend on it may come out undetermined. L3 turns each TLogic
 * into one letter so the comparison tables stay compact.
 */
#include <gtest/gtest.h>

#include "model/Errors.h"
#include "model/Scores.h"

namespace {
constexpr std::uint8_t U = UnknownGoals;

const char* L3(TLogic L) {
    return L == lTrue ? "T" : L == lFalse ? "F" : "U";
}
} // namespace

TEST(Scores, GoalsTextAndParsing) {
    EXPECT_EQ(ParseGoals("0", 0), 0);
    EXPECT_EQ(ParseGoals("99", 0), 99);
    // The second argument lets "?" through: with 1 it parses to UnknownGoals, with 0 (as in the
    // list below) it is rejected.
    EXPECT_EQ(ParseGoals("?", 1), U);
    // Counts above 99, the empty text, signs and trailing blanks are all rejected, and the
    // exception carries the offending text as Param1.
    for (const char* Bad : {"100", "255", "", "?", "-1", "2 ", "x"}) {
        try {
            ParseGoals(Bad, 0);
            ADD_FAILURE() << "accepted " << Bad;
        } catch (const EKVTInvalidGoalsScored& E) {
            EXPECT_EQ(E.LText().Param1, Bad);
        }
    }
    // CheckGoals accepts only known counts of 0 to 99; 100 and UnknownGoals count as internal
    // errors, not user input errors.
    EXPECT_THROW(CheckGoals(100), EKVTInternalError);
    EXPECT_THROW(CheckGoals(U), EKVTInternalError);
    EXPECT_EQ(ScoreToText(MakeScore(2, 1)), "2:1");
    EXPECT_EQ(ScoreToText(MakeScore(1, U)), "1:?");
    EXPECT_EQ(ScoreToText(MakeScore(U, U)), "?:?");
    EXPECT_EQ(MakeScore(2, 1), 0x0102);
    EXPECT_EQ(SideInternalNames[sdGuest], std::string("Guest"));
}

TEST(Scores, SidesAndResults) {
    EXPECT_EQ(ScoreForSide(sdHost, MakeScore(3, 1)), MakeScore(3, 1));
    EXPECT_EQ(ScoreForSide(sdGuest, MakeScore(3, 1)), MakeScore(1, 3));
    // Any side other than the host, sdNone included, gets the score with the two counts swapped.
    EXPECT_EQ(ScoreForSide(sdNone, MakeScore(3, 1)), MakeScore(1, 3));
    EXPECT_EQ(TotalGoals(MakeScore(99, 99)), 198);
    EXPECT_TRUE(IsScoreUnknown(MakeScore(1, U)));
    EXPECT_FALSE(IsScoreFullyUnknown(MakeScore(1, U)));
    EXPECT_TRUE(IsScoreFullyUnknown(MakeScore(U, U)));

    struct Case {
        TScore Score;
        std::uint8_t Sign;
        const char* Text;
    } Cases[] = {{MakeScore(2, 1), rsWon, "+"},
                 {MakeScore(1, 1), rsDraw, "="},
                 {MakeScore(0, 3), rsLost, "-"}};
    for (const Case& C : Cases) {
        EXPECT_EQ(ScoreResultSign(C.Score), C.Sign);
        std::string S;
        ResultSignToText(C.Sign, S);
        EXPECT_EQ(S, C.Text);
    }
    std::string Kept = "x";
    // 4 is no result sign, so the output string keeps its earlier value.
    ResultSignToText(4, Kept);
    EXPECT_EQ(Kept, "x");
    EXPECT_EQ(OtherSide(sdHost), sdGuest);
    EXPECT_EQ(OtherSide(sdGuest), sdHost);
    // A value that is neither host nor guest gives sdNone.
    EXPECT_EQ(OtherSide(3), sdNone);
}

TEST(Scores, StepSide) {
    struct Case {
        TScore Before, After;
        TSide Side;
    } Cases[] = {
        {MakeScore(1, 0), MakeScore(2, 0), sdHost}, {MakeScore(1, 0), MakeScore(1, 1), sdGuest},
        {MakeScore(1, 0), MakeScore(2, 1), sdNone}, {MakeScore(1, 0), MakeScore(U, 0), sdNone},
        {MakeScore(1, 0), MakeScore(1, U), sdNone}, {MakeScore(U, 0), MakeScore(1, 0), sdNone},
        {MakeScore(1, U), MakeScore(2, U), sdNone}, {MakeScore(1, 0), MakeScore(1, 0), sdNone},
        {MakeScore(0, 0), MakeScore(3, 0), sdHost}, {MakeScore(2, 0), MakeScore(1, 0), sdNone},
    };
    // ScoreStepSide names the side whose goals alone went up, by one or more (0:0 to 3:0 is the
    // host); both rising, an unknown count on either score, no change or a drop all give sdNone.
    for (const Case& C : Cases)
        EXPECT_EQ(ScoreStepSide(C.Before, C.After), C.Side)
            << ScoreToText(C.Before) << " -> " << ScoreToText(C.After);
}

TEST(Scores, ThreeValuedOrder) {
    struct Case {
        TScore A, B;
        const char *Equal, *Before, *BeforeOrEqual;
    } Cases[] = {
        {MakeScore(1, 0), MakeScore(1, 1), "F", "T", "T"},
        {MakeScore(1, 0), MakeScore(0, 1), "F", "F", "F"},
        {MakeScore(1, 0), MakeScore(U, 1), "F", "U", "U"},
        {MakeScore(1, 1), MakeScore(1, 1), "T", "F", "T"},
        {MakeScore(0, 0), MakeScore(U, U), "U", "U", "U"},
        {MakeScore(U, 0), MakeScore(0, 0), "U", "F", "U"},
        {MakeScore(2, 1), MakeScore(1, 1), "F", "F", "F"},
    };
    // Before means A could come earlier in the same match: no side has more goals in A, and the
    // scores differ. For 1:0 and ?:1 the guest side is fine (0 < 1) but the host's 1 against an
    // unknown count stays undetermined.
    for (const Case& C : Cases) {
        std::string Pair = ScoreToText(C.A) + " " + ScoreToText(C.B);
        EXPECT_STREQ(L3(ScoresEqual3(C.A, C.B)), C.Equal) << Pair;
        EXPECT_STREQ(L3(ScoreIsBefore3(C.A, C.B)), C.Before) << Pair;
        EXPECT_STREQ(L3(ScoreIsBeforeOrEqual3(C.A, C.B)), C.BeforeOrEqual) << Pair;
    }
    // No count is below 0, so an unknown count against 0 is surely false, while against 1 it stays
    // open.
    EXPECT_STREQ(L3(GoalsLess3(U, 0)), "F");
    EXPECT_STREQ(L3(GoalsLess3(U, 1)), "U");
    // Host goals decide first: an unknown host count ranks above 5 although 0 guest goals is below
    // 9; with equal host goals the guest goals decide.
    EXPECT_EQ(CompareScores(MakeScore(U, 0), MakeScore(5, 9)), 1);
    EXPECT_EQ(CompareScores(MakeScore(1, 2), MakeScore(1, 3)), -1);
}

TEST(Scores, GoalWeight) {
    struct Case {
        TScore Score;
        TSide Side;
        double Weight;
    } Cases[] = {
        {MakeScore(1, 0), sdHost, 1},     {MakeScore(2, 0), sdHost, 0.5},
        {MakeScore(1, 2), sdHost, 0.5},   {MakeScore(1, 1), sdHost, 1},
        {MakeScore(0, 3), sdGuest, 0.25}, {MakeScore(1, 1), sdGuest, 1},
        {MakeScore(5, 1), sdHost, 0.125}, {MakeScore(1, 0), sdNone, 0},
    };
    // The expected weights are powers of two, such as 1 for a host at 1:0, 0.5 at 2:0 and 0.125 at
    // 5:1; a goal for sdNone weighs 0.
    for (const Case& C : Cases)
        EXPECT_DOUBLE_EQ(GoalWeight(C.Score, C.Side), C.Weight)
            << ScoreToText(C.Score) << " side " << int(C.Side);
}
