/*
 * Holds the grid's sizes, counts, options and colours, the default behaviour of its overridable
 * steps, the timer that scrolls during a drag selection, and repainting by cell range. Column
 * widths and row heights live in vectors that stay empty while every line has the default size;
 * LineSize reads through that and StoreLineSize fills a vector on the first differing size. Count
 * changes all end in ChangeSize, which rolls back if resizing throws, then pulls the current cell,
 * anchor and top-left into range and notifies, rescrolls, repaints and moves the editor.
 * TKVTCustomDrawGrid forwards each overridable step to its std::function event and calls it only
 * when one is set.
 */
#include "ui/grid/KVTGrid.h"

#include <QPalette>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "ui/base/Guarded.h"
#include "ui/grid/InplaceEdit.h"

namespace {

// An array may not hold more entries than the platform's largest list.
constexpr int MaxGridArray = 134217725;

// Fixed and scrolling grid lines, range selection, 3D edges for three of the four regions (not
// goVarVar3D) and focus drawing; editing, sizing, moving and pushing start off.
const TKVTGridOptions DefaultOptions{goFixedVertLine,     goFixedHorzLine, goVertLine, goHorzLine,
                                     goRangeSelect,       goFixFix3D,      goVarFix3D, goFixVar3D,
                                     goDrawFocusSelected, goDrawFocusRect};

// Sizes are kept within these bounds, so that sums over many cells never overflow.
constexpr int MaxCellSize = 1 << 20;
// The upper bound SetGridLineWidth applies.
constexpr int MaxLineWidth = 1 << 10;

// Negative sizes pass through down to -MaxCellSize; they are not raised to zero.
int ClampSize(int Value) {
    return std::clamp(Value, -MaxCellSize, MaxCellSize);
}

// An empty vector (all lines at the default) or an index outside it yields Default, so
// ColWidths(-1) returns the default width instead of throwing.
int LineSize(const std::vector<int>& Sizes, int Default, int Index) {
    if (Index < 0 || Index >= static_cast<int>(Sizes.size()))
        return Default;
    return Sizes[static_cast<std::size_t>(Index)];
}

// The sizes of all columns or all rows are only stored once one differs from the default.
// True when the size changed.
bool StoreLineSize(std::vector<int>& Sizes, int Count, int Default, int Index, int Value) {
    // Throws before the vector is touched, so a bad index never creates the array.
    if (Index < 0 || Index >= Count)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    Value = ClampSize(Value);
    // The first stored size fills all Count entries with Default, e.g. Count 5, Default 64, Index
    // 2, Value 100 gives {64, 64, 100, 64, 64}; this happens even when Value equals Default, and
    // false is then returned.
    if (Sizes.empty())
        Sizes.assign(static_cast<std::size_t>(Count), Default);
    // False tells the caller to skip the repaint and the change notification.
    if (Sizes[static_cast<std::size_t>(Index)] == Value)
        return false;
    Sizes[static_cast<std::size_t>(Index)] = Value;
    return true;
}

} // namespace

TKVTCustomGrid::TKVTCustomGrid(QWidget* Parent) : QAbstractScrollArea(Parent) {
    FOptions = DefaultOptions;
    FColor = palette().color(QPalette::Base);
    FFixedColor = palette().color(QPalette::Button);
    FFixFixLineColor = Qt::black;
    FVarFixLineColor = Qt::black;
    FFixVarLineColor = Qt::black;
    FVarVarLineColor = QColor(192, 192, 192);
    setFocusPolicy(Qt::StrongFocus);
    // Clicks on the viewport give focus to the grid itself, not to the viewport widget.
    viewport()->setFocusProxy(this);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Qt does not erase the background first, so each paint has to cover every pixel itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Made at once, so FInplaceEdit is non-null from here until DestroyEditor.
    FInplaceEdit = new TKVTInplaceEdit(this);
    FScrollTimer = new QTimer(this);
    // The auto-scroll step of a drag selection runs every 60 ms while the timer runs.
    FScrollTimer->setInterval(60);
    connect(FScrollTimer, &QTimer::timeout, this, [this] { ScrollTimerTick(); });
    // The scroll position changes only when the thumb is released; SetOptions turns tracking on
    // with goThumbTracking.
    verticalScrollBar()->setTracking(false);
    horizontalScrollBar()->setTracking(false);
    ApplyScrollBarPolicy();
    SetBorderStyle(bsSingle);
    // With the member defaults this is 5 × 64 by 5 × 24, i.e. 320 × 120 pixels.
    resize(FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
}

TKVTCustomGrid::~TKVTCustomGrid() {
    DestroyEditor();
}

void TKVTCustomGrid::DestroyEditor() {
    // The editor goes first, while the grid it calls back into is still whole.
    if (FScrollTimer)
        FScrollTimer->stop();
    delete FInplaceEdit;
    // A second call, or TopLeftChanged after this, then finds no editor.
    FInplaceEdit = nullptr;
}

// ---- sizes and counts ---------------------------------------------------------------------

void TKVTCustomGrid::SetColCount(int Value) {
    // Counts below 1 become 1, and the fixed columns shrink to leave one scrollable: FixedCols 3
    // with SetColCount(2) gives FixedCols 1.
    if (Value < 1)
        Value = 1;
    if (Value == FColCount)
        return;
    if (FFixedCols > Value - 1)
        FFixedCols = Value - 1;
    ChangeSize(Value, FRowCount);
}

void TKVTCustomGrid::SetRowCount(int Value) {
    if (Value < 1)
        Value = 1;
    if (Value == FRowCount)
        return;
    if (FFixedRows > Value - 1)
        FFixedRows = Value - 1;
    ChangeSize(FColCount, Value);
}

void TKVTCustomGrid::ChangeSize(int NewColCount, int NewRowCount) {
    const int OldColCount = FColCount;
    const int OldRowCount = FRowCount;
    // Lengths of the stored vectors, kept so a failed resize can restore them.
    const auto OldWidths = FColWidths.size();
    const auto OldHeights = FRowHeights.size();
    const auto OldObjects = FColObjects.size();
    try {
        // Checked before any allocation is attempted.
        if (NewColCount > MaxGridArray || NewRowCount > MaxGridArray)
            throw EInvalidGridOperation(SGridTooLarge);
        // Only vectors already filled are resized; new entries get the default size, and empty
        // vectors stay empty.
        if (!FColWidths.empty())
            FColWidths.resize(static_cast<std::size_t>(NewColCount), FDefaultColWidth);
        if (!FRowHeights.empty())
            FRowHeights.resize(static_cast<std::size_t>(NewRowCount), FDefaultRowHeight);
        if (!FColObjects.empty())
            FColObjects.resize(static_cast<std::size_t>(NewColCount));
        FColCount = NewColCount;
        FRowCount = NewRowCount;
    } catch (...) {
        // Any exception (such as a failed allocation) restores the counts and vector lengths, then
        // propagates.
        FColCount = OldColCount;
        FRowCount = OldRowCount;
        if (!FColWidths.empty())
            FColWidths.resize(OldWidths, FDefaultColWidth);
        if (!FRowHeights.empty())
            FRowHeights.resize(OldHeights, FDefaultRowHeight);
        if (!FColObjects.empty())
            FColObjects.resize(OldObjects);
        throw;
    }
    const TGridRect OldSel = Selection();
    // Both cells are clamped into the scrollable range; FFixedCols <= FColCount - 1 holds here
    // because the setters lower it first.
    FCurrent.X = std::clamp(FCurrent.X, FFixedCols, FColCount - 1);
    FCurrent.Y = std::clamp(FCurrent.Y, FFixedRows, FRowCount - 1);
    FAnchor.X = std::clamp(FAnchor.X, FFixedCols, FColCount - 1);
    FAnchor.Y = std::clamp(FAnchor.Y, FFixedRows, FRowCount - 1);
    // With row selection the anchor stays on the last column, so the selection spans whole rows.
    if (FOptions.Has(goRowSelect))
        FAnchor.X = FColCount - 1;
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, FColCount - 1);
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, FRowCount - 1);
    TGridDrawInfo DrawInfo;
    CalcDrawInfo(DrawInfo);
    // The farthest top-left that still shows the last cell; a top-left beyond it is pulled back,
    // so a shrunken grid leaves no empty space past its end.
    const TGridCoord MaxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, DrawInfo);
    const TGridCoord OldTopLeft = FTopLeft;
    FTopLeft.X = std::min(FTopLeft.X, MaxTopLeft.X);
    FTopLeft.Y = std::min(FTopLeft.Y, MaxTopLeft.Y);
    // A pixel offset is kept only for a single-column grid, limited to HorzPixelRange; with more
    // columns scrolling is by whole columns.
    if (FColCount == 1)
        FColOffset = std::min(FColOffset, HorzPixelRange());
    else
        FColOffset = 0;
    // Fires only when the top-left really moved.
    if (!(OldTopLeft == FTopLeft))
        TopLeftChanged();
    (void)OldSel;
    // Subclasses hear of the new counts before the scroll range, repaint and editor are updated.
    SizeChanged(OldColCount, OldRowCount);
    UpdateScrollRange();
    viewport()->update();
    UpdateEdit();
}

void TKVTCustomGrid::SetFixedCols(int Value) {
    // Unlike the count setters, invalid fixed counts throw instead of being clamped; at least one
    // scrollable column must remain.
    if (Value < 0)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    if (Value >= FColCount)
        throw EInvalidGridOperation(SFixedColTooBig);
    FFixedCols = Value;
    // The view, the current cell and the anchor all jump to the first scrollable column.
    FTopLeft.X = Value;
    FCurrent.X = Value;
    FAnchor.X = FOptions.Has(goRowSelect) ? FColCount - 1 : Value;
    if (FColCount != 1)
        FColOffset = 0;
    UpdateScrollRange();
    viewport()->update();
    UpdateEdit();
}

void TKVTCustomGrid::SetFixedRows(int Value) {
    // Same rules as SetFixedCols, for rows; the anchor has no row-select case here.
    if (Value < 0)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    if (Value >= FRowCount)
        throw EInvalidGridOperation(SFixedRowTooBig);
    FFixedRows = Value;
    FTopLeft.Y = Value;
    FCurrent.Y = Value;
    FAnchor.Y = Value;
    UpdateScrollRange();
    viewport()->update();
    UpdateEdit();
}

void TKVTCustomGrid::SetDefaultColWidth(int Value) {
    Value = ClampSize(Value);
    FDefaultColWidth = Value;
    // Every stored width is overwritten, so individually set widths are lost: {64, 100} with a new
    // default of 80 becomes {80, 80}.
    if (!FColWidths.empty())
        std::fill(FColWidths.begin(), FColWidths.end(), Value);
    ColWidthsChanged();
    viewport()->update();
}

void TKVTCustomGrid::SetDefaultRowHeight(int Value) {
    Value = ClampSize(Value);
    FDefaultRowHeight = Value;
    if (!FRowHeights.empty())
        std::fill(FRowHeights.begin(), FRowHeights.end(), Value);
    RowHeightsChanged();
    viewport()->update();
}

int TKVTCustomGrid::ColWidths(int Index) const {
    return LineSize(FColWidths, FDefaultColWidth, Index);
}

// Unlike reading, writing an out-of-range index throws through StoreLineSize.
void TKVTCustomGrid::SetColWidths(int Index, int Value) {
    if (!StoreLineSize(FColWidths, FColCount, FDefaultColWidth, Index, Value))
        return;
    viewport()->update();
    ColWidthsChanged();
}

int TKVTCustomGrid::RowHeights(int Index) const {
    return LineSize(FRowHeights, FDefaultRowHeight, Index);
}

void TKVTCustomGrid::SetRowHeights(int Index, int Value) {
    if (!StoreLineSize(FRowHeights, FRowCount, FDefaultRowHeight, Index, Value))
        return;
    viewport()->update();
    RowHeightsChanged();
}

void TKVTCustomGrid::SetColObjectRef(int Index, TGridObjectRef Object) {
    if (Index < 0 || Index >= FColCount)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    // Filled on first use, like the size vectors; the grid stores the reference but does not own
    // the object.
    if (FColObjects.empty())
        FColObjects.resize(static_cast<std::size_t>(FColCount));
    FColObjects[static_cast<std::size_t>(Index)] = Object;
}

void TKVTCustomGrid::SetGridLineWidth(int Value) {
    // Negative widths become 0 and widths above 1024 become 1024.
    FGridLineWidth = std::clamp(Value, 0, MaxLineWidth);
    UpdateScrollRange();
    viewport()->update();
    UpdateEdit();
}

void TKVTCustomGrid::SetOptions(TKVTGridOptions Value) {
    // Removed before the comparison, so asking for {goRowSelect, goEditing} when {goRowSelect} is
    // stored changes nothing.
    if (Value.Has(goRowSelect)) {
        Value -= goEditing;
        Value -= goAlwaysShowEditor;
    }
    if (Value == FOptions)
        return;
    FOptions = Value;
    verticalScrollBar()->setTracking(FOptions.Has(goThumbTracking));
    horizontalScrollBar()->setTracking(FOptions.Has(goThumbTracking));
    // While editor mode is not forced on, goAlwaysShowEditor alone decides whether the editor
    // shows.
    if (!FEditorMode) {
        if (FOptions.Has(goAlwaysShowEditor))
            ShowEditor();
        else
            HideEditor();
    }
    // Runs after the step above, so an editor it just showed is hidden again when editing is off.
    if (!FOptions.Has(goEditing) || FOptions.Has(goRowSelect))
        HideEditor();
    // Row selection puts the current column at the first scrollable one and the anchor at the
    // last.
    if (FOptions.Has(goRowSelect)) {
        FCurrent.X = FFixedCols;
        FAnchor.X = FColCount - 1;
    }
    UpdateScrollRange();
    viewport()->update();
}

// No equality check: every call repaints the whole viewport.
void TKVTCustomGrid::RepaintWithColor(QColor& Field, const QColor& Value) {
    Field = Value;
    viewport()->update();
}

void TKVTCustomGrid::SetColor(const QColor& Value) {
    RepaintWithColor(FColor, Value);
}
void TKVTCustomGrid::SetFixedColor(const QColor& Value) {
    RepaintWithColor(FFixedColor, Value);
}
void TKVTCustomGrid::SetFixFixLineColor(const QColor& Value) {
    RepaintWithColor(FFixFixLineColor, Value);
}
void TKVTCustomGrid::SetVarFixLineColor(const QColor& Value) {
    RepaintWithColor(FVarFixLineColor, Value);
}
void TKVTCustomGrid::SetFixVarLineColor(const QColor& Value) {
    RepaintWithColor(FFixVarLineColor, Value);
}
void TKVTCustomGrid::SetVarVarLineColor(const QColor& Value) {
    RepaintWithColor(FVarVarLineColor, Value);
}

void TKVTCustomGrid::SetScrollBars(TKVTScrollStyle Value) {
    FScrollBars = Value;
    ApplyScrollBarPolicy();
    UpdateScrollRange();
}

void TKVTCustomGrid::ApplyScrollBarPolicy() {
    // ssNone turns both bars off; an allowed bar still shows only when there is something to
    // scroll.
    const bool H = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    const bool V = FScrollBars == ssVertical || FScrollBars == ssBoth;
    setHorizontalScrollBarPolicy(H ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(V ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TKVTCustomGrid::SetBorderStyle(TKVTBorderStyle Value) {
    FBorderStyle = Value;
    setFrameShape(Value == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TKVTCustomGrid::SetDefaultDrawing(bool Value) {
    if (FDefaultDrawing == Value)
        return;
    FDefaultDrawing = Value;
    viewport()->update();
}
// ---- hooks --------------------------------------------------------------------------------

void TKVTCustomGrid::ClearHooks() {
    OnCanPush = nullptr;
    OnCellPushed = nullptr;
    OnGetEditLimitEvent = nullptr;
    OnGetPickListItems = nullptr;
    OnPatternText = nullptr;
    OnDrawVertLine = nullptr;
    OnDrawHorzLine = nullptr;
    OnClick = nullptr;
    OnDblClick = nullptr;
    OnKeyDown = nullptr;
    OnMouseDown = nullptr;
    OnMouseMove = nullptr;
    OnMouseUp = nullptr;
    OnEnter = nullptr;
    OnExit = nullptr;
}

// The base grid accepts every cell.
bool TKVTCustomGrid::SelectCell(int, int) {
    return true;
}

bool TKVTCustomGrid::CanGridAcceptKey(int, Qt::KeyboardModifiers) const {
    return true;
}

std::string TKVTCustomGrid::GetEditText(int, int) {
    return {};
}

std::string TKVTCustomGrid::GetEditMask(int, int) {
    return {};
}

void TKVTCustomGrid::SetEditText(int, int, const std::string&) {}

// 0 when no handler is set, which the editor takes as no limit.
int TKVTCustomGrid::GetEditLimit(int ACol, int ARow) {
    int Limit = 0;
    if (OnGetEditLimitEvent)
        OnGetEditLimitEvent(this, ACol, ARow, Limit);
    return Limit;
}

void TKVTCustomGrid::ColumnMoved(int, int) {}

void TKVTCustomGrid::RowMoved(int, int) {}

// A size change moves the scroll range and the editor's position.
void TKVTCustomGrid::ColWidthsChanged() {
    UpdateScrollRange();
    UpdateEdit();
}

void TKVTCustomGrid::RowHeightsChanged() {
    UpdateScrollRange();
    UpdateEdit();
}

void TKVTCustomGrid::TopLeftChanged() {
    // The visible editor follows its cell when the view scrolls.
    if (FEditorMode && FInplaceEdit && FInplaceEdit->isVisible())
        FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

// Direction bits: 1 left, 2 right, 4 up, 8 down; each moves the anchor one cell, never into fixed
// cells or past the end, so 2 | 8 = 10 steps one right and one down.
void TKVTCustomGrid::TimedScroll(unsigned Direction) {
    TGridCoord NewAnchor = FAnchor;
    if ((Direction & 1) && NewAnchor.X > FFixedCols)
        --NewAnchor.X;
    if ((Direction & 2) && NewAnchor.X < FColCount - 1)
        ++NewAnchor.X;
    if ((Direction & 4) && NewAnchor.Y > FFixedRows)
        --NewAnchor.Y;
    if ((Direction & 8) && NewAnchor.Y < FRowCount - 1)
        ++NewAnchor.Y;
    if (!(NewAnchor == FAnchor))
        MoveAnchor(NewAnchor);
}

void TKVTCustomGrid::SizeChanged(int, int) {}

void TKVTCustomGrid::Click() {
    if (OnClick)
        OnClick(this);
}

void TKVTCustomGrid::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TKVTCustomGrid::ScrollTimerTick() {
    Guarded(this, [this] {
        // The timer stops itself once the drag selection has ended.
        if (FGridState != TGridState::Selecting) {
            FScrollTimer->stop();
            return;
        }
        TGridDrawInfo D;
        CalcDrawInfo(D);
        unsigned Direction = 0;
        // A mouse left of the fixed cells scrolls left, one past the last fully visible cell
        // scrolls right; the axes are tested separately, so diagonal scrolling is possible.
        if (FLastMouse.x() < D.Horz.FixedBoundary)
            Direction |= 1;
        else if (FLastMouse.x() > D.Horz.FullVisBoundary)
            Direction |= 2;
        if (FLastMouse.y() < D.Vert.FixedBoundary)
            Direction |= 4;
        else if (FLastMouse.y() > D.Vert.FullVisBoundary)
            Direction |= 8;
        if (Direction != 0)
            TimedScroll(Direction);
    });
}

// ---- invalidation -------------------------------------------------------------------------

void TKVTCustomGrid::InvalidateCell(int ACol, int ARow) {
    InvalidateRect({ACol, ARow, ACol, ARow});
}

void TKVTCustomGrid::InvalidateCol(int ACol) {
    // Covers every row, the fixed ones included.
    InvalidateRect({ACol, 0, ACol, FRowCount - 1});
}

void TKVTCustomGrid::InvalidateRow(int ARow) {
    InvalidateRect({0, ARow, FColCount - 1, ARow});
}

void TKVTCustomGrid::InvalidateGrid() {
    viewport()->update();
}

void TKVTCustomGrid::InvalidateRect(const TGridRect& ARect) {
    QRect R;
    // Grid lines are included; a range entirely outside the view gives an empty rectangle and no
    // repaint.
    GridRectToScreenRect(ARect, R, true);
    if (!R.isEmpty())
        viewport()->update(R);
}
// ---- the draw grid ------------------------------------------------------------------------

void TKVTCustomDrawGrid::ClearHooks() {
    // The base hooks are cleared too, then the events added by this class.
    TKVTCustomGrid::ClearHooks();
    OnColumnMoved = nullptr;
    OnDrawCell = nullptr;
    OnGetEditMask = nullptr;
    OnGetEditText = nullptr;
    OnRowMoved = nullptr;
    OnSelectCell = nullptr;
    OnSetEditText = nullptr;
    OnTopLeftChanged = nullptr;
}

void TKVTCustomDrawGrid::DrawCell(QPainter& Painter, int ACol, int ARow, const QRect& ARect,
                                  TGridDrawState AState) {
    // Without a handler nothing is drawn for the cell here.
    if (OnDrawCell)
        OnDrawCell(this, Painter, ACol, ARow, ARect, AState);
}

bool TKVTCustomDrawGrid::SelectCell(int ACol, int ARow) {
    // A handler may veto the move by setting CanSelect to false.
    bool CanSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, CanSelect);
    return CanSelect;
}

std::string TKVTCustomDrawGrid::GetEditText(int ACol, int ARow) {
    // Empty when no handler is set.
    std::string Value;
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, Value);
    return Value;
}

std::string TKVTCustomDrawGrid::GetEditMask(int ACol, int ARow) {
    std::string Value;
    if (OnGetEditMask)
        OnGetEditMask(this, ACol, ARow, Value);
    return Value;
}

void TKVTCustomDrawGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
    if (OnSetEditText)
        OnSetEditText(this, ACol, ARow, Value);
}

void TKVTCustomDrawGrid::ColumnMoved(int FromIndex, int ToIndex) {
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
}

void TKVTCustomDrawGrid::RowMoved(int FromIndex, int ToIndex) {
    if (OnRowMoved)
        OnRowMoved(this, FromIndex, ToIndex);
}

void TKVTCustomDrawGrid::TopLeftChanged() {
    // The base step moves the editor before the event handler runs.
    TKVTCustomGrid::TopLeftChanged();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}
