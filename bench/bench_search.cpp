// The folder search over 1,000 generated files of about 400 matches in ten folders: a search for
// a player's surname on one worker per hardware thread, against only reading the same files'
// bytes on as many threads. Both report files per second; the search also reports the most memory
// it held allocated at once, mapped blocks included, beyond what was in use before it
// ("heap_mb"): the files in flight on the workers, not the folder, should decide it, so that it
// stays the same for 100 and 1,000 files.

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "HeapInUse.h"
#include "SearchTree.h"
#include "model/FolderWalk.h"
#include "stats/FolderSearch.h"

namespace {

TSearchTree& Tree(int Files) {
    static TSearchTree Thousand(1000);
    static TSearchTree Hundred(100);
    return Files == 1000 ? Thousand : Hundred;
}

void SearchFolderForPlayer(benchmark::State& State) {
    const int Files = static_cast<int>(State.range(0));
    TSearchTree& T = Tree(Files);
    int Rows = 0;
    TSearchProgress Last;
    std::size_t Peak = 0;
    for (auto _ : State) {
        const std::size_t Before = HeapInUse();
        TPlayerSearch Search({}, "", "", T.WantedSurname(), UnknownDate);
        RunFolderSearch(T.Root(), Search, nullptr, nullptr, [&](const TSearchProgress& P) {
            Last = P;
            Peak = std::max(Peak, HeapInUse() - std::min(Before, HeapInUse()));
        });
        Rows = Search.Rows().Count();
    }
    State.counters["files"] = Last.Files;
    State.counters["rows"] = Rows;
    State.counters["files_per_s"] =
        benchmark::Counter(Files, benchmark::Counter::kIsIterationInvariantRate);
    State.counters["heap_mb"] = static_cast<double>(Peak) / 1e6;
}
BENCHMARK(SearchFolderForPlayer)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor of the search: the walk and every file's bytes read, nothing made of them.
void ReadFolderBytes(benchmark::State& State) {
    const int Files = static_cast<int>(State.range(0));
    TSearchTree& T = Tree(Files);
    const unsigned Threads = std::max(1u, std::thread::hardware_concurrency());
    std::size_t Bytes = 0;
    for (auto _ : State) {
        const TFolderWalk Walk = ListTournamentFiles(T.Root());
        std::atomic<std::size_t> Next{0}, Read{0};
        std::vector<std::thread> Pool;
        for (unsigned W = 0; W < Threads; ++W)
            Pool.emplace_back([&] {
                for (std::size_t I; (I = Next++) < Walk.Files.size();) {
                    std::ifstream In(Walk.Files[I], std::ios::binary);
                    const std::string Content((std::istreambuf_iterator<char>(In)), {});
                    Read += Content.size();
                }
            });
        for (std::thread& Worker : Pool)
            Worker.join();
        Bytes = Read;
    }
    State.counters["files_per_s"] =
        benchmark::Counter(Files, benchmark::Counter::kIsIterationInvariantRate);
    State.counters["mb_per_file"] = static_cast<double>(Bytes) / Files / 1e6;
}
BENCHMARK(ReadFolderBytes)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
