/*
 * Shows the standings of a round-robin stage up to a picked date on two tabs: a table of team
 * statistics, and a cross table in which the cell at a row team and a column team holds a
 * TH2HMatchList and a text of official scores, each followed by "|". TMatchGridTable splits that
 * text into lines, one per match of the list in the same order, and uses the same line layout for
 * drawing, hit-testing clicks and the HTML export, greying matches whose stage is not the table's.
 * An update runs Calculate (teams, matches, corrections text), then CreateReportObjects (columns),
 * UpdateContent (rows, cell lists, scores) and ResizeGrid (row heights from the line count). The
 * grid keeps raw pointers to lists owned by FCellLists, so the pointers are unset before the lists
 * go. The two editors are process-wide callables installed by SetTableEditor and
 * SetCorrectionsEditor.
 */
#include "ui/views/StandingsFrame.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "model/Errors.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatInfo.h"
#include "model/TextFile.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "stats/Processor.h"
#include "stats/Standings.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/DatePicker.h"
#include "ui/forms/Resources.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FrameMenus.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/grid/StringGrid.h"
#include "ui/views/StandingsSettings.h"

namespace {

// Must equal the number of entries in TableColumns; CreateReportObjects and UpdateContent both
// loop over it.
constexpr int TableColumnCount = 8;
// Pixel width that ResizeGrid gives each score column of the cross table.
constexpr int ScoreColumnWidth = 24;
// Pixels between a cell's top and its first score line; drawing and click tests both add it, so a
// click lands on the line that was drawn.
constexpr int FirstLineGap = 2;
// Upper bound on the height of the corrections memo, in lines.
constexpr int MemoMaxLines = 4;

// Backgrounds of the top, next and bottom highlight bands of the table, chosen in
// sgMainGetTextStyle.
constexpr std::uint32_t TopBandColor = 0xFFF0F0;
constexpr std::uint32_t NextBandColor = 0xF0E0E0;
constexpr std::uint32_t BottomBandColor = 0xC0B0B0;
// Background of the row and the column of the team whose header was pushed in the cross table.
constexpr std::uint32_t PushedTeamColor = 0xE0E0E0;
// Background of the diagonal cells, where a team meets itself.
constexpr std::uint32_t OwnCellColor = 0x000000;
// Pen for score lines of matches that belong to another stage.
constexpr std::uint32_t BorrowedColor = 0xA0A0A0;

// Place, team, games, wins, draws, losses, goals scored-conceded, points with the correction.
constexpr TColumnStat TableColumns[TableColumnCount] = {
    {siNo, 0, 4},    {siName, 2, 1},   {siGames, 0, 4},          {siWins, 0, 4},
    {siDraws, 0, 4}, {siLosses, 0, 4}, {siGoalDifference, 7, 4}, {siPoints, 4, 4}};
// Place and team columns of the cross table; every other column of it uses ScoreColumn.
constexpr TColumnStat PlaceColumn = {siNo, 0, 0};
constexpr TColumnStat TeamColumn = {siName, 2, 1};
constexpr TColumnStat ScoreColumn = {siScore, 2, 0};

// Function-local static, empty until SetTableEditor installs a callable; while it is empty, the
// edit button's handler returns without doing anything.
TStandingsEditor& TableEditor() {
    static TStandingsEditor Editor;
    return Editor;
}

// Same pattern as TableEditor, installed by SetCorrectionsEditor and used by the correct-points
// button.
TStandingsEditor& CorrectionsEditor() {
    static TStandingsEditor Editor;
    return Editor;
}

// Columns cannot be built without a tournament, so an absent one throws EKVTInternalError instead
// of returning a dangling reference.
const TTourOptions& FrameOptions() {
    const TTournament* Tournament = FrameTournament();
    if (!Tournament)
        throw EKVTInternalError();
    return Tournament->Options();
}

// The stat info comes from the tournament's options, so the columns follow its settings; this
// throws through FrameOptions when there is no tournament.
void AttachColumn(TKVTStringGrid& Grid, int Col, const TColumnStat& S) {
    TObjectFrame::CreateColumn(Grid, Col, *FrameOptions().CreateStatInfo(S.Stat, S.Kind, S.Flags));
}

// Menu handler: opens the match sheet view for the match stored in the menu item.
void OpenMatchSheet(TMyMenuItem& Item) {
    UiServices().OpenView(vkMatchSheet, Item.Object());
}

// The left edge of a text of the width centred in the cell, as the grid centres its texts.
int CentredTextLeft(const QRect& Cell, int Width) {
    // Worked example: a cell with left 10 and width 24 and a text 10 wide gives (10 + 10 + 24 -
    // 10) / 2 = 17, leaving 7 pixels on each side.
    return (Cell.left() + Cell.left() + Cell.width() - Width) / 2;
}

} // namespace

// ---- TH2HMatchList ---------------------------------------------------------------------------

TH2HMatchList::TH2HMatchList(TTeam* RowTeam, TTeam* ColTeam)
    : TMatchList(nullptr), FRowTeam(RowTeam), FColTeam(ColTeam) {}

// ---- TMatchGridTable -------------------------------------------------------------------------

TH2HMatchList* TMatchGridTable::CellList(int Col, int Row) const {
    // Coordinates outside the grid give null; inside, any cell whose object is not a match list
    // (fixed cells, unfilled cells) also gives null through the dynamic_cast.
    if (Col < 0 || Row < 0 || Col >= Grid->ColCount() || Row >= Grid->RowCount())
        return nullptr;
    return dynamic_cast<TH2HMatchList*>(Grid->Objects(Col, Row));
}

// A null match is never borrowed; Stage follows the frame through StageChanged, so after the stage
// is removed every match counts as borrowed.
bool TMatchGridTable::IsBorrowed(const TMatch* Match) const {
    return Match && Match->GetStage() != Stage;
}

// MatchCount only sizes the reservation, with negatives treated as zero. Worked example:
// "2:1|0:0|" has End 7; the first bar at 3 yields "2:1", the next bar at 7 is not below End, so
// "0:0" is the last line. An empty text gives no lines, and a lone "|" gives one empty line.
std::vector<std::string> TMatchGridTable::CellLines(const std::string& Text, int MatchCount) {
    std::vector<std::string> Lines;
    Lines.reserve(static_cast<std::size_t>(std::max(MatchCount, 0)));
    if (Text.empty())
        return Lines;
    // Every score is followed by "|", so the piece after the last one is no line.
    const std::size_t End = Text.back() == '|' ? Text.size() - 1 : Text.size();
    std::size_t Start = 0;
    while (true) {
        const std::size_t Bar = Text.find('|', Start);
        if (Bar == std::string::npos || Bar >= End) {
            Lines.push_back(Text.substr(Start, End - Start));
            return Lines;
        }
        Lines.push_back(Text.substr(Start, Bar - Start));
        Start = Bar + 1;
    }
}

// Shared by drawing, click tests and the row heights in ResizeGrid; changing it moves all three
// together.
int TMatchGridTable::LineHeight() const {
    return Grid->TextHeight() + 2;
}

// Gives the match under the pointer: line K = (y - Top) / LineHeight. For example, with a line
// height of 15 a click 20 pixels below the cell top gives (20 - 2) / 15 = 1, the second match. The
// click must also fall within the centred width of that line's text, else null.
TKVTObject* TMatchGridTable::GetClickObject(TGridCoord Cell, QPoint Point) {
    if (!IsDataCell(Cell.X, Cell.Y))
        return TStatGrid::GetClickObject(Cell, Point);
    const TH2HMatchList* List = CellList(Cell.X, Cell.Y);
    if (!List)
        return nullptr;
    const QRect R = Grid->CellRect(Cell.X, Cell.Y);
    const int Top = R.top() + FirstLineGap;
    // An empty rectangle (cell scrolled out) and a click in the gap above the first line both give
    // no object.
    if (R.isEmpty() || Point.y() < Top)
        return nullptr;
    const int L = LineHeight();
    const std::vector<std::string> Lines = CellLines(Grid->Cells(Cell.X, Cell.Y), List->Count());
    const int K = (Point.y() - Top) / L;
    // Both bounds are checked, so a text and a list that differ in length cannot index past
    // either.
    if (K >= static_cast<int>(Lines.size()) || K >= List->Count())
        return nullptr;
    const int W = Grid->TextWidth(Lines[static_cast<std::size_t>(K)]);
    const int X = CentredTextLeft(R, W);
    if (Point.x() < X || Point.x() >= X + W)
        return nullptr;
    return List->Match(K);
}

// A data cell yields its whole list, even one with no matches, so the context menu can still offer
// a new match between the two teams.
TKVTObject* TMatchGridTable::GetPopupObject(TGridCoord Cell, QPoint Point) {
    if (!IsDataCell(Cell.X, Cell.Y))
        return TStatGrid::GetPopupObject(Cell, Point);
    return CellList(Cell.X, Cell.Y);
}

// Diagonal cells export with the class "dark", as they are drawn dark on screen.
void TMatchGridTable::GetColumnCSSClass(int Col, int Row, std::string& Class) {
    if (IsDiagonalCell(Col, Row)) {
        Class = "dark";
        return;
    }
    TStatGrid::GetColumnCSSClass(Col, Row, Class);
}

// The header row and the place and team columns export as the base grid does; in score cells each
// line is followed by "<BR>", and lines of borrowed matches are wrapped in a span of class
// "borrowed".
void TMatchGridTable::GetCellHTML(int Col, int Row, std::string& HTML) {
    if (Row < 1 || Col < 2) {
        TStatGrid::GetCellHTML(Col, Row, HTML);
        return;
    }
    HTML.clear();
    const TH2HMatchList* List = CellList(Col, Row);
    // A cell without a list exports as empty HTML.
    if (!List)
        return;
    const std::vector<std::string> Lines = CellLines(Grid->Cells(Col, Row), List->Count());
    for (std::size_t K = 0; K < Lines.size(); ++K) {
        const int Index = static_cast<int>(K);
        if (Index < List->Count() && IsBorrowed(List->Match(Index)))
            HTML += "<SPAN class='borrowed'>" + Lines[K] + "</SPAN>";
        else
            HTML += Lines[K];
        HTML += "<BR>";
    }
}

// ---- TStandingsFrame -------------------------------------------------------------------------

TStandingsFrame::TStandingsFrame(QWidget* Owner, const TPackedDate& Date, TStage* Stage,
                                 std::unique_ptr<TFrameParent> Host)
    : TObjectFrame(Owner, std::move(Host)), FStage(Stage) {
    // Layout of the base frame: a top bar with the date label and picker, followed by the content
    // that derived frames add through ContentLayout.
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(2);
    pnMain = new QWidget(this);
    pnMain->setObjectName("pnMain");
    auto* Top = new QHBoxLayout(pnMain);
    Top->setContentsMargins(4, 4, 4, 2);
    lbDate = new QLabel("capStandingsAt:", pnMain);
    lbDate->setObjectName("lbDate");
    dtpDate = new TKVTDatePicker(pnMain);
    dtpDate->setObjectName("dtpDate");
    dtpDate->SetButtons(dbUpperOpen);
    dtpDate->SetDate(Date);
    Top->addWidget(lbDate);
    Top->addWidget(dtpDate);
    Top->addStretch(1);
    FLayout->addWidget(pnMain);
    // Each change of the picked date is handed to MaskChanged.
    connect(dtpDate, &TKVTDatePicker::Changed, this, [this] { MaskChanged(); });
    // Without a stage the title stays empty, matching ReportHeader.
    SetTitleText(Stage ? Stage->GetPath() : std::string());
}

TPackedDate TStandingsFrame::Date() const {
    return dtpDate->GetDate();
}

// After the base update, the picker's default date follows the last match date of the tournament;
// without a tournament the default is left as it was.
void TStandingsFrame::UpdateComponents() {
    TObjectFrame::UpdateComponents();
    if (const TTournament* Tournament = FrameTournament())
        dtpDate->SetDefaultDate(GetLastMatchDate(Tournament->Matches()));
}

std::string TStandingsFrame::ReportHeader(const std::string&) const {
    return FStage ? FStage->GetPath() : std::string();
}

// Only the removal of this frame's own stage matters; other items and null are ignored.
void TStandingsFrame::ItemRemoved(TKVTObject* Item) {
    if (!Item || Item != FStage)
        return;
    // The stage is about to go: nothing may reach it while the window closes.
    FStage = nullptr;
    // StageChanged runs before CloseFrame so derived parts, such as the cross table's stage, drop
    // the pointer first.
    StageChanged();
    Host()->CloseFrame(this);
}

// A replacement is followed only when it is a stage of the same kind as FStageKind; any other
// replacement, null included, closes the frame as a removal does.
void TStandingsFrame::ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
    if (!OldItem || OldItem != FStage)
        return;
    auto* Stage = dynamic_cast<TStage*>(NewItem);
    if (Stage && Stage->GetKind() == FStageKind) {
        FStage = Stage;
        SetTitleText(Stage->GetPath());
        StageChanged();
        return;
    }
    FStage = nullptr;
    StageChanged();
    Host()->CloseFrame(this);
}

// The dump is produced by the derived CreateDump.
void TStandingsFrame::SaveDumpToStream(TTextFileStream& Stream) {
    CreateDump(Stream);
}

// ---- TRoundRobinStandingsFrame ---------------------------------------------------------------

namespace {

// Common setup of both tabs' grids: one fixed header row, FixedCols fixed columns, right-click
// selection and 3D fixed lines.
TKVTStringGrid* NewViewGrid(QWidget* Parent, const char* Name, int ColCount, int FixedCols) {
    auto* Grid = new TKVTStringGrid(Parent);
    Grid->setObjectName(Name);
    Grid->SetColCount(ColCount);
    Grid->SetFixedCols(FixedCols);
    Grid->SetFixedRows(1);
    Grid->SetDefaultIndent(3);
    Grid->SetDefaultRowHeight(17);
    Grid->SetRightClickSelect(true);
    Grid->SetOptions(Grid->Options() + goFixedVertLine + goFixedHorzLine + goFixFix3D +
                     goVarFix3D + goFixVar3D);
    return Grid;
}

} // namespace

TRoundRobinStandingsFrame::TRoundRobinStandingsFrame(QWidget* Owner, const TPackedDate& Date,
                                                     TStage* Stage,
                                                     std::unique_ptr<TFrameParent> Host)
    : TStandingsFrame(Owner, Date, Stage, std::move(Host)) {
    // Lets ItemReplaced accept only round-robin stages as replacements.
    FStageKind = skRoundRobin;

    // ActiveTable picks the table by the current tab, so reports follow the tab the user sees.
    pcTable = new QTabWidget(this);
    pcTable->setObjectName("pcTable");
    pcTable->setDocumentMode(true);
    tsTable = new QWidget;
    tsTable->setObjectName("tsTable");
    tsMatchGrid = new QWidget;
    tsMatchGrid->setObjectName("tsMatchGrid");
    pcTable->addTab(tsTable, dmResources().ilIcons.Icon(3), "capTable");
    pcTable->addTab(tsMatchGrid, dmResources().ilIcons.Icon(25), "capMatchGrid");
    ContentLayout()->addWidget(pcTable, 1);

    auto* TableLayout = new QVBoxLayout(tsTable);
    TableLayout->setContentsMargins(0, 0, 0, 0);
    TableLayout->setSpacing(2);
    // The table has no fixed columns and selects whole rows.
    sgTable = NewViewGrid(tsTable, "sgTable", TableColumnCount, 0);
    sgTable->SetOptions(sgTable->Options() + goRowSelect);
    TableLayout->addWidget(sgTable, 1);
    // Hidden until AfterUpdate finds a corrections text.
    meComment = new QPlainTextEdit(tsTable);
    meComment->setObjectName("meComment");
    meComment->setReadOnly(true);
    meComment->setVisible(false);
    TableLayout->addWidget(meComment);
    auto* Buttons = new QWidget(tsTable);
    Buttons->setObjectName("pnButtons");
    auto* ButtonLayout = new QHBoxLayout(Buttons);
    ButtonLayout->setContentsMargins(4, 2, 4, 4);
    btEditTable = new QPushButton("capEditTable", Buttons);
    btEditTable->setObjectName("btEditTable");
    btCorrectPoints = new QPushButton("capCorrectPoints", Buttons);
    btCorrectPoints->setObjectName("btCorrectPoints");
    ButtonLayout->addWidget(btEditTable);
    ButtonLayout->addWidget(btCorrectPoints);
    ButtonLayout->addStretch(1);
    TableLayout->addWidget(Buttons);

    auto* MatchGridLayout = new QVBoxLayout(tsMatchGrid);
    MatchGridLayout->setContentsMargins(0, 0, 0, 0);
    // Starts with three columns, two of them fixed (place and team); CreateReportObjects sets the
    // real count. Pushing lets header cells be pressed like buttons.
    sgMatchGrid = NewViewGrid(tsMatchGrid, "sgMatchGrid", 3, 2);
    sgMatchGrid->SetOptions(sgMatchGrid->Options() + goPushing);
    MatchGridLayout->addWidget(sgMatchGrid, 1);

    InstallGridHandlers(*sgTable);
    InstallGridHandlers(*sgMatchGrid);
    // Only cells of the header row can be pushed.
    sgMatchGrid->OnCanPush = [](TKVTCustomGrid*, int, int ARow, bool& CanPush) {
        CanPush = ARow == 0;
    };
    sgMatchGrid->OnCellPushed = [this](TKVTCustomGrid*, int ACol, int ARow) {
        Guarded(this, [&] { MatchGridCellPushed(ACol, ARow); });
    };
    // Cells are drawn here because a score cell can hold several lines with their own colours.
    sgMatchGrid->OnDrawCell = [this](TKVTCustomGrid*, QPainter& Canvas, int ACol, int ARow,
                                     const QRect& Rect, TGridDrawState State) {
        MatchGridDrawCell(Canvas, ACol, ARow, Rect, State);
    };
    // The frame's handlers stay; the cross table adds its own steps around them.
    auto BaseDown = sgMatchGrid->OnMouseDown;
    sgMatchGrid->OnMouseDown = [this, BaseDown](TKVTCustomGrid* Sender, Qt::MouseButton Button,
                                                Qt::KeyboardModifiers Shift, int X, int Y) {
        // OnDblClick has no coordinates, so the press position is kept for MatchGridDblClick.
        FMatchGridDownPos = QPoint(X, Y);
        if (BaseDown)
            BaseDown(Sender, Button, Shift, X, Y);
    };
    auto BaseDblClick = sgMatchGrid->OnDblClick;
    // The frame's double-click handler runs first, then the cross table's team highlight.
    sgMatchGrid->OnDblClick = [this, BaseDblClick](TKVTCustomGrid* Sender) {
        if (BaseDblClick)
            BaseDblClick(Sender);
        Guarded(this, [&] { MatchGridDblClick(FMatchGridDownPos); });
    };
    // A cell's list of matches has its own context menu, which the frame does not know.
    auto BaseUp = sgMatchGrid->OnMouseUp;
    sgMatchGrid->OnMouseUp = [this, BaseUp](TKVTCustomGrid* Sender, Qt::MouseButton Button,
                                            Qt::KeyboardModifiers Shift, int X, int Y) {
        // A right click on a score cell shows that cell's match list menu and skips the frame's
        // handler; every other release goes on to the frame's handler. The cursor is reset to an
        // arrow before the menu opens.
        if (Button == Qt::RightButton) {
            const QPoint Pos(X, Y);
            auto* List = dynamic_cast<TH2HMatchList*>(
                FMatchTable->GetPopupObjectAt(sgMatchGrid->MouseCoord(X, Y), Pos));
            if (List) {
                Guarded(this, [&] {
                    sgMatchGrid->viewport()->setCursor(Qt::ArrowCursor);
                    ShowMatchListPopup(List, sgMatchGrid->viewport()->mapToGlobal(Pos));
                });
                return;
            }
        }
        if (BaseUp)
            BaseUp(Sender, Button, Shift, X, Y);
    };

    connect(btEditTable, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btEditTableClick(); }); });
    connect(btCorrectPoints, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btCorrectPointsClick(); }); });

    // FTable wraps the table grid; FMatchTable wraps the cross table and gets the stage for its
    // borrowed test.
    FTable = std::make_unique<TStatGrid>(sgTable);
    FMatchTable = std::make_unique<TMatchGridTable>(sgMatchGrid, Stage);
}

// The grid is a child widget and outlives this body, so its raw pointers to the cell lists are
// unset before FCellLists frees them.
TRoundRobinStandingsFrame::~TRoundRobinStandingsFrame() {
    FreeCellLists();
}

TRoundRobinStage* TRoundRobinStandingsFrame::RoundRobinStage() const {
    return dynamic_cast<TRoundRobinStage*>(GetStage());
}

// Keeps the cross table's stage in step with the frame's, null included.
void TRoundRobinStandingsFrame::StageChanged() {
    FMatchTable->Stage = GetStage();
}

// Only data cells (from column 2 and row 1) hold lists; their pointers are unset first, then the
// owning vector is emptied.
void TRoundRobinStandingsFrame::FreeCellLists() {
    const int Cols = sgMatchGrid->ColCount();
    const int Rows = sgMatchGrid->RowCount();
    for (int C = 2; C < Cols; ++C)
        for (int R = 1; R < Rows; ++R)
            if (sgMatchGrid->Objects(C, R))
                sgMatchGrid->SetObjects(C, R, nullptr);
    FCellLists.clear();
}

// Paired with UnlockReports: both tables begin and end their updates together.
void TRoundRobinStandingsFrame::LockReports() {
    FTable->BeginUpdate();
    FMatchTable->BeginUpdate();
}

void TRoundRobinStandingsFrame::FreeObjects() {
    FreeCellLists();
}

void TRoundRobinStandingsFrame::FreeReportObjects() {
    FTable->FreeColumnObjects();
    FMatchTable->FreeColumnObjects();
}

// The all-matches setting is read once per calculation, so UpdateContent and ResizeGrid use the
// same value. Without a tournament or a round-robin stage everything is emptied and the table
// counts as auto-calculated.
void TRoundRobinStandingsFrame::Calculate() {
    FAllMatchesInCell = AllMatchesInCellSetting();
    TTournament* Tournament = FrameTournament();
    TRoundRobinStage* Stage = RoundRobinStage();
    if (!Tournament || !Stage) {
        FTeams.Clear();
        FRows.clear();
        FMatches.Clear();
        FCorrectionsText.clear();
        FAutoCalculated = true;
        return;
    }
    // Fills the teams in standing order, the matches up to the picked date and the corrections
    // text; the result tells whether the table was calculated automatically, as TableStatus shows.
    FAutoCalculated = ComputeRoundRobinTable(ProcessorSourceOf(*Tournament), *Stage, Date(),
                                             FCorrectionsText, &FMatches, FTeams);
    FRows = StandingsRows(FTeams);
}

void TRoundRobinStandingsFrame::CreateReportObjects() {
    sgTable->SetColCount(TableColumnCount);
    for (int C = 0; C < TableColumnCount; ++C)
        AttachColumn(*sgTable, C, TableColumns[C]);
    // One score column per team after place and team; for example four teams give 6 columns. An
    // empty frame keeps 3 columns.
    const int Cols = IsNotEmpty() ? FTeams.Count() + 2 : 3;
    sgMatchGrid->SetColCount(Cols);
    AttachColumn(*sgMatchGrid, 0, PlaceColumn);
    AttachColumn(*sgMatchGrid, 1, TeamColumn);
    for (int C = 2; C < Cols; ++C)
        AttachColumn(*sgMatchGrid, C, ScoreColumn);
}

void TRoundRobinStandingsFrame::UpdateHeaders() {
    WriteColumnHeaders(*sgTable);
    WriteColumnHeaders(*sgMatchGrid);
}

void TRoundRobinStandingsFrame::EmptyTable() {
    FTable->ClearRows();
    FMatchTable->ClearRows();
}

// The list must already exist from UpdateContent, else EKVTInternalError is thrown. The match is
// added to the list and its score plus "|" to the text at the same time, so line K of the text is
// match K of the list.
void TRoundRobinStandingsFrame::AppendToCell(int Col, int Row, TMatch* Match, TSide Side) {
    TH2HMatchList* List = FMatchTable->CellList(Col, Row);
    if (!List)
        throw EKVTInternalError();
    List->Add(Match);
    sgMatchGrid->SetCells(Col, Row,
                          sgMatchGrid->Cells(Col, Row) +
                              Match->GetScoreTextForMode(smOfficial, Side) + "|");
}

// Rows 1 to N hold the teams in FTeams order; row 0 is the header.
void TRoundRobinStandingsFrame::UpdateContent() {
    const int N = FTeams.Count();
    sgTable->SetRowCount(N + 1);
    for (int I = 1; I <= N; ++I) {
        TTeam* Team = FTeams.Team(I - 1);
        SetStatStr(*sgTable, 0, TSettings::GetPlaceText(I), I);
        SetItemCell(*sgTable, 1, Team, I);
        for (int C = 2; C < TableColumnCount; ++C)
            SetStatCell(*sgTable, C, Team, I);
    }

    sgMatchGrid->SetRowCount(N + 1);
    // One list per data cell, the diagonal included: N * N lists.
    FCellLists.reserve(static_cast<std::size_t>(N) * static_cast<std::size_t>(N));
    // Column C stands for team C - 2 and row R for team R - 1; the row team is the host that
    // PopupMatchList offers for a new match.
    for (int C = 2; C < N + 2; ++C)
        for (int R = 1; R <= N; ++R) {
            FCellLists.push_back(
                std::make_unique<TH2HMatchList>(FTeams.Team(R - 1), FTeams.Team(C - 2)));
            sgMatchGrid->SetObjects(C, R, FCellLists.back().get());
            // Each cell's text starts empty, so AppendToCell builds it from nothing.
            sgMatchGrid->SetCells(C, R, std::string());
        }
    // Zero-based index of each team in FTeams, used to place matches.
    std::unordered_map<const TTeam*, int> Position;
    for (int I = 1; I <= N; ++I) {
        TTeam* Team = FTeams.Team(I - 1);
        Position.emplace(Team, I - 1);
        SetStatStr(*sgMatchGrid, 0, TSettings::GetPlaceText(I), I);
        SetItemCell(*sgMatchGrid, 1, Team, I);
        // The header of column I + 1 shows I, the number of the team in row I.
        sgMatchGrid->SetCells(I + 1, 0, std::to_string(I));
    }

    const TRoundRobinStage* Stage = RoundRobinStage();
    // A mirrored match is also shown in the guest's row with the guest-side score; that holds when
    // the setting asks for all matches in each cell, or when a single round gives one match per
    // pair.
    const bool Mirrored = FAllMatchesInCell || (Stage && Stage->Rounds == 1);
    for (int I = 0; I < FMatches.Count(); ++I) {
        TMatch* Match = FMatches.Match(I);
        const auto Host = Position.find(Match->GetHostTeam());
        const auto Guest = Position.find(Match->GetGuestTeam());
        // Matches with a team missing from the table, or with a team against itself, get no cell.
        if (Host == Position.end() || Guest == Position.end() || Host->second == Guest->second)
            continue;
        const int H = Host->second;
        const int G = Guest->second;
        // Worked example: host at index 0 and guest at index 2 go to cell (4, 1); mirrored, the
        // match also goes to cell (2, 3).
        AppendToCell(G + 2, H + 1, Match, sdHost);
        if (Mirrored)
            AppendToCell(H + 2, G + 1, Match, sdGuest);
    }
}

// Rows grow by one line height for each line beyond the first. Worked example: four rounds without
// the all-matches setting give (4 + 1) / 2 = 2 lines, so the default height plus one line height;
// with the setting, four lines. An invalid or absent stage keeps the default height.
void TRoundRobinStandingsFrame::ResizeGrid() {
    FTable->FormatColumns();
    FMatchTable->FormatColumn(0);
    FMatchTable->FormatColumn(1);
    for (int C = 2; C < sgMatchGrid->ColCount(); ++C) {
        sgMatchGrid->SetColWidths(C, ScoreColumnWidth);
        // Centred alignment matches CentredTextLeft, which drawing and click tests use.
        if (TGridColumn* Column = sgMatchGrid->GetColObject<TGridColumn>(C))
            Column->Alignment = caCenter;
    }
    int Height = sgMatchGrid->DefaultRowHeight();
    const TRoundRobinStage* Stage = RoundRobinStage();
    if (Stage && Stage->IsValid()) {
        const int Lines = FAllMatchesInCell ? Stage->Rounds : (Stage->Rounds + 1) / 2;
        Height += FMatchTable->LineHeight() * std::max(Lines - 1, 0);
    }
    for (int R = 1; R < sgMatchGrid->RowCount(); ++R)
        sgMatchGrid->SetRowHeights(R, Height);
}

void TRoundRobinStandingsFrame::UnlockReports() {
    FTable->EndUpdate(IsNotEmpty());
    FMatchTable->EndUpdate(IsNotEmpty());
}

// Unsets the grid's pointers and empties the data first, then closes both updates with false, as
// UnlockReports does for an empty frame.
void TRoundRobinStandingsFrame::CycleAborted() {
    TStandingsFrame::CycleAborted();
    // Rows may still point at objects of the failed step: none may stay clickable.
    FreeCellLists();
    FTeams.Clear();
    FRows.clear();
    FMatches.Clear();
    FTable->ClearRows();
    FMatchTable->ClearRows();
    FTable->EndUpdate(false);
    FMatchTable->EndUpdate(false);
}

void TRoundRobinStandingsFrame::AfterUpdate() {
    // Every line of the text ends with a line break, which would show as an empty last line.
    const QString Memo = ToQString(FCorrectionsText).trimmed();
    meComment->setPlainText(Memo);
    // Worked example: "a\nb" has one line break and gives 2 lines; six lines are capped at 4; an
    // empty text gives 1, but the memo is then hidden.
    const int Lines = std::clamp(static_cast<int>(Memo.count('\n')) + 1, 1, MemoMaxLines);
    SetMemoHeightInLines(meComment, Lines);
    // Visibility depends on the untrimmed text, so a text of only blanks still shows the memo.
    meComment->setVisible(!FCorrectionsText.empty());
    // The table can be edited only when the picked date is upper-open; IsDateUpperOpen has more
    // outcomes than true and false, and only lTrue enables the button.
    btEditTable->setEnabled(IsDateUpperOpen(Date()) == lTrue);
    TStandingsFrame::AfterUpdate();
}

// The key follows FAutoCalculated as set by Calculate.
TLText TRoundRobinStandingsFrame::TableStatus() const {
    return MakeLTextKey(FAutoCalculated ? "capAutoCalculatedTable" : "capManuallyCalculatedTable");
}

TStatGrid& TRoundRobinStandingsFrame::ActiveTable() const {
    if (pcTable->currentWidget() == tsMatchGrid)
        return *FMatchTable;
    return *FTable;
}

// Every '&' is removed from the tab text, so the caption reads plainly in reports.
std::string TRoundRobinStandingsFrame::PageCaption(QWidget* Page) const {
    QString Caption = pcTable->tabText(pcTable->indexOf(Page));
    return FromQString(Caption.remove(QLatin1Char('&')));
}

// Saves only the visible tab, headed by its caption and the stage path.
void TRoundRobinStandingsFrame::SaveStatReport(const std::string& FileName) {
    const std::string Header = PageCaption(pcTable->currentWidget()) + " - " + ReportHeader(" - ");
    SaveGridReport(ActiveTable(), FileName, FrameTitle(), Header, ReportDetails(" / "));
}

// A dump runs a full update and then writes both tabs, whichever is visible; nothing is written
// when the frame is empty. processEvents then lets the event loop handle what is pending.
void TRoundRobinStandingsFrame::CreateDump(TTextFileStream& Stream) {
    FullUpdate();
    if (IsNotEmpty()) {
        const std::string Path = ReportHeader(" - ");
        WriteTextReport(*FTable, Stream, FrameTitle(), PageCaption(tsTable) + " - " + Path,
                        ReportDetails(" / "));
        WriteTextReport(*FMatchTable, Stream, FrameTitle(),
                        PageCaption(tsMatchGrid) + " - " + Path, ReportDetails(" / "));
    }
    QCoreApplication::processEvents();
}

// Does nothing without a stage, a tournament or an installed editor; the tournament is committed
// after the editor returns.
void TRoundRobinStandingsFrame::btEditTableClick() {
    TRoundRobinStage* Stage = RoundRobinStage();
    TTournament* Tournament = FrameTournament();
    if (!Stage || !Tournament || !TableEditor())
        return;
    TableEditor()(*this, *Stage);
    Tournament->Commit();
}

// Unlike the table editor, no commit follows here.
void TRoundRobinStandingsFrame::btCorrectPointsClick() {
    TRoundRobinStage* Stage = RoundRobinStage();
    if (!Stage || !CorrectionsEditor())
        return;
    CorrectionsEditor()(*this, *Stage);
}

// Column C stands for team C - 2, which sits in row C - 1; for example pushing column 3 highlights
// row 2 and column 3. Columns 0 and 1 give -1, which clears the highlight.
void TRoundRobinStandingsFrame::MatchGridCellPushed(int ACol, int) {
    FPushedTeamRow = ACol > 1 ? ACol - 1 : -1;
    sgMatchGrid->InvalidateGrid();
}

// A double click on a diagonal score cell highlights that team as if its header had been pushed;
// the cell comes from the position kept at mouse down.
void TRoundRobinStandingsFrame::MatchGridDblClick(const QPoint& Pos) {
    const TGridCoord Cell = sgMatchGrid->MouseCoord(Pos.x(), Pos.y());
    if (Cell.X > 1 && TMatchGridTable::IsDiagonalCell(Cell.X, Cell.Y))
        MatchGridCellPushed(Cell.X, 0);
}

// The base style applies first; fixed cells and selected cells keep it unchanged.
void TRoundRobinStandingsFrame::sgGetTextStyle(TKVTStringGrid& Grid, int ACol, int ARow,
                                               QColor& BkColor, QColor& TextColor,
                                               Qt::Alignment& TextAlign, int& TextIndent,
                                               unsigned State) {
    TStandingsFrame::sgGetTextStyle(Grid, ACol, ARow, BkColor, TextColor, TextAlign, TextIndent,
                                    State);
    if (ACol < Grid.FixedCols() || ARow < Grid.FixedRows() || (State & gdSelected))
        return;
    if (&Grid == sgTable)
        sgMainGetTextStyle(ARow, BkColor, State);
    else if (&Grid == sgMatchGrid)
        MatchGridGetTextStyle(ACol, ARow, BkColor, State);
}

// Rows 1 to Top get the top band, the next Next rows the next band, and the last Bottom rows the
// bottom band. Worked example: 11 rows (10 teams), Top 1, Next 2, Bottom 2 give row 1, rows 2 and
// 3, and rows 9 and 10 (from 11 - 2). Where bands overlap, the earlier test wins.
void TRoundRobinStandingsFrame::sgMainGetTextStyle(int ARow, QColor& BkColor, unsigned) {
    const TRoundRobinStage* Stage = RoundRobinStage();
    if (!Stage || !Stage->IsValid())
        return;
    const int Top = Stage->HighlightTop;
    const int Next = Stage->HighlightNext;
    const int Bottom = Stage->HighlightBottom;
    if (ARow <= Top)
        BkColor = BGRColor(TopBandColor);
    else if (ARow <= Top + Next)
        BkColor = BGRColor(NextBandColor);
    else if (ARow >= sgTable->RowCount() - Bottom)
        BkColor = BGRColor(BottomBandColor);
}

// Diagonal cells are always dark; otherwise the pushed team's row and its column, FPushedTeamRow +
// 1, are highlighted.
void TRoundRobinStandingsFrame::MatchGridGetTextStyle(int ACol, int ARow, QColor& BkColor,
                                                      unsigned) {
    if (TMatchGridTable::IsDiagonalCell(ACol, ARow)) {
        BkColor = BGRColor(OwnCellColor);
        return;
    }
    if (FPushedTeamRow > 0 && (ARow == FPushedTeamRow || ACol == FPushedTeamRow + 1))
        BkColor = BGRColor(PushedTeamColor);
}

// Fixed cells, and any cell while default drawing is off, are left to the grid. Otherwise the
// background is filled with the brush colour, and each line is drawn centred at the cell top plus
// FirstLineGap plus K line heights, clipped to the cell. Empty lines are skipped but keep their
// slot, so line K stays under match K for click tests.
void TRoundRobinStandingsFrame::MatchGridDrawCell(QPainter& Canvas, int ACol, int ARow,
                                                  const QRect& Rect, unsigned) {
    if (ACol < sgMatchGrid->FixedCols() || ARow < sgMatchGrid->FixedRows() ||
        !sgMatchGrid->DefaultDrawing())
        return;
    const QColor TextColor = Canvas.pen().color();
    Canvas.fillRect(Rect, Canvas.brush().color());
    const TH2HMatchList* List = FMatchTable->CellList(ACol, ARow);
    if (!List)
        return;
    const std::vector<std::string> Lines =
        TMatchGridTable::CellLines(sgMatchGrid->Cells(ACol, ARow), List->Count());
    const QFontMetrics Metrics(Canvas.font());
    const int L = FMatchTable->LineHeight();
    Canvas.save();
    Canvas.setClipRect(Rect, Qt::IntersectClip);
    for (std::size_t K = 0; K < Lines.size(); ++K) {
        if (Lines[K].empty())
            continue;
        const QString Text = ToQString(Lines[K]);
        const int Index = static_cast<int>(K);
        const bool Borrowed = Index < List->Count() && FMatchTable->IsBorrowed(List->Match(Index));
        // Own matches keep the pen the grid set up; borrowed ones are greyed.
        Canvas.setPen(Borrowed ? BGRColor(BorrowedColor) : TextColor);
        const int X = CentredTextLeft(Rect, Metrics.horizontalAdvance(Text));
        const int Top = Rect.top() + FirstLineGap + Index * L;
        Canvas.drawText(QPoint(X, Top + Metrics.ascent()), Text);
    }
    Canvas.restore();
}

// The shared menu is cleared and refilled for this list, and it opens only if any entry was added.
void TRoundRobinStandingsFrame::ShowMatchListPopup(TH2HMatchList* MatchList,
                                                   const QPoint& GlobalPos) {
    QMenu* Menu = SharedPopupMenu();
    ClearPopupMenu(Menu);
    PopupMatchList(MatchList, Menu);
    if (!Menu->actions().isEmpty())
        Menu->popup(GlobalPos);
}

// Each match gives one entry that opens its sheet, or, with the extended setting, a submenu to
// view, edit or delete it. A final entry for a new match between the row team (host) and the
// column team (guest) is added when that setting is on, even for an empty list.
void TRoundRobinStandingsFrame::PopupMatchList(TH2HMatchList* MatchList, QMenu* Menu) {
    const bool Extended = ExtendedPopupMenuSetting();
    const bool ShowNewMatch = ShowNewMatchSetting();
    for (int I = 0; I < MatchList->Count(); ++I) {
        TMatch* Match = MatchList->Match(I);
        const std::string Caption =
            ShortDateToTextOrUnknown(Match->Date) + "   " + Match->GetCaptionShort(sdHost);
        if (!Extended) {
            AddMenuItem(Menu, Caption, -1, OpenMatchSheet, Match);
            continue;
        }
        QMenu* Sub = new QMenu(ToQString(Caption), Menu);
        Menu->addMenu(Sub);
        AddMenuItemByKey(Sub, "capView", -1, OpenMatchSheet, Match);
        AddMenuItemByKey(
            Sub, "capEdit", -1, [](TMyMenuItem& Item) { UiServices().EditMatch(Item.Object()); },
            Match);
        AddMenuItemByKey(
            Sub, "capDelete", -1,
            [](TMyMenuItem& Item) { DeleteMatch(static_cast<TMatch*>(Item.Object())); }, Match);
    }
    if (!ShowNewMatch)
        return;
    // The entry keeps the teams, not the list: a refresh may free the list while the menu is
    // open.
    TTeam* Host = MatchList->RowTeam();
    TTeam* Guest = MatchList->ColTeam();
    Menu->addAction(TMyMenuItem::CreateByText(
        MakeLTextParams("msgNewMatch", Host->ShortName(), Guest->ShortName()), -1,
        [this, Host, Guest](TMyMenuItem&) { pmMatchListNewMatch(Host, Guest); }, nullptr, Menu));
}

// The new match is placed in the frame's current stage.
void TRoundRobinStandingsFrame::pmMatchListNewMatch(TTeam* Host, TTeam* Guest) {
    NewMatchBetween(GetStage(), Host, Guest);
}

// ---- Free operations -------------------------------------------------------------------------

void SetTableEditor(TStandingsEditor Editor) {
    TableEditor() = std::move(Editor);
}

void SetCorrectionsEditor(TStandingsEditor Editor) {
    CorrectionsEditor() = std::move(Editor);
}

// Does nothing without a tournament or a stage.
void NewMatchBetween(TStage* Stage, TTeam* Host, TTeam* Guest) {
    TTournament* Tournament = FrameTournament();
    if (!Tournament || !Stage)
        return;
    // The editor gets the preset as a match of the tournament's list that the list does not
    // hold: it stores a new match of its own and the preset goes.
    TKVTOwner<TMatch> Preset = TMatch::CreateForStage(&Tournament->Matches(), Stage);
    // Host and guest are preset as given; the cross table passes the row team as host.
    Preset->HostTeam = Host;
    Preset->GuestTeam = Guest;
    UiServices().EditMatch(Preset.get());
}

// The opener ignores objects that are not round-robin stages. The date is the filter selection's
// DateTo when a filter is given, else OpenUpperDate.
void RegisterStandingsView() {
    RegisterViewOpener(vkStandings, [](TKVTObject* Obj, const TViewParams& Params) {
        auto* Stage = dynamic_cast<TRoundRobinStage*>(Obj);
        if (!Stage)
            return;
        const TPackedDate Date = Params.Filter ? Params.Filter->Selection.DateTo : OpenUpperDate;
        OpenStageFrameForm<TRoundRobinStandingsFrame>(Stage, Date)->ShowCascaded();
    });
}
