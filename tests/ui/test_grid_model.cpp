// Counts, sizes and misuse of the grid; the string grid's cells and its row and column views;
// the sparse lists under them.

#include "GridFixture.h"
#include "model/KVTObject.h"

namespace {

// Runs F and returns the message of the EInvalidGridOperation it throws, or "(none)" if it returns
// normally; any other exception escapes and fails the test.
std::string ErrorOf(const std::function<void()>& F) {
    try {
        F();
    } catch (const EInvalidGridOperation& E) {
        return E.what();
    }
    return "(none)";
}

// The cases show a default TKVTStringGrid with 5 columns, 5 rows and 1 fixed column, and each
// misuse must fail with exactly the text given.
TEST(GridCounts, MisuseRaisesTheFixedMessages) {
    TKVTStringGrid Grid;
    struct Case {
        const char* Name;
        // Every lambda captures the same grid by reference, so a failed call must leave nothing
        // behind that would change the outcome of a later case.
        std::function<void()> Do;
        const char* Message;
    };
    const Case Cases[] = {
        {"NegativeFixedCols", [&] { Grid.SetFixedCols(-1); }, "Grid index out of range"},
        {"FixedColsAtCount", [&] { Grid.SetFixedCols(5); },
         "Fixed column count must be less than column count"},
        {"FixedRowsAtCount", [&] { Grid.SetFixedRows(5); },
         "Fixed row count must be less than row count"},
        {"ColWidthBeyondCount", [&] { Grid.SetColWidths(5, 10); }, "Grid index out of range"},
        {"RowHeightBeyondCount", [&] { Grid.SetRowHeights(5, 10); }, "Grid index out of range"},
        {"ColObjectBeyondCount", [&] { Grid.SetColObject<int>(5, nullptr); },
         "Grid index out of range"},
        {"TooLarge", [&] { Grid.SetRowCount(134217726); }, "Grid too large for operation"},
        {"RowViewInsert", [&] { Grid.Rows(1).Insert(0, "x"); },
         "Cannot insert or delete rows from grid"},
        {"ColViewDelete", [&] { Grid.Cols(1).Delete(0); },
         "Cannot insert or delete rows from grid"},
        {"CellFarBeyondAnyCount", [&] { Grid.SetCells(0, 2000000000, "x"); },
         "Grid index out of range"},
        {"NegativeCell", [&] { Grid.SetObjects(-1, 0, nullptr); }, "Grid index out of range"},
    };
    // Appending C.Name labels a mismatch with the case that produced it.
    for (const Case& C : Cases)
        EXPECT_EQ(ErrorOf(C.Do), C.Message) << C.Name;
    // Huge sizes are kept within bounds, so positions never overflow.
    Grid.SetColWidths(1, 2147483647);
    // A second column of the same width makes the summed positions pass the int range unless
    // widths are clamped; MouseCoord at x 30 must still find column 0, which has the default width
    // of 64.
    Grid.SetColWidths(2, 2147483647);
    EXPECT_LT(Grid.ColWidths(1), 2000000);
    EXPECT_EQ(Grid.MouseCoord(30, 10).X, 0);
    // A failed resize leaves the counts as they were.
    EXPECT_EQ(Grid.RowCount(), 5);
    // The rejected -1 and 5 leave the fixed column count at its default of 1, and the rejected
    // TooLarge resize leaves the row count at 5.
    EXPECT_EQ(Grid.FixedCols(), 1);
}

// Zero columns is raised to one, and fixed columns drop to 0 so they stay below the count;
// shrinking from 3 rows to 2 with 2 fixed rows leaves 1 fixed row and moves the current row to 1.
TEST(GridCounts, CountsBelowOneAndFixedCountsShrink) {
    TKVTStringGrid Grid;
    Grid.SetColCount(0);
    EXPECT_EQ(Grid.ColCount(), 1);
    EXPECT_EQ(Grid.FixedCols(), 0);
    Grid.SetRowCount(3);
    Grid.SetFixedRows(2);
    Grid.SetRowCount(2);
    EXPECT_EQ(Grid.FixedRows(), 1);
    EXPECT_EQ(Grid.Row(), 1);
}

TEST(GridCounts, SizesAndColumnObjectsGrowWithTheirDefaults) {
    TKVTStringGrid Grid;
    EXPECT_EQ(Grid.ColWidths(3), 64);
    EXPECT_EQ(Grid.ColWidths(99), 64); // beyond the count reads the default
    Grid.SetColWidths(3, 10);
    // Growing the column count keeps the widths already set, and the new columns start at the
    // default of 64.
    Grid.SetColCount(8);
    EXPECT_EQ(Grid.ColWidths(3), 10);
    EXPECT_EQ(Grid.ColWidths(7), 64);
    Grid.SetDefaultColWidth(50);
    EXPECT_EQ(Grid.ColWidths(3), 50); // a new default resets every width
    int A = 1;
    // Column objects are typed: reading one back as another type throws EKVTInternalError, and
    // reading past the count gives null.
    Grid.SetColObject(7, &A);
    EXPECT_EQ(Grid.GetColObject<int>(7), &A);
    EXPECT_EQ(Grid.GetColObject<int>(100), nullptr);
    EXPECT_THROW(Grid.GetColObject<double>(7), EKVTInternalError);
    // Shrinking to 4 columns and growing back to 8 drops the object that was in column 7.
    Grid.SetColCount(4);
    Grid.SetColCount(8);
    EXPECT_EQ(Grid.GetColObject<int>(7), nullptr);
}

TEST(GridCounts, RowSelectTurnsEditingOff) {
    TKVTStringGrid Grid;
    // With goRowSelect, SetOptions removes goEditing and goAlwaysShowEditor, and the selection
    // widens to the whole first scrolling row, columns 1 to 4.
    Grid.SetOptions({goEditing, goAlwaysShowEditor, goRowSelect});
    EXPECT_FALSE(Grid.Options().Has(goEditing));
    EXPECT_FALSE(Grid.Options().Has(goAlwaysShowEditor));
    EXPECT_EQ(Grid.Selection(), (TGridRect{1, 1, 4, 1}));
}

TEST(GridCounts, DeleteRowMovesTheRowToTheEnd) {
    TKVTStringGrid Grid;
    for (int R = 0; R < 5; ++R)
        Grid.SetCells(1, R, std::to_string(R));
    // Deleting row 2 of 5 leaves 4 rows, and column 1 then reads the other texts in order, with
    // "2" gone.
    Grid.DeleteRow(2);
    EXPECT_EQ(Grid.RowCount(), 4);
    EXPECT_EQ(Grid.Cols(1).ToVector(), (std::vector<std::string>{"0", "1", "3", "4"}));
}

class StringGridCells : public GridFixture {};

TEST_F(StringGridCells, SparseStorageReadsNothingPastWhatWasWritten) {
    // Reading far past anything written gives an empty text and a null object.
    EXPECT_EQ(Grid->Cells(3, 1000000), "");
    EXPECT_EQ(Grid->Objects(3, 1000000), nullptr);
    Grid->SetCells(4, 7, "x");
    EXPECT_EQ(Grid->Cells(4, 7), "x");
    EXPECT_EQ(Grid->Cells(5, 7), "");
    EXPECT_EQ(Grid->Cells(400, 7), "");
    EXPECT_EQ(Grid->Cells(4, 8), "");
    TKVTObject Object;
    Grid->SetObjects(2, 7, &Object);
    Grid->SetCells(2, 7, "with object");
    Grid->SetCells(2, 7, "");
    EXPECT_EQ(Grid->Objects(2, 7), &Object); // blanking the text keeps the object
    // A negative row throws std::out_of_range, not EInvalidGridOperation.
    EXPECT_THROW(Grid->Cells(0, -1), std::out_of_range);
}

// OnSetEditText gets every edit, including one equal to the stored text, but OnChange fires and
// the cell changes only when the text differs; case counts, so "Same" after "same" is exactly one
// change.
TEST_F(StringGridCells, OnChangeFiresOnlyOnARealChange) {
    Grid->SetOptions(Grid->Options() + goEditing);
    Grid->SetCells(2, 2, "same");
    Grid->SetRow(2);
    Grid->SetCol(2);
    int Changes = 0;
    std::vector<std::string> Set;
    Grid->OnChange = [&](TKVTCustomGrid*) { ++Changes; };
    Grid->OnSetEditText = [&](TKVTCustomGrid*, int, int, const std::string& V) {
        Set.push_back(V);
    };
    Grid->SetEditorMode(true);
    TKVTInplaceEdit* Editor = Grid->InplaceEditor();
    Editor->setText(QStringLiteral("same"));
    // The signal is emitted by hand, so the grid treats the text as if the user had typed it.
    emit Editor->textEdited(Editor->text());
    EXPECT_EQ(Changes, 0);
    Editor->setText(QStringLiteral("Same"));
    emit Editor->textEdited(Editor->text());
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Grid->Cells(2, 2), "Same");
    EXPECT_EQ(Set, (std::vector<std::string>{"same", "Same"}));
}

TEST_F(StringGridCells, WritingTheCurrentCellReloadsTheEditor) {
    Grid->SetOptions(Grid->Options() + goEditing);
    Grid->SetRow(2);
    Grid->SetCol(2);
    Grid->SetEditorMode(true);
    // Writing the cell that is open in the editor puts the new text into the editor.
    Grid->SetCells(2, 2, "from code");
    EXPECT_EQ(EditorText(), "from code");
}

TEST_F(StringGridCells, RowAndColumnViews) {
    TKVTStringGridStrings& Row = Grid->Rows(3);
    // A row view has one entry per column (6) and a column view one per row (30).
    EXPECT_EQ(Row.Count(), 6);
    EXPECT_EQ(Grid->Cols(2).Count(), 30);
    for (int C = 0; C < 6; ++C)
        EXPECT_EQ(Row.Add(C == 2 ? "" : "v"), C);
    EXPECT_EQ(Row.Get(2), " "); // an empty text is added as one blank
    EXPECT_EQ(Row.Add("more"), -1);
    TKVTObject Object;
    Row.PutObject(1, &Object);
    EXPECT_EQ(Grid->Objects(1, 3), &Object);
    // Clear blanks both the texts and the objects of the row.
    Row.Clear();
    EXPECT_EQ(Grid->Rows(3).ToVector(), std::vector<std::string>(6, ""));
    EXPECT_EQ(Grid->Objects(1, 3), nullptr);
}

TEST_F(StringGridCells, AssignCopiesTheShorterLength) {
    TStringSparseList Short(TSPAQuantum::Small);
    Short.Put(0, "a");
    Short.Put(1, "b");
    // Assign copies only as many entries as the shorter side holds: the 2 from the short list fill
    // cells 0 and 1, and the other 4 cells are left empty.
    Grid->Rows(2).Assign(Short);
    EXPECT_EQ(Grid->Rows(2).ToVector(), (std::vector<std::string>{"a", "b", "", "", "", ""}));
    for (int R = 0; R < 30; ++R)
        Grid->SetCells(1, R, 'r' + std::to_string(R));
    Grid->Rows(0).Assign(Grid->Cols(1)); // 30 texts into 6 cells
    EXPECT_EQ(Grid->Rows(0).ToVector(),
              (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4", "r5"}));
    // After both copies the grid is no longer in update mode.
    EXPECT_FALSE(Grid->Updating());
}

TEST_F(StringGridCells, MaxColTextWidthMeasuresFixedRowsToo) {
    // An empty column measures 0; text in row 0, a fixed row, counts toward the widest width,
    // which uses the widget's font metrics.
    EXPECT_EQ(Grid->MaxColTextWidth(2), 0);
    Grid->SetCells(2, 0, "A long header text");
    Grid->SetCells(2, 5, "short");
    EXPECT_EQ(Grid->MaxColTextWidth(2),
              Grid->fontMetrics().horizontalAdvance(QStringLiteral("A long header text")));
}

TEST(StringGridLong, SizingSamplesALongGridAndFindsItsWidestText) {
    TKVTStringGrid Grid;
    Grid.resize(400, 300);
    // 100000 rows hold texts of at most three digits, plus one wide text at row 77777.
    Grid.SetRowCount(100000);
    for (int R = 1; R < 100000; ++R)
        Grid.SetCells(1, R, std::to_string(R % 1000));
    Grid.SetCells(1, 77777, "The widest text of all");
    const auto Rows = Grid.SizingSampleRows(1);
    // The sample stays under 400 rows, yet the width found must still be that of the single wide
    // text.
    EXPECT_LT(Rows.size(), 400u);
    EXPECT_EQ(Grid.MaxColTextWidth(1),
              Grid.fontMetrics().horizontalAdvance(QStringLiteral("The widest text of all")));
}

TEST(StringGridUpdate, UpdatingRepaintsOnceAtTheEnd) {
    TKVTStringGrid Grid;
    Grid.show();
    QApplication::processEvents();
    int Painted = 0;
    Grid.OnDrawCell = [&](TKVTCustomGrid*, QPainter&, int, int, const QRect&, TGridDrawState) {
        ++Painted;
    };
    // While update state is on, a cell write paints nothing even after events are processed;
    // turning it off repaints more than one cell.
    Grid.SetUpdateState(true);
    Grid.SetCells(1, 1, "x");
    QApplication::processEvents();
    EXPECT_EQ(Painted, 0);
    Grid.SetUpdateState(false);
    QApplication::processEvents();
    EXPECT_GT(Painted, 1);
}

TEST(SparseList, InsertDeleteMoveShiftEntries) {
    TStringSparseList List(TSPAQuantum::Small);
    int Changes = 0;
    List.OnChange = [&] { ++Changes; };
    List.Put(0, "a");
    // With the small quantum, index 20 falls in a section other than index 0's; Count is the
    // highest stored index plus one.
    List.Put(20, "u"); // another section
    EXPECT_EQ(List.Count(), 21);
    // Insert shifts later entries up by one, Delete shifts them down, and Move takes an entry out
    // and puts it back at the target.
    List.Insert(1, "b");
    EXPECT_EQ(List.Get(21), "u");
    EXPECT_EQ(List.Count(), 22);
    List.Delete(0);
    EXPECT_EQ(List.Get(0), "b");
    EXPECT_EQ(List.Get(20), "u");
    List.Move(20, 0);
    EXPECT_EQ(List.Get(0), "u");
    EXPECT_EQ(List.Get(1), "b");
    EXPECT_EQ(List.Count(), 21);
    List.Delete(500); // outside the list: nothing
    List.Exchange(0, 1);
    EXPECT_EQ(List.Get(0), "b");
    EXPECT_EQ(List.Count(), 2); // a write makes the count follow the highest stored entry
    List.Put(20, "x");
    EXPECT_EQ(List.Count(), 21);
    // Storing an empty text removes the entry, so the count falls back to 2.
    List.Put(20, "");
    EXPECT_EQ(List.Count(), 2);
    // Eight changes: four Puts, Insert, Delete, Move and Exchange; the ignored Delete(500) fires
    // none.
    EXPECT_EQ(Changes, 8);
    EXPECT_THROW(List.Get(-1), std::out_of_range);
}

TEST(SparseList, ForAllVisitsStoredEntriesInOrderAndStops) {
    // Values are move-only unique_ptrs, put in the order 700, 3, 256.
    TSparseList<std::unique_ptr<int>> List(TSPAQuantum::Large);
    for (int I : {700, 3, 256})
        List.Put(I, std::make_unique<int>(I));
    std::vector<int> Seen;
    // ForAll visits stored entries in index order and stops at the first nonzero return, passing
    // that value back, so 700 is never visited.
    const int Stopped = List.ForAll([&](int Index, const std::unique_ptr<int>& V) {
        EXPECT_EQ(Index, *V);
        Seen.push_back(Index);
        return Index == 256 ? 9 : 0;
    });
    EXPECT_EQ(Stopped, 9);
    EXPECT_EQ(Seen, (std::vector<int>{3, 256}));
}

} // namespace
