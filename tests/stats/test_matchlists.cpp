// The matches a filter takes for the lists of matches: every state the filter's mask takes, a
// pairing of two teams, in the list's order.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "stats/MatchLists.h"

// Four matches are built so that each case keeps a different subset: one annulled, one whose host
// is a third team, and one with host and guest swapped and dated earliest.
TEST(FilteredMatches, TheMatchesTheFilterTakesInTheListsOrder) {
    TMatchFixture F;
    TTeam* Third = F.Team("Third");
    TMatch& First = F.NewMatch("1:0");
    First.Date = TPackedDate{2024, 3, 1};
    TMatch& Annulled = F.NewMatch("2:2");
    Annulled.Date = TPackedDate{2024, 3, 2};
    Annulled.State = msAnnulled;
    TMatch& Other = F.NewMatch("0:0");
    Other.Date = TPackedDate{2024, 3, 3};
    Other.HostTeam = Third;
    TMatch& Reverse = F.NewMatch("0:1");
    Reverse.Date = TPackedDate{2024, 2, 1};
    // Swapping makes the fixture's guest the host here, so the pair case must match either way
    // round.
    std::swap(Reverse.HostTeam, Reverse.GuestTeam);
    // The dates came after the matches were placed.
    F.Matches.Sort(CompareMatches);

    struct TCase {
        const char* Name;
        TStateMask States;
        TTeam* PairFirst;
        TTeam* PairSecond;
        std::vector<TMatch*> Expected;
    };
    // In "played" only the first slot of the mask is set, so the annulled match drops out and the
    // rest keep the sorted order, Reverse (1 February) first.
    const std::vector<TCase> Cases = {
        {"played", {true, false, false, false}, nullptr, nullptr, {&Reverse, &First, &Other}},
        {"every state",
         {true, true, true, true},
         nullptr,
         nullptr,
         {&Reverse, &First, &Annulled, &Other}},
        {"host against guest, either at home",
         {true, true, true, true},
         F.Host,
         F.Guest,
         {&Reverse, &First, &Annulled}},
        {"one team against anyone", {true, false, false, false}, Third, nullptr, {&Other}},
    };
    for (const TCase& C : Cases) {
        TMatchFilter Filter;
        GetDefaultMatchFilter(F.Stages, Filter);
        Filter.Selection.StateMask = C.States;
        // A missing side of the pair becomes the null team; in the last case Third against the
        // null team keeps Other, its only match.
        Filter.Selection.PairFirst = C.PairFirst ? C.PairFirst : TTeam::Null();
        Filter.Selection.PairSecond = C.PairSecond ? C.PairSecond : TTeam::Null();
        // The list starts with First already in it, so a result of Reverse, First, Other shows the
        // old content was dropped, not appended to.
        TMatchList Matches(nullptr);
        Matches.Add(&First); // what was listed before goes
        ComputeFilteredMatches(ProcessorSourceOf(F.T), Filter, Matches);
        std::vector<TMatch*> Listed;
        for (int I = 0; I < Matches.Count(); ++I)
            Listed.push_back(Matches.Match(I));
        EXPECT_EQ(Listed, C.Expected) << C.Name;
    }
}
