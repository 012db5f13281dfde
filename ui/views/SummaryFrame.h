#pragma once
// Tournament summary: the filtered matches on three pages, the event totals with their averages
// per match, the same events of the host and the guest sides, and how often each final score
// came up.

#include <array>
#include <memory>
#include <string>

#include "ui/frames/ObjectFrame.h"

class QCheckBox;
class QTabWidget;
struct TTournamentSummaries;

class TSummaryFrame : public TStatFrame {
    Q_OBJECT
public:
    TSummaryFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TSummaryFrame() override;

    void LockReports() override;
    void FreeReportObjects() override;
    void Calculate() override;
    void CreateReportObjects() override;
    void EmptyTable() override;
    void UpdateHeaders() override;
    void UpdateContent() override;
    void ResizeGrid() override;
    void UnlockReports() override;
    // The table of the page shown.
    void SaveStatReport(const std::string& FileName) override;
    // All three tables, after a full update.
    void SaveDumpToStream(TTextFileStream& Stream) override;

    const TTournamentSummaries& Summaries() const { return *FSummaries; }
    TStatGrid& EventsTable() const { return *FEvents; }
    TStatGrid& HostGuestTable() const { return *FHostGuest; }
    TStatGrid& ScoresTable() const { return *FScores; }

    QTabWidget* pcSummary;
    QWidget* tsEvents;
    QWidget* tsHostGuest;
    QWidget* tsResults;
    TKVTStringGrid* sgEvents;
    TKVTStringGrid* sgHostGuest;
    TKVTStringGrid* sgScores;
    QCheckBox* chbMirror;

protected:
    void CycleAborted() override;

private:
    // The tables in the order of their pages.
    std::array<TStatGrid*, 3> AllTables() const;
    TStatGrid& ActiveTable() const;
    // The header of a report of the page's table.
    std::string PageHeader(QWidget* Page) const;

    std::unique_ptr<TStatGrid> FEvents;
    std::unique_ptr<TStatGrid> FHostGuest;
    std::unique_ptr<TStatGrid> FScores;
    std::unique_ptr<TTournamentSummaries> FSummaries;
};
