/*
 * Turns a tournament into tab-separated text records and runs the kvt-inspect command line.
 * InspectTournament writes the tournament's counts, then asks the statistics engine for the
 * player, standings and team tables in turn. Each helper recomputes statistics into objects the
 * tournament shares, so the order of the calls matters. RunInspect checks the arguments, loads and
 * recalculates the file, then prints. Its --search-teams branch hands a prefix search to the
 * folder search instead and prints one summary record.
 */
#include "tools/Inspect.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>

#include "model/MatchFilter.h"
#include "model/PackedDate.h"
#include "model/Stages.h"
#include "model/StatInfo.h"
#include "model/Tournament.h"
#include "stats/FolderSearch.h"
#include "stats/Processor.h"
#include "stats/Standings.h"
#include "stats/TableProcessors.h"
#include "tools/CommandLine.h"

namespace {

// One record: the kind, then the fields, tab-separated.
class TRecord {
public:
    // The kind is written when the record is built and the newline when it is destroyed. A
    // temporary TRecord streamed in one expression therefore ends its line at the semicolon; a
    // named TRecord would delay the newline to the end of its scope.
    TRecord(std::string& Out, const char* Kind) : FOut(Out) { FOut += Kind; }
    ~TRecord() { FOut += '\n'; }
    TRecord& operator<<(const std::string& Field) {
        FOut += '\t';
        FOut += Field;
        return *this;
    }
    TRecord& operator<<(std::int64_t Field) {
        // Written in place, without a temporary string per number.
        char Text[24];
        // 24 characters hold any int64, whose longest form, -9223372036854775808, has 20.
        // Written.ptr marks the end of the digits, so no terminator is needed.
        const auto Written = std::to_chars(Text, Text + sizeof Text, Field);
        FOut += '\t';
        FOut.append(Text, Written.ptr);
        return *this;
    }

private:
    std::string& FOut;
};

void WriteStandings(TTournament& T, std::string& Out) {
    const TProcessorSource Source = ProcessorSourceOf(T);
    // Built once from the source's matches and handed to the table computation of every
    // round-robin stage.
    const TStageMatches Gathered(*Source.Matches);
    for (int I = 0; I < T.Stages().Count(); ++I) {
        // A stage that is not a round robin casts to null and is skipped, so it yields no
        // standings records.
        auto* Stage = dynamic_cast<TRoundRobinStage*>(T.Stages().Stage(I));
        if (!Stage)
            continue;
        std::string Corrections;
        TTeamList Table(&T, TListOwnership::Shares);
        ComputeRoundRobinTable(Source, *Stage, OpenUpperDate, Corrections, nullptr, Table,
                               &Gathered);
        const std::string Path = Stage->GetPath();
        // Positions are 1-based: the table's first row is written as position 1.
        for (int Row = 0; Row < Table.Count(); ++Row) {
            TTeam& Team = *Table.Team(Row);
            const TTeamSummary& S = Team.Summary();
            TRecord(Out, "standings")
                << Path << Row + 1 << Team.ShortName() << S.Games.GetGames().GetValue()
                << S.Wins.GetValue() << S.Draws.GetValue() << S.Losses.GetValue()
                << S.GoalsScored.GetValue() << S.GoalsConceded.GetValue()
                << Team.TablePoints().GetValue();
        }
    }
}

void WritePlayers(TTournament& T, std::string& Out) {
    TMatchFilter Filter;
    GetDefaultMatchFilter(T.Stages(), Filter);
    const TStatInfo ByGoals(siGoals, 0, dmTotal, 0, 0);
    ComputePlayerStats(ProcessorSourceOf(T), ByGoals, Filter);
    // Not the ranking's list, which leaves out whoever has neither a game nor a goal: a booking
    // or an own goal without a game still makes a record, ranked the same way.
    TPlayerList Ranked(&T, TListOwnership::Shares);
    for (int I = 0; I < T.Players().Count(); ++I)
        if (!T.Players().Player(I)->IsEmpty())
            Ranked.Add(T.Players().Player(I));
    // Ranks by the goal statistics that ComputePlayerStats filled just above; without that call
    // the order would rest on stale values.
    SortByStat(Ranked, ByGoals);
    for (int I = 0; I < Ranked.Count(); ++I) {
        TPlayer& P = *Ranked.Player(I);
        const TEventInterface& E = P.Events();
        TRecord(Out, "player") << P.ShortName() << P.GetLastTeam()->ShortName()
                               << P.GetTimePlayed().GetGames().GetValue()
                               << P.GetTimePlayed().Minutes << E.Goals.GetValue()
                               << E.PenaltyGoals.GetValue() << E.OwnGoals.GetValue()
                               << E.Assists.GetValue() << E.YellowCards.GetValue()
                               << E.RedCards.GetValue();
    }
}

void WriteTeams(TTournament& T, std::string& Out) {
    TMatchFilter Filter;
    GetDefaultMatchFilter(T.Stages(), Filter);
    TTeamList Teams(&T, TListOwnership::Shares);
    ComputeTeamStatList(ProcessorSourceOf(T), Filter, Teams);
    for (int I = 0; I < Teams.Count(); ++I) {
        const TTeam& Team = *Teams.Team(I);
        const TTeamSummary& S = Team.Summary();
        TRecord(Out, "team") << Team.ShortName() << S.Games.GetGames().GetValue()
                             << S.Wins.GetValue() << S.Draws.GetValue() << S.Losses.GetValue()
                             << S.GoalsScored.GetValue() << S.GoalsConceded.GetValue()
                             << S.Points.GetValue();
    }
}

} // namespace

std::string InspectTournament(TTournament& T) {
    std::string Out;
    TRecord(Out, "tournament") << T.Name() << T.DataFileVersion() << T.Players().Count()
                               << T.Teams().Count() << T.Matches().Count() << T.Stages().Count();
    // Each table resets the statistics the one before it filled, so each is written at once.
    // The players come first, so that they take over the statistics of a recalculation
    // instead of walking the matches again; their records still follow the standings.
    std::string Players;
    WritePlayers(T, Players);
    WriteStandings(T, Out);
    Out += Players;
    WriteTeams(T, Out);
    return Out;
}

namespace {

// Args[1] holds the prefixes, Args[2] the folder and the optional Args[3] the worker count.
// Without a count, Workers stays 0 and is passed on as is.
int RunTeamSearch(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
    unsigned Workers = 0;
    if (Args.size() == 4) {
        const std::string& Text = Args[3];
        const auto Parsed = std::from_chars(Text.data(), Text.data() + Text.size(), Workers);
        // The whole text must be a positive number. "8" passes; "8x" stops early and "-1" fails to
        // parse, so both are rejected; "0" is refused as well, since 0 already stands for no count
        // given.
        if (Parsed.ec != std::errc() || Parsed.ptr != Text.data() + Text.size() || Workers == 0) {
            Err << "kvt-inspect: not a number of workers: " << Text << '\n';
            return 2;
        }
    }
    TTeamSearch Search(TSearchFilter{}, Args[1]);
    TSearchProgress Last;
    try {
        // The progress callback keeps only the latest report; its Files and Skipped counts become
        // the summary record.
        RunFolderSearch(
            Args[2], Search, nullptr, nullptr, [&Last](const TSearchProgress& P) { Last = P; },
            Workers);
    } catch (const std::exception& E) {
        Err << "kvt-inspect: " << E.what() << '\n';
        return 1;
    }
    std::string Record;
    // The record is built in a string first, so its newline is already written when Out receives
    // it.
    TRecord(Record, "search") << Last.Files << Last.Skipped << Search.Rows().Count();
    Out << Record;
    return 0;
}

} // namespace

int RunInspect(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err,
               std::unique_ptr<TTournament>* Loaded) {
    static const TToolUsage Usage{
        "kvt-inspect",
        "usage: kvt-inspect FILE\n"
        "       kvt-inspect --search-teams PREFIXES FOLDER [WORKERS]\n"
        "Prints what the engine computes from the tournament file FILE, one tab-separated record\n"
        "a line: its counts, the standings of every round robin, the player table by goals and\n"
        "the team table. --search-teams runs the folder search for teams whose short names begin\n"
        "with the prefixes, on WORKERS threads (default: one per hardware thread), and writes one\n"
        "record: search, files taken, files skipped, rows found.\n",
        {{"--search-teams", false}}};
    // Help and unknown options are answered before anything else looks at the arguments.
    if (const std::optional<int> Answered = AnswerHelpOrUnknownOption(Args, Usage, Out, Err))
        return *Answered;
    // Three or four arguments are needed: the option itself, the prefixes, the folder and an
    // optional worker count.
    if (!Args.empty() && Args[0] == "--search-teams") {
        if (Args.size() == 3 || Args.size() == 4)
            return RunTeamSearch(Args, Out, Err);
        Err << "kvt-inspect: --search-teams takes PREFIXES FOLDER [WORKERS] (kvt-inspect --help "
               "shows the usage)\n";
        return 2;
    }
    // Exactly one non-empty file name is accepted, so an empty argument is refused rather than
    // passed to the loader.
    if (Args.size() != 1 || Args[0].empty()) {
        Err << "kvt-inspect: one tournament file expected (kvt-inspect --help shows the usage)\n";
        return 2;
    }
    std::unique_ptr<TTournament> T;
    try {
        T = TTournament::LoadFromFile(Args[0], nullptr);
        // Recalculation runs inside the try, so a failure there also answers 1 with its message on
        // Err.
        T->Recalculate();
    } catch (const std::exception& E) {
        Err << "kvt-inspect: " << E.what() << '\n';
        return 1;
    }
    Out << InspectTournament(*T);
    // The caller takes the document only after a successful run; on any earlier return it is freed
    // here.
    if (Loaded)
        *Loaded = std::move(T);
    return 0;
}
