/*
 * Builds the team ranking table of the open tournament: a statistic chooser and a Wide check box
 * sit above a grid whose two fixed columns hold place and team name. Calculate fills the team list
 * from the tournament under the frame's filter, CreateReportObjects lays out the columns, Sort
 * orders the list by the column at FSortColumn, and UpdateContent writes the rows. The wide layout
 * has one column per offered statistic, and the narrow one has the chosen statistic plus games.
 * FSortColumn is set from the chooser, from a pushed header or by the narrow layout, and it drives
 * sorting, scrolling and highlighting.
 */
#include "ui/views/TourByTeamFrame.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include "model/Errors.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/TextFile.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "stats/TableProcessors.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/StatGrid.h"
#include "ui/views/StatChooser.h"
#include "ui/views/TableDumps.h"

namespace {

// Place and team name come before every statistic column, so chooser entry i lives at grid column
// i + 2.
constexpr int FixedColumns = 2;

} // namespace

TTourByTFrame::TTourByTFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TGridFrame(Owner, std::move(Host)),
      FTeamList(std::make_unique<TTeamList>(FrameTournament(), TListOwnership::Shares)) {
    SetTitle("capTournamentByTeams");
    Grid().SetColCount(4);
    Grid().SetFixedCols(FixedColumns);
    // goPushing lets header cells act as buttons; the two callbacks below pass those pushes to the
    // sort-column handling.
    Grid().SetOptions(Grid().Options() + goFixFix3D + goVarFix3D + goPushing);
    Grid().OnCanPush = [this](TKVTCustomGrid*, int ACol, int ARow, bool& CanPush) {
        sgTableCanPush(ACol, ARow, CanPush);
    };
    Grid().OnCellPushed = [this](TKVTCustomGrid*, int ACol, int ARow) {
        sgTableCellPushed(ACol, ARow);
    };

    auto* Layout = new QHBoxLayout(pnMain());
    Layout->setContentsMargins(4, 4, 4, 4);
    Chooser = new TStatChooser(pnMain(), 20, 20, dmMatchAverage);
    chbWide = new QCheckBox("capWide", pnMain());
    chbWide->setObjectName("chbWide");
    chbWide->setChecked(true);
    Layout->addWidget(Chooser);
    Layout->addWidget(chbWide);
    Layout->addStretch(1);

    // Both controls go through MaskChanged rather than rebuilding the grid themselves.
    connect(Chooser, &TStatChooser::Changed, this, [this] { MaskChanged(); });
    connect(chbWide, &QCheckBox::clicked, this, [this] { MaskChanged(); });
}

TTourByTFrame::~TTourByTFrame() = default;

bool TTourByTFrame::IsNotEmpty() {
    return FTeamList->Count() > 0;
}

void TTourByTFrame::SetUpFilter() {
    TGridFrame::SetUpFilter();
    // Maps the chooser's current index to its grid column, e.g. index 3 gives column 5; a negative
    // index is raised to 0, which gives the first statistic column.
    FSortColumn = std::max(0, Chooser->CurrentIndex()) + FixedColumns;
}

void TTourByTFrame::Calculate() {
    TTournament& T = RequireFrameTournament();
    ComputeTeamStatList(ProcessorSourceOf(T), Filter(), *FTeamList);
}

void TTourByTFrame::CreateReportObjects() {
    // The grid wrapper is made once and kept; later rebuilds only reshape its columns.
    if (!StatGrid())
        SetGrid(std::make_unique<TStatGrid>(&Grid()));
    const TTourOptions& Options = RequireFrameTournament().Options();
    TKVTStringGrid& G = Grid();
    if (chbWide->isChecked()) {
        G.SetColCount(Chooser->Count() + FixedColumns);
        for (int C = FixedColumns; C < G.ColCount(); ++C)
            CreateColumn(G, C, *Chooser->Info(C - FixedColumns));
        // A sort column left over from a longer list falls back to column 3, e.g. 8 entries before
        // and 4 now give 6 columns, so a stored column 9 becomes 3.
        if (FSortColumn >= G.ColCount())
            FSortColumn = 3;
    } else {
        // The narrow layout always sorts by the chosen statistic in column 2, with games in column
        // 3.
        FSortColumn = 2;
        G.SetColCount(4);
        const TStatInfo* Chosen = Chooser->Selected();
        // A narrow layout without a chosen statistic has nothing to show and is treated as an
        // internal error.
        if (!Chosen)
            throw EKVTInternalError();
        TStatInfo Narrow = *Chosen;
        // The copy drops sfShowOwnGames while the chooser's own entry keeps its flags; column 3
        // carries the games instead.
        Narrow.Flags = static_cast<std::uint8_t>(Narrow.Flags & ~sfShowOwnGames);
        CreateColumn(G, 2, Narrow);
        CreateColumn(G, 3, *Options.CreateStatInfo(siGames, 0, 0));
    }
    CreateColumn(G, 0, *Options.CreateStatInfo(siNo, 0, 0));
    CreateColumn(G, 1, *Options.CreateStatInfo(siName, 2, 0));
}

void TTourByTFrame::Sort() {
    // Sorting needs the description at FSortColumn; a missing grid or a column without a format
    // raises an internal error.
    const TStatInfo* Info = StatGrid() ? StatGrid()->GetColumnFormat(FSortColumn) : nullptr;
    if (!Info)
        throw EKVTInternalError();
    SortByStat(*FTeamList, *Info);
}

void TTourByTFrame::UpdateContent() {
    TKVTStringGrid& G = Grid();
    const int Count = FTeamList->Count();
    G.SetRowCount(Count + 1);
    const bool Wide = chbWide->isChecked();
    for (int I = 0; I < Count; ++I) {
        TTeam* Team = FTeamList->Team(I);
        const int Row = I + 1;
        SetStatStr(G, 0, TSettings::GetPlaceText(Row), Row);
        SetItemCell(G, 1, Team, Row);
        if (Wide) {
            for (int C = FixedColumns; C < G.ColCount(); ++C)
                SetStatCell(G, C, Team, Row);
            continue;
        }
        SetStatCell(G, 2, Team, Row);
        const TTimedStatAgg* Selected = Team->SelectedStat();
        // A team without a selected statistic gets an empty games cell.
        SetStatStr(G, 3, Selected ? Selected->GetGamesText() : std::string(), Row);
    }
}

void TTourByTFrame::AdjustGrid() {
    // Only the wide layout scrolls to follow the sort column.
    if (!chbWide->isChecked())
        return;
    TKVTStringGrid& G = Grid();
    // The grid may refuse to scroll further (a narrow window); each loop stops when it does.
    while (FSortColumn >= G.LeftCol() + G.VisibleColCount()) {
        const int Before = G.LeftCol();
        G.SetLeftCol(Before + 1);
        if (G.LeftCol() == Before)
            break;
    }
    // Scrolls left when the sort column lies before the first visible column, e.g. after the
    // chooser picks an earlier statistic.
    while (FSortColumn < G.LeftCol()) {
        const int Before = G.LeftCol();
        G.SetLeftCol(Before - 1);
        if (G.LeftCol() == Before)
            break;
    }
}

void TTourByTFrame::AfterUpdate() {
    AdjustGrid();
    TGridFrame::AfterUpdate();
}

void TTourByTFrame::UpdateComponents() {
    TGridFrame::UpdateComponents();
    TStatChoices Choices;
    // Each component update re-reads the tournament's team statistics into the chooser.
    RequireFrameTournament().Options().TeamStats().FillComboBox(Choices);
    Chooser->Fill(Choices);
}

std::string TTourByTFrame::ReportHeader(const std::string&) const {
    return Title() + " - " + Chooser->ChoiceCaption(" - ");
}

void TTourByTFrame::SaveDumpToStream(TTextFileStream& Stream) {
    // The dump holds one table for each venue and stage filter and each callback of
    // Chooser->ForEachChoice, e.g. 2 stages and 5 choices give 3 × 3 × 5 = 45 tables.
    ForEachDumpFilter(*this,
                      [&] { Chooser->ForEachChoice([&] { AppendTableDump(*this, Stream); }); });
}

void TTourByTFrame::sgTableCanPush(int ACol, int ARow, bool& CanPush) const {
    // Only the statistic headers in row 0 of the wide layout can be pushed.
    CanPush = ARow == 0 && ACol >= FixedColumns && chbWide->isChecked();
}

void TTourByTFrame::sgTableCellPushed(int ACol, int ARow) {
    if (!chbWide->isChecked() || ARow != 0 || ACol < FixedColumns)
        return;
    // The pushed column becomes the sort column and the chooser follows it, e.g. column 4 selects
    // entry 2, before MaskChanged refreshes.
    FSortColumn = ACol;
    Chooser->SetCurrentIndex(ACol - FixedColumns);
    MaskChanged();
}

void TTourByTFrame::sgGetTextStyle(TKVTStringGrid& G, int ACol, int ARow, QColor& BkColor,
                                   QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                                   unsigned State) {
    TGridFrame::sgGetTextStyle(G, ACol, ARow, BkColor, TextColor, TextAlign, TextIndent, State);
    // The wide layout shades the sort column's body cells; fixed and selected cells keep the base
    // colours.
    if (chbWide->isChecked() && ACol == FSortColumn && !(State & (gdFixed | gdSelected)))
        BkColor = BGRColor(0xE0E0E0);
}
