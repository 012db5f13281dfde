#pragma once
// The match sheet: one match with its header and caption, the event list, the player
// statistics of each side, the team statistics and the comment, each on a page of its own.
// The engine writes the sheet; the view draws its cells by their style words.

#include <QRect>
#include <memory>
#include <string>

#include "model/Scores.h"
#include "stats/MatchSheet.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/grid/KVTGrid.h"
#include "ui/grid/StatGrid.h"

class QLabel;
class QPainter;
class QPlainTextEdit;
class QTabWidget;
class TMatch;
class TStdForm;

// The players of one side in the match.
class TPlayerStatsGrid : public TStatGrid {
public:
    TPlayerStatsGrid(TKVTStringGrid* Grid, TSide Side) : TStatGrid(Grid), Side(Side) {}

    TSide Side;
    bool Empty = true;
};

// The team statistics of both sides: the names wide, the values narrow.
class TTeamStatsGrid : public TStatGrid {
public:
    using TStatGrid::TStatGrid;
    void FormatColumn(int Col) override;

    bool Empty = true;
};

// The text and HTML table of rows of the event list: a spanning cell fills its row, a bottom
// line is a line of dashes in the text and a top border of the next row in HTML.
class TMatchSheetTextSaver : public ISavable {
public:
    explicit TMatchSheetTextSaver(const std::vector<TSheetRow>& Rows) : FRows(Rows) {}
    void Save(TTextFileStream& Stream, const std::string& Title,
              const std::string& Subtitle) override;

private:
    const std::vector<TSheetRow>& FRows;
};

class TMatchSheetHTMLSaver : public ISavable {
public:
    explicit TMatchSheetHTMLSaver(const std::vector<TSheetRow>& Rows) : FRows(Rows) {}
    void Save(TTextFileStream& Stream, const std::string& Title,
              const std::string& Subtitle) override;

private:
    const std::vector<TSheetRow>& FRows;
};

class TMatchFrame : public TObjectFrame {
    Q_OBJECT
public:
    TMatchFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TMatchFrame() override;

    // The match shown from now on; the event list's page comes to the front.
    void SetMatch(TMatch* Match);
    TMatch* Match() const { return FMatch; }
    const TMatchSheet& Sheet() const { return FSheet; }

    void LockReports() override;
    void FreeReportObjects() override;
    void CreateReportObjects() override;
    // The sheet, then the player and team tables; a page without rows is hidden.
    void UpdateReports() override;
    void UpdateHeaders() override;
    void UpdateContent() override;
    void ResizeGrid() override;
    void UnlockReports() override;
    // The header names the match; the details its stage and date.
    std::string ReportHeader(const std::string& Separator) const override;
    std::string ReportDetails(const std::string& Separator) const override;
    // The report of the page shown.
    void SaveStatReport(const std::string& FileName) override;
    // The match leaves the tournament: the sheet closes. A replaced match is followed.
    void ItemRemoved(TKVTObject* Item) override;
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) override;

    TPlayerStatsGrid& HostTable() const { return *FHostTable; }
    TPlayerStatsGrid& GuestTable() const { return *FGuestTable; }
    TTeamStatsGrid& TeamTable() const { return *FTeamTable; }

    QLabel* lbMatchHeader;
    QLabel* lbMatchName1;
    QLabel* lbMatchName2;
    QTabWidget* pcMatch;
    QWidget* tsMain;
    QWidget* tsHostTeam;
    QWidget* tsGuestTeam;
    QWidget* tsTeamStats;
    QWidget* tsComment;
    TKVTStringGrid* sgMatchInfo;
    TKVTStringGrid* sgHost;
    TKVTStringGrid* sgGuest;
    TKVTStringGrid* sgTeamStats;
    QPlainTextEdit* meComment;

protected:
    void CycleAborted() override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void UpdateMatchInfo();
    // The caption on one line when it fits the frame, else split after the host.
    void LayoutCaption();
    void FitInfoColumns();
    void sgMatchInfoDrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect);
    void FillPlayerGrid(TPlayerStatsGrid& Table);
    void FillTeamGrid();
    // The tables in the order their pages stand.
    std::vector<TStatGrid*> Tables() const;
    std::string PageCaption(QWidget* Page) const;

    TMatch* FMatch = nullptr; // not owned
    TMatchSheet FSheet;
    std::unique_ptr<TPlayerStatsGrid> FHostTable;
    std::unique_ptr<TPlayerStatsGrid> FGuestTable;
    std::unique_ptr<TTeamStatsGrid> FTeamTable;
};

// The sheet's window at the left of the view area, not yet shown.
TStdForm* OpenMatchForm(TMatch* Match);
// The opener of the registry: vkMatchSheet on a match.
void RegisterMatchSheetView();
