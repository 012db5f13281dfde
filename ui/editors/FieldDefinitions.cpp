/*
 * Lets a field definition reach the list-panel page that offers its values. It can bring that page
 * forward, tell whether a widget is that page, hand out the page's list box and strings, and move
 * the list box's selection to the entry nearest a typed text. Every accessor goes through HasList,
 * so a definition with no reference, or with a reference to no page, gives null or does nothing.
 */
#include "ui/editors/FieldDefinitions.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>

#include "model/KVTObject.h"

void TListReference::Activate() const {
    if (!FSheet || !FSheet->Sheet)
        return;
    // A tab widget keeps its pages in a stack of its own.
    for (QWidget* W = FSheet->Sheet->parentWidget(); W; W = W->parentWidget()) {
        // The walk starts at the page's parent and stops at the first tab widget or stack it
        // meets, so an outer tab widget further up is never switched.
        if (auto* Tabs = qobject_cast<QTabWidget*>(W)) {
            Tabs->setCurrentWidget(FSheet->Sheet);
            return;
        }
        if (auto* Stack = qobject_cast<QStackedWidget*>(W)) {
            // When the stack belongs to a tab widget, the tab widget is told instead, so its tab
            // bar follows the page; a bare stack is switched directly.
            if (auto* Tabs = qobject_cast<QTabWidget*>(Stack->parentWidget())) {
                Tabs->setCurrentWidget(FSheet->Sheet);
                return;
            }
            Stack->setCurrentWidget(FSheet->Sheet);
            return;
        }
    }
}

void TDefinition::ActivateList() const {
    if (HasList())
        List->Activate();
}

bool TDefinition::IsListSheet(const QWidget* Sheet) const {
    return HasList() && Sheet && List->Sheet()->Sheet == Sheet;
}

QListWidget* TDefinition::GetListBox() const {
    return HasList() ? List->Sheet()->ListBox : nullptr;
}

const TKVTStringList* TDefinition::GetStrings() const {
    return HasList() ? List->Sheet()->Strings : nullptr;
}

void TDefinition::FollowText(const std::string& Text) const {
    QListWidget* Box = GetListBox();
    const TKVTStringList* Strings = GetStrings();
    if (!Box || !Strings || Strings->Count() == 0 || Box->count() == 0)
        return;
    // The nearest index is clamped to the last row, so a string list longer than the list box
    // still selects an existing row.
    const int Index = std::min(Strings->NearestIndex(Text), Box->count() - 1);
    if (Index < 0)
        return;
    Box->setCurrentRow(Index);
    // The entry stands ten rows below the top, so the entries before it stay in sight.
    const int Top = std::max(0, Index - 10);
    // For example, Index 25 puts row 15 at the top and Index 4 puts row 0 there.
    Box->scrollToItem(Box->item(Top), QAbstractItemView::PositionAtTop);
}
