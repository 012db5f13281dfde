#include "ui/base/WidgetHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <chrono>
#include <memory>
#include <vector>

#include "ui/base/QtText.h"

void SetCheckedSilently(QAbstractButton* CheckBox, bool Value) {
    const QSignalBlocker Blocker(CheckBox);
    CheckBox->setChecked(Value);
}

namespace {

// Qt keeps an exclusive button checked when asked to clear it; exclusivity is lifted for the
// moment of the change.
void ClearExclusiveButton(QAbstractButton* Button) {
    QButtonGroup* Group = Button->group();
    const bool GroupExclusive = Group && Group->exclusive();
    const bool AutoExclusive = Button->autoExclusive();
    if (Group)
        Group->setExclusive(false);
    Button->setAutoExclusive(false);
    Button->setChecked(false);
    Button->setAutoExclusive(AutoExclusive);
    if (Group)
        Group->setExclusive(GroupExclusive);
}

// Checking a radio button unchecks its partner, whose signals must stay quiet as well: the
// buttons of its group, or with auto-exclusivity its sibling buttons.
std::vector<std::unique_ptr<QSignalBlocker>> BlockPartners(QAbstractButton* Button) {
    std::vector<std::unique_ptr<QSignalBlocker>> Blockers;
    QList<QAbstractButton*> Partners;
    if (QButtonGroup* Group = Button->group()) {
        Blockers.push_back(std::make_unique<QSignalBlocker>(Group));
        Partners = Group->buttons();
    } else if (Button->parentWidget()) {
        Partners = Button->parentWidget()->findChildren<QAbstractButton*>(
            QString(), Qt::FindDirectChildrenOnly);
    }
    if (!Partners.contains(Button))
        Partners.append(Button);
    for (QAbstractButton* Partner : Partners)
        Blockers.push_back(std::make_unique<QSignalBlocker>(Partner));
    return Blockers;
}

} // namespace

void SetRadioCheckedSilently(QRadioButton* RadioButton, bool Value) {
    const auto Blockers = BlockPartners(RadioButton);
    if (Value)
        RadioButton->setChecked(true);
    else
        ClearExclusiveButton(RadioButton);
}

void SetRadioGroupIndexSilently(QButtonGroup* RadioGroup, int Index) {
    QAbstractButton* Old = RadioGroup->checkedButton();
    const QList<QAbstractButton*> Buttons = RadioGroup->buttons();
    QAbstractButton* New = Index >= 0 && Index < Buttons.size() ? Buttons[Index] : nullptr;
    if (Old == New)
        return;
    const bool FocusOnOld = Old && Old->hasFocus();
    {
        const auto Blockers = BlockPartners(Old ? Old : New);
        if (New)
            New->setChecked(true);
        else
            ClearExclusiveButton(Old);
    }
    if (!FocusOnOld)
        return;
    if (New)
        New->setFocus(Qt::OtherFocusReason);
    else if (Old->parentWidget())
        Old->parentWidget()->setFocus(Qt::OtherFocusReason);
}

void SetEditTextSilently(QLineEdit* Edit, const QString& Text) {
    const QSignalBlocker Blocker(Edit);
    Edit->setText(Text);
}

void SetEditTextSilently(QLineEdit* Edit, const std::string& Text) {
    SetEditTextSilently(Edit, ToQString(Text));
}

void SetMemoTextSilently(QPlainTextEdit* Memo, const QString& Text) {
    const QSignalBlocker Blocker(Memo);
    Memo->setPlainText(Text);
}

void SetMemoTextSilently(QPlainTextEdit* Memo, const std::string& Text) {
    std::string Lines;
    Lines.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I)
        if (!(Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n'))
            Lines += Text[I];
    SetMemoTextSilently(Memo, ToQString(Lines));
}

void SetMemoHeightInLines(QPlainTextEdit* Memo, int Lines) {
    // Room the text layout needs beyond its lines, so no scroll bar shows for a short text.
    constexpr int Slack = 4;
    Memo->setFixedHeight(Lines * Memo->fontMetrics().lineSpacing() +
                         2 * static_cast<int>(Memo->document()->documentMargin()) +
                         2 * Memo->frameWidth() + Slack);
}

bool IsCtrlKeyDown() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

std::int64_t GetTickCountMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int GetCaptionHeight() {
    const QStyle* Style = QApplication::style();
    int Title = Style->pixelMetric(QStyle::PM_TitleBarHeight);
    if (Title <= 0)
        Title = 18;
    return Title + Style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
}

void SetToolBarStyle(QToolBar* ToolBar, int Style) {
    Qt::ToolButtonStyle ButtonStyle;
    switch (Style) {
    case 0:
        ButtonStyle = Qt::ToolButtonIconOnly;
        break;
    case 1:
        ButtonStyle = Qt::ToolButtonTextBesideIcon;
        break;
    case 2:
        ButtonStyle = Qt::ToolButtonTextUnderIcon;
        break;
    default:
        return;
    }
    ToolBar->setToolButtonStyle(ButtonStyle);
    const QSize Fixed = Style == 0 ? QSize(23, 22) : QSize();
    for (QAction* Action : ToolBar->actions()) {
        auto* Button = qobject_cast<QToolButton*>(ToolBar->widgetForAction(Action));
        if (!Button)
            continue;
        if (Fixed.isValid()) {
            Button->setFixedSize(Fixed);
            continue;
        }
        Button->setMinimumSize(0, 0);
        Button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void SetSuggestions(QComboBox* Combo, const std::vector<std::string>& Texts) {
    const QSignalBlocker Block(Combo);
    const QString Text = Combo->currentText();
    Combo->clear();
    for (const std::string& S : Texts)
        Combo->addItem(ToQString(S));
    Combo->setEditText(Text);
}

namespace {

// Hands a focus that Tab gave to an unchecked button of the group on to the checked one, and
// takes Tab and Shift+Tab from a button of the group past the group's other buttons: a step onto
// one of them would be handed back, and Shift+Tab would never leave the group.
class TCheckedButtonTabStop : public QObject {
public:
    explicit TCheckedButtonTabStop(QButtonGroup* Group) : QObject(Group), FGroup(Group) {
        for (QAbstractButton* B : Group->buttons())
            B->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress)
            return LeaveGroup(static_cast<QWidget*>(Watched), static_cast<QKeyEvent*>(Event));
        if (Event->type() != QEvent::FocusIn)
            return false;
        const auto Reason = static_cast<QFocusEvent*>(Event)->reason();
        QAbstractButton* Checked = FGroup->checkedButton();
        if ((Reason == Qt::TabFocusReason || Reason == Qt::BacktabFocusReason) && Checked &&
            Checked != Watched && Checked->isEnabled())
            Checked->setFocus(Reason);
        return false;
    }

private:
    bool IsMember(QWidget* W) const {
        auto* Button = qobject_cast<QAbstractButton*>(W);
        return Button && FGroup->buttons().contains(Button);
    }

    bool LeaveGroup(QWidget* From, const QKeyEvent* Key) {
        const Qt::KeyboardModifiers Others =
            Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool Backward = Key->key() == Qt::Key_Backtab ||
                              (Key->key() == Qt::Key_Tab && Key->modifiers() & Qt::ShiftModifier);
        if (Others || !(Backward || Key->key() == Qt::Key_Tab))
            return false;
        for (QWidget* W = From;;) {
            W = Backward ? W->previousInFocusChain() : W->nextInFocusChain();
            if (W == From)
                return false;
            if (!IsMember(W) && W->window() == From->window() &&
                (W->focusPolicy() & Qt::TabFocus) && !W->focusProxy() && W->isEnabled() &&
                W->isVisibleTo(W->window())) {
                W->setFocus(Backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                return true;
            }
        }
    }

    QButtonGroup* FGroup;
};

} // namespace

void TabToCheckedButton(QButtonGroup* Group) {
    new TCheckedButtonTabStop(Group);
}

void SetTabOrder(std::initializer_list<QWidget*> Widgets) {
    SetTabOrder(std::vector<QWidget*>(Widgets));
}

void SetTabOrder(const std::vector<QWidget*>& Widgets) {
    // Qt places a compound field (a date picker, whose edit takes its focus) in the chain as a
    // whole only while the field itself takes the focus, so it does for the moment of the
    // ordering; the policy passes on to the proxy both ways.
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> Compounds;
    for (QWidget* W : Widgets)
        if (W->focusPolicy() == Qt::NoFocus && W->focusProxy() &&
            W->isAncestorOf(W->focusProxy())) {
            Compounds.emplace_back(W, W->focusProxy()->focusPolicy());
            W->setFocusPolicy(Qt::TabFocus);
        }
    for (std::size_t I = 1; I < Widgets.size(); ++I)
        QWidget::setTabOrder(Widgets[I - 1], Widgets[I]);
    for (auto [W, ProxyPolicy] : Compounds) {
        W->setFocusPolicy(Qt::NoFocus);
        W->focusProxy()->setFocusPolicy(ProxyPolicy);
    }
}

void TabThroughTabBarOnly(QTabWidget* Tabs) {
    // A widget with a focus proxy takes the focus for it wherever the widget stands in the
    // walk, whatever its own policy; without the proxy it is a plain container.
    Tabs->setFocusProxy(nullptr);
    Tabs->setFocusPolicy(Qt::NoFocus);
    Tabs->tabBar()->setFocusPolicy(Qt::TabFocus);
    for (QToolButton* Arrow : Tabs->tabBar()->findChildren<QToolButton*>())
        Arrow->setFocusPolicy(Qt::NoFocus);
}
