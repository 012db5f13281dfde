/*
 * Predicates on the stored codes of goal kinds, missed-penalty reasons, shoot-out results and
 * booking reasons. The TLogic forms give lUnknown for their family's unknown code instead of a
 * plain false.
 */
#include "model/EventKinds.h"

bool IsGoalKindUnknown(std::uint8_t Kind) {
    return Kind == gkUnknown;
}

TLogic GoalKindIs(std::uint8_t Kind, std::uint8_t Value) {
    if (IsGoalKindUnknown(Kind))
        return lUnknown;
    return LogicFromBoolean(Kind == Value);
}

bool IsPlainGoal(std::uint8_t Kind) {
    return Kind == gkPlain;
}
bool IsOwnGoal(std::uint8_t Kind) {
    return Kind == gkOwnGoal;
}
bool IsPenaltyGoal(std::uint8_t Kind) {
    return Kind == gkFromPenalty;
}
bool IsWhyMissedUnknown(std::uint8_t Kind) {
    return Kind == mpUnknown;
}
bool IsPenaltyResultUnknown(std::uint8_t Result) {
    return Result == prUnknown;
}

TLogic PenaltyResultIs(std::uint8_t Result, std::uint8_t Value) {
    if (IsPenaltyResultUnknown(Result))
        return lUnknown;
    return LogicFromBoolean(Result == Value);
}

// False for a kick missed with a reason, which holds a missed-penalty kind instead of prMissed.
bool PenaltyResultIsMissed(std::uint8_t Result) {
    return Result == prMissed;
}
bool IsBookingReasonUnknown(std::uint8_t Reason) {
    return Reason == brUnknown;
}
