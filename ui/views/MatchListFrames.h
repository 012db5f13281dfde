#pragma once
// The lists of matches: the match filter view (the matches of a team, of two teams, of a stage
// or of a place, with the selector) and the match list of the whole tournament, day by day,
// with buttons to view, edit, add and delete a match.

#include <memory>
#include <string>

#include "model/Match.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/grid/StatGrid.h"
#include "ui/views/SimpleGridFrame.h"

class QComboBox;
class QLabel;
class QToolBar;
class QToolButton;
class TStage;

class TMatchFilterFrame : public TGridFrame {
    Q_OBJECT
public:
    TMatchFilterFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TMatchFilterFrame() override;

    void SetUpFilter() override;
    void UpdateComponents() override;
    void FreeObjects() override;
    void Calculate() override;
    void CreateReportObjects() override;
    bool IsNotEmpty() override { return FMatches.Count() > 0; }
    void UpdateContent() override;
    std::string ReportDetails(const std::string& Separator) const override;
    TLText TableStatus() const override;
    void SaveDumpToStream(TTextFileStream& Stream) override;
    void ItemRemoved(TKVTObject* Item) override;
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) override;

    // Presets of the openers. The selector's part of the record (stage to result mode).
    void SetSelector(const TMatchFilter& Record);
    // The teams of those names; a name no team has takes any team.
    void SetTeams(const std::string& First, const std::string& Second);
    // Every match of the team: open dates, every side, then SetTeam2.
    void SetTeam(const std::string& Name);
    // The team of that name against anyone, anywhere.
    void SetTeam2(const std::string& Name);
    // The matches of the stage, of every team.
    void SetStage(TStage* Stage);

    const TMatchList& Matches() const { return FMatches; }

    QLabel* lbFirstTeam;
    QComboBox* cbxFirstTeam;
    QLabel* lbSecondTeam;
    QComboBox* cbxSecondTeam;
    QLabel* lbLocation;
    QComboBox* cbxLocation;

private:
    TMatchList FMatches{nullptr};
};

// The match list's rows are days: a line under the last match of each day.
class TMatchListTable : public TStatGrid {
public:
    using TStatGrid::TStatGrid;

    void GetRowCSSClass(int Row, std::string& Class) override;
    // Whether the line under the row is drawn: under a fixed row, the last row and the last
    // match of a day.
    bool DayLineUnder(int Row) const;
    // The match of a body row; null for any other row.
    TMatch* RowMatch(int Row) const;
};

class TMatchListFrame : public TSimpleGridFrame {
    Q_OBJECT
public:
    TMatchListFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);

    TLText TableStatus() const override;
    void CreateReportObjects() override;
    bool IsNotEmpty() override;
    void UpdateContent() override;
    void ItemRemoved(TKVTObject* Item) override;

    // The buttons act on the match of the current row; a new match needs none.
    void btViewMatchClick();
    void btEditMatchClick();
    void btNewMatchClick();
    void btDeleteMatchClick();

    TMatchListTable& Table() const { return *FTable; }
    // The match of the current row, or null.
    TMatch* CurrentMatch() const;

    QToolBar* tbTableToolBar;
    QToolButton* btViewMatch;
    QToolButton* btEditMatch;
    QToolButton* btNewMatch;
    QToolButton* btDeleteMatch;

private:
    TMatchListTable* FTable; // owned by the frame's grid slot
};

// The openers of the registry: the match filter view (vkMatchList: a team's or a stage's
// matches, a filter's dates) and the tournament's match list (vkAllMatches).
void RegisterMatchListViews();
