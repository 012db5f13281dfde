#pragma once
// Processors that produce rows rather than per-item totals: one row per match of a player or
// referee, one row per goal, streaks of matches of players and teams that meet a condition,
// tournament totals and the frequency of final scores.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/EventInterfaces.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "stats/Processor.h"
#include "stats/TableProcessors.h"

class TReferee;
class TStatInfo;

// One match of a player or referee, with what the subject did in it.
class TOneMatch : public TInMatchStats {
public:
    TOneMatch();
    // Starts a new use of the row; the user statistic precisions are those of the tournament.
    void Create(TUserStatPrecisions Precisions);

    // The caption seen from the row's side (the host's when unknown); with the venue, the
    // word for neutral ground, home or away in parentheses, "(?)" when the side is unknown.
    std::string GetMatchText(bool WithVenue) const;
    // The column text of the statistic; empty for a statistic that has no per-match value.
    std::string GetStatValue(const TStatInfo& Info) const;
    const TTimedStatAgg* GetAggregate(TStatCode Code) const override;

    const TMatch* Match = nullptr; // not owned
    std::uint8_t Role = 0;         // referee rows: 0 main referee, 1 assistant
    std::uint8_t Side = 0;         // 0 unknown, 1 host, 2 guest
    TLineUpInterface Lineups;
    TEventInterface Events{&Lineups.TimePlayed};
    TAdditionalI Other{&Lineups.TimePlayed, &Events.PenaltiesMissed, &Events.PenaltiesGained};
};

// What stands between the persons of a goal and its kind in a goal row.
constexpr const char* GoalPersonSeparator = ",  ";

// One goal and its match.
class TOneGoal : public TKVTObject {
public:
    TOneGoal(const TMatch* Match, const TGoal& Goal) : Match(Match), Goal(Goal) {}

    // "Host - Guest" of the short names, at most 63 characters.
    std::string GetMatchText() const;
    // The short name of the team of the side (1 host, 2 guest), "?" for none.
    std::string TeamText(TSide Side) const;
    std::string GetScorerText() const;
    // The other persons and, unless it is an ordinary goal, the kind, joined by ",  ".
    std::string GetAssistantsText() const;
    // The persons of the goal, the scorer first: at most four.
    int PersonCount() const;
    // The short name of person Index, "?" for nobody.
    std::string PersonText(int Index) const;

    const TMatch* Match; // not owned
    TGoal Goal;
};

// The base of the per-match row lists: every event the subclass selects goes into a spare row.
class proMatch : public TProcessor {
public:
    // Rows: an owning list that receives TOneMatch rows.
    proMatch(const TProcessorSource& Source, TItem& Subject, TKVTList& Rows,
             const TMatchFilter& Filter);
    ~proMatch() override;

    void Run() override;
    void ProcessMatch(TMatch& Match) override;
    bool SelectTarget(TItem* Person, TSide Side) override;

protected:
    // Appends the spare row and starts a new one.
    void KeepSpareRow();

    TItem& FSubject;
    TKVTList& FRows;
    TKVTOwner<TOneMatch> FSpare;
    std::vector<std::uint8_t> FPrecisions;
};

// A player's matches: a row for every match in which he appeared or took part in an event.
class proPByM : public proMatch {
public:
    proPByM(const TProcessorSource& Source, TPlayer& Player, TKVTList& Rows,
            const TMatchFilter& Filter);

    void ProcessMatch(TMatch& Match) override;
    bool SelectTarget(TItem* Person, TSide Side) override;
};

// A referee's matches. RoleFilter 0 takes every role, 1 only the main referee.
class proRByM : public proMatch {
public:
    proRByM(const TProcessorSource& Source, TReferee& Referee, TKVTList& Rows,
            std::uint8_t RoleFilter, const TMatchFilter& Filter);

    bool Accept(TMatch& Match) override;
    void ProcessMatch(TMatch& Match) override;
    void ProcessGoals(const TGoals& Goals) override;
    void ProcessTeam(TTeam* Team, TSide Side) override;

private:
    TReferee& FReferee;
    std::uint8_t FRoleFilter;
};

// The player's matches in the filter, one row each in match order; the player's own statistics
// become his totals over them.
void ComputePlayerMatches(const TProcessorSource& Source, TPlayer& Player,
                          const TMatchFilter& Filter, TKVTList& Rows);
// The referee's matches, with MainOnly those he led only; his own statistics become the totals.
void ComputeRefereeMatches(const TProcessorSource& Source, TReferee& Referee, bool MainOnly,
                           const TMatchFilter& Filter, TKVTList& Rows);

// Goals of the selected kinds (0 to 5). A goal of unknown kind is listed only when every kind
// is selected.
using TGoalKindSelection = std::array<bool, 6>;

class proGoal : public TProcessor {
public:
    // Rows: an owning list that receives TOneGoal rows.
    proGoal(const TProcessorSource& Source, TKVTList& Rows, const TGoalKindSelection& Selection,
            const TMatchFilter& Filter);

    void Run() override;
    void ProcessGoal(const TGoal& Goal, TScore ScoreBefore) override;

    std::uint16_t Word = 0; // kept for the caller

private:
    bool IsSelected(std::uint8_t Kind) const;

    TKVTList& FRows;
    TGoalKindSelection FSelection;
};

// Streak parameters: P0 and P1 hold four condition bytes each (byte 0 the lowest), P2 the
// minimum number of games of a listed streak.
struct TStreakParams {
    std::uint32_t P0 = 0;
    std::uint32_t P1 = 0;
    std::uint32_t P2 = 0;
};

constexpr std::uint8_t StreakParamByte(std::uint32_t P, int Byte) {
    return static_cast<std::uint8_t>(P >> (8 * Byte));
}

// Runs of consecutive matches of a player that meet the condition of the parameters.
class proPlayerStreak : public proPlayerTable {
public:
    // Rows: an owning list that receives TPlayerStreak rows.
    proPlayerStreak(const TProcessorSource& Source, TItemList& Rows, const TStreakParams& Params,
                    const TMatchFilter& Filter);
    ~proPlayerStreak() override;

    void Run() override;
    void ProcessMatch(TMatch& Match) override;

    // Whether one row of a match meets the condition of the parameters.
    static bool RowMeets(const TTableStats& Row, const TStreakParams& Params);

private:
    void EndStreak(TKVTOwner<TPlayerStreak>& Streak, bool Final);

    TItemList& FRows;
    TStreakParams FParams;
    std::unordered_map<const TItem*, TKVTOwner<TPlayerStreak>> FCurrent;
};

// Runs of consecutive matches of a team that meet the condition of the parameters.
class proTeamStreak : public proTeam {
public:
    // Rows: an owning list that receives TTeamStreak rows.
    proTeamStreak(const TProcessorSource& Source, TItemList& Rows, const TStreakParams& Params,
                  const TMatchFilter& Filter);
    ~proTeamStreak() override;

    void Run() override;
    void ProcessTeam(TTeam* Team, TSide Side) override;

    // Whether a result (srWin, srDraw, srLoss) with the goals meets the condition.
    static bool MatchMeets(std::uint8_t Result, std::uint8_t For, std::uint8_t Against,
                           const TStreakParams& Params);

private:
    void EndStreak(TKVTOwner<TTeamStreak>& Streak, bool Final);

    TItemList& FRows;
    TStreakParams FParams;
    std::unordered_map<const TItem*, TKVTOwner<TTeamStreak>> FCurrent;
};

// More games first, then the last date, then the first date (earlier first), then the sort
// names of the players or teams the streaks belong to.
int CompareStreakRows(const TKVTObject* A, const TKVTObject* B);

// The condition bytes of the streak views in the order the processors read them: bytes 0 to 3
// are P0, bytes 4 to 7 are P1.
using TStreakFlags = std::array<std::uint8_t, 8>;
// A single match is no streak.
constexpr std::uint32_t MinimumStreakGames = 2;
TStreakParams StreakParamsOf(const TStreakFlags& Flags);

// Every team's streaks, every player's streaks: the rows the processors leave, in their order.
void ComputeTeamStreaks(const TProcessorSource& Source, const TStreakFlags& Flags,
                        const TMatchFilter& Filter, TItemList& Rows);
void ComputePlayerStreaks(const TProcessorSource& Source, const TStreakFlags& Flags,
                          const TMatchFilter& Filter, TItemList& Rows);

// Tournament totals.
class proSummary : public TProcessor {
public:
    proSummary(const TProcessorSource& Source, TTournamentSummary& Summary,
               const TMatchFilter& Filter);

    void ProcessMatch(TMatch& Match) override;
    void ProcessTeam(TTeam* Team, TSide Side) override;
    bool SelectTarget(TItem* Person, TSide Side) override;

private:
    TTournamentSummary& FSummary;
};

// One row of the score frequency: the score in the low 16 bits (host goals in the low byte),
// the count in the high 16 bits.
constexpr std::uint32_t MakeScoreRow(TScore Score, std::uint16_t Count) {
    return Score | (std::uint32_t{Count} << 16);
}
constexpr TScore ScoreRowScore(std::uint32_t Row) {
    return static_cast<TScore>(Row & 0xFFFF);
}
constexpr std::uint16_t ScoreRowCount(std::uint32_t Row) {
    return static_cast<std::uint16_t>(Row >> 16);
}

// How often each final score occurred; with LargerFirst a score is counted with the larger
// number of goals first. The rows end ordered by count (more first), then by host goals, then
// guest goals.
class proScoreSummary : public TProcessor {
public:
    proScoreSummary(const TProcessorSource& Source, bool LargerFirst,
                    std::vector<std::uint32_t>& Rows, const TMatchFilter& Filter);

    void Run() override;
    void ProcessMatch(TMatch& Match) override;
    bool SelectTarget(TItem* Person, TSide Side) override;

private:
    bool FLargerFirst;
    std::vector<std::uint32_t>& FRows;
};

// ---- What the goal and summary views show ----------------------------------------------------

// The goals of the selected kinds in the matches of the filter, in the order of the match list
// and within a match in the order of its goals.
void ComputeGoalList(const TProcessorSource& Source, const TMatchFilter& Filter,
                     const TGoalKindSelection& Selection, TKVTList& Rows);

// The totals of the matches of the filter over both sides, over the host sides and over the
// guest sides (a match on neutral ground counts for neither of the two), and the frequency of
// each final score.
struct TTournamentSummaries {
    TTournamentSummary All;
    TTournamentSummary Host;
    TTournamentSummary Guest;
    std::vector<std::uint32_t> Scores; // as proScoreSummary leaves them
};
void ComputeTournamentSummaries(const TProcessorSource& Source, const TMatchFilter& Filter,
                                bool LargerFirst, TTournamentSummaries& Summaries);
