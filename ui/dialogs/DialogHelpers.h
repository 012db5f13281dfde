#pragma once
// Building blocks of the set-up and application dialogs: captioned fields, radio groups and
// button rows made of label keys (the base form translates them), and the text of a memo as the
// model keeps it.

#include <initializer_list>
#include <string>
#include <vector>

struct TListFill;

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QListWidget;
class QPushButton;
class QWidget;

// The buttons side by side at the right.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> Buttons);
// A row of the form: a label captioned Caption that gives Field the focus on its hot key.
void AddFieldRow(QFormLayout* Form, QWidget* Parent, const char* Caption, QWidget* Field);

// A group of radio buttons, one per item, the button's id its position; the buttons are named
// Name followed by their position.
QGroupBox* RadioGroup(QWidget* Parent, const char* Name, const char* Caption,
                      const std::vector<const char*>& Items, QButtonGroup*& Buttons);
// The position of the checked button; -1 when none is checked.
int CheckedIndex(const QButtonGroup* Buttons);

// An editable combo box offering Suggestions, its text empty.
QComboBox* SuggestingCombo(QWidget* Parent, const char* Name,
                           const std::vector<std::string>& Suggestions);

// Refills the list box with the texts, nothing selected, its scroll position kept.
void FillListBox(QListWidget* List, const std::vector<std::string>& Texts);
void FillListBox(QListWidget* List, const TListFill& Fill);
