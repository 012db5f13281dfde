/*
 * Builds the match window: a header and a one- or two-line caption above bottom tabs holding a
 * self-drawn info sheet, host and guest player tables, a team statistics table and a read-only
 * comment, plus text and HTML savers for the sheet's rows. UpdateReports rebuilds the sheet from
 * the match, lets the base class refresh the tables, and hides each tab whose content came out
 * empty. The frame keeps a plain pointer to its match; it swaps that pointer when the match is
 * replaced by another match, and otherwise drops it and closes the window. Saving a report uses
 * the grid report on a table page and the sheet savers on the main and comment pages.
 */
#include "ui/views/MatchSheetFrame.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Errors.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/StatInfo.h"
#include "model/StrUtils.h"
#include "model/TextFile.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "ui/base/QtText.h"
#include "ui/forms/ViewArea.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/grid/GridReports.h"
#include "ui/grid/StringGrid.h"

namespace {

// Default row height of every grid made by NewSheetGrid.
constexpr int RowHeight = 17;
// Background of the info grid, converted by BGRColor in the constructor.
constexpr std::uint32_t InfoColor = 0xF0F0F0;
// Initial width and height of the window in OpenMatchForm.
constexpr int FormWidth = 500;
constexpr int FormHeight = 560;
// Count of the fixed player columns in PlayerColumnStats; the user statistics get the columns
// after them.
constexpr int PlayerColumns = 7;
// Indent of the three labels; LayoutCaption adds it to the measured caption width so the fit test
// matches what the label draws.
constexpr int LabelIndent = 4;

// Player, minutes, goals, assists, yellow and red cards, plus/minus; the user statistics follow.
constexpr TColumnStat PlayerColumnStats[PlayerColumns] = {
    {siName, 1, 1},        {siMinutes, 0, 0},  {siGoals, 0, 1},    {siAssists, 0, 1},
    {siYellowCards, 0, 1}, {siRedCards, 0, 1}, {siPlusMinus, 3, 0}};

// The page gets a margin-free vertical layout holding only this grid, so the grid fills the page;
// the new options are added to the grid's existing ones.
TKVTStringGrid* NewSheetGrid(QWidget* Page, const char* Name, int ColCount) {
    auto* Layout = new QVBoxLayout(Page);
    Layout->setContentsMargins(0, 0, 0, 0);
    auto* Grid = new TKVTStringGrid(Page);
    Grid->setObjectName(Name);
    Grid->SetColCount(ColCount);
    Grid->SetDefaultIndent(3);
    Grid->SetDefaultRowHeight(RowHeight);
    Grid->SetOptions(Grid->Options() + goFixedVertLine + goFixedHorzLine + goFixFix3D +
                     goVarFix3D + goFixVar3D);
    Layout->addWidget(Grid);
    return Grid;
}

// An empty table has no header row either.
void SetBodyRows(TKVTStringGrid& Grid, int BodyRows) {
    // The grid keeps one row even when empty; that row is blanked and its objects cleared so no
    // stale text or object pointer stays behind.
    if (BodyRows == 0) {
        Grid.SetFixedRows(0);
        Grid.SetRowCount(1);
        for (int C = 0; C < Grid.ColCount(); ++C) {
            Grid.SetCells(C, 0, std::string());
            Grid.SetObjects(C, 0, nullptr);
        }
        return;
    }
    // Body rows start below the single header row: 3 body rows give 4 rows, with row 0 fixed.
    Grid.SetRowCount(BodyRows + 1);
    Grid.SetFixedRows(1);
}

// The comment's lines as rows of the event list, for its report.
std::vector<TSheetRow> CommentRows(const std::string& Comment) {
    // Each line becomes a spanning cell plus its continuation partner; a trailing '\r' is dropped
    // so CRLF text gives the same lines. "a\r\nb" gives rows "a" and "b", and "a\n" gives only
    // "a", because the loop stops once the rest is empty.
    std::vector<TSheetRow> Rows;
    std::string Rest = Comment;
    while (!Rest.empty()) {
        const std::size_t End = Rest.find('\n');
        std::string Line = Rest.substr(0, End);
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        Rows.push_back({TSheetCell{Line, msSpanRow}, TSheetCell{{}, msContinuation}});
        // With no newline left this was the last line; otherwise the scan resumes just after the
        // newline.
        Rest = End == std::string::npos ? std::string() : Rest.substr(End + 1);
    }
    // An empty comment still yields one empty spanning row, so the savers always get a row.
    if (Rows.empty())
        Rows.push_back({TSheetCell{{}, msSpanRow}, TSheetCell{{}, msContinuation}});
    return Rows;
}

// The class carries its leading space because it is appended directly after "CellName"; left
// alignment adds no class.
std::string AlignClass(std::uint32_t Style) {
    switch (SheetAlignment(Style)) {
    case caCenter:
        return " centeralign";
    case caRight:
        return " rightalign";
    default:
        return {};
    }
}

} // namespace

// ---- Tables -----------------------------------------------------------------------------------

void TTeamStatsGrid::FormatColumn(int Col) {
    // The name column gets the limits 12 and 150, every other column 5 and 60.
    if (Col == 0)
        AutoSizeColumn(0, 12, 150);
    else
        AutoSizeColumn(Col, 5, 60);
}

// ---- Reports of the event list
// ------------------------------------------------------------------

void TMatchSheetTextSaver::Save(TTextFileStream& Stream, const std::string& Title,
                                const std::string& Subtitle) {
    // A spanning row needs only half its length per column, while a split row needs its longer
    // cell. Example: a spanning "Final score" (11) gives 5, and a row "Host"/"Guest" gives 5, so
    // Half is 5 and Inner is 12. That is two columns of 5 plus the two-space gap, enough for the
    // 11 characters.
    WriteTextTableHead(Stream, Title, Subtitle);
    // The two columns are equally wide, as on the screen, and a spanning text fits both.
    std::size_t Half = 0;
    for (const TSheetRow& R : FRows) {
        if (SheetSpan(R[0].Style) == msSpanRow)
            Half = std::max(Half, R[0].Text.size() / 2);
        else
            Half = std::max({Half, R[0].Text.size(), R[1].Text.size()});
    }
    // Half is narrowed to int for PaddedCellText.
    const int Column = static_cast<int>(Half);
    const std::size_t Inner = 2 * Half + 2;
    for (const TSheetRow& R : FRows) {
        if (SheetSpan(R[0].Style) == msSpanRow)
            Stream.WriteLine(
                PaddedCellText(R[0].Text, static_cast<int>(Inner), SheetAlignment(R[0].Style)) +
                "  ");
        else
            Stream.WriteLine(PaddedCellText(R[0].Text, Column, SheetAlignment(R[0].Style)) + "  " +
                             PaddedCellText(R[1].Text, Column, SheetAlignment(R[1].Style)) + "  ");
        // A rule under either cell marks the whole row; it is Inner + 2 wide because every written
        // line ends with two spaces.
        if (SheetBottomLine(R[0].Style) || SheetBottomLine(R[1].Style))
            Stream.WriteLine(std::string(Inner + 2, '-'));
    }
}

// HTML has no per-cell bottom border here: a row's bottom line becomes FormBorderTop on the next
// row through LineAbove, and the first cell's right line becomes FormBorderLeft on the second
// cell. Spanning rows use one cell with colspan 2, and bold cells are wrapped in B tags.
void TMatchSheetHTMLSaver::Save(TTextFileStream& Stream, const std::string& Title,
                                const std::string& Subtitle) {
    const std::string Separator = SeparatorRowHTML(2);
    WriteHTMLTableHead(Stream, 2, Separator, Title, Subtitle);
    auto Cell = [](const TSheetCell& C, const std::string& Class, const std::string& Span) {
        const std::string Text = SheetBold(C.Style) ? "<B>" + C.Text + "</B>" : C.Text;
        return "<TD class='CellName" + AlignClass(C.Style) + Class + "'" + Span + ">" + Text +
               "</TD>";
    };
    bool LineAbove = false;
    for (const TSheetRow& R : FRows) {
        std::string Line =
            std::string("<TR class='StatFormBody") + (LineAbove ? " FormBorderTop" : "") + "'>";
        if (SheetSpan(R[0].Style) == msSpanRow)
            Line += Cell(R[0], "", " colspan='2'");
        else
            Line += Cell(R[0], "", "") +
                    Cell(R[1], SheetRightLine(R[0].Style) ? " FormBorderLeft" : "", "");
        Stream.WriteLine(Line + "</TR>");
        // Recomputed after every row, so it only ever affects the row right after; the last row's
        // line gives way to the closing separator.
        LineAbove = SheetBottomLine(R[0].Style) || SheetBottomLine(R[1].Style);
    }
    Stream.WriteLine(Separator);
    Stream.WriteLine("</TABLE>");
}

// ---- TMatchFrame ------------------------------------------------------------------------------

TMatchFrame::TMatchFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TObjectFrame(Owner, std::move(Host)) {
    // The three labels stand above the tab control, which alone takes the stretch. The second
    // caption label stays hidden until LayoutCaption needs two lines.
    SetTitle("capMatch");
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(2);
    lbMatchHeader = new QLabel(this);
    lbMatchHeader->setObjectName("lbMatchHeader");
    lbMatchName1 = new QLabel(this);
    lbMatchName1->setObjectName("lbMatchName1");
    lbMatchName2 = new QLabel(this);
    lbMatchName2->setObjectName("lbMatchName2");
    lbMatchName2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lbMatchName2->setVisible(false);
    for (QLabel* L : {lbMatchHeader, lbMatchName1, lbMatchName2}) {
        L->setIndent(LabelIndent);
        Layout->addWidget(L);
    }

    pcMatch = new QTabWidget(this);
    pcMatch->setObjectName("pcMatch");
    // Tabs at the bottom of the pages, which is why the tab order below ends at the tab bar.
    pcMatch->setTabPosition(QTabWidget::South);
    pcMatch->setDocumentMode(true);
    // Each page is created without a parent; addTab reparents it into the tab control.
    auto Page = [this](const char* Name, const char* Caption) {
        auto* W = new QWidget;
        W->setObjectName(Name);
        pcMatch->addTab(W, Caption);
        return W;
    };
    tsMain = Page("tsMain", "capMain");
    tsHostTeam = Page("tsHostTeam", "capHostTeam");
    tsGuestTeam = Page("tsGuestTeam", "capGuestTeam");
    tsTeamStats = Page("tsTeamStats", "capTeamStats");
    tsComment = Page("tsComment", "capComment");
    Layout->addWidget(pcMatch, 1);

    // The info grid has no fixed rows or columns and no grid lines, and default drawing is off.
    // sgMatchInfoDrawCell paints every cell from FSheet's styles, including spans and lines.
    sgMatchInfo = NewSheetGrid(tsMain, "sgMatchInfo", 2);
    sgMatchInfo->SetFixedCols(0);
    sgMatchInfo->SetFixedRows(0);
    sgMatchInfo->SetRowCount(1);
    sgMatchInfo->SetGridLineWidth(0);
    sgMatchInfo->SetScrollBars(ssVertical);
    sgMatchInfo->SetColor(BGRColor(InfoColor));
    sgMatchInfo->SetOptions(sgMatchInfo->Options() + goRowSelect);
    sgMatchInfo->SetDefaultDrawing(false);
    NoteHookedGrid(*sgMatchInfo);
    sgMatchInfo->OnDrawCell = [this](TKVTCustomGrid*, QPainter& Canvas, int ACol, int ARow,
                                     const QRect& Rect, TGridDrawState) {
        sgMatchInfoDrawCell(Canvas, ACol, ARow, Rect);
    };
    // Lets eventFilter see the viewport's resizes so the two info columns always split its width.
    sgMatchInfo->viewport()->installEventFilter(this);
    sgHost = NewSheetGrid(tsHostTeam, "sgHost", PlayerColumns);
    sgGuest = NewSheetGrid(tsGuestTeam, "sgGuest", PlayerColumns);
    sgTeamStats = NewSheetGrid(tsTeamStats, "sgTeamStats", 3);
    for (TKVTStringGrid* G : {sgHost, sgGuest, sgTeamStats})
        InstallGridHandlers(*G);

    auto* CommentLayout = new QVBoxLayout(tsComment);
    CommentLayout->setContentsMargins(0, 0, 0, 0);
    meComment = new QPlainTextEdit(tsComment);
    meComment->setObjectName("meComment");
    meComment->setReadOnly(true);
    CommentLayout->addWidget(meComment);
    // The tabs stand below the pages: a page's field comes first, then the tabs themselves,
    // not the page control that stands for them at the head of the pages.
    pcMatch->setFocusProxy(nullptr);
    pcMatch->setFocusPolicy(Qt::NoFocus);
    pcMatch->tabBar()->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(meComment, pcMatch->tabBar());

    // Each player table carries its side (sdHost or sdGuest), which FillPlayerGrid passes on to
    // pick that side's players.
    FHostTable = std::make_unique<TPlayerStatsGrid>(sgHost, sdHost);
    FGuestTable = std::make_unique<TPlayerStatsGrid>(sgGuest, sdGuest);
    FTeamTable = std::make_unique<TTeamStatsGrid>(sgTeamStats);
}

TMatchFrame::~TMatchFrame() = default;

// Only stores the pointer and returns to the main page; UpdateMatchInfo and UpdateContent read
// FMatch whenever they next run.
void TMatchFrame::SetMatch(TMatch* Match) {
    FMatch = Match;
    pcMatch->setCurrentWidget(tsMain);
}

// Host, guest, team: the order used for locking, freeing, aborting and resizing.
std::vector<TStatGrid*> TMatchFrame::Tables() const {
    return {FHostTable.get(), FGuestTable.get(), FTeamTable.get()};
}

void TMatchFrame::LockReports() {
    for (TStatGrid* T : Tables())
        T->BeginUpdate();
}

void TMatchFrame::FreeReportObjects() {
    for (TStatGrid* T : Tables())
        T->FreeColumnObjects();
}

// Each EndUpdate gets true only when that table's last fill produced rows.
void TMatchFrame::UnlockReports() {
    FTeamTable->EndUpdate(!FTeamTable->Empty);
    FHostTable->EndUpdate(!FHostTable->Empty);
    FGuestTable->EndUpdate(!FGuestTable->Empty);
}

// After the base handling, every table is cut down to one blank row, and its update is ended with
// false.
void TMatchFrame::CycleAborted() {
    TObjectFrame::CycleAborted();
    // Rows may still point at objects of the failed step: none may stay clickable.
    for (TStatGrid* T : Tables()) {
        SetBodyRows(*T->Grid, 0);
        T->EndUpdate(false);
    }
}

// Player grids get 7 plus the user statistic count columns: with 2 user statistics, columns 7 and
// 8 are siPlayerUser with kinds 0 and 1. The team grid's columns 1 and 2 both use siGames, but
// UpdateHeaders overwrites their headers and FillTeamGrid writes their values directly.
void TMatchFrame::CreateReportObjects() {
    const TTourOptions& Options = RequireFrameTournament().Options();
    const int UserStats = Options.PlayerStats().Count();
    for (TKVTStringGrid* G : {sgHost, sgGuest}) {
        G->SetColCount(PlayerColumns + UserStats);
        for (int C = 0; C < PlayerColumns; ++C) {
            const TColumnStat& S = PlayerColumnStats[C];
            CreateColumn(*G, C, *Options.NewTotalStatInfo(S.Stat, S.Kind, S.Flags));
        }
        for (int I = 0; I < UserStats; ++I)
            CreateColumn(*G, PlayerColumns + I,
                         *Options.NewTotalStatInfo(siPlayerUser, static_cast<std::uint8_t>(I), 0));
    }
    CreateColumn(*sgTeamStats, 0, *Options.NewTotalStatInfo(siName, 0, 0));
    for (int C = 1; C < 3; ++C)
        CreateColumn(*sgTeamStats, C, *Options.NewTotalStatInfo(siGames, 0, 0));
}

// The sheet is rebuilt first. Tab visibility reads the Empty flags that FillPlayerGrid and
// FillTeamGrid set, so it comes after the base update.
void TMatchFrame::UpdateReports() {
    UpdateMatchInfo();
    TObjectFrame::UpdateReports();
    pcMatch->setTabVisible(pcMatch->indexOf(tsHostTeam), !FHostTable->Empty);
    pcMatch->setTabVisible(pcMatch->indexOf(tsGuestTeam), !FGuestTable->Empty);
    pcMatch->setTabVisible(pcMatch->indexOf(tsTeamStats), !FTeamTable->Empty);
}

// The sheet is reset on every call. Without a match, a single empty spanning row with a bottom
// line is kept, so the info grid still has a row to paint.
void TMatchFrame::UpdateMatchInfo() {
    FSheet = TMatchSheet();
    if (FMatch)
        BuildMatchSheet(RequireFrameTournament(), *FMatch, FSheet);
    else
        FSheet.Rows.assign(1, {TSheetCell{{}, msSpanRow | msBottomLine},
                               TSheetCell{{}, msContinuation | msBottomLine}});
    LayoutCaption();
    lbMatchHeader->setText(ToQString(FSheet.Header));
    meComment->setPlainText(ToQString(FSheet.Comment));
    pcMatch->setTabVisible(pcMatch->indexOf(tsComment), !FSheet.Comment.empty());

    // The grid's row count must match FSheet.Rows, since the drawing indexes FSheet by row; the
    // cells also receive the plain texts.
    const int Rows = static_cast<int>(FSheet.Rows.size());
    sgMatchInfo->SetRowCount(Rows);
    for (int R = 0; R < Rows; ++R)
        for (int C = 0; C < 2; ++C)
            sgMatchInfo->SetCells(C, R, FSheet.Rows[static_cast<std::size_t>(R)][C].Text);
    FitInfoColumns();
    // With default drawing off, a repaint is forced so the cells are redrawn from the new sheet.
    sgMatchInfo->InvalidateGrid();
}

// If the one-line caption plus indent is narrower than the frame's contents, it goes in the first
// label and the second is cleared and hidden. Otherwise CaptionWithBreak is split at its first
// "\r\n": the part before goes on the first label, the rest on the right-aligned second one.
// Without a break, the second label is shown empty.
void TMatchFrame::LayoutCaption() {
    const QString One = ToQString(FSheet.Caption);
    const int Width = QFontMetrics(lbMatchName1->font()).horizontalAdvance(One) + LabelIndent;
    if (Width < contentsRect().width()) {
        lbMatchName1->setText(One);
        lbMatchName2->clear();
        lbMatchName2->setVisible(false);
        return;
    }
    const std::string& Broken = FSheet.CaptionWithBreak;
    const std::size_t Break = Broken.find("\r\n");
    lbMatchName1->setText(ToQString(Broken.substr(0, Break)));
    lbMatchName2->setText(Break == std::string::npos ? QString()
                                                     : ToQString(Broken.substr(Break + 2)));
    lbMatchName2->setVisible(true);
}

// Each column gets half the viewport width: 301 pixels gives 150 and 150, and the odd pixel is
// left over.
void TMatchFrame::FitInfoColumns() {
    const int Half = sgMatchInfo->viewport()->width() / 2;
    sgMatchInfo->SetColWidths(0, Half);
    sgMatchInfo->SetColWidths(1, Half);
}

// The fit test depends on the frame's width, so the caption is laid out again on every resize.
void TMatchFrame::resizeEvent(QResizeEvent* Event) {
    TObjectFrame::resizeEvent(Event);
    LayoutCaption();
}

bool TMatchFrame::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == sgMatchInfo->viewport() && Event->type() == QEvent::Resize)
        FitInfoColumns();
    return TObjectFrame::eventFilter(Watched, Event);
}

// The cell is cleared first, since default drawing is off. A continuation cell takes its text and
// style from column 0. For a span, Area starts at the span's left edge (col 0 width 150 and line
// width 0 put it 150 left of column 1) and reaches the viewport's right edge. Text is placed in
// Area but clipped to Rect, so each cell paints its own part of one shared line.
void TMatchFrame::sgMatchInfoDrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    Canvas.fillRect(Rect, Canvas.brush().color());
    if (ARow < 0 || ARow >= static_cast<int>(FSheet.Rows.size()) || ACol < 0 || ACol > 1)
        return;
    const TSheetRow& Row = FSheet.Rows[static_cast<std::size_t>(ARow)];
    const std::uint32_t Own = Row[static_cast<std::size_t>(ACol)].Style;
    // A continuation cell shows its part of the spanning cell to its left.
    const int Source = SheetSpan(Own) == msContinuation ? 0 : ACol;
    const TSheetCell& Cell = Row[static_cast<std::size_t>(Source)];
    QRect Area = Rect;
    if (SheetSpan(Cell.Style) == msSpanRow) {
        int Left = Rect.left();
        for (int C = Source; C < ACol; ++C)
            Left -= sgMatchInfo->ColWidths(C) + sgMatchInfo->GridLineWidth();
        Area = QRect(
            QPoint(Left, Rect.top()),
            QPoint(std::max(sgMatchInfo->viewport()->width() - 1, Rect.right()), Rect.bottom()));
    }
    QFont Font = Canvas.font();
    Font.setBold(SheetBold(Cell.Style));
    Canvas.setFont(Font);
    const QFontMetrics Metrics(Font);
    const QString Text = ToQString(Cell.Text);
    const int Width = Metrics.horizontalAdvance(Text);
    const int Indent = sgMatchInfo->DefaultIndent();
    int X = Area.left() + Indent;
    // Right and centre alignment are measured across Area, so a spanning text is placed within the
    // whole row, not one cell.
    if (SheetAlignment(Cell.Style) == caRight)
        X = Area.right() - Width - Indent;
    else if (SheetAlignment(Cell.Style) == caCenter)
        X = (Area.left() + Area.right() - Width) / 2;
    Canvas.save();
    Canvas.setClipRect(Rect, Qt::IntersectClip);
    Canvas.drawText(QPoint(X, Area.top() + 2 + Metrics.ascent()), Text);
    Canvas.restore();
    // The right and bottom lines come from the cell's own style, not from the cell it shows, so
    // each half of a span can carry its own lines.
    const QColor Line = sgMatchInfo->VarVarLineColor();
    if (SheetRightLine(Own))
        Canvas.fillRect(QRect(QPoint(Rect.right(), Rect.top()), Rect.bottomRight()), Line);
    if (SheetBottomLine(Own))
        Canvas.fillRect(QRect(QPoint(Rect.left(), Rect.bottom()), Rect.bottomRight()), Line);
}

// The team grid's value columns are labelled host and guest; the player grids' headers come from
// their column objects.
void TMatchFrame::UpdateHeaders() {
    WriteColumnHeaders(*sgHost);
    WriteColumnHeaders(*sgGuest);
    sgTeamStats->SetCells(1, 0, TranslateKey("capHost"));
    sgTeamStats->SetCells(2, 0, TranslateKey("capGuest"));
}

void TMatchFrame::UpdateContent() {
    FillPlayerGrid(*FHostTable);
    FillPlayerGrid(*FGuestTable);
    FillTeamGrid();
}

void TMatchFrame::FillPlayerGrid(TPlayerStatsGrid& Table) {
    TKVTStringGrid& G = *Table.Grid;
    TSumStatTable Rows;
    InitSumStatTable(Rows);
    if (FMatch)
        ComputeMatchSidePlayers(RequireFrameTournament(), *FMatch, Table.Side, Rows);
    const int Count = SumStatTableCount(Rows);
    Table.Empty = Count == 0;
    try {
        SetBodyRows(G, Count);
        for (int I = 0; I < Count; ++I) {
            const TTableStats& Row = SumStatTableRow(Rows, I);
            SetPlayerRefCell(G, 0, Row.Item, I + 1);
            for (int C = 1; C < G.ColCount(); ++C) {
                const TGridColumn* Column = G.GetColObject<TGridColumn>(C);
                SetStatStr(G, C, Column ? Row.AggregateValue(*Column->Main) : std::string(),
                           I + 1);
            }
        }
    } catch (...) {
        FreeSumStatTable(Rows);
        throw;
    }
    FreeSumStatTable(Rows);
}

// Without a match there are no rows, so the team tab ends up hidden; each row's name, host and
// guest texts go to columns 0, 1 and 2.
void TMatchFrame::FillTeamGrid() {
    TKVTStringGrid& G = *sgTeamStats;
    const std::vector<TMatchTeamStatRow> Rows =
        FMatch ? MatchTeamStatRows(RequireFrameTournament(), *FMatch) : std::vector<TMatchTeamStatRow>();
    FTeamTable->Empty = Rows.empty();
    SetBodyRows(G, static_cast<int>(Rows.size()));
    for (std::size_t I = 0; I < Rows.size(); ++I) {
        const int R = static_cast<int>(I) + 1;
        SetStatStr(G, 0, Rows[I].Name, R);
        SetStatStr(G, 1, Rows[I].Host, R);
        SetStatStr(G, 2, Rows[I].Guest, R);
    }
}

void TMatchFrame::ResizeGrid() {
    for (TStatGrid* T : Tables())
        T->FormatColumns();
}

// Without a match the header is the title alone; with one, the title is followed by the separator
// and the match's long caption.
std::string TMatchFrame::ReportHeader(const std::string& Separator) const {
    if (!FMatch)
        return Title();
    return Title() + Separator + FMatch->GetCaptionLong(false, sdHost);
}

// Each part comes with a leading separator, so a non-empty result starts with it. The stage path
// is added only for a valid stage, and the date only when its text is not empty.
std::string TMatchFrame::ReportDetails(const std::string& Separator) const {
    if (!FMatch)
        return {};
    std::string Details;
    if (const TStage* Stage = FMatch->GetStage(); Stage && Stage->IsValid())
        Details += Separator + Stage->GetPath();
    const std::string Date = DateTimeToText(MakePackedDateTime(FMatch->Date, FMatch->Time));
    if (!Date.empty())
        Details += Separator + Date;
    return Details;
}

// Removes every '&' that Qt treats as a shortcut marker in tab text, e.g. "&Main" becomes "Main".
std::string TMatchFrame::PageCaption(QWidget* Page) const {
    QString Caption = pcMatch->tabText(pcMatch->indexOf(Page));
    return FromQString(Caption.remove(QLatin1Char('&')));
}

// A table page saves its grid, titled with the page caption before the header. The main page saves
// the info sheet under the header alone. The comment page saves its lines as spanning rows, again
// with the page caption first.
void TMatchFrame::SaveStatReport(const std::string& FileName) {
    QWidget* Page = pcMatch->currentWidget();
    const std::string Header = ReportHeader(" - ");
    const std::string Details = ReportDetails(" / ");
    const std::pair<QWidget*, TStatGrid*> Tabled[] = {{tsHostTeam, FHostTable.get()},
                                                      {tsGuestTeam, FGuestTable.get()},
                                                      {tsTeamStats, FTeamTable.get()}};
    for (const auto& [TablePage, Table] : Tabled)
        if (Page == TablePage) {
            SaveGridReport(*Table, FileName, FrameTitle(), PageCaption(Page) + " - " + Header,
                           Details);
            return;
        }
    const bool Comment = Page == tsComment;
    const std::vector<TSheetRow> Rows = Comment ? CommentRows(FSheet.Comment) : FSheet.Rows;
    TMatchSheetTextSaver Text(Rows);
    TMatchSheetHTMLSaver HTML(Rows);
    ::SaveGridReport(HTML, Text, FileName, FrameTitle(),
                     Comment ? PageCaption(Page) + " - " + Header : Header, Details);
}

// The base class and both player grids see every removal; only the removal of this frame's own
// match closes the window.
void TMatchFrame::ItemRemoved(TKVTObject* Item) {
    TObjectFrame::ItemRemoved(Item);
    for (TKVTStringGrid* G : {sgHost, sgGuest})
        ForgetCellObject(*G, Item);
    if (!Item || Item != FMatch)
        return;
    // The match is about to be freed: nothing may reach it while the window closes.
    FMatch = nullptr;
    Host()->CloseFrame(this);
}

// A replacement by another match keeps the window open on the new object; a replacement by
// anything else, or by null, closes it as a removal does.
void TMatchFrame::ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
    TObjectFrame::ItemReplaced(OldItem, NewItem);
    if (!OldItem || OldItem != FMatch)
        return;
    auto* Match = dynamic_cast<TMatch*>(NewItem);
    if (Match) {
        FMatch = Match;
        return;
    }
    FMatch = nullptr;
    Host()->CloseFrame(this);
}

// ---- Window -----------------------------------------------------------------------------------

TStdForm* OpenMatchForm(TMatch* Match) {
    // AfterConstruction runs before SetMatch, and the frame is put in the form before sizing. The
    // form is placed at the view area's top-left corner and returned without being shown.
    TStdForm* Form = NewFrameForm();
    auto* Frame = new TMatchFrame(Form, std::make_unique<TFormParent>(Form));
    Frame->AfterConstruction();
    Frame->SetMatch(Match);
    Form->SetFrame(Frame);
    Form->resize(FormWidth, FormHeight);
    Form->move(ViewArea().left(), ViewArea().top());
    return Form;
}

void RegisterMatchSheetView() {
    // The opener ignores the view parameters; an object that is not a match opens nothing.
    RegisterViewOpener(vkMatchSheet, [](TKVTObject* Obj, const TViewParams&) {
        auto* Match = dynamic_cast<TMatch*>(Obj);
        if (!Match)
            return;
        OpenMatchForm(Match)->ShowInPlace();
    });
}
