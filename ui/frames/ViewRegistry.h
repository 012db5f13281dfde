#pragma once
// The views tell here how each kind of view is opened and when it can be, so that the shell,
// which stands below the views, opens any view by its kind without knowing its class. The
// program registers every view at start-up; a kind nobody registered is not offered.

#include <functional>

#include "model/UiServices.h"

class TKVTObject;

using TViewOpener = std::function<void(TKVTObject* Obj, const TViewParams& Params)>;

// What a view registers for its kind.
struct TViewRegistration {
    TViewOpener Open;
    // Whether a view of the kind can show data now; null: always.
    std::function<bool()> Available;
};

// Returns the registration it replaces (empty when there was none); an empty Opener takes the
// kind's registration away, so a test can put back what it found.
TViewRegistration RegisterViewOpener(TViewKind Kind, TViewOpener Opener,
                                     std::function<bool()> Available = nullptr);
bool ViewRegistered(TViewKind Kind);
// Registered and able to show data now.
bool ViewAvailable(TViewKind Kind);
// False when no view of the kind is registered.
bool OpenRegisteredView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params);
