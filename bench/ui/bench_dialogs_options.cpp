// The tournament options dialog over the 5,000-match demo (20 teams, 12 seasons, seed 7): made,
// loaded and painted with its stage tree expanded, and OK with the commit (the whole file saved,
// recalculated) and the refresh of an open player table and league standings.

#include <QImage>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

#include "SavedDemo.h"
#include "ui/dialogs/TourOptionsDialog.h"

namespace {

void TourOptionsOpenAndPaint(benchmark::State& State) {
    TSavedDemo Demo("options");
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
    TSavedDemo Demo("options");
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
