/*
 * Builds a QTreeWidget from a flat list whose entries name their parent by index, storing each
 * entry's object pointer in its item so TreeNodeObject can return it when a node is picked.
 */
#include "ui/forms/TournamentTree.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include "model/Tournament.h"
#include "ui/base/QtText.h"
#include "ui/forms/Resources.h"

namespace {
constexpr int ObjectRole = Qt::UserRole;
} // namespace

void FillTournamentTree(QTreeWidget& Tree, const std::vector<TTreeEntry>& Entries) {
    // Painting is off while the tree is rebuilt and turned on again at the end.
    Tree.setUpdatesEnabled(false);
    // Expanding nodes while they are built is no user's doing.
    const QSignalBlocker Block(&Tree);
    Tree.clear();
    const TImageList& Icons = dmResources().ilIcons;
    std::vector<QTreeWidgetItem*> Nodes(Entries.size(), nullptr);
    QList<QTreeWidgetItem*> TopLevel;
    for (std::size_t I = 0; I < Entries.size(); ++I) {
        const TTreeEntry& E = Entries[I];
        QTreeWidgetItem* Parent =
            E.Parent >= 0 ? Nodes[static_cast<std::size_t>(E.Parent)] : nullptr;
        auto* Node = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem();
        Node->setText(0, ToQString(E.Text));
        Node->setData(0, ObjectRole, QVariant::fromValue<void*>(E.Object));
        if (E.ImageIndex >= 0)
            Node->setIcon(0, Icons.Icon(E.ImageIndex));
        Nodes[I] = Node;
        if (!Parent)
            TopLevel.append(Node);
    }
    Tree.addTopLevelItems(TopLevel);
    // Items expand only once they belong to a tree, so this runs after the top-level items are
    // added.
    for (std::size_t I = 0; I < Entries.size(); ++I)
        if (Entries[I].Expanded || Entries[I].Parent < 0)
            Nodes[I]->setExpanded(true);
    Tree.setUpdatesEnabled(true);
}

TKVTObject* TreeNodeObject(const QTreeWidgetItem* Node) {
    if (!Node)
        return nullptr;
    // The pointer is only stored; the item neither owns nor frees the object.
    return static_cast<TKVTObject*>(Node->data(0, ObjectRole).value<void*>());
}
