#pragma once
// Qt cannot carry an exception through its event loop. Every slot and event handler that can
// throw runs its body through Guarded, which shows the message in a message box over the window
// that asked instead. Painting runs through PaintGuarded, which never opens a box.

#include <exception>
#include <functional>
#include <string>
#include <utility>

class QWidget;

// The window the program is working for while the object lives: message boxes open over it.
// Guarded names its widget for its body and its report; the message-box service reads it.
class TAskingWindow {
public:
    // A null widget leaves the enclosing asking window in place.
    explicit TAskingWindow(QWidget* Widget);
    ~TAskingWindow();
    TAskingWindow(const TAskingWindow&) = delete;
    TAskingWindow& operator=(const TAskingWindow&) = delete;

    // The window of the innermost asking widget that still exists and is shown; null when none.
    static QWidget* Current();

private:
    bool FNamed = false;
};

// Shows the exception's message (already translated for the program's own errors) as an
// error box over Parent's window.
void ReportException(QWidget* Parent, const std::exception& E);

// Runs Body; true when it ended without an exception.
template <typename F> bool Guarded(QWidget* Parent, F&& Body) {
    const TAskingWindow Asking(Parent);
    try {
        std::forward<F>(Body)();
        return true;
    } catch (const std::exception& E) {
        ReportException(Parent, E);
    }
    return false;
}

// What a failed paint does besides writing to the error output: the default asserts, so that a
// debug build stops at the fault. Tests install their own.
using TPaintFailureHook = std::function<void(const std::string& Message)>;
// Installs Hook (an empty one: the default) and returns the hook it replaces.
TPaintFailureHook SetPaintFailureHook(TPaintFailureHook Hook);

// A failure inside a paint: written to the error output once for each widget, with the prefix
// "kvt: painting failed", and handed to the paint failure hook every time.
void ReportPaintFailure(QWidget* Widget, const std::exception& E);

// Runs the painting Body; a failure is reported without a message box and ends the paint.
template <typename F> void PaintGuarded(QWidget* Widget, F&& Body) {
    try {
        std::forward<F>(Body)();
    } catch (const std::exception& E) {
        ReportPaintFailure(Widget, E);
    }
}
