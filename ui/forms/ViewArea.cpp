/*
 * Keeps process-wide placement state for view windows: the work and view areas, the source of the
 * selector's width and a rotating cascade counter. The frame helpers measure a window's frame
 * margins, borrowing those of another shown top-level window when the window has none yet. The
 * cascade helpers turn a counter value into a position stepped down and to the right.
 */
#include "ui/forms/ViewArea.h"

#include <QApplication>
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

namespace {

QMargins OwnFrameMargins(const QWidget* Window) {
    const QRect Frame = Window->frameGeometry();
    const QRect Client = Window->geometry();
    return {Client.left() - Frame.left(), Client.top() - Frame.top(),
            Frame.right() - Client.right(), Frame.bottom() - Client.bottom()};
}

} // namespace

QMargins FrameMarginsOf(const QWidget* Window) {
    if (Window && Window->testAttribute(Qt::WA_WState_Created)) {
        const QMargins Own = OwnFrameMargins(Window);
        // Null margins fall through to the borrowed ones of another shown window.
        if (!Own.isNull())
            return Own;
    }
    for (const QWidget* Other : QApplication::topLevelWidgets())
        if (Other != Window && Other->isVisible() && Other->windowType() != Qt::Popup) {
            const QMargins Shown = OwnFrameMargins(Other);
            if (!Shown.isNull())
                return Shown;
        }
    return {};
}

int FrameWidth(int ClientWidth, const QMargins& Frame) {
    return ClientWidth + Frame.left() + Frame.right();
}

QRect FrameOf(const QRect& Geometry, const QMargins& Frame) {
    return {Geometry.topLeft(), Geometry.size().grownBy(Frame)};
}

int SelectorWindowWidth() {
    return gSelectorWidth ? gSelectorWidth() : 0;
}

void SetSelectorWidthSource(std::function<int()> Source) {
    gSelectorWidth = std::move(Source);
}

int CaptionStepHeight(const QWidget* Window) {
    // A window manager's title bar with the frame's top border, where there is one.
    if (const int Top = FrameMarginsOf(Window).top(); Top > 0)
        return Top;
    const QStyle* Style = Window->style();
    int Caption = Style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, Window);
    if (Caption <= 0)
        Caption = 18;
    // Without a frame to measure, the style's title bar height (18 when it reports none) plus two
    // frame widths is used, e.g. 20 + 2 * 2 = 24.
    return Caption + 2 * Style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Window);
}

QPoint CascadePosition(const QRect& ViewArea, int SelectorFrameWidth, int Step, int Index) {
    // Example: a view area at (0, 100), a selector frame 200 wide, step 24 and index 3 give (272,
    // 172).
    return {ViewArea.left() + SelectorFrameWidth + Step * Index, ViewArea.top() + Step * Index};
}

int TakeCascadeIndex() {
    const int Index = gCascadeIndex;
    // Wraps after index 9, so the eleventh window takes position 0 again.
    gCascadeIndex = (gCascadeIndex + 1) % CascadePositions;
    return Index;
}

void ResetCascadeIndex() {
    gCascadeIndex = 0;
}
