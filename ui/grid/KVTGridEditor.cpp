/*
 * Shows, hides and fills the grid's in-place editor, and tracks whether focus is inside the grid
 * or its editor. FEditorMode records whether the editor is wanted, and FEditorCell records which
 * cell the editor holds, or {-1, -1} for none. UpdateEdit binds the editor to FCurrent and places
 * it over that cell. UpdateText writes the editor's text back to that cell through
 * SetTypedEditText. Focus events run inside Guarded and fire OnEnter and OnExit only when focus
 * crosses the boundary of the grid plus editor.
 */
#include <QApplication>
#include <QFocusEvent>

#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/KVTGrid.h"

// ---- editor -------------------------------------------------------------------------------

bool TKVTCustomGrid::IsActiveControl() const {
    // Focus in the editor counts the same as focus in the grid.
    if (hasFocus() || (FInplaceEdit && FInplaceEdit->hasFocus()))
        return true;
    // The window's focus widget is read as well, so the grid still counts as active while its
    // window is inactive, as long as it or its editor was last focused there.
    const QWidget* Focus = window()->focusWidget();
    return Focus == this || (Focus && Focus == FInplaceEdit);
}

bool TKVTCustomGrid::CanEditShow() const {
    // All four conditions must hold, and then either always-show is set or the grid is active.
    return FOptions.Has(goEditing) && !FOptions.Has(goRowSelect) && FEditorMode &&
           (FOptions.Has(goAlwaysShowEditor) || IsActiveControl());
}

void TKVTCustomGrid::SetEditorMode(bool Value) {
    if (!Value) {
        HideEditor();
        return;
    }
    ShowEditor();
    // ShowEditor can leave the editor hidden when CanEditShow fails, so the editor is deselected
    // only if it actually showed.
    if (FInplaceEdit->isVisible())
        FInplaceEdit->Deselect();
}

void TKVTCustomGrid::ShowEditor() {
    // The mode is set first because UpdateEdit returns early unless CanEditShow, which requires
    // FEditorMode.
    FEditorMode = true;
    UpdateEdit();
}

void TKVTCustomGrid::HideEditor() {
    FEditorMode = false;
    // With a hidden editor there is no text to store, and FEditorCell is left as it was.
    if (!FInplaceEdit || !FInplaceEdit->isVisible())
        return;
    // The text is stored, and the editor reloads its cell when it shows again, so that
    // typing into a cell replaces what it holds.
    try {
        // If storing throws, the editor is still unbound and hidden before the exception goes on,
        // so it never stays visible over a cell that rejected its text.
        UpdateText();
    } catch (...) {
        FEditorCell = {-1, -1};
        FInplaceEdit->Hide();
        throw;
    }
    FEditorCell = {-1, -1};
    FInplaceEdit->Hide();
}

void TKVTCustomGrid::InvalidateEditor() {
    // Forgetting the bound cell makes UpdateEdit reload the contents even when the current cell
    // has not moved.
    FEditorCell = {-1, -1};
    UpdateEdit();
}

void TKVTCustomGrid::UpdateEdit() {
    if (!FInplaceEdit || !CanEditShow())
        return;
    // On a cell change, the old cell's text is saved first and the new cell is loaded with all
    // text selected. Example: editor on (1,2), current moves to (3,2): the text goes to (1,2),
    // then (3,2) is loaded.
    if (!(FEditorCell == FCurrent)) {
        if (FEditorCell.X >= 0 && FInplaceEdit->isVisible())
            UpdateText();
        FEditorCell = FCurrent;
        FInplaceEdit->UpdateContents();
        FInplaceEdit->selectAll();
    }
    // The editor is repositioned on every call so it follows scrolling even when the cell is
    // unchanged.
    FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

void TKVTCustomGrid::UpdateText() {
    // An unbound editor, or a cell index left outside the grid after the counts shrank, stores
    // nothing.
    if (FEditorCell.X < 0 || FEditorCell.Y < 0 || FEditorCell.X >= FColCount ||
        FEditorCell.Y >= FRowCount)
        return;
    SetTypedEditText(FEditorCell.X, FEditorCell.Y, FInplaceEdit->text());
}

QString TKVTCustomGrid::GetTypedEditText(int ACol, int ARow) {
    return ToQString(GetEditText(ACol, ARow));
}

void TKVTCustomGrid::SetTypedEditText(int ACol, int ARow, const QString& Value) {
    SetEditText(ACol, ARow, FromQString(Value));
}

void TKVTCustomGrid::EditorTextChanged(bool ByUser) {
    // Text is stored on every change, whether or not the user typed it, so the cell always matches
    // the editor.
    UpdateText();
    if (!ByUser || FOptions.Has(goRowSelect) || !FOptions.Has(goEditing) || !FEditorMode ||
        !FAutoShowPickList)
        return;
    // The pick list opens while the user types and closes once the text is empty.
    if (FInplaceEdit->text().isEmpty())
        FInplaceEdit->CloseUp();
    else
        FInplaceEdit->DropDown();
}
// ---- focus --------------------------------------------------------------------------------

void TKVTCustomGrid::focusInEvent(QFocusEvent* Event) {
    // The base handler runs before the grid's own handling.
    QAbstractScrollArea::focusInEvent(Event);
    Guarded(this, [&] {
        FocusEntered();
        if (FOptions.Has(goAlwaysShowEditor) && FOptions.Has(goEditing))
            ShowEditor();
        viewport()->update();
    });
}

void TKVTCustomGrid::FocusEntered() {
    // Focus moving between the grid and its editor neither enters nor leaves the grid.
    if (FFocusInside)
        return;
    FFocusInside = true;
    if (OnEnter)
        OnEnter(this);
}

void TKVTCustomGrid::focusOutEvent(QFocusEvent* Event) {
    QAbstractScrollArea::focusOutEvent(Event);
    Guarded(this, [&] { FocusLeft(Event->reason()); });
}

void TKVTCustomGrid::FocusLeft(Qt::FocusReason Reason) {
    if (!FInplaceEdit)
        return;
    // During focusOut, the application focus widget is the one receiving focus.
    QWidget* Now = QApplication::focusWidget();
    // Focus moving to the editor, or back to the grid, is not leaving.
    if (Now == FInplaceEdit || Now == this)
        return;
    CancelMode();
    if (FInplaceEdit->isVisible() || FEditorMode) {
        // An always-shown editor stays up on exit unless goHideEditorOnExit is set or the window
        // itself lost activation. In either of those cases, HideEditor stores the text before
        // hiding.
        const bool Keep = FOptions.Has(goAlwaysShowEditor) && !FOptions.Has(goHideEditorOnExit) &&
                          Reason != Qt::ActiveWindowFocusReason;
        if (!Keep)
            HideEditor();
        else
            UpdateText();
    }
    // Window deactivation is not an exit, so FFocusInside stays set and returning to the window
    // fires no second OnEnter.
    if (FFocusInside && Reason != Qt::ActiveWindowFocusReason) {
        FFocusInside = false;
        if (OnExit)
            OnExit(this);
    }
    viewport()->update();
}
