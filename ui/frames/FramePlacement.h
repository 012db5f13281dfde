#pragma once
// Where view windows and the two tool windows go, as arithmetic on plain rectangles. The
// cascade of view windows, the view area and the frame arithmetic belong to the view window
// (ui/forms/ViewArea.h).

#include <QMargins>
#include <QRect>
#include <QSize>

// View windows open this large and never get smaller.
constexpr int ViewFormWidth = 650;
constexpr int ViewFormHeight = 450;
constexpr int ViewFormMinWidth = 650;
constexpr int ViewFormMinHeight = 300;
// Standings windows are taller.
constexpr int StageFormHeight = 550;
constexpr int SelectorMinWidth = 196;
constexpr int SelectorMaxWidth = 300;
constexpr int SelectorHeight = 295;

// Each geometry below has the position of the window's frame and the size of its client area
// (see ui/forms/ViewArea.h).

// The first geometry of a view window: at the top of the view area, right of the selector's
// frame.
QRect ViewFormGeometry(const QRect& ViewArea, int SelectorFrameWidth, bool StageForm);

// The selector window's size for a wanted one: the width kept in its range, the height fixed.
QSize SelectorSizeFor(const QSize& Wanted);
// The selector window sits at the top-left corner of the view area.
QRect SelectorGeometry(const QRect& ViewArea, const QSize& Wanted);
// The explorer's height before its remembered size is read: 3/5 of the view area.
int ExplorerInitialHeight(const QRect& ViewArea);
// The explorer window is shown with its frame against the right edge of the view area, at its
// top.
QRect ExplorerGeometry(const QRect& ViewArea, const QSize& Size, const QMargins& Frame);
