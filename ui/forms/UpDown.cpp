/*
 * Provides a spin control made of two auto-repeating arrow buttons that step an integer position
 * inside fixed bounds. Clicks and arrow keys both go through Step, which clamps the position,
 * refreshes the buttons and emits Changed only when the position really moved. SetPosition clamps
 * too but stays silent. After SetBuddy, the control gives up its own focus and margins and filters
 * the buddy's key presses instead, so Up and Down typed in the buddy step the position.
 */
#include "ui/forms/UpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Room around the buttons for the focus frame of an up-down standing alone.
constexpr int FocusMargin = 2;

} // namespace

TUpDown::TUpDown(QWidget* Parent, int Min, int Max)
    : QWidget(Parent), FMin(Min), FMax(std::max(Min, Max)), FPosition(Min) {
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(FocusMargin, FocusMargin, FocusMargin, FocusMargin);
    Layout->setSpacing(0);
    FUp = new QToolButton(this);
    FUp->setArrowType(Qt::UpArrow);
    FDown = new QToolButton(this);
    FDown->setArrowType(Qt::DownArrow);
    for (QToolButton* B : {FUp, FDown}) {
        B->setFixedSize(16, 11);
        B->setAutoRepeat(true);
        B->setFocusPolicy(Qt::NoFocus);
        Layout->addWidget(B);
    }
    setFocusPolicy(Qt::StrongFocus);
    connect(FUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
    UpdateButtons();
}

void TUpDown::SetPosition(int Position) {
    FPosition = std::clamp(Position, FMin, FMax);
    UpdateButtons();
}

void TUpDown::SetBuddy(QWidget* Buddy) {
    FBuddy = Buddy;
    setFocusPolicy(Qt::NoFocus);
    layout()->setContentsMargins(0, 0, 0, 0);
    Buddy->installEventFilter(this);
}

void TUpDown::Step(int Delta) {
    // Clamping before the comparison makes a click at a bound a no-op: at Max 10, Step(1) yields
    // 10 again and nothing is emitted.
    const int New = std::clamp(FPosition + Delta, FMin, FMax);
    if (New == FPosition)
        return;
    FPosition = New;
    UpdateButtons();
    emit Changed();
}

void TUpDown::UpdateButtons() {
    // Each button is usable only while the control is enabled and the position can still move that
    // way.
    FUp->setEnabled(isEnabled() && FPosition < FMax);
    FDown->setEnabled(isEnabled() && FPosition > FMin);
}

void TUpDown::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange)
        UpdateButtons();
}

bool TUpDown::StepByKey(const QKeyEvent& Key) {
    if (Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (Key.key() == Qt::Key_Up)
        Step(1);
    else if (Key.key() == Qt::Key_Down)
        Step(-1);
    else
        return false;
    return true;
}

void TUpDown::keyPressEvent(QKeyEvent* Event) {
    if (!StepByKey(*Event))
        QWidget::keyPressEvent(Event);
}

bool TUpDown::eventFilter(QObject* Watched, QEvent* Event) {
    // The buddy's arrow keys are swallowed only while this control is enabled; every other key
    // reaches the buddy.
    if (Watched == FBuddy && Event->type() == QEvent::KeyPress && isEnabled() &&
        StepByKey(*static_cast<QKeyEvent*>(Event)))
        return true;
    return QWidget::eventFilter(Watched, Event);
}

void TUpDown::paintEvent(QPaintEvent*) {
    // With a buddy the focus policy is NoFocus, so no focus frame is drawn there.
    if (!hasFocus())
        return;
    QStylePainter Painter(this);
    QStyleOptionFocusRect Option;
    Option.initFrom(this);
    Painter.drawPrimitive(QStyle::PE_FrameFocusRect, Option);
}
