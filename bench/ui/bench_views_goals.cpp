// The goal statistics and the tournament summary on the 5,000-match demo (20 teams, 12
// seasons, seed 7): the goal statistics of every match opened, computed, filled and painted;
// the summary's three runs and score count alone, and the summary's full update with them.
#include <benchmark/benchmark.h>
#include <memory>

#include "BenchPaint.h"
#include "model/Tournament.h"
#include "stats/RowProcessors.h"
#include "tools/DemoTournament.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/StringGrid.h"
#include "ui/views/GoalStatisticsFrame.h"
#include "ui/views/SummaryFrame.h"

namespace {

// Builds the demo tournament in memory and registers it as the frame tournament for the fixture's
// lifetime. The destructor body clears the registration before the members are destroyed, and
// Frames, declared after Tournament, goes before it.
struct TDemoGoals {
    TTournament Tournament;
    TObjectFrameCollection Frames;

    TDemoGoals() {
        MakeDemoTournament(Tournament, {20, 12, 7, true});
        Tournament.SetFileName("/tmp/kvt-bench-goals.kvt");
        SetFrameTournament(&Tournament);
    }
    ~TDemoGoals() { SetFrameTournament(nullptr); }
};

void GoalStatisticsOfEveryMatchOpenAndPaint(benchmark::State& State) {
    TDemoGoals Demo;
    int Goals = 0;
    for (auto _ : State) {
        // Opening, showing and the first paint of the grid are all timed; only the form's
        // destruction is paused.
        std::unique_ptr<TStdForm> Form(OpenSelectorFrameForm<TGoalStatisticsFrame>());
        Form->ShowCascaded();
        auto* Frame = static_cast<TGoalStatisticsFrame*>(Form->GetFrame());
        FirstPaint(Frame->Grid());
        // Overwritten in every iteration, so the counter reports the count of the last opened
        // view.
        Goals = Frame->GoalCount();
        State.PauseTiming();
        Form.reset();
        State.ResumeTiming();
    }
    State.counters["matches"] = Demo.Tournament.Matches().Count();
    State.counters["goals"] = Goals;
}
BENCHMARK(GoalStatisticsOfEveryMatchOpenAndPaint)->Unit(benchmark::kMillisecond);

void SummaryThreeRunsAndScores(benchmark::State& State) {
    TDemoGoals Demo;
    TMatchFilter Filter;
    // The filter is filled once from the stages' defaults and reused by every timed run.
    GetDefaultMatchFilter(Demo.Tournament.Stages(), Filter);
    TTournamentSummaries Summaries;
    for (auto _ : State)
        ComputeTournamentSummaries(ProcessorSourceOf(Demo.Tournament), Filter, false, Summaries);
    State.counters["games"] = Summaries.All.Matches.GetGames().GetValue();
}
BENCHMARK(SummaryThreeRunsAndScores)->Unit(benchmark::kMillisecond);

void SummaryViewUpdate(benchmark::State& State) {
    TDemoGoals Demo;
    // The form is opened and shown once outside the loop, so only the full update is timed, with
    // no paint.
    std::unique_ptr<TStdForm> Form(OpenSelectorFrameForm<TSummaryFrame>());
    Form->ShowCascaded();
    auto* Frame = static_cast<TSummaryFrame*>(Form->GetFrame());
    for (auto _ : State)
        Frame->FullUpdate();
}
BENCHMARK(SummaryViewUpdate)->Unit(benchmark::kMillisecond);

} // namespace
