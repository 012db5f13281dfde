/*
 * Two match views. TMatchFilterFrame lists every match, whatever its state, that passes the filter
 * and the team-pair and venue chosen in three combos; Calculate collects the matches into FMatches
 * and UpdateContent writes one row each. TMatchListFrame lists the tournament's matches directly
 * and writes the date only on the first match of each day. Its TMatchListTable underlines the day
 * changes, and toolbar buttons view, edit, add or delete the current match. Both views put the
 * match as the cell object of the last column, where RowMatch reads it back.
 * RegisterMatchListViews adds the openers for both views to the view registry.
 */
#include "ui/views/MatchListFrames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

#include "model/Errors.h"
#include "model/Locations.h"
#include "model/MatchFilter.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatInfo.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "stats/MatchLists.h"
#include "ui/base/Guarded.h"
#include "ui/forms/ComboDrawers.h"
#include "ui/forms/ItemCombos.h"
#include "ui/forms/Resources.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FrameMenus.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/grid/StringGrid.h"
#include "ui/views/TableDumps.h"

namespace {

// The kinds passed to CreateStatInfo for the stage and match name columns.
constexpr std::uint8_t StageNameKind = 5;
constexpr std::uint8_t MatchNameKind = 3;

// Date, stage and match, or date and match when the stage would say nothing.
void CreateMatchColumns(TKVTStringGrid& Grid, bool WithStage) {
    // The match column is always last, so its index follows WithStage: three columns put it at 2,
    // two columns at 1.
    const TTourOptions& Options = RequireFrameTournament().Options();
    Grid.SetColCount(WithStage ? 3 : 2);
    TObjectFrame::CreateColumn(Grid, 0, *Options.CreateStatInfo(siDate, 0, 0));
    if (WithStage)
        TObjectFrame::CreateColumn(Grid, 1, *Options.CreateStatInfo(siName, StageNameKind, 0));
    TObjectFrame::CreateColumn(Grid, Grid.ColCount() - 1,
                               *Options.CreateStatInfo(siName, MatchNameKind, 1));
}

// The stage's path and the match's caption, each with its object, into the row.
void SetMatchCells(TKVTStringGrid& Grid, int Row, TMatch* Match, bool WithStage) {
    // Column 1 holds the stage path and the stage object; a match without a stage gets an empty
    // cell and a null object.
    if (WithStage) {
        TStage* Stage = Match->GetStage();
        Grid.SetCells(1, Row, Stage ? Stage->GetPath() : std::string());
        Grid.SetObjects(1, Row, Stage);
    }
    const int Last = Grid.ColCount() - 1;
    Grid.SetCells(Last, Row, Match->GetCaptionLong(false, sdHost));
    Grid.SetObjects(Last, Row, Match);
}

// A tool button showing image Image from the shared icon list, with its text beside the icon,
// added to the bar.
QToolButton* NewToolButton(QToolBar* Bar, const char* Name, const char* Key, int Image) {
    auto* Button = new QToolButton(Bar);
    Button->setObjectName(Name);
    Button->setText(Key);
    Button->setIcon(dmResources().ilIcons.Icon(Image));
    Button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Bar->addWidget(Button);
    return Button;
}

} // namespace

// ---- TMatchFilterFrame ------------------------------------------------------------------------

TMatchFilterFrame::TMatchFilterFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TGridFrame(Owner, std::move(Host)) {
    SetTitle("capMatchFilter");
    // Every match is listed, whatever its state.
    Filter().Selection.StateMask = {true, true, true, true};
    // The selector shows the default and scheduled parts, without the stats mode.
    SetSelectorMask(static_cast<std::uint16_t>((scDefault | scScheduled) & ~scStatsMode));
    FHomeMatchesCaption = TranslateKey("capFirstTeamAsHost", tfShowKeyIfEmpty);
    FAwayMatchesCaption = TranslateKey("capSecondTeamAsHost", tfShowKeyIfEmpty);
    Grid().SetColCount(3);
    Grid().SetFixedCols(0);
    Grid().SetOptions(Grid().Options() + goRowSelect);

    auto* Layout = new QGridLayout(pnMain());
    Layout->setContentsMargins(4, 4, 4, 4);
    auto Combo = [this](const char* Name) {
        auto* C = new QComboBox(pnMain());
        C->setObjectName(Name);
        C->setMaxVisibleItems(20);
        // Choosing an item in any combo recalculates through MaskChanged.
        connect(C, &QComboBox::activated, this, [this] { MaskChanged(); });
        return C;
    };
    lbFirstTeam = new QLabel("capFirstTeam:", pnMain());
    cbxFirstTeam = Combo("cbxFirstTeam");
    lbSecondTeam = new QLabel("capSecondTeam:", pnMain());
    cbxSecondTeam = Combo("cbxSecondTeam");
    lbLocation = new QLabel("capLocation:", pnMain());
    cbxLocation = Combo("cbxLocation");
    // The location combo draws its items with the alternative location drawer.
    cbxLocationAltDrawItem(cbxLocation);
    lbFirstTeam->setBuddy(cbxFirstTeam);
    lbSecondTeam->setBuddy(cbxSecondTeam);
    lbLocation->setBuddy(cbxLocation);
    Layout->addWidget(lbFirstTeam, 0, 0);
    Layout->addWidget(cbxFirstTeam, 0, 1);
    Layout->addWidget(lbSecondTeam, 0, 2);
    Layout->addWidget(cbxSecondTeam, 0, 3);
    Layout->addWidget(lbLocation, 1, 0);
    Layout->addWidget(cbxLocation, 1, 1, 1, 3);
    // The two combo columns share the spare width.
    Layout->setColumnStretch(1, 1);
    Layout->setColumnStretch(3, 1);
}

TMatchFilterFrame::~TMatchFilterFrame() = default;

// Only the selector part of the given filter is copied into this view's filter.
void TMatchFilterFrame::SetSelector(const TMatchFilter& Record) {
    CopySelectorPart(Record.Selection, Filter().Selection);
}

void TMatchFilterFrame::SetTeams(const std::string& First, const std::string& Second) {
    const TTeamList& Teams = RequireFrameTournament().Teams();
    TMatchSelection& S = Filter().Selection;
    S.PairFirst = Teams.FindTeam(First);
    S.PairSecond = Teams.FindTeam(Second);
}

// The date range is opened both ways and every venue side allowed before the team is set, so a
// team's view is not cut down by earlier dates or sides.
void TMatchFilterFrame::SetTeam(const std::string& Name) {
    TMatchSelection& S = Filter().Selection;
    S.DateFrom = OpenLowerDate;
    S.DateTo = OpenUpperDate;
    S.VenueSides = vsAll;
    SetTeam2(Name);
}

// Keeps the dates and venue sides, sets the first team, and clears the second team and the venue.
void TMatchFilterFrame::SetTeam2(const std::string& Name) {
    TMatchSelection& S = Filter().Selection;
    S.PairFirst = RequireFrameTournament().Teams().FindTeam(Name);
    S.PairSecond = TTeam::Null();
    S.Venue = TLocation::Null();
}

// Sets the stage, then SetTeam opens the dates and sides and looks up an empty team name.
void TMatchFilterFrame::SetStage(TStage* Stage) {
    Filter().Selection.Stage = Stage;
    SetTeam(std::string());
}

// After the base filter, the combos are read into the selection; a venue item that is not a valid
// location becomes the null location.
void TMatchFilterFrame::SetUpFilter() {
    TGridFrame::SetUpFilter();
    TMatchSelection& S = Filter().Selection;
    auto* Venue = dynamic_cast<TLocation*>(SelectedComboObject(cbxLocation));
    S.Venue = Venue && Venue->IsValid() ? Venue : TLocation::Null();
    S.PairFirst = SelectedComboTeam(cbxFirstTeam);
    S.PairSecond = SelectedComboTeam(cbxSecondTeam);
}

// All three combos are refilled from the current selection.
void TMatchFilterFrame::UpdateComponents() {
    TGridFrame::UpdateComponents();
    const TTournament& T = RequireFrameTournament();
    const TMatchSelection& S = Filter().Selection;
    FillItemCombo(cbxFirstTeam, T.Teams().FillLeadSelect(GlobalAllItem(), S.PairFirst));
    FillItemCombo(cbxSecondTeam, T.Teams().FillLeadSelect(GlobalAllItem(), S.PairSecond));
    const TSettings* Settings = GlobalSettings();
    // Only the places that have matches: any other would list nothing.
    FillItemCombo(cbxLocation,
                  FillLocations(AllLocationsItem(), &T.Stadiums(), &T.Cities(), T.Countries(),
                                false, Settings && Settings->TreeLocationList(), S.Venue,
                                &T.CountryUsage()));
    cbxLocation->setProperty("Tag", BroadestLevelShown(true, true, true));
}

void TMatchFilterFrame::FreeObjects() {
    FMatches.Clear();
}

void TMatchFilterFrame::Calculate() {
    ComputeFilteredMatches(ProcessorSourceOf(RequireFrameTournament()), Filter(), FMatches);
}

void TMatchFilterFrame::CreateReportObjects() {
    // The stat grid is created on the first report and reused afterwards.
    if (!StatGrid())
        SetGrid(std::make_unique<TStatGrid>(&Grid()));
    // The filter view always has the stage column.
    CreateMatchColumns(Grid(), true);
}

void TMatchFilterFrame::UpdateContent() {
    TKVTStringGrid& G = Grid();
    const int Count = FMatches.Count();
    G.SetRowCount(Count + 1);
    for (int I = 0; I < Count; ++I) {
        TMatch* M = FMatches.Match(I);
        SetStatStr(G, 0, DateToTextOrUnknown(M->Date), I + 1);
        SetMatchCells(G, I + 1, M, true);
    }
}

// Adds the venue's full name, then the team pair with "###" for a side that is not chosen, e.g.
// "Lions - ###".
std::string TMatchFilterFrame::ReportDetails(const std::string& Separator) const {
    std::string Details;
    const TMatchSelection& F = Filter().Selection;
    if (F.Venue && F.Venue->IsValid())
        Details += Separator + " " + LocationFullName(F.Venue);
    const bool First = IsValidTeam(F.PairFirst);
    const bool Second = IsValidTeam(F.PairSecond);
    if (First || Second)
        Details += Separator + (First ? F.PairFirst->GetDisplayName() : std::string("###")) +
                   " - " + (Second ? F.PairSecond->GetDisplayName() : std::string("###"));
    return Details + TGridFrame::ReportDetails(Separator);
}

TLText TMatchFilterFrame::TableStatus() const {
    return MakeLTextNumber("cntMatchesPlayed", FMatches.Count());
}

// Every first-team item is dumped against every location, with the second team at its first item.
// Five teams and three locations give 15 dumps per dump filter; all three combos get their indices
// back afterwards.
void TMatchFilterFrame::SaveDumpToStream(TTextFileStream& Stream) {
    const int FirstTeam = cbxFirstTeam->currentIndex();
    const int SecondTeam = cbxSecondTeam->currentIndex();
    const int Location = cbxLocation->currentIndex();
    ForEachDumpFilter(*this, [&] {
        for (int T = 0; T < cbxFirstTeam->count(); ++T)
            for (int L = 0; L < cbxLocation->count(); ++L) {
                SetComboIndexSilently(cbxFirstTeam, T);
                SetComboIndexSilently(cbxSecondTeam, 0);
                SetComboIndexSilently(cbxLocation, L);
                AppendTableDump(*this, Stream);
            }
    });
    SetComboIndexSilently(cbxFirstTeam, FirstTeam);
    SetComboIndexSilently(cbxSecondTeam, SecondTeam);
    SetComboIndexSilently(cbxLocation, Location);
}

void TMatchFilterFrame::ItemRemoved(TKVTObject* Item) {
    TGridFrame::ItemRemoved(Item);
    // Nothing of the view may reach an item that leaves the tournament.
    TMatchSelection& F = Filter().Selection;
    // The item is also taken out of the combos, out of FMatches and out of the grid cells.
    if (F.PairFirst == Item)
        F.PairFirst = TTeam::Null();
    if (F.PairSecond == Item)
        F.PairSecond = TTeam::Null();
    if (F.Venue == Item)
        F.Venue = TLocation::Null();
    for (QComboBox* Combo : {cbxFirstTeam, cbxSecondTeam, cbxLocation})
        RemoveComboObject(Combo, Item);
    FMatches.Remove(Item);
    ForgetCellObject(Grid(), Item);
}

// Only teams are followed; when NewItem is not a team, nothing here changes.
void TMatchFilterFrame::ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
    TGridFrame::ItemReplaced(OldItem, NewItem);
    auto* Team = dynamic_cast<TTeam*>(NewItem);
    if (!Team)
        return;
    TMatchSelection& S = Filter().Selection;
    if (S.PairFirst == OldItem)
        S.PairFirst = Team;
    if (S.PairSecond == OldItem)
        S.PairSecond = Team;
}

// ---- TMatchListTable --------------------------------------------------------------------------

TMatch* TMatchListTable::RowMatch(int Row) const {
    // The match is the object of the last column; fixed rows and rows past the end give null.
    if (Row < Grid->FixedRows() || Row >= Grid->RowCount())
        return nullptr;
    return dynamic_cast<TMatch*>(Grid->Objects(Grid->ColCount() - 1, Row));
}

// True under fixed rows and under the last body row, and where this row and the next differ in
// date or either has no match. With two matches on one day in rows 1 and 2, row 1 gets no line and
// row 2, the last row, gets one.
bool TMatchListTable::DayLineUnder(int Row) const {
    if (Row < Grid->FixedRows())
        return true;
    if (Row >= 1 && Row == Grid->RowCount() - 1)
        return true;
    const TMatch* This = RowMatch(Row);
    const TMatch* Next = RowMatch(Row + 1);
    return !This || !Next || !(This->Date == Next->Date);
}

// Row R gets a top border when a day line lies under row R-1, so the first body row, below a fixed
// row, always gets one.
void TMatchListTable::GetRowCSSClass(int Row, std::string& Class) {
    Class = "StatFormBody";
    if (DayLineUnder(Row - 1))
        Class += " FormBorderTop";
}

// ---- TMatchListFrame --------------------------------------------------------------------------

TMatchListFrame::TMatchListFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TSimpleGridFrame(Owner, std::move(Host)) {
    SetTitle("capMatchList");
    // FTable keeps a raw pointer to the table before SetGrid takes ownership of it.
    auto Table = std::make_unique<TMatchListTable>(&Grid());
    FTable = Table.get();
    SetGrid(std::move(Table));
    Grid().SetColCount(3);
    Grid().SetFixedCols(0);
    Grid().SetOptions(Grid().Options() + goRowSelect + goHorzLine);
    // Horizontal lines are drawn exactly where DayLineUnder says, whatever the default decision
    // was.
    Grid().OnDrawHorzLine = [this](TKVTCustomGrid*, int ARow, bool& ADraw) {
        ADraw = FTable->DayLineUnder(ARow);
    };

    tbTableToolBar = new QToolBar(this);
    tbTableToolBar->setObjectName("tbTableToolBar");
    btViewMatch = NewToolButton(tbTableToolBar, "btViewMatch", "capViewMatch", 13);
    btEditMatch = NewToolButton(tbTableToolBar, "btEditMatch", "capEditMatch", 45);
    btNewMatch = NewToolButton(tbTableToolBar, "btNewMatch", "capNewMatch", 43);
    btDeleteMatch = NewToolButton(tbTableToolBar, "btDeleteMatch", "capDeleteMatch", 44);
    layout()->addWidget(tbTableToolBar);
    // Each button calls its handler through a member pointer, inside Guarded.
    const std::pair<QToolButton*, void (TMatchListFrame::*)()> Buttons[] = {
        {btViewMatch, &TMatchListFrame::btViewMatchClick},
        {btEditMatch, &TMatchListFrame::btEditMatchClick},
        {btNewMatch, &TMatchListFrame::btNewMatchClick},
        {btDeleteMatch, &TMatchListFrame::btDeleteMatchClick},
    };
    for (const auto& [Button, Click] : Buttons)
        connect(Button, &QToolButton::clicked, this,
                [this, Click] { Guarded(this, [&] { (this->*Click)(); }); });
}

// Counts the tournament's matches rather than the grid rows; 0 without a tournament.
TLText TMatchListFrame::TableStatus() const {
    const TTournament* T = FrameTournament();
    return MakeLTextNumber("cntMatchesPlayed", T ? T->Matches().Count() : 0);
}

bool TMatchListFrame::IsNotEmpty() {
    const TTournament* T = FrameTournament();
    return T && T->Matches().Count() > 0;
}

// The stage column only when the tournament has several stages.
void TMatchListFrame::CreateReportObjects() {
    CreateMatchColumns(Grid(), !RequireFrameTournament().Options().HasSingleStage());
}

void TMatchListFrame::UpdateContent() {
    TKVTStringGrid& G = Grid();
    const TMatchList& Matches = RequireFrameTournament().Matches();
    // Three columns means CreateReportObjects added the stage column.
    const bool WithStage = G.ColCount() == 3;
    const int Count = Matches.Count();
    G.SetRowCount(Count + 1);
    const TMatch* Previous = nullptr;
    for (int I = 0; I < Count; ++I) {
        TMatch* M = Matches.Match(I);
        // The date is written only when it differs from the previous match's date; a second match
        // on the same date gets an empty date cell.
        const bool NewDay = !Previous || !(Previous->Date == M->Date);
        SetStatStr(G, 0, NewDay ? DateToTextOrUnknown(M->Date) : std::string(), I + 1);
        SetMatchCells(G, I + 1, M, WithStage);
        Previous = M;
    }
}

void TMatchListFrame::ItemRemoved(TKVTObject* Item) {
    TSimpleGridFrame::ItemRemoved(Item);
    ForgetCellObject(Grid(), Item);
}

// The match of the grid's current row; null when that row is a fixed row.
TMatch* TMatchListFrame::CurrentMatch() const {
    return FTable->RowMatch(Grid().Row());
}

void TMatchListFrame::btViewMatchClick() {
    if (TMatch* M = CurrentMatch())
        UiServices().OpenView(vkMatchSheet, M);
}

void TMatchListFrame::btEditMatchClick() {
    if (TMatch* M = CurrentMatch())
        UiServices().EditMatch(M);
}

void TMatchListFrame::btNewMatchClick() {
    // The editor takes a null match as a new one.
    UiServices().EditMatch(nullptr);
}

void TMatchListFrame::btDeleteMatchClick() {
    if (TMatch* M = CurrentMatch())
        DeleteMatch(M);
}

// ---- Openers ----------------------------------------------------------------------------------

void RegisterMatchListViews() {
    // The passed filter's selector is applied first, then the object narrows the view. A stage
    // sets the stage and resets the team. A team with a filter keeps the filter's dates and sides,
    // while a team without one also resets them. Anything else looks up empty names for both
    // teams.
    const auto OpenFilter = [](TKVTObject* Obj, const TViewParams& Params) {
        TStdForm* Form = OpenSelectorFrameForm<TMatchFilterFrame>();
        auto* Frame = static_cast<TMatchFilterFrame*>(Form->GetFrame());
        if (Params.Filter)
            Frame->SetSelector(*Params.Filter);
        if (auto* Stage = dynamic_cast<TStage*>(Obj))
            Frame->SetStage(Stage);
        else if (const auto* Team = dynamic_cast<const TTeam*>(Obj); Team && Params.Filter)
            Frame->SetTeam2(Team->ShortName());
        else if (Team)
            Frame->SetTeam(Team->ShortName());
        else
            Frame->SetTeams(std::string(), std::string());
        Form->ShowCascaded();
    };
    // Each view opener is registered with the frame's Available check.
    RegisterViewOpener(vkMatchList, OpenFilter, &TMatchFilterFrame::Available);
    RegisterViewOpener(
        vkAllMatches,
        [](TKVTObject*, const TViewParams&) { OpenFrameForm<TMatchListFrame>()->ShowCascaded(); },
        &TMatchListFrame::Available);
}
