// Moving the current cell with the keyboard, including Enter's editing direction.

#include "GridFixture.h"

namespace {

struct KeyCase {
    const char* Name;
    TKVTGridOptions Extra;
    TGridCoord Start;
    int Key;
    Qt::KeyboardModifiers Mods;
    TGridCoord Expected;
};

class GridKeys : public GridFixture, public ::testing::WithParamInterface<KeyCase> {};

// The grid has 6 columns and 30 rows, one fixed of each.
const KeyCase KeyCases[] = {
    {"Down", {}, {2, 2}, Qt::Key_Down, {}, {2, 3}},
    {"UpStopsAtFirstScrollingRow", {}, {2, 1}, Qt::Key_Up, {}, {2, 1}},
    {"LeftStopsAtFirstScrollingColumn", {}, {1, 3}, Qt::Key_Left, {}, {1, 3}},
    {"Right", {}, {2, 3}, Qt::Key_Right, {}, {3, 3}},
    {"RightStopsAtLastColumn", {}, {5, 3}, Qt::Key_Right, {}, {5, 3}},
    {"Home", {}, {4, 3}, Qt::Key_Home, {}, {1, 3}},
    {"End", {}, {2, 3}, Qt::Key_End, {}, {5, 3}},
    {"CtrlHome", {}, {4, 7}, Qt::Key_Home, Qt::ControlModifier, {1, 1}},
    {"CtrlEnd", {}, {2, 3}, Qt::Key_End, Qt::ControlModifier, {5, 29}},
    {"TabWrapsToNextRow", {goTabs}, {5, 3}, Qt::Key_Tab, {}, {1, 4}},
    {"TabWrapsFromLastRowToFirst", {goTabs}, {5, 29}, Qt::Key_Tab, {}, {1, 1}},
    {"ShiftTabWrapsToPreviousRow", {goTabs}, {1, 4}, Qt::Key_Backtab, Qt::ShiftModifier, {5, 3}},
    {"ShiftTabWrapsFromFirstRowToLast",
     {goTabs},
     {1, 1},
     Qt::Key_Backtab,
     Qt::ShiftModifier,
     {5, 29}},
    {"RowSelectRightMovesRow", {goRowSelect}, {1, 3}, Qt::Key_Right, {}, {1, 4}},
    {"RowSelectLeftMovesRow", {goRowSelect}, {1, 3}, Qt::Key_Left, {}, {1, 2}},
    {"RowSelectHomeGoesToFirstRow", {goRowSelect}, {1, 9}, Qt::Key_Home, {}, {1, 1}},
    {"RowSelectEndGoesToLastRow", {goRowSelect}, {1, 9}, Qt::Key_End, {}, {1, 29}},
    {"RowSelectCtrlRightDoesNothing",
     {goRowSelect},
     {1, 3},
     Qt::Key_Right,
     Qt::ControlModifier,
     {1, 3}},
    {"CtrlPageUpGoesToTopRow", {}, {2, 6}, Qt::Key_PageUp, Qt::ControlModifier, {2, 1}},
};

TEST_P(GridKeys, MovesTheCurrentCell) {
    const KeyCase& Case = GetParam();
    // The case's extra options are added to the fixture's own options rather than replacing them,
    // so each case runs on the fixture's grid plus what it asks for.
    TKVTGridOptions Options = Grid->Options();
    // Every option value from 0 to 31 is tested against Extra and copied if present, so only
    // options whose value lies in that range carry over.
    for (int O = 0; O < 32; ++O)
        if (Case.Extra.Has(static_cast<TKVTGridOption>(O)))
            Options += static_cast<TKVTGridOption>(O);
    Grid->SetOptions(Options);
    // Start is given as column X and row Y, so Y goes to SetRow and X to SetCol.
    Grid->SetRow(Case.Start.Y);
    Grid->SetCol(Case.Start.X);
    Key(Case.Key, Case.Mods);
    // Both coordinates are compared, so a case that expects no movement, such as Up on row 1 or
    // Right on column 5, fails if the key moves the cell at all.
    EXPECT_EQ(Current(), Case.Expected);
}

// The fourth argument names each instance after its case, so a failure shows a name such as
// TabWrapsToNextRow instead of an index.
INSTANTIATE_TEST_SUITE_P(Table, GridKeys, ::testing::ValuesIn(KeyCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// One Enter case: the editing direction to set, the starting cell, and the cell expected after
// Return is pressed in an open editor.
struct EnterCase {
    const char* Name;
    TKVTEditingDirection Direction;
    TGridCoord Start;
    TGridCoord Expected;
};

class GridEnter : public GridFixture, public ::testing::WithParamInterface<EnterCase> {};

const EnterCase EnterCases[] = {
    {"RightMovesToNextColumn", diRight, {2, 3}, {3, 3}},
    {"RightWrapsToNextRow", diRight, {5, 3}, {1, 4}},
    {"RightOnLastCellStaysInLastRow", diRight, {5, 29}, {1, 29}},
    {"DownMovesToNextRow", diDown, {2, 3}, {2, 4}},
    {"DownOnLastRowStays", diDown, {2, 29}, {2, 29}},
    {"NoneStays", diNone, {2, 3}, {2, 3}},
};

TEST_P(GridEnter, MovesByTheEditingDirection) {
    const EnterCase& Case = GetParam();
    // Each case runs twice, with goAlwaysShowEditor off and then on, so Return must move the same
    // way either way; SCOPED_TRACE marks failures with the pass they came from.
    for (bool AlwaysShow : {false, true}) {
        SCOPED_TRACE(AlwaysShow);
        TKVTGridOptions Options = Grid->Options() + goEditing;
        // goAlwaysShowEditor is removed explicitly on the false pass, so that pass does not depend
        // on what the fixture's options already hold.
        Grid->SetOptions(AlwaysShow ? Options + goAlwaysShowEditor : Options - goAlwaysShowEditor);
        Grid->SetEditingDirection(Case.Direction);
        Grid->SetRow(Case.Start.Y);
        Grid->SetCol(Case.Start.X);
        Grid->SetEditorMode(true);
        // The editor must already be showing; without it, Return would open the editor instead of
        // moving, as the next test shows, and the expected cell would be wrong.
        ASSERT_TRUE(Grid->InplaceEditor()->isVisible());
        Key(Qt::Key_Return);
        EXPECT_EQ(Current(), Case.Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GridEnter, ::testing::ValuesIn(EnterCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Without goAlwaysShowEditor, the first Return opens the editor and the second closes it, and
// neither press moves the current cell, which stays at column 1, row 2.
TEST_F(GridFixture, EnterWithoutEditorToggleShowsAndHidesTheEditor) {
    Grid->SetOptions(Grid->Options() + goEditing);
    Grid->SetRow(2);
    Key(Qt::Key_Return);
    EXPECT_TRUE(Grid->InplaceEditor()->isVisible());
    Key(Qt::Key_Return);
    EXPECT_FALSE(Grid->InplaceEditor()->isVisible());
    EXPECT_EQ(Current(), (TGridCoord{1, 2}));
}

// Each typed character writes the cell, so two characters give two OnChange calls; leaving with
// Down keeps the text, and typing again after coming back replaces the text instead of appending
// to it.
TEST_F(GridFixture, TypingOpensTheEditorAndStoresTheText) {
    Grid->SetOptions(Grid->Options() + goEditing);
    int Changes = 0;
    Grid->OnChange = [&](TKVTCustomGrid*) { ++Changes; };
    Grid->SetRow(2);
    Type(QStringLiteral("ab"));
    EXPECT_TRUE(Grid->InplaceEditor()->isVisible());
    EXPECT_EQ(Grid->Cells(1, 2), "ab");
    EXPECT_EQ(Changes, 2);
    Key(Qt::Key_Down);
    EXPECT_EQ(Current(), (TGridCoord{1, 3}));
    EXPECT_EQ(Grid->Cells(1, 2), "ab");
    // Typing again into a cell replaces what it holds.
    Key(Qt::Key_Up);
    Type(QStringLiteral("c"));
    EXPECT_EQ(Grid->Cells(1, 2), "c");
}

TEST_F(GridFixture, PageDownScrollsByAPageAndCtrlArrowsScrollWithoutMoving) {
    // Page is the number of visible rows minus one; the assert makes sure a page is more than one
    // row, so a page move cannot be mistaken for a single step.
    const int Page = Grid->VisibleRowCount() - 1;
    ASSERT_GT(Page, 1);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Grid->Row(), 1 + Page);
    EXPECT_EQ(Grid->TopRow(), 1 + Page);
    // Ctrl+Down scrolls the top row from 1 + Page to 2 + Page, while the current row stays at 1 +
    // Page.
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Grid->TopRow(), 2 + Page);
    EXPECT_EQ(Grid->Row(), 1 + Page);
}

// From (2, 2), Shift+Down then Shift+Right grows the selection to Left 2, Top 2, Right 3, Bottom
// 3; a plain Down then moves from (3, 3) to (3, 4) and shrinks the selection to that one cell.
TEST_F(GridFixture, ShiftExtendsTheSelection) {
    Grid->SetRow(2);
    Grid->SetCol(2);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 2, 3, 3}));
    Key(Qt::Key_Down);
    EXPECT_EQ(Grid->Selection(), (TGridRect{3, 4, 3, 4}));
}

} // namespace
