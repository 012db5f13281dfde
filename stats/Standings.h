#pragma once
// The standings of a round-robin stage as of a date: its members, their results (with the
// results borrowed from other stages and the points corrections up to the date) and their order
// under the tournament's tie-break rules, head-to-head among tied teams included.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/IntSet.h"
#include "model/PackedDate.h"
#include "stats/TableProcessors.h"

class TRoundRobinStage;

// Modes of proTeamTable: which flag bit both teams of a match need.
constexpr std::uint8_t ttmFirstPass = 0;  // any team
constexpr std::uint8_t ttmBorrowed = 1;   // members of the table
constexpr std::uint8_t ttmHeadToHead = 2; // members of the tied group

// Team flag bits of the standings.
constexpr std::uint8_t tfMayTakePart = 0x01;
constexpr std::uint8_t tfMember = 0x02;
constexpr std::uint8_t tfTiedGroup = 0x04;

// The table criterion that stands before every tie-break rule.
constexpr int TableKeyPoints = -1;

class proTeamTable : public proTeam {
public:
    // MatchList (may be null, not owned) receives every match counted.
    proTeamTable(const TProcessorSource& Source, TMatchList* MatchList, std::uint8_t Mode,
                 const TMatchFilter& Filter);

    bool Accept(TMatch& Match) override;
    void ProcessMatch(TMatch& Match) override;

private:
    std::uint8_t FMode;
    TMatchList* FMatchList;
};

// The value a team is ranked by under the criterion: TableKeyPoints (points with their
// correction) or a tie-break rule code.
const TBaseStatSumI& SelectTableKey(TTeam& Team, int Criterion);

// Orders the positions First..Last of the list by the criteria from Level on (Level -1: table
// points, then the active tie-break rules, then the sort names). The head-to-head results of a
// group tied on points are computed from Source's matches under the filter.
void SortByRules(const TProcessorSource& Source, TTeamList& List, int Level, int First, int Last,
                 const TMatchFilter& Filter);

// Every valid stage's matches of a match list, gathered in one pass, so that the standings of
// many stages need not each look through the whole list. Valid while the list is unchanged.
class TStageMatches {
public:
    explicit TStageMatches(const TMatchList& Matches);
    // Fills Out with the matches of the stage and of the other stages, in stored order.
    void Gather(std::int32_t StageId, const TSet& Others, TMatchList& Out) const;

private:
    const TMatchList& FMatches;
    std::unordered_map<std::int32_t, std::vector<int>> FByStage;
};

// The same, found by a walk over the whole list: the general way where nothing was gathered
// beforehand.
void ScanStageMatches(const TMatchList& Matches, std::int32_t StageId, const TSet& Others,
                      TMatchList& Out);

// Fills TeamList with the stage's teams in standings order as of Date and MatchList (may be
// null) with the matches counted. Gathered (may be null) holds the matches of Source's list
// by stage. True when the table was computed from the matches; false when
// the stage's table entered by hand was taken (the date being open), in its stored order.
// CorrectionsText receives one line per correction applied, or the stored table's comment.
bool ComputeRoundRobinTable(const TProcessorSource& Source, TRoundRobinStage& Stage,
                            const TPackedDate& Date, std::string& CorrectionsText,
                            TMatchList* MatchList, TTeamList& TeamList,
                            const TStageMatches* Gathered = nullptr);

// One team's line of computed standings as plain numbers, for those who take a table over
// without reading a view: the games, wins, draws, losses and goals, and the points with the
// correction, as the table ranks them.
struct TStandingsRow {
    TTeam* Team; // not owned
    std::int32_t Played = 0;
    std::int32_t Won = 0;
    std::int32_t Drawn = 0;
    std::int32_t Lost = 0;
    std::int32_t GoalsScored = 0;
    std::int32_t GoalsConceded = 0;
    std::int32_t Points = 0;
};

// The lines of the teams of ComputeRoundRobinTable's TeamList, in its order. The results live
// in the teams, which the next walk resets: take the lines before it.
std::vector<TStandingsRow> StandingsRows(const TTeamList& TeamList);
