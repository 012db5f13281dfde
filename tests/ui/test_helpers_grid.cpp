/*
 * Tests the grid helpers that insert, delete and clear rows or columns of a string grid, measure
 * and fit column widths, and set the standard row height. The fixture fills a 3 x 4 grid with
 * "column,row" texts and puts one object per row in column 0. Texts flattens the whole grid into
 * one string so that each case is checked with a single comparison, and ObjectsInPlace checks that
 * the objects did not move. The insert and delete helpers are expected to shift texts only,
 * keeping the grid's size and its objects.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/KVTObject.h"
#include "ui/grid/GridHelpers.h"
#include "ui/grid/StringGrid.h"

namespace {

// A 3 x 4 grid whose cells hold "column,row" and whose first column holds an object per row.
class GridHelpersTest : public ::testing::Test {
protected:
    TKVTStringGrid Grid;
    // The grid holds only pointers to these objects, so the fixture owns them.
    TKVTObject Objects[4];

    // Also called again by the table test to reset the grid before each case, so it rewrites every
    // cell and object.
    void SetUp() override {
        Grid.SetColCount(3);
        Grid.SetRowCount(4);
        for (int R = 0; R < 4; ++R) {
            for (int C = 0; C < 3; ++C)
                Grid.SetCells(C, R, std::to_string(C) + "," + std::to_string(R));
            Grid.SetObjects(0, R, &Objects[R]);
        }
    }

    // The texts row by row, cells separated by blanks, rows by "/".
    std::string Texts() const {
        // An empty row comes out as two blanks, for example row 1 after InsertGridRow at 1 gives
        // "0,0 1,0 2,0/  /0,1 1,1 2,1/...".
        std::string S;
        for (int R = 0; R < Grid.RowCount(); ++R) {
            if (R > 0)
                S += "/";
            for (int C = 0; C < Grid.ColCount(); ++C)
                S += (C > 0 ? " " : "") + Grid.Cells(C, R);
        }
        return S;
    }

    bool ObjectsInPlace() const {
        for (int R = 0; R < 4; ++R)
            if (Grid.Objects(0, R) != &Objects[R])
                return false;
        return true;
    }
};

} // namespace

// Inserting at the last row drops the old last row; deleting at 4, past the end, and inserting at
// column -1 both change nothing.
TEST_F(GridHelpersTest, InsertAndDeleteMoveTextsOnly) {
    const struct {
        void (*Operation)(TKVTStringGrid*, int);
        int Index;
        const char* Texts;
    } Cases[] = {
        {InsertGridRow, 1, "0,0 1,0 2,0/  /0,1 1,1 2,1/0,2 1,2 2,2"},
        {InsertGridRow, 3, "0,0 1,0 2,0/0,1 1,1 2,1/0,2 1,2 2,2/  "},
        {DeleteGridRow, 1, "0,0 1,0 2,0/0,2 1,2 2,2/0,3 1,3 2,3/  "},
        {DeleteGridRow, 3, "0,0 1,0 2,0/0,1 1,1 2,1/0,2 1,2 2,2/  "},
        {InsertGridColumn, 0, " 0,0 1,0/ 0,1 1,1/ 0,2 1,2/ 0,3 1,3"},
        {InsertGridColumn, 2, "0,0 1,0 /0,1 1,1 /0,2 1,2 /0,3 1,3 "},
        {DeleteGridColumn, 0, "1,0 2,0 /1,1 2,1 /1,2 2,2 /1,3 2,3 "},
        {DeleteGridRow, 4, "0,0 1,0 2,0/0,1 1,1 2,1/0,2 1,2 2,2/0,3 1,3 2,3"},
        {InsertGridColumn, -1, "0,0 1,0 2,0/0,1 1,1 2,1/0,2 1,2 2,2/0,3 1,3 2,3"},
    };
    for (const auto& C : Cases) {
        // Reset before each case, since every operation alters the grid.
        SetUp();
        C.Operation(&Grid, C.Index);
        EXPECT_EQ(Texts(), C.Texts) << C.Index;
        EXPECT_EQ(Grid.RowCount(), 4);
        EXPECT_EQ(Grid.ColCount(), 3);
        EXPECT_TRUE(ObjectsInPlace());
    }
}

TEST_F(GridHelpersTest, ClearGridCellsEmptiesTextsAndObjectsFromACorner) {
    // The first argument is the first row to clear and the second the first column: 4 is past the
    // last row, so nothing changes, and (2, 1) empties columns 1 and 2 of rows 2 and 3.
    ClearGridCells(&Grid, 4, 0);
    EXPECT_EQ(Texts(), "0,0 1,0 2,0/0,1 1,1 2,1/0,2 1,2 2,2/0,3 1,3 2,3");
    ClearGridCells(&Grid, 2, 1);
    EXPECT_EQ(Texts(), "0,0 1,0 2,0/0,1 1,1 2,1/0,2  /0,3  ");
    EXPECT_TRUE(ObjectsInPlace());
    // Clearing from column 0 also removes the objects of rows 1 to 3, while row 0 keeps its text
    // and its object.
    ClearGridCells(&Grid, 1, 0);
    EXPECT_EQ(Texts(), "0,0 1,0 2,0/  /  /  ");
    EXPECT_EQ(Grid.Objects(0, 0), &Objects[0]);
    EXPECT_EQ(Grid.Objects(0, 1), nullptr);
    EXPECT_EQ(Grid.Objects(0, 3), nullptr);
}

TEST_F(GridHelpersTest, FittedColumnFillsTheClientWidth) {
    Grid.resize(400, 200);
    // Shown first so that the viewport has its real width, which the fitting reads.
    Grid.show();
    for (int C = 0; C < 3; ++C)
        Grid.SetColWidths(C, 50 + 10 * C);
    // The total is the column widths plus one grid line per column: 180 plus three lines.
    EXPECT_EQ(GetGridColumnsWidth(&Grid), 50 + 60 + 70 + 3 * Grid.GridLineWidth());
    // Only column 1 is resized: it takes whatever makes the total equal the viewport width, and
    // columns 0 and 2 keep 50 and 70.
    FitGridColumn(&Grid, 1);
    EXPECT_EQ(GetGridColumnsWidth(&Grid), Grid.viewport()->width());
    EXPECT_EQ(Grid.ColWidths(0), 50);
    EXPECT_EQ(Grid.ColWidths(2), 70);
    SetStandardRowHeight(&Grid);
    EXPECT_EQ(Grid.DefaultRowHeight(), 17);
}
