#pragma once
// Small operations on a string grid: clearing, inserting and deleting rows and columns of texts,
// and fitting the columns to the grid's width. Row and column indexes outside the grid are
// ignored.

class TKVTStringGrid;

// Every cell from FromRow and FromCol to the last row and column gets the empty text and no
// object.
void ClearGridCells(TKVTStringGrid* Grid, int FromRow, int FromCol);

// The texts from Row on move one row down (the last row's texts are lost) and row Row is
// emptied. Cell objects stay where they are and the row count does not change.
void InsertGridRow(TKVTStringGrid* Grid, int Row);
// The texts below Row move one row up and the last row is emptied.
void DeleteGridRow(TKVTStringGrid* Grid, int Row);
void InsertGridColumn(TKVTStringGrid* Grid, int Col);
void DeleteGridColumn(TKVTStringGrid* Grid, int Col);

// The sum of the column widths and their grid lines.
int GetGridColumnsWidth(TKVTStringGrid* Grid);
// Widens or narrows column Col so that the columns fill the grid's client width exactly.
void FitGridColumn(TKVTStringGrid* Grid, int Col);
void SetStandardRowHeight(TKVTStringGrid* Grid);
