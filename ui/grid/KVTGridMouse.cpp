/*
 * Turns mouse and wheel input into grid actions through a small state machine kept in FGridState.
 * A press picks the state: sizing when CalcSizingState finds a line near the pointer in a header,
 * moving when a header cell of the right kind is hit, selecting in scrolling cells, or it stays
 * Normal; a press on a header cell may also arm a push. Moves then act only on the current state.
 * The release commits the result, puts the state back to Normal and fires OnCellPushed for an
 * armed cell. CancelMode drops any state and armed cell without committing, and the wheel scrolls
 * rows only.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "ui/base/Guarded.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/KVTGrid.h"
#include "ui/grid/KVTGridMetrics.h"

using namespace GridMetrics;

namespace {

// The mouse is this close to a line (either side) to size its column or row.
constexpr int SizingHalfZone = 3;

} // namespace

// ---- sizing state -------------------------------------------------------------------------

void TKVTCustomGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                     int& SizingOfs, const TGridDrawInfo& DrawInfo) {
    // Normal and Index -1 are what callers get when no line is near; SizingPos and SizingOfs are
    // then left as they were.
    State = TGridState::Normal;
    Index = -1;
    // Finds the line of Axis near Pos; its centre goes to LinePos.
    auto NearLine = [](const TGridAxisDrawInfo& Axis, int Pos, int Offset, int& Found,
                       int& LinePos) {
        const int LineWidth = Axis.EffectiveLineWidth;
        auto Check = [&](int CellEnd, int I) {
            const int Centre = CellEnd + LineWidth / 2;
            // Thin lines get a fixed grab zone of seven pixels around their centre, and wide lines
            // are hit anywhere on their own pixels. For example a 1-pixel line after a cell ending
            // at 64 is hit from 61 to 67, while a 10-pixel line there is hit from 64 to 73 and
            // reports centre 69.
            const bool Hit = LineWidth < 2 * SizingHalfZone + 1
                                 ? Pos >= Centre - SizingHalfZone && Pos <= Centre + SizingHalfZone
                                 : Pos >= CellEnd && Pos < CellEnd + LineWidth;
            if (Hit) {
                Found = I;
                LinePos = Centre;
            }
            return Hit;
        };
        // Fixed cells are laid out from pixel 0 and never scroll, so they are scanned first with
        // no offset.
        int P = 0;
        for (int I = 0; I < Axis.FixedCellCount; ++I) {
            P = Advance(P, Axis.GetExtent(I));
            if (Check(P, I))
                return;
            P = Advance(P, LineWidth);
        }
        // Scrolling cells start after the fixed part, shifted left by Offset, and the scan stops
        // once positions pass the visible grid extent.
        P = Axis.FixedBoundary - Offset;
        for (int I = Axis.FirstGridCell; I < Axis.GridCellCount && P <= Axis.GridExtent; ++I) {
            P = Advance(P, Axis.GetExtent(I));
            if (Check(P, I))
                return;
            P = Advance(P, LineWidth);
        }
    };
    // Columns are sized only from a point inside the fixed rows, and FColOffset is passed only
    // when there is a single column. Column sizing is tried first, so in the corner of fixed cells
    // it wins over row sizing.
    if (Y >= 0 && Y < DrawInfo.Vert.FixedBoundary && FOptions.Has(goColSizing)) {
        int Found = -1, LinePos = 0;
        NearLine(DrawInfo.Horz, X, FColCount == 1 ? FColOffset : 0, Found, LinePos);
        if (Found >= 0) {
            State = TGridState::ColSizing;
            Index = Found;
            SizingPos = LinePos;
            // The pointer's distance from the line centre is kept so that dragging moves the line
            // without a jump to the pointer.
            SizingOfs = LinePos - X;
            return;
        }
    }
    // Rows are sized only from a point inside the fixed columns, with no pixel offset on this
    // axis.
    if (X >= 0 && X < DrawInfo.Horz.FixedBoundary && FOptions.Has(goRowSizing)) {
        int Found = -1, LinePos = 0;
        NearLine(DrawInfo.Vert, Y, 0, Found, LinePos);
        if (Found >= 0) {
            State = TGridState::RowSizing;
            Index = Found;
            SizingPos = LinePos;
            SizingOfs = LinePos - Y;
        }
    }
}
// ---- mouse --------------------------------------------------------------------------------

void TKVTCustomGrid::mousePressEvent(QMouseEvent* Event) {
    Guarded(this, [&] {
        const QPoint P = Event->position().toPoint();
        const Qt::MouseButton Button = Event->button();
        const Qt::KeyboardModifiers Shift = Event->modifiers();
        // Any click first ends editing: an always-shown editor only stores its text, otherwise the
        // editor is hidden.
        if (FOptions.Has(goAlwaysShowEditor) && FEditorMode)
            UpdateText();
        else
            HideEditor();
        if (Button == Qt::LeftButton) {
            // The click time is handed to the in-place editor before anything else reacts to the
            // press.
            FInplaceEdit->FClickTime = static_cast<std::int64_t>(Event->timestamp());
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
            // While the grid is not the active control the press only reports OnMouseDown; the
            // return skips the report at the end, so it fires once.
            if (!IsActiveControl()) {
                if (OnMouseDown)
                    OnMouseDown(this, Button, Shift, P.x(), P.y());
                return;
            }
            TGridDrawInfo D;
            CalcDrawInfo(D);
            TGridState State;
            int Index = -1;
            // Sizing is checked before cell hits, so a press on a grid line in a header starts
            // sizing rather than acting on the cell beside it.
            CalcSizingState(P.x(), P.y(), State, Index, FSizingPos, FSizingOfs, D);
            if (State != TGridState::Normal) {
                FGridState = State;
                FSizingIndex = Index;
                viewport()->update();
            } else {
                const TGridCoord Cell = MouseCoord(P.x(), P.y());
                if (Cell.X >= 0 && Cell.Y >= 0) {
                    const bool FixedCol = Cell.X < FFixedCols;
                    const bool FixedRow = Cell.Y < FFixedRows;
                    if (FOptions.Has(goPushing) && (FixedCol || FixedRow)) {
                        // Which 3D option counts depends on the region: corner cells use
                        // goFixFix3D, column headers goVarFix3D and row headers goFixVar3D.
                        const bool Has3D = FixedCol && FixedRow ? FOptions.Has(goFixFix3D)
                                           : FixedRow           ? FOptions.Has(goVarFix3D)
                                                                : FOptions.Has(goFixVar3D);
                        if (Has3D) {
                            FPushedCell = Cell;
                            FPressed = true;
                            // OnCanPush can clear FPressed to refuse the push; repaint draws the
                            // sunken cell at once instead of waiting for the next update.
                            if (OnCanPush)
                                OnCanPush(this, Cell.X, Cell.Y, FPressed);
                            if (FPressed) {
                                InvalidateCell(Cell.X, Cell.Y);
                                viewport()->repaint();
                            }
                        }
                    }
                    // A header press may both arm a push and start moving: a row header moves
                    // rows, a column header moves columns, and the corner cells do neither.
                    if (FixedCol && !FixedRow && FOptions.Has(goRowMoving)) {
                        FGridState = TGridState::RowMoving;
                        FMoveIndex = Cell.Y;
                        FMovePos = Cell.Y;
                    } else if (FixedRow && !FixedCol && FOptions.Has(goColMoving)) {
                        FGridState = TGridState::ColMoving;
                        FMoveIndex = Cell.X;
                        FMovePos = Cell.X;
                    } else if (!FixedCol && !FixedRow) {
                        // In editing mode a click on the current cell opens its editor and a click
                        // elsewhere makes that cell current, with no drag selection.
                        if (FOptions.Has(goEditing)) {
                            if (Cell == FCurrent)
                                ShowEditor();
                            else {
                                MoveCurrent(Cell.X, Cell.Y, true, true);
                                UpdateEdit();
                            }
                            Click();
                        } else {
                            // Without editing a drag selection starts; the scroll timer runs until
                            // release, and Shift extends the selection by moving only the anchor.
                            FGridState = TGridState::Selecting;
                            FLastMouse = P;
                            FScrollTimer->start();
                            if (Shift & Qt::ShiftModifier)
                                MoveAnchor(Cell);
                            else
                                MoveCurrent(Cell.X, Cell.Y, true, true);
                        }
                    }
                }
            }
        } else if (Button == Qt::RightButton && FRightClickSelect && !FOptions.Has(goEditing)) {
            // Right-click selection works only in scrolling cells and only when the grid does not
            // edit.
            const TGridCoord Cell = MouseCoord(P.x(), P.y());
            if (Cell.X >= FFixedCols && Cell.Y >= FFixedRows) {
                FGridState = TGridState::Selecting;
                FLastMouse = P;
                FScrollTimer->start();
                if (Shift & Qt::ShiftModifier)
                    MoveAnchor(Cell);
                else
                    MoveCurrent(Cell.X, Cell.Y, true, true);
            }
        }
        if (OnMouseDown)
            OnMouseDown(this, Button, Shift, P.x(), P.y());
    });
}

void TKVTCustomGrid::mouseMoveEvent(QMouseEvent* Event) {
    Guarded(this, [&] {
        const QPoint P = Event->position().toPoint();
        // The last pointer position is stored in every state.
        FLastMouse = P;
        switch (FGridState) {
        case TGridState::Selecting: {
            const TGridCoord Cell = MouseCoord(P.x(), P.y());
            // The anchor follows the pointer only over scrolling cells and only when the cell
            // changes, so moves within the same cell do nothing.
            if (Cell.X >= FFixedCols && Cell.Y >= FFixedRows && !(Cell == FAnchor))
                MoveAnchor(Cell);
            break;
        }
        case TGridState::ColSizing:
        case TGridState::RowSizing:
            // Adding the offset taken at press keeps the dotted line where it was grabbed; the new
            // size is applied only on release.
            FSizingPos = (FGridState == TGridState::ColSizing ? P.x() : P.y()) + FSizingOfs;
            viewport()->update();
            break;
        case TGridState::ColMoving: {
            // Only the column under the x position matters, so 0 is passed for y; targets inside
            // the fixed columns are ignored.
            const TGridCoord Cell = MouseCoord(P.x(), 0);
            if (Cell.X >= FFixedCols && Cell.X != FMovePos) {
                FMovePos = Cell.X;
                viewport()->update();
            }
            break;
        }
        case TGridState::RowMoving: {
            const TGridCoord Cell = MouseCoord(0, P.y());
            if (Cell.Y >= FFixedRows && Cell.Y != FMovePos) {
                FMovePos = Cell.Y;
                viewport()->update();
            }
            break;
        }
        case TGridState::Normal: {
            // With no action under way the cursor shows whether a press here would start sizing.
            TGridDrawInfo D;
            CalcDrawInfo(D);
            TGridState State;
            int Index, Pos, Ofs;
            CalcSizingState(P.x(), P.y(), State, Index, Pos, Ofs, D);
            if (State == TGridState::ColSizing)
                viewport()->setCursor(Qt::SplitHCursor);
            else if (State == TGridState::RowSizing)
                viewport()->setCursor(Qt::SplitVCursor);
            else
                viewport()->unsetCursor();
            break;
        }
        }
        if (OnMouseMove)
            OnMouseMove(this, Event->modifiers(), P.x(), P.y());
    });
}

void TKVTCustomGrid::mouseReleaseEvent(QMouseEvent* Event) {
    Guarded(this, [&] {
        const QPoint P = Event->position().toPoint();
        const TGridState State = FGridState;
        // The state is reset before the switch so that Click, the size setters and the move calls
        // all run with the grid in Normal state.
        FGridState = TGridState::Normal;
        switch (State) {
        case TGridState::Selecting:
            FScrollTimer->stop();
            UpdateEdit();
            Click();
            break;
        case TGridState::ColSizing:
        case TGridState::RowSizing: {
            const QRect Cell = State == TGridState::ColSizing ? CellRect(FSizingIndex, 0)
                                                              : CellRect(0, FSizingIndex);
            TGridDrawInfo D;
            CalcDrawInfo(D);
            const int Start = State == TGridState::ColSizing ? Cell.left() : Cell.top();
            const int LineWidth = State == TGridState::ColSizing ? D.Horz.EffectiveLineWidth
                                                                 : D.Vert.EffectiveLineWidth;
            // The new size is the distance from the cell's start to the line centre minus half the
            // line width; for example a column starting at 100 with a 1-pixel line released at 180
            // becomes 80 wide.
            const int NewSize = FSizingPos - Start - LineWidth / 2;
            // Nothing is resized when the cell's rect is empty or the new size would be 1 pixel or
            // less.
            if (!Cell.isEmpty() && NewSize > 1) {
                if (State == TGridState::ColSizing)
                    SetColWidths(FSizingIndex, NewSize);
                else
                    SetRowHeights(FSizingIndex, NewSize);
            }
            viewport()->update();
            break;
        }
        case TGridState::ColMoving:
            // The drop marker is cleared whether or not anything moves; a drop on the starting
            // place moves nothing.
            viewport()->update();
            if (FMovePos != FMoveIndex)
                MoveColumn(FMoveIndex, FMovePos);
            break;
        case TGridState::RowMoving:
            viewport()->update();
            if (FMovePos != FMoveIndex)
                MoveRow(FMoveIndex, FMovePos);
            break;
        case TGridState::Normal:
            break;
        }
        if (FPressed) {
            // The pushed cell fires wherever the button is released.
            FPressed = false;
            InvalidateCell(FPushedCell.X, FPushedCell.Y);
            if (OnCellPushed)
                OnCellPushed(this, FPushedCell.X, FPushedCell.Y);
        }
        // OnMouseUp fires for every button and every state.
        if (OnMouseUp)
            OnMouseUp(this, Event->button(), Event->modifiers(), P.x(), P.y());
    });
}

// Leaves any mouse action without committing it: an armed push is undone without OnCellPushed, and
// a sizing or moving line is dropped.
void TKVTCustomGrid::CancelMode() {
    FScrollTimer->stop();
    if (FPressed) {
        FPressed = false;
        InvalidateCell(FPushedCell.X, FPushedCell.Y);
    }
    if (FGridState != TGridState::Normal) {
        FGridState = TGridState::Normal;
        viewport()->update();
    }
}

void TKVTCustomGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
    Guarded(this, [&] {
        // The second press is handled as a normal press first, so the cell is selected or its
        // editor shown before DblClick runs.
        mousePressEvent(Event);
        DblClick();
    });
}

void TKVTCustomGrid::wheelEvent(QWheelEvent* Event) {
    Guarded(this, [&] {
        const int Delta = Event->angleDelta().y();
        if (Delta == 0)
            return;
        // angleDelta counts eighths of a degree, 120 per usual notch, and smaller high-resolution
        // steps still count as one notch. For example a delta of -240 with three scroll lines per
        // notch moves the top row down by six.
        const int Notches = std::max(1, std::abs(Delta) / 120);
        const int Lines = Notches * std::max(1, QApplication::wheelScrollLines());
        TGridDrawInfo D;
        CalcDrawInfo(D);
        // MaxTopLeft is the top-left cell at which the last cell is still shown, which bounds
        // scrolling down.
        const TGridCoord MaxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, D);
        int NewTop = FTopLeft.Y;
        // Negative deltas scroll toward later rows; the top row never goes above the first
        // scrolling row or past the last top row, and the column is left as it is.
        if (Delta < 0)
            NewTop = std::min(NewTop + Lines, std::max(FFixedRows, MaxTopLeft.Y));
        else
            NewTop = std::max(NewTop - Lines, FFixedRows);
        MoveTopLeft(FTopLeft.X, NewTop);
        // Accepting keeps the wheel event from also reaching the parent widget.
        Event->accept();
    });
}
