// The match editor on a full match: two line-ups of 18 with playing times and statistics, ten
// goals, bookings, missed penalties and team statistics. One keystroke rebuilds the compiled
// match; Replace stores it and commits the tournament. Replace is also measured on a match of
// the 5,000-match demo, where the commit saves the whole file and recalculates, with and
// without an open player table and standings that walk again after the change.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "SavedDemo.h"
#include "fileformat/TournamentFile.h"
#include "model/EventKinds.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatList.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "ui/editors/MatchEditor.h"

namespace {

class TAnswerYes : public TSilentUiServices {
public:
    bool Confirm(const std::string&) override { return true; }
    bool WarningQuestion(const std::string&) override { return true; }
};

class TFullMatchEditor {
public:
    TFullMatchEditor()
        : FFolder(std::filesystem::temp_directory_path() /
                  ("kvt-bench-editor-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(FFolder);
        FSettings = std::make_unique<TSettings>(FFolder.string() + "/");
        SetTournamentFileFormat(&FFormat);
        SetUiServices(&FAnswers);
        T.NewTournament();
        T.SetFileName((FFolder / "bench.kvt").string());
        for (const char* Name : {"Shots", "Passes", "Tackles"}) {
            TUserStat S;
            S.Name = Name;
            S.ShortName = std::string(Name).substr(0, 3);
            T.Options().PlayerStats().AddUserStat(S);
        }
        for (const char* Name : {"Corners", "Fouls"}) {
            TUserStat S;
            S.Name = Name;
            S.ShortName = std::string(Name).substr(0, 3);
            T.Options().TeamStats().AddUserStat(S);
        }
        auto* Host = static_cast<TTeam*>(T.Teams().AddNew("Host"));
        auto* Guest = static_cast<TTeam*>(T.Teams().AddNew("Guest"));
        TKVTOwner<TMatch> M = TMatch::CreateForStage(&T.Matches(), T.Stages().Stage(0));
        M->HostTeam = Host;
        M->GuestTeam = Guest;
        M->Date = TPackedDate{2024, 5, 1};
        M->Score = MakeScore(6, 4);
        M->MainReferee = static_cast<TReferee*>(T.Referees().AddNew("Referee"));
        for (int Side = 1; Side <= 2; ++Side) {
            TLineUp& L = M->GetLineUp(static_cast<TSide>(Side));
            L.Columns = {0, 1, 2};
            for (int I = 0; I < 18; ++I) {
                TPlayerStat E;
                // Appended, not joined as literal + string, which GCC's -O3 misreads.
                std::string Name = Side == 1 ? "H" : "G";
                Name += std::to_string(I + 1);
                E.Player = static_cast<TPlayer*>(T.Players().AddNew(Name));
                E.Flags = psfStateGiven;
                E.Entry = ParseLineUpEntry(I < 11 ? "@" : "*", poAllowAll);
                L.Entries.push_back(E);
                for (int C = 0; C < 3; ++C)
                    L.Values.push_back(static_cast<std::uint8_t>(I + C));
            }
        }
        int HostGoals = 0;
        int GuestGoals = 0;
        for (int I = 0; I < 10; ++I) {
            const bool ForHost = I % 5 < 3;
            TGoal G;
            (ForHost ? HostGoals : GuestGoals)++;
            G.Score = MakeScore(static_cast<std::uint8_t>(HostGoals),
                                static_cast<std::uint8_t>(GuestGoals));
            G.Minute = MakeMinute(5 + I * 8, 0);
            const TLineUp& L = M->GetLineUp(ForHost ? sdHost : sdGuest);
            G.Persons[0] = L.Entries[static_cast<std::size_t>(I % 11)].Player;
            G.Persons[1] = L.Entries[static_cast<std::size_t>((I + 1) % 11)].Player;
            G.PersonCount = 2;
            M->Goals.push_back(G);
        }
        for (int I = 0; I < 4; ++I) {
            TBooking B;
            B.Minute = MakeMinute(20 + I * 15, 0);
            B.Person = M->HostLineUp.Entries[static_cast<std::size_t>(I + 2)].Player;
            B.Reason = brHolding;
            B.Card = I == 3 ? cdRedCard : cdYellowCard;
            M->Bookings.push_back(B);
        }
        TMissedPenalty MP;
        MP.Minute = MakeMinute(33, 0);
        MP.Taker = M->GuestLineUp.Entries[9].Player;
        MP.Kind = mpWide;
        M->MissedPenalties.push_back(MP);
        for (std::uint8_t I = 0; I < 2; ++I)
            M->TeamStats.push_back(TTeamStat{I, static_cast<std::int16_t>(5 + I), 3});
        M->UpdateDerivedData();
        Match = M.get();
        T.Matches().AddSorted(std::move(M));
        T.Save();
        SetFrameTournament(&T);
        Form = std::make_unique<TfrmEditMatch>();
    }
    ~TFullMatchEditor() {
        Form.reset();
        SetFrameTournament(nullptr);
        SetUiServices(nullptr);
        SetTournamentFileFormat(nullptr);
        std::error_code Ec;
        std::filesystem::remove_all(FFolder, Ec);
    }

    std::filesystem::path FFolder;
    std::unique_ptr<TSettings> FSettings;
    TKVTTournamentFileFormat FFormat;
    TAnswerYes FAnswers;
    TTournament T;
    TMatch* Match = nullptr;
    std::unique_ptr<TfrmEditMatch> Form;
};

// What every typed character costs: the change handler marks the match modified, which
// rebuilds the compiled match and refreshes the dependent grids.
void MatchEditorCompileOnKeystroke(benchmark::State& State) {
    TFullMatchEditor E;
    E.Form->PrepareEdit(false, E.Match);
    if (E.Form->CompiledMatch()->Goals.size() != 10 || E.Form->CompileInspector().GetErrorCount())
        State.SkipWithError("the full match did not build cleanly");
    for (auto _ : State) {
        E.Form->SetModified(true);
        benchmark::DoNotOptimize(E.Form->CompiledMatch());
    }
}
BENCHMARK(MatchEditorCompileOnKeystroke)->Unit(benchmark::kMicrosecond);

// Replace: the check, the final build, the swap in the match list, reindexing and the commit
// (save, recalculation, refresh).
void MatchEditorReplaceAndCommit(benchmark::State& State) {
    TFullMatchEditor E;
    bool Replaced = true;
    for (auto _ : State) {
        State.PauseTiming();
        TMatch* M = E.T.Matches().Match(0);
        E.Form->PrepareEdit(false, M);
        State.ResumeTiming();
        E.Form->btReplaceClick();
        Replaced = Replaced && E.T.Matches().Match(0) != M;
    }
    if (!Replaced || E.T.Matches().Count() != 1 || E.T.Matches().Match(0)->Goals.size() != 10)
        State.SkipWithError("the match was not replaced");
}
BENCHMARK(MatchEditorReplaceAndCommit)->Unit(benchmark::kMillisecond);

// The saved demo with its own editor.
class TDemoMatchEditor : public TSavedDemo {
public:
    TDemoMatchEditor() : TSavedDemo("editor-demo"), Form(std::make_unique<TfrmEditMatch>()) {}

    std::unique_ptr<TfrmEditMatch> Form;
};

// Replace on a played match in the middle of the demo; Arg 1 with the two views open.
void MatchEditorReplaceAndCommitOnTheDemo(benchmark::State& State) {
    TDemoMatchEditor E;
    if (State.range(0))
        E.OpenTwoViews();
    const int Index = E.T.Matches().Count() / 2;
    bool Replaced = true;
    for (auto _ : State) {
        State.PauseTiming();
        E.Form->PrepareEdit(false, E.T.Matches().Match(Index));
        const std::uint64_t Before = E.T.ChangeCount();
        State.ResumeTiming();
        E.Form->btReplaceClick();
        Replaced = Replaced && E.T.ChangeCount() != Before;
    }
    if (!Replaced)
        State.SkipWithError("the match was not replaced");
    State.counters["matches"] = E.T.Matches().Count();
}
BENCHMARK(MatchEditorReplaceAndCommitOnTheDemo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
