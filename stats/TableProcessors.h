#pragma once
// The processors that fill the statistics every player and team owns, the per-match row
// table of players, user formulas, and the ranking of players and teams by one statistic.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/EventInterfaces.h"
#include "model/Formula.h"
#include "model/Persons.h"
#include "model/StatList.h"
#include "stats/Processor.h"

class TMyStat;
class TStatInfo;

// Each player's line-up and event interfaces. Events of persons who are not valid players go
// to a null player of the processor's own, which no list shows.
class proPlayer : public TProcessor {
public:
    proPlayer(const TProcessorSource& Source, const TMatchFilter& Filter);
    ~proPlayer() override;

    bool SelectTarget(TItem* Person, TSide Side) override;
    // Where the events of persons who are not valid players went.
    TPlayer& NullPlayer() const;

protected:
    // The player itself, or the null player for a person who is not a valid player.
    TPlayer* TargetPlayer(TItem* Person) const;
    TPlayerList& Players() const;

private:
    // Made at its first use: building a player's counters costs more than many a short walk,
    // and most walks meet no person who is not a valid player.
    mutable std::unique_ptr<TPlayer> FNullPlayer;
};

// Goals, assists, plus and minus weighted by how much each goal meant for the score.
class proPlayerWeightened : public proPlayer {
public:
    using proPlayer::proPlayer;

    void Run() override;
    bool SelectTarget(TItem* Person, TSide Side) override;
    void ProcessGoal(const TGoal& Goal, TScore ScoreBefore) override;
    void GoalWhileOnPitch(const TPlayerStat& Entry, TSide Side, const TGoal& Goal) override;

private:
    long double FWeight = 0;
    TWeightenedLineUpInterface* FWeightedLineUps = nullptr;
};

// As proPlayer over freshly reset players, plus the matches in which a player scored from
// play or assisted.
class proTeamByP : public proPlayer {
public:
    proTeamByP(const TProcessorSource& Source, const TMatchFilter& Filter);

    // When the processor is this class or proTourByP, whose hooks it knows, the run counts
    // each match in one direct pass; a subclass takes the hooks' way. From SplitFrom matches
    // on, the players are shared out among the engine's workers: the matches are first sorted
    // out in ranges, into what each worker's players meet in them, and each worker then counts
    // only that, range by range.
    void Run() override;
    void ProcessGoals(const TGoals& Goals) override;
    // The number of matches from which a run is split (tests set it low).
    void SplitFrom(std::size_t Matches) { FSplitFrom = Matches; }

protected:
    // Whether each appearance also notes the team played for, as proTourByP's target does.
    bool NotesTeams = false;

private:
    class TDirectWalk;
    void RunDirect();

    std::size_t FSplitFrom = 2000;
};

// As proTeamByP, plus the teams each player played for.
class proTourByP : public proTeamByP {
public:
    proTourByP(const TProcessorSource& Source, const TMatchFilter& Filter);

    bool SelectTarget(TItem* Person, TSide Side) override;
};

// Team summaries, team events and team user statistics. TeamMode 0 fills each team's
// summary, 1 its head-to-head summary (and nothing else).
class proTeam : public proPlayer {
public:
    proTeam(const TProcessorSource& Source, const TMatchFilter& Filter);
    ~proTeam() override;

    void Run() override;
    // The match in one direct pass, when the processor is this class, proTourByT or
    // proTeamTable, whose hooks it knows; a subclass takes the hooks' way.
    void ProcessMatch(TMatch& Match) override;
    void ProcessTeam(TTeam* Team, TSide Side) override;
    void ProcessHostTeam(TTeam* Team) override;
    void ProcessGuestTeam(TTeam* Team) override;
    bool SelectTarget(TItem* Person, TSide Side) override;

    TTeam& NullTeam() const;

protected:
    TTeamList& Teams() const;
    TTeamSummary& SelectedSummary(TTeam& Team) const;
    void AddUserTeamStats(TTeam* Team, bool Host);

    std::uint8_t TeamMode = 0;

private:
    // The events of the match as the hooks count them into the teams' event counters.
    void CountTeamEvents(const TMatch& Match);
    // Made at its first use, as the null player.
    mutable std::unique_ptr<TTeam> FNullTeam;
    std::array<std::int16_t, MaxUserStats> FTeamValues{};
};

// As proTeam over freshly reset teams, plus attendance.
class proTourByT : public proTeam {
public:
    using proTeam::proTeam;

    void Run() override;
    void ProcessHostTeam(TTeam* Team) override;
    void ProcessGuestTeam(TTeam* Team) override;
};

// One row per player and side of the current match; the rows of the last match processed
// stay in the table. Persons who are not valid players share one extra row.
class proPlayerTable : public TProcessor {
public:
    proPlayerTable(const TProcessorSource& Source, const TMatchFilter& Filter);
    ~proPlayerTable() override;

    void Run() override;
    void ProcessMatch(TMatch& Match) override;
    void ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals) override;
    bool SelectTarget(TItem* Person, TSide Side) override;

    const TSumStatTable& Table() const { return FTable; }
    // Hands the rows over; the processor's table is left empty.
    void ExtractRows(TSumStatTable& Table);

private:
    TTableStats& NewRow(TItem* Person, TSide Side);

    TSumStatTable FTable;
    bool FindRow = true;
    std::vector<std::uint8_t> FPrecisions;
};

// A user formula statistic: every player's TPlayerFormula value. The aggregates take every
// match; the per-match values divide by the matches that meet the condition.
class proPlayerFormula : public proPlayerTable {
public:
    // Index: the entry of the options' formula list.
    proPlayerFormula(const TProcessorSource& Source, int Index, const TMatchFilter& Filter);
    ~proPlayerFormula() override;

    void Run() override;
    void ProcessMatch(TMatch& Match) override;

private:
    const TMyStat* FDefinition = nullptr;
    std::unique_ptr<TExpression> FFormula;
    std::unique_ptr<TExpression> FCondition;
    bool FNoCondition = true;
    TExpressionArray FAggregates;
};

// Whether each player of the match's line-ups was on the pitch at each of its goals, as plus
// and minus count it: Marks[Side - 1][Entry] holds one mark per goal in order (true: on the
// pitch) and stays empty for an entry that did not appear. The match is taken whatever its state
// and whatever any filter would say.
using TPlusMinusMarks = std::array<std::vector<std::vector<bool>>, 2>;
TPlusMinusMarks PlusMinusMarks(const TProcessorSource& Source, TMatch& Match);

// The player rows of each match of Source's match list: Rows gets one table per match, in the
// list's order, holding the rows of the match (none when the filter does not take it).
void ComputeMatchRows(const TProcessorSource& Source, const TMatchFilter& Filter,
                      std::vector<TSumStatTable>& Rows);

// Fills every player's statistics for a ranking by the statistic, taking over those of the
// document's last walk when they still hold; lists nothing.
void ComputePlayerStats(const TProcessorSource& Source, const TStatInfo& Info,
                        const TMatchFilter& Filter);
// Fills the list with the players who have the games, the position and a value of the
// statistic, ranked by it (larger first), then by sort name.
void ComputePlayerStatList(const TProcessorSource& Source, const TStatInfo& Info,
                           const TMatchFilter& Filter, TPlayerList& PlayerList);
// Fills the list with every team that has a game, in the tournament's team order.
void ComputeTeamStatList(const TProcessorSource& Source, const TMatchFilter& Filter,
                         TTeamList& TeamList);
// Fills the list with every player of the position who has any statistic, in the tournament's
// player order; MatchList (may be null) receives the matches counted.
void ComputeTeamPlayerStats(const TProcessorSource& Source, const TMatchFilter& Filter,
                            TPlayerList& PlayerList, TMatchList* MatchList);
// The same, and Unknown receives the statistics of the persons who are not valid players (the
// unknown scorers and the like), the row of a team's players that no list holds.
void ComputeTeamPlayerStats(const TProcessorSource& Source, const TMatchFilter& Filter,
                            TPlayerList& PlayerList, TMatchList* MatchList, TPlayer& Unknown);
