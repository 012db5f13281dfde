#include "ui/app/Explorer.h"

#include <QCursor>
#include <QHeaderView>
#include <QVBoxLayout>
#include <vector>

#include "model/Tournament.h"
#include "ui/app/AppObjects.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"

namespace {
constexpr int ObjectRole = Qt::UserRole;
constexpr unsigned AllTreeParts = tpTeams | tpPlayers | tpStages | tpMatches | tpStageMatches;
} // namespace

TTourExplorerFrame::TTourExplorerFrame(QWidget* Parent) : QWidget(Parent) {
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    tvTournament = new QTreeWidget(this);
    tvTournament->setObjectName("tvTournament");
    tvTournament->setHeaderHidden(true);
    tvTournament->setIndentation(19);
    tvTournament->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTournament->setContextMenuPolicy(Qt::CustomContextMenu);
    tvTournament->setUniformRowHeights(true);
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
    if (!Node)
        return nullptr;
    return static_cast<TKVTObject*>(Node->data(0, ObjectRole).value<void*>());
}

void TTourExplorerFrame::FullUpdate() {
    tvTournament->setEnabled(false);
    tvTournament->setUpdatesEnabled(false);
    {
        // Expanding nodes while they are built is no user's doing.
        const QSignalBlocker Block(tvTournament);
        tvTournament->clear();
        if (FTournament) {
            const std::vector<TTreeEntry> Entries = FTournament->BuildTree(AllTreeParts);
            std::vector<QTreeWidgetItem*> Nodes(Entries.size(), nullptr);
            QList<QTreeWidgetItem*> TopLevel;
            for (std::size_t I = 0; I < Entries.size(); ++I) {
                const TTreeEntry& E = Entries[I];
                QTreeWidgetItem* Parent =
                    E.Parent >= 0 ? Nodes[static_cast<std::size_t>(E.Parent)] : nullptr;
                auto* Node = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem();
                Node->setText(0, ToQString(E.Text));
                Node->setData(0, ObjectRole, QVariant::fromValue<void*>(E.Object));
                Nodes[I] = Node;
                if (!Parent)
                    TopLevel.append(Node);
            }
            tvTournament->addTopLevelItems(TopLevel);
            for (std::size_t I = 0; I < Entries.size(); ++I)
                if (Entries[I].Expanded || Entries[I].Parent < 0)
                    Nodes[I]->setExpanded(true);
        }
    }
    tvTournament->setUpdatesEnabled(true);
    tvTournament->setEnabled(true);
}

void TTourExplorerFrame::SetExpandedFlag(QTreeWidgetItem* Node, bool Expanded) {
    TKVTObject* Obj = NodeObject(Node);
    if (!Obj || Obj == FTournament)
        return;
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
    if (!Node || Node->childCount() > 0 || Node != tvTournament->currentItem())
        return;
    if (TKVTObject* Obj = NodeObject(Node))
        Obj->OpenInFrame(nullptr);
}

void TTourExplorerFrame::tvTournamentContextPopup(const QPoint&) {
    TKVTObject* Obj = NodeObject(tvTournament->currentItem());
    if (!Obj)
        return;
    const QPoint At = QCursor::pos();
    Obj->ShowPopup(nullptr, At.x(), At.y());
}

// ---------------------------------------------------------------------------------------------

TfrmTourExplorer::TfrmTourExplorer(QWidget* Parent) : QWidget(Parent, Qt::Tool) {
    setObjectName("frmTourExplorer");
    setWindowTitle(ToQString(TranslateKey("capTournamentExplorer", tfMessage)));
    setMinimumSize(233, 400);
    resize(233, 400);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    FFrame = new TTourExplorerFrame(this);
    Layout->addWidget(FFrame);
    LoadWindowSize(this, "TourExplorer");
}

TfrmTourExplorer::~TfrmTourExplorer() = default;

void TfrmTourExplorer::SetViewArea(std::function<QRect()> Area) {
    FViewArea = std::move(Area);
    if (FViewArea)
        resize(width(), std::max(minimumHeight(), FViewArea().height() * 3 / 5));
}

void TfrmTourExplorer::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (FViewArea) {
        const QRect Area = FViewArea();
        move(Area.right() + 1 - frameGeometry().width(), Area.top());
    }
    Guarded(this, [this] { FFrame->FullUpdate(); });
}
