#pragma once
// The consistency check of one match: every finding goes to an inspector as a message of a
// kind (data error or warning), a text and a subject; nothing is raised for bad match data.

#include <string>

#include "model/LText.h"
#include "model/Match.h"
#include "model/MatchFilter.h"
#include "stats/Processor.h"

class TInspector;
class TTournament;

// The lists and options of the match's tournament; a match outside any document walks an
// empty list and knows no options.
TProcessorSource MatchCheckSource(const TMatch& Match);
// The default filter with every stage of the source taken, actual results, and both sides of
// every match taken, so that events without a side are visited too.
TMatchFilter MatchCheckFilter(const TProcessorSource& Source);

class proValidate : public TProcessor {
public:
    proValidate(const TProcessorSource& Source, TInspector& Inspector);
    proValidate(TTournament& Tournament, TInspector& Inspector);

    void ProcessMatch(TMatch& Match) override;
    void ProcessGoals(const TGoals& Goals) override;
    void ProcessGoal(const TGoal& Goal, TScore ScoreBefore) override;
    void ProcessMissedPenalties(const TMissedPenalties& Penalties) override;
    void ProcessMissedPenalty(const TMissedPenalty& Penalty) override;
    void ProcessPenaltyShootout(const TPenShootout& Shootout) override;
    void ProcessShootoutKick(const TPenalty& Kick, int Index, TScore ScoreBefore) override;
    void ProcessBookings(const TBookings& Bookings) override;
    void ProcessBooking(const TBooking& Booking) override;
    void ProcessLineUps() override;
    void ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals) override;
    void ProcessLineUpPlayer(const TLineUp& LineUp, int Index, TSide Side,
                             const TGoals& Goals) override;
    void GoalWhileOffPitch(const TPlayerStat& Entry, TSide Side, const TGoal& Goal) override;

    // Checks one minute of an event against the match and its game structure.
    void CheckMinute(TMinute Minute);
    void CheckIntervalListMinutes(const TIntervalList& List);

private:
    void Report(std::uint8_t Kind, const std::string& Key, const std::string& Param1 = {},
                const std::string& Param2 = {});
    void ReportWithSubject(std::uint8_t Kind, const std::string& Key, const std::string& Subject);
    const TGameStructure& GameStructure() const;

    TInspector& FInspector;
    TMatch* FMatch = nullptr;
    TLText FSection;
};
