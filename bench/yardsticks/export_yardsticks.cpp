// kvt-export-yardsticks FILE FLAT DATABASE: writes what the yardsticks of the benchmark read,
// untimed: the flat copy for kvt-floor and the SQLite database for kvt-sqlite-answer. Both
// hold the matches, the goals and the appearances, each with whether the standings or the
// players' table count it, so that the yardsticks aggregate exactly what kvt-inspect does.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "FlatData.h"
#include "fileformat/TournamentFile.h"
#include "model/EventKinds.h"
#include "model/MatchFilter.h"
#include "model/Stages.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "stats/Standings.h"
#include "tools/CommandLine.h"

namespace {

// Everything Collect gathers, in the form both writers emit. Indices in Matches, Goals, Entries
// and Corrections are positions in TeamNames, PlayerNames, StagePaths and Matches, so those
// vectors keep their order once filled.
struct TExport {
    // The counts are set at the end of Collect, and NameBytes is left for WriteFlat to fill.
    flat::THeader Header;
    std::vector<std::string> TeamNames, PlayerNames, StagePaths;
    std::vector<flat::TMatch> Matches;
    std::vector<flat::TGoal> Goals;
    std::vector<flat::TEntry> Entries;
    std::vector<flat::TCorrection> Corrections;
};

// Numbers teams and players by their position in the tournament's lists and stages by their
// position in StagePaths. It then computes each round robin's table to learn which matches the
// standings count and which teams carry corrections. Finally it walks the matches once, recording
// each kept match's official score and flags together with its goals and appearances. The flat
// layout holds these indices in 16 bits.
TExport Collect(TTournament& T) {
    TExport E;
    std::map<const TTeam*, std::uint16_t> TeamIndex;
    std::map<const TPlayer*, std::uint16_t> PlayerIndex;
    std::map<const TStage*, std::uint16_t> StageIndex;
    for (int I = 0; I < T.Teams().Count(); ++I) {
        TeamIndex[T.Teams().Team(I)] = static_cast<std::uint16_t>(I);
        E.TeamNames.push_back(T.Teams().Team(I)->ShortName());
    }
    for (int I = 0; I < T.Players().Count(); ++I) {
        PlayerIndex[T.Players().Player(I)] = static_cast<std::uint16_t>(I);
        E.PlayerNames.push_back(T.Players().Player(I)->ShortName());
    }
    // The matches each round robin's standings count, as the engine finds them.
    std::map<const TMatch*, bool> InTable;
    for (int I = 0; I < T.Stages().Count(); ++I) {
        TStage* S = T.Stages().Stage(I);
        // Every stage gets an index and a path before the round-robin test, so a match of any
        // stage can refer to its stage.
        StageIndex[S] = static_cast<std::uint16_t>(E.StagePaths.size());
        E.StagePaths.push_back(S->GetPath());
        auto* Stage = dynamic_cast<TRoundRobinStage*>(S);
        if (!Stage)
            continue;
        std::string Corrections;
        TTeamList Table(&T, TListOwnership::Shares);
        TMatchList Counted(nullptr, TListOwnership::Shares);
        // The table runs with OpenUpperDate. The matches it counts come back in Counted and are
        // flagged in InTable, so a match counted by any round robin is marked.
        ComputeRoundRobinTable(ProcessorSourceOf(T), *Stage, OpenUpperDate, Corrections, &Counted,
                               Table);
        for (int M = 0; M < Counted.Count(); ++M)
            InTable[Counted.Match(M)] = true;
        // The correction value is read right after this stage's table is computed, and a zero
        // value adds no row.
        for (int R = 0; R < Table.Count(); ++R)
            if (const std::int32_t Points = Table.Team(R)->Corrections().GetValue())
                E.Corrections.push_back({StageIndex[S], TeamIndex[Table.Team(R)], Points});
    }
    TMatchFilter Filter;
    // The default filter decides which matches, and which sides within them, count for the
    // players' table.
    GetDefaultMatchFilter(T.Stages(), Filter);
    for (int I = 0; I < T.Matches().Count(); ++I) {
        TMatch& M = *T.Matches().Match(I);
        // A match without a stage or with an invalid team on either side is dropped along with its
        // goals and appearances.
        if (!M.Stage || !IsValidTeam(M.HostTeam) || !IsValidTeam(M.GuestTeam))
            continue;
        flat::TMatch F;
        F.Stage = StageIndex[M.Stage];
        F.Host = TeamIndex[M.HostTeam];
        F.Guest = TeamIndex[M.GuestTeam];
        std::uint8_t Result = 0;
        // The official score seen from the host, with Result set to the host's outcome.
        const TScore Score = M.GetScore(smOfficial, sdHost, Result);
        // An unknown goal count is stored as 0 so that it fits the byte field.
        F.HostGoals = FirstGoals(Score) == UnknownGoals ? 0 : FirstGoals(Score);
        F.GuestGoals = SecondGoals(Score) == UnknownGoals ? 0 : SecondGoals(Score);
        // Won gives 1, lost gives -1 and any other result 0. Both yardsticks give the guest the
        // negation.
        F.HostResult = Result == rsWon ? 1 : (Result == rsLost ? -1 : 0);
        F.InTable = InTable.count(&M) ? 1 : 0;
        // A technical match is left out of the players' counts when the filter reads official
        // results, even if it passes the filter.
        F.ForPlayers = MatchesFilter(M, Filter) &&
                       !(M.GetState() == msTechnical && Filter.Selection.ResultMode == smOfficial);
        // SidesTaken is a bitmask with one bit per side, and sides above 7 are never taken. For
        // example, side 1 with SidesTaken 2 gives 1, and with SidesTaken 1 gives 0.
        const auto Taken = [&Filter](TSide Side) {
            return static_cast<std::uint8_t>(Side <= 7 && ((Filter.SidesTaken >> Side) & 1));
        };
        // F is pushed only after its events, so the current size is the index this match will get,
        // and its goals and entries refer to it by that index.
        const std::uint32_t Index = static_cast<std::uint32_t>(E.Matches.size());
        // Own goals are skipped, and the scorer is Persons[0], which must be a valid player.
        for (const TGoal& G : M.Goals)
            if (!IsOwnGoal(G.Kind) && IsValidPlayer(G.Persons[0]))
                E.Goals.push_back({Index, PlayerIndex[G.Persons[0]], Taken(G.Side), 0});
        for (const TSide Side : {sdHost, sdGuest}) {
            const TPlayerStats& L = M.GetLineUp(Side).Entries;
            for (std::size_t K = 0; K < L.size(); ++K) {
                // An entry counts if it is an appearance itself, or if it is a first entry and a
                // later entry names it as EarlierEntry and did play. For example, entry 2 counts
                // when entry 5 has EarlierEntry 2 and played.
                bool Appears = L[K].IsAppearance();
                for (std::size_t J = K + 1; !Appears && L[K].IsFirstEntry() && J < L.size(); ++J)
                    Appears = L[J].EarlierEntry == static_cast<int>(K) && !L[J].DidNotPlay();
                if (Appears && IsValidPlayer(L[K].Player))
                    E.Entries.push_back({Index, PlayerIndex[L[K].Player], Taken(Side), 0});
            }
        }
        E.Matches.push_back(F);
    }
    // The header counts come from the final vector sizes, so they match what WriteFlat writes.
    E.Header.Teams = static_cast<std::uint32_t>(E.TeamNames.size());
    E.Header.Players = static_cast<std::uint32_t>(E.PlayerNames.size());
    E.Header.Stages = static_cast<std::uint32_t>(E.StagePaths.size());
    E.Header.Matches = static_cast<std::uint32_t>(E.Matches.size());
    E.Header.Goals = static_cast<std::uint32_t>(E.Goals.size());
    E.Header.Entries = static_cast<std::uint32_t>(E.Entries.size());
    E.Header.Corrections = static_cast<std::uint32_t>(E.Corrections.size());
    E.Header.PointsForWin = T.Options().PointsForWin;
    return E;
}

void WriteFlat(const TExport& E, const std::string& FileName) {
    std::string Block;
    std::vector<flat::TName> Names;
    for (const auto* List : {&E.TeamNames, &E.PlayerNames, &E.StagePaths})
        for (const std::string& N : *List) {
            Names.push_back({static_cast<std::uint32_t>(Block.size()),
                             static_cast<std::uint32_t>(N.size())});
            Block += N;
        }
    flat::THeader H = E.Header;
    H.NameBytes = static_cast<std::uint32_t>(Block.size());
    std::ofstream Out(FileName, std::ios::binary);
    const auto Write = [&Out](const void* Data, std::size_t Size) {
        Out.write(static_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    };
    // Header, names, matches, goals, entries, corrections, then the name block: the order the
    // floor reads them. The structs go out as raw memory, to be copied back with the same
    // definitions.
    Write(&H, sizeof H);
    Write(Names.data(), Names.size() * sizeof(flat::TName));
    Write(E.Matches.data(), E.Matches.size() * sizeof(flat::TMatch));
    Write(E.Goals.data(), E.Goals.size() * sizeof(flat::TGoal));
    Write(E.Entries.data(), E.Entries.size() * sizeof(flat::TEntry));
    Write(E.Corrections.data(), E.Corrections.size() * sizeof(flat::TCorrection));
    Write(Block.data(), Block.size());
    // The stream is checked once after all writes, so a failed open or any failed write raises
    // here.
    if (!Out)
        throw std::runtime_error("cannot write " + FileName);
}

void Exec(sqlite3* Db, const std::string& Sql) {
    char* Error = nullptr;
    // One call may run several statements. On failure the message is copied before sqlite3_free
    // releases it.
    if (sqlite3_exec(Db, Sql.c_str(), nullptr, nullptr, &Error) != SQLITE_OK) {
        const std::string Message = Error ? Error : "sqlite error";
        sqlite3_free(Error);
        throw std::runtime_error(Message);
    }
}

// Inserts the rows through one prepared statement; Bind binds row I.
template <class TBind>
void Insert(sqlite3* Db, const char* Sql, std::size_t Rows, TBind&& Bind) {
    sqlite3_stmt* S = nullptr;
    // The statement is prepared once. Every row rebinds all its parameters, steps to SQLITE_DONE
    // and is reset for the next row.
    if (sqlite3_prepare_v2(Db, Sql, -1, &S, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(Db));
    for (std::size_t I = 0; I < Rows; ++I) {
        Bind(S, I);
        if (sqlite3_step(S) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(Db));
        sqlite3_reset(S);
    }
    sqlite3_finalize(S);
}

void WriteDatabase(const TExport& E, const std::string& FileName) {
    // Any earlier database is removed so that the CREATE TABLE statements start from an empty
    // file.
    std::remove(FileName.c_str());
    sqlite3* Db = nullptr;
    if (sqlite3_open(FileName.c_str(), &Db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + FileName);
    // The handle is closed on every way out, thrown errors included.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> Close(Db, &sqlite3_close);
    // The schema and all inserts run in one transaction that is committed only at the end.
    Exec(Db, "BEGIN;"
             "CREATE TABLE options(points_for_win INTEGER);"
             "CREATE TABLE teams(id INTEGER PRIMARY KEY, name TEXT);"
             "CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT);"
             "CREATE TABLE stages(id INTEGER PRIMARY KEY, path TEXT);"
             "CREATE TABLE matches(id INTEGER PRIMARY KEY, stage INTEGER, host INTEGER,"
             " guest INTEGER, host_goals INTEGER, guest_goals INTEGER, host_result INTEGER,"
             " in_table INTEGER, for_players INTEGER);"
             "CREATE TABLE goals(match INTEGER, player INTEGER, counted INTEGER);"
             "CREATE TABLE appearances(match INTEGER, player INTEGER, counted INTEGER);"
             "CREATE TABLE corrections(stage INTEGER, team INTEGER, points INTEGER);");
    Exec(Db, "INSERT INTO options VALUES(" + std::to_string(E.Header.PointsForWin) + ");");
    const auto Names = [Db](const char* Sql, const std::vector<std::string>& List) {
        Insert(Db, Sql, List.size(), [&List](sqlite3_stmt* S, std::size_t I) {
            // Each id is the vector position, matching the indices the match, goal and entry rows
            // hold.
            sqlite3_bind_int64(S, 1, static_cast<sqlite3_int64>(I));
            sqlite3_bind_text(S, 2, List[I].data(), static_cast<int>(List[I].size()),
                              SQLITE_TRANSIENT);
        });
    };
    Names("INSERT INTO teams VALUES(?,?)", E.TeamNames);
    Names("INSERT INTO players VALUES(?,?)", E.PlayerNames);
    Names("INSERT INTO stages VALUES(?,?)", E.StagePaths);
    Insert(Db, "INSERT INTO matches VALUES(?,?,?,?,?,?,?,?,?)", E.Matches.size(),
           [&E](sqlite3_stmt* S, std::size_t I) {
               const flat::TMatch& M = E.Matches[I];
               // HostResult is signed, so -1 reaches the column as -1.
               const int Values[] = {static_cast<int>(I), M.Stage,      M.Host,
                                     M.Guest,            M.HostGoals,  M.GuestGoals,
                                     M.HostResult,       M.InTable,    M.ForPlayers};
               for (int C = 0; C < 9; ++C)
                   sqlite3_bind_int(S, C + 1, Values[C]);
           });
    // An event row says itself whether the players' table counts it, as a database made for
    // the question would keep it, so that the count needs no look at its match.
    const auto Events = [Db, &E](const char* Sql, const auto& List) {
        Insert(Db, Sql, List.size(), [&List, &E](sqlite3_stmt* S, std::size_t I) {
            sqlite3_bind_int64(S, 1, List[I].Match);
            sqlite3_bind_int(S, 2, List[I].Player);
            // Both flags are 0 or 1, so counted is 1 only when the match counts for players and
            // its side was taken, the same product the floor adds up.
            sqlite3_bind_int(S, 3, List[I].SideTaken & E.Matches[List[I].Match].ForPlayers);
        });
    };
    Events("INSERT INTO goals VALUES(?,?,?)", E.Goals);
    Events("INSERT INTO appearances VALUES(?,?,?)", E.Entries);
    Insert(Db, "INSERT INTO corrections VALUES(?,?,?)", E.Corrections.size(),
           [&E](sqlite3_stmt* S, std::size_t I) {
               sqlite3_bind_int(S, 1, E.Corrections[I].Stage);
               sqlite3_bind_int(S, 2, E.Corrections[I].Team);
               sqlite3_bind_int(S, 3, E.Corrections[I].Points);
           });
    // Each index leads with counted and then player, serving the players query's counted = 1
    // filter and per-player grouping. The indexes are built after the data, and ANALYZE runs after
    // the commit.
    Exec(Db, "CREATE INDEX goals_counted ON goals(counted, player);"
             "CREATE INDEX appearances_counted ON appearances(counted, player);"
             "COMMIT; ANALYZE;");
}

} // namespace

int main(int argc, char** argv) {
    const TToolUsage Usage{"kvt-export-yardsticks",
                           "usage: kvt-export-yardsticks FILE FLAT DATABASE\n"
                           "Writes the flat copy FLAT for kvt-floor and the SQLite database\n"
                           "DATABASE for kvt-sqlite-answer from the tournament file FILE.\n",
                           {}};
    // Help and unknown options end the program here with the answer's own exit code.
    if (const std::optional<int> Answered = AnswerHelpOrUnknownOption(argc, argv, Usage))
        return *Answered;
    if (argc != 4) {
        std::cerr << "kvt-export-yardsticks: three arguments expected (--help shows the usage)\n";
        return 2;
    }
    try {
        TKVTTournamentFileFormat Format;
        // The file format is registered before loading and cleared after both writes.
        SetTournamentFileFormat(&Format);
        std::unique_ptr<TTournament> T = TTournament::LoadFromFile(argv[1], nullptr);
        // The tournament is recalculated before Collect reads scores, tables and line-ups.
        T->Recalculate();
        const TExport E = Collect(*T);
        WriteFlat(E, argv[2]);
        WriteDatabase(E, argv[3]);
        SetTournamentFileFormat(nullptr);
        return 0;
    } catch (const std::exception& Error) {
        std::cerr << "kvt-export-yardsticks: " << Error.what() << '\n';
        // Any exception from loading or from either writer exits with 1, while wrong arguments
        // exit with 2.
        return 1;
    }
}
