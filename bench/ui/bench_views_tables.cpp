// The table views over the 5,000-match demo (20 teams, 12 seasons, seed 7): opening the
// tournament by player (compute, sort, fill and first paint) when the last walk can be taken
// over and when it cannot, re-sorting a wide team table and a team's players by a pushed
// header, the busiest player's matches and the streaks of every team and every player.

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <type_traits>

#include "ViewsDemo.h"
#include "model/Persons.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/StringGrid.h"
#include "ui/views/PersonByMatchFrames.h"
#include "ui/views/StreakFrames.h"
#include "ui/views/TeamByPlayerFrame.h"
#include "ui/views/TourByPlayerFrame.h"
#include "ui/views/TourByTeamFrame.h"

namespace {

void OpenTourByPlayer(benchmark::State& State, bool NewWalk) {
    TViewsDemo& D = ViewsDemo();
    for (auto _ : State) {
        if (NewWalk)
            D.Tournament.NoteChange();
        std::unique_ptr<TStdForm> Form(OpenSelectorFrameForm<TTourByPFrame>());
        Form->ShowCascaded();
        FirstPaint(static_cast<TGridFrame*>(Form->GetFrame())->Grid());
        State.PauseTiming();
        Form.reset();
        State.ResumeTiming();
    }
}

void TourByPlayerOpenTakingOverTheWalk(benchmark::State& State) {
    OpenTourByPlayer(State, false);
}
BENCHMARK(TourByPlayerOpenTakingOverTheWalk)->Unit(benchmark::kMillisecond);

void TourByPlayerOpenWithANewWalk(benchmark::State& State) {
    OpenTourByPlayer(State, true);
}
BENCHMARK(TourByPlayerOpenWithANewWalk)->Unit(benchmark::kMillisecond);

void PushHeader(TKVTStringGrid& Grid, int Col) {
    QWidget* Viewport = Grid.viewport();
    const QPoint Pos = Grid.CellRect(Col, 0).center();
    const QPoint Global = Viewport->mapToGlobal(Pos);
    QMouseEvent Press(QEvent::MouseButtonPress, Pos, Global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Viewport, &Press);
    QMouseEvent Release(QEvent::MouseButtonRelease, Pos, Global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Viewport, &Release);
}

template <class F> void ResortByPushedHeader(benchmark::State& State, int First, int Second) {
    ViewsDemo();
    std::unique_ptr<TStdForm> Form(OpenSelectorFrameForm<F>());
    Form->ShowCascaded();
    auto& Grid = static_cast<TGridFrame*>(Form->GetFrame())->Grid();
    int Col = First;
    for (auto _ : State) {
        PushHeader(Grid, Col);
        FirstPaint(Grid);
        Col = Col == First ? Second : First;
    }
}

void TourByTeamResortByPushedHeader(benchmark::State& State) {
    ResortByPushedHeader<TTourByTFrame>(State, 4, 7);
}
BENCHMARK(TourByTeamResortByPushedHeader)->Unit(benchmark::kMillisecond);

void TeamByPlayerResortByPushedHeader(benchmark::State& State) {
    ResortByPushedHeader<TTbyPFrame>(State, 2, 3);
}
BENCHMARK(TeamByPlayerResortByPushedHeader)->Unit(benchmark::kMillisecond);

} // namespace

// ---- Player by matches and streaks ------------------------------------------------------------

namespace {

// The player with the most games over the default filter: the longest table of matches.
std::string BusiestPlayer(TTournament& T) {
    T.Recalculate();
    const TPlayer* Busiest = nullptr;
    for (int I = 0; I < T.Players().Count(); ++I) {
        const TPlayer* P = T.Players().Player(I);
        if (!Busiest || P->GetTimePlayed().GetGames().GetValue() >
                            Busiest->GetTimePlayed().GetGames().GetValue())
            Busiest = P;
    }
    return Busiest ? Busiest->ShortName() : std::string();
}

void PlayerByMatchOfTheBusiestPlayer(benchmark::State& State) {
    TViewsDemo& D = ViewsDemo();
    const std::string Name = BusiestPlayer(D.Tournament);
    std::unique_ptr<TStdForm> Form(OpenSelectorFrameForm<TPByMFrame>());
    auto* Frame = static_cast<TPByMFrame*>(Form->GetFrame());
    Frame->SetPlayer(Name);
    Form->ShowCascaded();
    for (auto _ : State) {
        Frame->FullUpdate();
        FirstPaint(Frame->Grid());
    }
    State.counters["matches"] = Frame->Rows().Count();
}
BENCHMARK(PlayerByMatchOfTheBusiestPlayer)->Unit(benchmark::kMillisecond);

// Every team's or player's streaks, the table filled and painted; every result for the teams.
template <class F> void StreaksOfEvery(benchmark::State& State) {
    ViewsDemo();
    std::unique_ptr<TStdForm> Form(OpenSelectorFrameForm<F>());
    auto* Frame = static_cast<F*>(Form->GetFrame());
    if constexpr (std::is_same_v<F, TTStreaksFrame>)
        Frame->sbAll->click();
    Form->ShowCascaded();
    for (auto _ : State) {
        Frame->FullUpdate();
        FirstPaint(Frame->Grid());
    }
    State.counters["streaks"] = Frame->Rows().Count();
}

void StreaksOfEveryTeam(benchmark::State& State) {
    StreaksOfEvery<TTStreaksFrame>(State);
}
BENCHMARK(StreaksOfEveryTeam)->Unit(benchmark::kMillisecond);

void StreaksOfEveryPlayer(benchmark::State& State) {
    StreaksOfEvery<TPStreaksFrame>(State);
}
BENCHMARK(StreaksOfEveryPlayer)->Unit(benchmark::kMillisecond);

} // namespace
