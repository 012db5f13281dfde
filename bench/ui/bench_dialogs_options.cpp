// The tournament options dialog over the 5,000-match demo (20 teams, 12 seasons, seed 7): made,
// loaded and painted with its stage tree expanded, and OK with the commit (the whole file saved,
// recalculated) and the refresh of an open player table and league standings.

#include <QImage>
#include <QPushButton>
#include <benchmark/benchmark.h>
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
#include "ui/dialogs/TourOptionsDialog.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/FrameHost.h"
#include "ui/views/StandingsFrame.h"
#include "ui/views/TourByPlayerFrame.h"

namespace {

// Questions are answered yes; refreshes reach the open views as in the program.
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

class TOptionsDemo {
public:
    TOptionsDemo()
        : FFolder(std::filesystem::temp_directory_path() /
                  ("kvt-bench-options-" + std::to_string(getpid()))),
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
    ~TOptionsDemo() {
        FViews.clear();
        SetFrameTournament(nullptr);
        SetUiServices(nullptr);
        SetTournamentFileFormat(nullptr);
        std::error_code Ec;
        std::filesystem::remove_all(FFolder, Ec);
    }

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

void TourOptionsOpenAndPaint(benchmark::State& State) {
    TOptionsDemo Demo;
    for (auto _ : State) {
        auto Dialog = std::make_unique<TfrmTourOptions>(Demo.T, true);
        Dialog->Prepare();
        Dialog->show();
        QImage Image(Dialog->size(), QImage::Format_ARGB32_Premultiplied);
        Dialog->render(&Image);
        benchmark::DoNotOptimize(Image.bits());
        State.PauseTiming();
        Dialog.reset();
        State.ResumeTiming();
    }
    State.counters["stages"] = Demo.T.Stages().Count();
}
BENCHMARK(TourOptionsOpenAndPaint)->Unit(benchmark::kMillisecond);

void TourOptionsOKWithCommitAndTwoViews(benchmark::State& State) {
    TOptionsDemo Demo;
    Demo.OpenTwoViews();
    bool Committed = true;
    for (auto _ : State) {
        State.PauseTiming();
        auto Dialog = std::make_unique<TfrmTourOptions>(Demo.T, true);
        Dialog->Prepare();
        Dialog->show();
        const std::uint64_t Before = Demo.T.ChangeCount();
        State.ResumeTiming();
        Dialog->btOK->click();
        State.PauseTiming();
        Committed = Committed && Demo.T.ChangeCount() != Before && !Dialog->isVisible();
        Dialog.reset();
        State.ResumeTiming();
    }
    if (!Committed)
        State.SkipWithError("OK did not commit and close");
}
BENCHMARK(TourOptionsOKWithCommitAndTwoViews)->Unit(benchmark::kMillisecond);

} // namespace
