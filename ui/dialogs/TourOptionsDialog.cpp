/*
 * Builds the tournament options dialog as a tabbed form over one TTournament, together with the
 * stage-kind picker and a stage tree that moves its own nodes. Stage, tie-break, statistic and
 * maintenance actions change the tournament at once. After each structural change the tree is
 * written back through ReadStageTree, so the stage list follows the tree's order and nesting. The
 * rule choices, name styles, name, information and game structure are read only in done, which
 * checks everything first, then writes and commits. FShown records the indexes the controls
 * started at, so an option is written only when its control was changed.
 */
#include "ui/dialogs/TourOptionsDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDropEvent>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/LText.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/StatList.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/dialogs/StageEditors.h"
#include "ui/dialogs/StatEditor.h"
#include "ui/dialogs/TrackingDialogs.h"
#include "ui/forms/DialogButtons.h"
#include "ui/forms/Resources.h"

namespace {

// StageRole holds a node's TStage pointer as an integer; SelectedColourRole holds the text colour
// a tie-break row uses when selected.
constexpr int StageRole = Qt::UserRole;
constexpr int SelectedColourRole = Qt::UserRole + 1;
// StageNameLength cuts a renamed stage's name in bytes, while TournamentNameLength is a character
// limit on the name edit.
constexpr std::size_t StageNameLength = 30;
constexpr int TournamentNameLength = 50;

// Choice indexes of the option values; a value no item stands for is shown clamped.
int PointsIndex(std::uint8_t Points) {
    // Any stored value of 3 or more shows the 3-point button and anything below shows the 2-point
    // one; e.g. 2 gives index 1.
    return Points >= 3 ? 0 : 1;
}
int LineUpIndex(std::uint8_t Size) {
    // Items are Undefined followed by 3 to 15, so value N sits at N-2: 7 gives 5, 20 clamps to 15
    // and shows index 13, and 1 clamps to 3 and shows index 1.
    return Size == LimitNotChecked ? 0 : std::clamp<int>(Size, 3, 15) - 2;
}
std::uint8_t LineUpValue(int Index) {
    // The inverse of LineUpIndex for indexes it produces: index 5 gives 7, and index 0 gives back
    // LimitNotChecked.
    return Index == 0 ? LimitNotChecked : static_cast<std::uint8_t>(Index + 2);
}
int SubstitutesIndex(std::uint8_t Count) {
    // Items are Undefined followed by 0 to 12, so count N sits at N+1: 4 gives 5, and 30 is shown
    // as 12 at index 13.
    return Count == LimitNotChecked ? 0 : std::min<int>(Count, 12) + 1;
}
std::uint8_t SubstitutesValue(int Index) {
    return Index == 0 ? LimitNotChecked : static_cast<std::uint8_t>(Index - 1);
}
int StyleIndex(std::uint8_t Style, int Items) {
    // A style past the last button is shown as the last one; e.g. style 5 with 3 items gives 2.
    return std::min<int>(Style, Items - 1);
}

// The tie-break rows take their selected text colour from the row.
class TSortRuleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::initStyleOption(Option, Index);
        // After the default options are set, a row carrying SelectedColourRole replaces the
        // highlighted-text colour, so a selected row keeps its own shade instead of the palette's.
        const QVariant Selected = Index.data(SelectedColourRole);
        if (Selected.isValid())
            Option->palette.setColor(QPalette::HighlightedText, Selected.value<QColor>());
    }
};

// Colours given as 0x00BBGGRR.
QColor BgrColour(unsigned Bgr) {
    // Red is the low byte: 0x000080 gives QColor(128, 0, 0), a dark red, and 0x800000 gives (0, 0,
    // 128), a dark blue.
    return QColor(Bgr & 0xFF, (Bgr >> 8) & 0xFF, (Bgr >> 16) & 0xFF);
}

QWidget* AddPage(QTabWidget* Pages, const char* Name, const char* Caption) {
    auto* Page = new QWidget(Pages);
    Page->setObjectName(Name);
    Pages->addTab(Page, Caption);
    return Page;
}

QPushButton* SideButton(QWidget* Parent, QVBoxLayout* Column, const char* Name,
                        const char* Caption) {
    QPushButton* Button = NewButton(Parent, Name, Caption);
    Column->addWidget(Button);
    return Button;
}

// The node and its descendants with their expanded state, so that a move keeps it.
void CollectExpanded(QTreeWidgetItem* Node, std::map<QTreeWidgetItem*, bool>& States) {
    // Recurses over the whole subtree, so each node that the move carries along gets a map entry.
    States[Node] = Node->isExpanded();
    for (int I = 0; I < Node->childCount(); ++I)
        CollectExpanded(Node->child(I), States);
}

// Moves Node under Parent (null: the top level) at Index.
void MoveNode(QTreeWidget* Tree, QTreeWidgetItem* Node, QTreeWidgetItem* Parent, int Index) {
    std::map<QTreeWidgetItem*, bool> States;
    CollectExpanded(Node, States);
    // The node moves by being taken out and inserted again; the expanded states saved before are
    // put back after the insert.
    if (QTreeWidgetItem* Old = Node->parent())
        Old->takeChild(Old->indexOfChild(Node));
    else
        Tree->takeTopLevelItem(Tree->indexOfTopLevelItem(Node));
    if (Parent)
        Parent->insertChild(Index, Node);
    else
        Tree->insertTopLevelItem(Index, Node);
    for (const auto& [Item, Expanded] : States)
        Item->setExpanded(Expanded);
    // The moved node becomes current, so the stage buttons keep acting on it.
    Tree->setCurrentItem(Node);
}

int IndexInParent(const QTreeWidget* Tree, QTreeWidgetItem* Node) {
    QTreeWidgetItem* Parent = Node->parent();
    return Parent ? Parent->indexOfChild(Node) : Tree->indexOfTopLevelItem(Node);
}

int SiblingCount(const QTreeWidget* Tree, QTreeWidgetItem* Node) {
    QTreeWidgetItem* Parent = Node->parent();
    return Parent ? Parent->childCount() : Tree->topLevelItemCount();
}

bool IsInside(const QTreeWidgetItem* Node, const QTreeWidgetItem* Ancestor) {
    // A node counts as inside itself, so a drop onto the dragged node is refused just like a drop
    // onto its descendants.
    for (const QTreeWidgetItem* P = Node; P; P = P->parent())
        if (P == Ancestor)
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TfrmSelectStageKind::TfrmSelectStageKind(QWidget* Owner) : TKVTForm(Owner) {
    setObjectName("frmSelectStageKind");
    setWindowTitle("capSelectStageKind");
    auto* Layout = new QVBoxLayout(this);
    // The button order is the stage-kind byte: Prepare checks button Preset and GetStageKind
    // returns the checked position.
    rgStageKind = RadioGroup(
        this, "rgStageKind", "capStageKind",
        {"capPlayOff", "capRoundRobin", "capKnockoutRound", "capVirtual", "capMatchDay"},
        KindButtons);
    Layout->addWidget(rgStageKind);
    btOK = NewButton(this, "btOK", "capOK");
    btOK->setDefault(true);
    btCancel = NewButton(this, "btCancel", "capCancel");
    Layout->addLayout(ButtonRow({btOK, btCancel}));
    // The picker itself changes nothing; callers read GetStageKind only after an accepted Execute.
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmSelectStageKind::Execute(std::uint8_t Preset) {
    Prepare(Preset);
    return exec() == QDialog::Accepted;
}

void TfrmSelectStageKind::Prepare(std::uint8_t Preset) {
    AfterConstruction();
    SetRadioGroupIndexSilently(KindButtons, Preset);
    // With a preset that matches no button, nothing is checked and the focus stays where it was.
    if (QAbstractButton* Checked = KindButtons->checkedButton())
        Checked->setFocus();
}

std::uint8_t TfrmSelectStageKind::GetStageKind() const {
    // No checked button reads as 0, the first kind.
    return static_cast<std::uint8_t>(std::max(CheckedIndex(KindButtons), 0));
}

// ---------------------------------------------------------------------------------------------

TStageTree::TStageTree(QWidget* Parent) : QTreeWidget(Parent) {
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    // The tree moves its nodes itself; a drag never removes the source afterwards.
    setDragDropMode(QAbstractItemView::InternalMove);
    // Editing starts with the edit key or a click on a selected node; the edited text then reaches
    // StageRenamed through itemChanged.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

void TStageTree::dragEnterEvent(QDragEnterEvent* Event) {
    // Drags from other widgets are refused both on entry and while moving, so only moves within
    // this tree reach dropEvent.
    if (Event->source() == this)
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TStageTree::dragMoveEvent(QDragMoveEvent* Event) {
    if (Event->source() == this)
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TStageTree::dropEvent(QDropEvent* Event) {
    const bool Ours = Event->source() == this || Event->source() == nullptr;
    // The drop must carry the item-list format the view's own drag produces; anything else is
    // ignored.
    if (!Ours || !Event->mimeData()->hasFormat("application/x-qabstractitemmodeldatalist")) {
        Event->ignore();
        return;
    }
    // The event is accepted, but DropAt performs the move itself; NodeMoved then makes the form
    // write the new order into the stage list.
    Event->acceptProposedAction();
    Guarded(this, [this, Event] {
        // The current item is taken as the dragged node.
        if (DropAt(currentItem(), Event->position().toPoint()))
            emit NodeMoved();
    });
}

bool TStageTree::DropAt(QTreeWidgetItem* Dragged, QPoint Pos) {
    if (!Dragged)
        return false;
    QTreeWidgetItem* Target = itemAt(Pos);
    // When the drop is below every row, the node goes to the end of the top level, unless the
    // point still falls within the lowest visible row.
    if (!Target) {
        const int Last = topLevelItemCount() - 1;
        QTreeWidgetItem* Bottom = Last < 0 ? nullptr : topLevelItem(Last);
        // Walks down the last expanded branch to find the row drawn lowest.
        while (Bottom && Bottom->isExpanded() && Bottom->childCount() > 0)
            Bottom = Bottom->child(Bottom->childCount() - 1);
        if (Bottom && Pos.y() <= visualItemRect(Bottom).bottom())
            return false;
        // A top-level node is removed before the insert, which shortens the list by one; e.g. with
        // 4 top-level nodes a top-level drag inserts at 3 and a nested one at 4.
        MoveNode(this, Dragged, nullptr, topLevelItemCount() - (Dragged->parent() ? 0 : 1));
        return true;
    }
    // A drop onto the dragged node or into its own subtree would cut a branch off the tree, so it
    // is refused.
    if (IsInside(Target, Dragged))
        return false;
    const QRect Rect = visualItemRect(Target);
    // Left of the target's branch button, one indentation before its text column, the node becomes
    // the sibling just before the target.
    const int ButtonLeft = Rect.left() - indentation();
    // ContentRight estimates where the target's icon and text end: icon width plus a fixed gap
    // plus the text width.
    const int ContentRight =
        Rect.left() + iconSize().width() + 8 + fontMetrics().horizontalAdvance(Target->text(0));
    if (Pos.x() < ButtonLeft) {
        // Example for the shift below: the dragged node is at 1 and the target at 3 under one
        // parent; once the dragged node is out, the target is at 2, and inserting at 2 puts the
        // node just before it.
        QTreeWidgetItem* Parent = Target->parent();
        // Taking the node out first shifts the target when both share the parent.
        if (Dragged->parent() == Parent &&
            IndexInParent(this, Dragged) < IndexInParent(this, Target))
            MoveNode(this, Dragged, Parent, IndexInParent(this, Target) - 1);
        else
            MoveNode(this, Dragged, Parent, IndexInParent(this, Target));
        return true;
    }
    // On the icon or text, the node becomes the target's last child and the target expands; if the
    // node was already its child, removing it leaves one fewer, hence the minus one.
    if (Pos.x() >= Rect.left() && Pos.x() < ContentRight) {
        const int End = Target->childCount() - (Dragged->parent() == Target ? 1 : 0);
        MoveNode(this, Dragged, Target, End);
        Target->setExpanded(true);
        return true;
    }
    // Right of the text, or between the branch button and the row's left edge, nothing moves.
    return false;
}

// ---------------------------------------------------------------------------------------------

TfrmTourOptions::TfrmTourOptions(TTournament& Tournament, bool ExpandStageTree, QWidget* Owner)
    : TKVTForm(Owner), FTournament(Tournament), FExpandStageTree(ExpandStageTree) {
    setObjectName("frmTourOptions");
    setWindowTitle("capTournamentOptions");
    auto* Layout = new QVBoxLayout(this);
    pcOptions = new QTabWidget(this);
    pcOptions->setObjectName("pcOptions");
    Layout->addWidget(pcOptions);
    // The pages are built before ConnectSignals, which needs every button and list to exist.
    BuildGeneralPage();
    BuildStagesPage();
    BuildRulesPage();
    BuildStatsPage();
    BuildMaintenancePage();
    BuildNamesPage();

    btOK = NewButton(this, "btOK", "capOK");
    btOK->setDefault(true);
    Layout->addLayout(ButtonRow({btOK}));
    ConnectSignals();
}

void TfrmTourOptions::BuildGeneralPage() {
    tsGeneral = AddPage(pcOptions, "tsGeneral", "capGeneral");
    auto* General = new QFormLayout(tsGeneral);
    edName = new QLineEdit(tsGeneral);
    edName->setObjectName("edName");
    edName->setMaxLength(TournamentNameLength);
    AddFieldRow(General, tsGeneral, "capName:", edName);
    meInfo = new QPlainTextEdit(tsGeneral);
    meInfo->setObjectName("meInfo");
    // Tab leaves the memo instead of being typed into the information text.
    meInfo->setTabChangesFocus(true);
    AddFieldRow(General, tsGeneral, "capInformation:", meInfo);
}

void TfrmTourOptions::BuildStagesPage() {
    tsStages = AddPage(pcOptions, "tsStages", "capStages");
    auto* StagesRow = new QHBoxLayout(tsStages);
    tvStages = new TStageTree(tsStages);
    tvStages->setObjectName("tvStages");
    StagesRow->addWidget(tvStages, 1);
    auto* StageButtons = new QVBoxLayout;
    StagesRow->addLayout(StageButtons);
    btStageAddSub = SideButton(tsStages, StageButtons, "btStageAddSub", "capAddSub");
    btStageAddNext = SideButton(tsStages, StageButtons, "btStageAddNext", "capAddNext");
    btStageEdit = SideButton(tsStages, StageButtons, "btStageEdit", "capEdit");
    btStageDelete = SideButton(tsStages, StageButtons, "btStageDelete", "capDelete");
    btStageMoveUp = SideButton(tsStages, StageButtons, "btStageMoveUp", "capMoveUp");
    btStageMoveDown = SideButton(tsStages, StageButtons, "btStageMoveDown", "capMoveDown");
    btStageMoveLevelUp = SideButton(tsStages, StageButtons, "btStageMoveLevelUp", "capLevelUp");
    btChangeKind = SideButton(tsStages, StageButtons, "btChangeKind", "capChangeKind");
    StageButtons->addStretch();
}

void TfrmTourOptions::BuildRulesPage() {
    tsRules = AddPage(pcOptions, "tsRules", "capRules");
    auto* Rules = new QVBoxLayout(tsRules);
    rgPointsForWin = RadioGroup(tsRules, "rgPointsForWin", "capPointsForWin",
                                {"cap3PtsPerWin", "cap2PtsPerWin"}, PointsButtons);
    Rules->addWidget(rgPointsForWin);
    auto* RuleFields = new QFormLayout;
    Rules->addLayout(RuleFields);
    cbxStartingLineUpLength = new QComboBox(tsRules);
    cbxStartingLineUpLength->setObjectName("cbxStartingLineUpLength");
    cbxStartingLineUpLength->addItem("capUndefined");
    for (int N = 3; N <= 15; ++N)
        cbxStartingLineUpLength->addItem(QString::number(N));
    AddFieldRow(RuleFields, tsRules, "capStartingLineUpLength:", cbxStartingLineUpLength);
    cbxNumberOfSubstitutes = new QComboBox(tsRules);
    cbxNumberOfSubstitutes->setObjectName("cbxNumberOfSubstitutes");
    cbxNumberOfSubstitutes->addItem("capUndefined");
    for (int N = 0; N <= 12; ++N)
        cbxNumberOfSubstitutes->addItem(QString::number(N));
    AddFieldRow(RuleFields, tsRules, "capNumberOfSubstitutes:", cbxNumberOfSubstitutes);
    std::vector<std::string> Presets;
    FillGameStructurePresets(Presets);
    cbxGameStructure = SuggestingCombo(tsRules, "cbxGameStructure", Presets);
    // eventFilter watches this box for focus-out, so the structure text is checked as the user
    // leaves it.
    cbxGameStructure->installEventFilter(this);
    AddFieldRow(RuleFields, tsRules, "capGameStructure:", cbxGameStructure);
    auto* SortRow = new QHBoxLayout;
    Rules->addLayout(SortRow);
    lbxSortRules = new QListWidget(tsRules);
    lbxSortRules->setObjectName("lbxSortRules");
    lbxSortRules->setItemDelegate(new TSortRuleDelegate(lbxSortRules));
    SortRow->addWidget(lbxSortRules, 1);
    auto* SortButtons = new QVBoxLayout;
    SortRow->addLayout(SortButtons);
    btToggleActive = SideButton(tsRules, SortButtons, "btToggleActive", "capDeactivate");
    btMoveUp = SideButton(tsRules, SortButtons, "btMoveUp", "capMoveUp");
    btMoveDown = SideButton(tsRules, SortButtons, "btMoveDown", "capMoveDown");
    SortButtons->addStretch();
}

void TfrmTourOptions::BuildStatsPage() {
    tsStats = AddPage(pcOptions, "tsStats", "capStats");
    auto* StatsRow = new QHBoxLayout(tsStats);
    // Builds one group per stat list and fills the referenced members, so each pointer is set
    // before ConnectSignals uses it; object names come out as lbxPlayerStats, btPlayerStatAdd and
    // so on.
    const auto StatColumn = [this, StatsRow](const char* Caption, const char* Prefix,
                                             QListWidget*& Box, QPushButton*& Add,
                                             QPushButton*& Edit, QPushButton*& Delete) {
        auto* Group = new QGroupBox(Caption, tsStats);
        auto* Column = new QVBoxLayout(Group);
        Box = new QListWidget(Group);
        Box->setObjectName(QString("lbx") + Prefix + "Stats");
        Column->addWidget(Box);
        auto* Buttons = new QHBoxLayout;
        Column->addLayout(Buttons);
        const QString Name = QString("bt") + Prefix + "Stat";
        Add = NewButton(Group, (Name + "Add").toLatin1().constData(), "capAdd");
        Edit = NewButton(Group, (Name + "Edit").toLatin1().constData(), "capEdit");
        Delete = NewButton(Group, (Name + "Delete").toLatin1().constData(), "capDelete");
        for (QPushButton* B : {Add, Edit, Delete})
            Buttons->addWidget(B);
        StatsRow->addWidget(Group);
    };
    StatColumn("capPlayerStats", "Player", lbxPlayerStats, btPlayerStatAdd, btPlayerStatEdit,
               btPlayerStatDelete);
    StatColumn("capTeamStats", "Team", lbxTeamStats, btTeamStatAdd, btTeamStatEdit,
               btTeamStatDelete);
}

void TfrmTourOptions::BuildMaintenancePage() {
    tsMaintenance = AddPage(pcOptions, "tsMaintenance", "capMaintenance");
    auto* MaintenanceRow = new QHBoxLayout(tsMaintenance);
    lbxMaintainedObjects = new QListWidget(tsMaintenance);
    lbxMaintainedObjects->setObjectName("lbxMaintainedObjects");
    MaintenanceRow->addWidget(lbxMaintainedObjects, 1);
    auto* MaintenanceButtons = new QVBoxLayout;
    MaintenanceRow->addLayout(MaintenanceButtons);
    btEdit = SideButton(tsMaintenance, MaintenanceButtons, "btEdit", "capEdit");
    btAddObject = SideButton(tsMaintenance, MaintenanceButtons, "btAddObject", "capAddObject");
    btDelete = SideButton(tsMaintenance, MaintenanceButtons, "btDelete", "capDelete");
    MaintenanceButtons->addStretch();
}

void TfrmTourOptions::BuildNamesPage() {
    tsNames = AddPage(pcOptions, "tsNames", "capNames");
    auto* Names = new QVBoxLayout(tsNames);
    rgPersonNames = RadioGroup(
        tsNames, "rgPersonNames", "capPersonNames",
        {"capOnlyShortname", "capFirstNameThenSurname", "capSurnameThenFirstName"}, PersonButtons);
    rgTeamNames = RadioGroup(tsNames, "rgTeamNames", "capTeamNames",
                             {"capOnlyShortname", "capFullNameThenLocation"}, TeamButtons);
    rgStadiumNames = RadioGroup(tsNames, "rgStadiumNames", "capStadiumNames",
                                {"capOnlyShortname", "capOnlyFullName", "capFullNameThenLocation"},
                                StadiumButtons);
    for (QGroupBox* Group : {rgPersonNames, rgTeamNames, rgStadiumNames})
        Names->addWidget(Group);
    Names->addStretch();
}

void TfrmTourOptions::ConnectSignals() {
    // Every button handler runs through Guarded with this form.
    const auto On = [this](QPushButton* Button, auto Body) {
        connect(Button, &QPushButton::clicked, this, [this, Body] { Guarded(this, Body); });
    };
    On(btStageAddSub, [this] { btStageAddClick(true); });
    On(btStageAddNext, [this] { btStageAddClick(false); });
    On(btStageEdit, [this] { btStageEditClick(); });
    On(btStageDelete, [this] { btStageDeleteClick(); });
    On(btStageMoveUp, [this] { btStageMoveClick(-1); });
    On(btStageMoveDown, [this] { btStageMoveClick(1); });
    On(btStageMoveLevelUp, [this] { btStageMoveLevelUpClick(); });
    On(btChangeKind, [this] { btChangeKindClick(); });
    On(btToggleActive, [this] { btToggleActiveClick(); });
    On(btMoveUp, [this] { btMoveRuleClick(-1); });
    On(btMoveDown, [this] { btMoveRuleClick(1); });
    TTourOptions& Options = FTournament.Options();
    On(btPlayerStatAdd, [this, &Options] { StatAdd(Options.PlayerStats()); });
    On(btPlayerStatEdit, [this, &Options] { StatEdit(Options.PlayerStats()); });
    On(btPlayerStatDelete, [this, &Options] { StatDelete(Options.PlayerStats()); });
    On(btTeamStatAdd, [this, &Options] { StatAdd(Options.TeamStats()); });
    On(btTeamStatEdit, [this, &Options] { StatEdit(Options.TeamStats()); });
    On(btTeamStatDelete, [this, &Options] { StatDelete(Options.TeamStats()); });
    On(btEdit, [this] { btMaintenanceEditClick(); });
    On(btAddObject, [this] { btAddObjectClick(); });
    On(btDelete, [this] { btMaintenanceDeleteClick(); });
    On(btOK, [this] { accept(); });
    // An in-place rename raises itemChanged; SetNode and FillStageTree block the tree's signals,
    // so their own writes never land here.
    connect(tvStages, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Node) {
        Guarded(this, [this, Node] { StageRenamed(Node); });
    });
    // After a drag has moved a node, the whole tree is read back into the stage list.
    connect(tvStages, &TStageTree::NodeMoved, this,
            [this] { Guarded(this, [this] { ReadStageTree(); }); });
    connect(lbxSortRules, &QListWidget::currentRowChanged, this,
            [this] { Guarded(this, [this] { SortRuleClicked(); }); });
    connect(lbxSortRules, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded(this, [this] { btToggleActiveClick(); }); });
    // The maintenance list is rebuilt each time its tab is shown, so it reflects the stages and
    // teams as they are at that moment.
    connect(pcOptions, &QTabWidget::currentChanged, this, [this](int Index) {
        if (pcOptions->widget(Index) == tsMaintenance)
            Guarded(this, [this] { RefreshMaintenance(); });
    });
}

TStage* TfrmTourOptions::NodeStage(const QTreeWidgetItem* Node) {
    // Reads back the pointer that SetNode stored; a null node gives null.
    return Node ? reinterpret_cast<TStage*>(Node->data(0, StageRole).value<quintptr>()) : nullptr;
}

int TfrmTourOptions::ShowModal() {
    Prepare();
    return exec();
}

void TfrmTourOptions::Prepare() {
    AfterConstruction();
    TTourOptions& O = FTournament.Options();
    FillStats();
    // The starting indexes kept here are compared against in WriteFields, so an option whose
    // control was left alone keeps its stored value, even one the index clamped.
    FShown = {PointsIndex(O.PointsForWin),        LineUpIndex(O.StartingLineUpSize),
              SubstitutesIndex(O.MaxSubstitutes), StyleIndex(O.PersonNameStyle, 3),
              StyleIndex(O.TeamNameStyle, 2),     StyleIndex(O.StadiumNameStyle, 3)};
    SetRadioGroupIndexSilently(PointsButtons, FShown.Points);
    {
        const QSignalBlocker B1(cbxStartingLineUpLength);
        const QSignalBlocker B2(cbxNumberOfSubstitutes);
        cbxStartingLineUpLength->setCurrentIndex(FShown.LineUp);
        cbxNumberOfSubstitutes->setCurrentIndex(FShown.Substitutes);
    }
    SetRadioGroupIndexSilently(PersonButtons, FShown.Person);
    SetRadioGroupIndexSilently(TeamButtons, FShown.Team);
    SetRadioGroupIndexSilently(StadiumButtons, FShown.Stadium);
    SetEditTextSilently(edName, FTournament.Name());
    SetMemoTextSilently(meInfo, FTournament.Information());
    {
        // With signals blocked, switching to the first page does not trigger currentChanged, so
        // RefreshMaintenance does not run during loading.
        const QSignalBlocker Block(pcOptions);
        pcOptions->setCurrentWidget(tsGeneral);
    }
    FillStageTree();
    // -1 selects no rule, which is why the three rule buttons start disabled below.
    FillSortRules(-1);
    {
        const QSignalBlocker Block(cbxGameStructure);
        cbxGameStructure->setEditText(ToQString(O.DefaultGameStructure.GetText()));
    }
    btToggleActive->setText(TranslateQText("capDeactivate", tfShowKeyIfEmpty));
    for (QPushButton* B : {btToggleActive, btMoveUp, btMoveDown})
        B->setEnabled(false);
    edName->setFocus();
}

// ---- stages ---------------------------------------------------------------------------------

void TfrmTourOptions::SetNode(QTreeWidgetItem* Node, TStage* Stage) {
    // Blocked so that setting text and data here never reaches StageRenamed through itemChanged.
    const QSignalBlocker Block(tvStages);
    Node->setData(0, StageRole, QVariant::fromValue(reinterpret_cast<quintptr>(Stage)));
    Node->setText(0, ToQString(Stage->ShortName()));
    Node->setIcon(0, dmResources().ilStages.Icon(Stage->GetTreeImageIndex(false)));
    Node->setFlags(Node->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                   Qt::ItemIsDropEnabled);
}

void TfrmTourOptions::FillStageTree() {
    const QSignalBlocker Block(tvStages);
    tvStages->clear();
    std::vector<QTreeWidgetItem*> Nodes;
    // FillTreeNodes gives each stage with the index of its parent entry; an index that is negative
    // or not yet created puts the node at the top level.
    for (const TStageTreeEntry& E : FTournament.Stages().FillTreeNodes()) {
        auto* Node = new QTreeWidgetItem;
        SetNode(Node, E.Stage);
        if (E.ParentIndex >= 0 && E.ParentIndex < static_cast<int>(Nodes.size()))
            Nodes[E.ParentIndex]->addChild(Node);
        else
            tvStages->addTopLevelItem(Node);
        Nodes.push_back(Node);
    }
    if (FExpandStageTree)
        tvStages->expandAll();
}

void TfrmTourOptions::ReadStageTree() {
    std::vector<std::pair<TStage*, TStage*>> Order;
    // Walks the tree depth-first in display order, pairing each stage with its parent's stage
    // (null at the top level), and hands the list to the stage list to reorder and re-nest its
    // stages.
    const std::function<void(QTreeWidgetItem*, TStage*)> Walk = [&](QTreeWidgetItem* Node,
                                                                    TStage* Parent) {
        TStage* S = NodeStage(Node);
        Order.emplace_back(S, Parent);
        for (int I = 0; I < Node->childCount(); ++I)
            Walk(Node->child(I), S);
    };
    for (int I = 0; I < tvStages->topLevelItemCount(); ++I)
        Walk(tvStages->topLevelItem(I), nullptr);
    FTournament.Stages().ReadTreeNodes(Order);
}

void TfrmTourOptions::btStageAddClick(bool Sub) {
    QTreeWidgetItem* Selected = tvStages->currentItem();
    TfrmSelectStageKind Kind(this);
    // The picker opens with round robin preselected; Cancel, or a kind the list cannot create,
    // adds nothing.
    if (!Kind.Execute(skRoundRobin))
        return;
    TStage* Stage = FTournament.Stages().CreateStage(Kind.GetStageKind());
    if (!Stage)
        return;
    // The name is data, not a label key.
    Stage->SetShortName("New Stage");
    auto* Node = new QTreeWidgetItem;
    SetNode(Node, Stage);
    {
        const QSignalBlocker Block(tvStages);
        // Sub adds the node under the selection; otherwise it goes at the end of the selection's
        // parent, or at the top level when nothing is selected or the selection is top-level.
        QTreeWidgetItem* Parent = Sub ? Selected : (Selected ? Selected->parent() : nullptr);
        if (Parent) {
            Parent->addChild(Node);
            Parent->setExpanded(true);
        } else {
            tvStages->addTopLevelItem(Node);
        }
        tvStages->setCurrentItem(Node);
    }
    // The tree is read back before the editor opens, so the new stage already sits in its place in
    // the list; the node is refreshed afterwards whether or not the editor was confirmed.
    ReadStageTree();
    EditStageWithEditor(Stage, this);
    SetNode(Node, Stage);
}

void TfrmTourOptions::btStageEditClick() {
    QTreeWidgetItem* Node = tvStages->currentItem();
    if (TStage* Stage = NodeStage(Node)) {
        EditStageWithEditor(Stage, this);
        // The name and icon are refreshed whatever the editor returned.
        SetNode(Node, Stage);
    }
}

void TfrmTourOptions::StageRenamed(QTreeWidgetItem* Node) {
    TStage* Stage = NodeStage(Node);
    if (!Stage)
        return;
    const QString Text = Node->text(0);
    const std::optional<std::string> Name = TryFromQString(Text);
    // A name that is empty or cannot be converted leaves the stage's name unchanged; a valid one
    // is cut to StageNameLength bytes.
    if (Name && !Name->empty())
        Stage->SetShortName(Name->substr(0, StageNameLength));
    // The node is rewritten from the stage, so a refused or cut name shows as it is stored.
    SetNode(Node, Stage);
    if (!Name)
        FieldBytes(tvStages, Text, "capStages"); // reports the character at fault
}

void TfrmTourOptions::btStageDeleteClick() {
    QTreeWidgetItem* Node = tvStages->currentItem();
    TStageList& Stages = FTournament.Stages();
    // The last remaining stage is never deleted.
    if (!Node || Stages.Count() <= 1)
        return;
    // The tree is read first, so the stage list matches the display before the path, the use and
    // the index are asked for.
    ReadStageTree();
    TStage* Stage = NodeStage(Node);
    const std::string Path = Stage->GetPath();
    if (Node->childCount() > 0) {
        ShowErrorLText(MakeLTextParams("capCannotDelete. msgStageHasSubstages", Path));
        return;
    }
    if (Stages.IsUsed(Stage)) {
        ShowErrorLText(MakeLTextParams("capCannotDelete. msgItemIsInUse", Path));
        return;
    }
    if (!ConfirmLText(MakeLTextParams("msgReallyDeleteItem", Path)))
        return;
    // Views open on the stage are closed before its node and the stage itself go.
    UiServices().CloseViews(Stage);
    {
        const QSignalBlocker Block(tvStages);
        // The node is deleted, with signals blocked, before the stage is freed, so the tree holds
        // no node pointing to the freed stage.
        delete Node;
    }
    Stages.DeleteAndFree(Stages.IndexOfItem(Stage));
    ReadStageTree();
}

void TfrmTourOptions::btStageMoveClick(int Delta) {
    QTreeWidgetItem* Node = tvStages->currentItem();
    if (!Node)
        return;
    // Moves only within the same parent; e.g. moving the first child up gives -1 and nothing
    // happens.
    const int To = IndexInParent(tvStages, Node) + Delta;
    if (To < 0 || To >= SiblingCount(tvStages, Node))
        return;
    {
        const QSignalBlocker Block(tvStages);
        MoveNode(tvStages, Node, Node->parent(), To);
    }
    ReadStageTree();
}

void TfrmTourOptions::btStageMoveLevelUpClick() {
    QTreeWidgetItem* Node = tvStages->currentItem();
    QTreeWidgetItem* Parent = Node ? Node->parent() : nullptr;
    if (!Parent)
        return;
    {
        const QSignalBlocker Block(tvStages);
        // The node lands just before its old parent in the grandparent or the top level; e.g. a
        // child of top-level node 2 becomes top-level node 2 and the old parent shifts to 3.
        MoveNode(tvStages, Node, Parent->parent(), IndexInParent(tvStages, Parent));
    }
    ReadStageTree();
}

void TfrmTourOptions::btChangeKindClick() {
    QTreeWidgetItem* Node = tvStages->currentItem();
    TStage* Old = NodeStage(Node);
    if (!Old)
        return;
    TfrmSelectStageKind Kind(this);
    // The picker opens on the stage's current kind; Cancel leaves the stage as it is.
    if (!Kind.Execute(Old->GetKind()))
        return;
    ReadStageTree();
    // The new stage takes the old one's place in the list, and the node points to it before
    // anything reads the tree again: no node ever holds the freed stage.
    TStage* New = FTournament.Stages().ChangeKind(
        Old, Kind.GetStageKind(),
        [this](TStage* From, TStage* To) { FTournament.ReplaceStage(From, To); });
    SetNode(Node, New);
    ReadStageTree();
}

// ---- tie-break rules ------------------------------------------------------------------------

void TfrmTourOptions::FillSortRules(int Selected) {
    const TTourOptions& O = FTournament.Options();
    std::vector<std::string> Captions;
    O.FillTieBreakListBox(Captions);
    const QSignalBlocker Block(lbxSortRules);
    lbxSortRules->clear();
    for (int I = 0; I < static_cast<int>(Captions.size()); ++I) {
        auto* Item = new QListWidgetItem(ToQString(Captions[I]), lbxSortRules);
        // The first ActiveRules entries are active and drawn bold; the rest follow in normal
        // weight.
        const bool Active = I < O.ActiveRules;
        // Rule values from tbrH2HPoints upward are head-to-head rules and get their own colours.
        const bool HeadToHead = O.TieBreakRules[I] >= tbrH2HPoints;
        QFont Font = lbxSortRules->font();
        Font.setBold(Active);
        Item->setFont(Font);
        // Inactive rules are grey, active head-to-head ones dark red and other active ones dark
        // blue; when selected they show white, light red and light blue.
        const unsigned Normal = !Active ? 0x808080 : HeadToHead ? 0x000080 : 0x800000;
        const unsigned Chosen = !Active ? 0xFFFFFF : HeadToHead ? 0xC0C0FF : 0xFFC0C0;
        Item->setForeground(BgrColour(Normal));
        Item->setData(SelectedColourRole, BgrColour(Chosen));
    }
    // The row is set while signals are blocked, so callers that need the buttons updated call
    // SortRuleClicked themselves.
    lbxSortRules->setCurrentRow(Selected);
}

void TfrmTourOptions::SortRuleClicked() {
    const int Row = lbxSortRules->currentRow();
    const int Active = FTournament.Options().ActiveRules;
    btToggleActive->setEnabled(Row >= 0);
    QFont Font = btToggleActive->font();
    // An inactive row shows Activate in bold; an active row shows Deactivate.
    Font.setBold(Row >= Active);
    btToggleActive->setFont(Font);
    btToggleActive->setText(
        TranslateQText(Row >= Active ? "capActivate" : "capDeactivate", tfShowKeyIfEmpty));
    // Moving is allowed only among the active rules: up from row 1 onward, down up to the
    // last-but-one active row.
    btMoveUp->setEnabled(Row >= 0 && Row < Active && Row > 0);
    btMoveDown->setEnabled(Row >= 0 && Row < Active - 1);
}

void TfrmTourOptions::btToggleActiveClick() {
    const int Row = lbxSortRules->currentRow();
    TTourOptions& O = FTournament.Options();
    // The row is checked against the fixed rule count, not against the list's size.
    if (Row < 0 || Row >= TieBreakRuleCount)
        return;
    TTieBreakRules& Rules = O.TieBreakRules;
    const std::uint8_t Rule = Rules[Row];
    // To is the row on the far side of the active boundary. E.g. deactivating row 1 with 4 active:
    // To is 3, rules 2 and 3 move up one, and the rule lands at 3, the first inactive row once
    // ActiveRules drops to 3.
    const int To = Row < O.ActiveRules ? O.ActiveRules - 1 : O.ActiveRules;
    // E.g. activating row 6 with 4 active: To is 4, rules 4 and 5 move down one, and the rule
    // lands at 4, the last active row once ActiveRules becomes 5.
    if (Row < To)
        std::rotate(Rules.begin() + Row, Rules.begin() + Row + 1, Rules.begin() + To + 1);
    else
        std::rotate(Rules.begin() + To, Rules.begin() + Row, Rules.begin() + Row + 1);
    Rules[To] = Rule;
    O.ActiveRules =
        static_cast<std::uint8_t>(Row < O.ActiveRules ? O.ActiveRules - 1 : O.ActiveRules + 1);
    // The list is rebuilt with the moved rule selected.
    FillSortRules(To);
    SortRuleClicked();
}

void TfrmTourOptions::btMoveRuleClick(int Delta) {
    const int Row = lbxSortRules->currentRow();
    TTourOptions& O = FTournament.Options();
    const int To = Row + Delta;
    // Only two active rules are swapped; the order of the inactive ones never changes here.
    if (Row < 0 || Row >= O.ActiveRules || To < 0 || To >= O.ActiveRules)
        return;
    std::swap(O.TieBreakRules[Row], O.TieBreakRules[To]);
    FillSortRules(To);
    SortRuleClicked();
}

// ---- game structure -------------------------------------------------------------------------

void TfrmTourOptions::GameStructureExit() {
    const QString Text = cbxGameStructure->currentText();
    TGameStructure Structure;
    try {
        // The focus is leaving the box: it comes back below, after this event.
        const std::optional<std::string> Bytes = TryFromQString(Text);
        if (!Bytes)
            ThrowFieldCodePageError(Text, "capGameStructure:");
        Structure.SetText(*Bytes);
    } catch (...) {
        // The failing text is remembered, so done meeting the same text only refocuses the box
        // instead of reporting the error a second time.
        FReportedStructure = Text;
        QTimer::singleShot(0, cbxGameStructure, [this] { ShowAndFocusField(cbxGameStructure); });
        // Rethrown so that the Guarded call in eventFilter receives it.
        throw;
    }
    // The option changes only when the text was accepted.
    FTournament.Options().DefaultGameStructure = Structure;
}

bool TfrmTourOptions::eventFilter(QObject* Watched, QEvent* Event) {
    // Focus lost to the box's own popup is not a real exit; once closing has begun, done has
    // already checked the text, so neither case runs the check.
    if (Watched == cbxGameStructure && Event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason && !FClosing)
        Guarded(this, [this] { GameStructureExit(); });
    // The event is always passed on; the filter never consumes it.
    return TKVTForm::eventFilter(Watched, Event);
}

// ---- statistics -----------------------------------------------------------------------------

QListWidget* TfrmTourOptions::StatBox(const TStatList& List) const {
    // Any list other than the player list maps to the team box.
    return &List == &FTournament.Options().PlayerStats() ? lbxPlayerStats : lbxTeamStats;
}

void TfrmTourOptions::FillStats() {
    std::vector<std::string> Names;
    FTournament.Options().PlayerStats().FillListBox(Names);
    FillListBox(lbxPlayerStats, Names);
    FTournament.Options().TeamStats().FillListBox(Names);
    FillListBox(lbxTeamStats, Names);
}

void TfrmTourOptions::StatAdd(TStatList& List) {
    // The count is checked against MaxUserStats before the editor opens.
    if (List.Count() >= MaxUserStats) {
        ShowErrorLText(MakeLTextKey("capCannotAdd. capTooManyStats"));
        return;
    }
    TUserStat Stat;
    // A new stat is edited as not in use, so its type and completeness can be chosen.
    if (!EditStatDefinition(Stat, true, false, this))
        return;
    List.AddUserStat(Stat);
    FillStats();
}

void TfrmTourOptions::StatEdit(TStatList& List) {
    const int Index = StatBox(List)->currentRow();
    if (Index < 0 || Index >= List.Count())
        return;
    TUserStat Stat = List.Items(Index);
    // A stat in use opens with its type and completeness locked.
    if (!EditStatDefinition(Stat, false, List.IsUserStatUsed(Index), this))
        return;
    List.SetUserStat(Index, Stat);
    FillStats();
}

void TfrmTourOptions::StatDelete(TStatList& List) {
    const int Index = StatBox(List)->currentRow();
    if (Index < 0 || Index >= List.Count())
        return;
    const std::string Name = List.Items(Index).FullName;
    if (List.IsUserStatUsed(Index)) {
        ShowErrorLText(MakeLTextParams("capCannotDelete. msgItemIsInUse", Name));
        return;
    }
    if (!ConfirmLText(MakeLTextParams("msgReallyDeleteItem", Name)))
        return;
    // The list renumbers the indexes every match and tracking record stores behind it.
    List.DeleteUserStat(Index);
    FillStats();
}

// ---- tracking -------------------------------------------------------------------------------

void TfrmTourOptions::RefreshMaintenance() {
    // The tree is read first, so stage paths and the list match what is shown on the stages page.
    ReadStageTree();
    FMaintained.clear();
    const QSignalBlocker Block(lbxMaintainedObjects);
    lbxMaintainedObjects->clear();
    const TdmResources& R = dmResources();
    const TStageList& Stages = FTournament.Stages();
    // Rows are stages with a record, then teams with one, and last the whole tournament;
    // FMaintained holds the object behind each row in the same order.
    for (int I = 0; I < Stages.Count(); ++I)
        if (TStage* S = Stages.Stage(I); S->HasMaintenance()) {
            lbxMaintainedObjects->addItem(new QListWidgetItem(
                R.ilStages.Icon(S->GetTreeImageIndex(false)), ToQString(S->GetPath())));
            FMaintained.push_back(S);
        }
    const TTeamList& Teams = FTournament.Teams();
    for (int I = 0; I < Teams.Count(); ++I)
        if (TItem* Team = Teams.Item(I); Team->HasMaintenance()) {
            lbxMaintainedObjects->addItem(new QListWidgetItem(
                R.ilIcons.Icon(Team->GetImageIndex()), ToQString(Team->ShortName())));
            FMaintained.push_back(Team);
        }
    lbxMaintainedObjects->addItem(TranslateQText("capWholeTournament", tfMessage));
    FMaintained.push_back(&FTournament.Options());
    lbxMaintainedObjects->setCurrentRow(-1);
}

void TfrmTourOptions::btMaintenanceEditClick() {
    const int Row = lbxMaintainedObjects->currentRow();
    if (Row >= 0 && Row < static_cast<int>(FMaintained.size()))
        EditTracking(FMaintained[Row], this);
}

void TfrmTourOptions::btAddObjectClick() {
    ReadStageTree();
    TKVTObject* Object = SelectMaintainedObject(FTournament, this);
    // An object that already has a record is left alone; a new record starts from its defaults.
    if (!Object || Object->HasMaintenance())
        return;
    Object->CreateMaintenance();
    if (TMaintenance* Record = Object->Maintenance())
        Record->SetDefault();
    RefreshMaintenance();
}

void TfrmTourOptions::btMaintenanceDeleteClick() {
    const int Row = lbxMaintainedObjects->currentRow();
    // The last row, the whole tournament, cannot be deleted: Row must be below the size minus one.
    if (Row < 0 || Row >= static_cast<int>(FMaintained.size()) - 1)
        return;
    if (!ConfirmLText(MakeLTextParams("msgReallyDeleteItem",
                                      FromQString(lbxMaintainedObjects->item(Row)->text()))))
        return;
    // The row's record is cleared through AdoptMaintenance with two nulls, then the list is
    // rebuilt.
    FMaintained[Row]->AdoptMaintenance(nullptr, nullptr);
    RefreshMaintenance();
}

// ---- closing --------------------------------------------------------------------------------

void TfrmTourOptions::done(int Result) {
    const QString StructureText = cbxGameStructure->currentText();
    TGameStructure Structure;
    std::string Name;
    std::string Info;
    bool Valid = false;
    // Everything the close writes is read and checked first: a refusal leaves the dialog open
    // and the tournament as the dialog's immediate edits left it.
    Guarded(this, [&] {
        ReadStageTree();
        Name = FieldBytes(edName, "capName:");
        Info = FieldBytes(meInfo, "capInformation:");
        try {
            // The text captured on entry is parsed, not read again from the box.
            Structure.SetText(FieldBytes(cbxGameStructure, StructureText, "capGameStructure:"));
        } catch (...) {
            // If focus-out already reported this same text, the error is not shown again: the
            // rules page opens with the box focused and the dialog stays open.
            const bool Reported = StructureText == FReportedStructure;
            FReportedStructure.clear();
            pcOptions->setCurrentWidget(tsRules);
            cbxGameStructure->setFocus();
            // A text not reported before is rethrown so Guarded receives it; either way Valid
            // stays false.
            if (!Reported)
                throw;
            return;
        }
        Valid = true;
    });
    if (!Valid)
        return;
    // Set before writing, so the focus-out caused by closing no longer reruns GameStructureExit.
    FClosing = true;
    Guarded(this, [&] {
        WriteFields(Name, Info, Structure);
        FTournament.Commit();
    });
    TKVTForm::done(Result);
}

void TfrmTourOptions::WriteFields(const std::string& Name, const std::string& Info,
                                  const TGameStructure& Structure) {
    TTourOptions& O = FTournament.Options();
    // An index below zero (no button checked) or equal to the one shown leaves the option
    // untouched.
    const auto Changed = [](int Now, int Shown) { return Now >= 0 && Now != Shown; };
    if (const int I = CheckedIndex(PointsButtons); Changed(I, FShown.Points))
        O.PointsForWin = static_cast<std::uint8_t>(3 - I);
    if (const int I = cbxStartingLineUpLength->currentIndex(); Changed(I, FShown.LineUp))
        O.StartingLineUpSize = LineUpValue(I);
    if (const int I = cbxNumberOfSubstitutes->currentIndex(); Changed(I, FShown.Substitutes))
        O.MaxSubstitutes = SubstitutesValue(I);
    if (const int I = CheckedIndex(PersonButtons); Changed(I, FShown.Person))
        O.PersonNameStyle = static_cast<std::uint8_t>(I);
    if (const int I = CheckedIndex(TeamButtons); Changed(I, FShown.Team))
        O.TeamNameStyle = static_cast<std::uint8_t>(I);
    if (const int I = CheckedIndex(StadiumButtons); Changed(I, FShown.Stadium))
        O.StadiumNameStyle = static_cast<std::uint8_t>(I);
    // Name, information and game structure are written on every close.
    FTournament.SetName(Name);
    FTournament.SetInformation(Info);
    O.DefaultGameStructure = Structure;
}

void ExecuteTourOptions(TTournament& Tournament, bool ExpandStageTree, QWidget* Owner) {
    TfrmTourOptions Form(Tournament, ExpandStageTree,
                         Owner ? Owner : QApplication::activeWindow());
    // The result is ignored: done writes and commits whatever result it gets.
    Form.ShowModal();
}
