// The standings view of a league season on the 5,000-match demo (20 teams, 12 seasons, seed 7,
// as "kvt-make-demo --teams 20 --seasons 12 --seed 7" writes it): the full update of the
// standings and the cross table, and the same with both tables painted.
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <memory>

#include "model/Stages.h"
#include "model/Tournament.h"
#include "tools/DemoTournament.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/StringGrid.h"
#include "ui/views/StandingsFrame.h"

namespace {

// Builds the demo, registers it as the frame tournament and opens one standings view on a league
// stage, sized and shown once for every iteration.
struct TDemoStandings {
    TTournament Tournament;
    TObjectFrameCollection Frames;
    std::unique_ptr<TRoundRobinStandingsFrame> View;

    TDemoStandings() {
        MakeDemoTournament(Tournament, {20, 12, 7, true});
        Tournament.SetFileName("demo.kvt");
        SetFrameTournament(&Tournament);
        TStage* League = nullptr;
        // The loop keeps overwriting League, so the last round-robin stage wins; with none,
        // nullptr is passed on to the view.
        for (int I = 0; I < Tournament.Stages().Count(); ++I)
            if (Tournament.Stages().Stage(I)->IsRoundRobin())
                League = Tournament.Stages().Stage(I);
        View = std::make_unique<TRoundRobinStandingsFrame>(nullptr, OpenUpperDate, League,
                                                           std::make_unique<TDummyParent>());
        View->AfterConstruction();
        View->resize(650, 520);
        View->show();
    }
    ~TDemoStandings() {
        // The view is destroyed before the tournament is unregistered, keeping the registration in
        // place for its whole lifetime.
        View.reset();
        SetFrameTournament(nullptr);
    }
};

void StandingsViewUpdate(benchmark::State& State) {
    TDemoStandings Demo;
    for (auto _ : State)
        Demo.View->FullUpdate();
    State.counters["matches"] = Demo.Tournament.Matches().Count();
    // Next to all demo matches, the number of matches the view itself counted for its stage.
    State.counters["counted"] = Demo.View->Matches().Count();
}
BENCHMARK(StandingsViewUpdate)->Unit(benchmark::kMillisecond);

void StandingsViewUpdateAndPaint(benchmark::State& State) {
    TDemoStandings Demo;
    // Sized like the view; both grids paint into this one image, the second over the first.
    QImage Picture(650, 520, QImage::Format_RGB32);
    for (auto _ : State) {
        Demo.View->FullUpdate();
        for (TKVTStringGrid* Grid : {Demo.View->sgTable, Demo.View->sgMatchGrid}) {
            // Makes the grid's tab page current before painting it, once for the table and once
            // for the cross table.
            Demo.View->pcTable->setCurrentWidget(Grid->parentWidget());
            QPainter Painter(&Picture);
            Grid->PaintTo(Painter, QRect(0, 0, 650, 520));
        }
    }
    State.counters["matches"] = Demo.Tournament.Matches().Count();
}
BENCHMARK(StandingsViewUpdateAndPaint)->Unit(benchmark::kMillisecond);

} // namespace
