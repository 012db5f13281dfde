#pragma once
// The range checks every version's reader applies to the codes it reads, and the writer to
// what it is about to write.

#include <cstdint>

#include "model/EventKinds.h"
#include "model/Intervals.h"
#include "model/Minutes.h"
#include "model/Scores.h"
#include "model/StatInfo.h"

// User statistic columns of a line-up, and the team statistics of a match, address 15 slots.
inline constexpr std::uint8_t MaxStatColumns = 15;

inline bool IsGoalsValue(std::uint8_t G) {
    return G <= MaxGoals || G == UnknownGoals;
}
inline bool IsScoreValue(TScore S) {
    return IsGoalsValue(FirstGoals(S)) && IsGoalsValue(SecondGoals(S));
}
inline bool IsMinuteValue(TMinute M) {
    return M == UnknownMinute || IsValidMinute(M);
}
inline bool IsMinutesPlayedValue(std::uint8_t B) {
    return B <= MaxMinutesPlayed || B == UnknownMinutesPlayed;
}
inline bool IsGoalKind(std::uint8_t K) {
    return K <= gkOwnGoal || K == gkUnknown;
}
inline bool IsMissedPenaltyKind(std::uint8_t K) {
    return K == mpUnknown || (K >= mpSavedByGoalkeeper && K <= mpWide);
}
inline bool IsKickResult(std::uint8_t R) {
    return R == prScored || R == prUnknown || R == prMissed ||
           (R >= mpSavedByGoalkeeper && R <= mpWide);
}
inline bool IsBookingReason(std::uint8_t R) {
    return R == brUnknown || (R >= brRoughPlay && R <= brBrushingAway);
}
inline bool IsSide(std::uint8_t S) {
    return S <= sdGuest;
}
inline bool IsStatColumns(const TStatIndexArray& Columns) {
    if (Columns.size() > MaxStatColumns)
        return false;
    for (std::uint8_t C : Columns)
        if (C >= MaxStatColumns)
            return false;
    return true;
}
inline bool IsIntervalListValue(const TIntervalList& L) {
    if (L.Unknown > 1 || (L.Unknown == 1 && !L.Intervals.empty()))
        return false;
    for (const TInterval& I : L.Intervals)
        if (!IsMinuteValue(I.From) || !IsMinuteValue(I.To))
            return false;
    return IntervalListIsValid(L);
}
