#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "ui/base/Guarded.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/KVTGrid.h"

// ---- keyboard -----------------------------------------------------------------------------

bool TKVTCustomGrid::event(QEvent* Event) {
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
    if (FOptions.Has(goTabs) && !FOptions.Has(goRowSelect))
        return false;
    return QAbstractScrollArea::focusNextPrevChild(Next);
}

void TKVTCustomGrid::EditorKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    if (Key == 0 || !CanGridAcceptKey(Key, Shift))
        return;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const bool RowSelect = FOptions.Has(goRowSelect);
    const bool Ctrl = Shift & Qt::ControlModifier;
    const int PageWidth = std::max(1, D.Horz.LastFullVisibleCell - FTopLeft.X);
    const int PageHeight = std::max(1, D.Vert.LastFullVisibleCell - FTopLeft.Y);
    TGridCoord NewTopLeft = FTopLeft;
    TGridCoord NewCurrent = FCurrent;
    bool KeepAnchor = Shift & Qt::ShiftModifier;
    if (Ctrl) {
        switch (Key) {
        case Qt::Key_Up:
            --NewTopLeft.Y;
            break;
        case Qt::Key_Down:
            ++NewTopLeft.Y;
            break;
        case Qt::Key_Left:
            if (!RowSelect) {
                NewCurrent.X -= PageWidth;
                NewTopLeft.X -= PageWidth;
            }
            break;
        case Qt::Key_Right:
            if (!RowSelect) {
                NewCurrent.X += PageWidth;
                NewTopLeft.X += PageWidth;
            }
            break;
        case Qt::Key_PageUp:
            NewCurrent.Y = FTopLeft.Y;
            break;
        case Qt::Key_PageDown:
            NewCurrent.Y = D.Vert.LastFullVisibleCell;
            break;
        case Qt::Key_Home:
            NewCurrent = {FFixedCols, FFixedRows};
            break;
        case Qt::Key_End:
            NewCurrent = {FColCount - 1, FRowCount - 1};
            break;
        default:
            break;
        }
    } else {
        switch (Key) {
        case Qt::Key_Up:
            --NewCurrent.Y;
            break;
        case Qt::Key_Down:
            ++NewCurrent.Y;
            break;
        case Qt::Key_Left:
            if (RowSelect)
                --NewCurrent.Y;
            else
                --NewCurrent.X;
            break;
        case Qt::Key_Right:
            if (RowSelect)
                ++NewCurrent.Y;
            else
                ++NewCurrent.X;
            break;
        case Qt::Key_PageDown:
            NewCurrent.Y += PageHeight;
            NewTopLeft.Y += PageHeight;
            break;
        case Qt::Key_PageUp:
            NewCurrent.Y -= PageHeight;
            NewTopLeft.Y -= PageHeight;
            break;
        case Qt::Key_Home:
            if (RowSelect)
                NewCurrent.Y = FFixedRows;
            else
                NewCurrent.X = FFixedCols;
            break;
        case Qt::Key_End:
            if (RowSelect)
                NewCurrent.Y = FRowCount - 1;
            else
                NewCurrent.X = FColCount - 1;
            break;
        case Qt::Key_Tab:
            if (!(Shift & Qt::AltModifier)) {
                KeepAnchor = false;
                if (!(Shift & Qt::ShiftModifier)) {
                    if (++NewCurrent.X >= FColCount) {
                        NewCurrent.X = FFixedCols;
                        if (++NewCurrent.Y >= FRowCount)
                            NewCurrent.Y = FFixedRows;
                    }
                    break;
                }
            }
            [[fallthrough]];
        case Qt::Key_Backtab:
            if (Shift & Qt::AltModifier)
                break;
            KeepAnchor = false;
            if (--NewCurrent.X < FFixedCols) {
                NewCurrent.X = FColCount - 1;
                if (--NewCurrent.Y < FFixedRows)
                    NewCurrent.Y = FRowCount - 1;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!RowSelect && FOptions.Has(goEditing) && FEditorMode) {
                KeepAnchor = false;
                if (FEditingDirection == diRight) {
                    if (++NewCurrent.X >= FColCount) {
                        NewCurrent.X = FFixedCols;
                        ++NewCurrent.Y;
                    }
                    Key = 0;
                } else if (FEditingDirection == diDown) {
                    ++NewCurrent.Y;
                }
            }
            break;
        case Qt::Key_F2:
            SetEditorMode(true);
            break;
        default:
            break;
        }
    }
    TGridDrawInfo Max;
    CalcDrawInfo(Max);
    const TGridCoord MaxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, Max);
    NewTopLeft.X = std::clamp(NewTopLeft.X, FFixedCols, std::max(FFixedCols, MaxTopLeft.X));
    NewTopLeft.Y = std::clamp(NewTopLeft.Y, FFixedRows, std::max(FFixedRows, MaxTopLeft.Y));
    NewCurrent.X = std::clamp(NewCurrent.X, FFixedCols, FColCount - 1);
    NewCurrent.Y = std::clamp(NewCurrent.Y, FFixedRows, FRowCount - 1);
    if (!(NewTopLeft == FTopLeft))
        MoveTopLeft(NewTopLeft.X, NewTopLeft.Y);
    if (NewCurrent == FCurrent)
        return;
    if (KeepAnchor && FOptions.Has(goRangeSelect)) {
        // Shift extends the selection: the anchor stays and the current cell moves.
        const TGridRect OldSel = Selection();
        if (!SelectCell(NewCurrent.X, NewCurrent.Y))
            return;
        FCurrent = NewCurrent;
        if (RowSelect)
            FCurrent.X = FFixedCols;
        ClampInView(FCurrent);
        SelectionMoved(OldSel);
        UpdateEdit();
        Click();
        return;
    }
    MoveCurrent(NewCurrent.X, NewCurrent.Y, true, true);
    UpdateEdit();
    Click();
}

bool TKVTCustomGrid::GridKeyPress(QChar& Key) {
    if (Key == QLatin1Char('\r')) {
        if (!FOptions.Has(goEditing) || FOptions.Has(goRowSelect))
            return false;
        if (!FOptions.Has(goAlwaysShowEditor)) {
            if (FEditorMode && FInplaceEdit->isVisible())
                HideEditor();
            else
                ShowEditor();
            Key = QChar();
            return true;
        }
    }
    return false;
}

void TKVTCustomGrid::keyPressEvent(QKeyEvent* Event) {
    Guarded(this, [&] {
        int Key = Event->key();
        const bool WasEditing = FEditorMode;
        EditorKeyDown(Key, Event->modifiers());
        // The grid has no use for Escape: it goes on to the window, where it cancels a dialog.
        if (Event->key() == Qt::Key_Escape) {
            Event->ignore();
            return;
        }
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
        if (Text.isEmpty() || !FOptions.Has(goEditing) || FOptions.Has(goRowSelect))
            return;
        const QChar C = Text.at(0);
        if (C == QLatin1Char('\b') || C.unicode() >= 32) {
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
