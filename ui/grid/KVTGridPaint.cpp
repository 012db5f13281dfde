/*
 * Paints the grid as four regions, the corner of fixed cells, the column headers, the row headers
 * and the scrolling cells, each clipped to its own area and painted lines first, then cells.
 * PaintRegions builds the regions from CalcDrawInfo's pixel boundaries and the scroll position.
 * PaintRegionCells works out each cell's draw state and hands it to PaintCell, which sets default
 * colours, calls DrawCell and may add a 3D edge and a focus rectangle. After the regions come the
 * whole-row focus rectangle, the fill of empty space past the last cells and the dotted overlays
 * for a column or row being sized or moved.
 */
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <array>
#include <vector>

#include "ui/base/Guarded.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/KVTGrid.h"
#include "ui/grid/KVTGridMetrics.h"

using namespace GridMetrics;

namespace {

// Restores the painter when the scope ends, also when a paint hook throws: a painter that ends
// with saved states is a fault of its own.
class TPainterState {
public:
    // Saving in the constructor and restoring in the destructor pairs every save with one restore,
    // whatever way the scope is left.
    explicit TPainterState(QPainter& Painter) : FPainter(Painter) { FPainter.save(); }
    ~TPainterState() { FPainter.restore(); }
    TPainterState(const TPainterState&) = delete;
    TPainterState& operator=(const TPainterState&) = delete;

private:
    QPainter& FPainter;
};

// Last cell (exclusive) drawn on an axis from First on, starting at pixel Start.
int LastDrawnCell(const TGridAxisDrawInfo& Axis, int First, int Start, int End) {
    // Partly visible cells count, since the walk stops only once a cell ends at or past End. For
    // example from Start 50 to End 200 with 60-pixel spans the cells end at 110, 170 and 230, so
    // First + 3 comes back; the walk also stops at GridCellCount.
    int P = Start;
    int I = First;
    while (I < Axis.GridCellCount && P < End) {
        P = Advance(P, CellSpan(Axis, I));
        ++I;
    }
    return I;
}

void DrawDottedRect(QPainter& Painter, const QRect& Rect, const QColor& Color) {
    QPen Pen(Color);
    Pen.setStyle(Qt::DotLine);
    Painter.setPen(Pen);
    Painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the outline inside Rect, because a one-pixel pen outline of a
    // QRect reaches one pixel past its right and bottom.
    Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
}

} // namespace

// ---- painting -----------------------------------------------------------------------------

void TKVTCustomGrid::paintEvent(QPaintEvent* Event) {
    QPainter Painter(viewport());
    // PaintTo shares this path but takes the painter and clip from its caller.
    PaintGuarded(this, [&] { PaintGrid(Painter, Event->rect()); });
}

void TKVTCustomGrid::PaintTo(QPainter& Painter, const QRect& Clip) {
    PaintGuarded(this, [&] { PaintGrid(Painter, Clip); });
}

void TKVTCustomGrid::PaintGrid(QPainter& Painter, const QRect& Clip) {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    Painter.setFont(font());
    for (const TPaintRegion& R : PaintRegions(D)) {
        // Regions hold exclusive right and bottom edges, so one is taken off for QRect's inclusive
        // corner; empty or clipped-out regions are skipped.
        const QRect Area(QPoint(R.X0, R.Y0), QPoint(R.X1 - 1, R.Y1 - 1));
        if (R.X1 <= R.X0 || R.Y1 <= R.Y0 || !Area.intersects(Clip))
            continue;
        // Each region gets its own clip, and the saved state is restored before the next region,
        // so one region's lines and cells cannot spill into another.
        const TPainterState Saved(Painter);
        Painter.setClipRect(Area.intersected(Clip));
        PaintRegionLines(Painter, D, R);
        PaintRegionCells(Painter, D, R, Clip);
    }
    // These run after the region loop with the painter's outer clip, and the sizing or moving
    // overlay comes last so that it stays on top of the cells.
    PaintRowFocusRect(Painter);
    FillBeyondCells(Painter, D);
    if (FGridState == TGridState::ColSizing || FGridState == TGridState::RowSizing)
        DrawSizingLine(Painter);
    if (FGridState == TGridState::ColMoving || FGridState == TGridState::RowMoving)
        DrawMove(Painter);
}

std::array<TKVTCustomGrid::TPaintRegion, 4>
TKVTCustomGrid::PaintRegions(const TGridDrawInfo& D) const {
    // With a single column the grid scrolls it by pixels, so the scrolling columns start
    // FColOffset left of the fixed boundary.
    const int HOffset = FColCount == 1 ? FColOffset : 0;
    const int HB = D.Horz.FixedBoundary, VB = D.Vert.FixedBoundary;
    const int HG = D.Horz.GridBoundary, VG = D.Vert.GridBoundary;
    const int FirstCol = FTopLeft.X, FirstRow = FTopLeft.Y;
    // End column and row are counted from where drawing starts, so the last partly shown cell is
    // included.
    const int EndCol = LastDrawnCell(D.Horz, FirstCol, HB - HOffset, HG);
    const int EndRow = LastDrawnCell(D.Vert, FirstRow, VB, VG);
    // The three header regions use the fixed-line options and the fixed colour; only the scrolling
    // region uses goVertLine, goHorzLine and FColor and is not marked fixed. The header regions
    // span the scrolled columns or rows, so they move with the cells.
    const bool FixedV = FOptions.Has(goFixedVertLine), FixedH = FOptions.Has(goFixedHorzLine);
    // Fixed columns in fixed rows, column headers, row headers, scrolling cells.
    return {{
        {0, FFixedCols, 0, FFixedRows, 0, 0, HB, VB, 0, 0, FixedV, FixedH, FFixFixLineColor,
         FFixedColor, FOptions.Has(goFixFix3D), true},
        {FirstCol, EndCol, 0, FFixedRows, HB, 0, HG, VB, HB - HOffset, 0, FixedV, FixedH,
         FVarFixLineColor, FFixedColor, FOptions.Has(goVarFix3D), true},
        {0, FFixedCols, FirstRow, EndRow, 0, VB, HB, VG, 0, VB, FixedV, FixedH, FFixVarLineColor,
         FFixedColor, FOptions.Has(goFixVar3D), true},
        {FirstCol, EndCol, FirstRow, EndRow, HB, VB, HG, VG, HB - HOffset, VB,
         FOptions.Has(goVertLine), FOptions.Has(goHorzLine), FVarVarLineColor, FColor,
         FOptions.Has(goVarVar3D), false},
    }};
}

void TKVTCustomGrid::PaintRegionLines(QPainter& Painter, const TGridDrawInfo& D,
                                      const TPaintRegion& R) {
    // Horz's line width is the width of the vertical lines between columns, Vert's that of the
    // horizontal lines between rows.
    const int HLine = D.Horz.EffectiveLineWidth, VLine = D.Vert.EffectiveLineWidth;
    if (HLine <= 0 && VLine <= 0)
        return;
    std::vector<QRect> Erase, Draw;
    // One line after each cell of an axis; the hook may turn it into an erasing one.
    const auto Collect = [&](const TGridAxisDrawInfo& Axis, int First, int End, int Pos,
                             bool Option, const auto& Hook, const auto& LineAt) {
        for (int I = First; I < End; ++I) {
            const int Size = Axis.GetExtent(I);
            // A cell whose extent is negative enough to hide its line as well gets no line, yet
            // the position still moves by its span clamped at zero.
            if (Size + Axis.EffectiveLineWidth > 0) {
                bool ADraw = Option;
                if (Hook)
                    Hook(this, I, ADraw);
                (ADraw ? Draw : Erase).push_back(LineAt(Pos + Size));
            }
            Pos += CellSpan(Axis, I);
        }
    };
    // Row lines span the region's width and column lines its height, each placed right after its
    // cell.
    if (VLine > 0)
        Collect(D.Vert, R.Row0, R.Row1, R.YStart, R.HorzLine, OnDrawHorzLine,
                [&](int Y) { return QRect(R.X0, Y, R.X1 - R.X0, VLine); });
    if (HLine > 0)
        Collect(D.Horz, R.Col0, R.Col1, R.XStart, R.VertLine, OnDrawVertLine,
                [&](int X) { return QRect(X, R.Y0, HLine, R.Y1 - R.Y0); });
    // The erasing lines first, so that coloured lines win where lines cross.
    for (const QRect& L : Erase)
        Painter.fillRect(L, R.Back);
    for (const QRect& L : Draw)
        Painter.fillRect(L, R.LineColor);
}

void TKVTCustomGrid::PaintRegionCells(QPainter& Painter, const TGridDrawInfo& D,
                                      const TPaintRegion& R, const QRect& Clip) {
    const TGridRect Sel = Selection();
    const bool Active = IsActiveControl();
    int Y = R.YStart;
    // Rows of no height or outside the clip are skipped, but Y still moves by their span so later
    // rows keep their place.
    for (int Row = R.Row0; Row < R.Row1; ++Row) {
        const int H = D.Vert.GetExtent(Row);
        const int RowSpan = CellSpan(D.Vert, Row);
        if (H > 0 && Y + H > Clip.top() && Y <= Clip.bottom()) {
            int X = R.XStart;
            for (int C = R.Col0; C < R.Col1; ++C) {
                const int W = D.Horz.GetExtent(C);
                const QRect Cell(X, Y, W, H);
                if (W > 0 && Cell.intersects(Clip))
                    PaintCell(Painter, D, R, {C, Row}, Cell,
                              CellDrawState(R, {C, Row}, Sel, Active));
                X += CellSpan(D.Horz, C);
            }
        }
        Y += RowSpan;
    }
}

TGridDrawState TKVTCustomGrid::CellDrawState(const TPaintRegion& R, const TGridCoord& Cell,
                                             const TGridRect& Sel, bool Active) const {
    // Fixed cells never get gdSelected; with goRowSelect every cell of the current row counts as
    // current, fixed ones included, and gets gdFocused while the grid is active.
    TGridDrawState State = R.Fixed ? gdFixed : 0;
    const bool IsCurrent =
        Cell.Y == FCurrent.Y && (FOptions.Has(goRowSelect) || Cell.X == FCurrent.X);
    if (Active && IsCurrent)
        State |= gdFocused;
    if (FPressed && FPushedCell == Cell)
        State |= gdPushed;
    if (!R.Fixed && PointInRect(Cell, Sel))
        State |= gdSelected;
    return State;
}

void TKVTCustomGrid::PaintCell(QPainter& Painter, const TGridDrawInfo& D, const TPaintRegion& R,
                               const TGridCoord& Cell, const QRect& Rect, TGridDrawState State) {
    // The editor covers the focused cell while it is shown.
    if ((State & gdFocused) && FOptions.Has(goEditing) && FEditorMode && FInplaceEdit &&
        FInplaceEdit->isVisible())
        return;
    const QPalette& Pal = palette();
    // A selected cell that is also focused is highlighted only with goDrawFocusSelected or
    // goRowSelect; otherwise it keeps the region background.
    const bool Highlight =
        (State & gdSelected) &&
        (!(State & gdFocused) || FOptions.Has(goDrawFocusSelected) || FOptions.Has(goRowSelect));
    // The brush and pen are defaults for DrawCell, and the saved state keeps whatever DrawCell
    // changes away from the edge and focus drawing after it.
    Painter.setBrush(Highlight ? Pal.color(QPalette::Highlight) : R.Back);
    Painter.setPen(Highlight ? Pal.color(QPalette::HighlightedText) : Pal.color(QPalette::Text));
    {
        const TPainterState Saved(Painter);
        DrawCell(Painter, Cell.X, Cell.Y, Rect, State);
    }
    if (FDefaultDrawing && R.Is3D)
        DrawCellEdge(Painter, D, Rect, State & gdPushed);
    // The per-cell focus rectangle is left out while an editor is always shown and under
    // goRowSelect, where PaintRowFocusRect draws one around the whole row.
    if (FDefaultDrawing && (State & gdFocused) &&
        !(FOptions.Has(goEditing) && FOptions.Has(goAlwaysShowEditor)) &&
        !FOptions.Has(goRowSelect) && FOptions.Has(goDrawFocusRect))
        DrawDottedRect(Painter, Rect,
                       Highlight ? Pal.color(QPalette::HighlightedText)
                                 : Pal.color(QPalette::Text));
}

void TKVTCustomGrid::DrawCellEdge(QPainter& Painter, const TGridDrawInfo& D, const QRect& Rect,
                                  bool Sunken) {
    // The edge's sides follow the fixed-line options in every region.
    const bool FixedV = FOptions.Has(goFixedVertLine), FixedH = FOptions.Has(goFixedHorzLine);
    // The edge is drawn only on sides whose fixed lines are on; with one kind of line off, the
    // rect is widened over that line's gap so the edge meets the next cell.
    if (!FixedV && !FixedH)
        return;
    QRect Edge = Rect;
    if (!FixedV)
        Edge.setRight(Edge.right() + D.Horz.EffectiveLineWidth);
    else if (!FixedH)
        Edge.setBottom(Edge.bottom() + D.Vert.EffectiveLineWidth);
    const QPalette& Pal = palette();
    const QColor Light = Pal.color(QPalette::Light);
    const QColor Dark = Pal.color(QPalette::Dark);
    // A pushed cell swaps light and dark so that it looks sunken.
    const QColor TopLeft = Sunken ? Dark : Light;
    const QColor BottomRight = Sunken ? Light : Dark;
    if (FixedH) {
        Painter.fillRect(Edge.left(), Edge.top(), Edge.width(), 1, TopLeft);
        Painter.fillRect(Edge.left(), Edge.bottom(), Edge.width(), 1, BottomRight);
    }
    if (FixedV) {
        Painter.fillRect(Edge.left(), Edge.top(), 1, Edge.height(), TopLeft);
        Painter.fillRect(Edge.right(), Edge.top(), 1, Edge.height(), BottomRight);
    }
}

void TKVTCustomGrid::PaintRowFocusRect(QPainter& Painter) {
    // With whole rows selected one focus rectangle surrounds them.
    if (!FOptions.Has(goRowSelect) || !FDefaultDrawing || !IsActiveControl() ||
        !FOptions.Has(goDrawFocusRect))
        return;
    const TGridRect Sel = Selection();
    QRect Focus;
    // The rectangle runs from the first scrolling column to the last column over the selected
    // rows; an empty result draws nothing.
    GridRectToScreenRect({FFixedCols, Sel.Top, FColCount - 1, Sel.Bottom}, Focus, false);
    if (!Focus.isEmpty())
        DrawDottedRect(Painter, Focus, palette().color(QPalette::HighlightedText));
}

void TKVTCustomGrid::FillBeyondCells(QPainter& Painter, const TGridDrawInfo& D) {
    const int HG = D.Horz.GridBoundary, VG = D.Vert.GridBoundary;
    const QSize Client = viewport()->size();
    // The right strip takes the full height and the bottom strip stops at HG, so the corner past
    // both is filled once, with the scrolling cells' colour.
    if (HG < Client.width())
        Painter.fillRect(QRect(HG, 0, Client.width() - HG, Client.height()), FColor);
    if (VG < Client.height())
        Painter.fillRect(QRect(0, VG, HG, Client.height() - VG), FColor);
}

void TKVTCustomGrid::DrawSizingLine(QPainter& Painter) {
    QPen Pen(Qt::black);
    Pen.setStyle(Qt::DotLine);
    Painter.setPen(Pen);
    // The dotted line crosses the whole viewport at the position that mouse moves keep updating.
    if (FGridState == TGridState::ColSizing)
        Painter.drawLine(FSizingPos, 0, FSizingPos, viewport()->height());
    else
        Painter.drawLine(0, FSizingPos, viewport()->width(), FSizingPos);
}

void TKVTCustomGrid::DrawMove(QPainter& Painter) {
    // Nothing is drawn when the target's rect is empty.
    QRect R = FGridState == TGridState::ColMoving ? CellRect(FMovePos, 0) : CellRect(0, FMovePos);
    if (R.isEmpty())
        return;
    QPen Pen(Qt::black, 3);
    Pen.setStyle(Qt::DotLine);
    Painter.setPen(Pen);
    // Moving toward later cells marks the far edge of the target and moving back its near edge,
    // showing on which side of the target the cell lands; for example moving column 2 to 5 draws
    // the line at the right of column 5.
    const bool After = FMovePos > FMoveIndex;
    if (FGridState == TGridState::ColMoving) {
        const int X = After ? R.right() : R.left();
        Painter.drawLine(X, 0, X, viewport()->height());
    } else {
        const int Y = After ? R.bottom() : R.top();
        Painter.drawLine(0, Y, viewport()->width(), Y);
    }
}
