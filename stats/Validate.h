#pragma once
// The consistency check of one match: every finding goes to an inspector as a message of a
// kind (data error or warning), a text and a subject; nothing is raised for bad match data.

#include <array>
#include <string>

#include "model/LText.h"
#include "model/Match.h"

class TInspector;
class TTournament;

class proValidate {
public:
    // Tournament may be null (a match outside any document).
    proValidate(TTournament* Tournament, TInspector& Inspector);
    virtual ~proValidate() = default;

    // Visits the whole match, both sides.
    void ValidateMatch(TMatch& Match);

    virtual void ProcessMatch(TMatch& Match);
    virtual void ProcessGoals(const TGoals& Goals);
    virtual void ProcessGoal(const TGoal& Goal, TScore ScoreBefore);
    virtual void ProcessMissedPenalties(const TMissedPenalties& Penalties);
    virtual void ProcessMissedPenalty(const TMissedPenalty& Penalty);
    virtual void ProcessPenaltyShootout(const TPenShootout& Shootout);
    virtual void ProcessShootoutKick(const TPenalty& Kick, int Index, TScore ScoreBefore);
    virtual void ProcessBookings(const TBookings& Bookings);
    virtual void ProcessBooking(const TBooking& Booking);
    virtual void ProcessLineUps();
    virtual void ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals);
    virtual void ProcessLineUpPlayer(const TPlayerStat& Entry, TSide Side, const TGoals& Goals,
                                     const TStatIndexArray& Columns);
    virtual void GoalWhileOffPitch(const TPlayerStat& Entry, TSide Side, const TGoal& Goal);

    // Checks one minute of an event against the match and its game structure.
    void CheckMinute(TMinute Minute);
    void CheckIntervalListMinutes(const TIntervalList& List);

protected:
    void Report(std::uint8_t Kind, const std::string& Key, const std::string& Param1 = {},
                const std::string& Param2 = {});
    void ReportWithSubject(std::uint8_t Kind, const std::string& Key, const std::string& Subject);
    // Decides for every goal whether the entry's player was on the pitch.
    void ProcessPlusMinus(const TPlayerStat& Entry, TSide Side, const TGoals& Goals);
    const TGameStructure& GameStructure() const;

    TTournament* FTournament;
    TInspector& FInspector;
    TMatch* FMatch = nullptr;
    TLText FSection;
};

// Runs the check on the match alone, then the missing-data check with the same inspector.
void ValidateMatch(TMatch& Match, TInspector& Inspector);
