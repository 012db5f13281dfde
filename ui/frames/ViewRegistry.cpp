/*
 * Keeps one registration per view kind in a map created on first use. RegisterViewOpener fills,
 * replaces or empties an entry, and the other functions look entries up by kind. Nothing here
 * locks the map.
 */
#include "ui/frames/ViewRegistry.h"

#include <map>

namespace {

// GUI thread only, like every window.
std::map<TViewKind, TViewRegistration>& Views() {
    static std::map<TViewKind, TViewRegistration> Map;
    return Map;
}

} // namespace

TViewRegistration RegisterViewOpener(TViewKind Kind, TViewOpener Opener,
                                     std::function<bool()> Available) {
    TViewRegistration Previous;
    const auto It = Views().find(Kind);
    if (It != Views().end()) {
        Previous = std::move(It->second);
        Views().erase(It);
    }
    // A null opener leaves the kind absent, so ViewRegistered reports false for it afterwards.
    if (Opener)
        Views()[Kind] = {std::move(Opener), std::move(Available)};
    return Previous;
}

bool ViewRegistered(TViewKind Kind) {
    return Views().count(Kind) != 0;
}

bool ViewAvailable(TViewKind Kind) {
    const auto It = Views().find(Kind);
    return It != Views().end() && (!It->second.Available || It->second.Available());
}

bool OpenRegisteredView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) {
    const auto It = Views().find(Kind);
    if (It == Views().end())
        return false;
    It->second.Open(Obj, Params);
    return true;
}
