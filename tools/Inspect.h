#pragma once
// The engine's plain-text face: a tournament's counts, its round-robin standings and its player
// and team tables, one record a line with tab-separated fields, so that tests and scripts can
// compare what the engine computes without a window.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TTournament;

// The records of the tournament:
//   tournament  name, data file version index, players, teams, matches, stages
//   standings   stage path, position, team, games, wins, draws, losses, scored, conceded,
//               table points (corrections included); every round robin at the open date
//   player      short name, last team, games, minutes, goals, penalty goals, own goals,
//               assists, yellow cards, red cards; every player with a game or an event,
//               ranked by goals
//   team        short name, games, wins, draws, losses, scored, conceded, points
// The statistics of the players and teams are recomputed on the way.
std::string InspectTournament(TTournament& Tournament);

// The command line "FILE": loads the file through the installed file format into a fresh
// document and writes its inspection to Out. A failed load writes the loader's message to
// Err and answers 1; wrong arguments answer 2 with one line on Err, and --help writes the usage
// to Out and answers 0. Loaded, when given, receives the document.
// The command line "--search-teams PREFIXES FOLDER [WORKERS]" runs the folder search for teams
// whose short names begin with the prefixes, on WORKERS threads (default: one per hardware
// thread), and writes one record: search, files taken, files skipped, rows found. It measures
// the whole search as a process.
int RunInspect(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err,
               std::unique_ptr<TTournament>* Loaded = nullptr);
