#pragma once
// Goals, scores and match sides. A score is one 16-bit word: the host's goals in the low byte,
// the guest's in the high byte; 255 in a byte is an unknown number of goals.

#include <cstdint>
#include <string>

#include "model/Logic.h"

using TScore = std::uint16_t;

constexpr std::uint8_t MaxGoals = 99;
constexpr std::uint8_t UnknownGoals = 255;

using TSide = std::uint8_t;
constexpr TSide sdNone = 0; // unknown or none
constexpr TSide sdHost = 1;
constexpr TSide sdGuest = 2;
// Indexed by side; the display texts are the terms "trm" + name.
inline constexpr const char* SideInternalNames[] = {"?", "Host", "Guest"};

// Result seen from the first side.
constexpr std::uint8_t rsWon = 1;
constexpr std::uint8_t rsDraw = 2;
constexpr std::uint8_t rsLost = 3;

constexpr std::uint16_t MakeBytePair(std::uint8_t Low, std::uint8_t High) {
    return static_cast<std::uint16_t>(Low | (High << 8));
}
constexpr TScore MakeScore(std::uint8_t First, std::uint8_t Second) {
    return MakeBytePair(First, Second);
}
constexpr std::uint8_t FirstGoals(TScore S) {
    return static_cast<std::uint8_t>(S & 0xFF);
}
constexpr std::uint8_t SecondGoals(TScore S) {
    return static_cast<std::uint8_t>(S >> 8);
}

std::string GoalsToText(std::uint8_t Goals);
std::string ScoreToText(TScore Score);
// "?" gives 255 when Options bit 0 is set; raises EKVTInvalidGoalsScored with Text.
std::uint8_t ParseGoals(const std::string& Text, std::uint8_t Options);
// Raises EKVTInternalError for 100 and above, the unknown value included.
void CheckGoals(std::uint8_t Goals);

bool IsScoreUnknown(TScore Score);
bool IsScoreFullyUnknown(TScore Score);
TScore SwapScore(TScore Score);
TScore SwapScoreBytes(TScore Score);
// The score seen from Side: as it stands for the host, swapped otherwise.
TScore ScoreForSide(TSide Side, TScore Score);
TScore ScoreForSideW(TSide Side, TScore Score);
int TotalGoals(TScore Score);
std::uint8_t ScoreResultSign(TScore Score);
// Leaves S unchanged for a value that is no result sign.
void ResultSignToText(std::uint8_t Sign, std::string& S);
constexpr TSide OtherSide(TSide Side) {
    return Side == sdHost ? sdGuest : Side == sdGuest ? sdHost : sdNone;
}
// The side whose goal led from Before to After, or 0.
TSide ScoreStepSide(TScore Before, TScore After);
int CompareScores(TScore A, TScore B);
bool SameScore(TScore A, TScore B);

TLogic GoalsEqual3(std::uint8_t A, std::uint8_t B);
TLogic ScoresEqual3(TScore A, TScore B);
TLogic GoalsLess3(std::uint8_t A, std::uint8_t B);
TLogic ScoreLessOnSomeSide3(TScore A, TScore B);
// Whether B can come later than A in the same match.
TLogic ScoreIsBefore3(TScore A, TScore B);
TLogic ScoreIsBeforeOrEqual3(TScore A, TScore B);

// Weight of the goal of Side that led to Score: 1 when it equalises or puts its side one
// ahead, halved for every further goal of margin.
double GoalWeight(TScore Score, TSide Side);
