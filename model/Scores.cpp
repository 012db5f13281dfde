/*
 * Converts, parses, compares and weighs the packed 16-bit scores, reading each side through
 * FirstGoals and SecondGoals. Text forms use "?" for the unknown byte 255. The three-valued
 * comparisons treat an unknown side as undecided, so they can tell whether one score may come
 * before another even when some goals are missing.
 */
#include "model/Scores.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/Conversions.h"
#include "model/Errors.h"
#include "model/Minutes.h"

std::string GoalsToText(std::uint8_t Goals) {
    return Goals == UnknownGoals ? "?" : std::to_string(Goals);
}

std::string ScoreToText(TScore Score) {
    return GoalsToText(FirstGoals(Score)) + ":" + GoalsToText(SecondGoals(Score));
}

std::uint8_t ParseGoals(const std::string& Text, std::uint8_t Options) {
    if (Text == "?" && (Options & poAllowUnknown))
        return UnknownGoals;
    // Any failure, from StrToByte or from CheckGoals, becomes EKVTInvalidGoalsScored with the
    // original text, so "255" fails like "abc"; "?" without poAllowUnknown goes to StrToByte like
    // any other text.
    try {
        std::uint8_t Goals = StrToByte(Text);
        CheckGoals(Goals);
        return Goals;
    } catch (const std::exception&) {
        throw EKVTInvalidGoalsScored(Text);
    }
}

void CheckGoals(std::uint8_t Goals) {
    if (Goals > MaxGoals)
        throw EKVTInternalError();
}

bool IsScoreUnknown(TScore Score) {
    return FirstGoals(Score) == UnknownGoals || SecondGoals(Score) == UnknownGoals;
}

bool IsScoreFullyUnknown(TScore Score) {
    return FirstGoals(Score) == UnknownGoals && SecondGoals(Score) == UnknownGoals;
}

TScore SwapScore(TScore Score) {
    return MakeScore(SecondGoals(Score), FirstGoals(Score));
}

TScore SwapScoreBytes(TScore Score) {
    return SwapScore(Score);
}

TScore ScoreForSide(TSide Side, TScore Score) {
    return Side == sdHost ? Score : SwapScore(Score);
}

TScore ScoreForSideW(TSide Side, TScore Score) {
    return ScoreForSide(Side, Score);
}

int TotalGoals(TScore Score) {
    return FirstGoals(Score) + SecondGoals(Score);
}

// Reads the raw bytes, so an unknown side counts as 255: 255:1 gives rsWon.
std::uint8_t ScoreResultSign(TScore Score) {
    if (FirstGoals(Score) > SecondGoals(Score))
        return rsWon;
    if (FirstGoals(Score) < SecondGoals(Score))
        return rsLost;
    return rsDraw;
}

void ResultSignToText(std::uint8_t Sign, std::string& S) {
    switch (Sign) {
    case rsWon:
        S = '+';
        break;
    case rsDraw:
        S = '=';
        break;
    case rsLost:
        S = '-';
        break;
    default:
        break;
    }
}

namespace {
// One more goal on the changing side while the other side stays the same known number.
bool SideStepped(std::uint8_t Before, std::uint8_t After, std::uint8_t OtherBefore,
                 std::uint8_t OtherAfter) {
    return Before != UnknownGoals && After != UnknownGoals && After > Before &&
           OtherBefore != UnknownGoals && OtherAfter == OtherBefore;
}
} // namespace

// Example: 1:0 to 2:0 gives sdHost; 0:1 to 0:3 gives sdGuest; 1:1 to 2:2 gives sdNone because both
// sides moved; an unknown byte before gives sdNone.
TSide ScoreStepSide(TScore Before, TScore After) {
    if (SideStepped(FirstGoals(Before), FirstGoals(After), SecondGoals(Before),
                    SecondGoals(After)))
        return sdHost;
    if (SideStepped(SecondGoals(Before), SecondGoals(After), FirstGoals(Before),
                    FirstGoals(After)))
        return sdGuest;
    return sdNone;
}

// Host goals first, then guest goals; the unknown byte sorts above every known count, so 255:0
// follows 99:5.
int CompareScores(TScore A, TScore B) {
    if (FirstGoals(A) != FirstGoals(B))
        return FirstGoals(A) < FirstGoals(B) ? -1 : 1;
    if (SecondGoals(A) != SecondGoals(B))
        return SecondGoals(A) < SecondGoals(B) ? -1 : 1;
    return 0;
}

// Plain word equality: two fully unknown scores count as the same here.
bool SameScore(TScore A, TScore B) {
    return A == B;
}

TLogic GoalsEqual3(std::uint8_t A, std::uint8_t B) {
    if (A == UnknownGoals || B == UnknownGoals)
        return lUnknown;
    return LogicFromBoolean(A == B);
}

TLogic ScoresEqual3(TScore A, TScore B) {
    return LogicAnd(GoalsEqual3(FirstGoals(A), FirstGoals(B)),
                    GoalsEqual3(SecondGoals(A), SecondGoals(B)));
}

TLogic GoalsLess3(std::uint8_t A, std::uint8_t B) {
    // Nothing is below zero, so a zero B gives false even when A is unknown.
    if (B == 0)
        return lFalse;
    if (A == UnknownGoals || B == UnknownGoals)
        return lUnknown;
    return LogicFromBoolean(A < B);
}

TLogic ScoreLessOnSomeSide3(TScore A, TScore B) {
    return LogicOr(GoalsLess3(FirstGoals(A), FirstGoals(B)),
                   GoalsLess3(SecondGoals(A), SecondGoals(B)));
}

// Example: A = 1:0, B = 1:1: A is below B on the guest side, and B is below A on no side, because
// the zero check answers false, so the result is true.
TLogic ScoreIsBefore3(TScore A, TScore B) {
    return LogicAnd(ScoreLessOnSomeSide3(A, B), LogicNot(ScoreLessOnSomeSide3(B, A)));
}

TLogic ScoreIsBeforeOrEqual3(TScore A, TScore B) {
    return LogicOr(ScoresEqual3(A, B), ScoreIsBefore3(A, B));
}

double GoalWeight(TScore Score, TSide Side) {
    int D = FirstGoals(Score) - SecondGoals(Score);
    int Margin;
    if (Side == sdHost)
        Margin = std::min(std::abs(D), std::abs(D - 1));
    else if (Side == sdGuest)
        Margin = std::min(std::abs(D), std::abs(D + 1));
    else
        return 0;
    // Host goal to 3:1: D = 2, Margin = min(2, 1) = 1, weight 0.5. Host goal to 1:1: D = 0, weight
    // 1. Guest goal to 0:2: D = -2, Margin = min(2, 1) = 1, weight 0.5.
    return std::ldexp(1.0, -Margin);
}
