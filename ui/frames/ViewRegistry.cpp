#include "ui/frames/ViewRegistry.h"

#include <map>

namespace {

struct TRegisteredView {
    TViewOpener Open;
    std::function<bool()> Available;
};

// GUI thread only, like every window.
std::map<TViewKind, TRegisteredView>& Views() {
    static std::map<TViewKind, TRegisteredView> Map;
    return Map;
}

} // namespace

void RegisterViewOpener(TViewKind Kind, TViewOpener Opener, std::function<bool()> Available) {
    Views()[Kind] = {std::move(Opener), std::move(Available)};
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
