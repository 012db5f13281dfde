/*
 * Creates a dialog's push buttons with object names and caption keys, and lays them out.
 * NewOKCancel makes the OK and Cancel pair for a dialog, and AddButtonRow appends one row with
 * buttons at both ends.
 */
#include "ui/forms/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

QPushButton* NewButton(QWidget* Parent, const char* Name, const char* Caption) {
    auto* Button = new QPushButton(Caption, Parent);
    Button->setObjectName(Name);
    return Button;
}

TOKCancel NewOKCancel(QDialog* Dialog) {
    TOKCancel Buttons{NewButton(Dialog, "btOK", "capOK"),
                      NewButton(Dialog, "btCancel", "capCancel")};
    Buttons.OK->setDefault(true);
    // Only Cancel is wired here; OK's clicked signal is left for the dialog to connect.
    QObject::connect(Buttons.Cancel, &QPushButton::clicked, Dialog, &QDialog::reject);
    return Buttons;
}

void AddButtonRow(QBoxLayout* Layout, std::initializer_list<QPushButton*> Left,
                  std::initializer_list<QPushButton*> Right) {
    auto* Row = new QHBoxLayout;
    for (QPushButton* B : Left)
        Row->addWidget(B);
    // The stretch takes the free width, pushing the Right buttons against the row's right edge.
    Row->addStretch();
    for (QPushButton* B : Right)
        Row->addWidget(B);
    Layout->addLayout(Row);
}
