#pragma once
// The tournament options dialog: name and information, the stage tree, scoring and tie-break
// rules, the user statistics, the objects with tracking settings of their own and the name
// styles. Stages, statistics, tracking and tie-break rules change at once; the other fields are
// written when the dialog closes, however it closes, and the tournament is then committed. An
// invalid game structure keeps the dialog open before anything of the close is written.

#include <QTreeWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/forms/KVTForm.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TGameStructure;
class TKVTObject;
class TStage;
class TStatList;
class TTournament;

// Asks for a stage kind, index = kind.
class TfrmSelectStageKind : public TKVTForm {
    Q_OBJECT
public:
    explicit TfrmSelectStageKind(QWidget* Owner = nullptr);
    // Selects Preset and runs the dialog; true on OK.
    bool Execute(std::uint8_t Preset);
    void Prepare(std::uint8_t Preset);
    std::uint8_t GetStageKind() const;

    QGroupBox* rgStageKind;
    QButtonGroup* KindButtons;
    QPushButton* btOK;
    QPushButton* btCancel;
};

// The stage tree: a dragged node lands by where it is dropped. On a node's icon or text it
// becomes that node's last child, on the indentation left of a node's expand button it goes
// before that node, below every node it becomes the last top-level node; anywhere else (the
// expand button, right of a node's text) nothing happens.
class TStageTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TStageTree(QWidget* Parent);
    // Moves Dragged as a drop at the viewport point does; true when it moved.
    bool DropAt(QTreeWidgetItem* Dragged, QPoint Pos);

signals:
    void NodeMoved();

protected:
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
};

class TfrmTourOptions : public TKVTForm {
    Q_OBJECT
public:
    TfrmTourOptions(TTournament& Tournament, bool ExpandStageTree, QWidget* Owner = nullptr);

    int ShowModal();
    // The loading step of ShowModal.
    void Prepare();
    // Every close runs this: the game structure is checked first, and only a valid one lets the
    // fields be written, the tournament committed and the dialog closed.
    void done(int Result) override;

    // The stage of a tree node.
    static TStage* NodeStage(const QTreeWidgetItem* Node);

    void btStageAddClick(bool Sub);
    void btStageEditClick();
    void btStageDeleteClick();
    void btStageMoveClick(int Delta);
    void btStageMoveLevelUpClick();
    void btChangeKindClick();
    void SortRuleClicked();
    void btToggleActiveClick();
    void btMoveRuleClick(int Delta);
    void GameStructureExit();
    void StatAdd(TStatList& List);
    void StatEdit(TStatList& List);
    void StatDelete(TStatList& List);
    void RefreshMaintenance();
    void btMaintenanceEditClick();
    void btAddObjectClick();
    void btMaintenanceDeleteClick();

    QTabWidget* pcOptions;
    QWidget* tsGeneral;
    QLineEdit* edName;
    QPlainTextEdit* meInfo;
    QWidget* tsStages;
    TStageTree* tvStages;
    QPushButton* btStageAddSub;
    QPushButton* btStageAddNext;
    QPushButton* btStageEdit;
    QPushButton* btStageDelete;
    QPushButton* btStageMoveUp;
    QPushButton* btStageMoveDown;
    QPushButton* btStageMoveLevelUp;
    QPushButton* btChangeKind;
    QWidget* tsRules;
    QGroupBox* rgPointsForWin;
    QButtonGroup* PointsButtons;
    QComboBox* cbxStartingLineUpLength;
    QComboBox* cbxNumberOfSubstitutes;
    QComboBox* cbxGameStructure;
    QListWidget* lbxSortRules;
    QPushButton* btToggleActive;
    QPushButton* btMoveUp;
    QPushButton* btMoveDown;
    QWidget* tsStats;
    QListWidget* lbxPlayerStats;
    QPushButton* btPlayerStatAdd;
    QPushButton* btPlayerStatEdit;
    QPushButton* btPlayerStatDelete;
    QListWidget* lbxTeamStats;
    QPushButton* btTeamStatAdd;
    QPushButton* btTeamStatEdit;
    QPushButton* btTeamStatDelete;
    QWidget* tsMaintenance;
    QListWidget* lbxMaintainedObjects;
    QPushButton* btEdit;
    QPushButton* btAddObject;
    QPushButton* btDelete;
    QWidget* tsNames;
    QGroupBox* rgPersonNames;
    QButtonGroup* PersonButtons;
    QGroupBox* rgTeamNames;
    QButtonGroup* TeamButtons;
    QGroupBox* rgStadiumNames;
    QButtonGroup* StadiumButtons;
    QPushButton* btOK;

private:
    // The pages, each built with its fields from the top, then the signals of them all.
    void BuildGeneralPage();
    void BuildStagesPage();
    void BuildRulesPage();
    void BuildStatsPage();
    void BuildMaintenancePage();
    void BuildNamesPage();
    void ConnectSignals();
    void FillStageTree();
    // The stage list in the tree's order with the tree's parents.
    void ReadStageTree();
    void StageRenamed(QTreeWidgetItem* Node);
    void SetNode(QTreeWidgetItem* Node, TStage* Stage);
    void FillSortRules(int Selected);
    void FillStats();
    QListWidget* StatBox(const TStatList& List) const;
    // Writes the fields that are written on close, read and checked before.
    void WriteFields(const std::string& Name, const std::string& Info,
                     const TGameStructure& Structure);
    // Leaving the game structure box parses it.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    TTournament& FTournament;
    bool FExpandStageTree;
    // The indexes the choice controls showed on opening: a stored value outside a control's
    // range is shown clamped and written back only when the user changed the control.
    struct TShownIndexes {
        int Points = 0, LineUp = 0, Substitutes = 0, Person = 0, Team = 0, Stadium = 0;
    } FShown;
    // The holders in the order of lbxMaintainedObjects; the last is the options.
    std::vector<TKVTObject*> FMaintained;
    // The structure text whose error leaving the box has just shown; the close that follows
    // refuses it without a second box.
    QString FReportedStructure;
    bool FClosing = false;
};

// Runs the dialog over Owner (the active window when null).
void ExecuteTourOptions(TTournament& Tournament, bool ExpandStageTree, QWidget* Owner = nullptr);
