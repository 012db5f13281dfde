// The grid under the mouse: pushed headers, sizing, moving, selecting, the wheel and the
// scroll bars.

#include <QScreen>
#include <QScrollBar>

#include "GridFixture.h"

namespace {

// One push case: the options to set, the cell to press, what OnCanPush answers, whether the
// release lands off the cell, and whether OnCellPushed should fire.
struct PushCase {
    const char* Name;
    TKVTGridOptions Options;
    TGridCoord Cell;
    bool Allow; // what OnCanPush answers
    bool ReleaseOutside;
    bool Pushed; // OnCellPushed fired
};

class GridPush : public GridFixture, public ::testing::WithParamInterface<PushCase> {};

// All four grid-line options, which every push case builds on.
const TKVTGridOptions Lines{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};

// Returns Base with each option in More added; Base is taken by value, so Lines is not changed.
TKVTGridOptions With(TKVTGridOptions Base, std::initializer_list<TKVTGridOption> More) {
    for (TKVTGridOption O : More)
        Base += O;
    return Base;
}

// A header pushes only with goPushing and the 3D option for its kind: goVarFix3D for column
// headers, goFixVar3D for row headers, goFixFix3D for the corner; a scrolling cell never pushes,
// even with goVarVar3D.
const PushCase PushCases[] = {
    {"ColumnHeader", With(Lines, {goPushing, goVarFix3D}), {2, 0}, true, false, true},
    {"ColumnHeaderWithout3D", With(Lines, {goPushing, goFixVar3D}), {2, 0}, true, false, false},
    {"RowHeader", With(Lines, {goPushing, goFixVar3D}), {0, 3}, true, false, true},
    {"Corner", With(Lines, {goPushing, goFixFix3D}), {0, 0}, true, false, true},
    {"WithoutPushing", With(Lines, {goVarFix3D}), {2, 0}, true, false, false},
    {"RefusedByOnCanPush", With(Lines, {goPushing, goVarFix3D}), {2, 0}, false, false, false},
    {"ReleasedOutside", With(Lines, {goPushing, goVarFix3D}), {2, 0}, true, true, true},
    {"ScrollingCell", With(Lines, {goPushing, goVarVar3D}), {2, 2}, true, false, false},
};

// OnCanPush is offered CanPush as true and may refuse; the press sets CellPressed only when the
// push goes ahead, and the release always clears it.
TEST_P(GridPush, FixedCellsPushLikeButtons) {
    const PushCase& Case = GetParam();
    Grid->SetOptions(Case.Options);
    std::vector<TGridCoord> Asked, Pushed;
    Grid->OnCanPush = [&](TKVTCustomGrid*, int ACol, int ARow, bool& CanPush) {
        EXPECT_TRUE(CanPush);
        Asked.push_back({ACol, ARow});
        CanPush = Case.Allow;
    };
    Grid->OnCellPushed = [&](TKVTCustomGrid*, int ACol, int ARow) {
        Pushed.push_back({ACol, ARow});
    };
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, CellCentre(Case.Cell.X, Case.Cell.Y));
    EXPECT_EQ(Grid->CellPressed(), Case.Pushed);
    const QPoint Release =
        Case.ReleaseOutside ? CellCentre(4, 5) : CellCentre(Case.Cell.X, Case.Cell.Y);
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, Release);
    EXPECT_FALSE(Grid->CellPressed());
    // OnCellPushed fires once, with the pressed cell, whenever the push went ahead, even when the
    // release lands on another cell.
    EXPECT_EQ(Pushed,
              Case.Pushed ? std::vector<TGridCoord>{Case.Cell} : std::vector<TGridCoord>{});
}

INSTANTIATE_TEST_SUITE_P(Table, GridPush, ::testing::ValuesIn(PushCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Moving focus to another widget while a header is pressed clears CellPressed, and the later
// release then fires no OnCellPushed.
TEST_F(GridFixture, LosingTheMouseCancelsAPushWithoutTheEvent) {
    Grid->SetOptions(Grid->Options() + goPushing);
    int Pushed = 0;
    Grid->OnCellPushed = [&](TKVTCustomGrid*, int, int) { ++Pushed; };
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, CellCentre(2, 0));
    ASSERT_TRUE(Grid->CellPressed());
    QWidget Other;
    Other.show();
    Other.setFocus();
    Grid->clearFocus();
    QApplication::processEvents();
    EXPECT_FALSE(Grid->CellPressed());
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, CellCentre(2, 0));
    EXPECT_EQ(Pushed, 0);
}

// One sizing case: rows or columns, the press offset from the line, the drag distance, and the
// size expected afterwards.
struct SizingCase {
    const char* Name;
    bool Rows;
    int Offset; // mouse distance from the line
    int Drag;
    int Expected; // new size; the default when nothing sized
};

class GridSizing : public GridFixture, public ::testing::WithParamInterface<SizingCase> {};

// Column 2 starts at 60 and row 2 at 20. Presses up to 3 pixels either side of the line size it, 4
// pixels do not; a 25 pixel drag gives 85; -58 leaves 2, while -59 would leave 1 and is refused.
const SizingCase SizingCases[] = {
    {"ColumnOnTheLine", false, 0, 25, 85},
    {"ColumnThreePixelsLeft", false, -3, 25, 85},
    {"ColumnThreePixelsRight", false, 3, 25, 85},
    {"ColumnFourPixelsAwayDoesNotSize", false, 4, 25, 60},
    {"ColumnNarrowerStillMoreThanOne", false, 0, -58, 2},
    {"ColumnOfOnePixelIsRefused", false, 0, -59, 60},
    {"RowOnTheLine", true, 0, 10, 30},
    {"RowTwoPixelsAbove", true, -2, 10, 30},
};

TEST_P(GridSizing, LinesOfTheHeadersSizeWithinSevenPixels) {
    const SizingCase& Case = GetParam();
    Grid->SetOptions(Grid->Options() + goColSizing + goRowSizing);
    // Column cases press on header row 0 at the right edge of column 2; row cases press on header
    // column 0 at the bottom edge of row 2.
    const QRect Cell = Case.Rows ? Grid->CellRect(0, 2) : Grid->CellRect(2, 0);
    // The line after the cell lies one pixel past its rectangle.
    const QPoint Line = Case.Rows ? QPoint(Cell.center().x(), Cell.bottom() + 1 + Case.Offset)
                                  : QPoint(Cell.right() + 1 + Case.Offset, Cell.center().y());
    const QPoint To = Case.Rows ? Line + QPoint(0, Case.Drag) : Line + QPoint(Case.Drag, 0);
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, Line);
    QTest::mouseMove(Grid->viewport(), To);
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, To);
    EXPECT_EQ(Case.Rows ? Grid->RowHeights(2) : Grid->ColWidths(2), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GridSizing, ::testing::ValuesIn(SizingCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Dragging header 2 onto header 4 moves the column's object, width, header text and body text to
// index 4; OnColumnMoved reports (2, 4) once, and column 2 is left with a null object and an empty
// row 4.
TEST_F(GridFixture, ColumnMovingTakesWidthObjectAndTexts) {
    Grid->SetOptions(Grid->Options() + goColMoving);
    int Descriptor = 7;
    Grid->SetColObject(2, &Descriptor);
    Grid->SetColWidths(2, 40);
    Grid->SetCells(2, 0, "two");
    Grid->SetCells(2, 4, "x");
    std::vector<std::pair<int, int>> Moved;
    Grid->OnColumnMoved = [&](TKVTCustomGrid*, int From, int To) { Moved.emplace_back(From, To); };
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, CellCentre(2, 0));
    QTest::mouseMove(Grid->viewport(), CellCentre(4, 0));
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, CellCentre(4, 0));
    EXPECT_EQ(Moved, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(Grid->GetColObject<int>(4), &Descriptor);
    EXPECT_EQ(Grid->GetColObject<int>(2), nullptr);
    EXPECT_EQ(Grid->ColWidths(4), 40);
    EXPECT_EQ(Grid->Cells(4, 0), "two");
    EXPECT_EQ(Grid->Cells(4, 4), "x");
    EXPECT_EQ(Grid->Cells(2, 4), "");
}

// Dragging row 2 to row 6 shifts the rows between up by one, so "five" goes from row 5 to row 4,
// and the current row follows it to 4.
TEST_F(GridFixture, RowMovingKeepsTheCurrentCellOnItsData) {
    Grid->SetOptions(Grid->Options() + goRowMoving);
    Grid->SetCells(1, 2, "two");
    Grid->SetCells(1, 5, "five");
    Grid->SetRow(5);
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, CellCentre(0, 2));
    QTest::mouseMove(Grid->viewport(), CellCentre(0, 6));
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, CellCentre(0, 6));
    EXPECT_EQ(Grid->Cells(1, 6), "two");
    EXPECT_EQ(Grid->Cells(1, 4), "five");
    EXPECT_EQ(Grid->Row(), 4);
}

// A click makes the cell current; pressing, dragging and releasing selects the rectangle between
// those cells, columns 1 to 3 and rows 2 to 4.
TEST_F(GridFixture, ClickAndDragSelect) {
    Click(CellCentre(2, 3));
    EXPECT_EQ(Current(), (TGridCoord{2, 3}));
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, CellCentre(1, 2));
    QTest::mouseMove(Grid->viewport(), CellCentre(3, 4));
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, CellCentre(3, 4));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 3, 4}));
}

// A right click moves the current cell only after SetRightClickSelect(true), and with goEditing on
// it does not move it.
TEST_F(GridFixture, RightClickSelectsOnlyWhenAsked) {
    Click(CellCentre(3, 4), Qt::RightButton);
    EXPECT_EQ(Current(), (TGridCoord{1, 1}));
    Grid->SetRightClickSelect(true);
    Click(CellCentre(3, 4), Qt::RightButton);
    EXPECT_EQ(Current(), (TGridCoord{3, 4}));
    Grid->SetOptions(Grid->Options() + goEditing);
    Click(CellCentre(2, 2), Qt::RightButton);
    EXPECT_EQ(Current(), (TGridCoord{3, 4}));
}

TEST_F(GridFixture, ClicksBeyondTheLastCellFindNoCell) {
    Grid->SetRowCount(3);
    Grid->SetColCount(3);
    std::vector<TGridCoord> Clicked;
    Grid->OnMouseUp = [&](TKVTCustomGrid* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int X,
                          int Y) { Clicked.push_back(Sender->MouseCoord(X, Y)); };
    // With 3 rows and 3 columns, a point 5 pixels inside the viewport's bottom-right corner lies
    // past the last cell.
    const QPoint Blank(Grid->viewport()->width() - 5, Grid->viewport()->height() - 5);
    Click(Blank);
    QTest::mouseMove(Grid->viewport(), Blank);
    Click(CellCentre(2, 2));
    // MouseCoord gives (-1, -1) for the blank point, and that click leaves the current cell alone
    // until a real cell is clicked.
    EXPECT_EQ(Clicked, (std::vector<TGridCoord>{{-1, -1}, {2, 2}}));
    EXPECT_EQ(Current(), (TGridCoord{2, 2}));
}

TEST_F(GridFixture, WheelScrollsWithoutMovingTheCurrentCell) {
    // One wheel notch of 120 scrolls by wheelScrollLines rows, and the current cell stays where it
    // was.
    const int Lines = QApplication::wheelScrollLines();
    Grid->SetRow(2);
    Wheel(-120);
    EXPECT_EQ(Grid->TopRow(), 1 + Lines);
    EXPECT_EQ(Current(), (TGridCoord{1, 2}));
    for (int I = 0; I < 20; ++I)
        Wheel(-120);
    const int MaxTop = Grid->TopRow();
    // Twenty notches reach the bottom, where the top row plus the visible rows equals the row
    // count; twenty notches up return to top row 1.
    EXPECT_EQ(MaxTop + Grid->VisibleRowCount(), Grid->RowCount());
    for (int I = 0; I < 20; ++I)
        Wheel(120);
    EXPECT_EQ(Grid->TopRow(), 1);
    EXPECT_EQ(Current(), (TGridCoord{1, 2}));
}

// The vertical bar counts rows, not pixels: the minimum 1 is the first scrolling row, the maximum
// is 30 minus the visible rows, and the page step is the visible row count.
TEST_F(GridFixture, ScrollBarsCountCells) {
    QScrollBar* V = Grid->verticalScrollBar();
    const int Visible = Grid->VisibleRowCount();
    EXPECT_EQ(V->minimum(), 1);
    EXPECT_EQ(V->maximum(), 30 - Visible);
    EXPECT_EQ(V->pageStep(), Visible);
    V->setValue(7);
    EXPECT_EQ(Grid->TopRow(), 7);
    // Making row 25 current scrolls the grid, and the bar follows TopRow, which stays at or above
    // row 25.
    Grid->SetRow(25);
    EXPECT_EQ(V->value(), Grid->TopRow());
    EXPECT_GE(25, Grid->TopRow());
}

// One column wider than the viewport scrolls in pixels: from 0 to 1000 minus the viewport width,
// in steps of the width of '0'.
TEST_F(GridFixture, SingleColumnScrollsByPixels) {
    Grid->SetColCount(1);
    Grid->SetColWidths(0, 1000);
    QScrollBar* H = Grid->horizontalScrollBar();
    EXPECT_EQ(H->minimum(), 0);
    EXPECT_EQ(H->maximum(), 1000 - Grid->viewport()->width());
    EXPECT_EQ(H->singleStep(), Grid->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    H->setValue(100);
    // At value 100 the column starts 100 pixels left of the viewport, and x 5 still maps to column
    // 0.
    EXPECT_EQ(Grid->CellRect(0, 2).left(), -100);
    EXPECT_EQ(Grid->MouseCoord(5, Grid->CellRect(0, 2).center().y()).X, 0);
}

} // namespace

namespace {

// OnSelectCell refuses (3, 3): Right from (2, 3) and a click on (3, 3) both leave the current cell
// at (2, 3), while (4, 3) is accepted.
TEST_F(GridFixture, OnSelectCellCanRefuseACell) {
    Grid->OnSelectCell = [](TKVTCustomGrid*, int ACol, int ARow, bool& CanSelect) {
        CanSelect = !(ACol == 3 && ARow == 3);
    };
    Grid->SetRow(3);
    Grid->SetCol(2);
    Key(Qt::Key_Right);
    Click(CellCentre(3, 3));
    EXPECT_EQ(Current(), (TGridCoord{2, 3}));
    Click(CellCentre(4, 3));
    EXPECT_EQ(Current(), (TGridCoord{4, 3}));
}

// The first click only makes the cell current; a second click on the current cell opens the editor
// with the cell's text.
TEST_F(GridFixture, ClickingTheCurrentCellOpensTheEditor) {
    Grid->SetOptions(Grid->Options() + goEditing);
    Grid->SetCells(2, 3, "x");
    Click(CellCentre(2, 3));
    EXPECT_EQ(Current(), (TGridCoord{2, 3}));
    EXPECT_FALSE(Grid->InplaceEditor()->isVisible());
    Click(CellCentre(2, 3));
    EXPECT_TRUE(Grid->InplaceEditor()->isVisible());
    EXPECT_EQ(EditorText(), "x");
}

TEST_F(GridFixture, PickListGoesAboveAnEditorNearTheScreenBottom) {
    Grid->SetOptions(Grid->Options() + goEditing);
    Grid->OnGetPickListItems = [](TKVTCustomGrid*, int, int, std::vector<std::string>& Items) {
        Items = {"a", "b", "c", "d", "e"};
    };
    const QRect Screen = Grid->screen()->availableGeometry();
    // Places the grid so its frame's bottom is on the screen's last available line; with the last
    // visible row current, typing opens the editor and its pick list.
    Grid->move(Screen.left(), Screen.bottom() - Grid->frameGeometry().height() + 1);
    QApplication::processEvents();
    const int Last = Grid->TopRow() + Grid->VisibleRowCount() - 1;
    Grid->SetRow(Last);
    Type(QStringLiteral("a"));
    TKVTInplaceEdit* Editor = Grid->InplaceEditor();
    ASSERT_TRUE(Editor->ListVisible());
    TPopupListbox* List = Editor->PickList();
    const int EditorTop = Editor->mapToGlobal(QPoint(0, 0)).y();
    // If the list does not fit below the editor, its bottom edge must meet the editor's top;
    // QRect's bottom is inclusive, hence the +1.
    if (EditorTop + Editor->height() + List->height() > Screen.bottom() + 1)
        EXPECT_EQ(List->geometry().bottom() + 1, EditorTop);
    else
        ADD_FAILURE() << "the editor is not near the screen bottom";
}

} // namespace

namespace {

// The button is held 30 pixels below the viewport; the grid keeps scrolling on its own, and
// qWaitFor polls for up to 5 seconds until the top row passes 2.
TEST_F(GridFixture, DraggingBelowTheGridScrollsTheSelection) {
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, CellCentre(2, 2));
    QTest::mouseMove(Grid->viewport(),
                     QPoint(CellCentre(2, 2).x(), Grid->viewport()->height() + 30));
    const bool Scrolled = QTest::qWaitFor([&] { return Grid->TopRow() > 2; }, 5000);
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {},
                        QPoint(CellCentre(2, 2).x(), Grid->viewport()->height() + 30));
    EXPECT_TRUE(Scrolled);
    // The selection keeps top row 2 and reaches below the visible row count, and after the release
    // the grid is back in its Normal state.
    const TGridRect Sel = Grid->Selection();
    EXPECT_EQ(Sel.Top, 2);
    EXPECT_GT(Sel.Bottom, Grid->VisibleRowCount());
    EXPECT_EQ(Grid->GridState(), TGridState::Normal);
}

} // namespace
