#pragma once
// Small widget helpers. The silent setters change a widget from code without running the
// handlers meant for the user: they block the widget's signals while they set the value.

#include <QComboBox>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QWidget;

void SetCheckedSilently(QAbstractButton* CheckBox, bool Value);
// Unchecking works also for an exclusive radio button, which Qt otherwise refuses to clear.
void SetRadioCheckedSilently(QRadioButton* RadioButton, bool Value);
// Checks the button at position Index in the order the buttons were added to the group; any
// other index clears the group. When the focus is on the button that loses its check, it moves
// to the newly checked one (or to the buttons' parent when none is checked).
void SetRadioGroupIndexSilently(QButtonGroup* RadioGroup, int Index);
void SetEditTextSilently(QLineEdit* Edit, const QString& Text);
void SetEditTextSilently(QLineEdit* Edit, const std::string& Text);
void SetMemoTextSilently(QPlainTextEdit* Memo, const QString& Text);
// Text is 8-bit; its lines may end in CR LF.
void SetMemoTextSilently(QPlainTextEdit* Memo, const std::string& Text);
// The memo just high enough for Lines lines of its font, without a scroll bar.
void SetMemoHeightInLines(QPlainTextEdit* Memo, int Lines);

// Whether the Ctrl key is held now, asked of the keyboard rather than of the last event.
bool IsCtrlKeyDown();
// Milliseconds of a monotonic clock, for measuring pauses between key strokes.
std::int64_t GetTickCountMs();
// The height of a window's title bar and frame, the step by which view windows cascade.
int GetCaptionHeight();

// Tab walks the widgets in this order (the reading order of the window); widgets that are
// hidden or disabled when Tab is pressed are passed over.
void SetTabOrder(std::initializer_list<QWidget*> Widgets);
void SetTabOrder(const std::vector<QWidget*>& Widgets);
// Tab enters a group of exclusive buttons on its checked button, wherever the group stands in
// the walk; the arrow keys move within the group.
void TabToCheckedButton(QButtonGroup* Group);
// Tab reaches a tab widget through its tab bar alone, where the tab order puts the bar: the
// widget itself, which would hand the focus to the bar at the end of the walk, and the arrows
// that scroll tabs that do not fit are passed over.
void TabThroughTabBarOnly(QTabWidget* Tabs);

// 0: icons only, buttons 23 x 22; 1: captions beside the icons; 2: captions under the icons;
// any other value changes nothing.
void SetToolBarStyle(QToolBar* ToolBar, int Style);

// The items of an editable combo box become the given texts, data not label keys (so they are
// filled after the form's translation); the edit text stays, and no signal fires.
void SetSuggestions(QComboBox* Combo, const std::vector<std::string>& Texts);

// A combo box item may carry an owned object as a pointer in Qt::UserRole.
template <typename T> T* StringsObject(const QComboBox& Strings, int Index) {
    return static_cast<T*>(Strings.itemData(Index).value<void*>());
}
