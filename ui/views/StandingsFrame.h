#pragma once
// The standings of a round-robin stage at a date: the tie-broken table with its promotion and
// relegation bands and its corrections, and the cross table of every match between two teams.
// The engine computes the standings; the view shows them.

#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Match.h"
#include "model/PackedDate.h"
#include "model/Persons.h"
#include "stats/Standings.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/grid/StatGrid.h"

class QLabel;
class QMenu;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TKVTDatePicker;
class TRoundRobinStage;
class TRoundRobinStandingsFrame;

// The matches of one cross-table cell: those the row team played against the column team.
class TH2HMatchList : public TMatchList {
public:
    TH2HMatchList(TTeam* RowTeam, TTeam* ColTeam);

    TTeam* RowTeam() const { return FRowTeam; }
    TTeam* ColTeam() const { return FColTeam; }

private:
    TTeam* FRowTeam; // not owned
    TTeam* FColTeam; // not owned
};

// The cross table's model: a cell's lines are its matches' scores, in the order of its list.
class TMatchGridTable : public TStatGrid {
public:
    TMatchGridTable(TKVTStringGrid* Grid, TStage* Stage) : TStatGrid(Grid), Stage(Stage) {}

    TStage* Stage; // the stage shown; not owned

    // The match of the cell line under the point, for a data cell.
    TKVTObject* GetClickObject(TGridCoord Cell, QPoint Point) override;
    // A data cell's list of matches.
    TKVTObject* GetPopupObject(TGridCoord Cell, QPoint Point) override;
    void GetColumnCSSClass(int Col, int Row, std::string& Class) override;
    // Every line of a data cell ended by "<BR>"; a borrowed match's line in its span.
    void GetCellHTML(int Col, int Row, std::string& HTML) override;

    // Not a team against itself, not a header or a team column.
    static bool IsDataCell(int Col, int Row) { return Col > 1 && Row > 0 && Col != Row + 1; }
    static bool IsDiagonalCell(int Col, int Row) { return Row > 0 && Col == Row + 1; }
    // The cell's matches, when it has a list.
    TH2HMatchList* CellList(int Col, int Row) const;
    // Whether the match counts here only because its stage's results are borrowed.
    bool IsBorrowed(const TMatch* Match) const;
    // One line per match of the cell, an empty score keeping its line.
    static std::vector<std::string> CellLines(const std::string& Text, int MatchCount);
    // The height of one line of a cell.
    int LineHeight() const;
};

// The base of the views of one stage at a date.
class TStandingsFrame : public TObjectFrame {
    Q_OBJECT
public:
    TStandingsFrame(QWidget* Owner, const TPackedDate& Date, TStage* Stage,
                    std::unique_ptr<TFrameParent> Host);

    // A stage path is the user's data, not a label key: it is not translated.
    void UpdateComponents() override;
    std::string ReportHeader(const std::string& Separator) const override;
    void ItemRemoved(TKVTObject* Item) override;
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) override;
    void SaveDumpToStream(TTextFileStream& Stream) override;
    virtual void CreateDump(TTextFileStream& Stream) { (void)Stream; }

    TStage* GetStage() const { return FStage; }
    TPackedDate Date() const;

    QWidget* pnMain;
    QLabel* lbDate;
    TKVTDatePicker* dtpDate;

protected:
    // The stage is now Stage (the old one was replaced).
    virtual void StageChanged() {}
    // Where the views put their pages, below the date.
    QVBoxLayout* ContentLayout() const { return FLayout; }

    std::uint8_t FStageKind = 0;

private:
    TStage* FStage; // not owned
    QVBoxLayout* FLayout;
};

class TRoundRobinStandingsFrame : public TStandingsFrame {
    Q_OBJECT
public:
    TRoundRobinStandingsFrame(QWidget* Owner, const TPackedDate& Date, TStage* Stage,
                              std::unique_ptr<TFrameParent> Host);
    ~TRoundRobinStandingsFrame() override;

    bool IsNotEmpty() override { return FTeams.Count() > 0; }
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
    void AfterUpdate() override;
    TLText TableStatus() const override;
    void SaveStatReport(const std::string& FileName) override;
    void CreateDump(TTextFileStream& Stream) override;

    // The context entries of a cross-table cell.
    virtual void PopupMatchList(TH2HMatchList* MatchList, QMenu* Menu);

    void btEditTableClick();
    void btCorrectPointsClick();
    void MatchGridCellPushed(int ACol, int ARow);
    // The frame's double click, then a team's own cell highlights the team.
    void MatchGridDblClick(const QPoint& Pos);
    // A new match of the stage between a cell's row team, as host, and its column team.
    void pmMatchListNewMatch(TTeam* Host, TTeam* Guest);

    bool AutoCalculated() const { return FAutoCalculated; }
    const std::string& CorrectionsText() const { return FCorrectionsText; }
    bool AllMatchesInCell() const { return FAllMatchesInCell; }
    int PushedTeamRow() const { return FPushedTeamRow; }
    const TTeamList& Teams() const { return FTeams; }
    // The lines of the standings shown, as the engine computed them.
    const std::vector<TStandingsRow>& Rows() const { return FRows; }
    const TMatchList& Matches() const { return FMatches; }
    TStatGrid& Table() const { return *FTable; }
    TMatchGridTable& MatchTable() const { return *FMatchTable; }
    TRoundRobinStage* RoundRobinStage() const;

    QTabWidget* pcTable;
    QWidget* tsTable;
    QWidget* tsMatchGrid;
    TKVTStringGrid* sgTable;
    TKVTStringGrid* sgMatchGrid;
    QPushButton* btEditTable;
    QPushButton* btCorrectPoints;
    QPlainTextEdit* meComment;

protected:
    void StageChanged() override;
    void CycleAborted() override;
    void sgGetTextStyle(TKVTStringGrid& Grid, int ACol, int ARow, QColor& BkColor,
                        QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                        unsigned State) override;
    void sgMainGetTextStyle(int ARow, QColor& BkColor, unsigned State);
    void MatchGridGetTextStyle(int ACol, int ARow, QColor& BkColor, unsigned State);
    void MatchGridDrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect,
                           unsigned State);

private:
    // The table of the page shown, and its caption without the hot-key mark.
    TStatGrid& ActiveTable() const;
    std::string PageCaption(QWidget* Page) const;
    void ShowMatchListPopup(TH2HMatchList* MatchList, const QPoint& GlobalPos);
    // Takes the cell lists out of the grid before they are freed.
    void FreeCellLists();
    void AppendToCell(int Col, int Row, TMatch* Match, TSide Side);

    bool FAutoCalculated = true;
    std::string FCorrectionsText;
    std::unique_ptr<TStatGrid> FTable;
    std::unique_ptr<TMatchGridTable> FMatchTable;
    TMatchList FMatches{nullptr};
    std::int32_t FPushedTeamRow = -1;
    bool FAllMatchesInCell = true;
    TTeamList FTeams{nullptr, TListOwnership::Shares};
    std::vector<TStandingsRow> FRows;
    std::vector<std::unique_ptr<TH2HMatchList>> FCellLists;
    QPoint FMatchGridDownPos;
};

// The dialogs of the stored table and of the points corrections, once they exist; each gets
// the view and its stage. The table's dialog takes the view's Rows, never its cells.
using TStandingsEditor =
    std::function<void(TRoundRobinStandingsFrame& View, TRoundRobinStage& Stage)>;
void SetTableEditor(TStandingsEditor Editor);
void SetCorrectionsEditor(TStandingsEditor Editor);

// The editor for a new match of the stage between the two teams, the first as host.
void NewMatchBetween(TStage* Stage, TTeam* Host, TTeam* Guest);

// The standings opener of the views registry: a round-robin stage at the filter's upper date,
// or, without a filter, as it stands with every match.
void RegisterStandingsView();
