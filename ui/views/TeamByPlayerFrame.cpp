/*
 * Builds the team-by-players table, one row per player of the chosen team and position, then a row
 * for unknown persons when it holds anything, then a total row. Calculate fills the player list
 * and the unknown player and sums both into FTotals; CreateReportObjects then reads FTotals, so it
 * must run after Calculate. It lays out the fixed columns and then one column per user statistic
 * that FTotals holds under the team's tracked mask. UpdateContent writes the rows, taking each
 * total from the format in the column's Second. Pushing a header sorts by that column, and the
 * dump walks every filter, team and sort column.
 */
#include "ui/views/TeamByPlayerFrame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <vector>

#include "model/Errors.h"
#include "model/Persons.h"
#include "model/TextFile.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "stats/TableProcessors.h"
#include "ui/forms/ItemCombos.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/StatGrid.h"
#include "ui/views/TableDumps.h"
#include "ui/views/TeamViews.h"

namespace {

// The fixed columns: statistic, sub-kind and flags of the row and of the total row.
struct TFixedColumn {
    std::uint8_t Stat;
    std::uint8_t Kind;
    std::uint8_t RowFlags;
    std::uint8_t TotalFlags;
};

// Each column gives its RowFlags to the player rows' format and its TotalFlags to the total row's
// format, except column 0, whose total format is built on its own.
constexpr TFixedColumn FixedColumns[] = {
    {siName, 1, 1, 0},        {siGames, 5, 0, 4},     {siMinutes, 0, 0, 4},
    {siGoals, 1, 1, 4},       {siAssists, 0, 1, 4},   {siPoints, 0, 1, 4},
    {siBookings, 0, 0, 0},    {siPlusMinus, 0, 0, 4}, {siSuccessfulMatches, 0, 1, 4},
    {siCleanSheets, 0, 1, 4}, {siOther, 0, 0, 0},
};
// There are 11 fixed columns, so user statistic columns start at index 11.
constexpr int FixedColumnCount = static_cast<int>(std::size(FixedColumns));

} // namespace

TTbyPFrame::TTbyPFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TTeamGridFrame(Owner, std::move(Host)),
      FPlayerList(std::make_unique<TPlayerList>(FrameTournament(), TListOwnership::Shares)) {
    SetTitle("capTeamByPlayers");
    Grid().SetOptions(Grid().Options() + goPushing);
    // Only the header row sorts: a click on a player's name must not reorder the table.
    Grid().OnCanPush = [](TKVTCustomGrid*, int, int ARow, bool& CanPush) { CanPush = ARow == 0; };
    // sgTableCellPushed ignores every row but the header as well, so a push reaches the sort only
    // from row 0.
    Grid().OnCellPushed = [this](TKVTCustomGrid*, int ACol, int ARow) {
        sgTableCellPushed(ACol, ARow);
    };

    auto* Layout = new QHBoxLayout(pnMain());
    Layout->setContentsMargins(4, 4, 4, 4);
    AddTeamChooser(*Layout);
    stxPosition = new QLabel("capPlayerPosition:", pnMain());
    cbxPosition = new QComboBox(pnMain());
    cbxPosition->setObjectName("cbxPosition");
    cbxPosition->setMaxVisibleItems(20);
    stxPosition->setBuddy(cbxPosition);
    Layout->addWidget(stxPosition);
    Layout->addWidget(cbxPosition);
    Layout->addStretch(1);
    // A position choice recomputes the view, just as the team chooser does.
    connect(cbxPosition, &QComboBox::activated, this, [this] { MaskChanged(); });
}

TTbyPFrame::~TTbyPFrame() = default;

void TTbyPFrame::SetUpFilter() {
    TTeamGridFrame::SetUpFilter();
    Filter().Selection.Team = SelectedComboTeam(cbxTeam);
    Filter().Position = SelectedComboItem(cbxPosition);
}

void TTbyPFrame::UpdateComponents() {
    TTeamGridFrame::UpdateComponents();
    TTournament& T = RequireFrameTournament();
    // Unlike the position chooser, the team chooser gets no leading all item, so the view is
    // always about one team.
    FillItemCombo(cbxTeam, T.Teams().FillSelect(Filter().Selection.Team));
    FillItemCombo(cbxPosition,
                  PlayerPositions().FillLeadSelect(GlobalAllItem(), Filter().Position));
}

void TTbyPFrame::Calculate() {
    TTournament& T = RequireFrameTournament();
    // Both rows are made on the first Calculate and kept, so they already exist when
    // CreateReportObjects and UpdateContent read them.
    if (!FTotals)
        FTotals = NewUnknownPlayer(T);
    if (!FUnknown)
        FUnknown = NewUnknownPlayer(T);
    ComputeTeamPlayerStats(ProcessorSourceOf(T), Filter(), *FPlayerList, nullptr, *FUnknown);
    // The total is the sum of the listed players plus the unknown persons, so it still counts what
    // no listed player holds.
    FTotals->SumStatsOf(*FPlayerList);
    FTotals->AddStats(*FUnknown);
}

void TTbyPFrame::CreateReportObjects() {
    if (!StatGrid())
        SetGrid(std::make_unique<TStatGrid>(&Grid()));
    const TTourOptions& Options = RequireFrameTournament().Options();
    const TTeam* Team = Filter().Selection.Team;
    // With no valid team the mask is zero. If a team tracks user statistics 0 and 3, the mask is
    // 0b1001, which is 9.
    const std::uint16_t Selection = IsValidTeam(Team) ? TrackedPlayerStatsMask(*Team) : 0;
    std::vector<std::uint8_t> UserColumns;
    // Only entries for which the totals report an in-match value under this mask get a column.
    for (int Entry = 0; Entry < Options.PlayerStats().Count(); ++Entry)
        if (FTotals->HasInMatchStat(Entry, Selection))
            UserColumns.push_back(static_cast<std::uint8_t>(Entry));

    TKVTStringGrid& G = Grid();
    // With 2 user columns the grid has 11 + 2 = 13 columns.
    G.SetColCount(FixedColumnCount + static_cast<int>(UserColumns.size()));
    for (int C = 0; C < FixedColumnCount; ++C) {
        const TFixedColumn& F = FixedColumns[C];
        TGridColumn* Column =
            CreateColumn(G, C, *Options.CreateStatInfo(F.Stat, F.Kind, F.RowFlags));
        // Column 0 gets a plain name format as its Second. UpdateContent writes the total caption
        // into that cell and never reads this format.
        Column->Second = C == 0 ? Options.CreateStatInfo(siName, 0, 0)
                                : Options.CreateStatInfo(F.Stat, F.Kind, F.TotalFlags);
    }
    for (std::size_t I = 0; I < UserColumns.size(); ++I) {
        const int C = FixedColumnCount + static_cast<int>(I);
        // User columns use the same format, flags 2, for both the player rows and the total row.
        TGridColumn* Column =
            CreateColumn(G, C, *Options.CreateStatInfo(siPlayerUser, UserColumns[I], 2));
        Column->Second = Options.CreateStatInfo(siPlayerUser, UserColumns[I], 2);
    }
}

void TTbyPFrame::Sort() {
    // A sort column left from a wider table, such as another team's with more user columns, falls
    // back to column 1, the games column.
    if (FSortColumn >= Grid().ColCount())
        FSortColumn = 1;
    // A missing grid or column format is an internal error, not an unsorted table.
    const TStatInfo* Info = StatGrid() ? StatGrid()->GetColumnFormat(FSortColumn) : nullptr;
    if (!Info)
        throw EKVTInternalError();
    SortByStat(*FPlayerList, *Info);
}

void TTbyPFrame::UpdateContent() {
    // The unknown row is in the list only until UpdateContent returns, so Sort never sees it.
    // Count below includes it when it holds anything.
    const TUnknownRowListed Unknown(*FPlayerList, *FUnknown);
    TKVTStringGrid& G = Grid();
    const int Count = FPlayerList->Count();
    // Header, players and total: 5 players plus a non-empty unknown row make Count 6, so the grid
    // has 8 rows.
    G.SetRowCount(Count + 2);
    StatGrid()->SummaryRows = 1;
    for (int I = 0; I < Count; ++I) {
        TPlayer* P = FPlayerList->Player(I);
        const int Row = I + 1;
        SetItemCell(G, 0, P, Row);
        for (int C = 1; C < G.ColCount(); ++C)
            SetStatCell(G, C, P, Row);
    }
    const int Total = Count + 1;
    SetStatStr(G, 0, TranslateKey("capTotal"), Total);
    // The total row's name cell carries no object, unlike the player rows.
    G.SetObjects(0, Total, nullptr);
    for (int C = 1; C < G.ColCount(); ++C) {
        const TGridColumn* Column = G.GetColObject<TGridColumn>(C);
        // CreateReportObjects gives every column a Second, so a missing one means the grid and the
        // columns no longer match.
        if (!Column || !Column->Second)
            throw EKVTInternalError();
        SetStatStr(G, C, FTotals->GetStatValue(*Column->Second), Total);
    }
}

// Separator is not used here; the header always joins with " - ".
std::string TTbyPFrame::ReportHeader(const std::string&) const {
    return Title() + " - " + Filter().Selection.Team->GetDisplayName();
}

std::string TTbyPFrame::ReportDetails(const std::string& Separator) const {
    std::string Details;
    const TItem* Position = Filter().Position;
    // The position appears in the details only when a valid position is set.
    if (Position && Position->IsValid())
        Details +=
            Separator + TranslateKey("capPlayerPosition:") + " " + Position->GetDisplayName();
    return Details + TTeamGridFrame::ReportDetails(Separator);
}

TLText TTbyPFrame::TableStatus() const {
    return MakeLTextNumber("cntPlayers", FPlayerList->Count());
}

void TTbyPFrame::SaveDumpToStream(TTextFileStream& Stream) {
    // For every filter and every team, the dump writes one table sorted by column 1 and one for
    // each column from 2 on, never by the name column. With 13 columns that makes 12 tables per
    // team and filter. The user's sort column is restored afterwards.
    const int Saved = FSortColumn;
    ForEachDumpFilter(*this, [&] {
        for (int T = 0; T < cbxTeam->count(); ++T) {
            // The team is switched in the combo box itself, because that is where SetUpFilter
            // takes the filter's team from.
            SetComboIndexSilently(cbxTeam, T);
            FSortColumn = 1;
            AppendTableDump(*this, Stream);
            for (int C = 2; C < Grid().ColCount(); ++C) {
                FSortColumn = C;
                AppendTableDump(*this, Stream);
            }
        }
    });
    FSortColumn = Saved;
}

void TTbyPFrame::sgTableCellPushed(int ACol, int ARow) {
    // Only header pushes sort, in line with OnCanPush.
    if (ARow != 0)
        return;
    FSortColumn = ACol;
    MaskChanged();
}

void TTbyPFrame::sgGetTextStyle(TKVTStringGrid& G, int ACol, int ARow, QColor& BkColor,
                                QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                                unsigned State) {
    TTeamGridFrame::sgGetTextStyle(G, ACol, ARow, BkColor, TextColor, TextAlign, TextIndent,
                                   State);
    // The sorted column is shaded in data rows; selected cells keep the colors the base style
    // gives them.
    if (ACol == FSortColumn && ARow >= G.FixedRows() && !(State & gdSelected))
        BkColor = BGRColor(0xE0E0E0);
}
