#pragma once
// Installs itself as the user interface while it lives and records every view the model asks
// to open.

#include <optional>
#include <string>
#include <vector>

#include "model/MatchFilter.h"
#include "model/UiServices.h"

class TViewRecorder : public TSilentUiServices {
public:
    struct TCall {
        TViewKind Kind;
        TKVTObject* Obj;
        std::optional<TMatchFilter> Filter;
        std::string TournamentFile;
        std::string Folder;
    };
    std::vector<TCall> Calls;

    TViewRecorder() { SetUiServices(this); }
    ~TViewRecorder() override { SetUiServices(nullptr); }

    using TSilentUiServices::OpenView;
    void OpenView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) override {
        TCall Call{Kind, Obj, std::nullopt, Params.TournamentFile, Params.Folder};
        if (Params.Filter)
            Call.Filter = *Params.Filter;
        Calls.push_back(std::move(Call));
    }
};
