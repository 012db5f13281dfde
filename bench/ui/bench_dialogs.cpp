// The reference-data lists and the fixture maker over the 5,000-match demo (20 teams, 12
// seasons, seed 7), its players topped up to 3,000: each list opened, filled and painted, a
// keystroke in the player list's name, the fixture maker opened and painted, and its preview of
// 20 teams in two rounds built and painted.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tournament.h"
#include "tools/DemoTournament.h"
#include "ui/dialogs/FixtureMaker.h"
#include "ui/dialogs/ItemListForms.h"
#include "ui/forms/DatePicker.h"

namespace {

constexpr int ListPlayers = 3000;

struct TDialogDemo {
    TDialogDemo() {
        MakeDemoTournament(Tournament, {20, 12, 7, true});
        for (int I = Tournament.Players().Count(); I < ListPlayers; ++I)
            Tournament.Players().AddNew("Extra " + std::to_string(I));
        Tournament.SetFileName("/tmp/kvt-bench-dialogs.kvt");
    }
    TTournament Tournament;
};

TDialogDemo& Demo() {
    static TDialogDemo D;
    return D;
}

void Paint(QWidget& Window) {
    QImage Image(Window.size(), QImage::Format_ARGB32_Premultiplied);
    Window.render(&Image);
    benchmark::DoNotOptimize(Image.bits());
}

// Made, filled on the item in the middle of its list, shown and painted.
void ListFormOpenAndPaint(benchmark::State& State) {
    TTournament& T = Demo().Tournament;
    const auto Kind = static_cast<TItemListKind>(State.range(0));
    const TItemList* Lists[] = {&T.Players(), &T.Teams(), &T.Cities(), &T.Stadiums(),
                                &T.Referees()};
    const TItemList& List = *Lists[State.range(0)];
    const std::string Middle =
        List.Count() > 0 ? List.Item(List.Count() / 2)->ShortName() : std::string();
    for (auto _ : State) {
        std::unique_ptr<TItemListForm> Form = MakeItemListForm(Kind);
        Form->Prepare(T, Middle);
        Form->show();
        Paint(*Form);
        State.PauseTiming();
        Form.reset();
        State.ResumeTiming();
    }
    State.counters["items"] = List.Count();
}
BENCHMARK(ListFormOpenAndPaint)->DenseRange(0, 4)->ArgName("kind")->Unit(benchmark::kMillisecond);

// A letter typed into the name of a new player: the buttons follow the name, the form repaints.
void PlayerListKeystroke(benchmark::State& State) {
    TTournament& T = Demo().Tournament;
    std::unique_ptr<TItemListForm> Form = MakeItemListForm(TItemListKind::Players);
    Form->Prepare(T, std::string());
    Form->show();
    Form->edShortname->setFocus();
    int Typed = 0;
    for (auto _ : State) {
        const bool Letter = Typed % 2 == 0;
        QKeyEvent Press(QEvent::KeyPress, Letter ? Qt::Key_E : Qt::Key_Backspace, Qt::NoModifier,
                        Letter ? QStringLiteral("e") : QString());
        QApplication::sendEvent(Form->edShortname, &Press);
        Paint(*Form);
        ++Typed;
    }
    State.counters["players"] = T.Players().Count();
}
BENCHMARK(PlayerListKeystroke)->Unit(benchmark::kMillisecond);

void FixtureMakerOpenAndPaint(benchmark::State& State) {
    TTournament& T = Demo().Tournament;
    for (auto _ : State) {
        std::unique_ptr<TfrmFixtureMaker> Form(CreateForm<TfrmFixtureMaker>());
        Form->Prepare(T);
        Form->show();
        Paint(*Form);
        State.PauseTiming();
        Form.reset();
        State.ResumeTiming();
    }
}
BENCHMARK(FixtureMakerOpenAndPaint)->Unit(benchmark::kMillisecond);

// Twenty teams of the first round robin in two rounds: 38 days set, then the preview page
// shown, which builds the preview afresh, and painted.
void FixturePreview20Teams2Rounds(benchmark::State& State) {
    TTournament& T = Demo().Tournament;
    TRoundRobinStage* Stage = nullptr;
    for (int I = 0; I < T.Stages().Count() && !Stage; ++I)
        Stage = dynamic_cast<TRoundRobinStage*>(T.Stages().Stage(I));
    if (!Stage) {
        State.SkipWithError("the demo has no round robin");
        return;
    }
    const std::uint8_t Rounds = Stage->Rounds;
    Stage->Rounds = 2;
    std::unique_ptr<TfrmFixtureMaker> Form(CreateForm<TfrmFixtureMaker>());
    Form->Prepare(T);
    Form->show();
    Form->btIncludeAllClick();
    Form->pcMaker->setCurrentWidget(Form->tsDates);
    Form->btSetDatesClick();
    if (Form->DayCount() != 38 || static_cast<int>(Form->Days().size()) != 38) {
        State.SkipWithError("not 20 teams in two rounds");
        return;
    }
    for (auto _ : State) {
        Form->pcMaker->setCurrentWidget(Form->tsPreview);
        Paint(*Form);
        State.PauseTiming();
        Form->pcMaker->setCurrentWidget(Form->tsDates);
        State.ResumeTiming();
    }
    State.counters["matches"] = static_cast<double>(Form->Preview().size());
    Stage->Rounds = Rounds;
}
BENCHMARK(FixturePreview20Teams2Rounds)->Unit(benchmark::kMillisecond);

} // namespace
