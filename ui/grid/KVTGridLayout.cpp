/*
 * Computes where cells lie on screen, maps pixels back to cells, and keeps the current cell,
 * anchor, top-left and scroll bars consistent. CalcAxis builds one axis of a TGridDrawInfo from
 * the fixed cells, the first scrolled cell and the viewport size. Every query rebuilds it rather
 * than caching it. The selection is the rectangle between FCurrent and FAnchor. Changes go through
 * MoveCurrent and MoveTopLeft, which repaint and resync the scroll bars. Scroll bars count cells,
 * except in a one-column grid where the horizontal bar counts pixels of FColOffset.
 * FUpdatingScrollBars stops bar updates and scrollContentsBy from feeding back into each other.
 */
#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>
#include <climits>

#include "ui/base/QtText.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/KVTGrid.h"
#include "ui/grid/KVTGridMetrics.h"

using namespace GridMetrics;

// ---- layout -------------------------------------------------------------------------------

void TKVTCustomGrid::CalcAxis(TGridAxisDrawInfo& Axis, int FixedCount, int FirstCell,
                              int CellCount, int ClientExtent, bool HasLine,
                              const std::vector<int>* Sizes, int DefaultSize) const {
    // The line width counts only when that axis draws grid lines.
    Axis.EffectiveLineWidth = HasLine ? FGridLineWidth : 0;
    // The extent reads the live size vector, and any index beyond it gets the default. An empty
    // vector therefore means every cell has the default size.
    Axis.GetExtent = [Sizes, DefaultSize](int I) {
        if (I < 0 || I >= static_cast<int>(Sizes->size()))
            return DefaultSize;
        return (*Sizes)[static_cast<std::size_t>(I)];
    };
    Axis.FixedCellCount = FixedCount;
    Axis.FirstGridCell = FirstCell;
    Axis.GridCellCount = CellCount;
    Axis.GridExtent = ClientExtent;
    int Boundary = 0;
    // The spans of the fixed cells add up to FixedBoundary.
    for (int I = 0; I < FixedCount; ++I)
        Boundary = Advance(Boundary, CellSpan(Axis, I));
    Axis.FixedBoundary = Boundary;
    Axis.FullVisBoundary = Boundary;
    // Starting at FirstCell means a first scrolled cell larger than the client area is still
    // reported as fully visible.
    Axis.LastFullVisibleCell = FirstCell;
    for (int I = FirstCell; I < CellCount; ++I) {
        Boundary = Advance(Boundary, CellSpan(Axis, I));
        if (Boundary > ClientExtent + Axis.EffectiveLineWidth) {
            Boundary = ClientExtent;
            break;
        }
        Axis.LastFullVisibleCell = I;
        Axis.FullVisBoundary = Boundary;
    }
    // When every cell fits, GridBoundary is the end of the last cell.
    Axis.GridBoundary = Boundary;
}

void TKVTCustomGrid::CalcDrawInfo(TGridDrawInfo& DrawInfo) const {
    const QSize Client = viewport()->size();
    CalcAxis(DrawInfo.Horz, FFixedCols, FTopLeft.X, FColCount, Client.width(),
             FOptions.Has(goFixedVertLine) || FOptions.Has(goVertLine), &FColWidths,
             FDefaultColWidth);
    CalcAxis(DrawInfo.Vert, FFixedRows, FTopLeft.Y, FRowCount, Client.height(),
             FOptions.Has(goFixedHorzLine) || FOptions.Has(goHorzLine), &FRowHeights,
             FDefaultRowHeight);
}

void TKVTCustomGrid::CalcFixedInfo(TGridDrawInfo& DrawInfo) const {
    const QSize Client = viewport()->size();
    // Same as CalcDrawInfo but laid out as if scrolled fully back to the first non-fixed cells.
    CalcAxis(DrawInfo.Horz, FFixedCols, FFixedCols, FColCount, Client.width(),
             FOptions.Has(goFixedVertLine) || FOptions.Has(goVertLine), &FColWidths,
             FDefaultColWidth);
    CalcAxis(DrawInfo.Vert, FFixedRows, FFixedRows, FRowCount, Client.height(),
             FOptions.Has(goFixedHorzLine) || FOptions.Has(goHorzLine), &FRowHeights,
             FDefaultRowHeight);
}

TGridCoord TKVTCustomGrid::CalcMaxTopLeft(const TGridCoord& Coord,
                                          const TGridDrawInfo& DrawInfo) const {
    // The smallest first cell from which the cells up to Start still fill the client area.
    auto CalcMaxCell = [](const TGridAxisDrawInfo& Axis, int Start) {
        // Space is taken away cell by cell, going back from Start, until it dips under the fixed
        // boundary. Zero-size cells are skipped. Example: extent 100, no lines, fixed boundary 20,
        // rows 30 high, Start 9: 100, then 70, then 40, then 10 at row 7, which fails, so the
        // result is 8.
        int Result = Start;
        int Line = Axis.GridExtent + Axis.EffectiveLineWidth;
        for (int I = Start; I >= Axis.FixedCellCount; --I) {
            const int Extent = Axis.GetExtent(I);
            if (Extent <= 0)
                continue;
            Line -= Extent + Axis.EffectiveLineWidth;
            if (Line < Axis.FixedBoundary) {
                // If Start itself has no size and the first sized cell before it already fails to
                // fit, that cell is returned.
                if (Result == Start && Axis.GetExtent(Start) <= 0)
                    Result = I;
                break;
            }
            Result = I;
        }
        return Result;
    };
    return {CalcMaxCell(DrawInfo.Horz, Coord.X), CalcMaxCell(DrawInfo.Vert, Coord.Y)};
}

int TKVTCustomGrid::VisibleColCount() const {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    // Counts the fully visible scrolling columns from the top-left and is never negative.
    return std::max(0, D.Horz.LastFullVisibleCell - FTopLeft.X + 1);
}

int TKVTCustomGrid::VisibleRowCount() const {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    return std::max(0, D.Vert.LastFullVisibleCell - FTopLeft.Y + 1);
}

TGridRect TKVTCustomGrid::Selection() const {
    return NormalRect(FCurrent, FAnchor);
}

void TKVTCustomGrid::SetSelection(const TGridRect& Value) {
    TGridRect Sel = Value;
    const TGridRect OldSel = Selection();
    // Left and Top become the anchor, and Right and Bottom the current cell. Row select then
    // widens the selection to whole rows.
    FAnchor = {Sel.Left, Sel.Top};
    FCurrent = {Sel.Right, Sel.Bottom};
    if (FOptions.Has(goRowSelect)) {
        FCurrent.X = FFixedCols;
        FAnchor.X = FColCount - 1;
    }
    ClampInView(FCurrent);
    SelectionMoved(OldSel);
}

QRect TKVTCustomGrid::CellRect(int ACol, int ARow) const {
    QRect R;
    GridRectToScreenRect({ACol, ARow, ACol, ARow}, R, false);
    return R;
}

void TKVTCustomGrid::GridRectToScreenRect(const TGridRect& GridRect, QRect& ScreenRect,
                                          bool IncludeLine) const {
    ScreenRect = QRect();
    // Only cells of the grid have a place on the screen.
    TGridRect Cells = GridRect;
    // The range is clipped to the grid, and an empty result gives a null QRect.
    Cells.Left = std::max(Cells.Left, 0);
    Cells.Top = std::max(Cells.Top, 0);
    Cells.Right = std::min(Cells.Right, FColCount - 1);
    Cells.Bottom = std::min(Cells.Bottom, FRowCount - 1);
    if (Cells.Left > Cells.Right || Cells.Top > Cells.Bottom)
        return;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    // Start and end pixel of cells From..To on one axis; End <= Start when not visible.
    auto Span = [](const TGridAxisDrawInfo& Axis, int From, int To, int Offset, int& S, int& E,
                   bool WithLine) {
        S = 0;
        E = 0;
        constexpr int Hidden = INT_MIN;
        // Fixed cells start at 0. Scrolled-out cells and cells beyond the client extent are
        // Hidden. Scrolling cells start at FixedBoundary minus the pixel offset.
        auto Position = [&](int Index) -> int {
            if (Index < Axis.FixedCellCount) {
                int P = 0;
                for (int I = 0; I < Index; ++I)
                    P = Advance(P, CellSpan(Axis, I));
                return P;
            }
            if (Index < Axis.FirstGridCell)
                return Hidden;
            int P = Axis.FixedBoundary - Offset;
            for (int I = Axis.FirstGridCell; I < Index; ++I) {
                P = Advance(P, CellSpan(Axis, I));
                if (P > Axis.GridExtent)
                    return Hidden;
            }
            return P;
        };
        // Cells scrolled out of view start the range at the first visible one.
        int First = From;
        // A range that starts in the scrolled-out area begins at the first visible cell.
        if (From >= Axis.FixedCellCount && From < Axis.FirstGridCell)
            First = Axis.FirstGridCell;
        if (First > To)
            return;
        const int Start = Position(First);
        if (Start == Hidden || Start >= Axis.GridBoundary)
            return;
        // If the last cell is hidden, the span runs to the grid boundary. Otherwise it ends after
        // that cell, plus its line when asked.
        int EndP = Position(To);
        if (EndP == Hidden)
            EndP = Axis.GridBoundary;
        else
            EndP = Advance(EndP, Axis.GetExtent(To) + (WithLine ? Axis.EffectiveLineWidth : 0));
        S = Start;
        E = std::min(EndP, Axis.GridBoundary);
    };
    int L, R, T, B;
    // A pixel offset applies only to a one-column grid, where horizontal scrolling is in pixels.
    Span(D.Horz, Cells.Left, Cells.Right, FColCount == 1 ? FColOffset : 0, L, R, IncludeLine);
    Span(D.Vert, Cells.Top, Cells.Bottom, 0, T, B, IncludeLine);
    // An axis with nothing visible, or lying wholly before the origin, gives a null rectangle.
    if (R <= L || B <= T || R <= 0 || B <= 0)
        return;
    // QRect built from two points is inclusive, so the exclusive ends lose one pixel.
    ScreenRect = QRect(QPoint(L, T), QPoint(R - 1, B - 1));
}

TGridCoord TKVTCustomGrid::MouseCoord(int X, int Y) const {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    auto Cell = [](const TGridAxisDrawInfo& Axis, int Pos, int Offset) {
        // Positions outside 0..GridBoundary map to -1. Fixed cells are searched from 0, and
        // scrolling cells from FixedBoundary minus the offset.
        if (Pos < 0 || Pos >= Axis.GridBoundary)
            return -1;
        if (Pos < Axis.FixedBoundary) {
            int P = 0;
            for (int I = 0; I < Axis.FixedCellCount; ++I) {
                P = Advance(P, CellSpan(Axis, I));
                if (Pos < P)
                    return I;
            }
            return -1;
        }
        int P = Axis.FixedBoundary - Offset;
        for (int I = Axis.FirstGridCell; I < Axis.GridCellCount; ++I) {
            P = Advance(P, CellSpan(Axis, I));
            if (Pos < P)
                return I;
        }
        return -1;
    };
    TGridCoord R{Cell(D.Horz, X, FColCount == 1 ? FColOffset : 0), Cell(D.Vert, Y, 0)};
    // A miss on either axis gives (-1, -1) for both.
    if (R.X < 0 || R.Y < 0)
        return {-1, -1};
    return R;
}

int TKVTCustomGrid::TextWidth(const std::string& Text) const {
    return fontMetrics().horizontalAdvance(ToQString(Text));
}

int TKVTCustomGrid::TextHeight() const {
    return fontMetrics().height();
}

int TKVTCustomGrid::HorzPixelRange() const {
    // Pixels the single column reaches beyond the viewport. Example: width 500 in a 320-pixel
    // viewport gives 180, and a column that fits gives 0.
    return std::max(0, ColWidths(0) - viewport()->width());
}

// ---- current cell, selection, scrolling ---------------------------------------------------

void TKVTCustomGrid::SetCol(int Value) {
    // An unchanged column is a no-op, so Click does not fire.
    if (Value == FCurrent.X)
        return;
    MoveCurrent(Value, FCurrent.Y, true, true);
    UpdateEdit();
    Click();
}

void TKVTCustomGrid::SetRow(int Value) {
    if (Value == FCurrent.Y)
        return;
    MoveCurrent(FCurrent.X, Value, true, true);
    UpdateEdit();
    Click();
}

void TKVTCustomGrid::SetLeftCol(int Value) {
    // Index checks throw instead of clamping.
    if (Value < FFixedCols || Value >= FColCount)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    MoveTopLeft(Value, FTopLeft.Y);
}

void TKVTCustomGrid::SetTopRow(int Value) {
    if (Value < FFixedRows || Value >= FRowCount)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    MoveTopLeft(FTopLeft.X, Value);
}

void TKVTCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
    // Out-of-range cells throw. If SelectCell refuses the cell, everything stays unchanged.
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    if (!SelectCell(ACol, ARow))
        return;
    // The old selection is taken before FCurrent changes, so SelectionMoved gets the true previous
    // rectangle.
    const TGridRect OldSel = Selection();
    FCurrent = {ACol, ARow};
    // Unless the editor is always shown, leaving a cell hides the editor, and hiding stores its
    // text.
    if (!FOptions.Has(goAlwaysShowEditor))
        HideEditor();
    // The anchor follows the current cell unless the caller keeps it and range select is on.
    if (MoveAnchor || !FOptions.Has(goRangeSelect)) {
        FAnchor = FCurrent;
        if (FOptions.Has(goRowSelect))
            FAnchor.X = FColCount - 1;
    }
    if (FOptions.Has(goRowSelect))
        FCurrent.X = FFixedCols;
    if (Show)
        ClampInView(FCurrent);
    SelectionMoved(OldSel);
}

void TKVTCustomGrid::MoveAnchor(const TGridCoord& NewAnchor) {
    // Without range select there is no separate anchor, so moving it moves the current cell.
    if (!FOptions.Has(goRangeSelect)) {
        MoveCurrent(NewAnchor.X, NewAnchor.Y, true, true);
        return;
    }
    const TGridRect OldSel = Selection();
    FAnchor = NewAnchor;
    if (FOptions.Has(goRowSelect))
        FAnchor.X = FColCount - 1;
    ClampInView(NewAnchor);
    SelectionMoved(OldSel);
}

void TKVTCustomGrid::ClampInView(const TGridCoord& Coord) {
    // When the grid is hidden and has no width, nothing scrolls, so cells can be set before the
    // grid is shown.
    if (!isVisible() && viewport()->width() <= 0)
        return;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const TGridCoord MaxTopLeft = CalcMaxTopLeft(Coord, D);
    TGridCoord NewTopLeft = FTopLeft;
    // A cell left of the view becomes the first column. A cell right of the last fully visible one
    // scrolls just far enough to sit at the right edge. Example: top-left 2, last full 6, cell 9
    // with MaxTopLeft 5 gives top-left 5. std::max prevents scrolling backward.
    if (Coord.X < FTopLeft.X && Coord.X >= FFixedCols)
        NewTopLeft.X = Coord.X;
    else if (Coord.X > D.Horz.LastFullVisibleCell)
        NewTopLeft.X = std::max(FTopLeft.X, MaxTopLeft.X);
    if (Coord.Y < FTopLeft.Y && Coord.Y >= FFixedRows)
        NewTopLeft.Y = Coord.Y;
    else if (Coord.Y > D.Vert.LastFullVisibleCell)
        NewTopLeft.Y = std::max(FTopLeft.Y, MaxTopLeft.Y);
    MoveTopLeft(NewTopLeft.X, NewTopLeft.Y);
}

void TKVTCustomGrid::MoveTopLeft(int ALeft, int ATop) {
    // An unchanged top-left causes no repaint, scroll bar update or notification.
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y)
        return;
    FTopLeft = {ALeft, ATop};
    viewport()->update();
    UpdateScrollPos();
    TopLeftChanged();
}

// Repaints the whole viewport and ignores the old selection.
void TKVTCustomGrid::SelectionMoved(const TGridRect&) {
    viewport()->update();
}

void TKVTCustomGrid::UpdateScrollRange() {
    // Setting a bar's range can change its value and trigger scrollContentsBy, which the flag
    // makes return early.
    if (FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const TGridCoord MaxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, D);
    QScrollBar* V = verticalScrollBar();
    QScrollBar* H = horizontalScrollBar();
    // The vertical bar counts rows from the first scrolling row to the maximum top row. The page
    // step is the number of rows after it. Example: 100 rows, 1 fixed, maximum 80 gives range
    // 1..80 and page 20. A grid that fits gets 0..0.
    if (MaxTopLeft.Y > FFixedRows) {
        V->setRange(FFixedRows, MaxTopLeft.Y);
        V->setPageStep(std::max(1, FRowCount - MaxTopLeft.Y));
        V->setSingleStep(1);
    } else {
        V->setRange(0, 0);
    }
    // A one-column grid scrolls in pixels, with a step of one digit width.
    if (FColCount == 1) {
        H->setRange(0, HorzPixelRange());
        H->setPageStep(std::max(1, viewport()->width()));
        H->setSingleStep(std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0'))));
    } else if (MaxTopLeft.X > FFixedCols) {
        H->setRange(FFixedCols, MaxTopLeft.X);
        H->setPageStep(std::max(1, FColCount - MaxTopLeft.X));
        H->setSingleStep(1);
    } else {
        H->setRange(0, 0);
    }
    FUpdatingScrollBars = false;
    // The bars may have shown or hidden and changed the client area; the view must still fit.
    TGridDrawInfo D2;
    CalcDrawInfo(D2);
    const TGridCoord Max2 = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, D2);
    // The top-left is pulled back only when it now lies past the new maximum.
    if (FTopLeft.X > Max2.X || FTopLeft.Y > Max2.Y)
        MoveTopLeft(std::max(FFixedCols, std::min(FTopLeft.X, Max2.X)),
                    std::max(FFixedRows, std::min(FTopLeft.Y, Max2.Y)));
    UpdateScrollPos();
}

void TKVTCustomGrid::UpdateScrollPos() {
    if (FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    // A bar without a range keeps its value.
    if (verticalScrollBar()->maximum() > verticalScrollBar()->minimum())
        verticalScrollBar()->setValue(FTopLeft.Y);
    if (FColCount == 1)
        horizontalScrollBar()->setValue(FColOffset);
    else if (horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum())
        horizontalScrollBar()->setValue(FTopLeft.X);
    FUpdatingScrollBars = false;
}

// The deltas are ignored and the bar values are read instead. The flag stops UpdateScrollPos from
// writing back during this.
void TKVTCustomGrid::scrollContentsBy(int, int) {
    if (FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    const int V = verticalScrollBar()->value();
    const int H = horizontalScrollBar()->value();
    TGridCoord NewTopLeft = FTopLeft;
    if (verticalScrollBar()->maximum() > verticalScrollBar()->minimum())
        NewTopLeft.Y = std::clamp(V, FFixedRows, FRowCount - 1);
    if (FColCount == 1) {
        // In a one-column grid the horizontal bar changes only the pixel offset, never the
        // top-left column.
        if (FColOffset != H) {
            FColOffset = std::clamp(H, 0, HorzPixelRange());
            viewport()->update();
            TopLeftChanged();
        }
    } else if (horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum()) {
        NewTopLeft.X = std::clamp(H, FFixedCols, FColCount - 1);
    }
    // The flag is cleared before MoveTopLeft so its UpdateScrollPos can resync the bars.
    FUpdatingScrollBars = false;
    MoveTopLeft(NewTopLeft.X, NewTopLeft.Y);
}

void TKVTCustomGrid::resizeEvent(QResizeEvent* Event) {
    QAbstractScrollArea::resizeEvent(Event);
    // The visible cell count may have changed, so the ranges are recomputed and the editor placed
    // over its cell again.
    UpdateScrollRange();
    if (FInplaceEdit && FInplaceEdit->isVisible())
        FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

// ---- moving columns and rows --------------------------------------------------------------

void TKVTCustomGrid::MoveAdjust(int& CellPos, int FromIndex, int ToIndex) {
    // Shifts an index when an item moves from FromIndex to ToIndex. Example: 2 to 5 sends 2 to 5
    // and shifts 3..5 down to 2..4. Indices outside 2..5 stay.
    const int Min = std::min(FromIndex, ToIndex);
    const int Max = std::max(FromIndex, ToIndex);
    if (CellPos < Min || CellPos > Max)
        return;
    if (CellPos == FromIndex)
        CellPos = ToIndex;
    else if (FromIndex < ToIndex)
        --CellPos;
    else
        ++CellPos;
}

void TKVTCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FColCount || ToIndex >= FColCount)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    // An empty vector means all defaults and is left alone. Otherwise erase then insert puts the
    // value at ToIndex in the final order.
    auto MoveIn = [FromIndex, ToIndex](auto& Vec) {
        if (Vec.empty())
            return;
        auto Value = Vec[static_cast<std::size_t>(FromIndex)];
        Vec.erase(Vec.begin() + FromIndex);
        Vec.insert(Vec.begin() + ToIndex, Value);
    };
    MoveIn(FColWidths);
    MoveIn(FColObjects);
    MoveAdjust(FCurrent.X, FromIndex, ToIndex);
    MoveAdjust(FAnchor.X, FromIndex, ToIndex);
    // The editor cell shifts with the current cell, so an editor on the moved column stays bound
    // and UpdateEdit does not reload it.
    MoveAdjust(FEditorCell.X, FromIndex, ToIndex);
    viewport()->update();
    ColumnMoved(FromIndex, ToIndex);
    UpdateEdit();
}

void TKVTCustomGrid::MoveRow(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FRowCount || ToIndex >= FRowCount)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    // Row heights are the only per-row data that moves here.
    if (!FRowHeights.empty()) {
        const int Value = FRowHeights[static_cast<std::size_t>(FromIndex)];
        FRowHeights.erase(FRowHeights.begin() + FromIndex);
        FRowHeights.insert(FRowHeights.begin() + ToIndex, Value);
    }
    MoveAdjust(FCurrent.Y, FromIndex, ToIndex);
    MoveAdjust(FAnchor.Y, FromIndex, ToIndex);
    MoveAdjust(FEditorCell.Y, FromIndex, ToIndex);
    viewport()->update();
    RowMoved(FromIndex, ToIndex);
    UpdateEdit();
}

void TKVTCustomGrid::DeleteColumn(int ACol) {
    // The column is moved to the end and then the count is cut by one, which drops it. MoveColumn
    // checks the index, and the last column needs no move.
    if (FColCount - 1 < 0)
        throw EInvalidGridOperation(STooManyDeleted);
    MoveColumn(ACol, FColCount - 1);
    SetColCount(FColCount - 1);
}

void TKVTCustomGrid::DeleteRow(int ARow) {
    if (FRowCount - 1 < 0)
        throw EInvalidGridOperation(STooManyDeleted);
    // Rows are deleted the same way, by moving to the end and shrinking the count.
    MoveRow(ARow, FRowCount - 1);
    SetRowCount(FRowCount - 1);
}
