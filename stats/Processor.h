#pragma once
// The walk behind every statistic: a processor takes the matches a filter accepts, visits the
// events and line-ups of each in a fixed order and hands every event to the targets that
// SelectTarget chooses for the person or team concerned.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/EventInterfaces.h"
#include "model/Match.h"
#include "model/MatchFilter.h"
#include "model/Scores.h"

class TItem;
class TPlayer;
class TPlayerList;
class TStageList;
class TTeam;
class TTeamList;
class TTourOptions;
class TTournament;

// What a processor reads of its tournament: the match list it walks, the lists whose items it
// fills and the options. Lists a processor does not use may be null.
struct TProcessorSource {
    const TMatchList* Matches = nullptr;
    TPlayerList* Players = nullptr;
    TTeamList* Teams = nullptr;
    const TStageList* Stages = nullptr;
    const TTourOptions* Options = nullptr;
};

// Every list and the options of the tournament.
TProcessorSource ProcessorSourceOf(const TTournament& Tournament);

class TProcessor {
public:
    TProcessor(const TProcessorSource& Source, const TMatchFilter& Filter);
    TProcessor(const TProcessor&) = delete;
    TProcessor& operator=(const TProcessor&) = delete;
    virtual ~TProcessor();

    // The matches of the last run, in the walked list's order; shared, never owned.
    const TMatchList& GetProcessedMatches() const { return *FProcessed; }
    const TMatchFilter& Filter() const { return FFilter; }
    const TProcessorSource& Source() const { return FSource; }

    // Walks the source's matches once; the processed list is not cleared first.
    virtual void Run();
    virtual void ProcessMatch(TMatch& Match);
    virtual void ProcessGoals(const TGoals& Goals);
    virtual void ProcessMissedPenalties(const TMissedPenalties& MissedPenalties);
    virtual void ProcessGoal(const TGoal& Goal, TScore ScoreBefore);
    virtual void ProcessOwnGoal(const TGoal& Goal);
    virtual void ProcessMissedPenalty(const TMissedPenalty& MissedPenalty);
    virtual void ProcessBookings(const TBookings& Bookings);
    virtual void ProcessBooking(const TBooking& Booking);
    virtual void ProcessLineUps();
    virtual void ProcessPlusMinus(const TPlayerStat& Entry, TSide Side, const TGoals& Goals);
    virtual void ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals);
    virtual void ProcessPenaltyShootout(const TPenShootout& Shootout);
    virtual void ProcessShootoutKick(const TPenalty& Kick, int Index, TScore ScoreBefore);
    virtual void ProcessTeam(TTeam* Team, TSide Side);
    virtual void ProcessHostTeam(TTeam* Team);
    virtual void ProcessGuestTeam(TTeam* Team);
    // Chooses the current targets for a person or team of the side (1 host, 2 guest); false
    // when the event is not to be counted. The base chooses the shared dummies.
    virtual bool SelectTarget(TItem* Person, TSide Side);
    virtual bool Accept(TMatch& Match);
    // Entry Index of the line-up, which must be an appearance.
    virtual void ProcessLineUpPlayer(const TLineUp& LineUp, int Index, TSide Side,
                                     const TGoals& Goals);
    virtual void GoalWhileOnPitch(const TPlayerStat& Entry, TSide Side, const TGoal& Goal);
    virtual void GoalWhileOffPitch(const TPlayerStat& Entry, TSide Side, const TGoal& Goal);

    // Whether the side byte is among the sides the filter took for the current match: 1 host,
    // 2 guest, 0 only when both were taken.
    bool IsSideAccepted(TSide Side) const {
        return Side <= 7 && ((FFilter.SidesTaken >> Side) & 1) != 0;
    }
    // Players who scored other than from the penalty spot, or assisted, in the current match.
    const std::vector<TPlayer*>& GoalAuthors() const { return FGoalAuthors; }

protected:
    TMatch* CurrentMatch() const { return FMatch; }
    // What ProcessMatch does first: the documents are told, and the match becomes current.
    void BeginMatch(TMatch& Match);
    // Whether the filter takes the events and line-ups of the match, not only its result.
    bool AreEventsTaken(const TMatch& Match) const;
    // A match of the run with the sides the filter took (see IsSideAccepted).
    struct TTakenMatch {
        TMatch* Match;
        std::uint8_t SidesTaken;
    };
    // What Run does before each ProcessMatch, for every match: the matches the filter takes,
    // in order, processed as far as the documents and the processed list are concerned.
    std::vector<TTakenMatch> TakeMatches();
    // The appearance of entry Index as the line-up interfaces take it: state, minutes and the
    // user values spread over their positions. Valid until the next call.
    const TLineUpAppearance& Appearance(const TLineUp& LineUp, int Index);

    TMatchFilter FFilter;
    bool LineUpsFirst = false;
    // Whether the walk visits line-ups at all. A processor whose every line-up target is the
    // dummy clears it; one that overrides a line-up hook must keep it set.
    bool LineUpsCounted = true;
    // Whether plus and minus of an entry reach its target in one call instead of one hook per
    // goal. Only a processor that keeps the base's GoalWhileOnPitch and GoalWhileOffPitch, in
    // itself and every subclass, may set it.
    bool PlusMinusInBulk = false;
    TCommonLineUpInterface* LineUpTarget;
    TCommonEventInterface* EventTarget;

private:
    void AddGoalAuthor(TItem* Person);
    // The documents of a walk's matches are nearly always one and the same, so the last one
    // added is looked at before the others.
    bool IsToldDocument(const TTournament* T) const {
        if (!FTournaments.empty() && FTournaments.back() == T)
            return true;
        return std::find(FTournaments.begin(), FTournaments.end(), T) != FTournaments.end();
    }
    void NoteForeignOwner(const TTourKVTList* List) {
        TTournament* T = List ? List->Tournament() : nullptr;
        if (T && !IsToldDocument(T))
            NoteTournamentChange(*T);
    }
    // Out of line: the header does not see the document's class.
    static void NoteTournamentChange(TTournament& T);
    // Tells the documents whose lists the processor reads that their statistics may change,
    // so that none of them takes remembered statistics for current.
    void NoteRun() const;
    void AddPlusMinusInBulk(const TPlayerStat& Entry, TSide Side, const TGoals& Goals);
    // Whether the filter takes every team, venue and date, so that Accept need look only at
    // a match's ground, stage and state. Worked out at the start of each walk and forgotten at
    // its end: a processor may change its filter between walks.
    bool FOpenFilter = false;

    TProcessorSource FSource;
    // The distinct documents of the source's lists and of what they hold.
    std::vector<TTournament*> FTournaments;
    TMatch* FMatch = nullptr;
    std::vector<TPlayer*> FGoalAuthors;
    std::unique_ptr<TMatchList> FProcessed;
    // Scratch kept between entries, so that the walk does not allocate per appearance.
    TLineUpAppearance FAppearance;
    // The line-up without recorded columns whose values FAppearance holds: the same for each
    // of its entries. Forgotten at every match.
    const TLineUp* FValuesOf = nullptr;
};
