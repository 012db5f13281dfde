#include "ui/frames/FramePlacement.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <optional>

int CaptionStep(int ButtonHeight, int FrameWidth, int BorderHeight) {
    return (ButtonHeight == 0 ? 18 : ButtonHeight) + FrameWidth + BorderHeight;
}

int GetCaptionHeight() {
    const QStyle* Style = QApplication::style();
    if (!Style)
        return CaptionStep(0, 0, 0);
    return CaptionStep(Style->pixelMetric(QStyle::PM_TitleBarHeight),
                       Style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth),
                       Style->pixelMetric(QStyle::PM_DefaultFrameWidth));
}

int NextCascadeCounter(int Counter) {
    const int Next = Counter + 1;
    return Next >= CascadePositions || Next < 0 ? 0 : Next;
}

QPoint CascadePosition(const QRect& ViewArea, int SelectorWidth, int Step, int Counter) {
    return {ViewArea.left() + SelectorWidth + Step * Counter, ViewArea.top() + Step * Counter};
}

QRect ViewFormGeometry(const QRect& ViewArea, int SelectorWidth, bool StageForm) {
    return {ViewArea.left() + SelectorWidth, ViewArea.top(), ViewFormWidth,
            StageForm ? StageFormHeight : ViewFormHeight};
}

QSize ClampSizeToScreen(const QSize& Remembered, const QSize& Screen) {
    return {std::min(Remembered.width(), Screen.width()),
            std::min(Remembered.height(), Screen.height())};
}

QSize SelectorSizeFor(const QSize& Wanted) {
    return {std::clamp(Wanted.width(), SelectorMinWidth, SelectorMaxWidth), SelectorHeight};
}

QRect SelectorGeometry(const QRect& ViewArea, const QSize& Wanted) {
    return {ViewArea.topLeft(), SelectorSizeFor(Wanted)};
}

int ExplorerInitialHeight(const QRect& ViewArea) {
    return ViewArea.height() * 3 / 5;
}

QRect ExplorerGeometry(const QRect& ViewArea, const QSize& Size) {
    // The right edge is exclusive here, as the view area's width counts it.
    return {ViewArea.left() + ViewArea.width() - Size.width(), ViewArea.top(), Size.width(),
            Size.height()};
}

QRect MaximizedViewGeometry(const QRect& ViewArea) {
    return ViewArea;
}

namespace {

std::optional<QRect> GViewArea;
QPointer<QWidget> GSelectorWindow;
int GCascadeCounter = 0;

} // namespace

QRect TFramePlacement::ViewArea() {
    if (GViewArea)
        return *GViewArea;
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        return Screen->availableGeometry();
    return {0, 0, 1024, 768};
}

void TFramePlacement::SetViewArea(const QRect& Area) {
    GViewArea = Area;
}

void TFramePlacement::SetSelectorWindow(QWidget* Window) {
    GSelectorWindow = Window;
}

int TFramePlacement::SelectorWidth() {
    return GSelectorWindow ? GSelectorWindow->width() : 0;
}

QPoint TFramePlacement::TakeCascadePosition() {
    const QPoint Pos =
        CascadePosition(ViewArea(), SelectorWidth(), GetCaptionHeight(), GCascadeCounter);
    GCascadeCounter = NextCascadeCounter(GCascadeCounter);
    return Pos;
}

int TFramePlacement::CascadeCounter() {
    return GCascadeCounter;
}

void TFramePlacement::ResetCascade() {
    GCascadeCounter = 0;
}
