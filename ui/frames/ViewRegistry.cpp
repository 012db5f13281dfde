#include "ui/frames/ViewRegistry.h"

#include <map>

namespace {

// GUI thread only, like every window.
std::map<TViewKind, TViewOpener>& Openers() {
    static std::map<TViewKind, TViewOpener> Map;
    return Map;
}

} // namespace

TViewOpener RegisterViewOpener(TViewKind Kind, TViewOpener Opener) {
    TViewOpener Previous;
    const auto It = Openers().find(Kind);
    if (It != Openers().end()) {
        Previous = std::move(It->second);
        Openers().erase(It);
    }
    if (Opener)
        Openers()[Kind] = std::move(Opener);
    return Previous;
}

bool ViewRegistered(TViewKind Kind) {
    return Openers().count(Kind) != 0;
}

bool OpenRegisteredView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) {
    const auto It = Openers().find(Kind);
    if (It == Openers().end())
        return false;
    It->second(Obj, Params);
    return true;
}
