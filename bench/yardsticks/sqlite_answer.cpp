// kvt-sqlite-answer DATABASE: the standings of every stage and every player's goals and games,
// answered by SQLite from the database kvt-export-yardsticks wrote, and printed. The yardstick
// kvt-inspect is measured against as a whole process.

#include <cstdio>
#include <iostream>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "tools/CommandLine.h"

namespace {

// sides turns each counted match into two rows, one per team, with the guest's result negated. The
// rows are grouped per stage and team. Points add the per-result points and the team's corrections
// for that stage, or 0 if it has none. For example, a 2-1 home win with points_for_win 3 gives the
// host 3 and the guest 0. The order follows the floor's sort: points, goal difference, goals for,
// then team id.
const char* const Standings = R"(
WITH sides(stage, team, goals_for, goals_against, result) AS (
    SELECT stage, host, host_goals, guest_goals, host_result FROM matches WHERE in_table
    UNION ALL
    SELECT stage, guest, guest_goals, host_goals, -host_result FROM matches WHERE in_table)
SELECT stages.path, teams.name, COUNT(*), SUM(result > 0), SUM(result = 0), SUM(result < 0),
       SUM(goals_for), SUM(goals_against),
       SUM(CASE WHEN result > 0 THEN (SELECT points_for_win FROM options)
                WHEN result = 0 THEN 1 ELSE 0 END) +
       COALESCE((SELECT SUM(points) FROM corrections
                 WHERE corrections.stage = sides.stage AND corrections.team = sides.team), 0)
           AS points
FROM sides JOIN stages ON stages.id = sides.stage JOIN teams ON teams.id = sides.team
GROUP BY sides.stage, sides.team
ORDER BY sides.stage, points DESC, SUM(goals_for) - SUM(goals_against) DESC, SUM(goals_for) DESC,
         sides.team)";

// Counts only rows with counted = 1 and lists a player only if at least one such appearance or
// goal exists, in id order.
const char* const Players = R"(
SELECT players.name, COALESCE(a.games, 0), COALESCE(g.goals, 0)
FROM players
LEFT JOIN (SELECT player, COUNT(*) AS games FROM appearances WHERE counted = 1
           GROUP BY player) AS a ON a.player = players.id
LEFT JOIN (SELECT player, COUNT(*) AS goals FROM goals WHERE counted = 1
           GROUP BY player) AS g ON g.player = players.id
WHERE a.games IS NOT NULL OR g.goals IS NOT NULL
ORDER BY players.id)";

// Prints each result row as Kind followed by its tab-separated columns, with NULL as an empty
// field. Returns false if the statement does not prepare or the steps end in anything but
// SQLITE_DONE.
bool Print(sqlite3* Db, const char* Kind, const char* Sql, std::string& Out) {
    sqlite3_stmt* S = nullptr;
    if (sqlite3_prepare_v2(Db, Sql, -1, &S, nullptr) != SQLITE_OK)
        return false;
    int Step;
    while ((Step = sqlite3_step(S)) == SQLITE_ROW) {
        Out += Kind;
        for (int C = 0; C < sqlite3_column_count(S); ++C) {
            Out += '\t';
            const unsigned char* Text = sqlite3_column_text(S, C);
            Out += Text ? reinterpret_cast<const char*>(Text) : "";
        }
        Out += '\n';
    }
    sqlite3_finalize(S);
    return Step == SQLITE_DONE;
}

} // namespace

int main(int argc, char** argv) {
    const TToolUsage Usage{"kvt-sqlite-answer",
                           "usage: kvt-sqlite-answer DATABASE\n"
                           "Prints the standings of every stage and every player's games and\n"
                           "goals, asked from the database kvt-export-yardsticks wrote.\n",
                           {}};
    if (const std::optional<int> Answered = AnswerHelpOrUnknownOption(argc, argv, Usage))
        return *Answered;
    if (argc != 2) {
        std::cerr << "kvt-sqlite-answer: one database expected (--help shows the usage)\n";
        return 2;
    }
    sqlite3* Db = nullptr;
    // The handle is closed on failure as well, since opening can leave one allocated.
    if (sqlite3_open_v2(argv[1], &Db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::cerr << "kvt-sqlite-answer: cannot open " << argv[1] << '\n';
        sqlite3_close(Db);
        return 1;
    }
    std::string Out;
    const bool Done =
        Print(Db, "standings", Standings, Out) && Print(Db, "player", Players, Out);
    if (!Done)
        std::cerr << "kvt-sqlite-answer: " << sqlite3_errmsg(Db) << '\n';
    sqlite3_close(Db);
    // Whatever was printed before a failure is still written, and the exit code reports the
    // failure.
    std::fwrite(Out.data(), 1, Out.size(), stdout);
    return Done ? 0 : 1;
}
