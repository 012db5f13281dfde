/*
 * Holds the behaviour every view frame shares. A process-wide source function gives the open
 * tournament on each call. Every update runs through RunCycle: BeforeUpdate marks the frame busy,
 * the steps run in a fixed order, AfterUpdate rebuilds the caption, and any failure goes through
 * AbortCycle, which cleans up and rethrows it as EViewUpdateFailed. Cell objects are sorted by
 * their dynamic type into the virtual Click and Popup operations. TStatFrame adds the match
 * filter, kept pointing at a live stage, and turns it into the report's details text.
 */
#include "ui/frames/ObjectFrame.h"

#include <QMenu>

#include "model/Errors.h"
#include "model/EventInterfaces.h"
#include "model/StrUtils.h"
#include "model/TextManager.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "stats/RowProcessors.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FrameMenus.h"

namespace {

// Empty until a source is set; one for the whole process, shared by every frame.
std::function<TTournament*()> GTournamentSource;

} // namespace

TTournament* FrameTournament() {
    return GTournamentSource ? GTournamentSource() : nullptr;
}

void SetFrameTournamentSource(std::function<TTournament*()> Source) {
    GTournamentSource = std::move(Source);
}

void SetFrameTournament(TTournament* Tournament) {
    // Null clears the source instead of storing one that gives null; FrameTournament answers null
    // either way.
    if (!Tournament) {
        GTournamentSource = nullptr;
        return;
    }
    // Only the pointer is kept, so the tournament must outlive this source or be replaced first.
    GTournamentSource = [Tournament] { return Tournament; };
}

QString TournamentCaptionText(const TTournament& Tournament) {
    const std::string& Path = Tournament.FileName();
    // Cuts at the last slash or backslash: C:\data\cup.kvt gives cup.kvt; a path with neither is
    // used whole.
    const std::size_t Slash = Path.find_last_of("/\\");
    const QString File = PathToQString(Slash == std::string::npos ? Path : Path.substr(Slash + 1));
    return ToQString(TranslateKey("capProgramName") + " - ") + File +
           ToQString(" - " + Tournament.Name());
}

TTournament& RequireFrameTournament() {
    TTournament* Tournament = FrameTournament();
    if (!Tournament)
        throw EKVTInternalError();
    return *Tournament;
}

EViewUpdateFailed::EViewUpdateFailed(const std::exception& Cause)
    : EKVTError(MakeLTextParams("msgViewUpdateFailed", Cause.what())) {}

// ---- TObjectFrame ----------------------------------------------------------------------------

TObjectFrame::TObjectFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : QFrame(Owner), FHost(std::move(Host)) {
    // A dummy host stands in for a missing one, so FHost is never null and later calls skip the
    // check.
    if (!FHost)
        FHost = std::make_unique<TDummyParent>();
    // Without a collection the frame is not registered; the destructor checks the same way.
    if (TObjectFrameCollection* Frames = TObjectFrameCollection::Instance())
        Frames->Add(this);
}

TObjectFrame::~TObjectFrame() {
    if (TObjectFrameCollection* Frames = TObjectFrameCollection::Instance())
        Frames->Remove(this);
}

void TObjectFrame::AfterConstruction() {
    // Repeated calls do nothing, and SetTitleText sets the flag so a data name is never looked up
    // as a key.
    if (FTitleTranslated)
        return;
    FTitle = TranslateKey(FTitle, tfMessage);
    FTitleTranslated = true;
}

bool TObjectFrame::Available() {
    const TTournament* Tournament = FrameTournament();
    return Tournament && Tournament->HasFileName();
}

void TObjectFrame::MaskChanged() {
    GuardedFullUpdate();
}

void TObjectFrame::BeforeUpdate() {
    // While busy, CloseQuery refuses to close the window.
    FBusy = true;
    FHost->UpdateSelectorOwner(this);
}

void TObjectFrame::UpdateReports() {
    UpdateHeaders();
    // Headers and column sizes are refreshed either way; only the body depends on IsNotEmpty.
    if (IsNotEmpty())
        UpdateContent();
    else
        EmptyTable();
    ResizeGrid();
}

void TObjectFrame::AfterUpdate() {
    // With header "Goals" and details " / Cup" the trimmed details are "/ Cup", giving "Goals /
    // Cup"; empty details leave "Goals " with a trailing space.
    FCaption = ReportHeader(" - ") + " " + Trim(ReportDetails(" / "));
    FBusy = false;
    // The host hears of the update only after the frame has stopped being busy.
    FHost->FrameUpdated(this);
}

void TObjectFrame::UpdateComponents() {
    FHost->LoadSelector(this);
}

void TObjectFrame::CycleAborted() {
    FBusy = false;
    // BeforeUpdate greyed the selector and a long cycle may have shown its progress; only a
    // finished cycle's AfterUpdate would undo that.
    FHost->UpdateSelectorOwner(this);
    FHost->SetStatusText(this, std::string());
}

void TObjectFrame::AbortCycle() {
    // The window must stay closable and its table usable, whatever the step was.
    try {
        CycleAborted();
    } catch (...) {
        FBusy = false;
    }
    try {
        // Rethrows the exception being handled, so this works only inside a catch block; an
        // EViewUpdateFailed passes unchanged, other std::exception causes are wrapped, anything
        // else escapes as it is.
        throw;
    } catch (const EViewUpdateFailed&) {
        throw;
    } catch (const std::exception& E) {
        throw EViewUpdateFailed(E);
    }
}

template <class F> void TObjectFrame::RunCycle(F&& Steps) {
    // BeforeUpdate is inside the try as well; on any failure AfterUpdate is skipped and AbortCycle
    // ends the cycle.
    try {
        BeforeUpdate();
        Steps();
        AfterUpdate();
    } catch (...) {
        AbortCycle();
    }
}

void TObjectFrame::FullUpdate() {
    RunCycle([this] {
        // Locking comes first and unlocking last, around the whole rebuild; the old objects are
        // freed before Calculate makes new ones.
        LockReports();
        FreeObjects();
        FreeReportObjects();
        Calculate();
        CreateReportObjects();
        Sort();
        UpdateReports();
        UnlockReports();
    });
}

void TObjectFrame::SortUpdate() {
    RunCycle([this] {
        // No recalculation: the objects of the last full update are sorted and shown again.
        LockReports();
        Sort();
        UpdateReports();
        UnlockReports();
    });
}

bool TObjectFrame::GuardedFullUpdate() {
    return Guarded(this, [this] { FullUpdate(); });
}

std::string TObjectFrame::FrameTitle() const {
    const TTournament* Tournament = FrameTournament();
    return Tournament ? FromQStringMarked(TournamentCaptionText(*Tournament)) : std::string();
}

// The separator is unused here; subclasses build their texts with it.
std::string TObjectFrame::ReportHeader(const std::string&) const {
    return FTitle;
}

std::string TObjectFrame::ReportDetails(const std::string&) const {
    return {};
}

// ---- Clicks and context menus ----------------------------------------------------------------

void TObjectFrame::ClickPlayer(TPlayer* Player) {
    Player->ShowByMatch();
}

void TObjectFrame::PopupPlayer(TPlayer* Player, QMenu* Menu) {
    // The number after the text fills the same slot PopupMatchEvent fills from GetImageIndex; each
    // action gets its object back from the menu item instead of capturing it.
    AddMenuItem(
        Menu, Player->GetFullName(), 10,
        [](TMyMenuItem& Item) { static_cast<TPlayer*>(Item.Object())->ShowInPlayersForm(); },
        Player);
    AddMenuItemByKey(
        Menu, "capByMatches", -1,
        [](TMyMenuItem& Item) { static_cast<TPlayer*>(Item.Object())->ShowByMatch(); }, Player);
    AddWebSearchMenu(Menu, Player);
}

void TObjectFrame::ClickPlayerStreak(TPlayerStreak* Row) {
    ClickPlayer(Row->Source());
}

void TObjectFrame::PopupPlayerStreak(TPlayerStreak* Row, QMenu* Menu) {
    PopupPlayer(Row->Source(), Menu);
}

void TObjectFrame::ClickTeam(TTeam* Team) {
    Team->ShowByPlayer();
}

void TObjectFrame::PopupTeam(TTeam* Team, QMenu* Menu) {
    auto TeamOf = [](TMyMenuItem& Item) { return static_cast<TTeam*>(Item.Object()); };
    AddMenuItem(
        Menu, Team->GetFullName(), 11, [=](TMyMenuItem& I) { TeamOf(I)->ShowInTeamsForm(); },
        Team);
    AddMenuItemByKey(
        Menu, "capTeamByPlayers", 12, [=](TMyMenuItem& I) { TeamOf(I)->ShowByPlayer(); }, Team);
    AddMenuItemByKey(
        Menu, "capAllMatches", 6, [=](TMyMenuItem& I) { TeamOf(I)->ShowMatchFilter(); }, Team);
    AddMenuItemByKey(
        Menu, "capAllGoals", -1, [=](TMyMenuItem& I) { TeamOf(I)->ShowGoalStatistics(); }, Team);
    AddMenuItemByKey(
        Menu, "capTeamByPlayersByMatches", -1,
        [=](TMyMenuItem& I) { TeamOf(I)->ShowByPlayerByMatch(); }, Team);
    AddMenuSeparator(Menu);
    // This entry's text is a message filled with the team's short name, so it is built directly
    // rather than from a caption key.
    Menu->addAction(TMyMenuItem::CreateByText(
        MakeLTextParams("msgOpenSearchAtItem", Team->ShortName()), -1,
        [=](TMyMenuItem& I) { TeamOf(I)->ShowSearch(); }, Team, Menu));
    AddWebSearchMenu(Menu, Team);
}

void TObjectFrame::ClickTeamStreak(TTeamStreak* Row) {
    ClickTeam(Row->Source());
}

void TObjectFrame::PopupTeamStreak(TTeamStreak* Row, QMenu* Menu) {
    PopupTeam(Row->Source(), Menu);
}

void TObjectFrame::ClickStage(TStage* Stage) {
    // Round-robin stages open their standings, others their matches.
    if (Stage->IsRoundRobin()) {
        Stage->ShowStandings();
        return;
    }
    Stage->ShowMatches();
}

void TObjectFrame::PopupStage(TStage* Stage, QMenu* Menu) {
    AddMenuItem(
        Menu, Stage->GetPath(), 6,
        [](TMyMenuItem& Item) { static_cast<TStage*>(Item.Object())->ShowMatches(); }, Stage);
    if (Stage->IsRoundRobin())
        AddMenuItemByKey(
            Menu, "capTable", 3,
            [](TMyMenuItem& Item) { static_cast<TStage*>(Item.Object())->ShowStandings(); },
            Stage);
}

void TObjectFrame::ClickMatch(TMatch* Match) {
    UiServices().OpenView(vkMatchSheet, Match);
}

namespace {

// The standings of the match's stage as they stood on the match's date: the date travels as
// the upper bound of the view's filter.
void ShowTableUpToDate(TMatch* Match) {
    TMatchFilter Filter;
    Filter.Selection.Stage = Match->GetStage();
    Filter.Selection.DateTo = Match->Date;
    UiServices().OpenView(vkStandings, Match->GetStage(), {&Filter, {}});
}

} // namespace

void TObjectFrame::PopupMatch(TMatch* Match, QMenu* Menu) {
    auto MatchOf = [](TMyMenuItem& Item) { return static_cast<TMatch*>(Item.Object()); };
    AddMenuItem(
        Menu, Match->GetCaptionShort(sdHost), 13,
        [=](TMyMenuItem& I) { UiServices().OpenView(vkMatchSheet, MatchOf(I)); }, Match);
    AddMenuItemByKey(
        Menu, "capEdit", 45, [=](TMyMenuItem& I) { UiServices().EditMatch(MatchOf(I)); }, Match);
    // The editor takes a null match as a new one.
    AddMenuItemByKey(
        Menu, "capNew", 43, [](TMyMenuItem&) { UiServices().EditMatch(nullptr); }, Match);
    AddMenuItemByKey(
        Menu, "capDelete", 44, [=](TMyMenuItem& I) { DeleteMatch(MatchOf(I)); }, Match);
    AddMenuSeparator(Menu);
    TStage* Stage = Match->GetStage();
    // Without a valid stage the menu ends with the match entries and the separator.
    if (!Stage || !Stage->IsValid())
        return;
    PopupStage(Stage, Menu);
    // The standings up to the match date are offered only for round-robin stages.
    if (Stage->IsRoundRobin())
        AddMenuItemByKey(
            Menu, "capTableUpToDate", -1, [=](TMyMenuItem& I) { ShowTableUpToDate(MatchOf(I)); },
            Match);
}

namespace {

// The statistics a match row's context menu lists, in order; the user statistics follow.
constexpr TColumnStat MatchEventStats[] = {{3, 0, 0},  {4, 1, 1},  {8, 0, 1},  {10, 0, 1},
                                          {11, 0, 1}, {15, 3, 0}, {19, 0, 1}, {20, 0, 1}};
// Each MatchEventStats entry goes to NewTotalStatInfo as (Stat, Kind, Flags); after them this
// statistic is offered with Kind 0 to PlayerUserEntries - 1, that is 0 to 14.
constexpr std::uint8_t PlayerUserStat = 40;
constexpr int PlayerUserEntries = 15;

} // namespace

namespace {

// The match and side a row of in-match statistics stands for; false for other rows.
bool RowMatch(TInMatchStats* Row, TMatch*& Match, TSide& Side) {
    if (auto* Stats = dynamic_cast<TTableStats*>(Row)) {
        // The rows hold const matches; the menu actions take non-const ones.
        Match = const_cast<TMatch*>(Stats->Match);
        Side = Stats->Side;
    } else if (auto* One = dynamic_cast<TOneMatch*>(Row)) {
        Match = const_cast<TMatch*>(One->Match);
        Side = One->Side;
    } else {
        return false;
    }
    return Match != nullptr;
}

} // namespace

void TObjectFrame::PopupMatchEvent(TInMatchStats* Row, QMenu* Menu) {
    TMatch* Match = nullptr;
    TSide Side = sdNone;
    if (!RowMatch(Row, Match, Side))
        return;
    AddMenuItem(
        Menu, Match->GetOpponentCaption(Side), -1,
        [](TMyMenuItem& I) { UiServices().OpenView(vkMatchSheet, I.Object()); }, Match);
    AddMenuSeparator(Menu);
    const TTournament* Tournament = FrameTournament();
    if (!Tournament)
        return;
    const TTourOptions& Options = Tournament->Options();
    auto AddValue = [&](std::uint8_t Stat, std::uint8_t Kind, std::uint8_t Flags) {
        // Each statistic description is made fresh, owned here and freed once its entry is added.
        const std::unique_ptr<TStatInfo> Info = Options.NewTotalStatInfo(Stat, Kind, Flags);
        const std::string Value = Row->AggregateValue(*Info);
        // Values the row does not have are left out, and the entries carry no action: they only
        // show values.
        if (Value.empty())
            return;
        AddMenuItem(Menu, Options.GetStatInfoCaption(*Info) + ": " + Value, Info->GetImageIndex(),
                    {}, Row);
    };
    for (const TColumnStat& S : MatchEventStats)
        AddValue(S.Stat, S.Kind, S.Flags);
    for (int I = 0; I < PlayerUserEntries; ++I)
        AddValue(PlayerUserStat, static_cast<std::uint8_t>(I), 0);
}

void TObjectFrame::OpenObject(TKVTObject* Object) {
    if (!Object)
        return;
    // The first test that matches wins, so an object of two of these kinds gets the earlier one's
    // operation.
    if (auto* Row = dynamic_cast<TPlayerStreak*>(Object))
        return ClickPlayerStreak(Row);
    if (auto* Player = dynamic_cast<TPlayer*>(Object))
        return ClickPlayer(Player);
    if (auto* Row = dynamic_cast<TTeamStreak*>(Object))
        return ClickTeamStreak(Row);
    if (auto* Team = dynamic_cast<TTeam*>(Object))
        return ClickTeam(Team);
    if (auto* Stage = dynamic_cast<TStage*>(Object))
        return ClickStage(Stage);
    if (auto* Match = dynamic_cast<TMatch*>(Object))
        return ClickMatch(Match);
    TMatch* RowOf = nullptr;
    TSide Side = sdNone;
    // An in-match statistics row opens its match; a row of another kind, or one without a match,
    // falls through to opening itself.
    if (auto* Row = dynamic_cast<TInMatchStats*>(Object); Row && RowMatch(Row, RowOf, Side))
        return ClickMatch(RowOf);
    Object->OpenInFrame(this);
}

bool TObjectFrame::FillObjectPopup(TKVTObject* Object, QMenu* Menu) {
    if (!Object)
        return false;
    if (auto* Row = dynamic_cast<TPlayerStreak*>(Object))
        PopupPlayerStreak(Row, Menu);
    else if (auto* Player = dynamic_cast<TPlayer*>(Object))
        PopupPlayer(Player, Menu);
    else if (auto* Row = dynamic_cast<TTeamStreak*>(Object))
        PopupTeamStreak(Row, Menu);
    else if (auto* Team = dynamic_cast<TTeam*>(Object))
        PopupTeam(Team, Menu);
    else if (auto* Stage = dynamic_cast<TStage*>(Object))
        PopupStage(Stage, Menu);
    else if (auto* Match = dynamic_cast<TMatch*>(Object))
        PopupMatch(Match, Menu);
    else if (auto* Row = dynamic_cast<TInMatchStats*>(Object))
        PopupMatchEvent(Row, Menu);
    // The answer comes from the menu, so a kind without entries, or one whose operation added
    // none, shows no menu.
    return !Menu->actions().isEmpty();
}

void TObjectFrame::ShowObjectPopup(TKVTObject* Object, const QPoint& GlobalPos) {
    QMenu* Menu = SharedPopupMenu();
    // The menu is shared, so the previous object's entries are cleared first.
    ClearPopupMenu(Menu);
    if (FillObjectPopup(Object, Menu))
        Menu->popup(GlobalPos);
}

// ---- TStatFrame ------------------------------------------------------------------------------

TStatFrame::TStatFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TObjectFrame(Owner, std::move(Host)) {
    // Without an open tournament the filter keeps its default-constructed value.
    if (const TTournament* Tournament = FrameTournament())
        GetDefaultMatchFilter(Tournament->Stages(), FFilter);
    FHomeAwayCaption = TranslateKey("capHomeAway", tfShowKeyIfEmpty);
    FAllMatchesCaption = TranslateKey("capAllMatches", tfShowKeyIfEmpty);
    FHomeMatchesCaption = TranslateKey("capHomeMatches", tfShowKeyIfEmpty);
    FAwayMatchesCaption = TranslateKey("capAwayMatches", tfShowKeyIfEmpty);
}

TStatFrame::~TStatFrame() {
    if (ISelectorFrame* Selector = SelectorFrame())
        Selector->ForgetSelectorOwner(this);
}

void TStatFrame::FocusOwner() {
    window()->activateWindow();
    setFocus();
}

TSelectorParent* TStatFrame::SelectorHost() const {
    return dynamic_cast<TSelectorParent*>(Host());
}

void TStatFrame::SetUpFilter() {
    // The stage set is derived again from the chosen stage before each full update.
    if (const TTournament* Tournament = FrameTournament())
        Tournament->Stages().GetStageSet(FFilter.Selection.Stage, FFilter.Selection.StageSet);
}

void TStatFrame::FullUpdate() {
    SetUpFilter();
    TObjectFrame::FullUpdate();
}

std::string TStatFrame::ReportDetails(const std::string& Separator) const {
    const TMatchSelection& F = FFilter.Selection;
    std::string Result;
    // Each part begins with the separator: with " / ", a stage whose path is Cup and home matches
    // only, the text so far is " / Cup / " followed by the home caption.
    if (F.Stage && F.Stage->IsValid())
        Result += Separator + F.Stage->GetPath();
    if (F.VenueSides != vsAll) {
        if (F.VenueSides & vsHome)
            Result += Separator + FHomeMatchesCaption;
        if (F.VenueSides & vsAway)
            Result += Separator + FAwayMatchesCaption;
    }
    if (!(F.DateFrom == OpenLowerDate))
        Result += Separator + TranslateKey("capFrom ") + DateToTextOrUnknown(F.DateFrom);
    if (!(F.DateTo == OpenUpperDate))
        Result += Separator + TranslateKey("capTo ") + DateToTextOrUnknown(F.DateTo);
    const TStateMask& M = F.StateMask;
    if (M[0] && !M[1] && !M[2] && !M[3])
        return Result;
    // Otherwise each kind the selector offers is listed as + or -: with the played, annulled and
    // technical controls and M = {1, 0, 1, 0}, the separator is followed by " +played", "
    // -annulled" and " +technical", each caption translated.
    Result += Separator;
    auto Kind = [&](bool Taken, const char* Key) {
        Result += std::string(" ") + (Taken ? "+" : "-") + TranslateKey(Key);
    };
    if (FSelectorMask & scPlayed)
        Kind(M[0], "capPlayedMatches");
    if (FSelectorMask & scAnnulled)
        Kind(M[1], "capAnnuledMatches");
    if (FSelectorMask & scTechnical) {
        Kind(M[2], "capTechnicalMatches");
        // The stats mode is named only for taken technical matches: ResultMode 1 is official, any
        // other value actual.
        if (M[2] && (FSelectorMask & scStatsMode))
            Result += " (" +
                      TranslateKey(F.ResultMode == 1 ? "capOfficialStats" : "capActualStats") +
                      ")";
    }
    if (FSelectorMask & scScheduled)
        Kind(M[3], "capScheduledMatches");
    return Result;
}

void TStatFrame::ItemRemoved(TKVTObject* Item) {
    // A removed stage is swapped for the all-stages item, so the filter never keeps the removed
    // pointer.
    if (Item && Item == FFilter.Selection.Stage)
        FFilter.Selection.Stage = AllStagesItem();
}

void TStatFrame::ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
    if (!OldItem || OldItem != FFilter.Selection.Stage)
        return;
    auto* Stage = dynamic_cast<TStage*>(NewItem);
    // A replacement that is not a stage falls back to the all-stages item as well.
    FFilter.Selection.Stage = Stage ? Stage : AllStagesItem();
}
