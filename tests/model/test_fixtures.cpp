/*
 * Tests the round-robin fixture generator: how many days a schedule has, the exact pairings for
 * small leagues, the rules every schedule keeps, and the step that shuffles team order. Schedule
 * walks day indexes across all rounds, so FixtureDayPairs must accept days beyond the first cycle.
 * The later tests compare every later day against the matching day of that first cycle.
 */
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

#include "model/Fixtures.h"

namespace {

using TDay = std::vector<TFixturePair>;

// Builds the whole schedule as one vector of pairs per day index, from 0 to FixtureDayCount - 1;
// Schedule(4, 2) holds 6 days.
std::vector<TDay> Schedule(int Teams, int Rounds) {
    std::vector<TDay> Days;
    for (int Day = 0; Day < FixtureDayCount(Teams, Rounds); ++Day)
        Days.push_back(FixtureDayPairs(Teams, Day));
    return Days;
}

} // namespace

// The cases show the cycle length: an even count n takes n - 1 days and an odd count n takes n
// days, since one team rests each day. So 14 teams over 3 rounds give 13 * 3 = 39 days, 5 teams
// over 2 rounds give 5 * 2 = 10, and fewer than two teams give none.
TEST(Fixtures, DayCountIsRoundsTimesTheCycle) {
    const struct {
        int Teams, Rounds, Days;
    } Cases[] = {{0, 1, 0}, {1, 3, 0},  {2, 1, 1},   {2, 3, 3},  {3, 1, 3},
                 {4, 1, 3}, {5, 2, 10}, {14, 3, 39}, {20, 2, 38}};
    for (const auto& C : Cases)
        EXPECT_EQ(FixtureDayCount(C.Teams, C.Rounds), C.Days) << C.Teams << " " << C.Rounds;
}

// Hand-checked: the host is named first.
TEST(Fixtures, FourAndFiveTeamsDayByDay) {
    const std::vector<TDay> Four = {
        {{0, 3}, {2, 1}},
        {{1, 0}, {3, 2}},
        {{0, 2}, {1, 3}},
    };
    EXPECT_EQ(Schedule(4, 1), Four);
    // Team 0 rests on the first day, team 3 on the second.
    const std::vector<TDay> Five = {
        {{4, 1}, {3, 2}}, {{1, 0}, {2, 4}}, {{0, 2}, {4, 3}}, {{3, 0}, {2, 1}}, {{0, 4}, {1, 3}},
    };
    EXPECT_EQ(Schedule(5, 1), Five);
}

// For each league size and round count, each day must have Teams / 2 pairs of in-range teams, none
// playing twice. No pair may meet twice within a cycle, and all Teams * (Teams - 1) / 2 pairs must
// have met by the cycle's last day. Every day must equal the same day of the first cycle, reversed
// in odd-numbered cycles.
TEST(Fixtures, EveryPairMeetsOncePerCycleAndTheSecondCycleSwapsHomeAndAway) {
    for (int Teams = 2; Teams <= 14; ++Teams) {
        for (int Rounds = 1; Rounds <= 3; ++Rounds) {
            SCOPED_TRACE(testing::Message() << Teams << " teams, " << Rounds << " rounds");
            const int Cycle = FixtureCycleLength(Teams);
            const std::vector<TDay> Days = Schedule(Teams, Rounds);
            ASSERT_EQ(static_cast<int>(Days.size()), Rounds * Cycle);
            std::set<std::pair<int, int>> MetInCycle;
            for (int Day = 0; Day < static_cast<int>(Days.size()); ++Day) {
                // The set of met pairs is reset at the start of each cycle, so repeats are checked
                // only inside one cycle.
                if (Day % Cycle == 0)
                    MetInCycle.clear();
                const TDay& Pairs = Days[static_cast<std::size_t>(Day)];
                EXPECT_EQ(static_cast<int>(Pairs.size()), Teams / 2) << "day " << Day;
                std::set<int> Playing;
                for (const TFixturePair& P : Pairs) {
                    EXPECT_TRUE(P.Host >= 0 && P.Host < Teams && P.Guest >= 0 && P.Guest < Teams);
                    EXPECT_TRUE(Playing.insert(P.Host).second) << "day " << Day;
                    EXPECT_TRUE(Playing.insert(P.Guest).second) << "day " << Day;
                    // minmax stores each pair unordered, so 2 - 1 and 1 - 2 count as the same
                    // meeting.
                    EXPECT_TRUE(MetInCycle.insert(std::minmax(P.Host, P.Guest)).second)
                        << "day " << Day << ": " << P.Host << " - " << P.Guest;
                }
                // Odd cycles repeat the first one's days with home and away exchanged.
                const TDay& First = Days[static_cast<std::size_t>(Day % Cycle)];
                // Swapping follows the cycle number's parity. With 4 teams the cycle is 3 days:
                // day 4 is in cycle 1 and must equal day 1 with host and guest exchanged, while
                // day 7 is in cycle 2 and equals day 1 unchanged.
                const bool Swapped = (Day / Cycle) % 2 != 0;
                for (std::size_t I = 0; I < Pairs.size(); ++I) {
                    const TFixturePair Expected =
                        Swapped ? TFixturePair{First[I].Guest, First[I].Host} : First[I];
                    EXPECT_EQ(Pairs[I], Expected) << "day " << Day;
                }
                // On a cycle's last day the tally must hold every pair; with 5 teams that is 10
                // meetings, over 5 days of 2 pairs each.
                if (Day % Cycle == Cycle - 1) {
                    EXPECT_EQ(static_cast<int>(MetInCycle.size()), Teams * (Teams - 1) / 2);
                }
            }
        }
    }
}

TEST(Fixtures, ShuffleExchangesEachPositionWithARandomEarlierOne) {
    // Random(i) answers from the list; every call and exchange is recorded.
    auto Run = [](int Count, std::vector<int> Answers) {
        std::vector<int> Order;
        for (int I = 0; I < Count; ++I)
            Order.push_back(I);
        std::vector<int> Asked;
        std::size_t Next = 0;
        ShuffleFixtureOrder(
            Count,
            [&](int Range) {
                Asked.push_back(Range);
                // Answers must hold one entry per call; Next walks through them in call order.
                return Answers[Next++];
            },
            [&](int A, int B) { std::swap(Order[std::size_t(A)], Order[std::size_t(B)]); });
        return std::make_pair(Order, Asked);
    };
    // Two teams: one draw out of two, which exchanges them or leaves them.
    EXPECT_EQ(Run(2, {0}), std::make_pair(std::vector<int>{1, 0}, std::vector<int>{2}));
    EXPECT_EQ(Run(2, {1}), std::make_pair(std::vector<int>{0, 1}, std::vector<int>{2}));
    EXPECT_EQ(Run(4, {0, 1, 0}),
              std::make_pair(std::vector<int>{3, 2, 0, 1}, std::vector<int>{2, 3, 4}));
    // A single team asks for nothing and stays where it is.
    EXPECT_EQ(Run(1, {}), std::make_pair(std::vector<int>{0}, std::vector<int>{}));
}
