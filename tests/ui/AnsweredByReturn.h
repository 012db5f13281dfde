#pragma once
// The program's own message boxes, each answered as a hurried user answers: Return alone.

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
// Return and its text recorded. The services installed before come back afterwards.
inline std::vector<std::string> AnsweredByReturn(const std::function<void()>& Ask,
                                                 TUiServices& Restore) {
    TQtUiServices Boxes;
    SetUiServices(&Boxes);
    std::vector<std::string> Texts;
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box || !Box->isVisible())
            return;
        // A box that Return does not close would hold the test for ever.
        if (Texts.size() >= 4) {
            Box->reject();
            return;
        }
        Texts.push_back(FromQString(Box->text()));
        QWidget* Focused = Box->focusWidget();
        QTest::keyClick(Focused ? Focused : Box, Qt::Key_Return);
    });
    Watch.start(0);
    Ask();
    Watch.stop();
    SetUiServices(&Restore);
    return Texts;
}
