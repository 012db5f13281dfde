// The table views over the 5,000-match demo (20 teams, 12 seasons, seed 7): opening the
// tournament by player (compute, sort, fill and first paint) when the last walk can be taken
// over and when it cannot, and re-sorting a wide team table and a team's players by a pushed
// header.

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <memory>

#include "ViewsDemo.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/StringGrid.h"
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
        PaintGrid(static_cast<TGridFrame*>(Form->GetFrame())->Grid());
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
        PaintGrid(Grid);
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
