#pragma once
// Keys as a user types them: characters QTest cannot name, and the walk round a window with
// Tab and Shift+Tab.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Key events of any characters, also those QTest cannot name.
inline void SendKeyText(QWidget* W, const QString& Text) {
    for (const QChar Ch : Text) {
        QKeyEvent Press(QEvent::KeyPress, 0, Qt::NoModifier, QString(Ch));
        QApplication::sendEvent(W, &Press);
        QKeyEvent Release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(Ch));
        QApplication::sendEvent(W, &Release);
    }
}

// The object name of the focused widget.
inline std::string FocusName() {
    const QWidget* W = QApplication::focusWidget();
    return W ? W->objectName().toStdString() : "<none>";
}

// From the focused widget, the first of Order, Tab visits Order and comes back to its first;
// Shift+Tab walks the same way back.
inline void ExpectTabRound(const std::vector<std::string>& Order) {
    std::vector<std::string> Forward{FocusName()};
    for (std::size_t I = 0; I < Order.size(); ++I) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Forward.push_back(FocusName());
    }
    std::vector<std::string> Round = Order;
    Round.push_back(Order.front());
    EXPECT_EQ(Forward, Round);
    std::vector<std::string> Backward{FocusName()};
    for (std::size_t I = 0; I < Order.size(); ++I) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        Backward.push_back(FocusName());
    }
    EXPECT_EQ(Backward, std::vector<std::string>(Round.rbegin(), Round.rend()));
}

// Picks the entry of a closed drop-down list as a user does: the arrow keys step to it, each
// step a change.
inline void ChooseByKeys(QComboBox* Combo, int Index) {
    Combo->setFocus();
    while (Combo->currentIndex() < Index)
        QTest::keyClick(Combo, Qt::Key_Down);
    while (Combo->currentIndex() > Index)
        QTest::keyClick(Combo, Qt::Key_Up);
}
