#pragma once
// The views tell here how each kind of view is opened, so that the shell, which stands below
// the views, opens any view by its kind without knowing its class. The program registers every
// view at start-up; a kind nobody registered is not offered.

#include <functional>

#include "model/UiServices.h"

class TKVTObject;

using TViewOpener = std::function<void(TKVTObject* Obj, const TViewParams& Params)>;

// Returns the opener it replaces (empty when there was none); an empty Opener takes the kind's
// registration away, so a test can put back what it found.
TViewOpener RegisterViewOpener(TViewKind Kind, TViewOpener Opener);
bool ViewRegistered(TViewKind Kind);
// False when no view of the kind is registered.
bool OpenRegisteredView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params);
