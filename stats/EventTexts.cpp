/*
 * Builds the one-line texts of goals, missed penalties, shoot-out kicks, line-up entries and
 * bookings by joining scores, person names and minutes with fixed separators. Names go through
 * PersonName, which falls back to the null player's name, and each translated kind, result, reason
 * or card goes through SafeTerm, so a code the term tables reject shows as "?" instead of ending
 * the text with an exception.
 */
#include "stats/EventTexts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/Errors.h"
#include "model/EventKinds.h"
#include "model/LText.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Settings.h"

namespace {

std::string PersonName(const TPlayer* Player) {
    // A null pointer gives the null player's display name.
    return (Player ? Player : TPlayer::Null())->GetDisplayName();
}

// A damaged code must not stop a check from reporting: it reads as unknown.
template <class F> std::string SafeTerm(F Term) {
    try {
        // Only EKVTInternalError is turned into "?"; any other exception still leaves the call.
        return Term();
    } catch (const EKVTInternalError&) {
        return "?";
    }
}

// The parts joined by ", ".
std::string Joined(const std::vector<std::string>& Parts) {
    std::string Result;
    for (const std::string& Part : Parts)
        Result += (Result.empty() ? "" : ", ") + Part;
    return Result;
}

} // namespace

std::string FormatGoal(const TGoal& Goal) {
    std::string Text = ScoreToText(Goal.Score) + " - " + PersonName(Goal.Scorer());
    std::vector<std::string> Details;
    // PersonCount is capped at MaxGoalPersons so a damaged count never indexes past Persons; index
    // 0 is the scorer, listed already, so the details start at 1.
    const int Count = std::min<int>(Goal.PersonCount, MaxGoalPersons);
    for (int I = 1; I < Count; ++I)
        Details.push_back(PersonName(Goal.Persons[static_cast<std::size_t>(I)]));
    if (!IsPlainGoal(Goal.Kind))
        Details.push_back(SafeTerm([&] { return EventTerms().GetKindOfGoalText(Goal.Kind); }));
    if (!Details.empty())
        Text += " (" + Joined(Details) + ")";
    return Text + ", " + MinuteToDisplayText(Goal.Minute);
}

std::string FormatMissedPenalty(const TMissedPenalty& Penalty) {
    std::vector<std::string> Details;
    const TPlayer* Gainer = Penalty.Gainer ? Penalty.Gainer : TPlayer::Null();
    // The gainer is listed only when the check answers a definite lFalse; an unknown answer leaves
    // it out like an unknown player.
    if (LogicIsUnknownPlayer(Gainer) == lFalse)
        Details.push_back(PersonName(Gainer));
    Details.push_back(
        SafeTerm([&] { return EventTerms().GetKindOfMissedPenaltyText(Penalty.Kind); }));
    // Details always holds the kind, so this text always has its parenthesis.
    return TranslateKey("capMissedPenalty") + "  " + PersonName(Penalty.Taker) + " (" +
           Joined(Details) + "), " + MinuteToDisplayText(Penalty.Minute);
}

std::string FormatPenalty(const TPenalty& Kick) {
    return ScoreToText(Kick.Score) + " - " + PersonName(Kick.Kicker) + " (" +
           SafeTerm([&] { return EventTerms().GetKindOfPenaltyText(Kick.Result); }) + ")";
}

std::string FormatLineUpEntry(const TPlayerStat& Entry) {
    return TEventTerms::GetLineUpInfoText(PersonName(Entry.Player), Entry.Entry.State,
                                          Entry.Entry.Minute);
}

std::string FormatBooking(const TBooking& Booking) {
    return PersonName(Booking.Person) + ", " + MinuteToDisplayText(Booking.Minute) + " (" +
           SafeTerm([&] { return EventTerms().GetKindOfBookingText(Booking.Reason); }) + ") - " +
           SafeTerm([&] { return EventTerms().GetCardText(Booking.Card); });
}
