// The set-up dialogs on the 5,000-match demo (20 teams, 12 seasons, seed 7, as
// "kvt-make-demo --teams 20 --seasons 12 --seed 7" writes it): each dialog built, loaded from
// its object, shown and painted, as the user waits for it after a click.
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <memory>

#include "model/Stages.h"
#include "model/StatList.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "tools/DemoTournament.h"
#include "ui/dialogs/StageEditors.h"
#include "ui/dialogs/StatEditor.h"
#include "ui/dialogs/TrackingDialogs.h"

namespace {

struct TDemoSetup {
    TTournament Tournament;
    TStage* League = nullptr;

    TDemoSetup() {
        MakeDemoTournament(Tournament, {20, 12, 7, true});
        Tournament.SetFileName("demo.kvt");
        for (int I = 0; I < Tournament.Stages().Count(); ++I)
            if (Tournament.Stages().Stage(I)->IsRoundRobin())
                League = Tournament.Stages().Stage(I);
        Tournament.Options().TourMaintenance().SetDefault();
    }
};

TDemoSetup& Demo() {
    static TDemoSetup Instance;
    return Instance;
}

// Shows the dialog and paints its content, as the first expose does; hidden again untimed.
void ShowAndPaint(benchmark::State& State, QWidget& Dialog) {
    Dialog.show();
    benchmark::DoNotOptimize(Dialog.grab());
    State.PauseTiming();
    Dialog.hide();
    State.ResumeTiming();
}

void RoundRobinStageEditorOpenAndPaint(benchmark::State& State) {
    TDemoSetup& D = Demo();
    for (auto _ : State) {
        TfrmEditRoundRobinStage Form;
        Form.Prepare(*D.League);
        ShowAndPaint(State, Form);
    }
    State.counters["stages"] = D.Tournament.Stages().Count();
    State.counters["matches"] = D.Tournament.Matches().Count();
}
BENCHMARK(RoundRobinStageEditorOpenAndPaint)->Unit(benchmark::kMillisecond);

void StatEditorOpenAndPaint(benchmark::State& State) {
    for (auto _ : State) {
        TUserStat Stat;
        TfrmEditStat Form;
        Form.Prepare(Stat, true, false);
        ShowAndPaint(State, Form);
    }
}
BENCHMARK(StatEditorOpenAndPaint)->Unit(benchmark::kMillisecond);

void TournamentTrackingOpenAndPaint(benchmark::State& State) {
    TDemoSetup& D = Demo();
    TTourOptions& Options = D.Tournament.Options();
    for (auto _ : State) {
        TfrmTournamentMaintenance Form;
        Form.Prepare(Options, Options);
        ShowAndPaint(State, Form);
    }
}
BENCHMARK(TournamentTrackingOpenAndPaint)->Unit(benchmark::kMillisecond);

void SelectMaintainedObjectOpenAndPaint(benchmark::State& State) {
    TDemoSetup& D = Demo();
    for (auto _ : State) {
        TfrmSelectMaintainedObject Form;
        Form.Prepare(D.Tournament, tpTeams | tpStages);
        ShowAndPaint(State, Form);
    }
    State.counters["stages"] = D.Tournament.Stages().Count();
}
BENCHMARK(SelectMaintainedObjectOpenAndPaint)->Unit(benchmark::kMillisecond);

} // namespace
