#pragma once
// Walking a window with the keyboard alone. Fields are named by their object names; the inner
// editor of a spin box, combo box or date picker, and the tab bar of a tab widget, count as the
// field that holds them. Keys go to the window's focus widget, as the user's keys would.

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
