/*
 * Keeps the counters that match processing feeds and answers statistic codes from them. Event
 * interfaces count goals, assists, penalties and cards. Line-up interfaces count appearances,
 * minutes, plus/minus, clean sheets and up to fifteen user sums. A TTableStats row pairs one of
 * each for a single match, and AcquireTableStats hands such rows out of a per-thread pool. Lookup
 * tables map statistic indexes to counters, so rows, summaries and formulas can reach any counter
 * by code.
 */
#include "model/EventInterfaces.h"

#include <algorithm>
#include <utility>

#include "model/Checked.h"
#include "model/EventKinds.h"

namespace {
// The index argument only drives the pack expansion; every element is built from the same
// TimePlayed.
TStatValue8Sum MakeUserSum(TTimePlayed* TimePlayed, std::size_t) {
    return TStatValue8Sum(TimePlayed);
}

// Expands to UserSumCount calls, one per index, so the std::array is filled from a constructor
// argument in a single initializer.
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

// PenaltyGoals is not checked because AddGoal raises it only together with Goals. The combined
// counters (Points, Bookings, ...) are not checked either, as they are built on the parts checked
// here.
bool TEventInterface::IsEmpty() const {
    return Goals.IsZero() && Assists.IsZero() && YellowCards.IsZero() && RedCards.IsZero() &&
           PenaltiesMissed.IsZero() && PenaltiesGained.IsZero() && OwnGoals.IsZero();
}

void TEventInterface::Reset() {
    // Goals is a TGoalSumI, so casting the first element gives the braced list the single element
    // type that range-for needs. Only the eight base counters are cleared; the combined counters
    // hold pointers to them and are never reset here.
    for (TStatSumI* S : {static_cast<TStatSumI*>(&Goals), &PenaltyGoals, &Assists, &YellowCards,
                         &RedCards, &PenaltiesMissed, &PenaltiesGained, &OwnGoals})
        S->Reset();
}

void TEventInterface::Assign(const TCommonEventInterface& Other) {
    // Other must be a TEventInterface; only the same eight base counters as Reset are copied.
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

// Any kind, gkUnknown and gkOwnGoal included, adds one to Goals. Only gkFromPenalty also adds to
// PenaltyGoals, which GoalsFromPlay is given alongside Goals.
void TEventInterface::AddGoal(std::uint8_t GoalKind) {
    Goals.Inc();
    if (IsPenaltyGoal(GoalKind))
        PenaltyGoals.Inc();
}

void TEventInterface::AddBooking(std::uint8_t IsRed) {
    // Any non-zero IsRed counts a red card.
    if (IsRed)
        RedCards.Inc();
    else
        YellowCards.Inc();
}

// Adds the eight base counters; the combined ones follow from them.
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

void TWeightenedEventInterface::AddGoal(std::uint8_t GoalKind) {
    (void)GoalKind;
    // Every goal kind adds the current Weight, which the processor sets before the call. For
    // example, with Weight 0.5, two goals raise Goals by 1.0.
    Goals.AddValue(Weight);
}

// ---- Line-up interfaces -------------------------------------------------------------------

TLineUpInterface::TLineUpInterface()
    : UserSums(MakeUserSums(&TimePlayed, std::make_index_sequence<UserSumCount>())) {
    // Per-match values of the starting games divide by all appearances.
    StartingGames.TimePlayed = &TimePlayed;
}

// Resets the counters, then the user sums; FUserCount ends as the number of sums that AddEntry
// will feed.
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

void TLineUpInterface::AddEntry(const TLineUpAppearance& Entry) {
    // Minutes may be UnknownMinutesPlayed (255); the appearance still counts as a game.
    TimePlayed.AddGame(Entry.MinutesPlayed);
    // Only lTrue counts as a start; an unknown state does not.
    if (LineUpIsStarter3(Entry.Time) == lTrue)
        StartingGames.Inc();
    // Sums at or past FUserCount are never fed, and each fed sum receives the appearance's
    // minutes.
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
    // Copied too, so the copy feeds the same number of user sums as the original.
    FUserCount = O.FUserCount;
}

// Calls the virtual per-goal methods once per goal, so a weighted interface adds Weight per goal;
// For 2 at Weight 0.5 raises Plus by 1.0. Counts of zero or below add nothing.
void TCommonLineUpInterface::AddPlusMinus(int For, int Against) {
    for (int I = 0; I < For; ++I)
        AddGoalFor();
    for (int I = 0; I < Against; ++I)
        AddGoalAgainst();
}

// Adds both counts at once instead of one call per goal.
void TLineUpInterface::AddPlusMinus(int For, int Against) {
    Plus.AddValue(For);
    Minus.AddValue(Against);
}

void TLineUpInterface::AddInterface(const TLineUpInterface& Other) {
    TimePlayed.Add(Other.TimePlayed);
    StartingGames.Add(Other.StartingGames);
    Plus.Add(Other.Plus);
    Minus.Add(Other.Minus);
    CleanSheets.Add(Other.CleanSheets);
    // Adds all fifteen sums whatever FUserCount is; FUserCount itself is left unchanged.
    for (int I = 0; I < UserSumCount; ++I)
        UserSums[I].Add(Other.UserSums[I]);
}

// Plus and Minus are linked to the owner's time played; PlusMinus is built on the two.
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
    // The local static is constructed once, on the first call; C++ makes that initialization
    // thread-safe.
    static TDummyEventInterface Dummy;
    return Dummy;
}

TDummyLineUpInterface& DummyLineUpInterface() {
    static TDummyLineUpInterface Dummy;
    return Dummy;
}

// ---- Statistic codes of the counters --------------------------------------------------------

namespace {

// Pairs a statistic index with a captureless lambda converted to a function pointer, which lets
// the tables be constexpr.
template <class TInterface> struct TCounterOfIndex {
    std::uint8_t StatIndex;
    TTimedStatAgg& (*Counter)(TInterface&);
};

using TEventCounter = TCounterOfIndex<TEventInterface>;
// Twelve entries; the scan stops at the first entry whose index matches.
constexpr TEventCounter EventCounters[] = {
    {siGoals, [](TEventInterface& E) -> TTimedStatAgg& { return E.Goals; }},
    {siPenaltyGoals, [](TEventInterface& E) -> TTimedStatAgg& { return E.PenaltyGoals; }},
    {siGoalsFromPlay, [](TEventInterface& E) -> TTimedStatAgg& { return E.GoalsFromPlay; }},
    {siOwnGoals, [](TEventInterface& E) -> TTimedStatAgg& { return E.OwnGoals; }},
    {siAssists, [](TEventInterface& E) -> TTimedStatAgg& { return E.Assists; }},
    {siPoints, [](TEventInterface& E) -> TTimedStatAgg& { return E.Points; }},
    {siYellowCards, [](TEventInterface& E) -> TTimedStatAgg& { return E.YellowCards; }},
    {siRedCards, [](TEventInterface& E) -> TTimedStatAgg& { return E.RedCards; }},
    {siBookings, [](TEventInterface& E) -> TTimedStatAgg& { return E.Bookings; }},
    {siPenalties, [](TEventInterface& E) -> TTimedStatAgg& { return E.Penalties; }},
    {siGainedPenalties, [](TEventInterface& E) -> TTimedStatAgg& { return E.PenaltiesGained; }},
    {siMissedPenalties, [](TEventInterface& E) -> TTimedStatAgg& { return E.PenaltiesMissed; }},
};

using TLineUpCounter = TCounterOfIndex<TLineUpInterface>;
constexpr TLineUpCounter LineUpCounters[] = {
    {siGames, [](TLineUpInterface& L) -> TTimedStatAgg& { return L.TimePlayed.GetGames(); }},
    {siStartingLineUpGames, [](TLineUpInterface& L) -> TTimedStatAgg& { return L.StartingGames; }},
    {siMinutes, [](TLineUpInterface& L) -> TTimedStatAgg& { return L.TimePlayed; }},
    {siPlus, [](TLineUpInterface& L) -> TTimedStatAgg& { return L.Plus; }},
    {siMinus, [](TLineUpInterface& L) -> TTimedStatAgg& { return L.Minus; }},
    {siPlusMinus, [](TLineUpInterface& L) -> TTimedStatAgg& { return L.PlusMinus; }},
    {siCleanSheets, [](TLineUpInterface& L) -> TTimedStatAgg& { return L.CleanSheets; }},
};

template <class TInterface, std::size_t N>
TTimedStatAgg* CounterOfIndex(const TCounterOfIndex<TInterface> (&Table)[N], TInterface& Target,
                              std::uint8_t StatIndex) {
    // Linear scan in table order; an index with no entry gives null.
    for (const TCounterOfIndex<TInterface>& Entry : Table)
        if (Entry.StatIndex == StatIndex)
            return &Entry.Counter(Target);
    return nullptr;
}

} // namespace

TTimedStatAgg* EventAggregate(TEventInterface& Events, std::uint8_t StatIndex) {
    return CounterOfIndex(EventCounters, Events, StatIndex);
}

const TTimedStatAgg* EventAggregate(const TEventInterface& Events, std::uint8_t StatIndex) {
    // The table hands out counters for selection; nothing is changed through it here.
    return EventAggregate(const_cast<TEventInterface&>(Events), StatIndex);
}

TTimedStatAgg* LineUpAggregate(TLineUpInterface& LineUps, TStatCode Code) {
    // For example, a code whose index is siPlayerUser and whose user entry is 3 gives
    // &UserSums[3]. An entry of 15 or more gives null, and any other index goes through the table.
    if (StatCodeIndex(Code) != siPlayerUser)
        return CounterOfIndex(LineUpCounters, LineUps, StatCodeIndex(Code));
    const std::uint8_t Entry = StatCodeKind(Code);
    return Entry < UserSumCount ? &LineUps.UserSums[Entry] : nullptr;
}

const TTimedStatAgg* LineUpAggregate(const TLineUpInterface& LineUps, TStatCode Code) {
    return LineUpAggregate(const_cast<TLineUpInterface&>(LineUps), Code);
}

// ---- Tournament totals --------------------------------------------------------------------

void TTournamentSummary::Reset(TUserStatPrecisions Precisions) {
    Matches.Reset();
    Attendance.Reset(0);
    Goals.Reset();
    Reserved = 0;
    Events.Reset();
    Lineups.Reset(Precisions);
}

const TTimedStatAgg* TTournamentSummary::GetAggregate(std::uint8_t StatIndex) const {
    // Games and Goals are answered by the summary's own counters before the event table is
    // searched. Goals therefore gives the final-score goals, not Events.Goals.
    switch (StatIndex) {
    case siGames:
        return &Matches.GetGames();
    case siGoals:
        return &Goals;
    case siAttendance:
        return &Attendance;
    default:
        return EventAggregate(Events, StatIndex);
    }
}

// ---- Per-match statistics -----------------------------------------------------------------

TExpressionValue TInMatchStats::EvaluateDef(const TExpression& Node) const {
    (void)Node;
    // The base knows no node kind, so every node gives a default (Null) value.
    return TExpressionValue();
}

TExpressionValue TInMatchStats::Evaluate(const TExpression* Node) const {
    if (!Node)
        return TExpressionValue();
    // Negation is applied here, once, so EvaluateDef overrides never handle Negate.
    TExpressionValue R = EvaluateDef(*Node);
    if (Node->Negate)
        R.Value = ValueNegate(R.Value);
    return R;
}

TExpressionValue TInMatchStats::EvaluateSafe(const TExpression* Node) const {
    // The formula's value errors become Null instead of escaping the caller.
    return NullOnValueError([&] { return Evaluate(Node); });
}

std::string TInMatchStats::AggregateValue(const TStatInfo& Info) const {
    const TTimedStatAgg* Agg = GetAggregate(Info.GetCode());
    return Agg ? Agg->GetTimedText(Info) : std::string();
}

TExpressionValue TInMatchStats::StatisticValue(int Code) const {
    TExpressionValue R;
    // Codes outside the 16-bit range of TStatCode give Null without a lookup.
    if (Code < 0 || Code > 0xFFFF)
        return R;
    const TTimedStatAgg* Agg = GetAggregate(static_cast<TStatCode>(Code));
    if (!Agg)
        return R;
    TTimedValue V;
    Agg->GetValue(V);
    // An empty aggregate leaves Value as Null; the unknown flag is still copied below.
    if (!V.Empty)
        R.Value = TFormulaValue::Float(static_cast<double>(V.Value));
    R.Unknown = V.HasUnknown != 0;
    return R;
}

void TTableStats::CreateForMatch(const TMatch* Match, std::uint8_t Side, TItem* Item,
                                 TUserStatPrecisions Precisions) {
    // Reusing a pooled row relies on this: both interfaces are cleared, and the user sums take the
    // new precisions.
    this->Match = Match;
    this->Side = Side;
    this->Item = Item;
    Lineups.Reset(Precisions);
    Events.Reset();
}

void TTableStats::Reset() {
    TInMatchStats::Reset();
    // Empty precisions leave the row feeding no user sums.
    CreateForMatch(nullptr, 0, nullptr, TUserStatPrecisions());
}

const TTimedStatAgg* TTableStats::GetAggregate(TStatCode Code) const {
    // Every line-up and event counter of the match but the clean sheets and the penalties
    // taken: a per-match row of the player tables shows neither.
    const std::uint8_t Index = StatCodeIndex(Code);
    if (Index == siCleanSheets || Index == siPenalties)
        return nullptr;
    // The full code is passed, so user entries resolve. Event counters are reached only when no
    // line-up counter matches, and by index alone.
    if (const TTimedStatAgg* Counter = LineUpAggregate(Lineups, Code))
        return Counter;
    return EventAggregate(Events, Index);
}

TExpressionValue TTableStats::EvaluateDef(const TExpression& Node) const {
    switch (Node.Kind) {
    case ekConstant: {
        TExpressionValue R;
        R.Value = Node.Value;
        return R;
    }
    case ekCall: {
        // A call takes at most two arguments: the first child and its Next. A missing one
        // evaluates to Null through Evaluate's null check, and each argument keeps its own
        // negation.
        const TExpression* First = Node.FirstChild.get();
        TExpressionValue A = Evaluate(First);
        TExpressionValue B = Evaluate(First ? First->Next.get() : nullptr);
        TExpressionValue R;
        EvaluateCall(Node.Callback, A, B, R);
        return R;
    }
    case ekStatistic:
        // The node's StatIndex is passed as a whole statistic code and checked for range there.
        return StatisticValue(Node.StatIndex);
    default:
        return TExpressionValue();
    }
}

TKVTOwner<TTableStats> AcquireTableStats(const TMatch* Match, std::uint8_t Side, TItem* Item,
                                         TUserStatPrecisions Precisions) {
    // The pooled row may hold an earlier match's counts until CreateForMatch clears them.
    TKVTOwner<TTableStats> Row = ThreadObjectManager<TTableStatsObjectManager>().AcquireObject();
    Row->CreateForMatch(Match, Side, Item, Precisions);
    return Row;
}

void InitSumStatTable(TSumStatTable& Table) {
    Table.Rows.clear();
    Table.Extra.reset();
}

void FreeSumStatTable(TSumStatTable& Table) {
    InitSumStatTable(Table);
}

int SumStatTableCount(const TSumStatTable& Table) {
    // For example, three rows plus an Extra row give 4.
    return static_cast<int>(Table.Rows.size()) + (Table.Extra ? 1 : 0);
}

TTableStats& SumStatTableRow(const TSumStatTable& Table, int Index) {
    if (Index >= 0 && static_cast<std::size_t>(Index) < Table.Rows.size())
        return *Table.Rows[static_cast<std::size_t>(Index)];
    // With three rows, index 3 gives Extra when it exists. Index 4, a negative index, or index 3
    // without Extra raises ERangeError.
    if (!Table.Extra || Index != static_cast<int>(Table.Rows.size()))
        throw ERangeError();
    return *Table.Extra;
}
