#pragma once
// The flat copy of a tournament that the floor program reads: a header of counts, then the
// arrays one after another, names as offsets into one byte block. Shared by the exporter and
// the floor, and nothing else.

#include <cstdint>

namespace flat {

constexpr std::uint32_t Magic = 0x54414C46; // "FLAT"

struct THeader {
    std::uint32_t Magic = flat::Magic;
    std::uint32_t Teams = 0, Players = 0, Stages = 0, Matches = 0, Goals = 0, Entries = 0;
    std::uint32_t Corrections = 0;
    std::uint32_t NameBytes = 0;
    std::int32_t PointsForWin = 3;
};

// A name: Length bytes at Offset of the name block.
struct TName {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
};

struct TMatch {
    std::uint16_t Stage = 0; // index into the stages
    std::uint16_t Host = 0;  // index into the teams
    std::uint16_t Guest = 0;
    std::uint8_t HostGoals = 0; // the official result
    std::uint8_t GuestGoals = 0;
    std::int8_t HostResult = 0; // 1 won, 0 drawn, -1 lost
    std::uint8_t InTable = 0;   // counted by its stage's standings
    std::uint8_t ForPlayers = 0; // its events and line-ups are counted for the players
    std::uint8_t Reserved = 0;
};

// A goal from play or the spot by a valid player.
struct TGoal {
    std::uint32_t Match = 0;
    std::uint16_t Player = 0;
    std::uint8_t SideTaken = 0; // whether the filter took the scorer's side
    std::uint8_t Reserved = 0;
};

// A line-up entry that is a player's appearance.
struct TEntry {
    std::uint32_t Match = 0;
    std::uint16_t Player = 0;
    std::uint8_t SideTaken = 0;
    std::uint8_t Reserved = 0;
};

// The points a stage's corrections give or take from a team.
struct TCorrection {
    std::uint16_t Stage = 0;
    std::uint16_t Team = 0;
    std::int32_t Points = 0;
};

} // namespace flat
