/*
 * Keeps a stack of asking widgets that TAskingWindow objects push and pop in scope order, and
 * Current uses it to find the window that message boxes open over. ReportException names its
 * parent as the asking window before passing the error to the installed UI services. A paint
 * failure is written to the error output once per widget and handed to a replaceable hook each
 * time.
 */
#include "ui/base/Guarded.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <cassert>
#include <iostream>
#include <vector>

#include "model/UiServices.h"
#include "ui/base/QtText.h"

namespace {

// Innermost last; a widget that goes away meanwhile reads as null.
std::vector<QPointer<QWidget>>& AskingWidgets() {
    static std::vector<QPointer<QWidget>> Widgets;
    return Widgets;
}

void AssertPaintSucceeded([[maybe_unused]] const std::string& Message) {
    assert(!"a paint failed; see the error output");
}

TPaintFailureHook& PaintFailureHook() {
    static TPaintFailureHook Hook = AssertPaintSucceeded;
    return Hook;
}

const char* const PaintFailureLogged = "kvtPaintFailureLogged";

} // namespace

TAskingWindow::TAskingWindow(QWidget* Widget) : FNamed(Widget != nullptr) {
    if (FNamed)
        AskingWidgets().emplace_back(Widget);
}

// Pops only what the constructor pushed; objects must end in reverse order of creation, as scopes
// do, or the wrong entry would go.
TAskingWindow::~TAskingWindow() {
    if (FNamed)
        AskingWidgets().pop_back();
}

QWidget* TAskingWindow::Current() {
    const auto& Widgets = AskingWidgets();
    // Searches from the innermost entry outward, skipping destroyed widgets and hidden windows, so
    // an enclosing asking window answers instead.
    for (auto It = Widgets.rbegin(); It != Widgets.rend(); ++It)
        if (*It && (*It)->window()->isVisible())
            return (*It)->window();
    return nullptr;
}

void ReportException(QWidget* Parent, const std::exception& E) {
    const TAskingWindow Asking(Parent);
    // The installed services own the message box, so tests see the report in their fake.
    if (const auto* Typed = dynamic_cast<const ETypedTextRefused*>(&E))
        UiServices().ShowTypedError(Typed->TypedMessage());
    else
        UiServices().ShowError(E.what());
}

TPaintFailureHook SetPaintFailureHook(TPaintFailureHook Hook) {
    TPaintFailureHook Previous = std::move(PaintFailureHook());
    // An empty hook brings back the assert default, so the call at the end of ReportPaintFailure
    // always has a target.
    PaintFailureHook() = Hook ? std::move(Hook) : TPaintFailureHook(AssertPaintSucceeded);
    return Previous;
}

void ReportPaintFailure(QWidget* Widget, const std::exception& E) {
    std::string Name = "a widget";
    if (Widget)
        Name = (Widget->objectName().isEmpty() ? QString(Widget->metaObject()->className())
                                               : Widget->objectName())
                   .toStdString();
    const std::string Message = "kvt: painting failed in " + Name + ": " + E.what();
    // A widget that cannot paint fails again on every paint; once is enough to read.
    if (!Widget || !Widget->property(PaintFailureLogged).toBool()) {
        std::cerr << Message << std::endl;
        if (Widget)
            Widget->setProperty(PaintFailureLogged, true);
    }
    PaintFailureHook()(Message);
}
