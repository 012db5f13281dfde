/*
 * Keeps a tournament's user statistic catalogue for players or teams and connects it to formulas
 * and choosers. Each catalogue builds a case-insensitively sorted table of built-in names from its
 * formula set; LookupStatName searches that first, then the entries, and BindFormula uses it to
 * stamp codes into a parsed expression tree. Deleting an entry collects pointers to every stored
 * index through the options, refuses an entry still in use, and renumbers the rest before erasing.
 * The player and team subclasses differ in where indexes are stored, in their default values and
 * in the built-in and user statistics their choosers offer.
 */
#include "model/StatList.h"

#include <algorithm>

#include "model/Errors.h"
#include "model/Formula.h"
#include "model/Match.h"
#include "model/StrUtils.h"
#include "model/TourOptions.h"
#include "model/UserStats.h"

namespace {
// The built-in names player formulas may reference: siGames through siRedCards (1 to 11) plus five
// plus/minus and penalty statistics.
TStatList::TFormulaSet PlayerFormulaSet() {
    TStatList::TFormulaSet Set;
    for (int I = siGames; I <= siRedCards; ++I)
        Set.set(I);
    for (int I : {siPlus, siMinus, siPlusMinus, siGainedPenalties, siMissedPenalties})
        Set.set(I);
    return Set;
}

// Siblings are walked in a loop, so only the nesting depth, which the parser bounds,
// recurses.
bool BindNodes(const TStatList& List, TExpression* Node) {
    // Keeps going after an unknown name so every known reference is still bound; the result only
    // says whether all were.
    bool AllKnown = true;
    for (; Node; Node = Node->Next.get()) {
        if (Node->Kind == ekStatistic) {
            TStatCode Code = 0;
            if (List.LookupStatName(Node->Name, Code))
                Node->StatIndex = Code;
            else
                AllKnown = false;
        }
        // Children are bound even when this node was unknown, and their failure propagates up.
        if (!BindNodes(List, Node->FirstChild.get()))
            AllKnown = false;
    }
    return AllKnown;
}
} // namespace

TUserStat CutUserStatTexts(const TUserStat& Stat) {
    TUserStat Result = Stat;
    // substr cuts at a byte count, applied to each text separately.
    Result.Name = Result.Name.substr(0, UserStatNameLength);
    Result.FullName = Result.FullName.substr(0, UserStatFullNameLength);
    Result.ShortName = Result.ShortName.substr(0, UserStatShortNameLength);
    Result.DefaultValue = Result.DefaultValue.substr(0, UserStatDefaultValueLength);
    return Result;
}

void AddMatchUserStatRefs(TMatch& Match, TUserStatRefs& Refs) {
    // Stores raw pointers into the match; they are only valid while the match and its TeamStats
    // vector are neither destroyed nor reallocated.
    Refs.LineUpColumns.push_back(&Match.HostLineUp.Columns);
    Refs.LineUpColumns.push_back(&Match.GuestLineUp.Columns);
    for (TTeamStat& Stat : Match.TeamStats)
        Refs.TeamStatIndexes.push_back(&Stat.Index);
}

int TStatChoices::Selection(int Previous) const {
    // For example, with three items a previous selection of 5 or -1 falls back to DefaultIndex.
    if (Previous >= 0 && Previous < static_cast<int>(Items.size()))
        return Previous;
    return DefaultIndex;
}

void TStatChoices::Add(std::string Caption, std::unique_ptr<TStatInfo> Info) {
    Items.push_back(TStatChoice{std::move(Caption), std::move(Info)});
}

TStatList::TStatList(TTourOptions* Options, TFormulaSet FormulaSet, std::uint8_t UserStatIndex)
    : FOptions(Options), FUserStatIndex(UserStatIndex), FFormulaSet(FormulaSet) {
    // Bits of the 48-bit set above StatIndexCount are never looked at; each set bit becomes a
    // built-in with Kind 0.
    for (int I = 0; I < StatIndexCount; ++I)
        if (FFormulaSet.test(I))
            FBuiltIns.push_back(
                TBuiltIn{StatIdentifier(I), TStatInfo(static_cast<std::uint8_t>(I), 0, 0, 0, 0)});
    // Sorted with the same AnsiCompareText ordering that LookupStatName's lower_bound uses; a
    // different comparison there would make the binary search miss names.
    std::sort(FBuiltIns.begin(), FBuiltIns.end(), [](const TBuiltIn& A, const TBuiltIn& B) {
        return AnsiCompareText(A.Name, B.Name) < 0;
    });
}

TStatList::~TStatList() = default;

const TUserStat& TStatList::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        throw ERangeError();
    return FEntries[Index];
}

int TStatList::AddUserStat(const TUserStat& Stat) {
    // At most MaxUserStats (15) entries, which keeps every entry index within one byte.
    if (Count() >= MaxUserStats)
        throw ERangeError();
    FEntries.push_back(CutUserStatTexts(Stat));
    return Count() - 1;
}

void TStatList::SetUserStat(int Index, const TUserStat& Stat) {
    if (Index < 0 || Index >= Count())
        throw ERangeError();
    FEntries[Index] = CutUserStatTexts(Stat);
}

int TStatList::IndexOfUserStat(const std::string& Name) const {
    // Linear and case-insensitive; with duplicate names the first entry wins.
    for (int I = 0; I < Count(); ++I)
        if (AnsiSameText(FEntries[I].Name, Name))
            return I;
    return -1;
}

void TStatList::CollectRefs(TUserStatRefs& Refs) const {
    // Without options nothing is collected, so IsUserStatUsed reports false and deletion renumbers
    // nothing.
    if (FOptions)
        FOptions->CollectUserStatRefs(Refs);
}

void TStatList::DeleteUserStat(int Index) {
    if (Index < 0 || Index >= Count())
        throw ERangeError();
    // Checked before anything changes, so a refused deletion leaves the catalogue and all stored
    // indexes untouched.
    if (IsUserStatUsed(Index))
        throw EKVTError(MakeLTextParams("msgUserStatInUse", FEntries[Index].FullName));
    // Indexes above the deleted one are shifted down, then the entry goes, keeping the stored
    // numbers in step with the entry positions.
    TUserStatRefs Refs;
    CollectRefs(Refs);
    RenumberRefs(Index, Refs);
    FEntries.erase(FEntries.begin() + Index);
}

bool TStatList::LookupStatName(const std::string& Name, TStatCode& Code) const {
    // Built-ins are searched first, so an entry whose name equals a built-in identifier is never
    // found by name.
    auto It = std::lower_bound(
        FBuiltIns.begin(), FBuiltIns.end(), Name,
        [](const TBuiltIn& B, const std::string& N) { return AnsiCompareText(B.Name, N) < 0; });
    if (It != FBuiltIns.end() && AnsiSameText(It->Name, Name)) {
        Code = It->Info.GetCode();
        return true;
    }
    int Index = IndexOfUserStat(Name);
    if (Index < 0)
        return false;
    // For example, player entry 2 gives MakeStatCode(40, 2) = 40 + 2 * 256 = 552.
    Code = MakeStatCode(FUserStatIndex, static_cast<std::uint8_t>(Index));
    return true;
}

bool TStatList::BindFormula(TExpression* Tree) const {
    return BindNodes(*this, Tree);
}

void TStatList::FillListBox(std::vector<std::string>& Names) const {
    Names.clear();
    for (const TUserStat& Stat : FEntries)
        Names.push_back(Stat.FullName);
}

void TStatList::AddStatChoice(TStatChoices& Choices, std::unique_ptr<TStatInfo> Info) const {
    // Dereferences FOptions, so choosers need a catalogue built with options.
    std::string Caption = FOptions->GetStatInfoCaption(*Info);
    Choices.Add(std::move(Caption), std::move(Info));
}

void TStatList::AddFormulaChoice(TStatChoices& Choices, int Entry,
                                 const std::string& Formula) const {
    std::unique_ptr<TExpression> Tree;
    try {
        TExpressionParser Parser;
        int ErrorPos = 0;
        // ErrorPos is not used; any exception thrown by the parser drops the formula.
        Parser.Parse(Tree, Formula, ErrorPos);
    } catch (const std::exception&) {
        return; // a formula that does not compile is not offered
    }
    // The tree must exist, give an aggregate result and have every name bound here before it is
    // offered.
    if (!Tree || Tree->ResultType != rtAggregate || !BindFormula(Tree.get()))
        return;
    AddStatChoice(Choices,
                  FOptions->CreateStatInfo(siPlayerFormula, static_cast<std::uint8_t>(Entry), 0));
}

void TStatList::FillMyStatsComboBox(TStatChoices& Choices, const TMyStatList* MyStats) const {
    if (!MyStats)
        return;
    // The kind of each formula choice is its MyStats position, so skipping a formula does not
    // shift the kinds of later ones.
    for (int I = 0; I < MyStats->Count(); ++I)
        AddFormulaChoice(Choices, I, MyStats->Items(I).Formula);
}

// ---- Players --------------------------------------------------------------------------------

TPlayerStatList::TPlayerStatList(TTourOptions* Options)
    : TStatList(Options, PlayerFormulaSet(), siPlayerUser) {
    // GetValues starts each result from these, so positions without a value read 255.
    Defaults.fill(255);
}

bool TPlayerStatList::IsUserStatUsed(int Index) const {
    if (Index < 0 || Index >= MaxUserStats)
        return false;
    TUserStatRefs Refs;
    CollectRefs(Refs);
    auto Stat = static_cast<std::uint8_t>(Index);
    // The index is looked up in every match's host and guest line-up columns, then in the tracking
    // records' sets.
    for (const TStatIndexArray* Columns : Refs.LineUpColumns)
        if (IsStatIndexInArray(*Columns, Stat))
            return true;
    for (const TSet* Tracked : Refs.TrackedPlayerStats)
        if (SetContains(Index, *Tracked))
            return true;
    return false;
}

void TPlayerStatList::RenumberRefs(int Index, const TUserStatRefs& Refs) const {
    auto Stat = static_cast<std::uint8_t>(Index);
    for (TStatIndexArray* Columns : Refs.LineUpColumns)
        RemoveStatIndex(*Columns, Stat);
    for (TSet* Tracked : Refs.TrackedPlayerStats)
        for (std::int32_t& Value : *Tracked)
            if (Value > Index)
                --Value;
}

void TPlayerStatList::GetValues(const TStatIndexArray& Indexes,
                                const std::vector<std::uint8_t>& Values,
                                std::array<std::uint8_t, MaxUserStats>& Result) const {
    Result = Defaults;
    // Pairs beyond the shorter array are ignored, as are indexes of 15 or more; a repeated index
    // keeps its last value. Example: Indexes {3, 0} with Values {7, 9} give Result[3] = 7,
    // Result[0] = 9, and 255 elsewhere.
    std::size_t N = std::min(Indexes.size(), Values.size());
    for (std::size_t I = 0; I < N; ++I)
        if (Indexes[I] < MaxUserStats)
            Result[Indexes[I]] = Values[I];
}

void TPlayerStatList::FillComboBox(TStatChoices& Choices) const {
    Choices.Items.clear();
    const TTourOptions& O = *Options();
    struct TItem {
        std::uint8_t Stat, Kind;
    };
    static const TItem Standard[] = {
        {siGames, 0},
        {siStartingLineUpGames, 0},
        {siGoals, 1},
        {siPenaltyGoals, 0},
        {siGoalsFromPlay, 0},
        {siOwnGoals, 0},
        {siAssists, 0},
        {siPoints, 0},
        {siYellowCards, 0},
        {siRedCards, 0},
        {siMinutes, 0},
        {siPlus, 0},
        {siMinus, 0},
        {siPlusMinus, 0},
        {siMissedPenalties, 0},
        {siGainedPenalties, 0},
        {siSuccessfulMatches, 0},
        {siCleanSheets, 0},
        {siWeightenedGoals, 0},
        {siWeightenedAssists, 0},
        {siWeightenedPoints, 0},
        {siWeightenedPlus, 0},
        {siWeightenedMinus, 0},
        {siWeightenedPlusMinus, 0},
    };
    // Built-ins come first in this fixed order, then one choice per user entry, then the MyStats
    // formulas.
    for (const TItem& S : Standard)
        AddStatChoice(Choices, O.CreateStatInfo(S.Stat, S.Kind, 0));
    for (int I = 0; I < Count(); ++I)
        AddStatChoice(Choices, O.CreateStatInfo(siPlayerUser, static_cast<std::uint8_t>(I), 0));
    FillMyStatsComboBox(Choices, O.MyStats);
    // The third standard item, siGoals with Kind 1.
    Choices.DefaultIndex = 2;
}

void TPlayerStatList::FillMatchComboBox(TStatChoices& Choices) const {
    Choices.Items.clear();
    const TTourOptions& O = *Options();
    struct TItem {
        std::uint8_t Stat, Flags;
    };
    static const TItem Standard[] = {
        {siMinutes, 0}, {siGoals, 1},       {siPenaltyGoals, 1},    {siAssists, 1},
        {siPoints, 1},  {siYellowCards, 1}, {siRedCards, 1},        {siPlus, 0},
        {siMinus, 0},   {siPlusMinus, 0},   {siMissedPenalties, 1}, {siGainedPenalties, 1},
    };
    // The second field of each item is passed to NewTotalStatInfo as its third argument; no
    // MyStats formulas are offered here.
    for (const TItem& S : Standard)
        AddStatChoice(Choices, O.NewTotalStatInfo(S.Stat, 0, S.Flags));
    for (int I = 0; I < Count(); ++I)
        AddStatChoice(Choices, O.NewTotalStatInfo(siPlayerUser, static_cast<std::uint8_t>(I), 0));
    // siMinutes, the first item.
    Choices.DefaultIndex = 0;
}

// ---- Teams ----------------------------------------------------------------------------------

TTeamStatList::TTeamStatList(TTourOptions* Options)
    : TStatList(Options, TFormulaSet(), siTeamUser) {
    // An empty formula set, so LookupStatName can only resolve team entries; unset positions of
    // the value arrays read -1.
    Defaults.fill(-1);
}

bool TTeamStatList::IsUserStatUsed(int Index) const {
    if (Index < 0 || Index >= MaxUserStats)
        return false;
    TUserStatRefs Refs;
    CollectRefs(Refs);
    auto Stat = static_cast<std::uint8_t>(Index);
    // A match's team statistic entry stores its index as one byte, compared here directly.
    for (const std::uint8_t* Entry : Refs.TeamStatIndexes)
        if (*Entry == Stat)
            return true;
    for (const TStatIndexArray* Tracked : Refs.TrackedTeamStats)
        if (IsStatIndexInArray(*Tracked, Stat))
            return true;
    return false;
}

void TTeamStatList::RenumberRefs(int Index, const TUserStatRefs& Refs) const {
    auto Stat = static_cast<std::uint8_t>(Index);
    for (std::uint8_t* Entry : Refs.TeamStatIndexes)
        if (*Entry > Stat)
            --*Entry;
    for (TStatIndexArray* Tracked : Refs.TrackedTeamStats)
        RemoveStatIndex(*Tracked, Stat);
}

void TTeamStatList::GetHostValues(const TTeamStats& Stats,
                                  std::array<std::int16_t, MaxUserStats>& Result) const {
    Result = Defaults;
    // A repeated index keeps the value of the later entry; indexes of 15 or more are skipped.
    for (const TTeamStat& Stat : Stats)
        if (Stat.Index < MaxUserStats)
            Result[Stat.Index] = Stat.HostValue;
}

void TTeamStatList::GetGuestValues(const TTeamStats& Stats,
                                   std::array<std::int16_t, MaxUserStats>& Result) const {
    Result = Defaults;
    for (const TTeamStat& Stat : Stats)
        if (Stat.Index < MaxUserStats)
            Result[Stat.Index] = Stat.GuestValue;
}

void TTeamStatList::FillComboBox(TStatChoices& Choices) const {
    Choices.Items.clear();
    const TTourOptions& O = *Options();
    static const std::uint8_t Standard[] = {
        siGames,           siPoints,        siWins,           siDraws,       siLosses,
        siGoalsScored,     siGoalsConceded, siGoalDifference, siYellowCards, siRedCards,
        siGainedPenalties,
    };
    for (std::uint8_t Stat : Standard)
        AddStatChoice(Choices, O.CreateStatInfo(Stat, 0, 0));
    // Attendance and every user statistic pass sfShowOwnGames as CreateStatInfo's third argument;
    // the eleven standard items pass 0.
    AddStatChoice(Choices, O.CreateStatInfo(siAttendance, 0, sfShowOwnGames));
    for (int I = 0; I < Count(); ++I)
        AddStatChoice(Choices,
                      O.CreateStatInfo(siTeamUser, static_cast<std::uint8_t>(I), sfShowOwnGames));
    // siPoints, the second item.
    Choices.DefaultIndex = 1;
}
