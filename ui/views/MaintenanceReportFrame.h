#pragma once
// The missing-data report: every match of the tournament checked against the tracking records
// for data they require and the match lacks, one row per finding with the match it concerns.

#include <memory>
#include <string>

#include "model/Inspector.h"
#include "ui/frames/ObjectFrame.h"

class TKVTStringGrid;
class TStatGrid;
class TTextFileStream;

class TMaintenanceReportFrame : public TObjectFrame {
    Q_OBJECT
public:
    TMaintenanceReportFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);

    bool IsNotEmpty() override { return MessageCount() > 0; }
    void EmptyTable() override;
    void UpdateHeaders() override;
    void UpdateContent() override;
    void ResizeGrid() override;
    void LockReports() override;
    void FreeObjects() override;
    void FreeReportObjects() override;
    void Calculate() override;
    void CreateReportObjects() override;
    void UnlockReports() override;
    TLText TableStatus() const override;
    void SaveStatReport(const std::string& FileName) override;
    // The full update and, when there are findings, the table's text report.
    void SaveDumpToStream(TTextFileStream& Stream) override;
    // A match that goes takes its findings along; one that is replaced passes them on.
    void ItemRemoved(TKVTObject* Item) override;
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) override;

    const TTournamentInspector& Inspector() const { return FInspector; }
    // The findings shown, fewer than the check counted once a match went.
    int MessageCount() const { return static_cast<int>(FInspector.Messages().size()); }
    TStatGrid& Table() const { return *FTable; }

    TKVTStringGrid* Grid;

protected:
    void CycleAborted() override;

private:
    // The rows again from the findings kept, without a new check.
    void ShowFindings();

    TTournamentInspector FInspector;
    std::unique_ptr<TStatGrid> FTable;
};

// The report's opener in the views registry, in a plain view window.
void RegisterMaintenanceReport();
