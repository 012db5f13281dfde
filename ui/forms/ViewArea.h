#pragma once
// Where view windows go: the desktop work area read at start-up, and the view area below the
// main window band, in which view windows, the selector and the explorer are placed.

#include <QRect>
#include <functional>

class QWidget;

QRect WorkArea();
void SetWorkArea(const QRect& Area);
QRect ViewArea();
void SetViewArea(const QRect& Area);

// The selector window's width: the first cascade column starts right of it. The main window
// installs the source; without one the width is 0.
int SelectorWindowWidth();
void SetSelectorWidthSource(std::function<int()> Source);

// The height by which cascaded windows step: the caption bar with the window frame.
int CaptionStepHeight(const QWidget* Window);

// The process-wide cascade position: ten positions, then the first again.
int TakeCascadeIndex();
void ResetCascadeIndex();
