#pragma once
// The missing-data check: the tracking records that apply to a match say what the keeper
// means to record completely, and every tracked item that the match leaves unknown is
// reported to an inspector as a warning.

#include <memory>
#include <string>

#include "model/LText.h"
#include "model/Maintenance.h"
#include "model/Match.h"
#include "stats/Processor.h"

class TInspector;
class TTournament;
class TTournamentInspector;

// Merges the records in force for each match: the stage path's (or the tournament's), then
// the teams' own, a team's reaching the opponent's side too when it is used for the opponent.
class TMaintenanceProcessor : public TProcessor {
public:
    TMaintenanceProcessor(const TProcessorSource& Source, const TMatchFilter& Filter);

    void ProcessMatch(TMatch& Match) override;

    // The record of an event's side byte (0 none, 1 host, 2 guest).
    const TMatchMaintenance& SideRecord(TSide Side) const;

    TMatchMaintenance Whole;
    TMatchMaintenance SideNone;
    TMatchMaintenance SideHost;
    TMatchMaintenance SideGuest;

protected:
    TMatch* FMatch = nullptr;
};

class proMaintain : public TMaintenanceProcessor {
public:
    // Without options in the source no statistic name and no line-up limit is known.
    proMaintain(const TProcessorSource& Source, TInspector& Inspector);
    proMaintain(TTournament& Tournament, TInspector& Inspector);

    void ProcessMatch(TMatch& Match) override;
    void ProcessGoals(const TGoals& Goals) override;
    void ProcessGoal(const TGoal& Goal, TScore ScoreBefore) override;
    void ProcessMissedPenalty(const TMissedPenalty& Penalty) override;
    void ProcessShootoutKick(const TPenalty& Kick, int Index, TScore ScoreBefore) override;
    void ProcessBooking(const TBooking& Booking) override;
    void ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals) override;
    void ProcessLineUpPlayer(const TLineUp& LineUp, int Index, TSide Side,
                             const TGoals& Goals) override;
    void ProcessHostTeam(TTeam* Team) override;
    void ProcessGuestTeam(TTeam* Team) override;

private:
    void Report(const std::string& Key, const std::string& Subject, const std::string& Param1 = {},
                const std::string& Param2 = {});
    void ReportTeamStats(TSide Side, const std::string& Key);

    TInspector& FInspector;
    int FStarters = 0;
    int FSubstitutes = 0;
};

// The check of every match of the tournament's list, in list order, each match alone; the
// inspector names each match as its current object before the match's findings come.
void MaintainTournament(TTournament& Tournament, TTournamentInspector& Inspector);
