#include "ui/grid/KVTGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <climits>

#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/grid/InplaceEdit.h"

namespace {

// An array may not hold more entries than the platform's largest list.
constexpr int MaxGridArray = 134217725;

const TKVTGridOptions DefaultOptions{goFixedVertLine,     goFixedHorzLine, goVertLine, goHorzLine,
                                     goRangeSelect,       goFixFix3D,      goVarFix3D, goFixVar3D,
                                     goDrawFocusSelected, goDrawFocusRect};

// The mouse is this close to a line (either side) to size its column or row.
constexpr int SizingHalfZone = 3;

TGridRect NormalRect(const TGridCoord& A, const TGridCoord& B) {
    return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

bool PointInRect(const TGridCoord& P, const TGridRect& R) {
    return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
}

// Sizes are kept within these bounds, and pixel positions saturate far beyond any screen, so
// that sums over many cells never overflow.
constexpr int MaxCellSize = 1 << 20;
constexpr int MaxLineWidth = 1 << 10;
constexpr int FarAway = 1 << 30;

int ClampSize(int Value) {
    return std::clamp(Value, -MaxCellSize, MaxCellSize);
}

int LineSize(const std::vector<int>& Sizes, int Default, int Index) {
    if (Index < 0 || Index >= static_cast<int>(Sizes.size()))
        return Default;
    return Sizes[static_cast<std::size_t>(Index)];
}

// The sizes of all columns or all rows are only stored once one differs from the default.
// True when the size changed.
bool StoreLineSize(std::vector<int>& Sizes, int Count, int Default, int Index, int Value) {
    if (Index < 0 || Index >= Count)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    Value = ClampSize(Value);
    if (Sizes.empty())
        Sizes.assign(static_cast<std::size_t>(Count), Default);
    if (Sizes[static_cast<std::size_t>(Index)] == Value)
        return false;
    Sizes[static_cast<std::size_t>(Index)] = Value;
    return true;
}

int Advance(int Position, int Span) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(Position) + Span, FarAway));
}

// Room taken by a cell with its line; cells of no size take none.
int CellSpan(const TGridAxisDrawInfo& Axis, int Index) {
    return std::max(0, Axis.GetExtent(Index) + Axis.EffectiveLineWidth);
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
    viewport()->setFocusProxy(this);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    FInplaceEdit = new TKVTInplaceEdit(this);
    FScrollTimer = new QTimer(this);
    FScrollTimer->setInterval(60);
    connect(FScrollTimer, &QTimer::timeout, this, [this] { ScrollTimerTick(); });
    verticalScrollBar()->setTracking(false);
    horizontalScrollBar()->setTracking(false);
    ApplyScrollBarPolicy();
    SetBorderStyle(bsSingle);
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
    FInplaceEdit = nullptr;
}

// ---- sizes and counts ---------------------------------------------------------------------

void TKVTCustomGrid::SetColCount(int Value) {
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
    const auto OldWidths = FColWidths.size();
    const auto OldHeights = FRowHeights.size();
    const auto OldObjects = FColObjects.size();
    try {
        if (NewColCount > MaxGridArray || NewRowCount > MaxGridArray)
            throw EInvalidGridOperation(SGridTooLarge);
        if (!FColWidths.empty())
            FColWidths.resize(static_cast<std::size_t>(NewColCount), FDefaultColWidth);
        if (!FRowHeights.empty())
            FRowHeights.resize(static_cast<std::size_t>(NewRowCount), FDefaultRowHeight);
        if (!FColObjects.empty())
            FColObjects.resize(static_cast<std::size_t>(NewColCount));
        FColCount = NewColCount;
        FRowCount = NewRowCount;
    } catch (...) {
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
    FCurrent.X = std::clamp(FCurrent.X, FFixedCols, FColCount - 1);
    FCurrent.Y = std::clamp(FCurrent.Y, FFixedRows, FRowCount - 1);
    FAnchor.X = std::clamp(FAnchor.X, FFixedCols, FColCount - 1);
    FAnchor.Y = std::clamp(FAnchor.Y, FFixedRows, FRowCount - 1);
    if (FOptions.Has(goRowSelect))
        FAnchor.X = FColCount - 1;
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, FColCount - 1);
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, FRowCount - 1);
    TGridDrawInfo DrawInfo;
    CalcDrawInfo(DrawInfo);
    const TGridCoord MaxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, DrawInfo);
    const TGridCoord OldTopLeft = FTopLeft;
    FTopLeft.X = std::min(FTopLeft.X, MaxTopLeft.X);
    FTopLeft.Y = std::min(FTopLeft.Y, MaxTopLeft.Y);
    if (FColCount == 1)
        FColOffset = std::min(FColOffset, HorzPixelRange());
    else
        FColOffset = 0;
    if (!(OldTopLeft == FTopLeft))
        TopLeftChanged();
    (void)OldSel;
    SizeChanged(OldColCount, OldRowCount);
    UpdateScrollRange();
    viewport()->update();
    UpdateEdit();
}

void TKVTCustomGrid::SetFixedCols(int Value) {
    if (Value < 0)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    if (Value >= FColCount)
        throw EInvalidGridOperation(SFixedColTooBig);
    FFixedCols = Value;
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
    if (FColObjects.empty())
        FColObjects.resize(static_cast<std::size_t>(FColCount));
    FColObjects[static_cast<std::size_t>(Index)] = Object;
}

void TKVTCustomGrid::SetGridLineWidth(int Value) {
    FGridLineWidth = std::clamp(Value, 0, MaxLineWidth);
    UpdateScrollRange();
    viewport()->update();
    UpdateEdit();
}

void TKVTCustomGrid::SetOptions(TKVTGridOptions Value) {
    if (Value.Has(goRowSelect)) {
        Value -= goEditing;
        Value -= goAlwaysShowEditor;
    }
    if (Value == FOptions)
        return;
    FOptions = Value;
    verticalScrollBar()->setTracking(FOptions.Has(goThumbTracking));
    horizontalScrollBar()->setTracking(FOptions.Has(goThumbTracking));
    if (!FEditorMode) {
        if (FOptions.Has(goAlwaysShowEditor))
            ShowEditor();
        else
            HideEditor();
    }
    if (!FOptions.Has(goEditing) || FOptions.Has(goRowSelect))
        HideEditor();
    if (FOptions.Has(goRowSelect)) {
        FCurrent.X = FFixedCols;
        FAnchor.X = FColCount - 1;
    }
    UpdateScrollRange();
    viewport()->update();
}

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

// ---- layout -------------------------------------------------------------------------------

void TKVTCustomGrid::CalcAxis(TGridAxisDrawInfo& Axis, int FixedCount, int FirstCell,
                              int CellCount, int ClientExtent, bool HasLine,
                              const std::vector<int>* Sizes, int DefaultSize) const {
    Axis.EffectiveLineWidth = HasLine ? FGridLineWidth : 0;
    Axis.GetExtent = [Sizes, DefaultSize](int I) {
        if (I < 0 || I >= static_cast<int>(Sizes->size()))
            return DefaultSize;
        return (*Sizes)[static_cast<std::size_t>(I)];
    };
    Axis.FixedCellCount = FixedCount;
    Axis.FirstGridCell = FirstCell;
    Axis.GridCellCount = CellCount;
    Axis.GridExtent = ClientExtent;
    int Boundary = 0;
    for (int I = 0; I < FixedCount; ++I)
        Boundary = Advance(Boundary, CellSpan(Axis, I));
    Axis.FixedBoundary = Boundary;
    Axis.FullVisBoundary = Boundary;
    Axis.LastFullVisibleCell = FirstCell;
    for (int I = FirstCell; I < CellCount; ++I) {
        Boundary = Advance(Boundary, CellSpan(Axis, I));
        if (Boundary > ClientExtent + Axis.EffectiveLineWidth) {
            Boundary = ClientExtent;
            break;
        }
        Axis.LastFullVisibleCell = I;
        Axis.FullVisBoundary = Boundary;
    }
    Axis.GridBoundary = Boundary;
}

void TKVTCustomGrid::CalcDrawInfo(TGridDrawInfo& DrawInfo) const {
    const QSize Client = viewport()->size();
    CalcAxis(DrawInfo.Horz, FFixedCols, FTopLeft.X, FColCount, Client.width(),
             FOptions.Has(goFixedVertLine) || FOptions.Has(goVertLine), &FColWidths,
             FDefaultColWidth);
    CalcAxis(DrawInfo.Vert, FFixedRows, FTopLeft.Y, FRowCount, Client.height(),
             FOptions.Has(goFixedHorzLine) || FOptions.Has(goHorzLine), &FRowHeights,
             FDefaultRowHeight);
}

void TKVTCustomGrid::CalcFixedInfo(TGridDrawInfo& DrawInfo) const {
    const QSize Client = viewport()->size();
    CalcAxis(DrawInfo.Horz, FFixedCols, FFixedCols, FColCount, Client.width(),
             FOptions.Has(goFixedVertLine) || FOptions.Has(goVertLine), &FColWidths,
             FDefaultColWidth);
    CalcAxis(DrawInfo.Vert, FFixedRows, FFixedRows, FRowCount, Client.height(),
             FOptions.Has(goFixedHorzLine) || FOptions.Has(goHorzLine), &FRowHeights,
             FDefaultRowHeight);
}

TGridCoord TKVTCustomGrid::CalcMaxTopLeft(const TGridCoord& Coord,
                                          const TGridDrawInfo& DrawInfo) const {
    // The smallest first cell from which the cells up to Start still fill the client area.
    auto CalcMaxCell = [](const TGridAxisDrawInfo& Axis, int Start) {
        int Result = Start;
        int Line = Axis.GridExtent + Axis.EffectiveLineWidth;
        for (int I = Start; I >= Axis.FixedCellCount; --I) {
            const int Extent = Axis.GetExtent(I);
            if (Extent <= 0)
                continue;
            Line -= Extent + Axis.EffectiveLineWidth;
            if (Line < Axis.FixedBoundary) {
                if (Result == Start && Axis.GetExtent(Start) <= 0)
                    Result = I;
                break;
            }
            Result = I;
        }
        return Result;
    };
    return {CalcMaxCell(DrawInfo.Horz, Coord.X), CalcMaxCell(DrawInfo.Vert, Coord.Y)};
}

int TKVTCustomGrid::VisibleColCount() const {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    return std::max(0, D.Horz.LastFullVisibleCell - FTopLeft.X + 1);
}

int TKVTCustomGrid::VisibleRowCount() const {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    return std::max(0, D.Vert.LastFullVisibleCell - FTopLeft.Y + 1);
}

TGridRect TKVTCustomGrid::Selection() const {
    return NormalRect(FCurrent, FAnchor);
}

void TKVTCustomGrid::SetSelection(const TGridRect& Value) {
    TGridRect Sel = Value;
    const TGridRect OldSel = Selection();
    FAnchor = {Sel.Left, Sel.Top};
    FCurrent = {Sel.Right, Sel.Bottom};
    if (FOptions.Has(goRowSelect)) {
        FCurrent.X = FFixedCols;
        FAnchor.X = FColCount - 1;
    }
    ClampInView(FCurrent);
    SelectionMoved(OldSel);
}

QRect TKVTCustomGrid::CellRect(int ACol, int ARow) const {
    QRect R;
    GridRectToScreenRect({ACol, ARow, ACol, ARow}, R, false);
    return R;
}

void TKVTCustomGrid::GridRectToScreenRect(const TGridRect& GridRect, QRect& ScreenRect,
                                          bool IncludeLine) const {
    ScreenRect = QRect();
    // Only cells of the grid have a place on the screen.
    TGridRect Cells = GridRect;
    Cells.Left = std::max(Cells.Left, 0);
    Cells.Top = std::max(Cells.Top, 0);
    Cells.Right = std::min(Cells.Right, FColCount - 1);
    Cells.Bottom = std::min(Cells.Bottom, FRowCount - 1);
    if (Cells.Left > Cells.Right || Cells.Top > Cells.Bottom)
        return;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    // Start and end pixel of cells From..To on one axis; End <= Start when not visible.
    auto Span = [](const TGridAxisDrawInfo& Axis, int From, int To, int Offset, int& S, int& E,
                   bool WithLine) {
        S = 0;
        E = 0;
        constexpr int Hidden = INT_MIN;
        auto Position = [&](int Index) -> int {
            if (Index < Axis.FixedCellCount) {
                int P = 0;
                for (int I = 0; I < Index; ++I)
                    P = Advance(P, CellSpan(Axis, I));
                return P;
            }
            if (Index < Axis.FirstGridCell)
                return Hidden;
            int P = Axis.FixedBoundary - Offset;
            for (int I = Axis.FirstGridCell; I < Index; ++I) {
                P = Advance(P, CellSpan(Axis, I));
                if (P > Axis.GridExtent)
                    return Hidden;
            }
            return P;
        };
        // Cells scrolled out of view start the range at the first visible one.
        int First = From;
        if (From >= Axis.FixedCellCount && From < Axis.FirstGridCell)
            First = Axis.FirstGridCell;
        if (First > To)
            return;
        const int Start = Position(First);
        if (Start == Hidden || Start >= Axis.GridBoundary)
            return;
        int EndP = Position(To);
        if (EndP == Hidden)
            EndP = Axis.GridBoundary;
        else
            EndP = Advance(EndP, Axis.GetExtent(To) + (WithLine ? Axis.EffectiveLineWidth : 0));
        S = Start;
        E = std::min(EndP, Axis.GridBoundary);
    };
    int L, R, T, B;
    Span(D.Horz, Cells.Left, Cells.Right, FColCount == 1 ? FColOffset : 0, L, R, IncludeLine);
    Span(D.Vert, Cells.Top, Cells.Bottom, 0, T, B, IncludeLine);
    if (R <= L || B <= T || R <= 0 || B <= 0)
        return;
    ScreenRect = QRect(QPoint(L, T), QPoint(R - 1, B - 1));
}

TGridCoord TKVTCustomGrid::MouseCoord(int X, int Y) const {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    auto Cell = [](const TGridAxisDrawInfo& Axis, int Pos, int Offset) {
        if (Pos < 0 || Pos >= Axis.GridBoundary)
            return -1;
        if (Pos < Axis.FixedBoundary) {
            int P = 0;
            for (int I = 0; I < Axis.FixedCellCount; ++I) {
                P = Advance(P, CellSpan(Axis, I));
                if (Pos < P)
                    return I;
            }
            return -1;
        }
        int P = Axis.FixedBoundary - Offset;
        for (int I = Axis.FirstGridCell; I < Axis.GridCellCount; ++I) {
            P = Advance(P, CellSpan(Axis, I));
            if (Pos < P)
                return I;
        }
        return -1;
    };
    TGridCoord R{Cell(D.Horz, X, FColCount == 1 ? FColOffset : 0), Cell(D.Vert, Y, 0)};
    if (R.X < 0 || R.Y < 0)
        return {-1, -1};
    return R;
}

int TKVTCustomGrid::TextWidth(const std::string& Text) const {
    return fontMetrics().horizontalAdvance(ToQString(Text));
}

int TKVTCustomGrid::TextHeight() const {
    return fontMetrics().height();
}

int TKVTCustomGrid::HorzPixelRange() const {
    return std::max(0, ColWidths(0) - viewport()->width());
}

// ---- current cell, selection, scrolling ---------------------------------------------------

void TKVTCustomGrid::SetCol(int Value) {
    if (Value == FCurrent.X)
        return;
    MoveCurrent(Value, FCurrent.Y, true, true);
    UpdateEdit();
    Click();
}

void TKVTCustomGrid::SetRow(int Value) {
    if (Value == FCurrent.Y)
        return;
    MoveCurrent(FCurrent.X, Value, true, true);
    UpdateEdit();
    Click();
}

void TKVTCustomGrid::SetLeftCol(int Value) {
    if (Value < FFixedCols || Value >= FColCount)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    MoveTopLeft(Value, FTopLeft.Y);
}

void TKVTCustomGrid::SetTopRow(int Value) {
    if (Value < FFixedRows || Value >= FRowCount)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    MoveTopLeft(FTopLeft.X, Value);
}

void TKVTCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    if (!SelectCell(ACol, ARow))
        return;
    const TGridRect OldSel = Selection();
    FCurrent = {ACol, ARow};
    if (!FOptions.Has(goAlwaysShowEditor))
        HideEditor();
    if (MoveAnchor || !FOptions.Has(goRangeSelect)) {
        FAnchor = FCurrent;
        if (FOptions.Has(goRowSelect))
            FAnchor.X = FColCount - 1;
    }
    if (FOptions.Has(goRowSelect))
        FCurrent.X = FFixedCols;
    if (Show)
        ClampInView(FCurrent);
    SelectionMoved(OldSel);
}

void TKVTCustomGrid::MoveAnchor(const TGridCoord& NewAnchor) {
    if (!FOptions.Has(goRangeSelect)) {
        MoveCurrent(NewAnchor.X, NewAnchor.Y, true, true);
        return;
    }
    const TGridRect OldSel = Selection();
    FAnchor = NewAnchor;
    if (FOptions.Has(goRowSelect))
        FAnchor.X = FColCount - 1;
    ClampInView(NewAnchor);
    SelectionMoved(OldSel);
}

void TKVTCustomGrid::ClampInView(const TGridCoord& Coord) {
    if (!isVisible() && viewport()->width() <= 0)
        return;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const TGridCoord MaxTopLeft = CalcMaxTopLeft(Coord, D);
    TGridCoord NewTopLeft = FTopLeft;
    if (Coord.X < FTopLeft.X && Coord.X >= FFixedCols)
        NewTopLeft.X = Coord.X;
    else if (Coord.X > D.Horz.LastFullVisibleCell)
        NewTopLeft.X = std::max(FTopLeft.X, MaxTopLeft.X);
    if (Coord.Y < FTopLeft.Y && Coord.Y >= FFixedRows)
        NewTopLeft.Y = Coord.Y;
    else if (Coord.Y > D.Vert.LastFullVisibleCell)
        NewTopLeft.Y = std::max(FTopLeft.Y, MaxTopLeft.Y);
    MoveTopLeft(NewTopLeft.X, NewTopLeft.Y);
}

void TKVTCustomGrid::MoveTopLeft(int ALeft, int ATop) {
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y)
        return;
    FTopLeft = {ALeft, ATop};
    viewport()->update();
    UpdateScrollPos();
    TopLeftChanged();
}

void TKVTCustomGrid::SelectionMoved(const TGridRect&) {
    viewport()->update();
}

void TKVTCustomGrid::UpdateScrollRange() {
    if (FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const TGridCoord MaxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, D);
    QScrollBar* V = verticalScrollBar();
    QScrollBar* H = horizontalScrollBar();
    if (MaxTopLeft.Y > FFixedRows) {
        V->setRange(FFixedRows, MaxTopLeft.Y);
        V->setPageStep(std::max(1, FRowCount - MaxTopLeft.Y));
        V->setSingleStep(1);
    } else {
        V->setRange(0, 0);
    }
    if (FColCount == 1) {
        H->setRange(0, HorzPixelRange());
        H->setPageStep(std::max(1, viewport()->width()));
        H->setSingleStep(std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0'))));
    } else if (MaxTopLeft.X > FFixedCols) {
        H->setRange(FFixedCols, MaxTopLeft.X);
        H->setPageStep(std::max(1, FColCount - MaxTopLeft.X));
        H->setSingleStep(1);
    } else {
        H->setRange(0, 0);
    }
    FUpdatingScrollBars = false;
    // The bars may have shown or hidden and changed the client area; the view must still fit.
    TGridDrawInfo D2;
    CalcDrawInfo(D2);
    const TGridCoord Max2 = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, D2);
    if (FTopLeft.X > Max2.X || FTopLeft.Y > Max2.Y)
        MoveTopLeft(std::max(FFixedCols, std::min(FTopLeft.X, Max2.X)),
                    std::max(FFixedRows, std::min(FTopLeft.Y, Max2.Y)));
    UpdateScrollPos();
}

void TKVTCustomGrid::UpdateScrollPos() {
    if (FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    if (verticalScrollBar()->maximum() > verticalScrollBar()->minimum())
        verticalScrollBar()->setValue(FTopLeft.Y);
    if (FColCount == 1)
        horizontalScrollBar()->setValue(FColOffset);
    else if (horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum())
        horizontalScrollBar()->setValue(FTopLeft.X);
    FUpdatingScrollBars = false;
}

void TKVTCustomGrid::scrollContentsBy(int, int) {
    if (FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    const int V = verticalScrollBar()->value();
    const int H = horizontalScrollBar()->value();
    TGridCoord NewTopLeft = FTopLeft;
    if (verticalScrollBar()->maximum() > verticalScrollBar()->minimum())
        NewTopLeft.Y = std::clamp(V, FFixedRows, FRowCount - 1);
    if (FColCount == 1) {
        if (FColOffset != H) {
            FColOffset = std::clamp(H, 0, HorzPixelRange());
            viewport()->update();
            TopLeftChanged();
        }
    } else if (horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum()) {
        NewTopLeft.X = std::clamp(H, FFixedCols, FColCount - 1);
    }
    FUpdatingScrollBars = false;
    MoveTopLeft(NewTopLeft.X, NewTopLeft.Y);
}

void TKVTCustomGrid::resizeEvent(QResizeEvent* Event) {
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollRange();
    if (FInplaceEdit && FInplaceEdit->isVisible())
        FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

// ---- moving columns and rows --------------------------------------------------------------

void TKVTCustomGrid::MoveAdjust(int& CellPos, int FromIndex, int ToIndex) {
    const int Min = std::min(FromIndex, ToIndex);
    const int Max = std::max(FromIndex, ToIndex);
    if (CellPos < Min || CellPos > Max)
        return;
    if (CellPos == FromIndex)
        CellPos = ToIndex;
    else if (FromIndex < ToIndex)
        --CellPos;
    else
        ++CellPos;
}

void TKVTCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FColCount || ToIndex >= FColCount)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    auto MoveIn = [FromIndex, ToIndex](auto& Vec) {
        if (Vec.empty())
            return;
        auto Value = Vec[static_cast<std::size_t>(FromIndex)];
        Vec.erase(Vec.begin() + FromIndex);
        Vec.insert(Vec.begin() + ToIndex, Value);
    };
    MoveIn(FColWidths);
    MoveIn(FColObjects);
    MoveAdjust(FCurrent.X, FromIndex, ToIndex);
    MoveAdjust(FAnchor.X, FromIndex, ToIndex);
    MoveAdjust(FEditorCell.X, FromIndex, ToIndex);
    viewport()->update();
    ColumnMoved(FromIndex, ToIndex);
    UpdateEdit();
}

void TKVTCustomGrid::MoveRow(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FRowCount || ToIndex >= FRowCount)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    if (!FRowHeights.empty()) {
        const int Value = FRowHeights[static_cast<std::size_t>(FromIndex)];
        FRowHeights.erase(FRowHeights.begin() + FromIndex);
        FRowHeights.insert(FRowHeights.begin() + ToIndex, Value);
    }
    MoveAdjust(FCurrent.Y, FromIndex, ToIndex);
    MoveAdjust(FAnchor.Y, FromIndex, ToIndex);
    MoveAdjust(FEditorCell.Y, FromIndex, ToIndex);
    viewport()->update();
    RowMoved(FromIndex, ToIndex);
    UpdateEdit();
}

void TKVTCustomGrid::DeleteColumn(int ACol) {
    if (FColCount - 1 < 0)
        throw EInvalidGridOperation(STooManyDeleted);
    MoveColumn(ACol, FColCount - 1);
    SetColCount(FColCount - 1);
}

void TKVTCustomGrid::DeleteRow(int ARow) {
    if (FRowCount - 1 < 0)
        throw EInvalidGridOperation(STooManyDeleted);
    MoveRow(ARow, FRowCount - 1);
    SetRowCount(FRowCount - 1);
}

// ---- editor -------------------------------------------------------------------------------

bool TKVTCustomGrid::IsActiveControl() const {
    if (hasFocus() || (FInplaceEdit && FInplaceEdit->hasFocus()))
        return true;
    const QWidget* Focus = window()->focusWidget();
    return Focus == this || (Focus && Focus == FInplaceEdit);
}

bool TKVTCustomGrid::CanEditShow() const {
    return FOptions.Has(goEditing) && !FOptions.Has(goRowSelect) && FEditorMode &&
           (FOptions.Has(goAlwaysShowEditor) || IsActiveControl());
}

void TKVTCustomGrid::SetEditorMode(bool Value) {
    if (!Value) {
        HideEditor();
        return;
    }
    ShowEditor();
    if (FInplaceEdit->isVisible())
        FInplaceEdit->Deselect();
}

void TKVTCustomGrid::ShowEditor() {
    FEditorMode = true;
    UpdateEdit();
}

void TKVTCustomGrid::HideEditor() {
    FEditorMode = false;
    if (!FInplaceEdit || !FInplaceEdit->isVisible())
        return;
    // The text is stored, and the editor reloads its cell when it shows again, so that
    // typing into a cell replaces what it holds.
    try {
        UpdateText();
    } catch (...) {
        FEditorCell = {-1, -1};
        FInplaceEdit->Hide();
        throw;
    }
    FEditorCell = {-1, -1};
    FInplaceEdit->Hide();
}

void TKVTCustomGrid::InvalidateEditor() {
    FEditorCell = {-1, -1};
    UpdateEdit();
}

void TKVTCustomGrid::UpdateEdit() {
    if (!FInplaceEdit || !CanEditShow())
        return;
    if (!(FEditorCell == FCurrent)) {
        if (FEditorCell.X >= 0 && FInplaceEdit->isVisible())
            UpdateText();
        FEditorCell = FCurrent;
        FInplaceEdit->UpdateContents();
        FInplaceEdit->selectAll();
    }
    FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

void TKVTCustomGrid::UpdateText() {
    if (FEditorCell.X < 0 || FEditorCell.Y < 0 || FEditorCell.X >= FColCount ||
        FEditorCell.Y >= FRowCount)
        return;
    SetEditText(FEditorCell.X, FEditorCell.Y, FromQString(FInplaceEdit->text()));
}

void TKVTCustomGrid::EditorTextChanged(bool ByUser) {
    UpdateText();
    if (!ByUser || FOptions.Has(goRowSelect) || !FOptions.Has(goEditing) || !FEditorMode ||
        !FAutoShowPickList)
        return;
    if (FInplaceEdit->text().isEmpty())
        FInplaceEdit->CloseUp();
    else
        FInplaceEdit->DropDown();
}

// ---- hooks --------------------------------------------------------------------------------

void TKVTCustomGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                     int& SizingOfs, const TGridDrawInfo& DrawInfo) {
    State = TGridState::Normal;
    Index = -1;
    // Finds the line of Axis near Pos; its centre goes to LinePos.
    auto NearLine = [](const TGridAxisDrawInfo& Axis, int Pos, int Offset, int& Found,
                       int& LinePos) {
        const int LineWidth = Axis.EffectiveLineWidth;
        auto Check = [&](int CellEnd, int I) {
            const int Centre = CellEnd + LineWidth / 2;
            const bool Hit = LineWidth < 2 * SizingHalfZone + 1
                                 ? Pos >= Centre - SizingHalfZone && Pos <= Centre + SizingHalfZone
                                 : Pos >= CellEnd && Pos < CellEnd + LineWidth;
            if (Hit) {
                Found = I;
                LinePos = Centre;
            }
            return Hit;
        };
        int P = 0;
        for (int I = 0; I < Axis.FixedCellCount; ++I) {
            P = Advance(P, Axis.GetExtent(I));
            if (Check(P, I))
                return;
            P = Advance(P, LineWidth);
        }
        P = Axis.FixedBoundary - Offset;
        for (int I = Axis.FirstGridCell; I < Axis.GridCellCount && P <= Axis.GridExtent; ++I) {
            P = Advance(P, Axis.GetExtent(I));
            if (Check(P, I))
                return;
            P = Advance(P, LineWidth);
        }
    };
    if (Y >= 0 && Y < DrawInfo.Vert.FixedBoundary && FOptions.Has(goColSizing)) {
        int Found = -1, LinePos = 0;
        NearLine(DrawInfo.Horz, X, FColCount == 1 ? FColOffset : 0, Found, LinePos);
        if (Found >= 0) {
            State = TGridState::ColSizing;
            Index = Found;
            SizingPos = LinePos;
            SizingOfs = LinePos - X;
            return;
        }
    }
    if (X >= 0 && X < DrawInfo.Horz.FixedBoundary && FOptions.Has(goRowSizing)) {
        int Found = -1, LinePos = 0;
        NearLine(DrawInfo.Vert, Y, 0, Found, LinePos);
        if (Found >= 0) {
            State = TGridState::RowSizing;
            Index = Found;
            SizingPos = LinePos;
            SizingOfs = LinePos - Y;
        }
    }
}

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

int TKVTCustomGrid::GetEditLimit(int ACol, int ARow) {
    int Limit = 0;
    if (OnGetEditLimitEvent)
        OnGetEditLimitEvent(this, ACol, ARow, Limit);
    return Limit;
}

void TKVTCustomGrid::ColumnMoved(int, int) {}

void TKVTCustomGrid::RowMoved(int, int) {}

void TKVTCustomGrid::ColWidthsChanged() {
    UpdateScrollRange();
    UpdateEdit();
}

void TKVTCustomGrid::RowHeightsChanged() {
    UpdateScrollRange();
    UpdateEdit();
}

void TKVTCustomGrid::TopLeftChanged() {
    if (FEditorMode && FInplaceEdit && FInplaceEdit->isVisible())
        FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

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
        if (FGridState != TGridState::Selecting) {
            FScrollTimer->stop();
            return;
        }
        TGridDrawInfo D;
        CalcDrawInfo(D);
        unsigned Direction = 0;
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
    GridRectToScreenRect(ARect, R, true);
    if (!R.isEmpty())
        viewport()->update(R);
}

// ---- painting -----------------------------------------------------------------------------

void TKVTCustomGrid::paintEvent(QPaintEvent* Event) {
    QPainter Painter(viewport());
    PaintGrid(Painter, Event->rect());
}

void TKVTCustomGrid::PaintTo(QPainter& Painter, const QRect& Clip) {
    PaintGrid(Painter, Clip);
}

void TKVTCustomGrid::PaintGrid(QPainter& Painter, const QRect& Clip) {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const int HOffset = FColCount == 1 ? FColOffset : 0;
    const TGridRect Sel = Selection();
    const bool Active = IsActiveControl();
    const QPalette& Pal = palette();
    Painter.setFont(font());

    struct TRegion {
        int Col0, Col1, Row0, Row1; // cell ranges, exclusive ends
        int X0, Y0, X1, Y1;         // pixel area
        int XStart, YStart;         // pixel position of the first cell
        bool VertLine, HorzLine;
        QColor LineColor, Back;
        bool Is3D;
        bool Fixed;
    };
    // Last cell (exclusive) drawn on an axis from First on.
    auto LastCell = [](const TGridAxisDrawInfo& Axis, int First, int Start, int End) {
        int P = Start;
        int I = First;
        while (I < Axis.GridCellCount && P < End) {
            P = Advance(P, CellSpan(Axis, I));
            ++I;
        }
        return I;
    };
    const int HB = D.Horz.FixedBoundary, VB = D.Vert.FixedBoundary;
    const int HG = D.Horz.GridBoundary, VG = D.Vert.GridBoundary;
    const int FirstCol = FTopLeft.X, FirstRow = FTopLeft.Y;
    const int EndCol = LastCell(D.Horz, FirstCol, HB - HOffset, HG);
    const int EndRow = LastCell(D.Vert, FirstRow, VB, VG);
    const bool FixedV = FOptions.Has(goFixedVertLine), FixedH = FOptions.Has(goFixedHorzLine);
    const TRegion Regions[4] = {
        {0, FFixedCols, 0, FFixedRows, 0, 0, HB, VB, 0, 0, FixedV, FixedH, FFixFixLineColor,
         FFixedColor, FOptions.Has(goFixFix3D), true},
        {FirstCol, EndCol, 0, FFixedRows, HB, 0, HG, VB, HB - HOffset, 0, FixedV, FixedH,
         FVarFixLineColor, FFixedColor, FOptions.Has(goVarFix3D), true},
        {0, FFixedCols, FirstRow, EndRow, 0, VB, HB, VG, 0, VB, FixedV, FixedH, FFixVarLineColor,
         FFixedColor, FOptions.Has(goFixVar3D), true},
        {FirstCol, EndCol, FirstRow, EndRow, HB, VB, HG, VG, HB - HOffset, VB,
         FOptions.Has(goVertLine), FOptions.Has(goHorzLine), FVarVarLineColor, FColor,
         FOptions.Has(goVarVar3D), false},
    };
    const int HLine = D.Horz.EffectiveLineWidth, VLine = D.Vert.EffectiveLineWidth;

    for (const TRegion& R : Regions) {
        const QRect Area(QPoint(R.X0, R.Y0), QPoint(R.X1 - 1, R.Y1 - 1));
        if (R.X1 <= R.X0 || R.Y1 <= R.Y0 || !Area.intersects(Clip))
            continue;
        Painter.save();
        Painter.setClipRect(Area.intersected(Clip));
        // 1. Lines: the erasing ones first, so that coloured lines win where lines cross.
        if (HLine > 0 || VLine > 0) {
            std::vector<QRect> Erase, Draw;
            if (VLine > 0) {
                int Y = R.YStart;
                for (int Row = R.Row0; Row < R.Row1; ++Row) {
                    const int H = D.Vert.GetExtent(Row);
                    if (H + VLine > 0) {
                        bool ADraw = R.HorzLine;
                        if (OnDrawHorzLine)
                            OnDrawHorzLine(this, Row, ADraw);
                        (ADraw ? Draw : Erase).push_back(QRect(R.X0, Y + H, R.X1 - R.X0, VLine));
                    }
                    Y += CellSpan(D.Vert, Row);
                }
            }
            if (HLine > 0) {
                int X = R.XStart;
                for (int C = R.Col0; C < R.Col1; ++C) {
                    const int W = D.Horz.GetExtent(C);
                    if (W + HLine > 0) {
                        bool ADraw = R.VertLine;
                        if (OnDrawVertLine)
                            OnDrawVertLine(this, C, ADraw);
                        (ADraw ? Draw : Erase).push_back(QRect(X + W, R.Y0, HLine, R.Y1 - R.Y0));
                    }
                    X += CellSpan(D.Horz, C);
                }
            }
            for (const QRect& L : Erase)
                Painter.fillRect(L, R.Back);
            for (const QRect& L : Draw)
                Painter.fillRect(L, R.LineColor);
        }
        // 2. and 3. Cells, with their 3D edges.
        int Y = R.YStart;
        for (int Row = R.Row0; Row < R.Row1; ++Row) {
            const int H = D.Vert.GetExtent(Row);
            const int RowSpan = CellSpan(D.Vert, Row);
            if (H > 0 && Y + H > Clip.top() && Y <= Clip.bottom()) {
                int X = R.XStart;
                for (int C = R.Col0; C < R.Col1; ++C) {
                    const int W = D.Horz.GetExtent(C);
                    const int ColSpan = CellSpan(D.Horz, C);
                    const QRect Cell(X, Y, W, H);
                    if (W > 0 && Cell.intersects(Clip)) {
                        TGridDrawState State = R.Fixed ? gdFixed : 0;
                        const bool IsCurrent =
                            Row == FCurrent.Y && (FOptions.Has(goRowSelect) || C == FCurrent.X);
                        if (Active && IsCurrent)
                            State |= gdFocused;
                        if (FPressed && FPushedCell.X == C && FPushedCell.Y == Row)
                            State |= gdPushed;
                        if (!R.Fixed && PointInRect({C, Row}, Sel))
                            State |= gdSelected;
                        const bool EditorCovers = (State & gdFocused) && FOptions.Has(goEditing) &&
                                                  FEditorMode && FInplaceEdit &&
                                                  FInplaceEdit->isVisible();
                        if (!EditorCovers) {
                            const bool Highlight =
                                (State & gdSelected) &&
                                (!(State & gdFocused) || FOptions.Has(goDrawFocusSelected) ||
                                 FOptions.Has(goRowSelect));
                            Painter.setBrush(Highlight ? Pal.color(QPalette::Highlight) : R.Back);
                            Painter.setPen(Highlight ? Pal.color(QPalette::HighlightedText)
                                                     : Pal.color(QPalette::Text));
                            Painter.save();
                            DrawCell(Painter, C, Row, Cell, State);
                            Painter.restore();
                            if (FDefaultDrawing && R.Is3D && (FixedV || FixedH)) {
                                QRect Edge = Cell;
                                if (!FixedV)
                                    Edge.setRight(Edge.right() + HLine);
                                else if (!FixedH)
                                    Edge.setBottom(Edge.bottom() + VLine);
                                const bool Sunken = State & gdPushed;
                                const QColor Light = Pal.color(QPalette::Light);
                                const QColor Dark = Pal.color(QPalette::Dark);
                                const QColor TopLeft = Sunken ? Dark : Light;
                                const QColor BottomRight = Sunken ? Light : Dark;
                                if (FixedH) {
                                    Painter.fillRect(Edge.left(), Edge.top(), Edge.width(), 1,
                                                     TopLeft);
                                    Painter.fillRect(Edge.left(), Edge.bottom(), Edge.width(), 1,
                                                     BottomRight);
                                }
                                if (FixedV) {
                                    Painter.fillRect(Edge.left(), Edge.top(), 1, Edge.height(),
                                                     TopLeft);
                                    Painter.fillRect(Edge.right(), Edge.top(), 1, Edge.height(),
                                                     BottomRight);
                                }
                            }
                            // 4. The focus rectangle of a single cell.
                            if (FDefaultDrawing && (State & gdFocused) &&
                                !(FOptions.Has(goEditing) && FOptions.Has(goAlwaysShowEditor)) &&
                                !FOptions.Has(goRowSelect) && FOptions.Has(goDrawFocusRect)) {
                                QPen Pen(Highlight ? Pal.color(QPalette::HighlightedText)
                                                   : Pal.color(QPalette::Text));
                                Pen.setStyle(Qt::DotLine);
                                Painter.setPen(Pen);
                                Painter.setBrush(Qt::NoBrush);
                                Painter.drawRect(Cell.adjusted(0, 0, -1, -1));
                            }
                        }
                    }
                    X += ColSpan;
                }
            }
            Y += RowSpan;
        }
        Painter.restore();
    }
    // 4. One focus rectangle around the selected rows.
    if (FOptions.Has(goRowSelect) && FDefaultDrawing && Active && FOptions.Has(goDrawFocusRect)) {
        QRect Focus;
        GridRectToScreenRect({FFixedCols, Sel.Top, FColCount - 1, Sel.Bottom}, Focus, false);
        if (!Focus.isEmpty()) {
            QPen Pen(Pal.color(QPalette::HighlightedText));
            Pen.setStyle(Qt::DotLine);
            Painter.setPen(Pen);
            Painter.setBrush(Qt::NoBrush);
            Painter.drawRect(Focus.adjusted(0, 0, -1, -1));
        }
    }
    // 5. The area beyond the last cells.
    const QSize Client = viewport()->size();
    if (HG < Client.width())
        Painter.fillRect(QRect(HG, 0, Client.width() - HG, Client.height()), FColor);
    if (VG < Client.height())
        Painter.fillRect(QRect(0, VG, HG, Client.height() - VG), FColor);
    if (FGridState == TGridState::ColSizing || FGridState == TGridState::RowSizing)
        DrawSizingLine(Painter);
    if (FGridState == TGridState::ColMoving || FGridState == TGridState::RowMoving)
        DrawMove(Painter);
}

void TKVTCustomGrid::DrawSizingLine(QPainter& Painter) {
    QPen Pen(Qt::black);
    Pen.setStyle(Qt::DotLine);
    Painter.setPen(Pen);
    if (FGridState == TGridState::ColSizing)
        Painter.drawLine(FSizingPos, 0, FSizingPos, viewport()->height());
    else
        Painter.drawLine(0, FSizingPos, viewport()->width(), FSizingPos);
}

void TKVTCustomGrid::DrawMove(QPainter& Painter) {
    QRect R = FGridState == TGridState::ColMoving ? CellRect(FMovePos, 0) : CellRect(0, FMovePos);
    if (R.isEmpty())
        return;
    QPen Pen(Qt::black, 3);
    Pen.setStyle(Qt::DotLine);
    Painter.setPen(Pen);
    const bool After = FMovePos > FMoveIndex;
    if (FGridState == TGridState::ColMoving) {
        const int X = After ? R.right() : R.left();
        Painter.drawLine(X, 0, X, viewport()->height());
    } else {
        const int Y = After ? R.bottom() : R.top();
        Painter.drawLine(0, Y, viewport()->width(), Y);
    }
}

// ---- keyboard -----------------------------------------------------------------------------

bool TKVTCustomGrid::event(QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if ((Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) && FOptions.Has(goTabs) &&
            !FOptions.Has(goRowSelect) && !(Key->modifiers() & Qt::AltModifier)) {
            keyPressEvent(Key);
            return true;
        }
    }
    return QAbstractScrollArea::event(Event);
}

bool TKVTCustomGrid::focusNextPrevChild(bool Next) {
    if (FOptions.Has(goTabs) && !FOptions.Has(goRowSelect))
        return false;
    return QAbstractScrollArea::focusNextPrevChild(Next);
}

void TKVTCustomGrid::EditorKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    if (Key == 0 || !CanGridAcceptKey(Key, Shift))
        return;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const bool RowSelect = FOptions.Has(goRowSelect);
    const bool Ctrl = Shift & Qt::ControlModifier;
    const int PageWidth = std::max(1, D.Horz.LastFullVisibleCell - FTopLeft.X);
    const int PageHeight = std::max(1, D.Vert.LastFullVisibleCell - FTopLeft.Y);
    TGridCoord NewTopLeft = FTopLeft;
    TGridCoord NewCurrent = FCurrent;
    bool KeepAnchor = Shift & Qt::ShiftModifier;
    if (Ctrl) {
        switch (Key) {
        case Qt::Key_Up:
            --NewTopLeft.Y;
            break;
        case Qt::Key_Down:
            ++NewTopLeft.Y;
            break;
        case Qt::Key_Left:
            if (!RowSelect) {
                NewCurrent.X -= PageWidth;
                NewTopLeft.X -= PageWidth;
            }
            break;
        case Qt::Key_Right:
            if (!RowSelect) {
                NewCurrent.X += PageWidth;
                NewTopLeft.X += PageWidth;
            }
            break;
        case Qt::Key_PageUp:
            NewCurrent.Y = FTopLeft.Y;
            break;
        case Qt::Key_PageDown:
            NewCurrent.Y = D.Vert.LastFullVisibleCell;
            break;
        case Qt::Key_Home:
            NewCurrent = {FFixedCols, FFixedRows};
            break;
        case Qt::Key_End:
            NewCurrent = {FColCount - 1, FRowCount - 1};
            break;
        default:
            break;
        }
    } else {
        switch (Key) {
        case Qt::Key_Up:
            --NewCurrent.Y;
            break;
        case Qt::Key_Down:
            ++NewCurrent.Y;
            break;
        case Qt::Key_Left:
            if (RowSelect)
                --NewCurrent.Y;
            else
                --NewCurrent.X;
            break;
        case Qt::Key_Right:
            if (RowSelect)
                ++NewCurrent.Y;
            else
                ++NewCurrent.X;
            break;
        case Qt::Key_PageDown:
            NewCurrent.Y += PageHeight;
            NewTopLeft.Y += PageHeight;
            break;
        case Qt::Key_PageUp:
            NewCurrent.Y -= PageHeight;
            NewTopLeft.Y -= PageHeight;
            break;
        case Qt::Key_Home:
            if (RowSelect)
                NewCurrent.Y = FFixedRows;
            else
                NewCurrent.X = FFixedCols;
            break;
        case Qt::Key_End:
            if (RowSelect)
                NewCurrent.Y = FRowCount - 1;
            else
                NewCurrent.X = FColCount - 1;
            break;
        case Qt::Key_Tab:
            if (!(Shift & Qt::AltModifier)) {
                KeepAnchor = false;
                if (!(Shift & Qt::ShiftModifier)) {
                    if (++NewCurrent.X >= FColCount) {
                        NewCurrent.X = FFixedCols;
                        if (++NewCurrent.Y >= FRowCount)
                            NewCurrent.Y = FFixedRows;
                    }
                    break;
                }
            }
            [[fallthrough]];
        case Qt::Key_Backtab:
            if (Shift & Qt::AltModifier)
                break;
            KeepAnchor = false;
            if (--NewCurrent.X < FFixedCols) {
                NewCurrent.X = FColCount - 1;
                if (--NewCurrent.Y < FFixedRows)
                    NewCurrent.Y = FRowCount - 1;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!RowSelect && FOptions.Has(goEditing) && FEditorMode) {
                KeepAnchor = false;
                if (FEditingDirection == diRight) {
                    if (++NewCurrent.X >= FColCount) {
                        NewCurrent.X = FFixedCols;
                        ++NewCurrent.Y;
                    }
                    Key = 0;
                } else if (FEditingDirection == diDown) {
                    ++NewCurrent.Y;
                }
            }
            break;
        case Qt::Key_F2:
            SetEditorMode(true);
            break;
        default:
            break;
        }
    }
    TGridDrawInfo Max;
    CalcDrawInfo(Max);
    const TGridCoord MaxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, Max);
    NewTopLeft.X = std::clamp(NewTopLeft.X, FFixedCols, std::max(FFixedCols, MaxTopLeft.X));
    NewTopLeft.Y = std::clamp(NewTopLeft.Y, FFixedRows, std::max(FFixedRows, MaxTopLeft.Y));
    NewCurrent.X = std::clamp(NewCurrent.X, FFixedCols, FColCount - 1);
    NewCurrent.Y = std::clamp(NewCurrent.Y, FFixedRows, FRowCount - 1);
    if (!(NewTopLeft == FTopLeft))
        MoveTopLeft(NewTopLeft.X, NewTopLeft.Y);
    if (NewCurrent == FCurrent)
        return;
    if (KeepAnchor && FOptions.Has(goRangeSelect)) {
        // Shift extends the selection: the anchor stays and the current cell moves.
        const TGridRect OldSel = Selection();
        if (!SelectCell(NewCurrent.X, NewCurrent.Y))
            return;
        FCurrent = NewCurrent;
        if (RowSelect)
            FCurrent.X = FFixedCols;
        ClampInView(FCurrent);
        SelectionMoved(OldSel);
        UpdateEdit();
        Click();
        return;
    }
    MoveCurrent(NewCurrent.X, NewCurrent.Y, true, true);
    UpdateEdit();
    Click();
}

bool TKVTCustomGrid::GridKeyPress(QChar& Key) {
    if (Key == QLatin1Char('\r')) {
        if (!FOptions.Has(goEditing) || FOptions.Has(goRowSelect))
            return false;
        if (!FOptions.Has(goAlwaysShowEditor)) {
            if (FEditorMode && FInplaceEdit->isVisible())
                HideEditor();
            else
                ShowEditor();
            Key = QChar();
            return true;
        }
    }
    return false;
}

void TKVTCustomGrid::keyPressEvent(QKeyEvent* Event) {
    Guarded(this, [&] {
        int Key = Event->key();
        const bool WasEditing = FEditorMode;
        EditorKeyDown(Key, Event->modifiers());
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            // Enter moved by the editing direction while editing; otherwise it toggles.
            if (FEditingDirection != diNone && WasEditing)
                return;
            QChar C(QLatin1Char('\r'));
            GridKeyPress(C);
            return;
        }
        if (Key == 0)
            return;
        const QString Text = Event->text();
        if (Text.isEmpty() || !FOptions.Has(goEditing) || FOptions.Has(goRowSelect))
            return;
        const QChar C = Text.at(0);
        if (C == QLatin1Char('\b') || C.unicode() >= 32) {
            if (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return;
            ShowEditor();
            if (FInplaceEdit->isVisible()) {
                // The editor takes the character as if it had been typed into it.
                QKeyEvent Copy(QEvent::KeyPress, Event->key(), Event->modifiers(), Text);
                QApplication::sendEvent(FInplaceEdit, &Copy);
            }
        }
    });
}

// ---- mouse --------------------------------------------------------------------------------

void TKVTCustomGrid::mousePressEvent(QMouseEvent* Event) {
    Guarded(this, [&] {
        const QPoint P = Event->position().toPoint();
        const Qt::MouseButton Button = Event->button();
        const Qt::KeyboardModifiers Shift = Event->modifiers();
        if (FOptions.Has(goAlwaysShowEditor) && FEditorMode)
            UpdateText();
        else
            HideEditor();
        if (Button == Qt::LeftButton) {
            FInplaceEdit->FClickTime = static_cast<std::int64_t>(Event->timestamp());
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
            if (!IsActiveControl()) {
                if (OnMouseDown)
                    OnMouseDown(this, Button, Shift, P.x(), P.y());
                return;
            }
            TGridDrawInfo D;
            CalcDrawInfo(D);
            TGridState State;
            int Index = -1;
            CalcSizingState(P.x(), P.y(), State, Index, FSizingPos, FSizingOfs, D);
            if (State != TGridState::Normal) {
                FGridState = State;
                FSizingIndex = Index;
                viewport()->update();
            } else {
                const TGridCoord Cell = MouseCoord(P.x(), P.y());
                if (Cell.X >= 0 && Cell.Y >= 0) {
                    const bool FixedCol = Cell.X < FFixedCols;
                    const bool FixedRow = Cell.Y < FFixedRows;
                    if (FOptions.Has(goPushing) && (FixedCol || FixedRow)) {
                        const bool Has3D = FixedCol && FixedRow ? FOptions.Has(goFixFix3D)
                                           : FixedRow           ? FOptions.Has(goVarFix3D)
                                                                : FOptions.Has(goFixVar3D);
                        if (Has3D) {
                            FPushedCell = Cell;
                            FPressed = true;
                            if (OnCanPush)
                                OnCanPush(this, Cell.X, Cell.Y, FPressed);
                            if (FPressed) {
                                InvalidateCell(Cell.X, Cell.Y);
                                viewport()->repaint();
                            }
                        }
                    }
                    if (FixedCol && !FixedRow && FOptions.Has(goRowMoving)) {
                        FGridState = TGridState::RowMoving;
                        FMoveIndex = Cell.Y;
                        FMovePos = Cell.Y;
                    } else if (FixedRow && !FixedCol && FOptions.Has(goColMoving)) {
                        FGridState = TGridState::ColMoving;
                        FMoveIndex = Cell.X;
                        FMovePos = Cell.X;
                    } else if (!FixedCol && !FixedRow) {
                        if (FOptions.Has(goEditing)) {
                            if (Cell == FCurrent)
                                ShowEditor();
                            else {
                                MoveCurrent(Cell.X, Cell.Y, true, true);
                                UpdateEdit();
                            }
                            Click();
                        } else {
                            FGridState = TGridState::Selecting;
                            FLastMouse = P;
                            FScrollTimer->start();
                            if (Shift & Qt::ShiftModifier)
                                MoveAnchor(Cell);
                            else
                                MoveCurrent(Cell.X, Cell.Y, true, true);
                        }
                    }
                }
            }
        } else if (Button == Qt::RightButton && FRightClickSelect && !FOptions.Has(goEditing)) {
            const TGridCoord Cell = MouseCoord(P.x(), P.y());
            if (Cell.X >= FFixedCols && Cell.Y >= FFixedRows) {
                FGridState = TGridState::Selecting;
                FLastMouse = P;
                FScrollTimer->start();
                if (Shift & Qt::ShiftModifier)
                    MoveAnchor(Cell);
                else
                    MoveCurrent(Cell.X, Cell.Y, true, true);
            }
        }
        if (OnMouseDown)
            OnMouseDown(this, Button, Shift, P.x(), P.y());
    });
}

void TKVTCustomGrid::mouseMoveEvent(QMouseEvent* Event) {
    Guarded(this, [&] {
        const QPoint P = Event->position().toPoint();
        FLastMouse = P;
        switch (FGridState) {
        case TGridState::Selecting: {
            const TGridCoord Cell = MouseCoord(P.x(), P.y());
            if (Cell.X >= FFixedCols && Cell.Y >= FFixedRows && !(Cell == FAnchor))
                MoveAnchor(Cell);
            break;
        }
        case TGridState::ColSizing:
        case TGridState::RowSizing:
            FSizingPos = (FGridState == TGridState::ColSizing ? P.x() : P.y()) + FSizingOfs;
            viewport()->update();
            break;
        case TGridState::ColMoving: {
            const TGridCoord Cell = MouseCoord(P.x(), 0);
            if (Cell.X >= FFixedCols && Cell.X != FMovePos) {
                FMovePos = Cell.X;
                viewport()->update();
            }
            break;
        }
        case TGridState::RowMoving: {
            const TGridCoord Cell = MouseCoord(0, P.y());
            if (Cell.Y >= FFixedRows && Cell.Y != FMovePos) {
                FMovePos = Cell.Y;
                viewport()->update();
            }
            break;
        }
        case TGridState::Normal: {
            TGridDrawInfo D;
            CalcDrawInfo(D);
            TGridState State;
            int Index, Pos, Ofs;
            CalcSizingState(P.x(), P.y(), State, Index, Pos, Ofs, D);
            if (State == TGridState::ColSizing)
                viewport()->setCursor(Qt::SplitHCursor);
            else if (State == TGridState::RowSizing)
                viewport()->setCursor(Qt::SplitVCursor);
            else
                viewport()->unsetCursor();
            break;
        }
        }
        if (OnMouseMove)
            OnMouseMove(this, Event->modifiers(), P.x(), P.y());
    });
}

void TKVTCustomGrid::mouseReleaseEvent(QMouseEvent* Event) {
    Guarded(this, [&] {
        const QPoint P = Event->position().toPoint();
        const TGridState State = FGridState;
        FGridState = TGridState::Normal;
        switch (State) {
        case TGridState::Selecting:
            FScrollTimer->stop();
            UpdateEdit();
            Click();
            break;
        case TGridState::ColSizing:
        case TGridState::RowSizing: {
            const QRect Cell = State == TGridState::ColSizing ? CellRect(FSizingIndex, 0)
                                                              : CellRect(0, FSizingIndex);
            TGridDrawInfo D;
            CalcDrawInfo(D);
            const int Start = State == TGridState::ColSizing ? Cell.left() : Cell.top();
            const int LineWidth = State == TGridState::ColSizing ? D.Horz.EffectiveLineWidth
                                                                 : D.Vert.EffectiveLineWidth;
            const int NewSize = FSizingPos - Start - LineWidth / 2;
            if (!Cell.isEmpty() && NewSize > 1) {
                if (State == TGridState::ColSizing)
                    SetColWidths(FSizingIndex, NewSize);
                else
                    SetRowHeights(FSizingIndex, NewSize);
            }
            viewport()->update();
            break;
        }
        case TGridState::ColMoving:
            viewport()->update();
            if (FMovePos != FMoveIndex)
                MoveColumn(FMoveIndex, FMovePos);
            break;
        case TGridState::RowMoving:
            viewport()->update();
            if (FMovePos != FMoveIndex)
                MoveRow(FMoveIndex, FMovePos);
            break;
        case TGridState::Normal:
            break;
        }
        if (FPressed) {
            // The pushed cell fires wherever the button is released.
            FPressed = false;
            InvalidateCell(FPushedCell.X, FPushedCell.Y);
            if (OnCellPushed)
                OnCellPushed(this, FPushedCell.X, FPushedCell.Y);
        }
        if (OnMouseUp)
            OnMouseUp(this, Event->button(), Event->modifiers(), P.x(), P.y());
    });
}

void TKVTCustomGrid::CancelMode() {
    FScrollTimer->stop();
    if (FPressed) {
        FPressed = false;
        InvalidateCell(FPushedCell.X, FPushedCell.Y);
    }
    if (FGridState != TGridState::Normal) {
        FGridState = TGridState::Normal;
        viewport()->update();
    }
}

void TKVTCustomGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
    Guarded(this, [&] {
        mousePressEvent(Event);
        DblClick();
    });
}

void TKVTCustomGrid::wheelEvent(QWheelEvent* Event) {
    Guarded(this, [&] {
        const int Delta = Event->angleDelta().y();
        if (Delta == 0)
            return;
        const int Notches = std::max(1, std::abs(Delta) / 120);
        const int Lines = Notches * std::max(1, QApplication::wheelScrollLines());
        TGridDrawInfo D;
        CalcDrawInfo(D);
        const TGridCoord MaxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, D);
        int NewTop = FTopLeft.Y;
        if (Delta < 0)
            NewTop = std::min(NewTop + Lines, std::max(FFixedRows, MaxTopLeft.Y));
        else
            NewTop = std::max(NewTop - Lines, FFixedRows);
        MoveTopLeft(FTopLeft.X, NewTop);
        Event->accept();
    });
}

// ---- focus --------------------------------------------------------------------------------

void TKVTCustomGrid::focusInEvent(QFocusEvent* Event) {
    QAbstractScrollArea::focusInEvent(Event);
    Guarded(this, [&] {
        FocusEntered();
        if (FOptions.Has(goAlwaysShowEditor) && FOptions.Has(goEditing))
            ShowEditor();
        viewport()->update();
    });
}

void TKVTCustomGrid::FocusEntered() {
    // Focus moving between the grid and its editor neither enters nor leaves the grid.
    if (FFocusInside)
        return;
    FFocusInside = true;
    if (OnEnter)
        OnEnter(this);
}

void TKVTCustomGrid::focusOutEvent(QFocusEvent* Event) {
    QAbstractScrollArea::focusOutEvent(Event);
    Guarded(this, [&] { FocusLeft(Event->reason()); });
}

void TKVTCustomGrid::FocusLeft(Qt::FocusReason Reason) {
    if (!FInplaceEdit)
        return;
    QWidget* Now = QApplication::focusWidget();
    if (Now == FInplaceEdit || Now == this)
        return;
    CancelMode();
    if (FInplaceEdit->isVisible() || FEditorMode) {
        const bool Keep = FOptions.Has(goAlwaysShowEditor) && !FOptions.Has(goHideEditorOnExit) &&
                          Reason != Qt::ActiveWindowFocusReason;
        if (!Keep)
            HideEditor();
        else
            UpdateText();
    }
    if (FFocusInside && Reason != Qt::ActiveWindowFocusReason) {
        FFocusInside = false;
        if (OnExit)
            OnExit(this);
    }
    viewport()->update();
}

// ---- the draw grid ------------------------------------------------------------------------

void TKVTCustomDrawGrid::DrawCell(QPainter& Painter, int ACol, int ARow, const QRect& ARect,
                                  TGridDrawState AState) {
    if (OnDrawCell)
        OnDrawCell(this, Painter, ACol, ARow, ARect, AState);
}

bool TKVTCustomDrawGrid::SelectCell(int ACol, int ARow) {
    bool CanSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, CanSelect);
    return CanSelect;
}

std::string TKVTCustomDrawGrid::GetEditText(int ACol, int ARow) {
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
    TKVTCustomGrid::TopLeftChanged();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}
