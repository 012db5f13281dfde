#pragma once
// The missing-data report: every match of the tournament checked against the tracking records
// for data they require and the match lacks, one row per finding with the match it concerns.

#include <memory>

#include "model/Inspector.h"
#include "ui/views/SimpleGridFrame.h"

class TMaintenanceReportFrame : public TSimpleGridFrame {
    Q_OBJECT
public:
    TMaintenanceReportFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);

    bool IsNotEmpty() override { return MessageCount() > 0; }
    void UpdateContent() override;
    void FreeObjects() override;
    void Calculate() override;
    void CreateReportObjects() override;
    TLText TableStatus() const override;
    // A match that goes takes its findings along; one that is replaced passes them on.
    void ItemRemoved(TKVTObject* Item) override;
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) override;

    const TTournamentInspector& Inspector() const { return FInspector; }
    // The findings shown, fewer than the check counted once a match went.
    int MessageCount() const { return static_cast<int>(FInspector.Messages().size()); }

protected:
    void CycleAborted() override;

private:
    // The rows again from the findings kept, without a new check.
    void ShowFindings();

    TTournamentInspector FInspector;
};

// The report's opener in the views registry, in a plain view window.
void RegisterMaintenanceReport();
