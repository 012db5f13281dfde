#pragma once
// A plain view of one statistics table: an object frame without the selector and without a
// match filter, whose string grid fills the window.

#include <memory>

#include "ui/frames/ObjectFrame.h"

class TKVTStringGrid;
class TTextFileStream;

class TSimpleGridFrame : public TOwnedTableFrame<TObjectFrame> {
    Q_OBJECT
public:
    TSimpleGridFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);

    void UpdateHeaders() override;
    // The full update and, when there are rows, the table's text report.
    void SaveDumpToStream(TTextFileStream& Stream) override { DumpTable(Stream); }

    TKVTStringGrid& Grid() const { return *FGrid; }

private:
    TKVTStringGrid* FGrid; // a child widget
};
