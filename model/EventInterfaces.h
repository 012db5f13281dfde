#pragma once
// The targets a processor counts into: an event interface groups the event counters of one
// player, team, table row or summary, a line-up interface its appearance counters. Each comes
// in a dummy kind (counts nothing), a counting kind and a weighted kind (fractional counters
// fed with a goal weight). A per-match row (one player or team in one match) holds one of
// each and answers statistic codes and formulas for that match.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TItem;
class TMatch;

#include "model/Checked.h"
#include "model/Formula.h"
#include "model/KVTObject.h"
#include "model/Minutes.h"
#include "model/ObjectManager.h"
#include "model/StatSums.h"

// ---- Event interfaces ---------------------------------------------------------------------

// The base and the dummy kind: every operation does nothing.
class TCommonEventInterface : public TStatAggContainer {
public:
    TCommonEventInterface() = default;

    bool IsEmpty() const override { return true; }
    virtual void Reset() {}
    // Copies the counters of another interface of the same kind.
    virtual void Assign(const TCommonEventInterface& Other) { (void)Other; }
    virtual void AddGoal(std::uint8_t GoalKind) { (void)GoalKind; }
    virtual void AddAssist() {}
    virtual void AddOwnGoal() {}
    virtual void AddPenaltyMissed() {}
    virtual void AddPenaltyGained() {}
    // IsRed non-zero: a red card, else a yellow one.
    virtual void AddBooking(std::uint8_t IsRed) { (void)IsRed; }
};

class TDummyEventInterface : public TCommonEventInterface {};

// The counting kind. Every counter is linked to the owner's time played.
class TEventInterface : public TCommonEventInterface {
public:
    TStatSumI PenaltyGoals;
    TGoalSumI Goals;
    TGoalsFromPlayI GoalsFromPlay;
    TStatSumI Assists;
    TPointsI Points;
    TStatSumI OwnGoals;
    TStatSumI PenaltiesGained;
    TStatSumI PenaltiesMissed;
    TPenaltiesI Penalties;
    TStatSumI YellowCards;
    TStatSumI RedCards;
    TBookingsI Bookings;

    // TimePlayed: the owner's time played, not owned here.
    explicit TEventInterface(TTimePlayed* TimePlayed);

    bool IsEmpty() const override;
    void Reset() override;
    void Assign(const TCommonEventInterface& Other) override;
    void AddGoal(std::uint8_t GoalKind) override;
    void AddAssist() override { Assists.Inc(); }
    void AddOwnGoal() override { OwnGoals.Inc(); }
    void AddPenaltyMissed() override { PenaltiesMissed.Inc(); }
    void AddPenaltyGained() override { PenaltiesGained.Inc(); }
    void AddBooking(std::uint8_t IsRed) override;

    // Adds the eight counters of another counting interface.
    void Add(const TEventInterface& Other);
};

// Goals and assists, each counted with the weight the processor sets before the goal.
class TWeightenedEventInterface : public TCommonEventInterface {
public:
    TStatSumW Goals;
    TStatSumW Assists;
    TPointsW Points;
    long double Weight = 0;

    explicit TWeightenedEventInterface(TTimePlayed* TimePlayed);

    bool IsEmpty() const override { return Goals.IsZero() && Assists.IsZero(); }
    void Reset() override;
    void Assign(const TCommonEventInterface& Other) override;
    void AddGoal(std::uint8_t GoalKind) override;
    void AddAssist() override { Assists.AddValue(Weight); }
};

// ---- Line-up interfaces -------------------------------------------------------------------

// Number of user in-match player statistics a line-up interface keeps.
constexpr int UserSumCount = 15;

// The user in-match values of one appearance, spread over the fifteen positions of the
// tournament's user statistics; a position the line-up does not record holds 255 (unknown).
using TUserStatValues = std::array<std::uint8_t, UserSumCount>;

// One appearance of a player, as the line-up interfaces consume it.
struct TLineUpAppearance {
    TLineUpTime Time;                                  // starter, substitute, ...
    std::uint8_t MinutesPlayed = UnknownMinutesPlayed; // 255: unknown
    TUserStatValues UserValues = MakeUnknownUserValues();

    static constexpr TUserStatValues MakeUnknownUserValues() {
        TUserStatValues V{};
        V.fill(StatValue8Unknown);
        return V;
    }
};

// The precision of each user in-match player statistic of the tournament, in order (1: the
// values are half units). Empty when there is no tournament.
using TUserStatPrecisions = std::span<const std::uint8_t>;

// The base and the dummy kind: every operation does nothing.
class TCommonLineUpInterface : public TStatAggContainer {
public:
    TCommonLineUpInterface() = default;

    // True when nothing was counted.
    bool IsEmpty() const override { return true; }
    virtual void Reset(TUserStatPrecisions Precisions) { (void)Precisions; }
    void Reset() { Reset(TUserStatPrecisions()); }
    virtual void AddEntry(const TLineUpAppearance& Entry) { (void)Entry; }
    // Copies every part of another interface of the same kind.
    virtual void Assign(const TCommonLineUpInterface& Other) { (void)Other; }
    // A goal of the own side while the player was on the pitch.
    virtual void AddGoalFor() {}
    // A goal of the other side while the player was on the pitch.
    virtual void AddGoalAgainst() {}
    // For goals of the own side and Against of the other while the player was on the pitch.
    virtual void AddPlusMinus(int For, int Against);
    // The player conceded nothing while on the pitch for Minutes (255: unknown).
    virtual void AddMinuteValue(std::uint8_t Minutes) { (void)Minutes; }
};

class TDummyLineUpInterface : public TCommonLineUpInterface {};

// The counting kind: it owns the time played that the owner's other aggregates divide by.
class TLineUpInterface : public TCommonLineUpInterface {
public:
    TGamesI StartingGames;
    // Its games counter counts every appearance, with the starting games alongside.
    TTimePlayed TimePlayed{std::make_unique<TLineUpGamesI>(&StartingGames)};
    TStatSumI Plus{&TimePlayed};
    TStatSumI Minus{&TimePlayed};
    TPlusMinusI PlusMinus{&TimePlayed, &Plus, &Minus};
    TStatSumI CleanSheets{&TimePlayed};
    std::array<TStatValue8Sum, UserSumCount> UserSums;

    TLineUpInterface();

    bool IsEmpty() const override { return TimePlayed.IsZero(); }
    // Every user sum is cleared; the first Precisions.size() (at most fifteen) take their
    // statistic's precision and are the ones AddEntry feeds, the others precision 0.
    void Reset(TUserStatPrecisions Precisions) override;
    using TCommonLineUpInterface::Reset;
    void AddEntry(const TLineUpAppearance& Entry) override;
    void Assign(const TCommonLineUpInterface& Other) override;
    void AddGoalFor() override { Plus.Inc(); }
    void AddGoalAgainst() override { Minus.Inc(); }
    void AddPlusMinus(int For, int Against) override;
    void AddMinuteValue(std::uint8_t Minutes) override {
        if (Minutes == UnknownMinutesPlayed)
            return;
        // The counter holds minutes plus ten per clean sheet, not a number of matches.
        CleanSheets.AddValue(CheckedAdd<std::int32_t>(Minutes, 10));
    }
    // One appearance with the goals seen on the pitch: AddEntry, AddPlusMinus and, when none
    // was conceded, AddMinuteValue in one call. Inline, as the player walks call it for every
    // line-up entry.
    void AddAppearance(const TLineUpTime& Time, std::uint8_t MinutesPlayed,
                       const TUserStatValues& UserValues, int For, int Against) {
        TimePlayed.AddGame(MinutesPlayed);
        if (Time.State == lsStarter)
            StartingGames.Inc();
        for (int I = 0; I < FUserCount; ++I)
            UserSums[I].AddValue8(UserValues[I], MinutesPlayed);
        Plus.AddValue(For);
        Minus.AddValue(Against);
        if (Against == 0)
            TLineUpInterface::AddMinuteValue(MinutesPlayed);
    }

    // Adds every part of another counting interface.
    void AddInterface(const TLineUpInterface& Other);
    // The number of user sums that AddEntry feeds.
    int UserCount() const { return FUserCount; }

private:
    int FUserCount = 0;
};

// Plus and minus counted with the weight the processor sets before each goal.
class TWeightenedLineUpInterface : public TCommonLineUpInterface {
public:
    TStatSumW Plus;
    TStatSumW Minus;
    TPlusMinusW PlusMinus;
    long double Weight = 0;

    // TimePlayed: the owner's time played, not owned here.
    explicit TWeightenedLineUpInterface(TTimePlayed* TimePlayed);

    bool IsEmpty() const override { return Plus.IsZero() && Minus.IsZero(); }
    void Reset(TUserStatPrecisions Precisions) override;
    using TCommonLineUpInterface::Reset;
    void Assign(const TCommonLineUpInterface& Other) override;
    void AddGoalFor() override { Plus.AddValue(Weight); }
    void AddGoalAgainst() override { Minus.AddValue(Weight); }
};

// The shared targets of a processor that counts nothing; stateless, so any thread may use them.
TDummyEventInterface& DummyEventInterface();
TDummyLineUpInterface& DummyLineUpInterface();

// ---- Statistic codes of the counters --------------------------------------------------------

// Each interface maps the statistic indexes of its counters in one table; players, teams and
// per-match rows answer a statistic code through these and say which codes they take.
// Goals, PenaltyGoals, GoalsFromPlay, OwnGoals, Assists, Points, YellowCards, RedCards,
// Bookings, Penalties, GainedPenalties and MissedPenalties; null for any other index.
TTimedStatAgg* EventAggregate(TEventInterface& Events, std::uint8_t StatIndex);
const TTimedStatAgg* EventAggregate(const TEventInterface& Events, std::uint8_t StatIndex);
// Games, StartingLineUpGames, Minutes, Plus, Minus, PlusMinus, CleanSheets and PlayerUser (the
// user sum of the code's high byte, below 15); null for any other code.
TTimedStatAgg* LineUpAggregate(TLineUpInterface& LineUps, TStatCode Code);
const TTimedStatAgg* LineUpAggregate(const TLineUpInterface& LineUps, TStatCode Code);

// ---- Tournament totals --------------------------------------------------------------------

// Tournament totals for the summary view.
class TTournamentSummary {
public:
    TTimePlayed Matches;
    TStatValue32Sum Attendance{&Matches};
    TStatSumI Goals{&Matches};
    std::int32_t Reserved = 0;
    TLineUpInterface Lineups;
    TEventInterface Events{&Matches};

    TTournamentSummary() = default;
    TTournamentSummary(const TTournamentSummary&) = delete;
    TTournamentSummary& operator=(const TTournamentSummary&) = delete;

    void Reset(TUserStatPrecisions Precisions = TUserStatPrecisions());
    // The aggregate of a statistic index: Games the matches, Goals the goals of the final
    // scores, Attendance the attendance, the event statistics their counters; null for any
    // other index.
    const TTimedStatAgg* GetAggregate(std::uint8_t StatIndex) const;
};

// ---- Per-match statistics -----------------------------------------------------------------

// Statistic values of one item in one match.
class TInMatchStats : public TKVTObject {
public:
    // The aggregate that holds the statistic of the code (index in the low byte, user entry in
    // the high byte), or null when this holder has none.
    virtual const TTimedStatAgg* GetAggregate(TStatCode Code) const = 0;
    // The value of one node, its negation aside; the base knows no node and gives Null.
    virtual TExpressionValue EvaluateDef(const TExpression& Node) const;

    // Null for a missing node; the node's negation is applied here.
    TExpressionValue Evaluate(const TExpression* Node) const;
    // As Evaluate; a value error of the formula gives Null (NullOnValueError).
    TExpressionValue EvaluateSafe(const TExpression* Node) const;
    // The column text of the statistic; empty when there is no such aggregate here.
    std::string AggregateValue(const TStatInfo& Info) const;
    // The raw value of the statistic as a formula sees it: Null when there is no aggregate or
    // it is empty; the unknown flag is the aggregate's unknown part.
    TExpressionValue StatisticValue(int Code) const;
};

// One player or team in one match. Events and Lineups share Lineups' time played.
class TTableStats : public TInMatchStats {
public:
    const TMatch* Match = nullptr; // not owned
    TItem* Item = nullptr;         // player or team; not owned
    std::uint8_t Side = 0;         // 1 host, 2 guest
    TLineUpInterface Lineups;
    TEventInterface Events{&Lineups.TimePlayed};

    TTableStats() = default;

    // Starts a new use of the row: Precisions are those of the tournament's user in-match
    // player statistics (see TLineUpInterface::Reset).
    void CreateForMatch(const TMatch* Match, std::uint8_t Side, TItem* Item,
                        TUserStatPrecisions Precisions);
    void Reset() override;

    const TTimedStatAgg* GetAggregate(TStatCode Code) const override;
    TExpressionValue EvaluateDef(const TExpression& Node) const override;
};

class TTableStatsObjectManager : public TObjectManagerOf<TTableStats> {};

// A row from the calling thread's pool, started for the match; it goes back to the pool when
// its owner drops it.
TKVTOwner<TTableStats> AcquireTableStats(const TMatch* Match, std::uint8_t Side, TItem* Item,
                                         TUserStatPrecisions Precisions);

// The rows of one match, with one shared row for persons who are not valid players.
struct TSumStatTable {
    std::vector<TKVTOwner<TTableStats>> Rows;
    TKVTOwner<TTableStats> Extra; // may be null
};

void InitSumStatTable(TSumStatTable& Table);
// Every row goes back to its pool (or is destroyed when it has none); the table is emptied.
void FreeSumStatTable(TSumStatTable& Table);
// The rows, plus one when the extra row exists.
int SumStatTableCount(const TSumStatTable& Table);
// The row of an index below the number of rows, else the extra row. An index past both
// raises ERangeError.
TTableStats& SumStatTableRow(const TSumStatTable& Table, int Index);
