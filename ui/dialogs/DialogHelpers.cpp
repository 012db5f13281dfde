/*
 * Builders for common dialog pieces (right-aligned button rows, captioned form rows, radio groups
 * indexed by position, editable suggestion combos) and a list refill that keeps the scroll
 * position. Captions are passed through as given, to be translated later by the form.
 */
#include "ui/dialogs/DialogHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/Items.h"
#include "ui/base/QtText.h"

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> Buttons) {
    auto* Row = new QHBoxLayout;
    // The stretch comes first, so it takes the spare width and pushes the buttons to the right
    // edge.
    Row->addStretch();
    for (QPushButton* Button : Buttons)
        Row->addWidget(Button);
    return Row;
}

void AddFieldRow(QFormLayout* Form, QWidget* Parent, const char* Caption, QWidget* Field) {
    auto* Label = new QLabel(Caption, Parent);
    // The buddy gives Field the focus when the label's hot key is pressed.
    Label->setBuddy(Field);
    Form->addRow(Label, Field);
}

QGroupBox* RadioGroup(QWidget* Parent, const char* Name, const char* Caption,
                      const std::vector<const char*>& Items, QButtonGroup*& Buttons) {
    auto* Group = new QGroupBox(Caption, Parent);
    Group->setObjectName(Name);
    auto* Layout = new QVBoxLayout(Group);
    // Owned by the group box, so the button group is destroyed with it. The caller gets the group
    // through the Buttons reference.
    Buttons = new QButtonGroup(Group);
    int Index = 0;
    for (const char* Item : Items) {
        auto* Button = new QRadioButton(Item, Group);
        Button->setObjectName(QString(Name) + QString::number(Index));
        // The id equals the position, so CheckedIndex and the ids agree.
        Buttons->addButton(Button, Index++);
        Layout->addWidget(Button);
    }
    return Group;
}

int CheckedIndex(const QButtonGroup* Buttons) {
    // buttons() keeps the order the buttons were added. When nothing is checked, indexOf(nullptr)
    // finds nothing and gives -1.
    return static_cast<int>(Buttons->buttons().indexOf(Buttons->checkedButton()));
}

QComboBox* SuggestingCombo(QWidget* Parent, const char* Name,
                           const std::vector<std::string>& Suggestions) {
    auto* Combo = new QComboBox(Parent);
    Combo->setObjectName(Name);
    Combo->setEditable(true);
    // Typed text is never added to the items, so the suggestions stay the given list.
    Combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& S : Suggestions)
        Combo->addItem(ToQString(S));
    // Adding the first item to an editable combo shows it as the text; the text is emptied
    // afterwards so the box opens blank.
    Combo->setEditText(QString());
    return Combo;
}

void FillListBox(QListWidget* List, const std::vector<std::string>& Texts) {
    // With signals blocked, clearing and refilling do not run selection handlers.
    const QSignalBlocker Block(List);
    // Read before clear(), which resets the scroll bar. When the new list is shorter, setValue
    // clamps the restored position to the new range.
    const int Scroll = List->verticalScrollBar()->value();
    List->clear();
    for (const std::string& Text : Texts)
        List->addItem(ToQString(Text));
    List->setCurrentRow(-1);
    List->verticalScrollBar()->setValue(Scroll);
}

void FillListBox(QListWidget* List, const TListFill& Fill) {
    // Only the texts are used; the other entry fields and Fill's selection do not affect the list.
    std::vector<std::string> Texts;
    for (const TListEntry& E : Fill.Entries)
        Texts.push_back(E.Text);
    FillListBox(List, Texts);
}
