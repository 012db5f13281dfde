/*
 * Slides a panel in and out of view: TSlideClip places its panel for a shown fraction from 0 to 1,
 * and TSlide moves that fraction on a timer. In slide mode the panel keeps the holder's size and
 * shifts right by the hidden part. In reveal mode the holder's size hint widens with the fraction,
 * while the panel keeps at least its hinted width. Start either ticks step by step or jumps
 * straight to the last step; that step hides the holder at zero and runs the finished callback
 * once.
 */
#include "ui/editors/SlidePanel.h"

#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

TSlideClip::TSlideClip(QWidget* Parent, TMode Mode) : QWidget(Parent), FMode(Mode) {}

void TSlideClip::SetPanel(QWidget* Panel) {
    FPanel = Panel;
    FPanel->setParent(this);
    updateGeometry();
    Place();
}

void TSlideClip::SetShownFraction(double Fraction) {
    FFraction = std::clamp(Fraction, 0.0, 1.0);
    if (FMode == smReveal)
        updateGeometry();
    Place();
}

QSize TSlideClip::Scaled(QSize Size) const {
    if (FMode == smReveal)
        Size.setWidth(static_cast<int>(std::lround(Size.width() * FFraction)));
    return Size;
}

QSize TSlideClip::sizeHint() const {
    return FPanel ? Scaled(FPanel->sizeHint()) : QSize();
}

QSize TSlideClip::minimumSizeHint() const {
    return FPanel ? Scaled(FPanel->minimumSizeHint()) : QSize();
}

bool TSlideClip::event(QEvent* Event) {
    // The panel's own layout changed: the holder's size follows, as a layout would make it.
    if (Event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(Event);
}

void TSlideClip::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    Place();
}

void TSlideClip::Place() {
    if (!FPanel)
        return;
    if (FMode == smReveal) {
        FPanel->setGeometry(0, 0, std::max(width(), FPanel->sizeHint().width()), height());
        return;
    }
    // With width 200 and fraction 0.25, Hidden is lround(150) = 150, so only the panel's left 50
    // pixels show at the holder's right edge.
    const int Hidden = static_cast<int>(std::lround(width() * (1.0 - FFraction)));
    FPanel->setGeometry(Hidden, 0, width(), height());
}

TSlide::TSlide(TSlideClip* Clip, int Steps, int IntervalMs)
    : FClip(Clip), FSteps(Steps), FTimer(new QTimer(Clip)) {
    FTimer->setInterval(IntervalMs);
    QObject::connect(FTimer, &QTimer::timeout, FClip, [this] { Step(); });
}

TSlide::~TSlide() {
    FTimer->stop();
}

void TSlide::Start(bool Show, bool Animate, std::function<void()> Finished) {
    FFrom = FClip->ShownFraction();
    FTo = Show ? 1.0 : 0.0;
    FStep = 0;
    FFinished = std::move(Finished);
    if (Show)
        FClip->show();
    if (!Animate) {
        // One step short of the end, so that Step's increment reaches FSteps and takes the
        // finishing branch.
        FStep = FSteps - 1;
        Step();
        return;
    }
    FTimer->start();
}

void TSlide::Finish() {
    if (!Running())
        return;
    FStep = FSteps - 1;
    Step();
}

bool TSlide::Running() const {
    return FTimer->isActive();
}

void TSlide::Step() {
    ++FStep;
    if (FStep < FSteps) {
        FClip->SetShownFraction(FFrom + (FTo - FFrom) * FStep / FSteps);
        return;
    }
    FTimer->stop();
    FClip->SetShownFraction(FTo);
    if (FTo == 0.0)
        FClip->hide();
    // std::exchange empties FFinished before the call, so a Start made from inside the callback
    // keeps its own callback.
    if (auto Finished = std::exchange(FFinished, {}))
        Finished();
}
