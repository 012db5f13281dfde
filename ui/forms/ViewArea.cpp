#include "ui/forms/ViewArea.h"

#include <QStyle>
#include <QWidget>

namespace {
QRect gWorkArea;
QRect gViewArea;
std::function<int()> gSelectorWidth;
int gCascadeIndex = 0;
constexpr int CascadePositions = 10;
} // namespace

QRect WorkArea() {
    return gWorkArea;
}

void SetWorkArea(const QRect& Area) {
    gWorkArea = Area;
}

QRect ViewArea() {
    return gViewArea;
}

void SetViewArea(const QRect& Area) {
    gViewArea = Area;
}

int SelectorWindowWidth() {
    return gSelectorWidth ? gSelectorWidth() : 0;
}

void SetSelectorWidthSource(std::function<int()> Source) {
    gSelectorWidth = std::move(Source);
}

int CaptionStepHeight(const QWidget* Window) {
    const QStyle* Style = Window->style();
    int Caption = Style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, Window);
    if (Caption <= 0)
        Caption = 18;
    return Caption + 2 * Style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Window);
}

int TakeCascadeIndex() {
    const int Index = gCascadeIndex;
    gCascadeIndex = (gCascadeIndex + 1) % CascadePositions;
    return Index;
}

void ResetCascadeIndex() {
    gCascadeIndex = 0;
}
