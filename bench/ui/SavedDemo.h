#pragma once
// The 5,000-match demo saved to a folder of its own and open as the program opens it: the file
// format, the settings and answering UI services are installed, so that a commit saves the
// whole file, recalculates and refreshes the open views through the frame collection.

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "fileformat/TournamentFile.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "tools/DemoTournament.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/FrameHost.h"
#include "ui/views/StandingsFrame.h"
#include "ui/views/TourByPlayerFrame.h"

// Questions are answered yes; refreshes, closes and replaced items reach the open views.
class TRefreshingAnswers : public TSilentUiServices {
public:
    explicit TRefreshingAnswers(TObjectFrameCollection& Frames) : FFrames(Frames) {}
    bool Confirm(const std::string&) override { return true; }
    bool WarningQuestion(const std::string&) override { return true; }
    void RefreshViews() override { FFrames.RefreshAll(); }
    void CloseViews(TKVTObject* Obj) override { FFrames.ItemRemoved(Obj); }
    void MoveViews(TKVTObject* From, TKVTObject* To) override { FFrames.ItemReplaced(From, To); }

private:
    TObjectFrameCollection& FFrames;
};

class TSavedDemo {
public:
    explicit TSavedDemo(const std::string& Name)
        : FFolder(std::filesystem::temp_directory_path() /
                  ("kvt-bench-" + Name + "-" + std::to_string(getpid()))),
          FAnswers(FFrames) {
        std::filesystem::create_directories(FFolder);
        FSettings = std::make_unique<TSettings>(FFolder.string() + "/");
        SetTournamentFileFormat(&FFormat);
        SetUiServices(&FAnswers);
        MakeDemoTournament(T, {20, 12, 7, true});
        T.SetFileName((FFolder / "demo.kvt").string());
        T.Save();
        SetFrameTournament(&T);
    }
    ~TSavedDemo() {
        FViews.clear();
        SetFrameTournament(nullptr);
        SetUiServices(nullptr);
        SetTournamentFileFormat(nullptr);
        std::error_code Ec;
        std::filesystem::remove_all(FFolder, Ec);
    }
    TSavedDemo(const TSavedDemo&) = delete;
    TSavedDemo& operator=(const TSavedDemo&) = delete;

    // A league season's standings and the player table, shown so that refreshes reach them.
    void OpenTwoViews() {
        TStage* League = nullptr;
        for (int I = 0; I < T.Stages().Count() && !League; ++I)
            if (T.Stages().Stage(I)->IsRoundRobin())
                League = T.Stages().Stage(I);
        FViews.emplace_back(OpenStageFrameForm<TRoundRobinStandingsFrame>(League, OpenUpperDate));
        FViews.emplace_back(OpenSelectorFrameForm<TTourByPFrame>());
        for (auto& View : FViews)
            View->ShowCascaded();
    }

    TTournament T;

private:
    std::filesystem::path FFolder;
    std::unique_ptr<TSettings> FSettings;
    TKVTTournamentFileFormat FFormat;
    TObjectFrameCollection FFrames;
    TRefreshingAnswers FAnswers;
    std::vector<std::unique_ptr<TStdForm>> FViews;
};
