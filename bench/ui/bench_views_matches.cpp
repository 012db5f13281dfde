// The views of matches over the 5,000-match demo (20 teams, 12 seasons, seed 7): the match
// list of the whole tournament opened, filled and painted, scrolled by a page, the match filter
// view of one team, and the sheet of one match opened and painted.
#include <benchmark/benchmark.h>
#include <memory>

#include "ViewsDemo.h"
#include "model/Persons.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/StringGrid.h"
#include "ui/views/MatchListFrames.h"
#include "ui/views/MatchSheetFrame.h"

namespace {

void MatchListOpenAndPaint(benchmark::State& State) {
    TViewsDemo& D = ViewsDemo();
    for (auto _ : State) {
        std::unique_ptr<TStdForm> Form(OpenFrameForm<TMatchListFrame>());
        Form->ShowCascaded();
        FirstPaint(static_cast<TMatchListFrame*>(Form->GetFrame())->Grid());
        State.PauseTiming();
        Form.reset();
        State.ResumeTiming();
    }
    State.counters["rows"] = D.Tournament.Matches().Count();
}
BENCHMARK(MatchListOpenAndPaint)->Unit(benchmark::kMillisecond);

// A page down and its paint, alternating between the top and the middle of the list.
void MatchListScrollAPage(benchmark::State& State) {
    TViewsDemo& D = ViewsDemo();
    std::unique_ptr<TStdForm> Form(OpenFrameForm<TMatchListFrame>());
    Form->ShowCascaded();
    TKVTStringGrid& Grid = static_cast<TMatchListFrame*>(Form->GetFrame())->Grid();
    const int Middle = D.Tournament.Matches().Count() / 2;
    for (auto _ : State) {
        Grid.SetTopRow(Grid.TopRow() == Middle ? Middle + Grid.VisibleRowCount() : Middle);
        FirstPaint(Grid);
    }
}
BENCHMARK(MatchListScrollAPage)->Unit(benchmark::kMillisecond);

void MatchFilterOfATeamOpenAndPaint(benchmark::State& State) {
    TViewsDemo& D = ViewsDemo();
    const std::string Team = D.Tournament.Teams().Item(0)->ShortName();
    for (auto _ : State) {
        std::unique_ptr<TStdForm> Form(OpenSelectorFrameForm<TMatchFilterFrame>());
        auto* Frame = static_cast<TMatchFilterFrame*>(Form->GetFrame());
        Frame->SetTeam(Team);
        Form->ShowCascaded();
        FirstPaint(Frame->Grid());
        State.PauseTiming();
        State.counters["rows"] = Frame->Matches().Count();
        Form.reset();
        State.ResumeTiming();
    }
}
BENCHMARK(MatchFilterOfATeamOpenAndPaint)->Unit(benchmark::kMillisecond);

void MatchSheetOpenAndPaint(benchmark::State& State) {
    TViewsDemo& D = ViewsDemo();
    TMatch* Match = D.Tournament.Matches().Match(D.Tournament.Matches().Count() / 2);
    for (auto _ : State) {
        std::unique_ptr<TStdForm> Form(OpenMatchForm(Match));
        Form->ShowInPlace();
        FirstPaint(*static_cast<TMatchFrame*>(Form->GetFrame())->sgMatchInfo);
        State.PauseTiming();
        Form.reset();
        State.ResumeTiming();
    }
}
BENCHMARK(MatchSheetOpenAndPaint)->Unit(benchmark::kMillisecond);

} // namespace
