#pragma once
// The program's own message boxes, answered as a user answers them: Return alone, or Yes.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "model/UiServices.h"
#include "ui/app/QtUiServices.h"
#include "ui/base/QtText.h"

// Runs Ask with the program's message boxes installed; every box it opens is answered by
// Answer and its text recorded. The services installed before come back afterwards.
inline std::vector<std::string> AnsweredBy(const std::function<void()>& Ask,
                                           TUiServices& Restore,
                                           const std::function<void(QMessageBox&)>& Answer) {
    TQtUiServices Boxes;
    SetUiServices(&Boxes);
    std::vector<std::string> Texts;
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box || !Box->isVisible())
            return;
        // A box that the answer does not close would hold the test for ever.
        if (Texts.size() >= 4) {
            Box->reject();
            return;
        }
        Texts.push_back(FromQString(Box->text()));
        Answer(*Box);
    });
    Watch.start(0);
    Ask();
    Watch.stop();
    SetUiServices(&Restore);
    return Texts;
}

// Every box answered as a hurried user answers: Return alone.
inline std::vector<std::string> AnsweredByReturn(const std::function<void()>& Ask,
                                                 TUiServices& Restore) {
    return AnsweredBy(Ask, Restore, [](QMessageBox& Box) {
        QWidget* Focused = Box.focusWidget();
        QTest::keyClick(Focused ? Focused : &Box, Qt::Key_Return);
    });
}

// Every box with Yes answered Yes, any other accepted.
inline std::vector<std::string> AnsweredByYes(const std::function<void()>& Ask,
                                              TUiServices& Restore) {
    return AnsweredBy(Ask, Restore, [](QMessageBox& Box) {
        if (QAbstractButton* Yes = Box.button(QMessageBox::Yes))
            Yes->click();
        else
            Box.accept();
    });
}
