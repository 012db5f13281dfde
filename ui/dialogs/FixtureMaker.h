#pragma once
// The fixture maker: the user orders the teams of a round robin, chooses the stage (its rounds
// decide how many match days are needed), sets the match days with their kick-off time,
// previews the pairings and makes them into scheduled matches.

#include <QListWidget>
#include <functional>
#include <random>
#include <vector>

#include "model/PackedDate.h"
#include "model/Persons.h"
#include "ui/forms/KVTForm.h"
#include "ui/grid/StringGrid.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TKVTDatePicker;
class TRoundRobinStage;
class TTournament;

// The preview grid: a line under each cell in the grid's colour, a line of the grid line colour
// under the last match of each day, so that the days stand apart.
class TFixturePreviewGrid : public TKVTStringGrid {
    Q_OBJECT
public:
    using TKVTStringGrid::TKVTStringGrid;
    // Matches of one day; 0 when there are fewer than two teams (every row is a day's last).
    int MatchesPerDay = 0;
    // The dates take their widest text and a margin, the matches the rest of the width.
    void FitColumns();

protected:
    void DrawCell(QPainter& Painter, int ACol, int ARow, const QRect& ARect,
                  TGridDrawState AState) override;
    void resizeEvent(QResizeEvent* Event) override;
};

// The included teams' list box, reordered by dropping an entry over another.
class TTeamOrderListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TTeamOrderListBox(QWidget* Parent);
    // Called with the selected row and the row it was dropped on.
    std::function<void(int From, int To)> OnMove;

protected:
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
};

class TfrmFixtureMaker : public TKVTForm {
    Q_OBJECT

public:
    explicit TfrmFixtureMaker(QWidget* Owner = nullptr);
    ~TfrmFixtureMaker() override;

    // Prepare, then the modal loop.
    int ShowModal(TTournament& Tournament);
    // The steps of a showing before the modal loop: the round robins of the tournament in the
    // stage list, the first one chosen, every team available and none included, the teams page
    // in front, no preview.
    void Prepare(TTournament& Tournament);
    void AfterConstruction() override;

    // 0 for fewer than two teams or no stage; else the rounds of the stage times the days of
    // one cycle.
    int DayCount() const;
    TRoundRobinStage* SelectedStage() const;
    const TTeamList& IncludedTeams() const { return *FIncluded; }
    const TTeamList& AvailableTeams() const { return *FAvailable; }
    const std::vector<TPackedDateTime>& Days() const { return FDays; }
    // The match days of an earlier showing, which the user keeps working on.
    void SetDays(const std::vector<TPackedDateTime>& Days);
    // The random source of Random Order (tests install their own); Random(i) is uniform in
    // 0 .. i - 1.
    std::function<int(int)> Random;

    // One row of the preview.
    struct TPreviewMatch {
        int Day = 0;
        TTeam* Host = nullptr;
        TTeam* Guest = nullptr;
    };
    const std::vector<TPreviewMatch>& Preview() const { return FPreview; }

    QTabWidget* pcMaker;
    QWidget* tsTeams;
    QWidget* tsDates;
    QWidget* tsPreview;
    QPushButton* btClose;

    QListWidget* lbxAllTeams;
    TTeamOrderListBox* lbxTeamsIncluded;
    QPushButton* btInclude;
    QPushButton* btIncludeAll;
    QPushButton* btExclude;
    QPushButton* btExcludeAll;
    QPushButton* btSort;
    QPushButton* btRandomize;

    QComboBox* cbxStage;
    QLabel* lbDates;
    QListWidget* lbxDates;
    QGroupBox* gbInterval;
    QSpinBox* udIntDays;
    QPushButton* btSetDates;
    QGroupBox* gbCurrentDay;
    TKVTDatePicker* dtpDate;
    QLineEdit* edTime;
    QPushButton* btReplace;

    TFixturePreviewGrid* sgPreview;
    QLabel* lbNoPreview;
    QPushButton* btMake;

    // The handlers, as the buttons and pages run them.
    void btIncludeClick();
    void btIncludeAllClick();
    void btExcludeClick();
    void btExcludeAllClick();
    void btSortClick();
    void btRandomizeClick();
    void lbxTeamsIncludedDragDrop(int From, int To);
    void btSetDatesClick();
    void lbxDatesClick();
    void btReplaceClick();
    void pcMakerChange();
    void btMakeClick();
    void CutDates(int Count);
    void GeneratePreview();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void BuildTeamsPage();
    void BuildDatesPage();
    void BuildPreviewPage();
    void FillTeamBoxes(int AvailableRow, int IncludedRow);
    void AddDayEntry(const TPackedDateTime& Day);
    void ShowDayCount();
    TPackedTime GetTime() const;
    void SetMatchCount(int Count);

    // A match as Make adds it. The fixture made last in a showing is not made again: a second
    // click or Enter would add every match once more.
    struct TFixtureMatch {
        const TRoundRobinStage* Stage = nullptr;
        TPackedDate Date;
        TPackedTime Time;
        const TTeam* Host = nullptr;
        const TTeam* Guest = nullptr;
        friend bool operator==(const TFixtureMatch&, const TFixtureMatch&) = default;
    };
    std::vector<TFixtureMatch> PreviewFixture() const;
    // The matches of the stage between two of the included teams.
    int HeldMatchCount(const TRoundRobinStage& Stage) const;

    TTournament* FTournament = nullptr;
    std::unique_ptr<TTeamList> FAvailable;
    std::unique_ptr<TTeamList> FIncluded;
    std::vector<TPackedDateTime> FDays;
    std::vector<TPreviewMatch> FPreview;
    std::vector<TFixtureMatch> FMade;
    std::mt19937 FGenerator;
};

// Shows the fixture maker on the tournament, modally over Owner.
void ShowFixtureMaker(TTournament& Tournament, QWidget* Owner);
