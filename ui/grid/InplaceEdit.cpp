/*
 * Implements the grid's in-place line editor and its drop-down pick list. The editor lives on the
 * grid's viewport and is loaded from the cell's text, mask and limit in UpdateContents. Each key
 * passes first through KeyDown, which hands navigation keys to the grid, then through KeyPress,
 * where the grid, the acceptance check and pattern completion act before the line edit does. The
 * pick list is a focusless popup created on first drop-down; it searches its items by typed
 * prefix, timed by the replaceable TickSource.
 */
#include "ui/grid/InplaceEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/grid/KVTGrid.h"

namespace {

// The incremental search forgets what was typed after this pause.
constexpr std::int64_t SearchResetMs = 2000;
// The typed prefix stops growing at this many bytes; later characters within the pause are
// dropped, not shifted in.
constexpr std::size_t SearchMaxLength = 32;

std::int64_t SteadyMs() {
    // The timer starts on the first call; only differences between readings are used.
    static QElapsedTimer Timer = [] {
        QElapsedTimer T;
        T.start();
        return T;
    }();
    return Timer.elapsed();
}

} // namespace

std::function<std::int64_t()> TPopupListbox::TickSource = SteadyMs;

TPopupListbox::TPopupListbox(QWidget* Editor) : QListWidget(Editor), FEditor(Editor) {
    // A window of its own that stays on top and never takes the activation from the editor.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
}

int TPopupListbox::ItemHeight() const {
    // The fixed item height of a small system font; a larger font needs its own line height.
    return std::max(11, fontMetrics().height());
}

void TPopupListbox::keyPressEvent(QKeyEvent* Event) {
    const QString Text = Event->text();
    // Backspace and Escape both reset the search, but only Escape goes on to the list's own
    // handling.
    if (Event->key() == Qt::Key_Backspace || Event->key() == Qt::Key_Escape) {
        SearchText.clear();
        if (Event->key() == Qt::Key_Escape)
            QListWidget::keyPressEvent(Event);
        return;
    }
    if (Text.isEmpty() || Text.at(0).unicode() < 32) {
        QListWidget::keyPressEvent(Event);
        return;
    }
    // A character that TryFromQString cannot convert ends the key silently and leaves the search
    // text as it was.
    const auto Bytes = TryFromQString(Text.left(1));
    if (!Bytes)
        return;
    const std::int64_t Now = TickSource();
    // For example, keys at 0 and 1500 ms extend one prefix, while a key at 3600 ms starts a new
    // one.
    if (Now - SearchTickCount > SearchResetMs)
        SearchText.clear();
    SearchTickCount = Now;
    if (SearchText.size() < SearchMaxLength)
        SearchText += *Bytes;
    const QString Prefix = ToQString(SearchText);
    // The first item whose text starts with the prefix, ignoring case, becomes current. No match
    // leaves the current row unchanged.
    for (int I = 0; I < count(); ++I) {
        if (item(I)->text().startsWith(Prefix, Qt::CaseInsensitive)) {
            setCurrentRow(I);
            break;
        }
    }
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent* Event) {
    QListWidget::mouseReleaseEvent(Event);
    if (auto* Edit = qobject_cast<TKVTInplaceEdit*>(FEditor))
        Edit->CloseUp();
}

TKVTInplaceEdit::TKVTInplaceEdit(TKVTCustomGrid* Grid) : QLineEdit(Grid->viewport()), FGrid(Grid) {
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QLineEdit::hide();
    // Only user edits emit textEdited; the editor's own writes go through SetTextSilently.
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
        const bool Stored = Guarded(this, [this] { FGrid->EditorTextChanged(true); });
        if (!Stored) {
            // Text the cell cannot hold is refused: the editor shows the cell's text again.
            const TGridCoord Cell = FGrid->EditorCell();
            // A negative X means no cell is being edited, so there is nothing to restore.
            if (Cell.X >= 0)
                SetTextSilently(FGrid->GetTypedEditText(Cell.X, Cell.Y));
        }
    });
}

TKVTInplaceEdit::~TKVTInplaceEdit() = default;

TPopupListbox* TKVTInplaceEdit::PickList() {
    if (!FPickList)
        FPickList = new TPopupListbox(this);
    return FPickList;
}

void TKVTInplaceEdit::SetTextSilently(const QString& Text) {
    const QSignalBlocker Blocker(this);
    setText(Text);
}

void TKVTInplaceEdit::BoundsChanged() {
    // Text starts where the grid draws left-aligned cell text; the line edit keeps a margin
    // of two pixels of its own.
    setTextMargins(std::max(0, FGrid->DefaultIndent() - 2), 1, 0, 0);
    if (!hasSelectedText())
        setCursorPosition(cursorPosition());
}

void TKVTInplaceEdit::UpdateContents() {
    // Emptying the text before the mask changes keeps the old text from being reformatted by the
    // new input mask.
    SetTextSilently(QString());
    const int ACol = FGrid->Col();
    const int ARow = FGrid->Row();
    const std::string Mask = FGrid->GetEditMask(ACol, ARow);
    setInputMask(ToQString(Mask));
    const QString Text = FGrid->GetTypedEditText(ACol, ARow);
    // The limit holds for typing; a longer text already in the cell is shown whole, never cut.
    setMaxLength(std::max(32767, static_cast<int>(Text.size())));
    SetTextSilently(Text);
    const int Limit = FGrid->GetEditLimit(ACol, ARow);
    // A limit of -1 marks a read-only cell: the grid's FCanEditModify and the editor's read-only
    // flag follow it, and FEditLimit keeps zero for "no limit".
    FGrid->FCanEditModify = Limit != -1;
    setReadOnly(Limit == -1);
    FEditLimit = std::max(0, Limit);
    // Limit 10 with a 12-character text sets maxLength to 12, so the existing text stays whole;
    // KeyPress still refuses typing that would grow past 10.
    if (Limit > 0)
        setMaxLength(std::max(Limit, static_cast<int>(Text.size())));
}

void TKVTInplaceEdit::Move(const QRect& Loc) {
    // An empty rectangle means the cell is not visible, so the editor hides instead of moving.
    if (Loc.isEmpty()) {
        Hide();
        return;
    }
    const bool WasHidden = !isVisible();
    setGeometry(Loc);
    if (WasHidden)
        show();
    BoundsChanged();
    update();
    // The editor takes the focus only while the grid has it, so moving never pulls the focus into
    // a grid the user has left.
    if (FGrid->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void TKVTInplaceEdit::Hide() {
    // The pick list is closed even when the editor is already hidden.
    CloseUp();
    if (!isVisible())
        return;
    // The grid takes the focus first: hiding a focused editor would hand it to the next
    // widget of the form for a moment, and the grid would be left and entered again.
    if (hasFocus())
        FGrid->setFocus(Qt::OtherFocusReason);
    QLineEdit::hide();
    FGrid->viewport()->update(geometry());
}

void TKVTInplaceEdit::Deselect() {
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
}

void TKVTInplaceEdit::DropDown() {
    std::vector<std::string>& Items = FPickItems;
    // The handler fills FPickItems in place. Without a handler, the items from the previous
    // drop-down are used again.
    if (FGrid->OnGetPickListItems)
        FGrid->OnGetPickListItems(FGrid, FGrid->Col(), FGrid->Row(), Items);
    if (Items.empty()) {
        if (FListVisible || (FPickList && FPickList->isVisible()))
            CloseUp();
        return;
    }
    TPopupListbox* List = PickList();
    List->clear();
    for (const std::string& Item : Items)
        List->addItem(ToQString(Item));
    const int Count = static_cast<int>(Items.size());
    // A FDropDownRows of zero or less shows every item. For 20 items and 8 rows, the list is 8
    // items high and scrolls.
    const int Rows = FDropDownRows <= 0 || Count < FDropDownRows ? Count : FDropDownRows;
    const int ItemHeight = List->ItemHeight();
    for (int I = 0; I < Count; ++I)
        List->item(I)->setSizeHint(QSize(width(), ItemHeight));
    // The height adds the frame at top and bottom: 8 rows of 15 pixels with a frame of 1 give 122.
    const int Height = ItemHeight * Rows + 2 * List->frameWidth();
    const QPoint P = mapToGlobal(QPoint(0, 0));
    int Y = P.y() + height();
    // The list goes above the editor when its new height would leave the screen's work area.
    const QScreen* Screen = screen();
    // The bottom() of availableGeometry is the last pixel row, hence the plus one. When the list
    // moves up, it ends just above the editor's top.
    if (Screen && Y + Height > Screen->availableGeometry().bottom() + 1)
        Y = P.y() - Height;
    List->setGeometry(P.x(), Y, width(), Height);
    if (!List->isVisible())
        List->show();
    update();
    FListVisible = true;
}

void TKVTInplaceEdit::CloseUp() {
    if (!FListVisible)
        return;
    if (FPickList)
        FPickList->hide();
    FListVisible = false;
    update();
}

bool TKVTInplaceEdit::CaretAtStart() const {
    // The caret counts as at the start when it sits at zero with nothing selected, or when the
    // whole text is selected from zero.
    if (cursorPosition() != 0 && !(hasSelectedText() && selectionStart() == 0))
        return false;
    if (!hasSelectedText())
        return cursorPosition() == 0;
    return selectionStart() == 0 && selectedText().size() == text().size();
}

bool TKVTInplaceEdit::CaretAtEnd() const {
    const auto Length = text().size();
    if (!hasSelectedText())
        return cursorPosition() == Length;
    return selectionStart() == 0 && selectedText().size() == Length;
}

bool TKVTInplaceEdit::event(QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        // With goTabs, Tab and Backtab are caught here, because the base event handling would
        // otherwise use them to move the focus before keyPressEvent sees them.
        if ((Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) &&
            FGrid->Options().Has(goTabs)) {
            keyPressEvent(Key);
            return true;
        }
    }
    return QLineEdit::event(Event);
}

void TKVTInplaceEdit::keyPressEvent(QKeyEvent* Event) {
    Guarded(this, [&] {
        if (KeyDown(Event))
            return;
        KeyPress(Event);
    });
}

// The key-down step: true when the key was handled (sent to the grid or dropped).
bool TKVTInplaceEdit::KeyDown(QKeyEvent* Event) {
    const int Key = Event->key();
    const Qt::KeyboardModifiers Shift = Event->modifiers();
    const bool Ctrl = Shift & Qt::ControlModifier;
    const bool AlwaysShow = FGrid->Options().Has(goAlwaysShowEditor);
    // Passes a copy of the key; whatever EditorKeyDown does to it is discarded.
    auto SendToGrid = [&] {
        int K = Key;
        FGrid->EditorKeyDown(K, Shift);
        return true;
    };
    switch (Key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (Shift & Qt::AltModifier)
            return false;
        return SendToGrid();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter first copies the highlighted pick-list item into the editor and tells the grid,
        // then closes the list.
        if (FListVisible) {
            const int Current = FPickList ? FPickList->currentRow() : -1;
            if (Current >= 0) {
                SetTextSilently(FPickList->item(Current)->text());
                FGrid->EditorTextChanged(false);
            }
            CloseUp();
        }
        {
            const bool WasEditing = FGrid->EditorMode();
            int K = Key;
            FGrid->EditorKeyDown(K, Shift);
            // The key is consumed only when the grid moves after Enter while it was already
            // editing. Otherwise KeyPress still toggles the selection.
            if (FGrid->EditingDirection() != diNone && WasEditing)
                return true;
        }
        return false;
    case Qt::Key_Escape:
        // Escape with an open list only closes the list; a second Escape reaches the grid.
        if (FListVisible) {
            CloseUp();
            return true;
        }
        return SendToGrid();
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return SendToGrid();
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (FListVisible && FPickList) {
            const int Step = Key == Qt::Key_Up ? -1 : 1;
            const int Row = FPickList->currentRow();
            // With no current row, Down selects the first item and Up does nothing. Otherwise the
            // row steps by one and stays within the list.
            const int Next =
                Row < 0 ? (Step > 0 ? 0 : -1) : std::clamp(Row + Step, 0, FPickList->count() - 1);
            if (Next >= 0)
                FPickList->setCurrentRow(Next);
            return true;
        }
        return SendToGrid();
    case Qt::Key_Left:
    case Qt::Key_Home:
        // With goAlwaysShowEditor, Left and Home go to the grid only when Ctrl is held or the
        // caret cannot move further left.
        if (AlwaysShow && (Ctrl || CaretAtStart()))
            return SendToGrid();
        return false;
    case Qt::Key_Right:
    case Qt::Key_End:
        if (AlwaysShow && (Ctrl || CaretAtEnd()))
            return SendToGrid();
        return false;
    case Qt::Key_Insert:
        // Plain Insert goes to the grid. Shift+Insert is dropped when the cell cannot be modified.
        if (!(Shift & Qt::ShiftModifier))
            return SendToGrid();
        return !FGrid->CanEditModify();
    case Qt::Key_Delete:
        if (Ctrl)
            return SendToGrid();
        return !FGrid->CanEditModify();
    case Qt::Key_F2: {
        int K = Key;
        if (FGrid->OnKeyDown)
            FGrid->OnKeyDown(FGrid, K, Shift);
        // When OnKeyDown leaves F2 unchanged, the editor drops its selection and puts the caret at
        // the end.
        if (K == Qt::Key_F2)
            Deselect();
        return true;
    }
    default:
        return false;
    }
}

void TKVTInplaceEdit::KeyPress(QKeyEvent* Event) {
    const int Key = Event->key();
    const Qt::KeyboardModifiers Shift = Event->modifiers();
    const bool Ctrl = Shift & Qt::ControlModifier;
    QChar C;
    // Turns special keys into the control characters the grid's key-press handling expects. Ctrl
    // with a key gives no character.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        C = QLatin1Char('\r');
    else if (Key == Qt::Key_Backspace)
        C = QLatin1Char('\b');
    else if (Key == Qt::Key_Escape)
        C = QChar(27);
    else if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab)
        C = QLatin1Char('\t');
    else if (!Event->text().isEmpty() && !Ctrl)
        C = Event->text().at(0);
    // 1. The grid sees the character first.
    if (!C.isNull() && FGrid->GridKeyPress(C))
        return;
    // Printable leaves out control characters, so CanEditAcceptKey never sees Backspace, Tab,
    // Escape or Enter.
    const bool Printable = !C.isNull() && C.unicode() >= 32;
    // 2. and 3. Characters the cell does not take.
    if (Printable && !FGrid->CanEditAcceptKey(C)) {
        QApplication::beep();
        return;
    }
    // Keys that would change the text, including shortcut paste, cut, undo and redo, are dropped
    // when the cell cannot be modified.
    const bool Modifies =
        C == QLatin1Char('\b') || Printable || (Ctrl && (Key == Qt::Key_V || Key == Qt::Key_X)) ||
        Event->matches(QKeySequence::Paste) || Event->matches(QKeySequence::Cut) ||
        Event->matches(QKeySequence::Undo) || Event->matches(QKeySequence::Redo);
    if (Modifies && !FGrid->CanEditModify())
        return;
    if (C == QLatin1Char('\t') || C.unicode() == 27)
        return;
    // 4. Enter toggles between the whole text selected and the caret at its end.
    if (C == QLatin1Char('\r')) {
        if (hasSelectedText() && selectedText().size() == text().size())
            Deselect();
        else
            selectAll();
        return;
    }
    // Non-printable keys and masked input keep the line edit's own handling, so the mask places
    // the characters and no completion is offered.
    if (!Printable || !inputMask().isEmpty()) {
        QLineEdit::keyPressEvent(Event);
        return;
    }
    // 5. The editor inserts the character itself, so that completion can follow it.
    const QString Old = text();
    const int SelStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int SelLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    // The typed character replaces any selection. For "Smith" with "ith" selected, typing "a"
    // gives "Sma".
    const QString Typed = Old.left(SelStart) + C + Old.mid(SelStart + SelLength);
    // Only growth beyond the limit beeps. A 7-character text under a limit of 5 can still have one
    // selected character replaced, since Typed is not longer than Old.
    if (FEditLimit > 0 && Typed.size() > static_cast<qsizetype>(FEditLimit) &&
        Typed.size() > Old.size()) {
        QApplication::beep();
        return;
    }
    std::string SelText;
    const TGridCoord Cell = FGrid->EditorCell();
    // Text outside the code page is completed by nothing: no name of the data can match it.
    const std::optional<std::string> TypedBytes = TryFromQString(Typed);
    if (TypedBytes && FGrid->OnPatternText)
        FGrid->OnPatternText(FGrid, Cell.X, Cell.Y, *TypedBytes, SelText);
    const QString Ending = ToQString(SelText);
    SetTextSilently(Typed + Ending);
    if (!Ending.isEmpty())
        setSelection(static_cast<int>(Typed.size()), static_cast<int>(Ending.size()));
    else
        setCursorPosition(SelStart + 1);
    FGrid->EditorTextChanged(true);
    BoundsChanged();
}

void TKVTInplaceEdit::mousePressEvent(QMouseEvent* Event) {
    // A left press within the double-click interval after FClickTime goes to the grid as a double
    // click. Resetting FClickTime keeps the next press from counting too.
    if (Event->button() == Qt::LeftButton &&
        static_cast<std::int64_t>(Event->timestamp()) - FClickTime <
            QApplication::doubleClickInterval()) {
        Guarded(this, [this] { FGrid->EditorDblClick(); });
        FClickTime = 0;
    }
    QLineEdit::mousePressEvent(Event);
}

void TKVTInplaceEdit::mouseDoubleClickEvent(QMouseEvent* Event) {
    Guarded(this, [this] { FGrid->EditorDblClick(); });
    QLineEdit::mouseDoubleClickEvent(Event);
}

void TKVTInplaceEdit::wheelEvent(QWheelEvent* Event) {
    // Wheel scrolling is left to the grid; the line edit never handles it.
    FGrid->EditorWheel(Event);
}

void TKVTInplaceEdit::focusInEvent(QFocusEvent* Event) {
    QLineEdit::focusInEvent(Event);
}

void TKVTInplaceEdit::focusOutEvent(QFocusEvent* Event) {
    QLineEdit::focusOutEvent(Event);
    // Losing the focus closes the pick list before the grid learns that the focus left, and the
    // reason is passed on.
    CloseUp();
    Guarded(this, [&] { FGrid->FocusLeft(Event->reason()); });
}

void TKVTInplaceEdit::inputMethodEvent(QInputMethodEvent* Event) {
    // Input-method text, which does not pass through keyPressEvent, is refused for a cell that
    // cannot be modified.
    if (!FGrid->CanEditModify())
        return;
    QLineEdit::inputMethodEvent(Event);
}
