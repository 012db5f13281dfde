#pragma once
// The table model behind every statistics table: the rows live in a string grid that the view
// owns, each column's description hangs on the grid column as a TGridColumn that the model
// owns (the grid's column objects only point to them). The model sizes
// columns from their statistic, lines up numbers on one character, finds the object under a
// click and writes the table as a plain-text or an HTML report.

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/StatInfo.h"
#include "model/TextFile.h"
#include "ui/grid/KVTGrid.h"
#include "ui/grid/StringGrid.h"

class TKVTObject;
class TStatGrid;

// Writes the table of a statistics grid into a text file stream.
class TStatGridSaver : public ISavable {
public:
    explicit TStatGridSaver(TStatGrid* Grid) : Grid(Grid) {}

protected:
    TStatGrid* Grid; // not owned
};

// Padded columns, two blanks after each, a dash line under the header row.
class TStatGridTextSaver : public TStatGridSaver {
public:
    using TStatGridSaver::TStatGridSaver;
    void Save(TTextFileStream& Stream, const std::string& Title,
              const std::string& Subtitle) override;
};

// The table element of the HTML page, in the classes of the program's style sheets.
class TStatGridHTMLSaver : public TStatGridSaver {
public:
    using TStatGridSaver::TStatGridSaver;
    void Save(TTextFileStream& Stream, const std::string& Title,
              const std::string& Subtitle) override;
};

class TStatGrid {
public:
    // Sets the grid's tag to this model; the grid stays the view's.
    explicit TStatGrid(TKVTStringGrid* Grid);
    // Detaches the descriptors and clears the grid's tag, when the grid still exists, so that
    // it points neither to freed descriptors nor to a freed model.
    virtual ~TStatGrid();
    TStatGrid(const TStatGrid&) = delete;
    TStatGrid& operator=(const TStatGrid&) = delete;

    TKVTStringGrid* Grid; // not owned; a Qt child of the view
    // The number of rows at the end of the grid that are totals or averages.
    std::int32_t SummaryRows = 0;
    std::unique_ptr<TStatGridTextSaver> TextSaver;
    std::unique_ptr<TStatGridHTMLSaver> HTMLSaver;

    // The grid draws no cell texts while the view rebuilds its rows.
    virtual void BeginUpdate();
    virtual void EndUpdate(bool HasRows);
    // Attaches a new descriptor of Main to column Col in place of the column's old one.
    TGridColumn* CreateColumn(int Col, const TStatInfo& Main);
    // The same with a descriptor made by the caller.
    TGridColumn* AttachColumn(int Col, std::unique_ptr<TGridColumn> Descriptor);
    // Frees the descriptor of every column; new ones must follow before the columns are used.
    virtual void FreeColumnObjects();
    virtual void FormatColumn(int Col);
    virtual TKVTObject* GetCellObject(TGridCoord Cell);
    virtual void GetColumnCSSClass(int Col, int Row, std::string& Class);
    virtual void GetRowCSSClass(int Row, std::string& Class);
    // The cell text with "|" as "<BR>"; nothing is escaped.
    virtual void GetCellHTML(int Col, int Row, std::string& HTML);
    virtual void GetSeparatorRowHTML(int ColSpan, std::string& HTML);
    // The length of the longest line of any cell of the column, in characters.
    virtual int GetColumnTextWidth(int Col);
    // Line LineIndex of the cell, padded to Width by the column's alignment.
    virtual void GetPaddedCellText(int Col, int Row, std::string& Text, int Width, int LineIndex);
    // The object a click at Point (viewport pixels) opens: with web navigation only a click on
    // the drawn text, with classic navigation any point of the cell.
    virtual TKVTObject* GetClickObject(TGridCoord Cell, QPoint Point);
    virtual TKVTObject* GetPopupObject(TGridCoord Cell, QPoint Point);

    void FormatColumns();
    // One blank data row below the fixed rows; the fixed rows keep their texts.
    void ClearRows();
    // The column's main statistic; null when the column has no descriptor.
    TStatInfo* GetColumnFormat(int Col);
    // Width = max(widest text + 2 x Margin, MinWidth), with the parts before and after the
    // alignment character measured so that those characters stand one above the other.
    void AutoSizeColumn(int Col, int Margin, int MinWidth);
    bool PointOnCellText(TGridCoord Cell, QPoint Point);
    // Where a text of Width pixels begins in the cell's rectangle R (viewport pixels), by the
    // column's alignment: where the hit tests look for the cell's text.
    int CellTextLeft(TGridCoord Cell, const QRect& R, int Width);
    // The same for a text drawn turned by 90 degrees, bottom to top.
    bool PointOnVerticalText(TGridCoord Cell, QPoint Point);
    // None when the cell lies outside the grid's cells.
    TKVTObject* GetClickObjectAt(TGridCoord Cell, QPoint Point);
    TKVTObject* GetPopupObjectAt(TGridCoord Cell, QPoint Point);
    // The pointer over a cell: the hand when ClickObject is set and web navigation is on,
    // else the arrow. True for the hand.
    bool SetHoverCursor(TKVTObject* ClickObject);

protected:
    // The column's descriptor, or null.
    TGridColumn* Column(int Col) const;

private:
    QPointer<TKVTStringGrid> FGridAlive;
    // The descriptors attached to the grid's columns, in no particular order.
    std::vector<std::unique_ptr<TGridColumn>> FColumns;
};

void GridCoord(int Col, int Row, TGridCoord& Coord);

// Where the text of a statistics cell is drawn: Alignment 0 left, 1 right, 2 centre, and for
// a column aligned on a character the Offset from the left-aligned position that puts the
// character at the column's TextOffset. A column without a descriptor is left-aligned.
void GetStatCellTextPos(TKVTStringGrid* Grid, int Col, int Row, int& Offset,
                        std::uint8_t& Alignment);

// The pieces every table report is made of, for tables that write their own rows.
// Text: the title line, the subtitle line when there is one, an empty line.
void WriteTextTableHead(TTextFileStream& Stream, const std::string& Title,
                        const std::string& Subtitle);
// The text padded to Width by the alignment (0 left, 1 right, 2 centre).
std::string PaddedCellText(const std::string& Text, int Width, std::uint8_t Alignment);
// HTML: the two separator rows of a table of ColSpan columns.
std::string SeparatorRowHTML(int ColSpan);
// HTML: the table's opening tag, then the title and subtitle rows between separator rows.
void WriteHTMLTableHead(TTextFileStream& Stream, int ColSpan, const std::string& Separator,
                        const std::string& Title, const std::string& Subtitle);
