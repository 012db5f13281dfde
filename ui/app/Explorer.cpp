/*
 * Shows the open tournament as a tree in a tool window that lives as long as the program. The
 * frame rebuilds the tree in UpdateReports, between LockReports and UnlockReports, which disable
 * and re-enable it. Expanding or collapsing a node records that state in the object's TreeFlags,
 * so the next rebuild keeps it. Double clicks on leaves and context menu requests hand the node's
 * object to the frame's open and popup dispatch, both run through Guarded. The window places
 * itself before it appears and fully updates on each show.
 */
#include "ui/app/Explorer.h"

#include <QCursor>
#include <QVBoxLayout>
#include <vector>

#include "model/Tournament.h"
#include "ui/base/Guarded.h"
#include "ui/forms/TournamentTree.h"
#include "ui/forms/ViewArea.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FramePlacement.h"

namespace {
constexpr unsigned AllTreeParts = tpTeams | tpPlayers | tpStages | tpMatches | tpStageMatches;
} // namespace

TTourExplorerFrame::TTourExplorerFrame(QWidget* Owner)
    : TObjectFrame(Owner, std::make_unique<TDummyParent>()) {
    setObjectName("TourExplorerFrame");
    // The explorer lives as long as the program: another tournament refreshes it instead.
    SetFrameFlags(ffRefreshAll);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    tvTournament = new QTreeWidget(this);
    tvTournament->setObjectName("tvTournament");
    tvTournament->setHeaderHidden(true);
    tvTournament->setIndentation(19);
    tvTournament->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTournament->setContextMenuPolicy(Qt::CustomContextMenu);
    tvTournament->setUniformRowHeights(true);
    tvTournament->setIconSize(QSize(16, 16));
    Layout->addWidget(tvTournament);

    connect(tvTournament, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* Node) { tvTournamentExpanded(Node); });
    connect(tvTournament, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* Node) { tvTournamentCollapsed(Node); });
    connect(tvTournament, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* Node) {
        Guarded(this, [this, Node] { tvTournamentDblClick(Node); });
    });
    connect(tvTournament, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& Pos) {
                Guarded(this, [this, Pos] { tvTournamentContextPopup(Pos); });
            });
}

TKVTObject* TTourExplorerFrame::NodeObject(const QTreeWidgetItem* Node) {
    return TreeNodeObject(Node);
}

void TTourExplorerFrame::LockReports() {
    tvTournament->setEnabled(false);
}

void TTourExplorerFrame::UpdateReports() {
    const TTournament* T = FrameTournament();
    // Only a tournament with a file name gets a tree; otherwise an empty entry list is passed.
    FillTournamentTree(*tvTournament, T && T->HasFileName() ? T->BuildTree(AllTreeParts)
                                                            : std::vector<TTreeEntry>());
}

void TTourExplorerFrame::UnlockReports() {
    tvTournament->setEnabled(true);
}

void TTourExplorerFrame::SetExpandedFlag(QTreeWidgetItem* Node, bool Expanded) {
    TKVTObject* Obj = NodeObject(Node);
    // The tournament's own node keeps no expanded flag.
    if (!Obj || Obj == FrameTournament())
        return;
    // Only the expanded bit is set or cleared; the other bits of TreeFlags are kept.
    if (Expanded)
        Obj->TreeFlags |= kvttfExpanded;
    else
        Obj->TreeFlags &= static_cast<std::uint8_t>(~kvttfExpanded);
}

void TTourExplorerFrame::tvTournamentExpanded(QTreeWidgetItem* Node) {
    SetExpandedFlag(Node, true);
}

void TTourExplorerFrame::tvTournamentCollapsed(QTreeWidgetItem* Node) {
    SetExpandedFlag(Node, false);
}

void TTourExplorerFrame::tvTournamentDblClick(QTreeWidgetItem* Node) {
    // Only a leaf that is also the current item opens; a double click on a parent is left to the
    // tree's own expand and collapse.
    if (!Node || Node->childCount() > 0 || Node != tvTournament->currentItem())
        return;
    // Through the frame's dispatch: a player opens his matches, a team its players, and so on.
    if (TKVTObject* Obj = NodeObject(Node))
        OpenObject(Obj);
}

void TTourExplorerFrame::tvTournamentContextPopup(const QPoint&) {
    // The popup is for the current item rather than the node under the clicked point, and it
    // appears at the cursor.
    if (TKVTObject* Obj = NodeObject(tvTournament->currentItem()))
        ShowObjectPopup(Obj, QCursor::pos());
}

// ---------------------------------------------------------------------------------------------

TfrmTourExplorer::TfrmTourExplorer(QWidget* Owner) : TKVTForm(Owner, Qt::Tool) {
    setObjectName("frmTourExplorer");
    setWindowTitle("capTournamentExplorer");
    setMinimumSize(233, 400);
    resize(233, std::max(400, ExplorerInitialHeight(ViewArea())));
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    FFrame = new TTourExplorerFrame(this);
    Layout->addWidget(FFrame);
}

TfrmTourExplorer::~TfrmTourExplorer() = default;

// Placed before it is shown: a window not shown yet is placed by the frame it will get.
void TfrmTourExplorer::setVisible(bool Visible) {
    // Each change from hidden to shown places the window anew; calls while it is already shown
    // leave it where it is.
    if (Visible && !isVisible())
        move(ExplorerGeometry(ViewArea(), size(), FrameMarginsOf(this)).topLeft());
    TKVTForm::setVisible(Visible);
}

void TfrmTourExplorer::showEvent(QShowEvent* Event) {
    TKVTForm::showEvent(Event);
    // Skipped while frames are not available; otherwise the components are updated first, then the
    // data.
    if (TObjectFrame::Available())
        Guarded(this, [this] {
            FFrame->UpdateComponents();
            FFrame->FullUpdate();
        });
}
