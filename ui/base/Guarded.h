#pragma once
// Qt cannot carry an exception through its event loop. Every slot and event handler that can
// throw runs its body through Guarded, which shows the message in a message box instead.

#include <exception>
#include <utility>

class QWidget;

// Shows the exception's message (already translated for the program's own errors) as an
// error box over Parent.
void ReportException(QWidget* Parent, const std::exception& E);

// Runs Body; true when it ended without an exception.
template <typename F> bool Guarded(QWidget* Parent, F&& Body) {
    try {
        std::forward<F>(Body)();
        return true;
    } catch (const std::exception& E) {
        ReportException(Parent, E);
    }
    return false;
}
