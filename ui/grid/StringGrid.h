#pragma once
// The grid every form uses: a text and an object per cell, stored sparsely, drawn with a
// per-cell style chosen by an event, with edits reported.

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/grid/KVTGrid.h"
#include "ui/grid/SparseList.h"

class TKVTObject;

// A list of texts with an object each; the objects are not owned.
class TKVTStrings {
public:
    virtual ~TKVTStrings() = default;

    virtual int Count() const = 0;
    virtual std::string Get(int Index) const = 0;
    virtual void Put(int Index, const std::string& S) = 0;
    virtual TKVTObject* GetObject(int Index) const = 0;
    virtual void PutObject(int Index, TKVTObject* Object) = 0;
    // Position of the new entry, or -1 when it could not be placed.
    virtual int Add(const std::string& S);
    virtual int AddObject(const std::string& S, TKVTObject* Object);
    virtual void Insert(int Index, const std::string& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;
    virtual void Assign(const TKVTStrings& Source);
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
    std::vector<std::string> ToVector() const;
};

struct TStrItem {
    TKVTObject* Object = nullptr;
    std::string Str;
    // The text as the user typed it when the code page cannot hold it (Str then has "?" for
    // those characters); empty otherwise.
    QString Typed;
};

// One row's cells: a record per index that holds a text or an object.
class TStringSparseList : public TKVTStrings {
public:
    explicit TStringSparseList(TSPAQuantum Quantum) : FList(Quantum) {}

    std::function<void()> OnChange;

    int Count() const override { return FList.Count(); }
    std::string Get(int Index) const override;
    const std::string& GetRef(int Index) const;
    // The record of the index; null when it holds nothing.
    const TStrItem* Item(int Index) const { return FList.Get(Index).get(); }
    void Put(int Index, const std::string& S) override;
    // Puts S with the typed text it stands for.
    void PutTyped(int Index, const std::string& S, const QString& Typed);
    TKVTObject* GetObject(int Index) const override;
    void PutObject(int Index, TKVTObject* Object) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Exchange(int A, int B);
    void Move(int From, int To);
    void Clear() override;

private:
    void Changed() {
        if (OnChange)
            OnChange();
    }
    TSparseList<std::unique_ptr<TStrItem>> FList;
};

class TKVTStringGrid;

// A row or column of a string grid seen as a list of texts with objects.
class TKVTStringGridStrings : public TKVTStrings {
public:
    // Index: 0 none, n > 0 row n-1, n < 0 column -n-1.
    TKVTStringGridStrings(TKVTStringGrid* Grid, int Index) : FGrid(Grid), FIndex(Index) {}

    int Count() const override;
    std::string Get(int Index) const override;
    void Put(int Index, const std::string& S) override;
    TKVTObject* GetObject(int Index) const override;
    void PutObject(int Index, TKVTObject* Object) override;
    // Writes into the first empty cell; -1 when every cell holds a text.
    int Add(const std::string& S) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;
    // Copies the first min(source count, own count) texts and objects.
    void Assign(const TKVTStrings& Source) override;
    void BeginUpdate() override;
    void EndUpdate() override;

private:
    void CellAt(int Index, int& ACol, int& ARow) const;
    TKVTStringGrid* FGrid;
    int FIndex;
    int FUpdateCount = 0;
};

class TKVTStringGrid : public TKVTDrawGrid {
    Q_OBJECT
public:
    explicit TKVTStringGrid(QWidget* Parent = nullptr);
    ~TKVTStringGrid() override;

    std::function<void(TKVTCustomGrid* Sender, int ACol, int ARow, QColor& BkColor,
                       QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                       TGridDrawState State)>
        OnGetTextStyle;
    std::function<void(TKVTCustomGrid* Sender)> OnChange;

    void ClearHooks() override;

    const std::string& Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const std::string& Value);
    // What the cell holds as the user sees it: the text as typed when it has characters that
    // the code page cannot hold, else its bytes. Texts are copied from cell to cell this way.
    QString CellText(int ACol, int ARow) const;
    // Stores a text of the user's: its bytes when the code page holds every character, else the
    // text as typed, whose bytes read "?" for the characters outside the code page. Whoever
    // reads such a cell as data asks CellFitsCodePage first and refuses the cell.
    void SetCellText(int ACol, int ARow, const QString& Text);
    bool CellFitsCodePage(int ACol, int ARow) const;
    TKVTObject* Objects(int ACol, int ARow) const;
    void SetObjects(int ACol, int ARow, TKVTObject* Value);
    TKVTStringGridStrings& Rows(int Index);
    TKVTStringGridStrings& Cols(int Index);

    int DefaultIndent() const override { return FDefaultIndent; }
    void SetDefaultIndent(int Value) { FDefaultIndent = Value; }

    // The widest text of the column in pixels in the grid's font, 0 for an empty column. A
    // long column is measured on its fixed and visible rows and a bounded sample of the rest.
    int MaxColTextWidth(int ACol) const;
    // The rows that sizing a column measures: every row of a short grid; of a long one the
    // fixed and visible rows, the rows with the longest texts and an even spread of the rest.
    std::vector<int> SizingSampleRows(int ACol) const;

    void SetUpdateState(bool Updating);
    bool Updating() const { return FUpdating; }

protected:
    void DrawCell(QPainter& Painter, int ACol, int ARow, const QRect& ARect,
                  TGridDrawState AState) override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    QString GetTypedEditText(int ACol, int ARow) override;
    // Text the code page cannot hold is kept as typed, so that nothing typed is lost.
    void SetTypedEditText(int ACol, int ARow, const QString& Value) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;

private:
    friend class TKVTStringGridStrings;
    TStringSparseList* EnsureRow(int ARow);
    const TStrItem* CellItem(int ACol, int ARow) const;
    // Stores an edited text (Typed: what it stands for, when the code page cannot hold it);
    // OnChange fires when the cell changed, OnSetEditText in every case.
    void StoreEditedText(int ACol, int ARow, const std::string& Bytes, const QString* Typed);
    void CheckCellIndex(int ACol, int ARow) const;
    void CellChanged(int ACol, int ARow);
    void NoteLength(int ACol, int ARow, std::size_t Length);
    void SizeChanged(int OldColCount, int OldRowCount) override;

    TSparseList<std::unique_ptr<TStringSparseList>> FData;
    TSparseList<std::unique_ptr<TKVTStringGridStrings>> FRowViews;
    TSparseList<std::unique_ptr<TKVTStringGridStrings>> FColViews;
    int FDefaultIndent = 2;
    bool FUpdating = false;
    bool FNeedsUpdating = false;
    int FEditUpdate = 0;
    using TLengthRow = std::pair<std::size_t, int>;
    std::vector<std::vector<TLengthRow>> FLongest; // per column, a bounded min-heap
};
