/*
 * Shifts, empties or clears a string grid's cell texts without changing its row or column counts,
 * and measures or fits column widths. Each editing function wraps its cell writes in a TGridUpdate
 * guard. The guard puts the grid into its update state only if it was not already in it, and only
 * that guard takes the grid out again. This lets the helpers run inside a caller's own update.
 */
#include "ui/grid/GridHelpers.h"

#include <algorithm>
#include <string>

#include "ui/grid/StringGrid.h"

namespace {

// Cell changes are only noted while the grid updates, and it repaints once at the end; a grid
// that is already updating for its caller stays so.
class TGridUpdate {
public:
    // FOwn records whether this guard started the update, so a guard made on a grid that is
    // already updating leaves the state alone when it is destroyed.
    explicit TGridUpdate(TKVTStringGrid* Grid) : FGrid(Grid), FOwn(!Grid->Updating()) {
        if (FOwn)
            FGrid->SetUpdateState(true);
    }
    ~TGridUpdate() {
        if (FOwn)
            FGrid->SetUpdateState(false);
    }
    TGridUpdate(const TGridUpdate&) = delete;
    TGridUpdate& operator=(const TGridUpdate&) = delete;

private:
    TKVTStringGrid* FGrid;
    bool FOwn;
};

void CopyRowTexts(TKVTStringGrid* Grid, int From, int To) {
    for (int C = 0; C < Grid->ColCount(); ++C)
        Grid->SetCellText(C, To, Grid->CellText(C, From));
}

void CopyColumnTexts(TKVTStringGrid* Grid, int From, int To) {
    for (int R = 0; R < Grid->RowCount(); ++R)
        Grid->SetCellText(To, R, Grid->CellText(From, R));
}

void EmptyRowTexts(TKVTStringGrid* Grid, int Row) {
    for (int C = 0; C < Grid->ColCount(); ++C)
        Grid->SetCells(C, Row, std::string());
}

void EmptyColumnTexts(TKVTStringGrid* Grid, int Col) {
    for (int R = 0; R < Grid->RowCount(); ++R)
        Grid->SetCells(Col, R, std::string());
}

} // namespace

void ClearGridCells(TKVTStringGrid* Grid, int FromRow, int FromCol) {
    if (FromRow < 0)
        FromRow = 0;
    if (FromCol < 0)
        FromCol = 0;
    if (FromRow >= Grid->RowCount())
        return;
    const TGridUpdate Update(Grid);
    for (int R = FromRow; R < Grid->RowCount(); ++R) {
        for (int C = FromCol; C < Grid->ColCount(); ++C) {
            Grid->SetCells(C, R, std::string());
            Grid->SetObjects(C, R, nullptr);
        }
    }
}

void InsertGridRow(TKVTStringGrid* Grid, int Row) {
    if (Row < 0 || Row >= Grid->RowCount())
        return;
    const TGridUpdate Update(Grid);
    // Runs from the bottom up so each row is copied before it is overwritten. For 5 rows and Row
    // 1, row 3 goes to 4, then 2 to 3, then 1 to 2, and row 1 is emptied.
    for (int R = Grid->RowCount() - 1; R > Row; --R)
        CopyRowTexts(Grid, R - 1, R);
    EmptyRowTexts(Grid, Row);
}

void DeleteGridRow(TKVTStringGrid* Grid, int Row) {
    if (Row < 0 || Row >= Grid->RowCount())
        return;
    const TGridUpdate Update(Grid);
    // Runs top down, the mirror of InsertGridRow, so each source row is read before the step that
    // overwrites it.
    for (int R = Row; R < Grid->RowCount() - 1; ++R)
        CopyRowTexts(Grid, R + 1, R);
    EmptyRowTexts(Grid, Grid->RowCount() - 1);
}

void InsertGridColumn(TKVTStringGrid* Grid, int Col) {
    if (Col < 0 || Col >= Grid->ColCount())
        return;
    const TGridUpdate Update(Grid);
    for (int C = Grid->ColCount() - 1; C > Col; --C)
        CopyColumnTexts(Grid, C - 1, C);
    EmptyColumnTexts(Grid, Col);
}

void DeleteGridColumn(TKVTStringGrid* Grid, int Col) {
    if (Col < 0 || Col >= Grid->ColCount())
        return;
    const TGridUpdate Update(Grid);
    for (int C = Col; C < Grid->ColCount() - 1; ++C)
        CopyColumnTexts(Grid, C + 1, C);
    EmptyColumnTexts(Grid, Grid->ColCount() - 1);
}

int GetGridColumnsWidth(TKVTStringGrid* Grid) {
    int Width = 0;
    for (int C = 0; C < Grid->ColCount(); ++C)
        Width += Grid->ColWidths(C);
    // Counts one grid line per column. For widths 50 and 70 and a line width of 1, the result is
    // 122.
    return Width + Grid->ColCount() * Grid->GridLineWidth();
}

void FitGridColumn(TKVTStringGrid* Grid, int Col) {
    if (Col < 0 || Col >= Grid->ColCount())
        return;
    const int Difference = Grid->viewport()->width() - GetGridColumnsWidth(Grid);
    // A negative Difference narrows the column but never below zero width. The columns still
    // overflow when the viewport is narrower than the other columns together.
    if (Difference != 0)
        Grid->SetColWidths(Col, std::max(0, Grid->ColWidths(Col) + Difference));
}

void SetStandardRowHeight(TKVTStringGrid* Grid) {
    Grid->SetDefaultRowHeight(17);
}
