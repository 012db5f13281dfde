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

struct TMatchFilter {
    TMatchFilter();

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
    TItem* Position;  // player lists: the position taken (the null item: any)
    std::int32_t MinimumGames = 0;
    std::uint8_t SidesTaken = 0; // stBoth, stHost, stGuest
};

// The program-wide default record. The forms may set it while the folder search copies it on
// its worker thread, so it is only handed out as a copy.
TMatchFilter ProgramMatchFilter();
void SetProgramMatchFilter(const TMatchFilter& Filter);

// The program-wide record with the stage set of its stage: every stage not marked secondary.
void GetDefaultMatchFilter(const TStageList& Stages, TMatchFilter& Filter);

// Whether the match passes; always rewrites the filter's sides taken.
bool MatchesFilter(const TMatch& Match, TMatchFilter& Filter);
