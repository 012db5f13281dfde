#pragma once
// The combo boxes that offer the model's items (teams, positions) in the views, the editors and
// the dialogs: filled from the model's plain lists, each entry carrying its object.

#include "model/Items.h"

class QComboBox;
class TKVTObject;
class TTeam;

// The entries with their objects; the model's selection is selected. Fires nothing.
void FillItemCombo(QComboBox* Combo, const TListFill& Fill);
// The object of the selected entry; null when nothing is selected.
TKVTObject* SelectedComboObject(const QComboBox* Combo);
// The selected entry's team; the null team for the all entry or no selection.
TTeam* SelectedComboTeam(const QComboBox* Combo);
// The selected entry's item; the global null item (any) for the all entry.
TItem* SelectedComboItem(const QComboBox* Combo);
void SetComboIndexSilently(QComboBox* Combo, int Index);
// The entries of the item go; a selection that goes moves to the first entry. Fires nothing.
void RemoveComboObject(QComboBox* Combo, const TKVTObject* Item);

// The program's player positions, which the position combo boxes offer.
const TItemList& PlayerPositions();
