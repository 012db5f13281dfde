#pragma once
// The record through which every statistics run and every view takes its matches.

#include <array>
#include <cstdint>

#include "model/IntSet.h"
#include "model/PackedDate.h"

class TItem;
class TLocation;
class TMatch;
class TStage;
class TStageList;
class TTeam;

// Venue sides.
constexpr std::uint8_t vsHome = 1;    // the team's home matches
constexpr std::uint8_t vsAway = 2;    // its away matches
constexpr std::uint8_t vsNeutral = 4; // matches on neutral ground, for both sides
constexpr std::uint8_t vsAll = 7;

// Sides taken, written by MatchesFilter.
constexpr std::uint8_t stBoth = 1;
constexpr std::uint8_t stHost = 2;
constexpr std::uint8_t stGuest = 4;

// The state mask: states 0 and 4, 1 (annulled), 2 (technical), 3 (scheduled).
using TStateMask = std::array<bool, 4>;

// The part of the filter that decides which matches a walk takes, which of their sides and how
// technical results count: everything the statistics of a run depend on. A field that chooses
// matches belongs here, so that the memo of the last run compares it too.
struct TMatchSelection {
    TMatchSelection();

    TStage* Stage; // the selector's choice: the all-stages item or a stage
    std::uint8_t VenueSides = vsAll;
    TPackedDate DateFrom = OpenLowerDate;
    TPackedDate DateTo = OpenUpperDate;
    TStateMask StateMask{true, false, false, false};
    std::uint8_t ResultMode = 1; // 1 official statistics (technical results), 0 actual
    TSet StageSet;               // ids of the stages taken
    TTeam* Team;                 // a null team takes any team
    TTeam* PairFirst;
    TTeam* PairSecond;
    TLocation* Venue; // the null location takes any venue

    bool operator==(const TMatchSelection&) const = default;
};

struct TMatchFilter {
    TMatchFilter();

    TMatchSelection Selection;
    // Player lists: which of the players the walk filled are listed.
    TItem* Position; // the null item: any
    std::int32_t MinimumGames = 0;
    std::uint8_t SidesTaken = 0; // stBoth, stHost, stGuest
};

// The program-wide default record. It outlives every document, and the folder search reads it
// on its worker thread for tournaments of its own, so it holds no object: the stage, the teams,
// the venue and the position go by id and are looked up in each document.
struct TMatchFilterDefaults {
    std::int16_t StageId = -1; // -1: the null item (every stage not marked secondary)
    std::uint8_t VenueSides = vsAll;
    TPackedDate DateFrom = OpenLowerDate;
    TPackedDate DateTo = OpenUpperDate;
    TStateMask StateMask{true, false, false, false};
    std::uint8_t ResultMode = 1;
    std::int16_t TeamId = -1; // -1: any team
    std::int16_t PairFirstId = -1;
    std::int16_t PairSecondId = -1;
    std::uint16_t VenueLevel = 0; // llStadium, llCity or llCountry; 0: any venue
    std::int16_t VenueId = -1;
    std::int16_t PositionId = -1; // one of the program's positions; -1: any
    std::int32_t MinimumGames = 0;
};

// Handed out as a copy, guarded: the forms may set it while a search reads it.
TMatchFilterDefaults ProgramMatchFilter();
void SetProgramMatchFilter(const TMatchFilterDefaults& Defaults);

// The record with each id looked up in the document of the stage list (null: no document)
// and the position among the program's; an id that is not there gives the null item, which
// takes any. The stage set is left empty.
TMatchFilter ResolveMatchFilter(const TMatchFilterDefaults& Defaults, const TStageList* Stages);

// The program-wide record resolved in the document of the stage list, with the stage set of its
// stage: by default every stage not marked secondary.
void GetDefaultMatchFilter(const TStageList& Stages, TMatchFilter& Filter);

// The part of a selection that the selector sets (stage, sides, dates, match states and result
// mode) copied over Into; the rest of Into stays.
void CopySelectorPart(const TMatchSelection& Source, TMatchSelection& Into);

// Whether the match passes; always rewrites the filter's sides taken.
bool MatchesFilter(const TMatch& Match, TMatchFilter& Filter);
// Whether the filter takes every team, pairing, venue and date, so that MatchesOpenFilter
// answers for it.
bool IsOpenMatchFilter(const TMatchFilter& Filter);
// MatchesFilter of an open filter, which looks only at the match's ground, stage and state.
bool MatchesOpenFilter(const TMatch& Match, TMatchFilter& Filter);
