#pragma once
// The program's own grid control: cells in columns and rows with fixed leading ones, variable
// sizes, a current cell and selection, an in-place editor, sizing and moving by mouse, four
// separately coloured kinds of grid lines and fixed cells that can be pressed like buttons.

#include <QAbstractScrollArea>
#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "model/EditingDirection.h"
#include "model/Errors.h"

class QPainter;
class QTimer;
class TKVTInplaceEdit;

// Misuse of a grid; the messages are fixed texts.
class EInvalidGridOperation : public std::runtime_error {
public:
    explicit EInvalidGridOperation(const char* Message) : std::runtime_error(Message) {}
};

inline constexpr const char* SGridIndexOutOfRange = "Grid index out of range";
inline constexpr const char* SFixedColTooBig = "Fixed column count must be less than column count";
inline constexpr const char* SFixedRowTooBig = "Fixed row count must be less than row count";
inline constexpr const char* STooManyDeleted = "Too many rows or columns deleted";
inline constexpr const char* SGridTooLarge = "Grid too large for operation";

// Colours of the program are written 0xBBGGRR; this is the one conversion to Qt's colour.
inline QColor BGRColor(std::uint32_t Value) {
    return QColor(static_cast<int>(Value & 0xFF), static_cast<int>((Value >> 8) & 0xFF),
                  static_cast<int>((Value >> 16) & 0xFF));
}

// Column (X) first, then row (Y).
struct TGridCoord {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A range of cells, inclusive on every side.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

enum TKVTGridOption : std::uint8_t {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goFixFix3D,
    goVarFix3D,
    goFixVar3D,
    goVarVar3D,
    goDrawFocusSelected,
    goDrawFocusRect,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goPushing,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goHideEditorOnExit,
    goThumbTracking,
};

// A set of grid options stored as 32 bits, bit n for option n.
class TKVTGridOptions {
public:
    constexpr TKVTGridOptions() = default;
    constexpr TKVTGridOptions(std::initializer_list<TKVTGridOption> Options) {
        for (TKVTGridOption O : Options)
            FBits |= Bit(O);
    }
    static constexpr TKVTGridOptions FromBits(std::uint32_t Bits) {
        TKVTGridOptions R;
        R.FBits = Bits;
        return R;
    }
    constexpr std::uint32_t Bits() const { return FBits; }
    constexpr bool Has(TKVTGridOption O) const { return (FBits & Bit(O)) != 0; }
    constexpr TKVTGridOptions operator+(TKVTGridOption O) const {
        return FromBits(FBits | Bit(O));
    }
    constexpr TKVTGridOptions operator-(TKVTGridOption O) const {
        return FromBits(FBits & ~Bit(O));
    }
    constexpr TKVTGridOptions& operator+=(TKVTGridOption O) { return *this = *this + O; }
    constexpr TKVTGridOptions& operator-=(TKVTGridOption O) { return *this = *this - O; }
    friend constexpr bool operator==(TKVTGridOptions, TKVTGridOptions) = default;

private:
    static constexpr std::uint32_t Bit(TKVTGridOption O) { return std::uint32_t{1} << O; }
    std::uint32_t FBits = 0;
};

// Cell drawing state, a set: bit 0 selected, bit 1 focused, bit 2 fixed, bit 3 pushed.
using TGridDrawState = unsigned;
inline constexpr TGridDrawState gdSelected = 1;
inline constexpr TGridDrawState gdFocused = 2;
inline constexpr TGridDrawState gdFixed = 4;
inline constexpr TGridDrawState gdPushed = 8;

enum TKVTScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TKVTBorderStyle : std::uint8_t { bsNone, bsSingle };
enum class TGridState : std::uint8_t {
    Normal,
    Selecting,
    RowSizing,
    ColSizing,
    RowMoving,
    ColMoving
};

// A reference to an object the grid does not own (a column's descriptor, the grid's table
// model), read back with the type it was stored with.
class TGridObjectRef {
public:
    TGridObjectRef() = default;
    template <class T> explicit TGridObjectRef(T* Object) {
        if (Object) {
            FObject = const_cast<void*>(static_cast<const void*>(Object));
            FType = &typeid(T);
        }
    }
    bool Empty() const { return FObject == nullptr; }
    // Null when empty; reading with another type than the stored one is a program fault.
    template <class T> T* Get() const {
        if (!FObject)
            return nullptr;
        if (*FType != typeid(T))
            throw EKVTInternalError();
        return static_cast<T*>(FObject);
    }

private:
    void* FObject = nullptr;
    const std::type_info* FType = nullptr;
};

// Layout of one axis (columns or rows) as the grid is drawn now.
struct TGridAxisDrawInfo {
    int EffectiveLineWidth = 0;
    int FixedBoundary = 0;
    int GridBoundary = 0;
    int GridExtent = 0;
    int LastFullVisibleCell = 0;
    int FullVisBoundary = 0;
    int FixedCellCount = 0;
    int FirstGridCell = 0;
    int GridCellCount = 0;
    std::function<int(int)> GetExtent;
};

struct TGridDrawInfo {
    TGridAxisDrawInfo Horz;
    TGridAxisDrawInfo Vert;
};

class TKVTCustomGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TKVTCustomGrid(QWidget* Parent = nullptr);
    ~TKVTCustomGrid() override;

    // Events; the grid comes first, columns before rows. A handler usually captures its owner,
    // which the grid may outlive for a moment: whoever installs handlers that capture itself
    // registers the grid with a THookedGrids of its own (ui/grid/HookedGrids.h), and that
    // empties every hook through ClearHooks before the owner goes. The view frames register the
    // grids they hook in TObjectFrame::InstallGridHandlers, the match editor's grid set its own.
    std::function<void(TKVTCustomGrid* Sender, int ACol, int ARow, bool& CanPush)> OnCanPush;
    std::function<void(TKVTCustomGrid* Sender, int ACol, int ARow)> OnCellPushed;
    std::function<void(TKVTCustomGrid* Sender, int ACol, int ARow, int& Limit)>
        OnGetEditLimitEvent;
    std::function<void(TKVTCustomGrid* Sender, int ACol, int ARow,
                       std::vector<std::string>& Items)>
        OnGetPickListItems;
    std::function<void(TKVTCustomGrid* Sender, int ACol, int ARow, const std::string& TypedText,
                       std::string& SelText)>
        OnPatternText;
    std::function<void(TKVTCustomGrid* Sender, int ACol, bool& ADraw)> OnDrawVertLine;
    std::function<void(TKVTCustomGrid* Sender, int ARow, bool& ADraw)> OnDrawHorzLine;
    std::function<void(TKVTCustomGrid* Sender)> OnClick;
    std::function<void(TKVTCustomGrid* Sender)> OnDblClick;
    // Key is the Qt key code; a handler may set it to 0 to consume the key.
    std::function<void(TKVTCustomGrid* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(TKVTCustomGrid* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                       int X, int Y)>
        OnMouseDown;
    std::function<void(TKVTCustomGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>
        OnMouseMove;
    std::function<void(TKVTCustomGrid* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                       int X, int Y)>
        OnMouseUp;
    std::function<void(TKVTCustomGrid* Sender)> OnEnter;
    std::function<void(TKVTCustomGrid* Sender)> OnExit;

    // Empties every hook of the grid, those of its subclasses too.
    virtual void ClearHooks();

    int ColCount() const { return FColCount; }
    void SetColCount(int Value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value);
    int ColWidths(int Index) const;
    void SetColWidths(int Index, int Value);
    int RowHeights(int Index) const;
    void SetRowHeights(int Index, int Value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    TKVTGridOptions Options() const { return FOptions; }
    void SetOptions(TKVTGridOptions Value);

    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value);
    QColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(const QColor& Value);
    QColor FixFixLineColor() const { return FFixFixLineColor; }
    void SetFixFixLineColor(const QColor& Value);
    QColor VarFixLineColor() const { return FVarFixLineColor; }
    void SetVarFixLineColor(const QColor& Value);
    QColor FixVarLineColor() const { return FFixVarLineColor; }
    void SetFixVarLineColor(const QColor& Value);
    QColor VarVarLineColor() const { return FVarVarLineColor; }
    void SetVarVarLineColor(const QColor& Value);

    TKVTScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TKVTScrollStyle Value);
    TKVTBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TKVTBorderStyle Value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);
    TKVTEditingDirection EditingDirection() const { return FEditingDirection; }
    void SetEditingDirection(TKVTEditingDirection Value) { FEditingDirection = Value; }
    bool AutoShowPickList() const { return FAutoShowPickList; }
    void SetAutoShowPickList(bool Value) { FAutoShowPickList = Value; }
    bool RightClickSelect() const { return FRightClickSelect; }
    void SetRightClickSelect(bool Value) { FRightClickSelect = Value; }

    // The object attached to column Index; not owned by the grid.
    template <class T> T* GetColObject(int Index) const {
        if (Index < 0 || Index >= static_cast<int>(FColObjects.size()))
            return nullptr;
        return FColObjects[static_cast<std::size_t>(Index)].Get<T>();
    }
    template <class T> void SetColObject(int Index, T* Object) {
        SetColObjectRef(Index, TGridObjectRef(Object));
    }

    // A reference the grid's owner keeps with the grid (a statistics grid's table model).
    template <class T> T* Tag() const { return FTag.Get<T>(); }
    template <class T> void SetTag(T* Object) { FTag = TGridObjectRef(Object); }

    int Col() const { return FCurrent.X; }
    void SetCol(int Value);
    int Row() const { return FCurrent.Y; }
    void SetRow(int Value);
    int LeftCol() const { return FTopLeft.X; }
    void SetLeftCol(int Value);
    int TopRow() const { return FTopLeft.Y; }
    void SetTopRow(int Value);
    int VisibleColCount() const;
    int VisibleRowCount() const;
    TGridRect Selection() const;
    void SetSelection(const TGridRect& Value);
    TGridState GridState() const { return FGridState; }
    TGridCoord PushedCell() const { return FPushedCell; }
    bool CellPressed() const { return FPressed; }

    // The cell's rectangle in viewport pixels; empty when no part of it is visible.
    QRect CellRect(int ACol, int ARow) const;
    // The cell under a viewport point; (-1, -1) when the point is on no cell.
    TGridCoord MouseCoord(int X, int Y) const;

    void MoveColumn(int FromIndex, int ToIndex);
    void MoveRow(int FromIndex, int ToIndex);
    virtual void DeleteColumn(int ACol);
    virtual void DeleteRow(int ARow);

    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool Value);
    TKVTInplaceEdit* InplaceEditor() const { return FInplaceEdit; }

    void InvalidateCell(int ACol, int ARow);
    void InvalidateCol(int ACol);
    void InvalidateRow(int ARow);
    void InvalidateGrid();
    void Invalidate() { InvalidateGrid(); }

    // The width in pixels of a text of the program's bytes in the grid's font.
    int TextWidth(const std::string& Text) const;
    int TextHeight() const;

    // Paints what is visible of the grid onto Painter, as a paint event would.
    void PaintTo(QPainter& Painter, const QRect& Clip);

    // The part of the grid that the editor and the pick list call back into.
    bool CanEditModify() const { return FCanEditModify; }
    // Stores the editor's text; a change typed by the user also opens or closes the pick list.
    void EditorTextChanged(bool ByUser);
    // The grid's key-down step (moving the current cell), for its own keys and those the
    // editor hands over; it fires OnKeyDown first.
    void EditorKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    // The grid's step for a typed character: true when it consumed the character.
    bool GridKeyPress(QChar& Key);
    void EditorDblClick() { DblClick(); }
    void EditorWheel(QWheelEvent* Event) { wheelEvent(Event); }
    TGridCoord EditorCell() const { return FEditorCell; }
    // The gap between a cell's side and its text; also the editor's left text margin.
    virtual int DefaultIndent() const { return 2; }

protected:
    virtual void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                 int& SizingOfs, const TGridDrawInfo& FixedInfo);
    virtual bool CanEditShow() const;
    virtual void DrawCell(QPainter& Painter, int ACol, int ARow, const QRect& ARect,
                          TGridDrawState AState) = 0;
    virtual bool SelectCell(int ACol, int ARow);

    virtual bool CanEditAcceptKey(QChar) const { return true; }
    virtual bool CanGridAcceptKey(int Key, Qt::KeyboardModifiers Shift) const;
    virtual std::string GetEditText(int ACol, int ARow);
    virtual std::string GetEditMask(int ACol, int ARow);
    virtual void SetEditText(int ACol, int ARow, const std::string& Value);
    // The editor's text of a cell, and the editor's text stored back. Here only the code
    // page's bytes are held and text outside it is refused; the string grid keeps it as typed.
    virtual QString GetTypedEditText(int ACol, int ARow);
    virtual void SetTypedEditText(int ACol, int ARow, const QString& Value);
    virtual int GetEditLimit(int ACol, int ARow);
    virtual void ColumnMoved(int FromIndex, int ToIndex);
    virtual void RowMoved(int FromIndex, int ToIndex);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void TopLeftChanged();
    virtual void TimedScroll(unsigned Direction);
    // The counts changed to ColCount and RowCount.
    virtual void SizeChanged(int OldColCount, int OldRowCount);
    virtual void Click();
    virtual void DblClick();

    void InvalidateEditor();
    void UpdateEdit();
    void HideEditor();
    void ShowEditor();
    // The editor's text stored back into its cell.
    void UpdateText();

    bool IsActiveControl() const;
    // Called by the destructors of the grids, before their own members go.
    void DestroyEditor();
    void CalcDrawInfo(TGridDrawInfo& DrawInfo) const;
    void CalcFixedInfo(TGridDrawInfo& DrawInfo) const;

    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void scrollContentsBy(int DX, int DY) override;
    bool focusNextPrevChild(bool Next) override;

private:
    friend class TKVTInplaceEdit;
    void SetColObjectRef(int Index, TGridObjectRef Object);
    void ChangeSize(int NewColCount, int NewRowCount);
    void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
    void RepaintWithColor(QColor& Field, const QColor& Value);
    void MoveAnchor(const TGridCoord& NewAnchor);
    void MoveTopLeft(int ALeft, int ATop);
    void MoveAdjust(int& CellPos, int FromIndex, int ToIndex);
    void ClampInView(const TGridCoord& Coord);
    void CalcAxis(TGridAxisDrawInfo& Axis, int FixedCount, int FirstCell, int CellCount,
                  int ClientExtent, bool HasLine, const std::vector<int>* Sizes,
                  int DefaultSize) const;
    TGridCoord CalcMaxTopLeft(const TGridCoord& Coord, const TGridDrawInfo& DrawInfo) const;
    void UpdateScrollRange();
    void UpdateScrollPos();
    void SelectionMoved(const TGridRect& OldSel);
    void InvalidateRect(const TGridRect& ARect);
    void DrawSizingLine(QPainter& Painter);
    void DrawMove(QPainter& Painter);
    void GridRectToScreenRect(const TGridRect& GridRect, QRect& ScreenRect,
                              bool IncludeLine) const;
    void CancelMode();
    void FocusLeft(Qt::FocusReason Reason);
    void FocusEntered();
    void ScrollTimerTick();

    // Where a key moves the current cell and the view, step by step: the target by the key,
    // clamped to the grid, applied with or without the anchor.
    struct TKeyMove {
        TGridCoord Current;
        TGridCoord TopLeft;
        bool KeepAnchor;
    };
    void CtrlKeyMove(int Key, const TGridDrawInfo& D, TKeyMove& Move) const;
    void PlainKeyMove(int& Key, Qt::KeyboardModifiers Shift, const TGridDrawInfo& D,
                      TKeyMove& Move);
    void StepToNextCell(TGridCoord& Cell) const;
    void StepToPreviousCell(TGridCoord& Cell) const;
    void EnterKeyMove(int& Key, TKeyMove& Move) const;
    void ClampKeyMove(TKeyMove& Move) const;
    void ApplyKeyMove(const TKeyMove& Move);

    // One of the four regions the grid paints, each with its lines, colours and 3D option.
    struct TPaintRegion {
        int Col0, Col1, Row0, Row1; // cell ranges, exclusive ends
        int X0, Y0, X1, Y1;         // pixel area
        int XStart, YStart;         // pixel position of the first cell
        bool VertLine, HorzLine;
        QColor LineColor, Back;
        bool Is3D;
        bool Fixed;
    };
    // The paint, step by step: the regions' lines and cells, the focus rectangle of selected
    // rows, the area beyond the cells and the feedback of a drag.
    void PaintGrid(QPainter& Painter, const QRect& Clip);
    std::array<TPaintRegion, 4> PaintRegions(const TGridDrawInfo& D) const;
    void PaintRegionLines(QPainter& Painter, const TGridDrawInfo& D, const TPaintRegion& R);
    void PaintRegionCells(QPainter& Painter, const TGridDrawInfo& D, const TPaintRegion& R,
                          const QRect& Clip);
    TGridDrawState CellDrawState(const TPaintRegion& R, const TGridCoord& Cell,
                                 const TGridRect& Sel, bool Active) const;
    void PaintCell(QPainter& Painter, const TGridDrawInfo& D, const TPaintRegion& R,
                   const TGridCoord& Cell, const QRect& Rect, TGridDrawState State);
    void DrawCellEdge(QPainter& Painter, const TGridDrawInfo& D, const QRect& Rect, bool Sunken);
    void PaintRowFocusRect(QPainter& Painter);
    void FillBeyondCells(QPainter& Painter, const TGridDrawInfo& D);
    void ApplyScrollBarPolicy();
    int HorzPixelRange() const;

    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    std::vector<int> FColWidths;
    std::vector<int> FRowHeights;
    std::vector<TGridObjectRef> FColObjects;
    int FGridLineWidth = 1;
    TKVTGridOptions FOptions;
    QColor FColor;
    QColor FFixedColor;
    QColor FFixFixLineColor;
    QColor FVarFixLineColor;
    QColor FFixVarLineColor;
    QColor FVarVarLineColor;
    TKVTScrollStyle FScrollBars = ssBoth;
    TKVTBorderStyle FBorderStyle = bsSingle;
    bool FDefaultDrawing = true;
    TKVTEditingDirection FEditingDirection = diNone;
    bool FAutoShowPickList = true;
    bool FRightClickSelect = false;
    TGridObjectRef FTag;

    TGridCoord FCurrent{1, 1};
    TGridCoord FAnchor{1, 1};
    TGridCoord FTopLeft{1, 1};
    TGridState FGridState = TGridState::Normal;
    TGridCoord FPushedCell{-1, -1};
    bool FPressed = false;
    TKVTInplaceEdit* FInplaceEdit = nullptr; // a child widget, owned through its Qt parent
    TGridCoord FEditorCell{-1, -1};
    bool FEditorMode = false;
    bool FCanEditModify = true;
    int FColOffset = 0;
    bool FUpdatingScrollBars = false;

    // Sizing and moving by mouse.
    int FSizingIndex = 0;
    int FSizingPos = 0;
    int FSizingOfs = 0;
    int FMoveIndex = 0;
    int FMovePos = 0;
    QTimer* FScrollTimer = nullptr; // a child object
    QPoint FLastMouse;
    bool FFocusInside = false;
};

// Turns the grid's hooks into events.
class TKVTCustomDrawGrid : public TKVTCustomGrid {
    Q_OBJECT
public:
    using TKVTCustomGrid::TKVTCustomGrid;

    std::function<void(TKVTCustomGrid* Sender, int FromIndex, int ToIndex)> OnColumnMoved;
    std::function<void(TKVTCustomGrid* Sender, QPainter& Canvas, int ACol, int ARow,
                       const QRect& Rect, TGridDrawState State)>
        OnDrawCell;
    std::function<void(TKVTCustomGrid* Sender, int ACol, int ARow, std::string& Value)>
        OnGetEditMask;
    std::function<void(TKVTCustomGrid* Sender, int ACol, int ARow, std::string& Value)>
        OnGetEditText;
    std::function<void(TKVTCustomGrid* Sender, int FromIndex, int ToIndex)> OnRowMoved;
    std::function<void(TKVTCustomGrid* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;
    std::function<void(TKVTCustomGrid* Sender, int ACol, int ARow, const std::string& Value)>
        OnSetEditText;
    std::function<void(TKVTCustomGrid* Sender)> OnTopLeftChanged;

    void ClearHooks() override;

protected:
    void DrawCell(QPainter& Painter, int ACol, int ARow, const QRect& ARect,
                  TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    std::string GetEditText(int ACol, int ARow) override;
    std::string GetEditMask(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void TopLeftChanged() override;
};

// The draw grid that forms place; every property and event is public already.
class TKVTDrawGrid : public TKVTCustomDrawGrid {
    Q_OBJECT
public:
    using TKVTCustomDrawGrid::TKVTCustomDrawGrid;
};
