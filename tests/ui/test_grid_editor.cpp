// The in-place editor: read-only cells, the pick list, completion, incremental search and the
// hand-off of Left/Right/Home/End to the grid.

#include <QClipboard>
#include <QLineEdit>

#include "GridFixture.h"
#include "ui/grid/GridHelpers.h"

namespace {

class GridEditor : public GridFixture {
protected:
    // Every test starts with editing on and the current cell at column 2, row 2; Cells and
    // TGridCoord both take the column first.
    void SetUp() override {
        GridFixture::SetUp();
        Grid->SetOptions(Grid->Options() + goEditing);
        Grid->SetRow(2);
        Grid->SetCol(2);
    }
    // Opens the in-place editor on the current cell and stops the test if it did not appear.
    void Edit() {
        Grid->SetEditorMode(true);
        ASSERT_TRUE(Grid->InplaceEditor()->isVisible());
    }
    TKVTInplaceEdit* Editor() const { return Grid->InplaceEditor(); }
    // True only when the editor reports the list open and the list widget is visible too, so a
    // flag left set on a hidden list fails.
    bool ListShown() const { return Editor()->ListVisible() && Editor()->PickList()->isVisible(); }
    void Names() {
        // The same four names for every cell; tests that need another list replace the handler.
        Grid->OnGetPickListItems = [](TKVTCustomGrid*, int, int, std::vector<std::string>& Items) {
            Items = {"Anna", "Bert", "Carl", "Dora"};
        };
    }
};

TEST_F(GridEditor, ReadOnlyCellRefusesEveryChange) {
    Grid->SetCells(2, 2, "fixed");
    // A limit of -1 makes only cell 2,2 read-only.
    Grid->OnGetEditLimitEvent = [](TKVTCustomGrid*, int ACol, int ARow, int& Limit) {
        if (ACol == 2 && ARow == 2)
            Limit = -1;
    };
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    Edit();
    struct Step {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Mods;
    };
    // Typing, deleting, cutting and pasting through both shortcut families, each after selecting
    // all, so any key let through would change the text.
    const Step Steps[] = {
        {"Typing", Qt::Key_X, {}},
        {"Backspace", Qt::Key_Backspace, {}},
        {"Delete", Qt::Key_Delete, {}},
        {"Paste", Qt::Key_V, Qt::ControlModifier},
        {"Cut", Qt::Key_X, Qt::ControlModifier},
        {"ShiftInsertPaste", Qt::Key_Insert, Qt::ShiftModifier},
        {"ShiftDeleteCut", Qt::Key_Delete, Qt::ShiftModifier},
    };
    for (const Step& S : Steps) {
        SCOPED_TRACE(S.Name);
        Editor()->selectAll();
        Key(S.Key, S.Mods);
        EXPECT_EQ(EditorText(), "fixed");
        EXPECT_EQ(Grid->Cells(2, 2), "fixed");
    }
    // The cell beside it takes text as usual.
    Key(Qt::Key_Escape);
    Grid->SetCol(3);
    Edit();
    Type(QStringLiteral("ok"));
    EXPECT_EQ(Grid->Cells(3, 2), "ok");
}

TEST_F(GridEditor, LimitStopsTypingButNeverCutsAStoredText) {
    // Every cell takes at most three characters: of abcde only abc is stored.
    Grid->OnGetEditLimitEvent = [](TKVTCustomGrid*, int, int, int& Limit) { Limit = 3; };
    Edit();
    Type(QStringLiteral("abcde"));
    EXPECT_EQ(Grid->Cells(2, 2), "abc");
    Key(Qt::Key_Escape);
    // The stored 13-character text must survive being opened and stored again under the
    // three-character limit.
    Grid->SetCells(2, 3, "a longer text");
    Grid->SetRow(3);
    Edit();
    Grid->SetRow(4); // the editor stores its text on leaving the cell
    EXPECT_EQ(Grid->Cells(2, 3), "a longer text");
}

TEST_F(GridEditor, PickListOpensWhileTypingAndClosesOnEmptyText) {
    Names();
    Edit();
    EXPECT_FALSE(Editor()->ListVisible());
    Type(QStringLiteral("B"));
    EXPECT_TRUE(ListShown());
    // All four items are shown after typing B; the list is not filtered by the typed text.
    EXPECT_EQ(Editor()->PickList()->count(), 4);
    // Deleting the only character empties the text, which closes the list.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(EditorText(), "");
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_FALSE(Editor()->PickList()->isVisible());
}

TEST_F(GridEditor, PickListStaysClosedWithoutAutoShowOrItems) {
    Names();
    Grid->SetAutoShowPickList(false);
    Edit();
    Type(QStringLiteral("B"));
    EXPECT_FALSE(Editor()->ListVisible());
    // With auto-show back on but an empty item list, typing still opens nothing.
    Grid->SetAutoShowPickList(true);
    Grid->OnGetPickListItems = [](TKVTCustomGrid*, int, int, std::vector<std::string>& Items) {
        Items.clear();
    };
    Type(QStringLiteral("e"));
    EXPECT_FALSE(Editor()->ListVisible());
}

TEST_F(GridEditor, UpAndDownDriveTheListOnlyWhileItIsOpen) {
    Names();
    Grid->SetEditingDirection(diDown);
    Edit();
    Key(Qt::Key_Down); // list closed: the grid moves
    EXPECT_EQ(Current(), (TGridCoord{2, 3}));
    Edit();
    // Reopened on row 3; typing opens the list, after which Down and Up move the highlight: two
    // Downs reach row 1, one Up goes back to 0, and the grid stays put.
    Type(QStringLiteral("x"));
    ASSERT_TRUE(ListShown());
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Editor()->PickList()->currentRow(), 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(Editor()->PickList()->currentRow(), 0);
    EXPECT_EQ(Current(), (TGridCoord{2, 3}));
}

TEST_F(GridEditor, EnterTakesTheHighlightedItemAndStillMoves) {
    Names();
    Grid->SetEditingDirection(diDown);
    Edit();
    Type(QStringLiteral("x"));
    // Two Downs highlight Bert, the item at row 1; Return stores it, closes the list and still
    // moves down as the direction says.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_EQ(Grid->Cells(2, 2), "Bert");
    EXPECT_EQ(Current(), (TGridCoord{2, 3}));
}

TEST_F(GridEditor, EnterWithoutHighlightKeepsTheTypedText) {
    Names();
    Grid->SetEditingDirection(diRight);
    Edit();
    // No arrow key is pressed, so nothing is highlighted and Return stores the typed Zed, then
    // moves right to column 3.
    Type(QStringLiteral("Zed"));
    ASSERT_TRUE(ListShown());
    Key(Qt::Key_Return);
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_EQ(Grid->Cells(2, 2), "Zed");
    EXPECT_EQ(Current(), (TGridCoord{3, 2}));
}

TEST_F(GridEditor, EscapeClosesTheListAndKeepsEditing) {
    Names();
    Edit();
    Type(QStringLiteral("a"));
    ASSERT_TRUE(ListShown());
    // Escape here only closes the list; the editor and its text stay.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_EQ(EditorText(), "a");
}

TEST_F(GridEditor, LongListIsEightRowsHighAndGoesBelowTheEditor) {
    // Twenty items, more than the eight rows the list shows at once.
    Grid->OnGetPickListItems = [](TKVTCustomGrid*, int, int, std::vector<std::string>& Items) {
        Items.clear();
        for (int I = 0; I < 20; ++I)
            Items.push_back("Item " + std::to_string(I));
    };
    Edit();
    Type(QStringLiteral("I"));
    TPopupListbox* List = Editor()->PickList();
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(List->height(), 8 * List->ItemHeight() + 2 * List->frameWidth());
    EXPECT_EQ(List->width(), Editor()->width());
    // The list's top is the editor's bottom edge in screen coordinates.
    EXPECT_EQ(List->y(), Editor()->mapToGlobal(QPoint(0, 0)).y() + Editor()->height());
}

TEST_F(GridEditor, PatternCompletionSelectsTheProposedEnding) {
    std::vector<std::string> Asked;
    // Called after each keystroke with the text so far; it sets SelText to the ending of the first
    // name that starts with it: M gives arta, Ma gives rta.
    Grid->OnPatternText = [&](TKVTCustomGrid*, int ACol, int ARow, const std::string& Typed,
                              std::string& SelText) {
        EXPECT_EQ(ACol, 2);
        EXPECT_EQ(ARow, 2);
        Asked.push_back(Typed);
        for (const std::string Name : {"Marta", "Mark"})
            if (Name.rfind(Typed, 0) == 0) {
                SelText = Name.substr(Typed.size());
                return;
            }
    };
    Edit();
    Type(QStringLiteral("Ma"));
    // The proposed ending is inserted selected and is already stored in the cell.
    EXPECT_EQ(EditorText(), "Marta");
    EXPECT_EQ(Editor()->selectedText().toStdString(), "rta");
    EXPECT_EQ(Grid->Cells(2, 2), "Marta");
    // Typed letters replace the selected ending; at Mark the name Mark matches exactly, so the
    // ending is empty and nothing is selected.
    Type(QStringLiteral("rk"));
    EXPECT_EQ(EditorText(), "Mark");
    EXPECT_FALSE(Editor()->hasSelectedText());
    Type(QStringLiteral("!"));
    EXPECT_EQ(EditorText(), "Mark!");
    // One call per typed character, including Mark!, which matches no name and so adds no ending.
    EXPECT_EQ(Asked, (std::vector<std::string>{"M", "Ma", "Mar", "Mark", "Mark!"}));
}

TEST_F(GridEditor, IncrementalSearchResetsAfterAPause) {
    Names();
    // A clock the test advances by hand replaces the list's tick source; the saved one is put back
    // at the end.
    std::int64_t Now = 1000;
    const auto SavedClock = TPopupListbox::TickSource;
    TPopupListbox::TickSource = [&] { return Now; };
    Edit();
    // Typing x opens the list, which then gets the search keys directly.
    Type(QStringLiteral("x"));
    TPopupListbox* List = Editor()->PickList();
    struct Step {
        const char* Typed;
        std::int64_t Pause;
        int Expected;
    };
    const Step Steps[] = {
        {"c", 0, 2},    // Carl
        {"d", 2001, 3}, // a pause over 2 s starts anew: Dora
        {"o", 2000, 3}, // 2 s exactly continues: "do"
        {"x", 10, 3},   // no item begins with "dox": the highlight stays
    };
    // Each step advances the clock by its pause before its key is typed.
    for (const Step& S : Steps) {
        SCOPED_TRACE(S.Typed);
        Now += S.Pause;
        QTest::keyClicks(List, QString::fromLatin1(S.Typed));
        EXPECT_EQ(List->currentRow(), S.Expected);
    }
    EXPECT_EQ(List->SearchText, "dox");
    // Backspace clears the whole search text, not only its last letter.
    QTest::keyClick(List, Qt::Key_Backspace);
    EXPECT_EQ(List->SearchText, "");
    // Forty presses keep only 32 characters.
    for (int I = 0; I < 40; ++I)
        QTest::keyClick(List, Qt::Key_A);
    EXPECT_EQ(List->SearchText.size(), 32u);
    TPopupListbox::TickSource = SavedClock;
}

// One row of the hand-off table: the key and modifiers, the caret before the key and the cell
// expected current after it.
struct HandOffCase {
    const char* Name;
    bool AlwaysShow;
    int Key;
    Qt::KeyboardModifiers Mods;
    int Caret; // -1: the whole text selected
    TGridCoord Expected;
};

class GridHandOff : public GridEditor, public ::testing::WithParamInterface<HandOffCase> {};

// The text is abcd, so caret 4 is its end; End goes to column 5 and Home to column 1, and without
// goAlwaysShowEditor neither arrow leaves the editor.
const HandOffCase HandOffCases[] = {
    {"LeftAtStartMoves", true, Qt::Key_Left, {}, 0, {1, 2}},
    {"LeftInsideStays", true, Qt::Key_Left, {}, 2, {2, 2}},
    {"LeftWholeSelectedMoves", true, Qt::Key_Left, {}, -1, {1, 2}},
    {"CtrlLeftInsideMoves", true, Qt::Key_Left, Qt::ControlModifier, 2, {1, 2}},
    {"RightAtEndMoves", true, Qt::Key_Right, {}, 4, {3, 2}},
    {"RightInsideStays", true, Qt::Key_Right, {}, 2, {2, 2}},
    {"RightWholeSelectedMoves", true, Qt::Key_Right, {}, -1, {3, 2}},
    {"HomeAtStartMoves", true, Qt::Key_Home, {}, 0, {1, 2}},
    {"EndAtEndMoves", true, Qt::Key_End, {}, 4, {5, 2}},
    {"WithoutAlwaysShowLeftAtStartStays", false, Qt::Key_Left, {}, 0, {2, 2}},
    {"WithoutAlwaysShowRightAtEndStays", false, Qt::Key_Right, {}, 4, {2, 2}},
};

TEST_P(GridHandOff, ArrowsLeaveTheEditorOnlyAtItsEnds) {
    const HandOffCase& Case = GetParam();
    if (Case.AlwaysShow)
        Grid->SetOptions(Grid->Options() + goAlwaysShowEditor);
    Grid->SetCells(2, 2, "abcd");
    Edit();
    // With the whole text selected, plain Left or Right leaves the editor even though the caret is
    // not at an end.
    if (Case.Caret < 0)
        Editor()->selectAll();
    else
        Editor()->setCursorPosition(Case.Caret);
    Key(Case.Key, Case.Mods);
    EXPECT_EQ(Current(), Case.Expected);
}

// Each case is named by its Name field in the test output.
INSTANTIATE_TEST_SUITE_P(Table, GridHandOff, ::testing::ValuesIn(HandOffCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Characters the code page cannot hold, typed or pasted, open no box and lose nothing: the cell
// keeps the text as typed (its bytes read "?" for them), hands it back to the editor and keeps
// it when its row moves; plain text typed over it is plain again.
TEST_F(GridEditor, TextOutsideTheCodePageIsKeptAsTyped) {
    // Records any error box shown during the test; the last check wants none.
    const TRecordedErrors Boxes;
    Grid->SetCells(2, 2, "old");
    Edit();
    Editor()->selectAll();
    const QString Name = QString::fromUtf8("Mand\u017euki\u0107");
    for (const QChar Ch : Name) {
        // Key code 0 with only the text set, so each character arrives as typed text rather than
        // as a key the editor might act on.
        QKeyEvent Typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(Ch));
        QApplication::sendEvent(Editor(), &Typed);
    }
    Key(Qt::Key_Return);
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_EQ(Grid->CellText(2, 2), Name);
    // Cells gives the code-page bytes with ? for the two characters it cannot hold, while CellText
    // keeps the text as typed.
    EXPECT_EQ(Grid->Cells(2, 2), "Mand?uki?");
    EXPECT_FALSE(Grid->CellFitsCodePage(2, 2));
    Edit();
    EXPECT_EQ(Editor()->text(), Name);

    // A single character outside the code page, pasted over the whole text.
    QApplication::clipboard()->setText(QString(QChar(0x4E2D)));
    Editor()->selectAll();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Grid->CellText(2, 2), QString(QChar(0x4E2D)));
    Key(Qt::Key_Return);
    // Inserting a row above moves the cell from row 2 to row 3, and its full text moves with it.
    InsertGridRow(Grid.get(), 1);
    EXPECT_EQ(Grid->CellText(2, 3), QString(QChar(0x4E2D)));

    Grid->SetRow(3);
    Edit();
    Editor()->selectAll();
    // Plain text typed over the whole text makes the cell fit the code page again.
    Type(QStringLiteral("Mario"));
    EXPECT_EQ(Grid->Cells(2, 3), "Mario");
    EXPECT_TRUE(Grid->CellFitsCodePage(2, 3));
    EXPECT_TRUE(Boxes.Errors.empty());
}

TEST_F(GridEditor, EditorFollowsTheCurrentCellAndStoresOnLeaving) {
    // With the editor always shown, moving the column stores the typed text in the old cell and
    // shows the editor on the new one with that cell's text and rectangle.
    Grid->SetOptions(Grid->Options() + goAlwaysShowEditor);
    Grid->SetCells(3, 2, "next");
    Edit();
    Type(QStringLiteral("typed"));
    Grid->SetCol(3);
    EXPECT_EQ(Grid->Cells(2, 2), "typed");
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_EQ(EditorText(), "next");
    EXPECT_EQ(Editor()->geometry(), Grid->CellRect(3, 2));
}

} // namespace

namespace {

TEST(GridFocus, EnterAndExitFireOnceAcrossTheEditor) {
    // A real form with a second focus target, so focus can leave the grid.
    QWidget Form;
    auto* Grid = new TKVTStringGrid(&Form);
    auto* Other = new QLineEdit(&Form);
    Other->move(0, 200);
    Grid->resize(300, 150);
    Grid->SetOptions(Grid->Options() + goEditing + goAlwaysShowEditor);
    std::vector<std::string> Events;
    // Focus passing from the grid to its editor, and the editor moving between cells, must fire
    // neither event again.
    Grid->OnEnter = [&](TKVTCustomGrid*) { Events.push_back("enter"); };
    Grid->OnExit = [&](TKVTCustomGrid*) { Events.push_back("exit"); };
    Form.show();
    Form.activateWindow();
    Grid->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Grid->InplaceEditor()->hasFocus());
    Grid->SetCol(2); // the editor follows the current cell and keeps the focus
    Other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Events, (std::vector<std::string>{"enter", "exit"}));
    // Always shown without goHideEditorOnExit: the editor stays; with it, it goes.
    EXPECT_TRUE(Grid->InplaceEditor()->isVisible());
    Grid->setFocus();
    Grid->SetOptions(Grid->Options() + goHideEditorOnExit);
    Other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(Grid->InplaceEditor()->isVisible());
}

} // namespace
