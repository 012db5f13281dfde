/*
 * Holds the per-tournament options: their defaults, checks on tie-break rules and line-up limits,
 * and the statistic descriptions and captions the views show. Each statistic description is first
 * built in total mode, then SetStatInfoMode stores its real mode and the decimals that go with it.
 * A caption is looked up in a fixed order: the shared cases in FixedCaption, then the player or
 * team user statistic catalogue, then the formula list MyStats, and last a translated key built
 * from the statistic's identifier. Stages and captions tolerate a missing tournament, a missing
 * formula list and an out-of-range kind by answering null or empty.
 */
#include "model/TourOptions.h"

#include <algorithm>

#include "model/Errors.h"
#include "model/LText.h"
#include "model/Match.h"
#include "model/TextManager.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "model/UserStats.h"

namespace {
// Indexed by rule code, in the order of TTieBreakRule, so code 4 (tbrH2HPoints) gives
// "capH2HPoints"; it holds one key for each of the TieBreakRuleCount codes.
const std::array<std::string, TieBreakRuleCount> TieBreakCaptions = {
    "capWins",    "capGoalDifference",    "capGoalsScored",    "capAwayGoals",    "capH2HPoints",
    "capH2HWins", "capH2HGoalDifference", "capH2HGoalsScored", "capH2HAwayGoals",
};

// TieBreakCaptionKey returns a reference, so the empty answer for a bad code must outlive the
// call; a namespace-scope constant does.
const std::string EmptyText;

std::string Caption(const std::string& Key) {
    return TranslateKey(Key, tfMessage);
}

// The alternative at Index of a key's text; the long form when the text has no such
// alternative, the key itself when there is no text manager.
std::string CaptionVariant(const std::string& Key, int Index) {
    // Only a TTextManager can pick alternatives; any other translator, or none, yields the key
    // unchanged.
    auto* Manager = dynamic_cast<TTextManager*>(ActiveTranslator());
    if (!Manager)
        return Key;
    // Index 0 skips the first attempt. Otherwise the alternative at Index is asked for without hot
    // keys, and an empty answer falls back to the long form. With the text "Goals|G", index 1
    // gives "G"; with the text "Goals", index 1 is empty, so "Goals" is returned.
    if (Index > 0) {
        std::string Text = Manager->TranslateKeyVariant(Key, Index, tfRemoveHotKeys);
        if (!Text.empty())
            return Text;
    }
    return Manager->TranslateKeyVariant(Key, 0, tfMessage);
}

// A null list, a negative index or one past the end gives null, so the three helpers below answer
// 0 or an empty name instead.
const TMyStat* MyStatAt(const TMyStatList* MyStats, int Index) {
    if (!MyStats || Index < 0 || Index >= MyStats->Count())
        return nullptr;
    return &MyStats->Items(Index);
}
std::uint8_t MyStatPrecision(const TMyStatList* MyStats, int Index) {
    const TMyStat* Stat = MyStatAt(MyStats, Index);
    return Stat ? Stat->DefaultPrecision : 0;
}
std::string MyStatShortName(const TMyStatList* MyStats, int Index) {
    const TMyStat* Stat = MyStatAt(MyStats, Index);
    return Stat ? Stat->ShortName : std::string();
}
std::string MyStatFullName(const TMyStatList* MyStats, int Index) {
    const TMyStat* Stat = MyStatAt(MyStats, Index);
    return Stat ? Stat->FullName : std::string();
}

// The suffix GetColumnCaption appends to a header. Total mode, and any other mode, adds nothing.
std::string ModeMark(std::uint8_t Mode) {
    if (Mode == dmMatchAverage)
        return "@";
    if (Mode == dm90minAverage)
        return "#";
    return {};
}
} // namespace

// Codes outside 0 to TieBreakRuleCount-1 get the shared empty key rather than reading past the
// table.
const std::string& TieBreakCaptionKey(int Code) {
    if (Code < 0 || Code >= TieBreakRuleCount)
        return EmptyText;
    return TieBreakCaptions[Code];
}

// Each slot holds its own code, giving 0,1,...,8. EnsureValidTieBreakRules compares a sorted copy
// of the stored rules against this.
TTieBreakRules DefaultTieBreakRules() {
    TTieBreakRules Rules{};
    for (int I = 0; I < TieBreakRuleCount; ++I)
        Rules[I] = static_cast<std::uint8_t>(I);
    return Rules;
}

// Matches are taken in list order, skipping those still in msScheduled. An empty list, or one
// where every match is only scheduled, gives today's date.
TPackedDate GetFirstMatchDate(const TMatchList& Matches) {
    for (int I = 0; I < Matches.Count(); ++I)
        if (Matches.Match(I)->State != msScheduled)
            return Matches.Match(I)->Date;
    return TodayPacked();
}

// The same scan from the end of the list, with the same fallback to today.
TPackedDate GetLastMatchDate(const TMatchList& Matches) {
    for (int I = Matches.Count() - 1; I >= 0; --I)
        if (Matches.Match(I)->State != msScheduled)
            return Matches.Match(I)->Date;
    return TodayPacked();
}

void FillGameStructurePresets(std::vector<std::string>& Presets) {
    // The list is replaced, not appended to. The first preset equals the default structure that
    // the constructor and SetDefaults set.
    Presets = {"45:45", "45:45+15:15+%", "45:45+15!+15!+%", "45:45+15+15+%"};
}

TTourOptions::TTourOptions(TTournament* Tournament)
    : FTournament(Tournament), FPlayerStats(std::make_unique<TPlayerStatList>(this)),
      FTeamStats(std::make_unique<TTeamStatList>(this)) {
    // The options declare that they carry a tracking record and get a default
    // TTournamentMaintenance. TourMaintenance depends on it: it throws EKVTInternalError when the
    // record is missing or of another type.
    Flags |= kvtfCanHaveMaintenance;
    auto Tracking = std::make_unique<TTournamentMaintenance>();
    Tracking->SetDefault();
    SetMaintenance(std::move(Tracking));
    DefaultGameStructure.SetText("45:45");
}

TTourOptions::~TTourOptions() = default;

TStageList* TTourOptions::Stages() const {
    return FTournament ? &FTournament->Stages() : nullptr;
}

TTournamentMaintenance& TTourOptions::TourMaintenance() const {
    auto* Tracking = dynamic_cast<TTournamentMaintenance*>(Maintenance());
    if (!Tracking)
        throw EKVTInternalError();
    return *Tracking;
}

// With no source set, Refs is left as it was.
void TTourOptions::CollectUserStatRefs(TUserStatRefs& Refs) const {
    if (UserStatRefsSource)
        UserStatRefsSource(Refs);
}

void TTourOptions::ClearStages() {
    if (TStageList* List = Stages())
        List->FreeAll();
}

bool TTourOptions::HasSingleStage() const {
    const TStageList* List = Stages();
    return !List || List->Count() < 2;
}

void TTourOptions::ShowMaintenance() {
    UiServices().OpenView(vkTracking, this);
}

// Stages are cleared first and the tracking record is reset in place, not replaced. The values
// below match the member initializers, so a reset document equals a freshly built one.
void TTourOptions::SetDefaults() {
    ClearStages();
    TourMaintenance().SetDefault();
    FPlayerStats->Clear();
    FTeamStats->Clear();
    PointsForWin = 3;
    StartingLineUpSize = 11;
    MaxSubstitutes = 3;
    DefaultGameStructure.SetText("45:45");
    PersonNameStyle = 0;
    TeamNameStyle = 0;
    StadiumNameStyle = 0;
    TieBreakRules = DefaultTieBreakRules();
    ActiveRules = DefaultActiveRules;
}

// Sorting a copy and comparing it with 0..8 checks that each code occurs exactly once. The rules
// {1,0,2,...,8} sort to the default and are kept; {0,0,2,...,8} do not, and are replaced.
// ActiveRules may be 0 to 9; 10 or more also triggers the defaults.
bool TTourOptions::EnsureValidTieBreakRules() {
    TTieBreakRules Sorted = TieBreakRules;
    std::sort(Sorted.begin(), Sorted.end());
    if (Sorted == DefaultTieBreakRules() && ActiveRules <= TieBreakRuleCount)
        return false;
    TieBreakRules = DefaultTieBreakRules();
    ActiveRules = DefaultActiveRules;
    return true;
}

// LimitNotChecked (255) accepts any count. Otherwise the line-up must match exactly, so a size of
// 11 rejects 10.
bool TTourOptions::IsStartingLineUpSizeValid(int Count) const {
    return StartingLineUpSize == LimitNotChecked || StartingLineUpSize == Count;
}

// Here Count is an upper bound: a limit of 3 accepts 2 and 3 but rejects 4.
bool TTourOptions::IsSubstituteCountValid(int Count) const {
    return MaxSubstitutes == LimitNotChecked || MaxSubstitutes >= Count;
}

// All rules are listed in the stored order, including those past ActiveRules. An unknown code gets
// the empty key.
void TTourOptions::FillTieBreakListBox(std::vector<std::string>& Captions) const {
    Captions.clear();
    for (std::uint8_t Code : TieBreakRules)
        Captions.push_back(Caption(TieBreakCaptionKey(Code)));
}

// The mode defaults to the per-match average only for a user statistic whose catalogue entry has
// AverageByDefault set; every other statistic stays in total mode.
std::unique_ptr<TStatInfo> TTourOptions::CreateStatInfo(std::uint8_t Stat, std::uint8_t Kind,
                                                        std::uint8_t Flags) const {
    auto Info = std::make_unique<TStatInfo>(Stat, Kind, dmTotal, 0, Flags);
    SetStatInfoMode(*Info, IsUserStatAverage(Info->GetCode()) ? dmMatchAverage : dmTotal);
    return Info;
}

std::unique_ptr<TStatInfo> TTourOptions::CreateStatInfoTotal(std::uint8_t Stat, std::uint8_t Kind,
                                                             std::uint8_t Flags) const {
    auto Info = std::make_unique<TStatInfo>(Stat, Kind, dmTotal, 0, Flags);
    SetStatInfoMode(*Info, dmTotal);
    return Info;
}

std::unique_ptr<TStatInfo> TTourOptions::CreateStatInfoMatchAverage(std::uint8_t Stat,
                                                                    std::uint8_t Kind,
                                                                    std::uint8_t Flags) const {
    auto Info = std::make_unique<TStatInfo>(Stat, Kind, dmTotal, 0, Flags);
    SetStatInfoMode(*Info, dmMatchAverage);
    return Info;
}

// Identical to CreateStatInfoTotal.
std::unique_ptr<TStatInfo> TTourOptions::NewTotalStatInfo(std::uint8_t Stat, std::uint8_t Kind,
                                                          std::uint8_t Flags) const {
    return CreateStatInfoTotal(Stat, Kind, Flags);
}

// An out-of-range mode throws ERangeError before Info is touched. In an average mode the decimals
// depend only on the statistic: minutes, bookings and other take 1, attendance 0, all else 2. So
// siBookings gets 1 per match, but 0 in total mode unless IsWeightedStat says otherwise.
void TTourOptions::SetStatInfoMode(TStatInfo& Info, std::uint8_t Mode) const {
    if (Mode >= DisplayModeCount)
        throw ERangeError();
    Info.Mode = Mode;
    if (Mode != dmTotal) {
        switch (Info.Stat) {
        case siMinutes:
        case siBookings:
        case siOther:
            Info.Decimals = 1;
            break;
        case siAttendance:
            Info.Decimals = 0;
            break;
        default:
            Info.Decimals = 2;
        }
        return;
    }
    // This is non-null only for the two user statistic kinds with a Kind inside their catalogue.
    // Any other statistic falls through to the formula and weighted cases.
    if (const TUserStat* User = UserStat(Info.Stat, Info.Kind)) {
        Info.Decimals = User->Precision != 0 ? 1 : 0;
        return;
    }
    if (Info.Stat == siPlayerFormula) {
        Info.Decimals = MyStatPrecision(MyStats, Info.Kind);
        return;
    }
    Info.Decimals = IsWeightedStat(Info.Stat) ? 2 : 0;
}

// The code is split back into statistic and kind. Anything that is not a catalogued user statistic
// counts as not averaged.
bool TTourOptions::IsUserStatAverage(TStatCode Code) const {
    const TUserStat* User = UserStat(StatCodeIndex(Code), StatCodeKind(Code));
    return User && User->AverageByDefault != 0;
}

// Stat chooses the player or team catalogue and Kind indexes it. Other statistics, and a Kind at
// or past the count, give null.
const TUserStat* TTourOptions::UserStat(std::uint8_t Stat, std::uint8_t Kind) const {
    const TStatList* List = nullptr;
    if (Stat == siPlayerUser)
        List = FPlayerStats.get();
    if (Stat == siTeamUser)
        List = FTeamStats.get();
    if (!List || Kind >= List->Count())
        return nullptr;
    return &List->Items(Kind);
}

std::string TTourOptions::GetObjectColumnCaption(int Kind) {
    static const char* const Keys[] = {
        "",
        "capPlayer",
        "capTeam",
        "capMatch",
        "capTournament",
        "capStage",
        "capRole",
        "capScorer",
        "capAssistant",
        "capAssistants",
        "capPenaltyGainer",
        "capAssistants/capPenaltyGainer",
        "capPlayedFor",
    };
    // Kind 0 maps to the empty first entry and is rejected along with anything past the table, so
    // only kinds 1 to 12 have a caption.
    if (Kind < 1 || Kind >= static_cast<int>(std::size(Keys)))
        return {};
    return Caption(Keys[Kind]);
}

// Kind 1 is the start date and kind 2 the finish date; any other kind gets the plain date caption.
std::string TTourOptions::GetDateColumnCaption(int Kind) {
    if (Kind == 1)
        return Caption("capStarted");
    if (Kind == 2)
        return Caption("capFinished");
    return Caption("capDate");
}

std::string TTourOptions::GetMinuteColumnCaption() {
    return Caption("capMinute");
}

// Kind 2 has no score caption.
std::string TTourOptions::GetScoreColumnCaption(int Kind) {
    if (Kind == 2)
        return {};
    return Caption("capScore");
}

// A statistic without an identifier has no caption. The short form is alternative 1 of the key
// "stt" plus the identifier, falling back to the long form as CaptionVariant does.
std::string TTourOptions::GetStatShortCaption(int Stat) {
    const std::string& Name = StatIdentifier(Stat);
    if (Name.empty())
        return {};
    return CaptionVariant("stt" + Name, 1);
}

std::string TTourOptions::GetStatCaption(int Stat) {
    const std::string& Name = StatIdentifier(Stat);
    if (Name.empty())
        return {};
    return CaptionVariant("stt" + Name, 0);
}

// Shared by the column header and the long caption, so these statistics read the same in both
// places.
bool TTourOptions::FixedCaption(const TStatInfo& Info, std::string& Text) const {
    switch (Info.Stat) {
    case siName:
        Text = GetObjectColumnCaption(Info.Kind);
        return true;
    case siNo:
        Text.clear();
        return true;
    case siDate:
        Text = GetDateColumnCaption(Info.Kind);
        return true;
    case siScore:
        Text = GetScoreColumnCaption(Info.Kind);
        return true;
    case siMinute:
        Text = GetMinuteColumnCaption();
        return true;
    default:
        return false;
    }
}

// Fixed captions get the mode mark too. A missing user statistic or formula still shows its mark
// alone, such as "@".
std::string TTourOptions::GetColumnCaption(const TStatInfo& Info) const {
    std::string Text;
    if (!FixedCaption(Info, Text)) {
        if (Info.Stat == siPlayerUser || Info.Stat == siTeamUser) {
            const TUserStat* User = UserStat(Info.Stat, Info.Kind);
            Text = User ? User->ShortName : std::string();
        } else if (Info.Stat == siPlayerFormula) {
            Text = MyStatShortName(MyStats, Info.Kind);
        } else {
            Text = GetStatShortCaption(Info.Stat);
        }
    }
    return Text + ModeMark(Info.Mode);
}

// Follows the same look-up order as GetColumnCaption, but with full names and no mode mark.
std::string TTourOptions::GetStatInfoCaption(const TStatInfo& Info) const {
    std::string Text;
    if (FixedCaption(Info, Text))
        return Text;
    if (Info.Stat == siPlayerUser || Info.Stat == siTeamUser) {
        const TUserStat* User = UserStat(Info.Stat, Info.Kind);
        return User ? User->FullName : std::string();
    }
    if (Info.Stat == siPlayerFormula)
        return MyStatFullName(MyStats, Info.Kind);
    return GetStatCaption(Info.Stat);
}

// One header is produced per column, with an empty header for a null column or one without a main
// description, so Headers stays aligned with Columns.
void TTourOptions::FillColumnHeaders(const std::vector<std::unique_ptr<TGridColumn>>& Columns,
                                     std::vector<std::string>& Headers) const {
    Headers.clear();
    for (const auto& Column : Columns)
        Headers.push_back(Column && Column->Main ? GetColumnCaption(*Column->Main)
                                                 : std::string());
}
