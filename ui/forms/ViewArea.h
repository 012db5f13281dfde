#pragma once
// Where view windows go: the desktop work area read at start-up, and the view area below the
// main window band, in which view windows, the selector and the explorer are placed.
//
// Windows are placed by their frames, as QWidget::move takes a position: a window's frame, not
// its client area, stays inside the area. A window manager draws the frame (title bar and
// borders) around the client area; its margins are known once a window is shown.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

QRect WorkArea();
void SetWorkArea(const QRect& Area);
QRect ViewArea();
void SetViewArea(const QRect& Area);

// The margins of Window's frame: its own once it has one, else those of a shown top-level
// window (the main window), which stand in for a window not shown yet. None on a platform
// without frames.
QMargins FrameMarginsOf(const QWidget* Window);
// The width of a window's frame around a client area of that width.
int FrameWidth(int ClientWidth, const QMargins& Frame);
// The rectangle a window's frame covers when the window stands at Geometry's position with a
// client area of its size.
QRect FrameOf(const QRect& Geometry, const QMargins& Frame);

// The width of the selector window's frame: the first cascade column starts right of it. The
// main window installs the source; without one the width is 0.
int SelectorWindowWidth();
void SetSelectorWidthSource(std::function<int()> Source);

// The height by which cascaded windows step: the caption bar with the window frame.
int CaptionStepHeight(const QWidget* Window);
// The place of the view window opened Index-th in the cascade: each one step right and down
// from the top of the view area right of the selector.
QPoint CascadePosition(const QRect& ViewArea, int SelectorFrameWidth, int Step, int Index);

// The process-wide cascade position: ten positions, then the first again.
int TakeCascadeIndex();
void ResetCascadeIndex();
