/*
 * Fills combo boxes with entries whose data holds the model object as a void pointer, and reads
 * the selected object back, casting it to a team or item with a fallback for anything else. The
 * functions that change entries or the index hold a QSignalBlocker, so these changes emit none of
 * the combo's signals.
 */
#include "ui/forms/ItemCombos.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "model/Persons.h"
#include "model/Settings.h"
#include "ui/base/QtText.h"

void FillItemCombo(QComboBox* Combo, const TListFill& Fill) {
    const QSignalBlocker Block(Combo);
    Combo->clear();
    for (const TListEntry& E : Fill.Entries)
        Combo->addItem(ToQString(E.Text), QVariant::fromValue<void*>(E.Object));
    Combo->setCurrentIndex(Fill.Selected);
}

TKVTObject* SelectedComboObject(const QComboBox* Combo) {
    const int Index = Combo->currentIndex();
    if (Index < 0)
        return nullptr;
    return static_cast<TKVTObject*>(Combo->itemData(Index).value<void*>());
}

TTeam* SelectedComboTeam(const QComboBox* Combo) {
    auto* Team = dynamic_cast<TTeam*>(SelectedComboObject(Combo));
    return Team && Team->IsValid() ? Team : TTeam::Null();
}

TItem* SelectedComboItem(const QComboBox* Combo) {
    auto* Item = dynamic_cast<TItem*>(SelectedComboObject(Combo));
    return Item && Item->IsValid() ? Item : GlobalNullItem();
}

void SetComboIndexSilently(QComboBox* Combo, int Index) {
    const QSignalBlocker Block(Combo);
    Combo->setCurrentIndex(Index);
}

void RemoveComboObject(QComboBox* Combo, const TKVTObject* Item) {
    const QSignalBlocker Block(Combo);
    // Read before removing, since removal moves the combo's current index.
    const bool WasSelected = SelectedComboObject(Combo) == Item;
    // Walks backwards so removing an entry doesn't shift the indices still to visit; every entry
    // carrying Item goes, not only the first.
    for (int I = Combo->count() - 1; I >= 0; --I)
        if (Combo->itemData(I).value<void*>() == Item)
            Combo->removeItem(I);
    if (WasSelected && Combo->count() > 0)
        Combo->setCurrentIndex(0);
}

const TItemList& PlayerPositions() {
    return ProgramPositions();
}
