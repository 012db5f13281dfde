#pragma once
// Where view windows and the two tool windows go: the arithmetic on plain rectangles, and the
// few process-wide values it starts from (the view area below the main window band, the
// selector window's width, the cascade counter).

#include <QRect>
#include <QSize>

class QWidget;

// View windows open this large and never get smaller.
constexpr int ViewFormWidth = 650;
constexpr int ViewFormHeight = 450;
constexpr int ViewFormMinWidth = 650;
constexpr int ViewFormMinHeight = 300;
// Standings windows are taller.
constexpr int StageFormHeight = 550;
// The cascade comes back to its first position after this many windows.
constexpr int CascadePositions = 10;
constexpr int SelectorMinWidth = 196;
constexpr int SelectorMaxWidth = 300;
constexpr int SelectorHeight = 295;

// The step between two cascaded windows: the caption button height (18 when the system
// reports none), the frame and the border.
int CaptionStep(int ButtonHeight, int FrameWidth, int BorderHeight);
// The same from the current style.
int GetCaptionHeight();

// The counter that follows Counter: 0 again after the last position.
int NextCascadeCounter(int Counter);
// Top-left corner of the cascaded window number Counter, right of the selector window.
QPoint CascadePosition(const QRect& ViewArea, int SelectorWidth, int Step, int Counter);

// The first geometry of a view window: at the top of the view area, right of the selector.
QRect ViewFormGeometry(const QRect& ViewArea, int SelectorWidth, bool StageForm);

// A remembered size, each side cut to the screen's.
QSize ClampSizeToScreen(const QSize& Remembered, const QSize& Screen);
// The selector window's size for a wanted one: the width kept in its range, the height fixed.
QSize SelectorSizeFor(const QSize& Wanted);
// The selector window sits at the top-left corner of the view area.
QRect SelectorGeometry(const QRect& ViewArea, const QSize& Wanted);
// The explorer's height before its remembered size is read: 3/5 of the view area.
int ExplorerInitialHeight(const QRect& ViewArea);
// The explorer window is shown against the right edge of the view area, at its top.
QRect ExplorerGeometry(const QRect& ViewArea, const QSize& Size);
// A maximised view window fills the view area (the desktop's work area cannot be changed).
QRect MaximizedViewGeometry(const QRect& ViewArea);

// The process-wide values the view windows are placed by.
class TFramePlacement {
public:
    // The area below the main window band; until the main window sets it, the primary
    // screen's available geometry.
    static QRect ViewArea();
    static void SetViewArea(const QRect& Area);
    // The selector window whose width the view windows keep clear of; not owned, may be
    // null (then 0).
    static void SetSelectorWindow(QWidget* Window);
    static int SelectorWidth();
    // The cascade position for the next window, then the counter moves on.
    static QPoint TakeCascadePosition();
    static int CascadeCounter();
    static void ResetCascade();
};
