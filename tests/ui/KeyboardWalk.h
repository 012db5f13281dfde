#pragma once
// Walking a window with the keyboard alone. Fields are named by their object names; the inner
// editor of a spin box, combo box or date picker, and the tab bar of a tab widget, count as the
// field that holds them. Keys go to the window's focus widget, as the user's keys would. Also
// characters typed that QTest cannot name.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The field holding the window's focus: the focus widget or its nearest ancestor named in
// Names; the focus widget's own name in brackets when neither is.
inline std::string FocusedField(const QWidget* Window, const std::vector<std::string>& Names) {
    QWidget* Focus = Window->focusWidget();
    for (QWidget* W = Focus; W && W != Window; W = W->parentWidget())
        if (std::find(Names.begin(), Names.end(), W->objectName().toStdString()) != Names.end())
            return W->objectName().toStdString();
    return Focus ? "(" + Focus->objectName().toStdString() + ")" : "(none)";
}

// Puts the focus on the field of that name, as a click on it would.
inline void FocusField(QWidget* Window, const std::string& Name) {
    auto* Field = Window->findChild<QWidget*>(QString::fromStdString(Name));
    ASSERT_NE(Field, nullptr) << Name;
    if (auto* Tabs = qobject_cast<QTabWidget*>(Field))
        Field = Tabs->tabBar();
    Field->setFocus(Qt::OtherFocusReason);
}

inline void PressKey(QWidget* Window, Qt::Key Key, Qt::KeyboardModifiers Modifiers = {}) {
    QTest::keyClick(Window->focusWidget() ? Window->focusWidget() : Window, Key, Modifiers);
}

// Starts on the first field and presses Tab once per field; the fields it reached, in order.
// A window whose walk runs through every field in reading order gives Names starting at the
// second field and ending with the first again.
inline std::vector<std::string> TabWalk(QWidget* Window, const std::vector<std::string>& Names) {
    std::vector<std::string> Reached;
    FocusField(Window, Names.front());
    for (std::size_t I = 0; I < Names.size(); ++I) {
        PressKey(Window, Qt::Key_Tab);
        Reached.push_back(FocusedField(Window, Names));
    }
    return Reached;
}

// Names rotated by one: where a full walk from the first field stands after each Tab.
inline std::vector<std::string> WalkedFrom(std::vector<std::string> Names) {
    std::rotate(Names.begin(), Names.begin() + 1, Names.end());
    return Names;
}

// The object name of the application's focus widget.
inline std::string FocusName() {
    const QWidget* W = QApplication::focusWidget();
    return W ? W->objectName().toStdString() : "<none>";
}

// From the focused widget, the first of Order, Tab visits Order and comes back to its first;
// Shift+Tab walks the same way back. Fields are the focus widgets' own names.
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

// Key events of any characters, also those QTest cannot name.
inline void SendKeyText(QWidget* W, const QString& Text) {
    for (const QChar Ch : Text) {
        QKeyEvent Press(QEvent::KeyPress, 0, Qt::NoModifier, QString(Ch));
        QApplication::sendEvent(W, &Press);
        QKeyEvent Release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(Ch));
        QApplication::sendEvent(W, &Release);
    }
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
