/*
 * Keeps a sparse table of cells for a Qt grid widget. Each cell holds a byte text, an unowned
 * object and, when the code page cannot hold what was typed, the typed text. TKVTStringGrid keeps
 * one TStringSparseList per row inside a sparse list of rows, so empty rows and cells take no
 * record. Every write passes through CellChanged, which repaints the cell, or during an update
 * marks the grid for one repaint at its end. TKVTStringGridStrings shows one row or column as a
 * TKVTStrings list that forwards to the grid's cell accessors. Column sizing reads text lengths
 * first and measures pixel widths only for a bounded set of candidate rows.
 */
#include "ui/grid/StringGrid.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <optional>
#include <queue>

#include "ui/base/QtText.h"

namespace {

// Shared target of the references returned for cells that have no record, so GetRef and Cells
// never return a reference to a temporary.
const std::string EmptyText;

// The largest count a grid may have.
constexpr int MaxCellIndex = 134217725;

// Sizing measures every row of a grid up to this size.
constexpr int FullMeasureRows = 1024;
// Of a longer grid it reads the lengths of this many evenly spread rows ...
constexpr int LengthSampleRows = 4096;
// ... and measures the longest texts among them.
constexpr std::size_t LongestMeasured = 64;
// Per column the grid remembers the rows of this many of the longest texts written.
constexpr std::size_t LongestWritten = 32;

// Picks a sparse list's granularity from its starting count: 600 columns against the limit 512
// give Large, while 512 or fewer give Small.
TSPAQuantum QuantumFor(int Count, int Limit) {
    return Count > Limit ? TSPAQuantum::Large : TSPAQuantum::Small;
}

} // namespace

// ---- TKVTStrings --------------------------------------------------------------------------

int TKVTStrings::Add(const std::string& S) {
    return AddObject(S, nullptr);
}

int TKVTStrings::AddObject(const std::string& S, TKVTObject* Object) {
    // Appends at the current end, text first and object second, so a list that drops empty records
    // still ends up with a record for an empty text that has an object.
    const int Index = Count();
    Insert(Index, S);
    PutObject(Index, Object);
    return Index;
}

void TKVTStrings::Assign(const TKVTStrings& Source) {
    // Without this guard Clear would empty the source before anything was copied.
    if (&Source == this)
        return;
    BeginUpdate();
    Clear();
    for (int I = 0; I < Source.Count(); ++I)
        AddObject(Source.Get(I), Source.GetObject(I));
    EndUpdate();
}

std::vector<std::string> TKVTStrings::ToVector() const {
    std::vector<std::string> Result;
    Result.reserve(static_cast<std::size_t>(Count()));
    for (int I = 0; I < Count(); ++I)
        Result.push_back(Get(I));
    return Result;
}

// ---- TStringSparseList --------------------------------------------------------------------

const std::string& TStringSparseList::GetRef(int Index) const {
    // A null record reads as the shared empty text. The reference stays valid only until the index
    // is written again, because Put replaces the whole record.
    const auto& Item = FList.Get(Index);
    return Item ? Item->Str : EmptyText;
}

std::string TStringSparseList::Get(int Index) const {
    return GetRef(Index);
}

void TStringSparseList::Put(int Index, const std::string& S) {
    const auto& Old = FList.Get(Index);
    TKVTObject* Object = Old ? Old->Object : nullptr;
    // Put keeps the old record's object but drops any typed text. Writing "" to a cell without an
    // object frees its record.
    if (S.empty() && !Object)
        FList.Put(Index, nullptr);
    else
        FList.Put(Index, std::make_unique<TStrItem>(TStrItem{Object, S, QString()}));
    Changed();
}

void TStringSparseList::PutTyped(int Index, const std::string& S, const QString& Typed) {
    const auto& Old = FList.Get(Index);
    TKVTObject* Object = Old ? Old->Object : nullptr;
    // Unlike Put, this always stores a record and carries the old object over.
    FList.Put(Index, std::make_unique<TStrItem>(TStrItem{Object, S, Typed}));
    Changed();
}

TKVTObject* TStringSparseList::GetObject(int Index) const {
    const auto& Item = FList.Get(Index);
    return Item ? Item->Object : nullptr;
}

void TStringSparseList::PutObject(int Index, TKVTObject* Object) {
    const auto& Old = FList.Get(Index);
    if (Old) {
        // Old refers to the stored pointer, so the object is set in place without replacing the
        // record.
        Old->Object = Object;
        // A record that holds nothing any more takes no storage.
        if (!Object && Old->Str.empty())
            FList.Put(Index, nullptr);
    } else if (Object) {
        // A record is created only for a non-null object; putting null at an empty index stores
        // nothing but still notifies.
        FList.Put(Index, std::make_unique<TStrItem>(TStrItem{Object, std::string(), QString()}));
    }
    Changed();
}

void TStringSparseList::Insert(int Index, const std::string& S) {
    // An empty text inserts a null entry, which shifts the later indexes without taking a record.
    FList.Insert(Index, S.empty() ? nullptr
                                  : std::make_unique<TStrItem>(TStrItem{nullptr, S, QString()}));
    Changed();
}

void TStringSparseList::Delete(int Index) {
    // Out-of-range indexes are ignored and raise no change notification.
    if (Index < 0 || Index >= FList.Count())
        return;
    FList.Delete(Index);
    Changed();
}

void TStringSparseList::Exchange(int A, int B) {
    FList.Exchange(A, B);
    Changed();
}

void TStringSparseList::Move(int From, int To) {
    FList.Move(From, To);
    Changed();
}

void TStringSparseList::Clear() {
    FList.Clear();
    Changed();
}

// ---- TKVTStringGridStrings ----------------------------------------------------------------

int TKVTStringGridStrings::Count() const {
    // A row view has one entry per column and a column view one per row. Index 0 is a view of
    // nothing and has no entries; every accessor below returns empty or does nothing for it.
    if (FIndex > 0)
        return FGrid->ColCount();
    if (FIndex < 0)
        return FGrid->RowCount();
    return 0;
}

// For FIndex 3 (row 2), entry 5 is cell (5, 2); for FIndex -1 (column 0), entry 5 is cell (0, 5).
void TKVTStringGridStrings::CellAt(int Index, int& ACol, int& ARow) const {
    if (FIndex > 0) {
        ACol = Index;
        ARow = FIndex - 1;
    } else {
        ACol = -FIndex - 1;
        ARow = Index;
    }
}

std::string TKVTStringGridStrings::Get(int Index) const {
    if (FIndex == 0)
        return {};
    int C, R;
    CellAt(Index, C, R);
    return FGrid->Cells(C, R);
}

void TKVTStringGridStrings::Put(int Index, const std::string& S) {
    if (FIndex == 0)
        return;
    int C, R;
    CellAt(Index, C, R);
    FGrid->SetCells(C, R, S);
}

TKVTObject* TKVTStringGridStrings::GetObject(int Index) const {
    if (FIndex == 0)
        return nullptr;
    int C, R;
    CellAt(Index, C, R);
    return FGrid->Objects(C, R);
}

void TKVTStringGridStrings::PutObject(int Index, TKVTObject* Object) {
    if (FIndex == 0)
        return;
    int C, R;
    CellAt(Index, C, R);
    FGrid->SetObjects(C, R, Object);
}

int TKVTStringGridStrings::Add(const std::string& S) {
    // Picks the first entry whose text is empty, even if that cell holds an object.
    for (int I = 0; I < Count(); ++I) {
        if (!Get(I).empty())
            continue;
        // An empty S is written as one space, so the cell no longer reads empty and the next Add
        // does not choose it again.
        Put(I, S.empty() ? std::string(" ") : S);
        return I;
    }
    return -1;
}

void TKVTStringGridStrings::Insert(int, const std::string&) {
    // The counts belong to the grid, so a row or column view can never grow or shrink; both
    // methods always throw.
    throw EInvalidGridOperation("Cannot insert or delete rows from grid");
}

void TKVTStringGridStrings::Delete(int) {
    throw EInvalidGridOperation("Cannot insert or delete rows from grid");
}

void TKVTStringGridStrings::Clear() {
    if (FIndex == 0)
        return;
    BeginUpdate();
    for (int I = 0; I < Count(); ++I) {
        // The text is blanked before the object is dropped. The record survives the first write
        // while it still holds the object, and the second write frees it.
        Put(I, std::string());
        PutObject(I, nullptr);
    }
    EndUpdate();
}

void TKVTStringGridStrings::Assign(const TKVTStrings& Source) {
    if (&Source == this)
        return;
    BeginUpdate();
    // Source entries past the shorter count are ignored, and own entries past it keep their
    // contents.
    const int N = std::min(Source.Count(), Count());
    for (int I = 0; I < N; ++I) {
        Put(I, Source.Get(I));
        PutObject(I, Source.GetObject(I));
    }
    EndUpdate();
}

void TKVTStringGridStrings::BeginUpdate() {
    // Only the outermost BeginUpdate puts the grid into update state; nested calls just count.
    if (FUpdateCount++ == 0)
        FGrid->SetUpdateState(true);
}

void TKVTStringGridStrings::EndUpdate() {
    // The guard keeps an unmatched EndUpdate from driving the count negative or ending the grid's
    // update.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        FGrid->SetUpdateState(false);
}

// ---- TKVTStringGrid -----------------------------------------------------------------------

TKVTStringGrid::TKVTStringGrid(QWidget* Parent)
    : TKVTDrawGrid(Parent), FData(QuantumFor(RowCount(), 256)),
      FRowViews(QuantumFor(RowCount(), 256)), FColViews(QuantumFor(ColCount(), 512)) {}

TKVTStringGrid::~TKVTStringGrid() {
    DestroyEditor();
}

void TKVTStringGrid::ClearHooks() {
    TKVTDrawGrid::ClearHooks();
    OnGetTextStyle = nullptr;
    OnChange = nullptr;
}

const std::string& TKVTStringGrid::Cells(int ACol, int ARow) const {
    // A missing row reads as empty text in every column; the reference rule of GetRef applies here
    // too.
    const auto& RowList = FData.Get(ARow);
    if (!RowList)
        return EmptyText;
    return RowList->GetRef(ACol);
}

const TStrItem* TKVTStringGrid::CellItem(int ACol, int ARow) const {
    const auto& RowList = FData.Get(ARow);
    return RowList ? RowList->Item(ACol) : nullptr;
}

QString TKVTStringGrid::CellText(int ACol, int ARow) const {
    const TStrItem* Item = CellItem(ACol, ARow);
    if (!Item)
        return {};
    // The typed text wins when present, because Str then has "?" in place of the characters the
    // code page lacks.
    return Item->Typed.isEmpty() ? ToQString(Item->Str) : Item->Typed;
}

void TKVTStringGrid::SetCellText(int ACol, int ARow, const QString& Text) {
    // Text that converts to bytes without loss goes through SetCells and keeps no typed form.
    if (const std::optional<std::string> Bytes = TryFromQString(Text))
        return SetCells(ACol, ARow, *Bytes);
    // The check runs before EnsureRow, so an out-of-range write creates no row.
    CheckCellIndex(ACol, ARow);
    const std::string Marked = FromQStringMarked(Text);
    EnsureRow(ARow)->PutTyped(ACol, Marked, Text);
    NoteLength(ACol, ARow, Marked.size());
    CellChanged(ACol, ARow);
}

bool TKVTStringGrid::CellFitsCodePage(int ACol, int ARow) const {
    const TStrItem* Item = CellItem(ACol, ARow);
    return !Item || Item->Typed.isEmpty();
}

TStringSparseList* TKVTStringGrid::EnsureRow(int ARow) {
    const auto& Existing = FData.Get(ARow);
    if (Existing)
        return Existing.get();
    // A new row's granularity follows the column count at the time the row is made, against the
    // 512 limit.
    auto RowList = std::make_unique<TStringSparseList>(QuantumFor(ColCount(), 512));
    TStringSparseList* Result = RowList.get();
    FData.Put(ARow, std::move(RowList));
    return Result;
}

void TKVTStringGrid::CheckCellIndex(int ACol, int ARow) const {
    // Cells may be written beyond the counts, but never so far that storage would explode.
    if (ACol < 0 || ARow < 0 || ACol > MaxCellIndex || ARow > MaxCellIndex)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
}

void TKVTStringGrid::SetCells(int ACol, int ARow, const std::string& Value) {
    CheckCellIndex(ACol, ARow);
    const auto& RowList = FData.Get(ARow);
    // Blanking a cell of a row that holds nothing needs no storage.
    if (!RowList && Value.empty())
        return CellChanged(ACol, ARow);
    EnsureRow(ARow)->Put(ACol, Value);
    // Each non-empty write is offered to its column's length heap.
    NoteLength(ACol, ARow, Value.size());
    CellChanged(ACol, ARow);
}

void TKVTStringGrid::NoteLength(int ACol, int ARow, std::size_t Length) {
    // Empty texts and columns at or past ColCount are not remembered. FLongest grows to ColCount
    // on the first long text in a column beyond its size.
    if (Length == 0 || ACol >= ColCount())
        return;
    if (static_cast<int>(FLongest.size()) <= ACol)
        FLongest.resize(static_cast<std::size_t>(ColCount()));
    // A min-heap by length: the shortest remembered text goes first.
    auto& Heap = FLongest[static_cast<std::size_t>(ACol)];
    const auto Longer = [](const TLengthRow& A, const TLengthRow& B) { return A.first > B.first; };
    // A full heap takes only a text strictly longer than its shortest entry. With 32 entries whose
    // shortest is 10, a length of 10 is dropped and a length of 11 replaces that entry.
    if (Heap.size() == LongestWritten) {
        if (Length <= Heap.front().first)
            return;
        std::pop_heap(Heap.begin(), Heap.end(), Longer);
        Heap.pop_back();
    }
    // Entries are candidates rather than exact values. A row can be listed twice, and a later
    // shorter text leaves its entry in place; SizingSampleRows removes the duplicate rows.
    Heap.emplace_back(Length, ARow);
    std::push_heap(Heap.begin(), Heap.end(), Longer);
}

void TKVTStringGrid::SizeChanged(int, int) {
    // Rows cut off no longer count as the longest of their columns.
    if (static_cast<int>(FLongest.size()) > ColCount())
        FLongest.resize(static_cast<std::size_t>(ColCount()));
    const auto Longer = [](const TLengthRow& A, const TLengthRow& B) { return A.first > B.first; };
    for (auto& Heap : FLongest) {
        // erase_if keeps the surviving entries but not the heap order, so make_heap restores it
        // before NoteLength pushes again.
        std::erase_if(Heap, [this](const TLengthRow& E) { return E.second >= RowCount(); });
        std::make_heap(Heap.begin(), Heap.end(), Longer);
    }
}

TKVTObject* TKVTStringGrid::Objects(int ACol, int ARow) const {
    const auto& RowList = FData.Get(ARow);
    if (!RowList)
        return nullptr;
    return RowList->GetObject(ACol);
}

void TKVTStringGrid::SetObjects(int ACol, int ARow, TKVTObject* Value) {
    CheckCellIndex(ACol, ARow);
    const auto& RowList = FData.Get(ARow);
    // Clearing the object of a cell in a missing row stores nothing but still reports the change.
    if (!RowList && !Value)
        return CellChanged(ACol, ARow);
    EnsureRow(ARow)->PutObject(ACol, Value);
    CellChanged(ACol, ARow);
}

TKVTStringGridStrings& TKVTStringGrid::Rows(int Index) {
    if (Index < 0 || Index >= RowCount())
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    // Views are made on first request and kept, so repeated calls return the same object with the
    // same update count.
    const auto& View = FRowViews.Get(Index);
    if (View)
        return *View;
    // Row Index is stored as Index + 1, which keeps 0 free for the view of nothing.
    auto New = std::make_unique<TKVTStringGridStrings>(this, Index + 1);
    TKVTStringGridStrings& Result = *New;
    FRowViews.Put(Index, std::move(New));
    return Result;
}

TKVTStringGridStrings& TKVTStringGrid::Cols(int Index) {
    if (Index < 0 || Index >= ColCount())
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    const auto& View = FColViews.Get(Index);
    if (View)
        return *View;
    auto New = std::make_unique<TKVTStringGridStrings>(this, -Index - 1);
    TKVTStringGridStrings& Result = *New;
    FColViews.Put(Index, std::move(New));
    return Result;
}

void TKVTStringGrid::CellChanged(int ACol, int ARow) {
    // During an update only the flag is set; SetUpdateState repaints the whole grid once when the
    // update ends.
    if (FUpdating)
        FNeedsUpdating = true;
    else
        InvalidateCell(ACol, ARow);
    // The editor is refreshed when its own cell changes, but not while StoreEditedText is writing
    // (FEditUpdate above 0), because the editor already shows that text.
    if (ACol == Col() && ARow == Row() && FEditUpdate == 0)
        InvalidateEditor();
}

void TKVTStringGrid::SetUpdateState(bool Updating) {
    FUpdating = Updating;
    if (!Updating && FNeedsUpdating) {
        FNeedsUpdating = false;
        InvalidateGrid();
    }
}

std::vector<int> TKVTStringGrid::SizingSampleRows(int ACol) const {
    std::vector<int> Rows;
    const int Count = RowCount();
    // A grid of up to 1024 rows is measured row by row, fixed rows included.
    if (Count <= FullMeasureRows) {
        Rows.resize(static_cast<std::size_t>(Count));
        for (int R = 0; R < Count; ++R)
            Rows[static_cast<std::size_t>(R)] = R;
        return Rows;
    }
    for (int R = 0; R < FixedRows(); ++R)
        Rows.push_back(R);
    const int Visible = VisibleRowCount();
    // The visible range covers one row more than VisibleRowCount and is clipped at the last row.
    for (int R = TopRow(); R <= std::min(Count - 1, TopRow() + Visible); ++R)
        Rows.push_back(R);
    // The widest text is nearly always among the longest ones: read the lengths (cheap) of
    // the rows, or of an even spread of a very long grid, and measure only the longest.
    const int Body = Count - FixedRows();
    // When every row is fixed, Body is 0 or less and the loop below never runs, so it never
    // divides by zero.
    const int Spread = std::min(Body, LengthSampleRows);
    using TEntry = std::pair<std::size_t, int>; // length, row
    // A min-queue by length: its top is the shortest kept row, which is the one a longer text
    // displaces.
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<>> Longest;
    for (int I = 0; I < Spread; ++I) {
        // The product is computed in long long because I * Body can exceed int. With 10000 rows
        // and 1 fixed row, Body is 9999 and Spread is 4096. I = 1 reads row 1 + 9999 / 4096 = 3,
        // and I = 4095 reads row 1 + 40945905 / 4096 = 9997.
        const int R = FixedRows() + static_cast<int>(static_cast<long long>(I) * Body / Spread);
        const auto& RowList = FData.Get(R);
        if (!RowList)
            continue;
        const std::size_t Length = RowList->GetRef(ACol).size();
        if (Length == 0)
            continue;
        // The first 64 non-empty rows enter unconditionally; after that, a row enters only by
        // being strictly longer than the current shortest.
        if (Longest.size() < LongestMeasured)
            Longest.emplace(Length, R);
        else if (Length > Longest.top().first) {
            Longest.pop();
            Longest.emplace(Length, R);
        }
    }
    for (; !Longest.empty(); Longest.pop())
        Rows.push_back(Longest.top().second);
    // A long text written anywhere is a candidate even when the spread misses its row.
    if (ACol >= 0 && ACol < static_cast<int>(FLongest.size()))
        for (const auto& [Length, R] : FLongest[static_cast<std::size_t>(ACol)])
            if (R < Count)
                Rows.push_back(R);
    // Sorting and unique remove rows that several sources added, such as a visible row that is
    // also among the longest.
    std::sort(Rows.begin(), Rows.end());
    Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
    return Rows;
}

int TKVTStringGrid::MaxColTextWidth(int ACol) const {
    // Widths are measured in the widget's font rather than a painter's, and from the stored bytes
    // rather than the typed text.
    const QFontMetrics Metrics(font());
    int Result = 0;
    for (int R : SizingSampleRows(ACol)) {
        // Rows without a record or with empty text add nothing, so a column without text gives 0.
        const auto& RowList = FData.Get(R);
        if (!RowList)
            continue;
        const std::string& Text = RowList->GetRef(ACol);
        if (!Text.empty())
            Result = std::max(Result, Metrics.horizontalAdvance(ToQString(Text)));
    }
    return Result;
}

void TKVTStringGrid::DrawCell(QPainter& Painter, int ACol, int ARow, const QRect& ARect,
                              TGridDrawState AState) {
    // With default drawing off, the base class draws the cell alone and OnGetTextStyle is not
    // called.
    if (!DefaultDrawing()) {
        TKVTDrawGrid::DrawCell(Painter, ACol, ARow, ARect, AState);
        return;
    }
    Qt::Alignment TextAlign = Qt::AlignLeft;
    int TextIndent = 0;
    // The painter's current brush and pen colors are the defaults that the handler may change.
    QColor BkColor = Painter.brush().color();
    QColor TextColor = Painter.pen().color();
    if (OnGetTextStyle)
        OnGetTextStyle(this, ACol, ARow, BkColor, TextColor, TextAlign, TextIndent, AState);
    const QString Text = CellText(ACol, ARow);
    const QFontMetrics Metrics(Painter.font());
    const int Width = Text.isEmpty() ? 0 : Metrics.horizontalAdvance(Text);
    // Right is one past the cell, as the text positions are counted from there.
    const int Left = ARect.left();
    const int Right = ARect.right() + 1;
    // For a cell at left 10 and width 50 (Right 60), default indent 2 and a text 30 pixels wide:
    // left alignment gives X 12, right alignment gives 60 - 2 - 30 + 1 = 29, and centering gives
    // (10 + 60 - 30 + 1) / 2 = 20.
    int X = Left + FDefaultIndent;
    if (TextAlign & Qt::AlignRight)
        X = Right - FDefaultIndent - Width + 1;
    else if (TextAlign & Qt::AlignHCenter)
        X = (Left + Right - Width + 1) / 2;
    // The handler's indent is added after the alignment, whatever the alignment is.
    X += TextIndent;
    int Top = ARect.top() + 2;
    // A pushed cell shifts its text one pixel right and one pixel down.
    if (AState & gdPushed) {
        ++X;
        ++Top;
    }
    Painter.fillRect(ARect, BkColor);
    if (!Text.isEmpty()) {
        Painter.save();
        // The clip keeps text wider than the cell out of the neighbouring cells; save and restore
        // undo the clip and the pen.
        Painter.setClipRect(ARect, Qt::IntersectClip);
        Painter.setPen(TextColor);
        Painter.drawText(QPoint(X, Top + Metrics.ascent()), Text);
        Painter.restore();
    }
    // The chosen colors are left on the painter so the base drawing that follows uses them.
    Painter.setBrush(BkColor);
    Painter.setPen(TextColor);
    TKVTDrawGrid::DrawCell(Painter, ACol, ARow, ARect, AState);
}

std::string TKVTStringGrid::GetEditText(int ACol, int ARow) {
    // Value is a copy, so OnGetEditText can change it without touching the cell.
    std::string Value = Cells(ACol, ARow);
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, Value);
    return Value;
}

void TKVTStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
    StoreEditedText(ACol, ARow, Value, nullptr);
}

QString TKVTStringGrid::GetTypedEditText(int ACol, int ARow) {
    const std::string Value = GetEditText(ACol, ARow);
    // The cell's own text is shown as it was typed; a handler's other text as it gave it.
    return Value == Cells(ACol, ARow) ? CellText(ACol, ARow) : ToQString(Value);
}

void TKVTStringGrid::SetTypedEditText(int ACol, int ARow, const QString& Value) {
    // Text that fits the code page is stored as bytes with no typed form. Otherwise the marked
    // bytes and the typed text are both passed on.
    if (const std::optional<std::string> Bytes = TryFromQString(Value))
        return StoreEditedText(ACol, ARow, *Bytes, nullptr);
    StoreEditedText(ACol, ARow, FromQStringMarked(Value), &Value);
}

void TKVTStringGrid::StoreEditedText(int ACol, int ARow, const std::string& Bytes,
                                     const QString* Typed) {
    // The counter stays raised while the cell is written. The catch block lowers it again when a
    // write throws, for example from CheckCellIndex.
    ++FEditUpdate;
    try {
        const bool Changed = Typed ? *Typed != CellText(ACol, ARow)
                                   : Bytes != Cells(ACol, ARow) || !CellFitsCodePage(ACol, ARow);
        if (Changed) {
            if (Typed)
                SetCellText(ACol, ARow, *Typed);
            else
                SetCells(ACol, ARow, Bytes);
            if (OnChange)
                OnChange(this);
        }
    } catch (...) {
        --FEditUpdate;
        throw;
    }
    --FEditUpdate;
    // The base SetEditText runs in every case, with the bytes, after the counter is back down.
    TKVTDrawGrid::SetEditText(ACol, ARow, Bytes);
}

void TKVTStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
    // Heaps are reordered only once some column has one. The resize first makes FromIndex and
    // ToIndex valid positions.
    if (!FLongest.empty()) {
        FLongest.resize(static_cast<std::size_t>(ColCount()));
        auto Moved = std::move(FLongest[static_cast<std::size_t>(FromIndex)]);
        FLongest.erase(FLongest.begin() + FromIndex);
        FLongest.insert(FLongest.begin() + ToIndex, std::move(Moved));
    }
    // Each row list moves its own cells, so texts and objects follow their column.
    FData.ForAll([FromIndex, ToIndex](int, const std::unique_ptr<TStringSparseList>& RowList) {
        RowList->Move(FromIndex, ToIndex);
        return 0;
    });
    InvalidateGrid();
    TKVTDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TKVTStringGrid::RowMoved(int FromIndex, int ToIndex) {
    // Row lists move as a whole, carrying their cells and objects.
    FData.Move(FromIndex, ToIndex);
    InvalidateGrid();
    TKVTDrawGrid::RowMoved(FromIndex, ToIndex);
}
