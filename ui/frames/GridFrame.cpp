// The grid views' part of the framework: the grid frame, the shared grid handlers, the cell
// writers and the report files.
#include <QCoreApplication>
#include <QCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "model/Errors.h"
#include "model/Items.h"
#include "model/Persons.h"
#include "model/StatInfo.h"
#include "model/TextFile.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "ui/base/Guarded.h"
#include "ui/base/Navigation.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/grid/GridReports.h"
#include "ui/grid/StatGrid.h"
#include "ui/grid/StringGrid.h"

namespace {

// The cursor's current position in viewport coordinates, the same kind of point the grid's mouse
// events give.
QPoint MouseInGrid(const TKVTStringGrid& Grid) {
    return Grid.viewport()->mapFromGlobal(QCursor::pos());
}

// The statistics table held in the grid's tag; the helpers below treat null as a grid without a
// table and give no object.
TStatGrid* TableOf(const TKVTStringGrid& Grid) {
    return Grid.Tag<TStatGrid>();
}

// MouseCoord turns the viewport point into a cell; the table is asked which object a click there
// opens, with the raw point passed along.
TKVTObject* ClickObjectAt(const TKVTStringGrid& Grid, const QPoint& Pos) {
    TStatGrid* Table = TableOf(Grid);
    if (!Table)
        return nullptr;
    return Table->GetClickObjectAt(Grid.MouseCoord(Pos.x(), Pos.y()), Pos);
}

// As ClickObjectAt, but the table's own answer for a context menu.
TKVTObject* PopupObjectAt(const TKVTStringGrid& Grid, const QPoint& Pos) {
    TStatGrid* Table = TableOf(Grid);
    if (!Table)
        return nullptr;
    return Table->GetPopupObjectAt(Grid.MouseCoord(Pos.x(), Pos.y()), Pos);
}

} // namespace

// ---- Grid handlers ---------------------------------------------------------------------------

void TObjectFrame::InstallGridHandlers(TKVTStringGrid& Grid) {
    FHookedGrids.Add(&Grid);
    // The hooks capture the grid's address and this; noting the grid above lets the frame empty
    // them when it goes.
    TKVTStringGrid* G = &Grid;
    Grid.OnMouseMove = [this, G](TKVTCustomGrid*, Qt::KeyboardModifiers, int X, int Y) {
        // Guarded reports a failure of the handler instead of letting it leave through the grid's
        // event code.
        Guarded(this, [&] { sgMouseMove(*G, QPoint(X, Y)); });
    };
    Grid.OnMouseDown = [this](TKVTCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int X,
                              int Y) {
        // Kept for OnDblClick, whose hook gets no coordinates.
        FMouseDownPos = QPoint(X, Y);
        // A release that ended a double click elsewhere never came: this press starts afresh.
        FIgnoreNextMouseUp = false;
    };
    // The grid's double click names no point: it is where the second press was.
    Grid.OnDblClick = [this, G](TKVTCustomGrid*) {
        Guarded(this, [&] { sgDblClick(*G, FMouseDownPos); });
    };
    Grid.OnMouseUp = [this, G](TKVTCustomGrid*, Qt::MouseButton Button, Qt::KeyboardModifiers,
                               int X, int Y) {
        Guarded(this, [&] { sgMouseUp(*G, Button, QPoint(X, Y)); });
    };
    Grid.OnTopLeftChanged = [this, G](TKVTCustomGrid*) {
        Guarded(this, [&] { sgTopLeftChanged(*G); });
    };
    Grid.OnGetTextStyle = [this, G](TKVTCustomGrid*, int ACol, int ARow, QColor& BkColor,
                                    QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                                    TGridDrawState State) {
        sgGetTextStyle(*G, ACol, ARow, BkColor, TextColor, TextAlign, TextIndent, State);
    };
}

// Sets the cursor for the object under the mouse, through the table when there is one and the
// arrow otherwise, then hands that object, null included, to the host. sgMouseUp later reads the
// cursor shape this leaves behind.
void TObjectFrame::sgMouseMove(TKVTStringGrid& Grid, const QPoint& Pos) {
    TKVTObject* Object = ClickObjectAt(Grid, Pos);
    if (TStatGrid* Table = TableOf(Grid))
        Table->SetHoverCursor(Object);
    else
        Grid.viewport()->setCursor(Qt::ArrowCursor);
    Host()->ShowHoverObject(this, Object);
}

// Without web navigation a double click opens the object; with it a single release does
// (sgMouseUp), so only the pair's closing release is swallowed here.
void TObjectFrame::sgDblClick(TKVTStringGrid& Grid, const QPoint& Pos) {
    if (WebNavigationOn()) {
        // The first click of the pair has opened the object already; the release that ends
        // the pair must not open it a second time.
        FIgnoreNextMouseUp = true;
        return;
    }
    OpenObject(ClickObjectAt(Grid, Pos));
}

void TObjectFrame::sgMouseUp(TKVTStringGrid& Grid, Qt::MouseButton Button, const QPoint& Pos) {
    // Reads and clears the flag in one step, so exactly one release is dropped.
    if (std::exchange(FIgnoreNextMouseUp, false))
        return;
    // The right button never opens: it only shows a context menu, and only when the table names an
    // object for one.
    if (Button == Qt::RightButton) {
        TKVTObject* Object = PopupObjectAt(Grid, Pos);
        if (!Object)
            return;
        Grid.viewport()->setCursor(Qt::ArrowCursor);
        ShowObjectPopup(Object, Grid.viewport()->mapToGlobal(Pos));
        return;
    }
    // Any other button opens only with web navigation on and while the cursor is the pointing
    // hand; that cursor, set by sgMouseMove through the table, is the only record of what the
    // hover found.
    if (!WebNavigationOn() || Grid.viewport()->cursor().shape() != Qt::PointingHandCursor)
        return;
    OpenObject(ClickObjectAt(Grid, Pos));
}

void TObjectFrame::sgTopLeftChanged(TKVTStringGrid& Grid) {
    // Scrolling moves other cells under a mouse that stayed still, so the hover step is rerun at
    // the cursor; a grid whose mouse-move hook was emptied is left alone.
    if (Grid.OnMouseMove)
        sgMouseMove(Grid, MouseInGrid(Grid));
}

void TObjectFrame::sgGetTextStyle(TKVTStringGrid& Grid, int ACol, int ARow, QColor& BkColor,
                                  QColor&, Qt::Alignment& TextAlign, int& TextIndent,
                                  TGridDrawState State) {
    // Fixed columns below the fixed rows get their own background; the value has the same byte in
    // every channel, so channel order does not change it.
    if (ACol < Grid.FixedCols() && ARow >= Grid.FixedRows())
        BkColor = BGRColor(0xF0F0F0);
    // Only columns with a TGridColumn descriptor get an offset and alignment; GetStatCellTextPos
    // starts from the grid's indent and left alignment and may change both.
    if (Grid.GetColObject<TGridColumn>(ACol)) {
        int Offset = TextIndent;
        std::uint8_t Alignment = caLeft;
        GetStatCellTextPos(&Grid, ACol, ARow, Offset, Alignment);
        TextIndent = Offset;
        TextAlign = Alignment == caRight    ? Qt::AlignRight
                    : Alignment == caCenter ? Qt::AlignHCenter
                                            : Qt::AlignLeft;
    }
    const TStatGrid* Table = TableOf(Grid);
    if (!Table)
        return;
    // The summary rows are the last SummaryRows rows, never reaching into the fixed rows: with 20
    // rows, 1 fixed and 2 summary rows they start at 18; with 0 summary rows at 20, so none; with
    // 30 at 1.
    const int FirstSummary = std::max(Grid.FixedRows(), Grid.RowCount() - Table->SummaryRows);
    if (ARow >= FirstSummary && !(State & gdSelected))
        BkColor = BGRColor(0xE0E0E0);
}

// ---- Cell writers ----------------------------------------------------------------------------

void TObjectFrame::SetStatStr(TKVTStringGrid& Grid, int Col, const std::string& Text, int Row) {
    Grid.SetCells(Col, Row, Text);
}

void TObjectFrame::SetStatCell(TKVTStringGrid& Grid, int Col, TStatItem* Object, int Row) {
    const TGridColumn* Column = Grid.GetColObject<TGridColumn>(Col);
    // A missing descriptor, a descriptor without its main statistic, or a null item is a
    // programming error, not an empty cell.
    if (!Column || !Column->Main || !Object)
        throw EKVTInternalError();
    Grid.SetCells(Col, Row, Object->GetStatValue(*Column->Main));
}

void TObjectFrame::SetItemCell(TKVTStringGrid& Grid, int Col, TItem* Item, int Row) {
    // A null item leaves an empty cell; an invalid one still shows its caption, but no object is
    // stored in the cell.
    Grid.SetCells(Col, Row, Item ? Item->GetCaption() : std::string());
    Grid.SetObjects(Col, Row, Item && Item->IsValid() ? Item : nullptr);
}

void TObjectFrame::SetPlayerRefCell(TKVTStringGrid& Grid, int Col, TItem* PlayerRef, int Row) {
    Grid.SetCells(Col, Row, PlayerCaption(PlayerRef));
    Grid.SetObjects(Col, Row, IsValidPlayer(PlayerRef) ? PlayerRef : nullptr);
}

void TObjectFrame::ForgetCellObject(TKVTStringGrid& Grid, const TKVTObject* Object) {
    if (!Object)
        return;
    // Every cell, fixed ones included, is checked by address only; the object itself is never
    // dereferenced.
    for (int R = 0; R < Grid.RowCount(); ++R)
        for (int C = 0; C < Grid.ColCount(); ++C)
            if (Grid.Objects(C, R) == Object)
                Grid.SetObjects(C, R, nullptr);
}

void TObjectFrame::WriteColumnHeaders(TKVTStringGrid& Grid) {
    const TTournament* Tournament = FrameTournament();
    // Without an open tournament the header row is left as it is, not cleared.
    if (!Tournament)
        return;
    const TTourOptions& Options = Tournament->Options();
    for (int C = 0; C < Grid.ColCount(); ++C) {
        const TGridColumn* Column = Grid.GetColObject<TGridColumn>(C);
        Grid.SetCells(C, 0,
                      Column && Column->Main ? Options.GetColumnCaption(*Column->Main)
                                             : std::string());
    }
}

TGridColumn* TObjectFrame::CreateColumn(TKVTStringGrid& Grid, int Col, const TStatInfo& Main) {
    // The grid's table owns the descriptors of its columns.
    TStatGrid* Table = TableOf(Grid);
    if (!Table)
        throw EKVTInternalError();
    return Table->CreateColumn(Col, Main);
}

// ---- Reports ---------------------------------------------------------------------------------

void TObjectFrame::WriteTextReport(TStatGrid& Table, TTextFileStream& Stream,
                                   const std::string& Title, const std::string& Header,
                                   const std::string& Details) {
    ::WriteTextReport(*Table.TextSaver, Stream, Title, Header, Details);
}

void TObjectFrame::WriteHTMLReport(TStatGrid& Table, TTextFileStream& Stream,
                                   const std::string& Title, const std::string& Header,
                                   const std::string& Details) {
    ::WriteHTMLReport(*Table.HTMLSaver, Stream, Title, Header, Details);
}

// Both savers are dereferenced without a check, so a table must have both before any report is
// written.
void TObjectFrame::SaveGridReport(TStatGrid& Table, const std::string& FileName,
                                  const std::string& Title, const std::string& Header,
                                  const std::string& Details) {
    ::SaveGridReport(*Table.HTMLSaver, *Table.TextSaver, FileName, Title, Header, Details);
}

// ---- TGridFrame ------------------------------------------------------------------------------

TGridFrame::TGridFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TOwnedTableFrame(Owner, std::move(Host)) {
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    FPanel = new QWidget(this);
    FPanel->setObjectName("pnMain");
    Layout->addWidget(FPanel);
    FGrid = new TKVTStringGrid(this);
    FGrid->setObjectName("Grid");
    FGrid->SetColCount(10);
    FGrid->SetDefaultIndent(3);
    FGrid->SetDefaultRowHeight(17);
    FGrid->SetOptions(FGrid->Options() + goFixedVertLine + goFixedHorzLine + goFixFix3D +
                      goVarFix3D + goFixVar3D);
    Layout->addWidget(FGrid, 1);
    InstallGridHandlers(*FGrid);
}

void TGridFrame::AfterConstruction() {
    TStatFrame::AfterConstruction();
    // The grid was made before the views put their fields on the panel.
    QWidget* LastField = nullptr;
    // Walks the whole focus chain from the panel back round to it and keeps the last descendant of
    // the panel that takes Tab focus; with none, the Tab order is left unchanged.
    for (QWidget* W = FPanel->nextInFocusChain(); W != FPanel; W = W->nextInFocusChain())
        if ((W->focusPolicy() & Qt::TabFocus) && FPanel->isAncestorOf(W))
            LastField = W;
    if (LastField)
        QWidget::setTabOrder(LastField, FGrid);
}

void TGridFrame::UpdateHeaders() {
    WriteColumnHeaders(*FGrid);
}

// ---- TOwnedTableFrame ------------------------------------------------------------------------

template <class Base>
TOwnedTableFrame<Base>::TOwnedTableFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : Base(Owner, std::move(Host)) {}

// Defaulted here, where TStatGrid is complete, so the unique_ptr can delete the table.
template <class Base> TOwnedTableFrame<Base>::~TOwnedTableFrame() = default;

template <class Base> void TOwnedTableFrame<Base>::SetGrid(std::unique_ptr<TStatGrid> Table) {
    FStatGrid = std::move(Table);
}

// Each table step below does nothing while the frame has no table yet.
template <class Base> void TOwnedTableFrame<Base>::EmptyTable() {
    if (FStatGrid)
        FStatGrid->ClearRows();
}

template <class Base> void TOwnedTableFrame<Base>::ResizeGrid() {
    if (FStatGrid)
        FStatGrid->FormatColumns();
}

template <class Base> void TOwnedTableFrame<Base>::LockReports() {
    if (FStatGrid)
        FStatGrid->BeginUpdate();
}

template <class Base> void TOwnedTableFrame<Base>::FreeReportObjects() {
    if (FStatGrid)
        FStatGrid->FreeColumnObjects();
}

// The table is told whether the frame has rows to show.
template <class Base> void TOwnedTableFrame<Base>::UnlockReports() {
    if (FStatGrid)
        FStatGrid->EndUpdate(this->IsNotEmpty());
}

template <class Base> void TOwnedTableFrame<Base>::CycleAborted() {
    // The base part first: the frame stops being busy and the host is updated before the table is
    // touched.
    Base::CycleAborted();
    if (!FStatGrid)
        return;
    // Rows may still point at objects the failed step freed: none may stay clickable.
    FStatGrid->ClearRows();
    // Closes the table's update the way an empty frame's unlock would.
    FStatGrid->EndUpdate(false);
}

template <class Base> void TOwnedTableFrame<Base>::SaveStatReport(const std::string& FileName) {
    if (!FStatGrid)
        throw EKVTInternalError();
    TObjectFrame::SaveGridReport(*FStatGrid, FileName, this->FrameTitle(),
                                 this->ReportHeader(" - "), this->ReportDetails(" / "));
}

template <class Base> void TOwnedTableFrame<Base>::DumpTable(TTextFileStream& Stream) {
    // A failed update throws out of here, so neither the report nor the event processing below
    // happens.
    this->FullUpdate();
    if (this->IsNotEmpty() && FStatGrid)
        TObjectFrame::WriteTextReport(*FStatGrid, Stream, this->FrameTitle(),
                                      this->ReportHeader(" - "), this->ReportDetails(" / "));
    // Pending events, repaints among them, are handled before the caller goes on.
    QCoreApplication::processEvents();
}

// Explicit instantiations for the header's extern template declarations, since the member
// definitions live only in this file.
template class TOwnedTableFrame<TObjectFrame>;
template class TOwnedTableFrame<TStatFrame>;

void TGridFrame::CreateDump(TTextFileStream& Stream) {
    // When the window has a selector it first shows this frame's filter; without a selector host
    // or selector frame the dump goes ahead anyway.
    if (TSelectorParent* Selector = SelectorHost())
        if (ISelectorFrame* Frame = Selector->GetSelectorFrame())
            Frame->UpdateFormFilter(Filter());
    DumpTable(Stream);
}
