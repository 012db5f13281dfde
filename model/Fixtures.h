#pragma once
// The pairings of a round robin by a fixed rotation of team positions: the fixture maker lists
// them day by day. Teams are numbered by their positions 0 .. n-1 in the user's order; home
// and away alternate by the parity of the two positions and swap between cycles.

#include <functional>
#include <vector>

struct TFixturePair {
    int Host = 0;
    int Guest = 0;
    friend bool operator==(const TFixturePair&, const TFixturePair&) = default;
};

// Days of one cycle: every pair meets once in it (n for an odd number of teams, n - 1 for an
// even one).
int FixtureCycleLength(int Teams);
// The match days of Rounds cycles; 0 for fewer than two teams.
int FixtureDayCount(int Teams, int Rounds);
// The matches of day Day (counted from 0, any cycle), in the order they are listed. Each
// team plays at most once; with an odd number of teams one team rests.
std::vector<TFixturePair> FixtureDayPairs(int Teams, int Day);

// Puts Count entries into a random order: for i = 2 .. Count the entries at i - 1 and
// Random(i) are exchanged, where Random(i) is uniform in 0 .. i - 1.
void ShuffleFixtureOrder(int Count, const std::function<int(int)>& Random,
                         const std::function<void(int, int)>& Exchange);
