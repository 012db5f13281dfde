#pragma once
// Walking a window with the keyboard alone. Fields are named by their object names; the inner
// editor of a spin box, combo box or date picker, and the tab bar of a tab widget, count as the
// field that holds them.

#include <QApplication>
#include <algorithm>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The field holding the focus: the focus widget or its nearest ancestor named in Names; the
// focus widget's own name when neither is.
inline std::string FocusedField(const std::vector<std::string>& Names) {
    QWidget* Focus = QApplication::focusWidget();
    for (QWidget* W = Focus; W; W = W->parentWidget())
        for (const std::string& Name : Names)
            if (W->objectName().toStdString() == Name)
                return Name;
    return Focus ? "(" + Focus->objectName().toStdString() + ")" : "(none)";
}

// Puts the focus on the field of that name, as a click on it would.
inline void FocusField(QWidget* Window, const std::string& Name) {
    auto* Field = Window->findChild<QWidget*>(QString::fromStdString(Name));
    ASSERT_NE(Field, nullptr) << Name;
    if (auto* Tabs = qobject_cast<QTabWidget*>(Field))
        Field = Tabs->tabBar();
    Field->setFocus(Qt::TabFocusReason);
}

// Starts on the first field and presses Tab once per field; the fields it reached, in order.
// A window whose walk runs through every field in reading order gives Names starting at the
// second field and ending with the first again.
inline std::vector<std::string> TabWalk(QWidget* Window, const std::vector<std::string>& Names) {
    std::vector<std::string> Reached;
    FocusField(Window, Names.front());
    for (std::size_t I = 0; I < Names.size(); ++I) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Reached.push_back(FocusedField(Names));
    }
    return Reached;
}

// Names rotated by one: where a full walk from the first field ends up after each Tab.
inline std::vector<std::string> WalkedFrom(std::vector<std::string> Names) {
    std::rotate(Names.begin(), Names.begin() + 1, Names.end());
    return Names;
}
