/*
 * Turns key presses into cell movement, scrolling and editor actions. keyPressEvent passes each
 * key to EditorKeyDown, which copies FCurrent and FTopLeft into a TKeyMove, changes it through the
 * Ctrl or plain handlers, clamps it, then applies it. Key travels by reference, and setting it to
 * 0 marks the key as used, which stops later steps. After the move, Enter may toggle the editor
 * through GridKeyPress. A printable character opens the editor and is forwarded to it.
 */
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "ui/base/Guarded.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/KVTGrid.h"

// ---- keyboard -----------------------------------------------------------------------------

bool TKVTCustomGrid::event(QEvent* Event) {
    // With goTabs and no row select, Tab and Backtab go straight to keyPressEvent so they move
    // between cells instead of moving focus. Alt+Tab is left to the base handler.
    if (Event->type() == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if ((Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) && FOptions.Has(goTabs) &&
            !FOptions.Has(goRowSelect) && !(Key->modifiers() & Qt::AltModifier)) {
            keyPressEvent(Key);
            return true;
        }
    }
    return QAbstractScrollArea::event(Event);
}

bool TKVTCustomGrid::focusNextPrevChild(bool Next) {
    // Under the same options focus never leaves the grid through the tab chain.
    if (FOptions.Has(goTabs) && !FOptions.Has(goRowSelect))
        return false;
    return QAbstractScrollArea::focusNextPrevChild(Next);
}

void TKVTCustomGrid::EditorKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    // The handler may change Key, and setting it to 0 stops all grid handling of the key.
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    if (Key == 0 || !CanGridAcceptKey(Key, Shift))
        return;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    // Shift held means the anchor is kept, so the selection extends.
    TKeyMove Move{FCurrent, FTopLeft, bool(Shift & Qt::ShiftModifier)};
    if (Shift & Qt::ControlModifier)
        CtrlKeyMove(Key, D, Move);
    else
        PlainKeyMove(Key, Shift, D, Move);
    // The handlers may step past the grid's edges, and clamping corrects that before anything is
    // applied.
    ClampKeyMove(Move);
    ApplyKeyMove(Move);
}

void TKVTCustomGrid::CtrlKeyMove(int Key, const TGridDrawInfo& D, TKeyMove& Move) const {
    const bool RowSelect = FOptions.Has(goRowSelect);
    // Column page = columns from the top-left to the last fully visible one, at least 1. Example:
    // top-left 2, last full 6 gives 4, so Ctrl+Right moves both the current column and the view by
    // 4.
    const int PageWidth = std::max(1, D.Horz.LastFullVisibleCell - FTopLeft.X);
    switch (Key) {
    case Qt::Key_Up:
        // Ctrl+Up and Ctrl+Down scroll the view by one row and leave the current cell where it is.
        --Move.TopLeft.Y;
        break;
    case Qt::Key_Down:
        ++Move.TopLeft.Y;
        break;
    case Qt::Key_Left:
        if (!RowSelect) {
            Move.Current.X -= PageWidth;
            Move.TopLeft.X -= PageWidth;
        }
        break;
    case Qt::Key_Right:
        if (!RowSelect) {
            Move.Current.X += PageWidth;
            Move.TopLeft.X += PageWidth;
        }
        break;
    case Qt::Key_PageUp:
        // Ctrl+PageUp and Ctrl+PageDown jump to the top visible row and the last fully visible
        // row.
        Move.Current.Y = FTopLeft.Y;
        break;
    case Qt::Key_PageDown:
        Move.Current.Y = D.Vert.LastFullVisibleCell;
        break;
    case Qt::Key_Home:
        // Home goes to the first non-fixed cell and End to the bottom-right cell.
        Move.Current = {FFixedCols, FFixedRows};
        break;
    case Qt::Key_End:
        Move.Current = {FColCount - 1, FRowCount - 1};
        break;
    default:
        break;
    }
}

void TKVTCustomGrid::PlainKeyMove(int& Key, Qt::KeyboardModifiers Shift, const TGridDrawInfo& D,
                                  TKeyMove& Move) {
    const bool RowSelect = FOptions.Has(goRowSelect);
    // Row page works the same way. Example: top row 1, last full row 11 gives 10, so PageDown
    // moves the current row and the top row by 10 each before clamping.
    const int PageHeight = std::max(1, D.Vert.LastFullVisibleCell - FTopLeft.Y);
    TGridCoord& Current = Move.Current;
    switch (Key) {
    case Qt::Key_Up:
        --Current.Y;
        break;
    case Qt::Key_Down:
        ++Current.Y;
        break;
    case Qt::Key_Left:
        // In row select, Left and Right act like Up and Down.
        if (RowSelect)
            --Current.Y;
        else
            --Current.X;
        break;
    case Qt::Key_Right:
        if (RowSelect)
            ++Current.Y;
        else
            ++Current.X;
        break;
    case Qt::Key_PageDown:
        Current.Y += PageHeight;
        Move.TopLeft.Y += PageHeight;
        break;
    case Qt::Key_PageUp:
        Current.Y -= PageHeight;
        Move.TopLeft.Y -= PageHeight;
        break;
    case Qt::Key_Home:
        // In row select, Home and End work on rows instead of columns.
        if (RowSelect)
            Current.Y = FFixedRows;
        else
            Current.X = FFixedCols;
        break;
    case Qt::Key_End:
        if (RowSelect)
            Current.Y = FRowCount - 1;
        else
            Current.X = FColCount - 1;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (Shift & Qt::AltModifier)
            break;
        // Tab never extends the selection, because Shift+Tab means step back.
        Move.KeepAnchor = false;
        if (Key == Qt::Key_Backtab || (Shift & Qt::ShiftModifier))
            StepToPreviousCell(Current);
        else
            StepToNextCell(Current);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EnterKeyMove(Key, Move);
        break;
    case Qt::Key_F2:
        // F2 opens the editor without selecting its text.
        SetEditorMode(true);
        break;
    default:
        break;
    }
}

// Example with 5 columns, 1 fixed: (4,2) steps to (1,3).
void TKVTCustomGrid::StepToNextCell(TGridCoord& Cell) const {
    // Past the last column to the first scrolling one of the next row, past the last row to
    // the first scrolling row.
    if (++Cell.X < FColCount)
        return;
    Cell.X = FFixedCols;
    if (++Cell.Y >= FRowCount)
        Cell.Y = FFixedRows;
}

void TKVTCustomGrid::StepToPreviousCell(TGridCoord& Cell) const {
    // The reverse walk: before the first scrolling column goes to the last column of the previous
    // row, and before the first scrolling row wraps to the last row. Example with 5 columns, 1
    // fixed: (1,3) steps to (4,2).
    if (--Cell.X >= FFixedCols)
        return;
    Cell.X = FColCount - 1;
    if (--Cell.Y < FFixedRows)
        Cell.Y = FRowCount - 1;
}

void TKVTCustomGrid::EnterKeyMove(int& Key, TKeyMove& Move) const {
    // Enter moves by the editing direction only while editing.
    if (FOptions.Has(goRowSelect) || !FOptions.Has(goEditing) || !FEditorMode)
        return;
    Move.KeepAnchor = false;
    // diRight wraps past the last column to the first scrolling column of the next row. On the
    // last row, clamping keeps the row, so the move ends at the row's first scrolling column.
    if (FEditingDirection == diRight) {
        if (++Move.Current.X >= FColCount) {
            Move.Current.X = FFixedCols;
            ++Move.Current.Y;
        }
        // Only diRight clears Key, and keyPressEvent relies on that to skip the toggle.
        Key = 0;
    } else if (FEditingDirection == diDown) {
        ++Move.Current.Y;
    }
}

void TKVTCustomGrid::ClampKeyMove(TKeyMove& Move) const {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    // The largest top-left from which the bottom-right cell still fits, which bounds the scroll
    // position.
    const TGridCoord MaxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, D);
    // std::max keeps the upper bound at or above the fixed count when all cells already fit.
    Move.TopLeft.X = std::clamp(Move.TopLeft.X, FFixedCols, std::max(FFixedCols, MaxTopLeft.X));
    Move.TopLeft.Y = std::clamp(Move.TopLeft.Y, FFixedRows, std::max(FFixedRows, MaxTopLeft.Y));
    Move.Current.X = std::clamp(Move.Current.X, FFixedCols, FColCount - 1);
    Move.Current.Y = std::clamp(Move.Current.Y, FFixedRows, FRowCount - 1);
}

void TKVTCustomGrid::ApplyKeyMove(const TKeyMove& Move) {
    // The view scrolls first so the later MoveCurrent or ClampInView starts from the new top-left.
    if (!(Move.TopLeft == FTopLeft))
        MoveTopLeft(Move.TopLeft.X, Move.TopLeft.Y);
    if (Move.Current == FCurrent)
        return;
    // A plain move, or any move in a grid without range select, collapses the selection through
    // MoveCurrent.
    if (!Move.KeepAnchor || !FOptions.Has(goRangeSelect)) {
        MoveCurrent(Move.Current.X, Move.Current.Y, true, true);
        UpdateEdit();
        Click();
        return;
    }
    // Shift extends the selection: the anchor stays and the current cell moves.
    const TGridRect OldSel = Selection();
    // SelectCell can refuse the cell, and then only the scroll from above stays applied.
    if (!SelectCell(Move.Current.X, Move.Current.Y))
        return;
    FCurrent = Move.Current;
    // Row select pins the current cell to the first scrolling column, as MoveCurrent does.
    if (FOptions.Has(goRowSelect))
        FCurrent.X = FFixedCols;
    ClampInView(FCurrent);
    SelectionMoved(OldSel);
    UpdateEdit();
    Click();
}

bool TKVTCustomGrid::GridKeyPress(QChar& Key) {
    // Only a carriage return is handled. With always-show set it falls through, and false reports
    // the key as unused.
    if (Key == QLatin1Char('\r')) {
        if (!FOptions.Has(goEditing) || FOptions.Has(goRowSelect))
            return false;
        if (!FOptions.Has(goAlwaysShowEditor)) {
            if (FEditorMode && FInplaceEdit->isVisible())
                HideEditor();
            else
                ShowEditor();
            // The key is cleared and true returned to show that it was consumed.
            Key = QChar();
            return true;
        }
    }
    return false;
}

void TKVTCustomGrid::keyPressEvent(QKeyEvent* Event) {
    Guarded(this, [&] {
        int Key = Event->key();
        // The mode is read before the move, since moving the current cell can hide the editor and
        // clear FEditorMode.
        const bool WasEditing = FEditorMode;
        EditorKeyDown(Key, Event->modifiers());
        // The grid has no use for Escape: it goes on to the window, where it cancels a dialog.
        if (Event->key() == Qt::Key_Escape) {
            Event->ignore();
            return;
        }
        // A diRight Enter arrives here with Key already 0 and leaves through the check below.
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            // Enter moved by the editing direction while editing; otherwise it toggles.
            if (FEditingDirection != diNone && WasEditing)
                return;
            QChar C(QLatin1Char('\r'));
            GridKeyPress(C);
            return;
        }
        if (Key == 0)
            return;
        const QString Text = Event->text();
        // Only keys that produce text can start editing, and only when editing is allowed.
        if (Text.isEmpty() || !FOptions.Has(goEditing) || FOptions.Has(goRowSelect))
            return;
        const QChar C = Text.at(0);
        // Backspace and any character at or above space count as typing.
        if (C == QLatin1Char('\b') || C.unicode() >= 32) {
            // Ctrl or Alt combinations are treated as shortcuts, not text.
            if (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return;
            ShowEditor();
            if (FInplaceEdit->isVisible()) {
                // The editor takes the character as if it had been typed into it.
                QKeyEvent Copy(QEvent::KeyPress, Event->key(), Event->modifiers(), Text);
                QApplication::sendEvent(FInplaceEdit, &Copy);
            }
        }
    });
}
