#pragma once
// A tree control showing the nodes of a tournament tree (the explorer, the object pickers).

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TKVTObject;
struct TTreeEntry;

// Replaces the tree's nodes by the entries, with their texts, icons and objects; the root and
// every entry marked expanded are expanded. No signal of the tree fires meanwhile.
void FillTournamentTree(QTreeWidget& Tree, const std::vector<TTreeEntry>& Entries);
// The object a node stands for; null for none.
TKVTObject* TreeNodeObject(const QTreeWidgetItem* Node);
