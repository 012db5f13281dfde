/*
 * Counts match events and line-up appearances for one statistics row. TEventInterface holds plain
 * counters (goals, penalty goals, assists, cards, penalties gained and missed, own goals) and sums
 * built on pointers to them (goals from play, points, penalties, bookings), all sharing the row's
 * TTimePlayed; Reset, Assign and Add touch only the counters. The weighted kinds add a weight per
 * goal instead of one. TLineUpInterface owns the TTimePlayed that its sums share and a fixed array
 * of user sums, of which only the first FUserCount are fed. The dummy interfaces are single static
 * instances, and TTournamentSummary resets its parts together.
 */
#include "stats/EventInterfaces.h"

#include <algorithm>
#include <utility>

#include "model/Checked.h"
#include "model/EventKinds.h"

namespace {
// The index is ignored; it exists only so the pack expansion has something to expand, giving every
// element the same TTimePlayed pointer.
TStatValue8Sum MakeUserSum(TTimePlayed* TimePlayed, std::size_t) {
    return TStatValue8Sum(TimePlayed);
}

// Expands to one MakeUserSum call per index, so the array is initialized element by element from
// the pointer rather than built first and filled later.
template <std::size_t... I>
std::array<TStatValue8Sum, UserSumCount> MakeUserSums(TTimePlayed* TimePlayed,
                                                      std::index_sequence<I...>) {
    return {{MakeUserSum(TimePlayed, I)...}};
}
} // namespace

// ---- Event interfaces ---------------------------------------------------------------------

TEventInterface::TEventInterface(TTimePlayed* TimePlayed)
    : PenaltyGoals(TimePlayed), Goals(TimePlayed, &PenaltyGoals),
      GoalsFromPlay(TimePlayed, &Goals, &PenaltyGoals), Assists(TimePlayed),
      Points(TimePlayed, &Goals, &Assists), OwnGoals(TimePlayed), PenaltiesGained(TimePlayed),
      PenaltiesMissed(TimePlayed), Penalties(TimePlayed, &PenaltyGoals, &PenaltiesMissed),
      YellowCards(TimePlayed), RedCards(TimePlayed),
      Bookings(TimePlayed, &YellowCards, &RedCards) {}

// PenaltyGoals needs no test of its own: AddGoal counts each penalty goal in Goals too. The sums
// built on the counters are not tested either.
bool TEventInterface::IsEmpty() const {
    return Goals.IsZero() && Assists.IsZero() && YellowCards.IsZero() && RedCards.IsZero() &&
           PenaltiesMissed.IsZero() && PenaltiesGained.IsZero() && OwnGoals.IsZero();
}

void TEventInterface::Reset() {
    // Only the counters written by AddGoal, AddBooking and Add are cleared; the sums built on
    // pointers to them are left as they are.
    for (TStatSumI* S : {static_cast<TStatSumI*>(&Goals), &PenaltyGoals, &Assists, &YellowCards,
                         &RedCards, &PenaltiesMissed, &PenaltiesGained, &OwnGoals})
        S->Reset();
}

void TEventInterface::Assign(const TCommonEventInterface& Other) {
    // Other must be of this concrete kind for AggAs to convert it.
    const auto& O = AggAs<TEventInterface>(Other);
    Goals.Assign(O.Goals);
    PenaltyGoals.Assign(O.PenaltyGoals);
    Assists.Assign(O.Assists);
    YellowCards.Assign(O.YellowCards);
    RedCards.Assign(O.RedCards);
    PenaltiesMissed.Assign(O.PenaltiesMissed);
    PenaltiesGained.Assign(O.PenaltiesGained);
    OwnGoals.Assign(O.OwnGoals);
}

// Every goal counts in Goals, so Goals is the total; a kind that IsPenaltyGoal accepts counts in
// PenaltyGoals as well.
void TEventInterface::AddGoal(std::uint8_t GoalKind) {
    Goals.Inc();
    if (IsPenaltyGoal(GoalKind))
        PenaltyGoals.Inc();
}

// Any nonzero IsRed counts as a red card.
void TEventInterface::AddBooking(std::uint8_t IsRed) {
    if (IsRed)
        RedCards.Inc();
    else
        YellowCards.Inc();
}

// Adds counter by counter; the sums built on them are not added, as they are built from these
// counters.
void TEventInterface::Add(const TEventInterface& Other) {
    Goals.Add(Other.Goals);
    PenaltyGoals.Add(Other.PenaltyGoals);
    Assists.Add(Other.Assists);
    OwnGoals.Add(Other.OwnGoals);
    PenaltiesGained.Add(Other.PenaltiesGained);
    PenaltiesMissed.Add(Other.PenaltiesMissed);
    YellowCards.Add(Other.YellowCards);
    RedCards.Add(Other.RedCards);
}

TWeightenedEventInterface::TWeightenedEventInterface(TTimePlayed* TimePlayed)
    : Goals(TimePlayed), Assists(TimePlayed), Points(TimePlayed, &Goals, &Assists) {}

void TWeightenedEventInterface::Reset() {
    Goals.Reset();
    Assists.Reset();
}

void TWeightenedEventInterface::Assign(const TCommonEventInterface& Other) {
    const auto& O = AggAs<TWeightenedEventInterface>(Other);
    Goals.Assign(O.Goals);
    Assists.Assign(O.Assists);
}

// The kind is ignored: each goal adds the current Weight, so three goals with Weight 2 give 6.
void TWeightenedEventInterface::AddGoal(std::uint8_t GoalKind) {
    (void)GoalKind;
    Goals.AddValue(Weight);
}

// ---- Line-up interfaces -------------------------------------------------------------------

TLineUpInterface::TLineUpInterface()
    : UserSums(MakeUserSums(&TimePlayed, std::make_index_sequence<UserSumCount>())) {
    // Per-match values of the starting games divide by all appearances.
    StartingGames.TimePlayed = &TimePlayed;
}

// One precision per user statistic of the tournament, cut at UserSumCount: with 3 precisions
// FUserCount is 3, sums 0..2 take their precision and the rest are reset with 0.
void TLineUpInterface::Reset(TUserStatPrecisions Precisions) {
    TimePlayed.Reset();
    StartingGames.Reset();
    Plus.Reset();
    Minus.Reset();
    CleanSheets.Reset();
    // Sums past the tournament's user statistics are cleared too, so that a pooled row never
    // shows what an earlier use left in them.
    FUserCount = static_cast<int>(std::min<std::size_t>(Precisions.size(), UserSumCount));
    for (int I = 0; I < UserSumCount; ++I)
        UserSums[I].Reset(I < FUserCount ? Precisions[I] : 0);
}

// Reads only the first FUserCount user values, so Reset must have set the count first; the minutes
// go along with each user value.
void TLineUpInterface::AddEntry(const TLineUpAppearance& Entry) {
    TimePlayed.AddGame(Entry.MinutesPlayed);
    // Only a definite lTrue counts as a starting game; a starter state that is not known does not.
    if (LineUpIsStarter3(Entry.Time) == lTrue)
        StartingGames.Inc();
    for (int I = 0; I < FUserCount; ++I)
        UserSums[I].AddValue8(Entry.UserValues[I], Entry.MinutesPlayed);
}

void TLineUpInterface::Assign(const TCommonLineUpInterface& Other) {
    const auto& O = AggAs<TLineUpInterface>(Other);
    TimePlayed.Assign(O.TimePlayed);
    StartingGames.Assign(O.StartingGames);
    Plus.Assign(O.Plus);
    Minus.Assign(O.Minus);
    CleanSheets.Assign(O.CleanSheets);
    for (int I = 0; I < UserSumCount; ++I)
        UserSums[I].Assign(O.UserSums[I]);
    // The count is copied too, so later AddEntry calls feed the same sums as in Other.
    FUserCount = O.FUserCount;
}

void TLineUpInterface::AddMinuteValue(std::uint8_t Minutes) {
    // A game with unknown minutes adds nothing to CleanSheets.
    if (Minutes == UnknownMinutesPlayed)
        return;
    // The counter holds minutes plus ten per clean sheet, not a number of matches.
    CleanSheets.AddValue(CheckedAdd<std::int32_t>(Minutes, 10));
}

// All UserSumCount sums are added, not only the first FUserCount, and this row's FUserCount is
// kept.
void TLineUpInterface::AddInterface(const TLineUpInterface& Other) {
    TimePlayed.Add(Other.TimePlayed);
    StartingGames.Add(Other.StartingGames);
    Plus.Add(Other.Plus);
    Minus.Add(Other.Minus);
    CleanSheets.Add(Other.CleanSheets);
    for (int I = 0; I < UserSumCount; ++I)
        UserSums[I].Add(Other.UserSums[I]);
}

TWeightenedLineUpInterface::TWeightenedLineUpInterface(TTimePlayed* TimePlayed)
    : Plus(TimePlayed), Minus(TimePlayed), PlusMinus(TimePlayed, &Plus, &Minus) {}

void TWeightenedLineUpInterface::Reset(TUserStatPrecisions Precisions) {
    (void)Precisions;
    Plus.Reset();
    Minus.Reset();
}

void TWeightenedLineUpInterface::Assign(const TCommonLineUpInterface& Other) {
    const auto& O = AggAs<TWeightenedLineUpInterface>(Other);
    Plus.Assign(O.Plus);
    Minus.Assign(O.Minus);
}

TDummyEventInterface& DummyEventInterface() {
    // A function-local static: every call returns the same object, built on the first call.
    static TDummyEventInterface Dummy;
    return Dummy;
}

TDummyLineUpInterface& DummyLineUpInterface() {
    static TDummyLineUpInterface Dummy;
    return Dummy;
}

// ---- Tournament totals --------------------------------------------------------------------

void TTournamentSummary::Reset(TUserStatPrecisions Precisions) {
    Matches.Reset();
    Attendance.Reset(0);
    Goals.Reset();
    Reserved = 0;
    Events.Reset();
    // The line-ups get the precisions so their user sums match the tournament's user statistics.
    Lineups.Reset(Precisions);
}
