#pragma once
// The buttons of a dialog: named for the keyboard walk and the tests, captioned by label keys
// that the form translates, in one row along the bottom.

#include <initializer_list>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

QPushButton* NewButton(QWidget* Parent, const char* Name, const char* Caption);

// "capOK", the default button, whose click the dialog connects itself, and "capCancel", which
// rejects the dialog; named btOK and btCancel.
struct TOKCancel {
    QPushButton* OK;
    QPushButton* Cancel;
};
TOKCancel NewOKCancel(QDialog* Dialog);

// Appends a row to Layout: the Left buttons at the left edge, the Right ones at the right.
void AddButtonRow(QBoxLayout* Layout, std::initializer_list<QPushButton*> Left,
                  std::initializer_list<QPushButton*> Right);
