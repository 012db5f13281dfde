#pragma once
// A player's stay on the pitch: a list of minute intervals, or unknown. A known empty list
// means the player did not play.

#include <cstdint>
#include <string>
#include <vector>

#include "model/Logic.h"
#include "model/Minutes.h"

struct TInterval {
    TMinute From = MatchStartMinute;
    TMinute To = MatchEndMinute;
    bool operator==(const TInterval&) const = default;
};

// The stored 32-bit form: From in the low word, To in the high word.
constexpr std::uint32_t IntervalToWord(const TInterval& I) {
    return static_cast<std::uint32_t>(I.From) | (static_cast<std::uint32_t>(I.To) << 16);
}
constexpr TInterval IntervalFromWord(std::uint32_t W) {
    return {static_cast<TMinute>(W & 0xFFFF), static_cast<TMinute>(W >> 16)};
}

struct TIntervalList {
    std::vector<TInterval> Intervals;
    std::uint8_t Unknown = 0; // 1: the playing time is unknown and Intervals is empty
    bool operator==(const TIntervalList&) const = default;
};

// "?" (unknown), "*" (did not play) or groups like "[<,45] [60,>]"; minutes are read with the
// minute options. Raises EKVTInvalidIntervalList with the whole Text.
TIntervalList ParseIntervalList(const std::string& Text, std::uint8_t Options);
std::string IntervalListToTextEx(const TIntervalList& L, bool NoApostrophe);
std::string IntervalListToText(const TIntervalList& L);

void IntervalListClear(TIntervalList& L);
void IntervalListSetUnknown(TIntervalList& L);
bool IntervalListIsUnknown(const TIntervalList& L);
void IntervalListAdd(TIntervalList& L, const TInterval& I);
void IntervalListMerge(TIntervalList& L, const TIntervalList& Other);
int CompareIntervals(const TInterval& A, const TInterval& B);
void IntervalListSort(TIntervalList& L);
bool IntervalListHasUnknown(const TIntervalList& L);
TLogic IntervalListIsWholeMatch3(const TIntervalList& L);
// Every To after M becomes M.
void ClipIntervalEnds(TIntervalList& L, TMinute M);
TInterval MakeInterval(TMinute From, TMinute To);

// Ordered, disjoint and not sharing a minute; comparisons that stay unknown are accepted.
bool IntervalListIsValid(const TIntervalList& L);
// Raises EKVTInternalError when the list is not valid.
void CheckIntervalList(const TIntervalList& L);

TLogic MinuteInInterval3(TMinute M, const TInterval& I);
TLogic IntervalReaches3(const TInterval& A, const TInterval& B);
TLogic IntervalsOverlap3(const TInterval& A, const TInterval& B);
TLogic IntervalListContainsMinute3(TMinute M, const TIntervalList& L);
// A known list whose every end is a plain minute (IsPlainMinute).
bool IntervalListIsPlain(const TIntervalList& L);
// For a plain list and a plain minute: whether IntervalListContainsMinute3 gives lTrue, in
// plain comparisons.
bool PlainIntervalListContains(TMinute M, const TIntervalList& L);
TLogic IntervalListsOverlap3(const TIntervalList& L1, const TIntervalList& L2);

// Minutes played in a match of playing time Length; 255 when unknown, including when an end
// at the match end needs a Length that is unknown or above 240.
std::uint8_t IntervalMinutes(const TInterval& I, std::uint8_t Length);
std::uint8_t IntervalListMinutes(const TIntervalList& L, std::uint8_t Length);
