#pragma once
// Runs of consecutive matches with a property: a team's results, optionally with conditions on
// the goals, and a player's matches with one kind of event. A click on a streak shows its
// matches.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/frames/ObjectFrame.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TItemList;
class TStatInfo;

// What both views share: the row list, the current-only choice and the date columns.
class TStreaksFrame : public TGridFrame {
    Q_OBJECT
public:
    TStreaksFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TStreaksFrame() override;

    void FreeObjects() override;
    bool IsNotEmpty() override;
    std::string ReportDetails(const std::string& Separator) const override;
    // The rows point at teams, players, stages and matches: whatever leaves the tournament,
    // they go until the next update.
    void ItemRemoved(TKVTObject* Item) override;
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) override;

    const TItemList& Rows() const { return *FRows; }

    QCheckBox* chbCurrent;

protected:
    // The eight condition bytes of the controls.
    virtual std::array<std::uint8_t, 8> StreakFlags() const = 0;
    // The start and, unless only current streaks are shown, the end of a streak.
    void SetDateCells(int Col, int Row, const TPackedDate& First, const TPackedDate& Last);
    // Creates chbCurrent; the view places it.
    void NewCurrentBox();

    std::unique_ptr<TItemList> FRows;

private:
    void DropRows();
};

// Every team's runs of results.
class TTStreaksFrame : public TStreaksFrame {
    Q_OBJECT
public:
    TTStreaksFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);

    void Calculate() override;
    void CreateReportObjects() override;
    void UpdateContent() override;
    std::string ReportHeader(const std::string& Separator) const override;
    void SaveDumpToStream(TTextFileStream& Stream) override;
    void ClickTeamStreak(TTeamStreak* Row) override;
    void PopupTeamStreak(TTeamStreak* Row, QMenu* Menu) override;

    QToolButton* sbAll;
    QCheckBox* chbWin;
    QCheckBox* chbDraw;
    QCheckBox* chbLoss;
    QCheckBox* chbNoGoalsScored;
    QCheckBox* chbGoalsScored;
    QCheckBox* chbNoGoalsConceded;
    QCheckBox* chbGoalsConceded;

protected:
    std::array<std::uint8_t, 8> StreakFlags() const override;

private:
    void sbAllClick();
    void chbResultClick(QCheckBox* Box);
    // Checking one box of a pair unchecks the other.
    void chbGoalsClick(QCheckBox* Box, QCheckBox* Other);
    std::array<QCheckBox*, 3> ResultBoxes() const { return {chbWin, chbDraw, chbLoss}; }
    std::array<QCheckBox*, 4> GoalBoxes() const {
        return {chbNoGoalsScored, chbGoalsScored, chbNoGoalsConceded, chbGoalsConceded};
    }
};

// Every player's runs of matches with one kind of event.
class TPStreaksFrame : public TStreaksFrame {
    Q_OBJECT
public:
    TPStreaksFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TPStreaksFrame() override;

    void SetUpFilter() override;
    void UpdateComponents() override;
    void Calculate() override;
    void CreateReportObjects() override;
    void UpdateContent() override;
    std::string ReportHeader(const std::string& Separator) const override;
    std::string ReportDetails(const std::string& Separator) const override;
    void SaveDumpToStream(TTextFileStream& Stream) override;
    void ClickPlayerStreak(TPlayerStreak* Row) override;
    void PopupPlayerStreak(TPlayerStreak* Row, QMenu* Menu) override;

    // The chosen streak type, 0 to 7.
    int StreakType() const;

    QButtonGroup* rgStreakType;
    QLabel* lbPosition;
    QComboBox* cbxPosition;

protected:
    std::array<std::uint8_t, 8> StreakFlags() const override;

private:
    std::vector<QRadioButton*> FTypeButtons;
    std::unique_ptr<TStatInfo> FValueInfo; // of the last calculation
};
