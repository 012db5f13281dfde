// The engine's costs over generated tournaments of about 400, 4,000 and 20,000 matches: loading
// and saving, recalculating, the player and team tables, standings, a user formula and a run of
// loads as the folder search makes them. Every benchmark reports the time per match
// ("per_match"), so that linear scaling shows as a constant; the load also reports the memory a
// loaded match keeps allocated, mapped blocks included ("heap_per_match"), the resident growth a
// loaded match costs ("rss_per_match") and the process's peak resident size so far.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "HeapInUse.h"
#include "fileformat/TournamentFile.h"
#include "model/MatchFilter.h"
#include "model/Stages.h"
#include "model/StatInfo.h"
#include "model/Tournament.h"
#include "model/TournamentLoader.h"
#include "model/UserStats.h"
#include "stats/Processor.h"
#include "stats/Standings.h"
#include "stats/TableProcessors.h"
#include "tools/DemoTournament.h"

namespace {

// A name with a number, appended rather than joined as literal + string, which GCC's -O2 and -O3
// misread as an overlapping copy.
std::string Numbered(const char* Prefix, long long Number) {
    std::string Name = Prefix;
    Name += std::to_string(Number);
    return Name;
}

// The file format for every load and save, and a folder for the generated files that is
// removed when the run ends.
class TBenchEnvironment {
public:
    TBenchEnvironment() {
        SetTournamentFileFormat(&FFormat);
        FFolder = std::filesystem::temp_directory_path() / Numbered("kvt-bench-", getpid());
        std::filesystem::create_directories(FFolder);
    }
    ~TBenchEnvironment() {
        SetTournamentFileFormat(nullptr);
        std::error_code Ec;
        std::filesystem::remove_all(FFolder, Ec);
    }

    std::string File(const std::string& Name) const { return (FFolder / Name).string(); }

    // The demo tournament of about Size matches: one 20-team league season with its cup for
    // every 400.
    const std::string& DemoFile(int Size) {
        auto Found = FFiles.find(Size);
        if (Found != FFiles.end())
            return Found->second;
        TDemoOptions Options;
        Options.Teams = 20;
        Options.Seasons = std::max(1, Size / 400);
        Options.Seed = 1;
        const std::string Name = File(Numbered("demo-", Size) + ".kvt");
        WriteDemoTournament(Options, Name);
        return FFiles.emplace(Size, Name).first->second;
    }

private:
    TKVTTournamentFileFormat FFormat;
    std::filesystem::path FFolder;
    std::map<int, std::string> FFiles;
};

TBenchEnvironment& Environment() {
    static TBenchEnvironment E;
    return E;
}

std::unique_ptr<TTournament> LoadAndRecalculate(const std::string& FileName) {
    std::unique_ptr<TTournament> T = TTournament::LoadFromFile(FileName, nullptr);
    T->Recalculate();
    return T;
}

// The loaded demo of the size, kept for the benchmarks that only compute.
TTournament& LoadedDemo(int Size) {
    static std::map<int, std::unique_ptr<TTournament>> Loaded;
    std::unique_ptr<TTournament>& T = Loaded[Size];
    if (!T)
        T = LoadAndRecalculate(Environment().DemoFile(Size));
    return *T;
}

void ReportPerMatch(benchmark::State& State, int Matches) {
    State.counters["matches"] = Matches;
    State.counters["per_match"] = benchmark::Counter(
        Matches, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The peak resident set of the process so far, in bytes (VmHWM).
double PeakResidentBytes() {
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind("VmHWM:", 0) == 0)
            return std::strtod(Line.c_str() + 6, nullptr) * 1024;
    return 0;
}

TMatchFilter DefaultFilter(const TTournament& T) {
    TMatchFilter Filter;
    GetDefaultMatchFilter(T.Stages(), Filter);
    return Filter;
}

// ---- Loading and saving ------------------------------------------------------------------

// Read, resolve, derive and recalculate: what opening a file costs.
void Load(benchmark::State& State) {
    const std::string& FileName = Environment().DemoFile(static_cast<int>(State.range(0)));
    const std::size_t Before = HeapInUse();
    const std::size_t ResidentBefore = TrimmedResidentBytes();
    std::unique_ptr<TTournament> Kept = LoadAndRecalculate(FileName);
    const double KeptBytes = static_cast<double>(HeapInUse() - Before);
    const double ResidentGrowth = static_cast<double>(ResidentBytes() - ResidentBefore);
    const int Matches = Kept->Matches().Count();
    for (auto _ : State)
        benchmark::DoNotOptimize(LoadAndRecalculate(FileName));
    ReportPerMatch(State, Matches);
    State.counters["heap_per_match"] = KeptBytes / Matches;
    State.counters["rss_per_match"] = ResidentGrowth / Matches;
    State.counters["peak_rss"] = PeakResidentBytes();
}
BENCHMARK(Load)->Arg(400)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

void Save(benchmark::State& State) {
    TTournament& T = LoadedDemo(static_cast<int>(State.range(0)));
    const std::string Saved = T.FileName();
    T.SetFileName(Environment().File("saved.kvt"));
    for (auto _ : State)
        T.SaveNewest();
    T.SetFileName(Saved);
    ReportPerMatch(State, T.Matches().Count());
}
BENCHMARK(Save)->Arg(400)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The folder search opens its files one after another, each into a fresh document.
void LoadFolder(benchmark::State& State) {
    constexpr int FileCount = 200;
    const std::string& FileName = Environment().DemoFile(static_cast<int>(State.range(0)));
    int Matches = 0;
    for (auto _ : State) {
        Matches = 0;
        for (int I = 0; I < FileCount; ++I)
            Matches += LoadAndRecalculate(FileName)->Matches().Count();
    }
    ReportPerMatch(State, Matches);
    State.counters["files"] = FileCount;
}
BENCHMARK(LoadFolder)->Arg(400)->Unit(benchmark::kMillisecond);

// The same loads on a pool of one worker per hardware thread, handed back in file order.
void LoadFolderParallel(benchmark::State& State) {
    constexpr int FileCount = 400;
    const std::vector<std::string> FileNames(
        FileCount, Environment().DemoFile(static_cast<int>(State.range(0))));
    int Matches = 0;
    for (auto _ : State) {
        Matches = 0;
        LoadTournamentFiles(
            FileNames, nullptr, [](TTournament& T) { T.Recalculate(); },
            [&Matches](TLoadedTournament& R) {
                if (R.Failure)
                    std::rethrow_exception(R.Failure);
                Matches += R.Tournament->Matches().Count();
            });
    }
    ReportPerMatch(State, Matches);
    State.counters["files"] = FileCount;
    State.counters["threads"] = std::thread::hardware_concurrency();
    State.counters["files_per_s"] =
        benchmark::Counter(FileCount, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LoadFolderParallel)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Computing --------------------------------------------------------------------------------

void Recalculate(benchmark::State& State) {
    TTournament& T = LoadedDemo(static_cast<int>(State.range(0)));
    for (auto _ : State)
        T.Recalculate();
    ReportPerMatch(State, T.Matches().Count());
}
BENCHMARK(Recalculate)->Arg(400)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Changed: the document changes before every table, so that the table walks the matches
// again instead of taking over the statistics of the last walk.
void RankPlayers(benchmark::State& State, const TStatInfo& Info, bool Changed = false) {
    TTournament& T = LoadedDemo(static_cast<int>(State.range(0)));
    const TMatchFilter Filter = DefaultFilter(T);
    TPlayerList Ranked(&T, TListOwnership::Shares);
    for (auto _ : State) {
        if (Changed)
            T.NoteChange();
        ComputePlayerStatList(ProcessorSourceOf(T), Info, Filter, Ranked);
    }
    ReportPerMatch(State, T.Matches().Count());
    State.counters["players"] = Ranked.Count();
}

void PlayersByGoals(benchmark::State& State) {
    RankPlayers(State, TStatInfo(siGoals, 0, dmTotal, 0, 0));
}
BENCHMARK(PlayersByGoals)->Arg(400)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

void PlayersByGoalsAfterChange(benchmark::State& State) {
    RankPlayers(State, TStatInfo(siGoals, 0, dmTotal, 0, 0), true);
}
BENCHMARK(PlayersByGoalsAfterChange)
    ->Arg(400)
    ->Arg(4000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

// Goals per 90 minutes: the ranking compares averages.
void PlayersByGoalsPer90(benchmark::State& State) {
    RankPlayers(State, TStatInfo(siGoals, 0, dm90minAverage, 2, 0));
}
BENCHMARK(PlayersByGoalsPer90)->Arg(400)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The sorting alone, of the players the goals-per-90 table holds: what is left of a player
// table once the walk over the matches is done.
void SortPlayersByGoalsPer90(benchmark::State& State) {
    TTournament& T = LoadedDemo(static_cast<int>(State.range(0)));
    const TStatInfo Info(siGoals, 0, dm90minAverage, 2, 0);
    TPlayerList Ranked(&T, TListOwnership::Shares);
    ComputePlayerStatList(ProcessorSourceOf(T), Info, DefaultFilter(T), Ranked);
    for (auto _ : State)
        SortByStat(Ranked, Info);
    State.counters["players"] = Ranked.Count();
}
BENCHMARK(SortPlayersByGoalsPer90)->Arg(400)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Goals and assists of the matches a player played more than an hour in.
void PlayerFormulaWithCondition(benchmark::State& State) {
    TTournament& T = LoadedDemo(static_cast<int>(State.range(0)));
    TMyStatList MyStats;
    auto Stat = std::make_unique<TMyStat>();
    Stat->ShortName = "GA60";
    Stat->Formula = "Sum[Goals] + Sum[Assists]";
    Stat->Condition = "Minutes > 60";
    MyStats.Add(std::move(Stat));
    const TMyStatList* Saved = T.Options().MyStats;
    T.Options().MyStats = &MyStats;
    const TMatchFilter Filter = DefaultFilter(T);
    TPlayerList Ranked(&T, TListOwnership::Shares);
    for (auto _ : State)
        ComputePlayerStatList(ProcessorSourceOf(T), TStatInfo(siPlayerFormula, 0, dmTotal, 0, 0),
                              Filter, Ranked);
    T.Options().MyStats = Saved;
    ReportPerMatch(State, T.Matches().Count());
}
BENCHMARK(PlayerFormulaWithCondition)
    ->Arg(400)
    ->Arg(4000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

void Teams(benchmark::State& State) {
    TTournament& T = LoadedDemo(static_cast<int>(State.range(0)));
    const TMatchFilter Filter = DefaultFilter(T);
    TTeamList Teams(&T, TListOwnership::Shares);
    for (auto _ : State) {
        // Else every table after the first takes over the statistics of the first.
        T.NoteChange();
        ComputeTeamStatList(ProcessorSourceOf(T), Filter, Teams);
    }
    ReportPerMatch(State, T.Matches().Count());
}
BENCHMARK(Teams)->Arg(400)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// ---- Standings ---------------------------------------------------------------------------------

// Seasons of a 20-team double round robin, one stage each, made so that the table of every
// season holds five groups of four teams level on points: a team beats every team of a weaker
// group, and inside a group every host wins 1-0. The head-to-head results then tie as well,
// so every rule is tried before the names decide.
std::unique_ptr<TTournament> MakeTiedSeasons(int Seasons) {
    auto T = std::make_unique<TTournament>();
    T->NewTournament();
    T->Options().TieBreakRules = {tbrH2HPoints,      tbrH2HGoalDifference, tbrH2HGoalsScored,
                                  tbrGoalDifference, tbrGoalsScored,       tbrWins,
                                  tbrH2HWins,        tbrH2HAwayGoals,      tbrAwayGoals};
    T->Options().ActiveRules = 5;
    constexpr int TeamCount = 20;
    TTeam* Teams[TeamCount];
    for (int I = 0; I < TeamCount; ++I)
        Teams[I] = static_cast<TTeam*>(T->Teams().AddNew(Numbered("T", 100 + I)));
    for (int S = 0; S < Seasons; ++S) {
        TStage* Stage = S == 0 ? T->Stages().Stage(0) : T->Stages().CreateStage(skRoundRobin);
        Stage->SetShortName(Numbered("S", S));
        for (int H = 0; H < TeamCount; ++H)
            for (int G = 0; G < TeamCount; ++G) {
                if (H == G)
                    continue;
                TKVTOwner<TMatch> M = TMatch::CreateForStage(&T->Matches(), Stage);
                M->HostTeam = Teams[H];
                M->GuestTeam = Teams[G];
                const int HostGroup = H / 4;
                const int GuestGroup = G / 4;
                const bool HostWins = HostGroup == GuestGroup || HostGroup < GuestGroup;
                M->Score = HostWins ? MakeScore(1, 0) : MakeScore(0, 1);
                M->Date = TPackedDate{static_cast<std::uint16_t>(2000 + S),
                                      static_cast<std::uint8_t>(1 + H / 2),
                                      static_cast<std::uint8_t>(1 + G)};
                M->PlayingTime = 90;
                T->Matches().AddSorted(std::move(M));
            }
    }
    T->Recalculate();
    return T;
}

void StandingsWithTies(benchmark::State& State) {
    const int Seasons = std::max(1, static_cast<int>(State.range(0)) / 380);
    std::unique_ptr<TTournament> T = MakeTiedSeasons(Seasons);
    auto& Stage = static_cast<TRoundRobinStage&>(*T->Stages().Stage(T->Stages().Count() - 1));
    TTeamList Table(T.get(), TListOwnership::Shares);
    std::string Corrections;
    for (auto _ : State)
        ComputeRoundRobinTable(ProcessorSourceOf(*T), Stage, OpenUpperDate, Corrections, nullptr,
                               Table);
    ReportPerMatch(State, T->Matches().Count());
    State.counters["teams"] = Table.Count();
}
BENCHMARK(StandingsWithTies)->Arg(400)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The standings of every round robin of a demo tournament, whose matches carry line-ups; 4,800
// gives the twelve seasons of 4,788 matches that kvt-inspect is measured on.
void DemoStandings(benchmark::State& State) {
    TTournament& T = LoadedDemo(static_cast<int>(State.range(0)));
    const TProcessorSource Source = ProcessorSourceOf(T);
    TTeamList Table(&T, TListOwnership::Shares);
    std::string Corrections;
    int Stages = 0;
    for (auto _ : State) {
        Stages = 0;
        const TStageMatches Gathered(*Source.Matches);
        for (int I = 0; I < T.Stages().Count(); ++I) {
            auto* Stage = dynamic_cast<TRoundRobinStage*>(T.Stages().Stage(I));
            if (!Stage)
                continue;
            ComputeRoundRobinTable(Source, *Stage, OpenUpperDate, Corrections, nullptr, Table,
                                   &Gathered);
            ++Stages;
        }
    }
    ReportPerMatch(State, T.Matches().Count());
    State.counters["stages"] = Stages;
}
BENCHMARK(DemoStandings)->Arg(400)->Arg(4800)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
