#pragma once
// A plain view of one statistics table: an object frame without the selector and without a
// match filter, whose string grid fills the window.

#include <memory>

#include "ui/frames/ObjectFrame.h"

class TKVTStringGrid;
class TStatGrid;
class TTextFileStream;

class TSimpleGridFrame : public TObjectFrame {
    Q_OBJECT
public:
    TSimpleGridFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);

    void EmptyTable() override;
    void UpdateHeaders() override;
    void ResizeGrid() override;
    void LockReports() override;
    void FreeReportObjects() override;
    void UnlockReports() override;
    void SaveStatReport(const std::string& FileName) override;
    // The full update and, when there are rows, the table's text report.
    void SaveDumpToStream(TTextFileStream& Stream) override;

    TKVTStringGrid& Grid() const { return *FGrid; }
    TStatGrid* StatGrid() const { return FStatGrid.get(); }
    // The frame owns the table; views make it in their constructor or CreateReportObjects.
    void SetGrid(std::unique_ptr<TStatGrid> Table);

protected:
    void CycleAborted() override;

private:
    TKVTStringGrid* FGrid; // a child widget
    std::unique_ptr<TStatGrid> FStatGrid;
};
