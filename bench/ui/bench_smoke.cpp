#include <QWidget>
#include <benchmark/benchmark.h>

// Keeps the executable meaningful before the first widget benchmark exists.
static void WidgetCreate(benchmark::State& State) {
    for (auto _ : State) {
        QWidget W;
        benchmark::DoNotOptimize(&W);
    }
}
BENCHMARK(WidgetCreate);
