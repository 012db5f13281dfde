// The window of a player search while it searches 1,000 generated files (bench/SearchTree.h):
// how long a full repaint of the window takes on the GUI thread while the workers load and
// search, and the search from its start to the painted result.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "../SearchTree.h"
#include "ui/base/QtText.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/FrameHost.h"
#include "ui/views/SearchViews.h"

namespace {

void SearchWindowRepaintWhileSearching(benchmark::State& State) {
    TSearchTree Tree(1000);
    TObjectFrameCollection Frames;
    std::unique_ptr<TStdForm> Form(OpenFrameForm<TSearchPlayerFrame>());
    auto* Frame = static_cast<TSearchPlayerFrame*>(Form->GetFrame());
    Frame->SetSearchDir(Tree.Root());
    Frame->edSearchSurname->setText(ToQString(Tree.WantedSurname()));
    Form->resize(650, 450);
    Form->show();
    QApplication::processEvents();

    std::vector<double> Repaints;
    for (auto _ : State) {
        Frame->Search();
        while (Frame->Running()) {
            QElapsedTimer Clock;
            Clock.start();
            Form->repaint();
            Repaints.push_back(static_cast<double>(Clock.nsecsElapsed()) / 1e6);
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        Form->repaint();
    }
    std::sort(Repaints.begin(), Repaints.end());
    State.counters["repaints"] = static_cast<double>(Repaints.size());
    if (!Repaints.empty()) {
        State.counters["repaint_median_ms"] = Repaints[Repaints.size() / 2];
        State.counters["repaint_max_ms"] = Repaints.back();
        State.counters["repaints_over_16ms"] = static_cast<double>(
            Repaints.end() - std::upper_bound(Repaints.begin(), Repaints.end(), 16.0));
    }
    State.counters["rows"] = Frame->Grid().RowCount() - 2;
}
BENCHMARK(SearchWindowRepaintWhileSearching)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
