#pragma once
// The missing-data check: the tracking records that apply to a match say what the keeper
// means to record completely, and every tracked item that the match leaves unknown is
// reported to an inspector as a warning.

#include <memory>
#include <string>

#include "model/LText.h"
#include "model/Maintenance.h"
#include "model/Match.h"

class TInspector;
class TTournament;

// Merges the records in force for each match: the stage path's (or the tournament's), then
// the teams' own, a team's reaching the opponent's side too when it is used for the opponent.
class TMaintenanceProcessor {
public:
    explicit TMaintenanceProcessor(TTournament* Tournament);
    virtual ~TMaintenanceProcessor() = default;

    virtual void ProcessMatch(TMatch& Match);

    // The record of an event's side byte (0 none, 1 host, 2 guest).
    const TMatchMaintenance& SideRecord(TSide Side) const;

    TMatchMaintenance Whole;
    TMatchMaintenance SideNone;
    TMatchMaintenance SideHost;
    TMatchMaintenance SideGuest;

protected:
    virtual void ProcessEvents() {}

    TTournament* FTournament;
    TMatch* FMatch = nullptr;
};

class proMaintain : public TMaintenanceProcessor {
public:
    // Tournament may be null: then no statistic name and no line-up limit is known.
    proMaintain(TTournament* Tournament, TInspector& Inspector);

    void ProcessMatch(TMatch& Match) override;

    virtual void ProcessGoals(const TGoals& Goals);
    virtual void ProcessGoal(const TGoal& Goal);
    virtual void ProcessMissedPenalty(const TMissedPenalty& Penalty);
    virtual void ProcessShootoutKick(const TPenalty& Kick);
    virtual void ProcessBooking(const TBooking& Booking);
    virtual void ProcessLineUp(const TLineUp& LineUp, TSide Side);
    virtual void ProcessLineUpPlayer(const TLineUp& LineUp, const TPlayerStat& Entry, TSide Side);
    virtual void ProcessHostTeam();
    virtual void ProcessGuestTeam();

protected:
    void ProcessEvents() override;
    void Report(const std::string& Key, const std::string& Subject, const std::string& Param1 = {},
                const std::string& Param2 = {});
    void ReportTeamStats(TSide Side, const std::string& Key);

    TInspector& FInspector;
    int FStarters = 0;
    int FSubstitutes = 0;
};

// Runs the missing-data check on the match alone.
void MaintainMatch(TMatch& Match, TInspector& Inspector);
