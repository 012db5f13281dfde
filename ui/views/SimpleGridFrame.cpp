#include "ui/views/SimpleGridFrame.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "model/Errors.h"
#include "model/TextFile.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/StatGrid.h"
#include "ui/grid/StringGrid.h"

namespace {

constexpr std::uint32_t Silver = 0xC0C0C0;

} // namespace

TSimpleGridFrame::TSimpleGridFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TObjectFrame(Owner, std::move(Host)) {
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    FGrid = new TKVTStringGrid(this);
    FGrid->setObjectName("Grid");
    FGrid->SetColCount(10);
    FGrid->SetDefaultIndent(3);
    FGrid->SetDefaultRowHeight(17);
    FGrid->SetFixVarLineColor(BGRColor(Silver));
    FGrid->SetVarFixLineColor(BGRColor(Silver));
    Layout->addWidget(FGrid, 1);
    InstallGridHandlers(*FGrid);
}

void TSimpleGridFrame::SetGrid(std::unique_ptr<TStatGrid> Table) {
    FStatGrid = std::move(Table);
}

void TSimpleGridFrame::EmptyTable() {
    if (FStatGrid)
        FStatGrid->ClearRows();
}

void TSimpleGridFrame::UpdateHeaders() {
    WriteColumnHeaders(*FGrid);
}

void TSimpleGridFrame::ResizeGrid() {
    if (FStatGrid)
        FStatGrid->FormatColumns();
}

void TSimpleGridFrame::LockReports() {
    if (FStatGrid)
        FStatGrid->BeginUpdate();
}

void TSimpleGridFrame::FreeReportObjects() {
    if (FStatGrid)
        FStatGrid->FreeColumnObjects();
}

void TSimpleGridFrame::UnlockReports() {
    if (FStatGrid)
        FStatGrid->EndUpdate(IsNotEmpty());
}

void TSimpleGridFrame::CycleAborted() {
    TObjectFrame::CycleAborted();
    if (!FStatGrid)
        return;
    // Rows may still point at objects the failed step freed: none may stay clickable.
    FStatGrid->ClearRows();
    FStatGrid->EndUpdate(false);
}

void TSimpleGridFrame::SaveStatReport(const std::string& FileName) {
    if (!FStatGrid)
        throw EKVTInternalError();
    SaveGridReport(*FStatGrid, FileName, FrameTitle(), ReportHeader(" - "), ReportDetails(" / "));
}

void TSimpleGridFrame::SaveDumpToStream(TTextFileStream& Stream) {
    FullUpdate();
    if (IsNotEmpty() && FStatGrid)
        WriteTextReport(*FStatGrid, Stream, FrameTitle(), ReportHeader(" - "),
                        ReportDetails(" / "));
    QCoreApplication::processEvents();
}
