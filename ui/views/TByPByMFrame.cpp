/*
 * Shows one team's players against the filtered matches. The grid has a name column, one column
 * per match with that match's chosen statistic, and a total column. The frame computes two things
 * in turn: the players with their totals and the match list, then one per-match table in FRows
 * whose row stats become the cells of the matching column. TTByPByMTGrid changes how the match
 * columns export (CSS classes, number headers, centred padding) and how they respond to clicks,
 * while the frame draws the headers itself when opponent names are turned upright. UpdateHeaders
 * copies the opponent-name setting into both the frame and the grid, so drawing, sizing and click
 * testing all follow the same choice.
 */
#include "ui/views/TByPByMFrame.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

#include "model/Errors.h"
#include "model/Match.h"
#include "model/MatchFilter.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/TextFile.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "stats/TableProcessors.h"
#include "ui/base/Navigation.h"
#include "ui/base/QtText.h"
#include "ui/forms/ItemCombos.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/GridHelpers.h"
#include "ui/views/StatChooser.h"
#include "ui/views/TableDumps.h"
#include "ui/views/TeamViews.h"

namespace {

// A column's number is the column index itself, so the first match, at index 0 in column 1, is
// shown as "1".
std::string MatchNumber(int Col) {
    return std::to_string(Col);
}

// [TeamByPlayersByMatches] ShowOpponentNames; "No" without settings.
bool ShowOpponentNames() {
    const TSettings* Settings = GlobalSettings();
    // A missing settings object counts as "No".
    return Settings && Settings->Read(ksShowOpponentNames);
}

// The side from which a match column is seen: the filter's team's.
TSide TeamSide(const TMatch& Match, const TTeam* Team) {
    return Match.GetHostTeam() == Team ? sdHost : sdGuest;
}

} // namespace

// ---- TTByPByMTGrid ---------------------------------------------------------------------------

TTByPByMTGrid::TTByPByMTGrid(TKVTStringGrid* Grid, const TMatchFilter& Filter,
                             const TMatchList& Matches)
    : TStatGrid(Grid), FFilter(Filter), FMatches(Matches) {}

bool TTByPByMTGrid::IsMatchColumn(int Col) const {
    // Only the name column (the first) and the total column (the last) are excluded. With two
    // matches ColCount is 4, so columns 1 and 2 are match columns.
    return Col > 0 && Col < Grid->ColCount() - 1;
}

void TTByPByMTGrid::GetColumnCSSClass(int Col, int Row, std::string& Class) {
    if (!IsMatchColumn(Col)) {
        TStatGrid::GetColumnCSSClass(Col, Row, Class);
        return;
    }
    Class = "CellStatFixed FormBorderLeft";
    // Header cells keep just the base classes. Body cells of a match the filter rejects get the
    // "discountered" prefix, and the others get "played" when their cell holds an object.
    if (Row < Grid->FixedRows())
        return;
    const int Index = Col - 1;
    // A column with no match in the list skips the filter test and is only checked for an object.
    if (Index < FMatches.Count()) {
        // MatchesFilter is given a non-const filter, so it works on a copy and FFilter stays as it
        // is.
        TMatchFilter Copy = FFilter;
        if (!MatchesFilter(*FMatches.Match(Index), Copy)) {
            Class = "discountered " + Class;
            return;
        }
    }
    if (Grid->Objects(Col, Row))
        Class = "played " + Class;
}

void TTByPByMTGrid::GetCellHTML(int Col, int Row, std::string& HTML) {
    // In HTML the match header is always the number, even when the screen shows opponent names.
    if (Row == 0 && IsMatchColumn(Col)) {
        HTML = MatchNumber(Col);
        return;
    }
    TStatGrid::GetCellHTML(Col, Row, HTML);
}

int TTByPByMTGrid::GetColumnTextWidth(int Col) {
    if (!IsMatchColumn(Col))
        return TStatGrid::GetColumnTextWidth(Col);
    // Width is counted in characters and is the largest of the number and the body cells. Column
    // 12 with cells "90" and "" gives 2.
    int Width = static_cast<int>(MatchNumber(Col).size());
    for (int R = 1; R < Grid->RowCount(); ++R)
        Width = std::max(Width, static_cast<int>(Grid->Cells(Col, R).size()));
    return Width;
}

void TTByPByMTGrid::GetPaddedCellText(int Col, int Row, std::string& Text, int Width,
                                      int LineIndex) {
    if (Row != 0 || !IsMatchColumn(Col)) {
        TStatGrid::GetPaddedCellText(Col, Row, Text, Width, LineIndex);
        return;
    }
    // Only the first header line carries the number. Odd padding goes to the left: Width 5 and
    // "12" give Missing 3, so 2 spaces on the left and 1 on the right.
    const std::string Number = LineIndex == 0 ? MatchNumber(Col) : std::string();
    const int Missing = std::max(0, Width - static_cast<int>(Number.size()));
    const int Left = Missing - Missing / 2;
    Text = std::string(static_cast<std::size_t>(Left), ' ') + Number +
           std::string(static_cast<std::size_t>(Missing - Left), ' ');
}

TKVTObject* TTByPByMTGrid::GetClickObject(TGridCoord Cell, QPoint Point) {
    if (!IsMatchColumn(Cell.X))
        return TStatGrid::GetClickObject(Cell, Point);
    // In a match column only the header is clickable. Without web navigation anywhere in the cell
    // counts; with it, the point must be on the text, upright or turned depending on the grid's
    // own ShowOpponentNames field.
    if (Cell.Y != 0)
        return nullptr;
    TKVTObject* Match = GetCellObject(Cell);
    if (!Match || !WebNavigationOn())
        return Match;
    const bool OnText =
        ShowOpponentNames ? PointOnVerticalText(Cell, Point) : PointOnCellText(Cell, Point);
    return OnText ? Match : nullptr;
}

TKVTObject* TTByPByMTGrid::GetPopupObject(TGridCoord Cell, QPoint Point) {
    // Body cells of match columns hand out the TTableStats that UpdateContent stored there.
    // Headers and other columns fall back to the base class.
    if (IsMatchColumn(Cell.X) && Cell.Y >= Grid->FixedRows())
        return GetCellObject(Cell);
    return TStatGrid::GetPopupObject(Cell, Point);
}

// ---- TTByPByMFrame ---------------------------------------------------------------------------

TTByPByMFrame::TTByPByMFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TTeamGridFrame(Owner, std::move(Host)),
      FPlayerList(std::make_unique<TPlayerList>(FrameTournament(), TListOwnership::Shares)),
      FMatchList(std::make_unique<TMatchList>(FrameTournament(), TListOwnership::Shares)) {
    SetTitle("capTeamByPlayersByMatches");
    // The grid is given the frame's filter and match list, which the frame's own Calculate and
    // SetUpFilter keep filling.
    SetGrid(std::make_unique<TTByPByMTGrid>(&Grid(), Filter(), *FMatchList));
    Grid().OnDrawCell = [this](TKVTCustomGrid*, QPainter& Painter, int ACol, int ARow,
                               const QRect& Rect,
                               TGridDrawState) { sgMainDrawCell(Painter, ACol, ARow, Rect); };

    auto* Layout = new QHBoxLayout(pnMain());
    Layout->setContentsMargins(4, 4, 4, 4);
    AddTeamChooser(*Layout);
    // Any change in the chooser goes through MaskChanged, so the next calculation picks up the new
    // statistic.
    Chooser = new TStatChooser(pnMain(), 25, 20, TStatChooser::StatisticOnly);
    Layout->addWidget(Chooser);
    Layout->addStretch(1);
    connect(Chooser, &TStatChooser::Changed, this, [this] { MaskChanged(); });
}

TTByPByMFrame::~TTByPByMFrame() {
    // FreeObjects frees the tables and also empties FRows, so when it has already run, this loop
    // finds nothing to free a second time.
    for (TSumStatTable& Table : FRows)
        FreeSumStatTable(Table);
}

void TTByPByMFrame::SetUpFilter() {
    TTeamGridFrame::SetUpFilter();
    TTeam* Team = SelectedComboTeam(cbxTeam);
    // The combo's team becomes both the filter's team and the first of its pair.
    Filter().Selection.Team = Team;
    Filter().Selection.PairFirst = Team;
}

void TTByPByMFrame::UpdateComponents() {
    TTeamGridFrame::UpdateComponents();
    TTournament& T = RequireFrameTournament();
    TStatChoices Choices;
    // The chooser is refilled with the current player statistics, and the team combo keeps the
    // filter's team selected.
    T.Options().PlayerStats().FillMatchComboBox(Choices);
    Chooser->Fill(Choices);
    FillItemCombo(cbxTeam, T.Teams().FillSelect(Filter().Selection.Team));
}

void TTByPByMFrame::FreeObjects() {
    TTeamGridFrame::FreeObjects();
    for (TSumStatTable& Table : FRows)
        FreeSumStatTable(Table);
    FRows.clear();
}

const TStatInfo& TTByPByMFrame::ChosenStat() const {
    const TStatInfo* Info = Chooser->Selected();
    // A user statistic stays valid only while its Kind is below the number of player statistics:
    // with two defined, Kind 2 falls back to the default. An empty chooser throws.
    if (Info && (Info->Stat != siPlayerUser ||
                 Info->Kind < RequireFrameTournament().Options().PlayerStats().Count()))
        return *Info;
    // Nothing chosen yet, or a user statistic that has gone: the chooser's default.
    const TStatInfo* Default = Chooser->Info(0);
    if (!Default)
        throw EKVTInternalError();
    return *Default;
}

void TTByPByMFrame::Calculate() {
    TTournament& T = RequireFrameTournament();
    const TStatInfo& Chosen = ChosenStat();
    // FTotalInfo sets the total column's format and the sort order, so it must be rebuilt before
    // Sort and CreateReportObjects.
    FTotalInfo = T.Options().CreateStatInfo(Chosen.Stat, Chosen.Kind, 0);
    // The unknown player is created once and reused by later calculations.
    if (!FUnknown)
        FUnknown = NewUnknownPlayer(T);
    ComputeTeamPlayerStats(ProcessorSourceOf(T), Filter(), *FPlayerList, FMatchList.get(),
                           *FUnknown);
    // The second pass is limited to the match list that the first pass just filled, so FRows[M]
    // lines up with match M and so with grid column M + 1.
    TProcessorSource Source = ProcessorSourceOf(T);
    Source.Matches = FMatchList.get();
    ComputeMatchRows(Source, Filter(), FRows);
}

void TTByPByMFrame::Sort() {
    SortByStat(*FPlayerList, *FTotalInfo);
}

void TTByPByMFrame::CreateReportObjects() {
    const TTourOptions& Options = RequireFrameTournament().Options();
    TKVTStringGrid& G = Grid();
    const int Matches = FMatchList->Count();
    // One column per match plus the name and total columns: three matches give five columns, and
    // the match columns show minutes.
    G.SetColCount(Matches + 2);
    CreateColumn(G, 0, *Options.CreateStatInfo(siName, 1, 0));
    for (int C = 1; C <= Matches; ++C)
        CreateColumn(G, C, *Options.CreateStatInfo(siMinutes, 0, 0));
    CreateColumn(G, Matches + 1, *FTotalInfo);
}

bool TTByPByMFrame::IsNotEmpty() {
    // Nothing is shown without at least one match, or when there are no players and the unknown
    // row is missing or empty.
    return FMatchList->Count() > 0 &&
           (FPlayerList->Count() > 0 || (FUnknown && !FUnknown->IsEmpty()));
}

void TTByPByMFrame::UpdateHeaders() {
    // The setting is read once per header update and copied to the grid, so sizing, drawing and
    // click testing cannot disagree until the next update.
    FShowOpponentNames = ShowOpponentNames();
    static_cast<TTByPByMTGrid*>(StatGrid())->ShowOpponentNames = FShowOpponentNames;
    const TTourOptions& Options = RequireFrameTournament().Options();
    TKVTStringGrid& G = Grid();
    const int Last = G.ColCount() - 1;
    const TStatInfo* First = StatGrid()->GetColumnFormat(0);
    SetStatStr(G, 0, First ? Options.GetColumnCaption(*First) : std::string(), 0);
    for (int C = 1; C < Last && C - 1 < FMatchList->Count(); ++C) {
        TMatch* Match = FMatchList->Match(C - 1);
        // The header cell holds the match itself, which GetClickObject returns for clicks on the
        // header.
        G.SetObjects(C, 0, Match);
        SetStatStr(G, C,
                   FShowOpponentNames
                       ? Match->GetOpponentCaption(TeamSide(*Match, Filter().Selection.Team))
                       : MatchNumber(C),
                   0);
    }
    SetStatStr(G, Last, Options.GetColumnCaption(*FTotalInfo), 0);
}

void TTByPByMFrame::UpdateContent() {
    const TUnknownRowListed Unknown(*FPlayerList, *FUnknown);
    TKVTStringGrid& G = Grid();
    const int Count = FPlayerList->Count();
    const int Last = G.ColCount() - 1;
    G.SetRowCount(Count + 1);
    ClearGridCells(&G, 1, 1);
    std::unordered_map<const TItem*, int> RowOf;
    for (int I = 0; I < Count; ++I) {
        TPlayer* P = FPlayerList->Player(I);
        RowOf[P] = I + 1;
        SetItemCell(G, 0, P, I + 1);
        SetStatCell(G, Last, P, I + 1);
    }
    // The shared row of persons who are not valid players belongs to the unknown row.
    const auto UnknownRow = RowOf.find(FUnknown.get());
    const TStatInfo& Chosen = ChosenStat();
    for (std::size_t M = 0; M < FRows.size(); ++M) {
        const int Col = static_cast<int>(M) + 1;
        const TSumStatTable& Table = FRows[M];
        for (int R = 0; R < SumStatTableCount(Table); ++R) {
            TTableStats& Stats = SumStatTableRow(Table, R);
            // Entries past the table's own rows are the combined entry for persons who are not
            // valid players. That entry goes to the unknown row's line, if the unknown row is
            // listed.
            const bool Extra = R >= static_cast<int>(Table.Rows.size());
            const auto It = Extra ? UnknownRow : RowOf.find(Stats.Item);
            if (It == RowOf.end())
                continue;
            SetStatStr(G, Col, Stats.AggregateValue(Chosen), It->second);
            // The cell object is the match stats, which sgGetTextStyle greys and GetPopupObject
            // returns.
            G.SetObjects(Col, It->second, &Stats);
        }
    }
    G.SetObjects(Last, 0, nullptr);
}

void TTByPByMFrame::ResizeGrid() {
    TKVTStringGrid& G = Grid();
    TStatGrid& Table = *StatGrid();
    const int Last = G.ColCount() - 1;
    Table.FormatColumn(0);
    int WidestHeader = 0;
    for (int C = 1; C < Last; ++C) {
        if (TGridColumn* Column = G.GetColObject<TGridColumn>(C))
            Column->SetAlignment('\0', caCenter);
        int Width = 0;
        for (int R = G.FixedRows(); R < G.RowCount(); ++R)
            Width = std::max(Width, G.TextWidth(G.Cells(C, R)));
        // Turned headers need no width; a number across the column does.
        if (!FShowOpponentNames)
            Width = std::max(Width, G.TextWidth(G.Cells(C, 0)));
        // Every match column is at least 15 pixels wide, with 3 pixels of slack over its widest
        // text.
        G.SetColWidths(C, std::max(Width + 3, 15));
        WidestHeader = std::max(WidestHeader, G.TextWidth(G.Cells(C, 0)));
    }
    if (Last > 0)
        Table.FormatColumn(Last);
    int Height = G.DefaultRowHeight();
    if (FShowOpponentNames)
        Height = std::max(Height, WidestHeader + 12);
    G.SetRowHeights(0, Height);
}

void TTByPByMFrame::sgMainDrawCell(QPainter& Painter, int ACol, int ARow, const QRect& Rect) {
    // Only the header row is custom-drawn, and only when opponent names are shown. The name and
    // total headers stay horizontal, on the same baseline near the cell bottom.
    if (ARow != 0 || !FShowOpponentNames)
        return;
    TKVTStringGrid& G = Grid();
    const QString Text = ToQString(G.Cells(ACol, ARow));
    const QFontMetrics Metrics(Painter.font());
    const int Indent = G.DefaultIndent();
    const int Last = G.ColCount() - 1;
    Painter.save();
    Painter.fillRect(Rect, G.FixedColor());
    Painter.setClipRect(Rect, Qt::IntersectClip);
    const int Baseline = Rect.bottom() + 1 - Indent - Metrics.descent();
    if (ACol == 0) {
        Painter.drawText(QPoint(Rect.left() + Indent, Baseline), Text);
    } else if (ACol == Last) {
        const int Width = Metrics.horizontalAdvance(Text);
        Painter.drawText(QPoint((Rect.left() + Rect.right() + 1 - Width) / 2, Baseline), Text);
    } else {
        // Reading upwards from the cell bottom, centred across the column.
        const int Height = Metrics.height();
        // Centres the line of text across the column before turning it: a cell from x 100 to 119
        // with a text height of 14 and an ascent of 11 gives (100 + 120 - 14) / 2 + 11 = 114.
        const int X = (Rect.left() + Rect.right() + 1 - Height) / 2 + Metrics.ascent();
        Painter.translate(X, Rect.bottom() + 1 - Indent);
        Painter.rotate(-90);
        Painter.drawText(QPoint(0, 0), Text);
    }
    Painter.restore();
}

void TTByPByMFrame::sgGetTextStyle(TKVTStringGrid& G, int ACol, int ARow, QColor& BkColor,
                                   QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                                   unsigned State) {
    TTeamGridFrame::sgGetTextStyle(G, ACol, ARow, BkColor, TextColor, TextAlign, TextIndent,
                                   State);
    // Body cells that hold match stats, meaning the player appears in that match's table, get a
    // light grey background unless the cell is selected.
    if (ACol >= G.FixedCols() && ARow >= G.FixedRows() && !(State & gdSelected) &&
        G.Objects(ACol, ARow))
        BkColor = BGRColor(0xE0E0E0);
}

std::string TTByPByMFrame::ReportHeader(const std::string&) const {
    // Reads team name, then the chooser's caption, after the title.
    return Title() + " - " + SelectedComboTeam(cbxTeam)->GetDisplayName() + " - " +
           Chooser->ChoiceCaption(" - ");
}

TLText TTByPByMFrame::TableStatus() const {
    return MakeLTextNumber("cntPlayers", FPlayerList->Count());
}

void TTByPByMFrame::SaveDumpToStream(TTextFileStream& Stream) {
    // For each dump filter, every team in the combo is selected in turn, and one table is appended
    // for each of the chooser's choices.
    ForEachDumpFilter(*this, [&] {
        for (int T = 0; T < cbxTeam->count(); ++T) {
            SetComboIndexSilently(cbxTeam, T);
            Chooser->ForEachChoice([&] { AppendTableDump(*this, Stream); });
        }
    });
}
