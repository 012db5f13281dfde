/*
 * Implements persons, players, teams, their streak and tournament variants, and the lists that
 * hold them, all reading settings from an item context that a global hook can supply per
 * tournament. Each statistic item keeps one selected aggregate: SelectStat picks it by statistic
 * code, and GetStatValue, the rank sort and the comparators then read it, so a code must be
 * selected before any of these are used. SortByStat works out each item's ranking key once and
 * then replays the list's own quick sort over those keys, moving the list's items along with them.
 * The remaining functions tell whether a match refers to an item, pick the identity comparison
 * used to merge persons, and order tournament items and streaks.
 */
#include "model/Persons.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "model/Checked.h"
#include "model/Errors.h"
#include "model/Locations.h"
#include "model/Maintenance.h"
#include "model/Settings.h"
#include "model/UiServices.h"

namespace {

// The hook that ItemContext consults. It is atomic so that a store on one thread and loads on
// others do not race; null means the default context is used.
std::atomic<TItemContextFunc> GItemContextFunc{nullptr};

// A function-local static, built on first use and shared by every caller that gets no context from
// the hook.
const TItemContext& DefaultItemContext() {
    static const TItemContext Context;
    return Context;
}

// A checked downcast. A null object or one of another class throws EKVTInternalError, because
// dynamic_cast of a null pointer also yields null.
template <class T> const T& As(const TKVTObject* Object) {
    if (const T* P = dynamic_cast<const T*>(Object))
        return *P;
    throw EKVTInternalError();
}

// A linear search that compares pointers, so only the very same item object counts.
bool Contains(const std::vector<const TItem*>& Items, const TItem* Item) {
    return std::find(Items.begin(), Items.end(), Item) != Items.end();
}

// The part of a filter that the selector sets (stage to result mode), between two dates.
TMatchFilter SelectorRecord(const TMatchFilter& Filter, const TPackedDate& From,
                            const TPackedDate& To) {
    // Only the selector part of the selection is carried over, and the two dates then replace
    // whatever range that part held. Every other field keeps its default.
    TMatchFilter Record;
    CopySelectorPart(Filter.Selection, Record.Selection);
    Record.Selection.DateFrom = From;
    Record.Selection.DateTo = To;
    return Record;
}

} // namespace

// ---------------------------------------------------------------------------------------------

bool MatchUsesPlayer(const TMatchRefs& Match, const TItem* Player) {
    // Only the first Count persons of a goal take part. Count is clamped to [0, size], so a
    // negative Count checks none and a Count of 3 with two persons checks two without reading past
    // the vector.
    for (const TMatchRefs::TGoal& Goal : Match.Goals) {
        const int Count = std::clamp(Goal.Count, 0, static_cast<int>(Goal.Persons.size()));
        for (int I = 0; I < Count; ++I)
            if (Goal.Persons[I] == Player)
                return true;
    }
    // A missed penalty uses the player both as its taker and as the one who won it.
    for (const TMatchRefs::TMissedPenalty& Penalty : Match.MissedPenalties)
        if (Penalty.Taker == Player || Penalty.Gainer == Player)
            return true;
    if (Contains(Match.Booked, Player) || Contains(Match.LineUps, Player))
        return true;
    // Kickers count only when the match was decided on penalties, so a kicker list on any other
    // match is ignored.
    return Match.DecidedOnPenalties && Contains(Match.Kickers, Player);
}

bool MatchUsesTeam(const TMatchRefs& Match, const TItem* Team) {
    return Match.Host == Team || Match.Guest == Team;
}

bool MatchUsesReferee(const TMatchRefs& Match, const TItem* Referee) {
    return std::find(Match.Referees.begin(), Match.Referees.end(), Referee) !=
           Match.Referees.end();
}

bool MatchUsesVenue(const TMatchRefs& Match, const TItem* Location) {
    return Match.Venue == Location;
}

// ---------------------------------------------------------------------------------------------

void SetItemContextFunc(TItemContextFunc Func) {
    // Storing null restores the default context for every tournament.
    GItemContextFunc.store(Func);
}

// The hook is called on each lookup and may decline a tournament, including a null one, by
// returning null; the default context answers then.
const TItemContext& ItemContext(const TTournament* Tournament) {
    if (TItemContextFunc Func = GItemContextFunc.load())
        if (const TItemContext* Context = Func(Tournament))
            return *Context;
    return DefaultItemContext();
}

const TItemContext& ItemContextOf(const TItem& Item) {
    // An item without an owner list has no tournament, so the hook is asked with null.
    return ItemContext(Item.Owner() ? Item.Owner()->Tournament() : nullptr);
}

// The separator goes in only when both parts are non-empty. For example ("", ", ", "B") gives "B"
// and ("A", ", ", "B") gives "A, B".
std::string JoinNonEmpty(const std::string& A, const std::string& Separator,
                         const std::string& B) {
    if (A.empty())
        return B;
    if (B.empty())
        return A;
    return A + Separator + B;
}

// ---------------------------------------------------------------------------------------------

void TStatItem::Reset() {
    // Dropping the selection here means no aggregate pointer survives a reset; SelectStat must run
    // again before SelectedStat is read.
    TItem::Reset();
    FStatValues.clear();
    FSelected = nullptr;
}

// The base has no formula values and yields an empty value; TPlayer overrides this.
TExpressionValue TStatItem::ComputeStat(const TExpression*) const {
    return {};
}

TExpressionValue TStatItem::EvaluateStat(const TExpression* Node) const {
    // A null expression gives an empty value without reaching ComputeStat.
    if (!Node)
        return {};
    return ComputeStat(Node);
}

TExpressionValue TStatItem::EvaluateStatSafe(const TExpression* Node) const {
    return NullOnValueError([&] { return EvaluateStat(Node); });
}

// A negative or too large index yields an empty value instead of throwing, so a formula may name
// aggregates that InitStatValues did not size for.
TExpressionValue TStatItem::StatValue(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(FStatValues.size()))
        return {};
    return FStatValues[Index];
}

std::string TStatItem::GetStatValue(const TStatInfo& Info) {
    // A code without an aggregate keeps the earlier selection, whose text would be wrong here.
    TTimedStatAgg* Previous = FSelected;
    // Clearing first makes a change of FSelected the only sign that SelectStat found an aggregate
    // for this code.
    FSelected = nullptr;
    SelectStat(Info.GetCode());
    if (!FSelected) {
        // On a miss the earlier selection is put back and an empty text returned. On a hit the new
        // aggregate stays selected for later readers.
        FSelected = Previous;
        return {};
    }
    return FSelected->GetTimedText(Info);
}

// ---------------------------------------------------------------------------------------------

void TPerson::Reset() {
    TStatItem::Reset();
    FFirstName.clear();
    FLastName.clear();
    // UnknownDate, not a zero date, marks a person with no known date; GetSortName and the
    // identity comparisons depend on this.
    FDate = UnknownDate;
}

// The base fields are always assigned. The name and date fields are assigned only from another
// TPerson, and any other source leaves them as they were.
void TPerson::Assign(const TItem& Source) {
    TStatItem::Assign(Source);
    if (const auto* Person = dynamic_cast<const TPerson*>(&Source)) {
        FFirstName = Person->FFirstName;
        FLastName = Person->FLastName;
        FDate = Person->FDate;
    }
}

// With first name "Ann" and last name "Lee", style 1 gives "Ann Lee" and style 2 "Lee Ann". With
// only "Ann", both give "Ann". A person without names, or any other style, gets the short name.
std::string TPerson::NameInStyle(std::uint8_t Style) const {
    if (!HasNames())
        return ShortName();
    switch (Style) {
    case 1:
        return JoinNonEmpty(FFirstName, " ", FLastName);
    case 2:
        return JoinNonEmpty(FLastName, " ", FFirstName);
    default:
        return ShortName();
    }
}

std::string TPerson::GetDisplayName() const {
    // The style comes from the context of the owner's tournament, so the same person may show
    // differently under another context.
    return NameInStyle(ItemContextOf(*this).PersonNameStyle());
}

// Last name first, else the short name, else the date in brackets, so a person with neither names
// nor short name still gets a sort name, for example "[" plus the date text plus "]".
std::string TPerson::GetSortName() const {
    if (HasNames())
        return JoinNonEmpty(FLastName, " ", FFirstName);
    if (!ShortName().empty())
        return ShortName();
    return '[' + DateToTextOrUnknown(FDate) + ']';
}

std::string TPerson::GetFullName() const {
    if (HasNames())
        return JoinNonEmpty(FFirstName, " ", FLastName);
    return ShortName();
}

// Clears the fields that merge mode Mode leaves out of a person's identity. It returns false when
// nothing usable is left: mode 1 keeps only the names, and mode 2 the names and the date. Modes 0
// to 4 line up case by case with PersonIdentityCompare, and any other mode changes nothing and
// returns true.
bool TPerson::ReduceToIdentityKey(int Mode) {
    switch (Mode) {
    case 0:
        FDate = UnknownDate;
        return true;
    case 1:
        FDate = UnknownDate;
        SetShortName("");
        return HasNames();
    // Mode 3 keeps the short name only for persons without names, and mode 4 only for persons with
    // neither names nor date; these are the persons that the matching comparators send on to
    // CompareItemsByName.
    case 2:
        SetShortName("");
        return HasNamesOrDate();
    case 3:
        FDate = UnknownDate;
        if (HasNames())
            SetShortName("");
        return true;
    case 4:
        if (HasNamesOrDate())
            SetShortName("");
        return true;
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------------------------

TPlayer::TPlayer() = default;

// The default constructor runs first, and owner, id and short name are then set on the built
// object.
TPlayer::TPlayer(TItemList* Owner, std::int16_t Id, const std::string& Name) : TPlayer() {
    SetOwner(Owner);
    SetId(Id);
    SetShortName(Name);
}

TPlayer::~TPlayer() = default;

// One shared object with id -1 and short name "?". It stands in wherever a player lookup misses,
// so callers get a pointer rather than null.
TPlayer* TPlayer::Null() {
    static TPlayer Player(nullptr, -1, "?");
    return &Player;
}

// One shared object with id -2 and short name "*"; TPlayerList::SpecialItem hands it out for id
// -2.
TPlayer* TPlayer::Special() {
    static TPlayer Player(nullptr, -2, "*");
    return &Player;
}

void TPlayer::Reset() {
    TPerson::Reset();
    FPosition = GlobalNullItem();
    // -1 marks that no loaded position id is waiting to be resolved in AfterLoad.
    RawPositionId = -1;
    ResetStats();
}

// The line-up counters are reset with the precisions of the current context, so the context must
// be in place before stats are reset.
void TPlayer::ResetStats() {
    TPerson::ResetStats();
    FTeams.clear();
    FSuccessfulMatches.Reset();
    FEvents.Reset();
    FLineUps.Reset(ItemContextOf(*this).PlayerStatPrecisions());
    ResetUnwalkedStats();
}

// Clears only the work value, the weighted counters and the formula.
// TPlayerList::ResetUnwalkedStats calls this for every player and leaves the teams, events and
// line-ups alone.
void TPlayer::ResetUnwalkedStats() {
    WorkValue = nullptr;
    FWeightedEvents.Reset();
    FWeightedLineUps.Reset();
    FFormula.Reset(false);
}

// Other must be a TPlayer or this throws. Only successful matches, line-ups and events are added;
// the teams, weighted counters and formula are not.
void TPlayer::AddStats(const TItem& Other) {
    const TPlayer& P = As<TPlayer>(&Other);
    FSuccessfulMatches.Add(P.FSuccessfulMatches);
    FLineUps.AddInterface(P.FLineUps);
    FEvents.Add(P.FEvents);
}

void TPlayer::AssignStats(const TPlayer& Other) {
    FSuccessfulMatches.Assign(Other.FSuccessfulMatches);
    FLineUps.Assign(Other.FLineUps);
    FEvents.Assign(Other.FEvents);
}

// A non-negative RawPositionId is a position id read before positions could be looked up. It is
// resolved once and set back to -1, so a second AfterLoad keeps the resolved position.
void TPlayer::AfterLoad() {
    TPerson::AfterLoad();
    if (RawPositionId < 0)
        return;
    SetPosition(ProgramPositions().PositionById(RawPositionId));
    RawPositionId = -1;
}

void TPlayer::ShowInPlayersForm() {
    UiServices().OpenView(vkPlayersForm, this);
}

void TPlayer::ShowByMatch() {
    UiServices().OpenView(vkPlayerByMatch, this);
}

// A user statistic counts when its bit is set in TrackedStats or when the player has entries for
// it. For example TrackedStats 0b101 makes indexes 0 and 2 count even without entries. Indexes
// outside [0, UserSumCount) never count.
bool TPlayer::HasInMatchStat(int Index, std::uint16_t TrackedStats) const {
    if (Index < 0 || Index >= UserSumCount)
        return false;
    return (TrackedStats >> Index & 1) != 0 || FLineUps.UserSums[Index].HasEntries();
}

// Only as many indexes as the context has precisions, and never more than UserSumCount, are
// counted.
int TPlayer::CountInMatchStats(std::uint16_t TrackedStats) const {
    const int Count = std::min(
        static_cast<int>(ItemContextOf(*this).PlayerStatPrecisions().size()), UserSumCount);
    int N = 0;
    for (int I = 0; I < Count; ++I)
        N += HasInMatchStat(I, TrackedStats) ? 1 : 0;
    return N;
}

void TPlayer::SelectStat(TStatCode Code) {
    // Every line-up and event counter, and the player's own: successful matches, the other
    // statistics, the weighted counters and the formula value.
    if (TTimedStatAgg* Counter = LineUpAggregate(FLineUps, Code))
        return Select(*Counter);
    // Event counters are found by the code's statistic index alone, while line-up counters take
    // the whole code.
    if (TTimedStatAgg* Counter = EventAggregate(FEvents, StatCodeIndex(Code)))
        return Select(*Counter);
    // Each entry pairs a statistic index with a function that reaches the matching member counter,
    // so one static table serves every player object.
    struct TOwn {
        std::uint8_t StatIndex;
        TTimedStatAgg& (*Counter)(TPlayer&);
    };
    static constexpr TOwn Own[] = {
        {siSuccessfulMatches, [](TPlayer& P) -> TTimedStatAgg& { return P.FSuccessfulMatches; }},
        {siOther, [](TPlayer& P) -> TTimedStatAgg& { return P.FAdditional; }},
        {siWeightenedGoals, [](TPlayer& P) -> TTimedStatAgg& { return P.FWeightedEvents.Goals; }},
        {siWeightenedAssists,
         [](TPlayer& P) -> TTimedStatAgg& { return P.FWeightedEvents.Assists; }},
        {siWeightenedPoints,
         [](TPlayer& P) -> TTimedStatAgg& { return P.FWeightedEvents.Points; }},
        {siWeightenedPlus, [](TPlayer& P) -> TTimedStatAgg& { return P.FWeightedLineUps.Plus; }},
        {siWeightenedMinus, [](TPlayer& P) -> TTimedStatAgg& { return P.FWeightedLineUps.Minus; }},
        {siWeightenedPlusMinus,
         [](TPlayer& P) -> TTimedStatAgg& { return P.FWeightedLineUps.PlusMinus; }},
        {siPlayerFormula, [](TPlayer& P) -> TTimedStatAgg& { return P.FFormula; }},
    };
    // When no entry matches, nothing is selected. GetStatValue then restores its earlier selection
    // and gives an empty text.
    for (const TOwn& Entry : Own)
        if (Entry.StatIndex == StatCodeIndex(Code))
            return Select(Entry.Counter(*this));
}

TExpressionValue TPlayer::ComputeStat(const TExpression* Node) const {
    // The accumulated values of the formula's aggregates are the player's stored values.
    return EvaluateExpression(
        Node, nullptr, [this](const TExpression& N) { return StatValue(N.AggregateIndex); });
}

// Null and invalid teams are skipped. Duplicates are kept in call order, so GetLastTeam is the
// team added last.
void TPlayer::AddOtherTeam(TTeam* Team) {
    if (!Team || !Team->IsValid())
        return;
    FTeams.push_back(Team);
}

TTeam* TPlayer::GetLastTeam() const {
    // With no teams this gives the shared null team, never a null pointer.
    return FTeams.empty() ? TTeam::Null() : FTeams.back();
}

std::string TPlayer::GetTeamsText() const {
    std::string Text;
    // Teams with an empty short name are skipped along with their separator, so "A", "" and "B"
    // give "A, B".
    for (const TTeam* Team : FTeams)
        Text = JoinNonEmpty(Text, ", ", Team->ShortName());
    return Text;
}

// ---------------------------------------------------------------------------------------------

void TPlayerStreak::Reset() {
    TPlayer::Reset();
    // The source goes back to the shared null player, so GetCaption can always dereference
    // FSource.
    FSource = TPlayer::Null();
    FFirstDate = UnknownDate;
    FLastDate = UnknownDate;
    FFilter = TMatchFilter();
}

std::string TPlayerStreak::GetCaption() const {
    return FSource->GetCaption();
}

// A null source becomes the null player and a null filter a default one. ResetStats then clears
// the counters of any earlier streak held by this object.
void TPlayerStreak::Start(TItemList* Owner, TPlayer* Source, const TMatchFilter* Filter) {
    CreateForList(Owner);
    FSource = Source ? Source : TPlayer::Null();
    FFilter = Filter ? *Filter : TMatchFilter();
    SetShortName(FSource->ShortName());
    ResetStats();
}

void TPlayerStreak::AddMatch(const TTableStats& Row, const TPackedDate& Date, TTeam* Team) {
    // The first date is taken only while the streak is still empty, and the last date on every
    // call. The range therefore spans the streak only when matches are added in date order: d1,
    // d2, d3 give d1 to d3.
    if (IsEmpty())
        FFirstDate = Date;
    LineUps().AddInterface(Row.Lineups);
    Events().Add(Row.Events);
    FLastDate = Date;
    AddTeam(Team);
}

void TPlayerStreak::ShowStreakMatches() {
    // The by-match view of the source player is opened with the streak's selector settings limited
    // to the dates the streak covers.
    const TMatchFilter Record = SelectorRecord(FFilter, FFirstDate, FLastDate);
    UiServices().OpenView(vkPlayerByMatch, FSource, {&Record, {}});
}

void TTourPlayer::Reset() {
    TPlayer::Reset();
    FTournamentRef.Reset();
    FTeamsText.clear();
}

void TTourPlayer::ShowInTournament() {
    // The tournament's file is opened before the view, so the view is shown for that tournament.
    UiServices().OpenTournamentFile(SourceFile());
    UiServices().OpenView(vkPlayerByMatch, this);
}

void TTourPlayer::SearchInFiles(const std::string& Folder) {
    UiServices().OpenView(vkPlayerSearch, this, {nullptr, Folder});
}

void TSumPlayer::SearchInFiles(const std::string& Folder) {
    UiServices().OpenView(vkPlayerSearch, this, {nullptr, Folder});
}

// ---------------------------------------------------------------------------------------------

TTeam::TTeam() : FLocation(TLocation::Null()) {
    // Each user sum is given the address of the summary's game counter, so all sums share that
    // count; FSummary must outlive them.
    for (auto& Sum : FUserSums)
        Sum = std::make_unique<TStatValue16Sum>(&FSummary.Games);
    Flags |= kvtfCanHaveMaintenance;
}

TTeam::TTeam(TItemList* Owner, std::int16_t Id, const std::string& Name) : TTeam() {
    SetOwner(Owner);
    SetId(Id);
    SetShortName(Name);
}

TTeam::~TTeam() = default;

TTeam* TTeam::Null() {
    static TTeam Team(nullptr, -1, "?");
    return &Team;
}

void TTeam::Reset() {
    TStatItem::Reset();
    FFullName.clear();
    FLocation = TLocation::Null();
    LocationRef = 0;
    // The flag is set again because the base reset may clear it, and teams always need to be able
    // to hold maintenance.
    Flags |= kvtfCanHaveMaintenance;
    ResetStats();
}

void TTeam::ResetStats() {
    TStatItem::ResetStats();
    FSummary.Reset();
    FAttendance.Reset(0);
    const TUserStatPrecisions Precisions = ItemContextOf(*this).TeamStatPrecisions();
    for (int I = 0; I < UserTeamStatCount; ++I)
        FUserSums[I]->Reset(I < static_cast<int>(Precisions.size()) ? Precisions[I] : 0);
    FEvents.Reset();
    ResetUnwalkedStats();
}

void TTeam::ResetUnwalkedStats() {
    WorkValue = nullptr;
    TableFlags = 1;
    FHeadToHead.Reset();
    FCorrections.Reset();
}

// Other must be a TTeam or this throws. The head-to-head records and corrections are not added.
void TTeam::AddStats(const TItem& Other) {
    const TTeam& T = As<TTeam>(&Other);
    FSummary.Add(T.FSummary);
    FAttendance.Add(T.FAttendance);
    for (int I = 0; I < UserTeamStatCount; ++I)
        FUserSums[I]->Add(*T.FUserSums[I]);
    FEvents.Add(T.FEvents);
}

std::string TTeam::GetDisplayName() const {
    // Style 1 shows the full name, location included. Any other style shows the short name.
    if (ItemContextOf(*this).TeamNameStyle() == 1)
        return GetFullName();
    return ShortName();
}

std::string TTeam::GetSortName() const {
    return FFullName.empty() ? ShortName() : FFullName;
}

std::string TTeam::GetFullName() const {
    // The full name falls back to the short name. A known location is appended in parentheses, as
    // "X (Y)".
    std::string Name = FFullName.empty() ? ShortName() : FFullName;
    if (!IsNullLocation(FLocation))
        Name += " (" + FLocation->GetQualifiedName() + ")";
    return Name;
}

void TTeam::AfterLoad() {
    // LocationRef is resolved against the owner's tournament, or against null when there is no
    // owner. SetLocation then turns a miss into the null location.
    SetLocation(ResolveLocationRef(LocationRef, Owner() ? Owner()->Tournament() : nullptr));
}

void TTeam::CreateMaintenance() {
    SetMaintenance(std::make_unique<TTeamMaintenance>());
}

void TTeam::ShowMaintenance() {
    UiServices().OpenView(vkTracking, this);
}

// A maintenance of the team's own that is a TMatchMaintenance wins. Otherwise the one held by the
// context's tracking holder is used.
const TMatchMaintenance& TTeam::GetMaintenance() const {
    if (const auto* Own = dynamic_cast<const TMatchMaintenance*>(Maintenance()))
        return *Own;
    return HeldMatchMaintenance(ItemContextOf(*this).TrackingHolder());
}

void TTeam::ShowInTeamsForm() {
    UiServices().OpenView(vkTeamsForm, this);
}

void TTeam::ShowGoalStatistics() {
    UiServices().OpenView(vkGoalStatistics, this);
}

void TTeam::ShowMatchFilter() {
    UiServices().OpenView(vkMatchList, this);
}

void TTeam::ShowByPlayer() {
    UiServices().OpenView(vkTeamByPlayer, this);
}

void TTeam::ShowByPlayerByMatch() {
    UiServices().OpenView(vkTeamByPlayerByMatch, this);
}

void TTeam::ShowSearch() {
    UiServices().OpenView(vkTeamSearch, this);
}

void TTeam::SetLocation(TLocation* Location) {
    FLocation = Location ? Location : TLocation::Null();
}

TStatValue16Sum& TTeam::UserSum(int Index) {
    // The index is checked before the pointer is dereferenced.
    CheckIndex(FUserSums, Index);
    return *FUserSums[Index];
}

void TTeam::SelectStat(TStatCode Code) {
    // The summary, the attendance and the user sums; of the event counters only the bookings,
    // as a team's goals are its summary's, and as GainedPenalties every penalty awarded to
    // the team, whoever won it.
    const std::uint8_t Index = StatCodeIndex(Code);
    if (Index == siYellowCards || Index == siRedCards || Index == siBookings)
        return Select(*EventAggregate(FEvents, Index));
    // Points of kind 4 are the table points. Every other kind of points falls through to the
    // summary's points in the table below.
    if (Index == siPoints && StatCodeKind(Code) == 4)
        return Select(FTablePoints);
    // For user sums the kind picks the sum. A kind of UserTeamStatCount or more selects nothing,
    // and the table below is not searched.
    if (Index == siTeamUser) {
        if (StatCodeKind(Code) < UserTeamStatCount)
            Select(*FUserSums[StatCodeKind(Code)]);
        return;
    }
    struct TOwn {
        std::uint8_t StatIndex;
        TTimedStatAgg& (*Counter)(TTeam&);
    };
    static constexpr TOwn Own[] = {
        {siGames, [](TTeam& T) -> TTimedStatAgg& { return T.FSummary.Games.GetGames(); }},
        {siPoints, [](TTeam& T) -> TTimedStatAgg& { return T.FSummary.Points; }},
        {siWins, [](TTeam& T) -> TTimedStatAgg& { return T.FSummary.Wins; }},
        {siDraws, [](TTeam& T) -> TTimedStatAgg& { return T.FSummary.Draws; }},
        {siLosses, [](TTeam& T) -> TTimedStatAgg& { return T.FSummary.Losses; }},
        {siGoalsScored, [](TTeam& T) -> TTimedStatAgg& { return T.FSummary.GoalsScored; }},
        {siGoalsConceded, [](TTeam& T) -> TTimedStatAgg& { return T.FSummary.GoalsConceded; }},
        {siGoalDifference, [](TTeam& T) -> TTimedStatAgg& { return T.FSummary.GoalDifference; }},
        {siGainedPenalties, [](TTeam& T) -> TTimedStatAgg& { return T.FEvents.Penalties; }},
        {siAttendance, [](TTeam& T) -> TTimedStatAgg& { return T.FAttendance; }},
    };
    // A code found nowhere leaves the selection untouched.
    for (const TOwn& Entry : Own)
        if (Entry.StatIndex == Index)
            return Select(Entry.Counter(*this));
}

void TTourTeam::Reset() {
    TTeam::Reset();
    FTournamentRef.Reset();
}

void TTourTeam::ShowInTournament() {
    UiServices().OpenTournamentFile(SourceFile());
    UiServices().OpenView(vkTeamByPlayer, this);
}

void TTourTeam::SearchInFiles(const std::string& Folder) {
    UiServices().OpenView(vkTeamSearch, this, {nullptr, Folder});
}

void TTeamStreak::Reset() {
    TTeam::Reset();
    FSource = TTeam::Null();
    FFirstDate = UnknownDate;
    FLastDate = UnknownDate;
}

std::string TTeamStreak::GetCaption() const {
    return FSource->GetCaption();
}

// The filter is passed in on each call rather than kept by the streak, and its selector part is
// limited to the streak's dates.
void TTeamStreak::ShowStreakMatches(const TMatchFilter& Filter) {
    const TMatchFilter Record = SelectorRecord(Filter, FFirstDate, FLastDate);
    UiServices().OpenView(vkMatchList, FSource, {&Record, {}});
}

void TTeamStreak::Start(TItemList* Owner, TTeam* Source) {
    CreateForList(Owner);
    // As for player streaks, a null source becomes the shared null team so GetCaption can
    // dereference it.
    FSource = Source ? Source : TTeam::Null();
    SetShortName(FSource->ShortName());
    ResetStats();
}

void TTeamStreak::AddMatch(const TPackedDate& Date, std::uint8_t Minutes,
                           std::uint32_t PackedResult) {
    // A streak with no games yet takes this match's date as its first date.
    if (Summary().Games.GetGames().GetValue() == 0)
        FFirstDate = Date;
    // TTeamSummary counts any result other than a win or a loss as a draw, so an unknown
    // result kind is passed as something that counts nothing.
    const std::uint8_t Result = PackedResult & 0xFF;
    const std::uint8_t For = (PackedResult >> 8) & 0xFF;
    const std::uint8_t Against = (PackedResult >> 16) & 0xFF;
    Summary().Games.AddGame(Minutes);
    Summary().GoalsScored.AddValue(For);
    Summary().GoalsConceded.AddValue(Against);
    if (Result == srWin)
        Summary().Wins.Inc();
    if (Result == srDraw)
        Summary().Draws.Inc();
    if (Result == srLoss)
        Summary().Losses.Inc();
    FLastDate = Date;
}

// ---------------------------------------------------------------------------------------------

namespace {

const TStatItem& AsStatItem(const TKVTObject* Object) {
    return As<TStatItem>(Object);
}

// What the ranking compares of one item, worked out once before sorting: the selected
// aggregate's value in the column's display mode and the item's sort name. The tie fields and
// the name lie in the stores of TRankKeys, so that a ranking allocates per list, not per item.
struct TRankKey {
    // TRankKey holds an item's precomputed ranking values and where its tie fields and name lie in
    // the shared stores.
    const TTimedStatAgg* Stat = nullptr; // null: the names alone decide
    // The plain value comparison with which every aggregate's CompareTimed begins, packed so
    // that one comparison of two numbers makes it: the class (empty with an unknown part <
    // empty < a value), then for a value its state and scaled value, then whether a part is
    // unknown. The refinements of the aggregate kinds only break its ties.
    std::uint64_t Plain = 0;
    // What breaks a tie of the plain values, so that the sort need not ask the aggregates;
    // the aggregates decide where the fields are not exact.
    bool TiesExact = true;
    // TiesAt and TieCount give this key's run of fields in FTies; NameAt and NameLength give its
    // name in FNames.
    std::uint32_t TiesAt = 0;
    std::uint32_t TieCount = 0;
    std::size_t NameAt = 0;
    std::size_t NameLength = 0;
};

class TRankKeys {
public:
    TRankKeys(const TStatInfo& Info, std::size_t Count) : FInfo(Info) { FKeys.reserve(Count); }

    void Add(const TStatItem& Item) {
        TRankKey Key;
        // The name is appended to one shared string, and the key records only its offset and
        // length.
        const std::string Name = Item.GetSortName();
        Key.NameAt = FNames.size();
        Key.NameLength = Name.size();
        FNames += Name;
        // Ranking by name gives every key a null statistic, so that only names are compared.
        Key.Stat = FInfo.Stat == siName ? nullptr : Item.SelectedStat();
        if (Key.Stat) {
            TTimedValue V;
            Key.Stat->ComputeValue(FInfo.Mode, FInfo.Decimals, V);
            // Class 0 is empty with an unknown part, 1 is empty and 3 is a value. The class sits
            // at bit 42, the state at bits 33 and up, the value at bits 1 to 32 and the unknown
            // flag at bit 0, so a plain integer comparison follows that order.
            const std::uint64_t Class = V.Empty ? (V.HasUnknown ? 0 : 1) : 3;
            Key.Plain = Class << 42 | (V.HasUnknown != 0 ? 1 : 0);
            if (Class == 3)
                Key.Plain |= std::uint64_t{V.State} << 33 |
                             std::uint64_t{static_cast<std::uint32_t>(V.Scaled) ^ 0x80000000u}
                                 << 1;
            // The scratch fields are reused for every item, so only FTies grows per item.
            MakeRankFields(*Key.Stat, FInfo, FScratch);
            Key.TiesExact = FScratch.Exact;
            Key.TiesAt = static_cast<std::uint32_t>(FTies.size());
            Key.TieCount = static_cast<std::uint32_t>(FScratch.Fields.size());
            FTies.insert(FTies.end(), FScratch.Fields.begin(), FScratch.Fields.end());
        }
        FKeys.push_back(Key);
    }

    // Larger values first (CompareStatAggs, from the tie fields for a tie of the plain
    // values), then the sort names.
    int Compare(int IndexA, int IndexB) const {
        const TRankKey& A = FKeys[static_cast<std::size_t>(IndexA)];
        const TRankKey& B = FKeys[static_cast<std::size_t>(IndexB)];
        if (A.Stat && B.Stat) {
            if (A.Plain != B.Plain)
                return A.Plain < B.Plain ? 1 : -1;
            if (const int R = CompareTies(A, B))
                return -R;
        }
        return Name(A).compare(Name(B));
    }

private:
    // CompareRankFields over the stored fields.
    int CompareTies(const TRankKey& A, const TRankKey& B) const {
        // Fields that are not exact, or runs of different lengths, cannot be compared field by
        // field, so the aggregates themselves are asked.
        if (!A.TiesExact || !B.TiesExact || A.TieCount != B.TieCount)
            return CompareStatAggs(*A.Stat, *B.Stat, FInfo);
        for (std::uint32_t I = 0; I < A.TieCount; ++I) {
            const std::int64_t FA = FTies[A.TiesAt + I];
            const std::int64_t FB = FTies[B.TiesAt + I];
            if (FA != FB)
                return FA < FB ? -1 : 1;
        }
        return 0;
    }

    // Compared as std::string compares: bytes as unsigned characters.
    std::string_view Name(const TRankKey& Key) const {
        return std::string_view(FNames).substr(Key.NameAt, Key.NameLength);
    }

    const TStatInfo& FInfo;
    std::vector<TRankKey> FKeys;
    std::vector<std::int64_t> FTies;
    std::string FNames;
    TRankFields FScratch;
};

// The list's own quick sort (middle pivot, not stable), step for step, over the keys; every
// exchange is made in the list too, so that equal items end where the list's sort puts them.
void QuickSortRankKeys(TItemList& List, std::vector<int>& Order, const TRankKeys& Keys, int First,
                       int Last) {
    while (First < Last) {
        int I = First;
        int J = Last;
        // The pivot is taken by its key index, not its position, so the exchanges below cannot
        // change which key it refers to.
        const int Pivot = Order[static_cast<std::size_t>(First + (Last - First) / 2)];
        auto KeyAt = [&Order](int Index) { return Order[static_cast<std::size_t>(Index)]; };
        do {
            // The scans stay inside [First, Last] even when the comparison never stops them.
            while (I < Last && Keys.Compare(KeyAt(I), Pivot) < 0)
                ++I;
            while (J > First && Keys.Compare(Pivot, KeyAt(J)) < 0)
                --J;
            if (I <= J) {
                // Order and the list are swapped together, so Order[k] is always the key of the
                // item now at position k.
                std::swap(Order[static_cast<std::size_t>(I)], Order[static_cast<std::size_t>(J)]);
                List.Exchange(I, J);
                ++I;
                --J;
            }
        } while (I <= J);
        // The left part is sorted by recursion and the right part by the next turn of the loop.
        if (First < J)
            QuickSortRankKeys(List, Order, Keys, First, J);
        First = I;
    }
}

// Items without a selected statistic go last. Null against a statistic gives 1, the reverse gives
// -1 and two nulls give 0; otherwise the aggregates' comparison is negated for a descending order.
int CompareBySelectedStatDescending(const TKVTObject* A, const TKVTObject* B) {
    const TTimedStatAgg* SA = AsStatItem(A).SelectedStat();
    const TTimedStatAgg* SB = AsStatItem(B).SelectedStat();
    if (!SA || !SB)
        return (SA ? -1 : 0) + (SB ? 1 : 0);
    return -SA->Compare(*SB);
}

} // namespace

// The list is only read, so each item is cast back to mutable to change its selection.
void SelectStatOfAll(const TItemList& List, TStatCode Code) {
    for (int I = 0; I < List.Count(); ++I)
        const_cast<TStatItem&>(AsStatItem(List.Item(I))).SelectStat(Code);
}

void SortByStat(TItemList& List, const TStatInfo& Info) {
    const int N = List.Count();
    const TStatCode Code = Info.GetCode();
    TRankKeys Keys(Info, static_cast<std::size_t>(N));
    std::vector<int> Order(static_cast<std::size_t>(N));
    for (int I = 0; I < N; ++I) {
        TStatItem& Item = const_cast<TStatItem&>(AsStatItem(List.Item(I)));
        Item.SelectStat(Code);
        if (N >= 2)
            Keys.Add(Item);
        Order[static_cast<std::size_t>(I)] = I;
    }
    if (N >= 2)
        QuickSortRankKeys(List, Order, Keys, 0, N - 1);
}

// Items must already hold their selected statistics, for example from SelectStatOfAll, since the
// comparison only reads them.
void QuickSortBySelectedStat(TItemList& List, int First, int Last) {
    List.QuickSort(First, Last, CompareBySelectedStatDescending);
}

// ---------------------------------------------------------------------------------------------

namespace {

// The lists hold objects of exactly their class almost always; comparing the class spares
// the walks and the loader a full cast for each of their many look-ups.
template <class T> T* TypedOrNothing(TItem* Item) {
    // An exact class match takes the cheap static cast. Subclasses, other classes and null fall
    // through to dynamic_cast, which yields null for the last two.
    if (Item && typeid(*Item) == typeid(T))
        return static_cast<T*>(Item);
    return dynamic_cast<T*>(Item);
}

// The null object is asked for only on a miss: the resolving of a file looks up every
// reference, and nearly all of them hit.
template <class T> T* TypedOrNull(TItem* Item) {
    T* Typed = TypedOrNothing<T>(Item);
    return Typed ? Typed : T::Null();
}

template <class T> T* TypedAt(const TItemList& List, int Index) {
    T* Typed = TypedOrNothing<T>(List.Item(Index));
    // A position holding anything other than a T is treated as an internal error.
    if (!Typed)
        throw EKVTInternalError();
    return Typed;
}

} // namespace

TKVTOwner<TItem> TPlayerList::CreateItem() {
    // The object comes from this thread's object manager. Ownership passes to the returned owner
    // through release, so it is never held by two owners.
    TKVTOwner<TPlayer> Player = ThreadObjectManager<TPlayerObjectManager>().AcquireObject();
    Player->CreateForList(this);
    return TKVTOwner<TItem>(Player.release());
}

TItem* TPlayerList::SpecialItem(std::int16_t Id) const {
    // Only -2 has a special player; any other id gets the list's null item.
    return Id == -2 ? TPlayer::Special() : NullItem();
}

void TPlayerList::ResetStats() {
    TItemList::ResetStats();
    // The context's total player, when there is one, is reset with the list.
    if (TPlayer* Total = ItemContext(Tournament()).TotalPlayer())
        Total->ResetStats();
}

void TPlayerList::ResetUnwalkedStats() {
    for (int I = 0; I < Count(); ++I)
        Player(I)->ResetUnwalkedStats();
    // Each player loses only its unwalked stats, but the total player is fully reset.
    if (TPlayer* Total = ItemContext(Tournament()).TotalPlayer())
        Total->ResetStats();
}

bool TPlayerList::IsUsed(const TItem* Item) const {
    // A player is in use as soon as any match of the context refers to it.
    return ItemContext(Tournament()).AnyMatch([Item](const TMatchRefs& Match) {
        return MatchUsesPlayer(Match, Item);
    });
}

TPlayer* TPlayerList::Player(int Index) const {
    return TypedAt<TPlayer>(*this, Index);
}

TPlayer* TPlayerList::PlayerById(std::int16_t Id) const {
    return TypedOrNull<TPlayer>(ItemById(Id));
}

TPlayer* TPlayerList::FindPlayer(const std::string& Name) const {
    return TypedOrNull<TPlayer>(FindByName(Name));
}

// Collects the short names of the players whose last added team is exactly Team. A null or invalid
// team gives an empty list.
std::vector<std::string> TPlayerList::ListTeamPlayers(const TTeam* Team) const {
    std::vector<std::string> Names;
    if (!Team || !Team->IsValid())
        return Names;
    for (int I = 0; I < Count(); ++I)
        if (Player(I)->GetLastTeam() == Team)
            Names.push_back(Player(I)->ShortName());
    return Names;
}

// Every player's values are replaced by Count empty values, and a negative Count leaves none;
// StatValue then answers an empty value for any index past them.
void TPlayerList::InitStatValues(int Count) {
    for (int I = 0; I < this->Count(); ++I)
        Player(I)->StatValues().assign(static_cast<std::size_t>(std::max(Count, 0)), {});
}

TKVTOwner<TItem> TTeamList::CreateItem() {
    TKVTOwner<TTeam> Team = ThreadObjectManager<TTeamObjectManager>().AcquireObject();
    Team->CreateForList(this);
    return TKVTOwner<TItem>(Team.release());
}

void TTeamList::ResetStats() {
    TItemList::ResetStats();
    if (TTeam* Total = ItemContext(Tournament()).TotalTeam())
        Total->ResetStats();
}

void TTeamList::ResetUnwalkedStats() {
    for (int I = 0; I < Count(); ++I)
        Team(I)->ResetUnwalkedStats();
    if (TTeam* Total = ItemContext(Tournament()).TotalTeam())
        Total->ResetStats();
}

bool TTeamList::IsUsed(const TItem* Item) const {
    const TItemContext& Context = ItemContext(Tournament());
    // A team is also in use when no match names it but a stage of the tournament does.
    return Context.AnyMatch([Item](const TMatchRefs& Match) {
        return MatchUsesTeam(Match, Item);
    }) || Context.AnyStageUsesTeam(Item);
}

TTeam* TTeamList::Team(int Index) const {
    return TypedAt<TTeam>(*this, Index);
}

TTeam* TTeamList::TeamById(std::int16_t Id) const {
    return TypedOrNull<TTeam>(ItemById(Id));
}

void TTeamList::AssignList(const TTeamList& Other) {
    // The list is emptied first, so afterwards it holds exactly Other's items in Other's order.
    Clear();
    for (int I = 0; I < Other.Count(); ++I)
        Add(Other.Items(I));
}

TTeam* TTeamList::FindTeam(const std::string& Name) const {
    return TypedOrNull<TTeam>(FindByName(Name));
}

// ---------------------------------------------------------------------------------------------

int ComparePersonNames(const TKVTObject* A, const TKVTObject* B) {
    const TPerson& PA = As<TPerson>(A);
    const TPerson& PB = As<TPerson>(B);
    int R = PA.LastName().compare(PB.LastName());
    return R != 0 ? R : PA.FirstName().compare(PB.FirstName());
}

int ComparePersonNamesAndDate(const TKVTObject* A, const TKVTObject* B) {
    int R = ComparePersonNames(A, B);
    return R != 0 ? R : CompareDates(As<TPerson>(A).Date(), As<TPerson>(B).Date());
}

int ComparePersonsByNames(const TKVTObject* A, const TKVTObject* B) {
    int R = ComparePersonNames(A, B);
    // Only when the names tie and A has no names does CompareItemsByName decide, so persons
    // without names are still told apart.
    if (R != 0 || As<TPerson>(A).HasNames())
        return R;
    return CompareItemsByName(A, B);
}

int ComparePersonsByNamesAndDate(const TKVTObject* A, const TKVTObject* B) {
    int R = ComparePersonNamesAndDate(A, B);
    if (R != 0 || As<TPerson>(A).HasNamesOrDate())
        return R;
    return CompareItemsByName(A, B);
}

// MergeRules 0 to 3 pick one comparison each. 4, anything larger and negative values all use names
// and date with the fallback, as in ReduceToIdentityKey.
TKVTCompare PersonIdentityCompare(int MergeRules) {
    switch (MergeRules) {
    case 0:
        return CompareItemsByName;
    case 1:
        return ComparePersonNames;
    case 2:
        return ComparePersonNamesAndDate;
    case 3:
        return ComparePersonsByNames;
    default:
        return ComparePersonsByNamesAndDate;
    }
}

// Entries from different files stay apart even when their names match.
int CompareTourPlayers(const TKVTObject* A, const TKVTObject* B) {
    int R = As<TTourPlayer>(A).SourceFile().compare(As<TTourPlayer>(B).SourceFile());
    return R != 0 ? R : CompareItemsByName(A, B);
}

int CompareTourTeams(const TKVTObject* A, const TKVTObject* B) {
    int R = As<TTourTeam>(A).SourceFile().compare(As<TTourTeam>(B).SourceFile());
    return R != 0 ? R : CompareItemsByName(A, B);
}

namespace {

// The length of a streak is its games, then its minutes: a streak of matches with unknown
// minutes is as long as the number of its matches.
template <class TStreak>
int CompareStreaks(const TStreak& A, const TStreak& B, const TTimePlayed& TA,
                   const TTimePlayed& TB) {
    // TB is compared with TA so that the longer streak comes first. Ties fall to the earlier first
    // date, then the earlier last date, then the source's sort name.
    int R = TB.CompareTime(TA);
    if (R == 0)
        R = CompareDates(A.FirstDate(), B.FirstDate());
    if (R == 0)
        R = CompareDates(A.LastDate(), B.LastDate());
    if (R == 0)
        R = A.Source()->GetSortName().compare(B.Source()->GetSortName());
    return R;
}

} // namespace

int ComparePlayerStreaks(const TKVTObject* A, const TKVTObject* B) {
    const TPlayerStreak& SA = As<TPlayerStreak>(A);
    const TPlayerStreak& SB = As<TPlayerStreak>(B);
    // Player streaks are measured by their time played.
    return CompareStreaks(SA, SB, SA.GetTimePlayed(), SB.GetTimePlayed());
}

int CompareTeamStreaks(const TKVTObject* A, const TKVTObject* B) {
    const TTeamStreak& SA = As<TTeamStreak>(A);
    const TTeamStreak& SB = As<TTeamStreak>(B);
    // Team streaks are measured by their summary's games, which AddMatch fills with each match's
    // minutes.
    return CompareStreaks(SA, SB, SA.Summary().Games, SB.Summary().Games);
}
