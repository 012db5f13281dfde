/*
 * Builds the goal statistics view: a frame that filters goals by team and by the kind boxes,
 * computes one goal per row into the owned list FRows, and writes them into a six-column grid. The
 * table class reads each row's goal back from the persons column's cell object. It uses that goal
 * to split match and score cells into host, separator and guest pieces, to mark the scoring side
 * in HTML, and to find the person under a click; the frame's draw handler paints the same pieces
 * on screen. Grid cells point into FRows, so the table's rows are cleared before FRows is freed.
 * Removing or replacing a match, player or team drops all rows rather than patching them.
 */
#include "ui/views/GoalStatisticsFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include "model/Match.h"
#include "model/Minutes.h"
#include "model/PackedDate.h"
#include "model/Persons.h"
#include "model/Scores.h"
#include "model/StatInfo.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/ItemCombos.h"
#include "ui/frames/FrameHost.h"
#include "ui/views/TableDumps.h"

namespace {

// Column indices of the grid; they index the Columns table below and match the cells UpdateContent
// writes.
constexpr int DateCol = 0;
constexpr int MatchCol = 1;
constexpr int ScoreCol = 2;
constexpr int MinuteCol = 3;
constexpr int ScorerCol = 4;
constexpr int PersonsCol = 5;
constexpr int ColumnCount = 6;

// Pen colors for the scoring piece on screen, the first for ordinary rows and the second for
// selected rows; BGRColor turns them into a QColor.
constexpr std::uint32_t ScoringColor = 0x0000B0;
constexpr std::uint32_t ScoringSelectedColor = 0xD0D0FF;

// The stat and kind passed to NewTotalStatInfo to build one column's header and format.
struct TColumnStat {
    std::uint8_t Stat;
    std::uint8_t Kind;
};

// One entry per column, in the order of the column constants above.
constexpr TColumnStat Columns[ColumnCount] = {{siDate, 0},   {siName, 3}, {siScore, 1},
                                              {siMinute, 0}, {siName, 7}, {siName, 11}};

// The pieces as one string, as the grid cell holds them; CellPieces compares this with the cell
// text, and sgMainDrawCell measures it to align the pieces.
std::string Joined(const TGoalCellPieces& Pieces) {
    return Pieces.Text[0] + Pieces.Text[1] + Pieces.Text[2];
}

// The caption of a box as the user reads it, without its hot-key mark.
std::string BoxCaption(const QCheckBox* Box) {
    // Every '&' is removed, so a caption "From &play" reads "From play".
    QString Text = Box->text();
    return FromQString(Text.remove(QLatin1Char('&')));
}

// False for a column that is neither the match nor the score.
bool GoalCellPieces(const TOneGoal& Goal, int Col, TGoalCellPieces& Pieces) {
    // Match cell: host text, " - ", guest text; a goal without a match has nothing to split.
    if (Col == MatchCol) {
        if (!Goal.Match)
            return false;
        Pieces.Text = {Goal.TeamText(sdHost), " - ", Goal.TeamText(sdGuest)};
    } else if (Col == ScoreCol) {
        // Score cell: the goal's score as first goals, ":", second goals, e.g. "2", ":", "1".
        Pieces.Text = {GoalsToText(FirstGoals(Goal.Goal.Score)), ":",
                       GoalsToText(SecondGoals(Goal.Goal.Score))};
    } else {
        return false;
    }
    // Piece 0 belongs to the host and piece 2 to the guest; any other side marks no piece. A guest
    // goal in a 2:1 cell marks the "1".
    Pieces.Scoring = Goal.Goal.Side == sdHost ? 0 : Goal.Goal.Side == sdGuest ? 2 : -1;
    return true;
}

} // namespace

// ---- TGoalStatisticsTable --------------------------------------------------------------------

const TOneGoal* TGoalStatisticsTable::GoalOf(int Row) const {
    // Only body rows are accepted, and only once the grid has the persons column. The goal is the
    // object UpdateContent stored there; dynamic_cast gives null for any other object.
    if (Row < Grid->FixedRows() || Row >= Grid->RowCount() || Grid->ColCount() <= PersonsCol)
        return nullptr;
    return dynamic_cast<const TOneGoal*>(Grid->Objects(PersonsCol, Row));
}

// Compares the match objects of this row and the next one. The last row always ends a block; rows
// 3 and 4 of the same match give false for row 3.
bool TGoalStatisticsTable::EndsBlock(int Row) const {
    return Row + 1 >= Grid->RowCount() ||
           Grid->Objects(MatchCol, Row) != Grid->Objects(MatchCol, Row + 1);
}

// Pieces are used only when the row has a goal, the column is match or score, and the joined
// pieces equal the cell text exactly.
bool TGoalStatisticsTable::CellPieces(int Col, int Row, TGoalCellPieces& Pieces) const {
    const TOneGoal* Goal = GoalOf(Row);
    // A cell that does not read as its pieces (it is empty) is written as it stands.
    return Goal && GoalCellPieces(*Goal, Col, Pieces) && Joined(Pieces) == Grid->Cells(Col, Row);
}

// Each block opens with a top border. Row R gets it when row R-1 is a body row that ends its
// match; the first body row gets none, because the row above it is fixed.
void TGoalStatisticsTable::GetRowCSSClass(int Row, std::string& Class) {
    Class = "StatFormBody";
    if (Row > Grid->FixedRows() && EndsBlock(Row - 1))
        Class += " FormBorderTop";
}

// Cells that CellPieces rejects fall back to the base grid's HTML. The others are rebuilt from the
// three pieces, with the scoring piece wrapped in a span of class "score".
void TGoalStatisticsTable::GetCellHTML(int Col, int Row, std::string& HTML) {
    TGoalCellPieces Pieces;
    if (!CellPieces(Col, Row, Pieces)) {
        TStatGrid::GetCellHTML(Col, Row, HTML);
        return;
    }
    HTML.clear();
    for (int I = 0; I < 3; ++I) {
        const std::string& Piece = Pieces.Text[static_cast<std::size_t>(I)];
        HTML += I == Pieces.Scoring ? "<SPAN class='score'>" + Piece + "</SPAN>" : Piece;
    }
}

// Only the persons column is resolved here; every other column uses the base lookup.
TKVTObject* TGoalStatisticsTable::GetClickObject(TGridCoord Cell, QPoint Point) {
    if (Cell.X != PersonsCol)
        return TStatGrid::GetClickObject(Cell, Point);
    const TOneGoal* Goal = GoalOf(Cell.Y);
    const QRect R = Grid->CellRect(Cell.X, Cell.Y);
    if (!Goal || R.isEmpty())
        return nullptr;
    // The text line starts two pixels below the cell top, the same offset sgMainDrawCell uses; a
    // point above or below that line hits nobody.
    const int Top = R.top() + 2;
    if (Point.y() < Top || Point.y() > Top + Grid->TextHeight())
        return nullptr;
    // The left edge of the text as the cell's alignment places the whole cell text.
    const int Left = CellTextLeft(Cell, R, Grid->TextWidth(Grid->Cells(Cell.X, Cell.Y)));
    std::string Before;
    // Persons from index 1 are laid out in turn. Each name spans from Left plus the width of the
    // text before it to Left plus the width including the name, and the separator is added after
    // it. With names "A" and "B", "B" starts after the width of "A" plus the separator.
    for (int I = 1; I < Goal->PersonCount(); ++I) {
        const std::string Name = Goal->PersonText(I);
        const int Start = Left + Grid->TextWidth(Before);
        const int End = Left + Grid->TextWidth(Before + Name);
        if (Start <= Point.x() && Point.x() < End) {
            // Only a valid player is returned; anything else under the name gives null.
            TPlayer* Person = Goal->Goal.Persons[static_cast<std::size_t>(I)];
            return IsValidPlayer(Person) ? Person : nullptr;
        }
        Before += Name + GoalPersonSeparator;
    }
    return nullptr;
}

// ---- TGoalStatisticsFrame --------------------------------------------------------------------

TGoalStatisticsFrame::TGoalStatisticsFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TTeamChooserFrame(Owner, std::move(Host)) {
    SetTitle("capGoalStatistics");
    TKVTStringGrid& G = Grid();
    G.SetColCount(ColumnCount);
    G.SetFixedCols(0);
    // Whole rows are selected, and a right click selects as well.
    G.SetOptions(G.Options() + goRowSelect);
    G.SetRightClickSelect(true);
    // The goal table replaces the plain stat grid, so HTML, clicks and block borders use the
    // goal-aware overrides.
    SetGrid(std::make_unique<TGoalStatisticsTable>(&G));
    // Cells are painted through sgMainDrawCell, which paints only the match and score cells that
    // split into pieces.
    G.OnDrawCell = [this](TKVTCustomGrid*, QPainter& Painter, int ACol, int ARow,
                          const QRect& Rect, TGridDrawState State) {
        sgMainDrawCell(Painter, ACol, ARow, Rect, State);
    };
    // The header rows keep their lines, and a body row is underlined only where EndsBlock holds;
    // ADraw can only be narrowed, never turned on.
    G.OnDrawHorzLine = [this](TKVTCustomGrid*, int ARow, bool& ADraw) {
        // Only the header and the last goal of each match are underlined.
        ADraw = ADraw && (ARow < Grid().FixedRows() || Table().EndsBlock(ARow));
    };

    auto* Layout = new QGridLayout(pnMain());
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->addWidget(NewTeamChooser(), 0, 0);
    // The team combo is at least 20 characters wide.
    cbxTeam->setMinimumContentsLength(20);
    Layout->addWidget(cbxTeam, 0, 1);
    // The stretch on the empty third column keeps the chooser and the combo at the left.
    Layout->setColumnStretch(2, 1);

    gbKind = new QGroupBox("capKindOfGoal", pnMain());
    gbKind->setObjectName("gbKind");
    auto* Kinds = new QGridLayout(gbKind);
    Kinds->setContentsMargins(4, 2, 4, 2);
    sbAll = new QToolButton(gbKind);
    sbAll->setObjectName("sbAll");
    sbAll->setText("capAll");
    sbAll->setAutoRaise(true);
    // The All button spans both rows of kind boxes.
    Kinds->addWidget(sbAll, 0, 0, 2, 1);
    // Each kind box starts checked, so all kinds are selected at first. A click reaches
    // chbKindClick together with the box that was clicked.
    auto Box = [&](const char* Name, const char* Key, int Row, int Col) {
        auto* B = new QCheckBox(Key, gbKind);
        B->setObjectName(Name);
        B->setChecked(true);
        Kinds->addWidget(B, Row, Col);
        connect(B, &QCheckBox::clicked, this, [this, B] { chbKindClick(B); });
        return B;
    };
    chbCommon = Box("chbCommon", "capFromPlay", 0, 1);
    chbPenalty = Box("chbPenalty", "capFromPenalty", 0, 2);
    chbFreeKick = Box("chbFreeKick", "capAfterFreeKick", 0, 3);
    chbCorner = Box("chbCorner", "capAfterCornerKick", 1, 1);
    chbOut = Box("chbOut", "capAfterOut", 1, 2);
    chbOwnGoal = Box("chbOwnGoal", "capOwnGoal", 1, 3);
    // The stretch after the third box column keeps the boxes packed to the left.
    Kinds->setColumnStretch(4, 1);
    Layout->addWidget(gbKind, 1, 0, 1, 3);
    connect(sbAll, &QToolButton::clicked, this, [this] { sbAllClick(); });
}

TGoalStatisticsFrame::~TGoalStatisticsFrame() = default;

// The constructor installs a TGoalStatisticsTable as the stat grid, and this cast relies on that.
TGoalStatisticsTable& TGoalStatisticsFrame::Table() const {
    return *static_cast<TGoalStatisticsTable*>(StatGrid());
}

// Selection and ReportDetails both rely on this order of the boxes.
std::array<QCheckBox*, 6> TGoalStatisticsFrame::KindBoxes() const {
    return {chbCommon, chbPenalty, chbFreeKick, chbCorner, chbOut, chbOwnGoal};
}

TGoalKindSelection TGoalStatisticsFrame::Selection() const {
    TGoalKindSelection Selection{};
    const std::array<QCheckBox*, 6> Boxes = KindBoxes();
    for (std::size_t I = 0; I < Boxes.size(); ++I)
        Selection[I] = Boxes[I]->isChecked();
    return Selection;
}

// Checks every box without emitting signals, then recalculates once through MaskChanged.
void TGoalStatisticsFrame::sbAllClick() {
    for (QCheckBox* B : KindBoxes())
        SetCheckedSilently(B, true);
    MaskChanged();
}

void TGoalStatisticsFrame::chbKindClick(QCheckBox* Box) {
    // Ctrl held: the clicked kind alone.
    if (IsCtrlKeyDown()) {
        for (QCheckBox* B : KindBoxes())
            SetCheckedSilently(B, false);
        SetCheckedSilently(Box, true);
    }
    MaskChanged();
}

// The base filter is set up first, then the team is taken from the combo.
void TGoalStatisticsFrame::SetUpFilter() {
    TTeamChooserFrame::SetUpFilter();
    Filter().Selection.Team = SelectedComboTeam(cbxTeam);
}

void TGoalStatisticsFrame::UpdateComponents() {
    TTeamChooserFrame::UpdateComponents();
    // The team combo is refilled with the all item first and the filter's team selected.
    FillItemCombo(cbxTeam, RequireFrameTournament().Teams().FillLeadSelect(
                               GlobalAllItem(), Filter().Selection.Team));
}

void TGoalStatisticsFrame::FreeObjects() {
    TTeamChooserFrame::FreeObjects();
    // The cells point at the rows: they go first.
    Table().ClearRows();
    FRows.Clear();
}

void TGoalStatisticsFrame::Calculate() {
    // The goals of the filtered matches, limited to the checked kinds, go into FRows.
    ComputeGoalList(ProcessorSourceOf(RequireFrameTournament()), Filter(), Selection(), FRows);
}

// The columns are rebuilt from the Columns table with the tournament's options.
void TGoalStatisticsFrame::CreateReportObjects() {
    const TTourOptions& Options = RequireFrameTournament().Options();
    Grid().SetColCount(ColumnCount);
    for (int C = 0; C < ColumnCount; ++C)
        CreateColumn(Grid(), C, *Options.NewTotalStatInfo(Columns[C].Stat, Columns[C].Kind, 0));
}

bool TGoalStatisticsFrame::IsNotEmpty() {
    return FRows.Count() > 0;
}

void TGoalStatisticsFrame::UpdateContent() {
    TKVTStringGrid& G = Grid();
    const int Count = FRows.Count();
    G.SetRowCount(Count + 1);
    for (int I = 0; I < Count; ++I) {
        auto* Goal = static_cast<TOneGoal*>(FRows.Items(I));
        const int Row = I + 1;
        const TGoal& Event = Goal->Goal;
        SetStatStr(G, DateCol, ShortDateToTextOrUnknown(Goal->Match->Date), Row);
        G.SetObjects(DateCol, Row, nullptr);
        SetStatStr(G, MatchCol, Goal->GetMatchText(), Row);
        // The grid's object slot takes a non-const pointer, so the goal's match pointer has its
        // const removed.
        G.SetObjects(MatchCol, Row, const_cast<TMatch*>(Goal->Match));
        SetStatStr(G, ScoreCol, ScoreToText(Event.Score), Row);
        G.SetObjects(ScoreCol, Row, nullptr);
        SetStatStr(G, MinuteCol, MinuteToDisplayText(Event.Minute), Row);
        G.SetObjects(MinuteCol, Row, nullptr);
        SetStatStr(G, ScorerCol, Goal->GetScorerText(), Row);
        G.SetObjects(ScorerCol, Row, IsValidPlayer(Event.Scorer()) ? Event.Scorer() : nullptr);
        SetStatStr(G, PersonsCol, Goal->GetAssistantsText(), Row);
        G.SetObjects(PersonsCol, Row, Goal);
    }
}

// The title alone when the combo is at its first item or has none; otherwise the title and the
// chosen team's name.
std::string TGoalStatisticsFrame::ReportHeader(const std::string&) const {
    if (cbxTeam->currentIndex() <= 0)
        return Title();
    return Title() + " - " + SelectedComboTeam(cbxTeam)->GetDisplayName();
}

// The checked kinds are joined with '+', e.g. "From play+Penalty". Nothing is added when no box or
// all six are checked.
std::string TGoalStatisticsFrame::ReportDetails(const std::string& Separator) const {
    std::string Kinds;
    int Checked = 0;
    for (const QCheckBox* B : KindBoxes()) {
        if (!B->isChecked())
            continue;
        if (Checked++ > 0)
            Kinds += '+';
        Kinds += BoxCaption(B);
    }
    std::string Details;
    if (Checked > 0 && Checked < static_cast<int>(KindBoxes().size()))
        Details = Separator + Kinds;
    return Details + TTeamChooserFrame::ReportDetails(Separator);
}

TLText TGoalStatisticsFrame::TableStatus() const {
    return MakeLTextNumber("cntGoals", FRows.Count());
}

// For each dump filter, the table is dumped once for every team item. Afterwards the team combo
// gets its old index back without signals.
void TGoalStatisticsFrame::SaveDumpToStream(TTextFileStream& Stream) {
    const int Saved = cbxTeam->currentIndex();
    ForEachDumpFilter(*this, [&] {
        for (int T = 0; T < cbxTeam->count(); ++T) {
            SetComboIndexSilently(cbxTeam, T);
            AppendTableDump(*this, Stream);
        }
    });
    SetComboIndexSilently(cbxTeam, Saved);
}

// The table rows are cleared before FRows frees the goals they point to, the same order
// FreeObjects keeps.
void TGoalStatisticsFrame::DropRows() {
    Table().ClearRows();
    Table().EndUpdate(false);
    FRows.Clear();
}

namespace {

// The goal rows hold matches and players, and through the matches teams.
bool RowsMayHold(const TKVTObject* Item) {
    return dynamic_cast<const TMatch*>(Item) || dynamic_cast<const TPlayer*>(Item) ||
           dynamic_cast<const TTeam*>(Item);
}

} // namespace

// Any removal of a match, player or team drops every row, whether or not a row refers to it.
void TGoalStatisticsFrame::ItemRemoved(TKVTObject* Item) {
    TTeamChooserFrame::ItemRemoved(Item);
    if (RowsMayHold(Item))
        DropRows();
}

void TGoalStatisticsFrame::ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
    TTeamChooserFrame::ItemReplaced(OldItem, NewItem);
    // The old object is freed once it is replaced.
    if (RowsMayHold(OldItem))
        DropRows();
}

// Draws the match and score cells as three pieces, with the scoring piece in its own color.
void TGoalStatisticsFrame::sgMainDrawCell(QPainter& Painter, int ACol, int ARow, const QRect& Rect,
                                          unsigned State) {
    TKVTStringGrid& G = Grid();
    TGoalCellPieces Pieces;
    // Nothing is painted here unless default drawing is on and the cell splits into pieces.
    if (!G.DefaultDrawing() || !Table().CellPieces(ACol, ARow, Pieces))
        return;
    const QColor TextColor = Painter.pen().color();
    const QColor Scoring = BGRColor(State & gdSelected ? ScoringSelectedColor : ScoringColor);
    const QFontMetrics Metrics(Painter.font());
    // The pieces start where the whole joined text would start under the cell's alignment, so the
    // split text sits where the plain text would.
    int X = Table().CellTextLeft({ACol, ARow}, Rect,
                                 Metrics.horizontalAdvance(ToQString(Joined(Pieces))));
    // The baseline lies two pixels below the cell top plus the font ascent, which matches the text
    // line that GetClickObject tests.
    const int Baseline = Rect.top() + 2 + Metrics.ascent();
    Painter.save();
    // The background is filled with the brush color and painting is clipped to the cell; save and
    // restore undo the pen and clip changes.
    Painter.fillRect(Rect, Painter.brush().color());
    Painter.setClipRect(Rect, Qt::IntersectClip);
    // The pieces are drawn one after another, each moving X by its own width.
    for (int I = 0; I < 3; ++I) {
        const QString Piece = ToQString(Pieces.Text[static_cast<std::size_t>(I)]);
        Painter.setPen(I == Pieces.Scoring ? Scoring : TextColor);
        Painter.drawText(QPoint(X, Baseline), Piece);
        X += Metrics.horizontalAdvance(Piece);
    }
    Painter.restore();
}
