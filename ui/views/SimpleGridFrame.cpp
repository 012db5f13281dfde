/*
 * Builds the plain table view: a vertical layout without margins or spacing holds one string grid,
 * which takes all the stretch and gets the frame's grid handlers. Header updates write the column
 * headers into that same grid.
 */
#include "ui/views/SimpleGridFrame.h"

#include <QVBoxLayout>

#include "ui/frames/FrameHost.h"
#include "ui/grid/StringGrid.h"

namespace {

constexpr std::uint32_t Silver = 0xC0C0C0;

} // namespace

TSimpleGridFrame::TSimpleGridFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TOwnedTableFrame(Owner, std::move(Host)) {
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

void TSimpleGridFrame::UpdateHeaders() {
    WriteColumnHeaders(*FGrid);
}
