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
        std::string Folder;
        std::string OpenedFile; // the tournament file opened last before the view
    };
    std::vector<TCall> Calls;
    std::vector<std::string> OpenedFiles;

    TViewRecorder() { SetUiServices(this); }
    ~TViewRecorder() override { SetUiServices(nullptr); }

    using TSilentUiServices::OpenView;
    void OpenView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) override {
        TCall Call{Kind, Obj, std::nullopt, Params.Folder,
                   OpenedFiles.empty() ? std::string() : OpenedFiles.back()};
        if (Params.Filter)
            Call.Filter = *Params.Filter;
        Calls.push_back(std::move(Call));
    }
    void OpenTournamentFile(const std::string& FileName) override {
        OpenedFiles.push_back(FileName);
    }
};
