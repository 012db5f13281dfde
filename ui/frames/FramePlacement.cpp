/*
 * Turns the view area's rectangle into the first geometries of the view windows, the selector and
 * the explorer, from the header's size constants; nothing here reads or moves a widget.
 */
#include "ui/frames/FramePlacement.h"

#include <algorithm>

#include "ui/forms/ViewArea.h"

QRect ViewFormGeometry(const QRect& ViewArea, int SelectorFrameWidth, bool StageForm) {
    return {ViewArea.left() + SelectorFrameWidth, ViewArea.top(), ViewFormWidth,
            StageForm ? StageFormHeight : ViewFormHeight};
}

QSize SelectorSizeFor(const QSize& Wanted) {
    return {std::clamp(Wanted.width(), SelectorMinWidth, SelectorMaxWidth), SelectorHeight};
}

QRect SelectorGeometry(const QRect& ViewArea, const QSize& Wanted) {
    return {ViewArea.topLeft(), SelectorSizeFor(Wanted)};
}

int ExplorerInitialHeight(const QRect& ViewArea) {
    // Integer arithmetic, multiplied first: a 700-pixel area gives 700 * 3 / 5 = 420.
    return ViewArea.height() * 3 / 5;
}

QRect ExplorerGeometry(const QRect& ViewArea, const QSize& Size, const QMargins& Frame) {
    // The right edge is exclusive here, as the view area's width counts it.
    return {ViewArea.left() + ViewArea.width() - FrameWidth(Size.width(), Frame), ViewArea.top(),
            Size.width(), Size.height()};
}
