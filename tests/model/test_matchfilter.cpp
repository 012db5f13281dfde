/*
 * Checks that MatchesFilter accepts or rejects one match by venue sides, team, pairing, stage set,
 * date range, state and venue, and that it records which venue sides matched in SidesTaken. It
 * also checks that GetDefaultMatchFilter turns the program-wide record of ids into each document's
 * own objects, and uses null objects for ids a document lacks. A fixture builds a small world in
 * which each case changes one match. A guard puts the program-wide record back after the test.
 */
#include <gtest/gtest.h>
#include <string>

#include "model/Errors.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/MatchFilter.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tournament.h"

namespace {

// Two teams, two stages (the second secondary), a city with two stadiums and one stadium
// elsewhere, and one match to vary.
struct TMatchFilterTest : ::testing::Test {
    void SetUp() override {
        Main = Stages.CreateStage(skRoundRobin);
        Extra = Stages.CreateStage(skMatchDay);
        // Marking this stage secondary keeps it out of the default stage set, which the second
        // test relies on when a match on it fails.
        Extra->Secondary = 1;
        Host = static_cast<TTeam*>(Teams.AddNew("Host"));
        Guest = static_cast<TTeam*>(Teams.AddNew("Guest"));
        Other = static_cast<TTeam*>(Teams.AddNew("Other"));
        // Arena and Field sit inside Town while Away has no parent, so a Town venue filter takes
        // the first two only.
        Arena.SetParent(&Town);
        Field.SetParent(&Town);
        Match.HostTeam = Host;
        Match.GuestTeam = Guest;
        Match.Stage = Main;
        Match.Date = TPackedDate{2004, 9, 5};
        Match.Venue = &Arena;
        // The default filter is built after the stages exist, so its stage set can reflect them.
        GetDefaultMatchFilter(Stages, Filter);
    }

    TStageList Stages{nullptr};
    TTeamList Teams{nullptr};
    TStage* Main = nullptr;
    TStage* Extra = nullptr;
    TTeam* Host = nullptr;
    TTeam* Guest = nullptr;
    TTeam* Other = nullptr;
    TCity Town{nullptr, 0, "Town"};
    TCity Elsewhere{nullptr, 1, "Elsewhere"};
    TStadium Arena{nullptr, 0, "Arena"};
    TStadium Field{nullptr, 1, "Field"};
    TStadium Away{nullptr, 2, "Away"};
    TMatch Match{nullptr};
    TMatchFilter Filter;
};

} // namespace

TEST_F(TMatchFilterTest, VenueSidesTeamAndPairing) {
    struct Case {
        bool Neutral;
        std::uint8_t VenueSides;
        int Team, First, Second; // 0 any, 1 host, 2 guest, 3 a team not in the match
        bool Passes;
        std::uint8_t SidesTaken;
    } Cases[] = {
        {true, 7, 0, 0, 0, true, 7},
        {true, 1, 0, 0, 0, false, 0},
        {true, 4, 0, 0, 0, true, 7},
        {false, 7, 0, 0, 0, true, 7},
        {false, 1, 0, 0, 0, true, 2},
        {false, 2, 0, 0, 0, true, 4},
        {false, 4, 0, 0, 0, false, 0},
        {false, 1, 2, 0, 0, false, 0},
        {false, 1, 1, 0, 0, true, 2},
        {false, 2, 2, 0, 0, true, 4},
        {false, 7, 3, 0, 0, false, 0},
        {true, 7, 2, 0, 0, true, 4},
        // Pairing: first against second, in either orientation the venue sides allow.
        {false, 7, 0, 1, 2, true, 7},
        {false, 7, 0, 2, 1, true, 7},
        {false, 1, 0, 2, 1, false, 2},
        {false, 2, 0, 2, 1, true, 4},
        {false, 7, 0, 3, 0, false, 7},
        {true, 7, 0, 2, 0, true, 7},
        {false, 1, 0, 0, 2, true, 2},
        {false, 2, 0, 0, 2, false, 4},
    };
    // Index 0 maps to the null team, which the cases use to mean any team.
    TTeam* Teams[] = {TTeam::Null(), Host, Guest, Other};
    for (const Case& C : Cases) {
        Match.NeutralGround = C.Neutral;
        Filter.Selection.VenueSides = C.VenueSides;
        Filter.Selection.Team = Teams[C.Team];
        Filter.Selection.PairFirst = Teams[C.First];
        Filter.Selection.PairSecond = Teams[C.Second];
        // The sentinel 99 shows that every call writes SidesTaken. In the table, an unpaired
        // non-neutral match with sides 1 takes 2 and with sides 2 takes 4. A failing pairing can
        // leave a nonzero value, such as 7 for case {false,7,0,3,0}.
        Filter.SidesTaken = 99;
        EXPECT_EQ(MatchesFilter(Match, Filter), C.Passes)
            << C.Neutral << " " << int(C.VenueSides) << " " << C.Team << C.First << C.Second;
        EXPECT_EQ(Filter.SidesTaken, C.SidesTaken)
            << C.Neutral << " " << int(C.VenueSides) << " " << C.Team << C.First << C.Second;
    }
}

TEST_F(TMatchFilterTest, StagesDatesStatesAndVenue) {
    EXPECT_TRUE(MatchesFilter(Match, Filter));
    Match.Stage = Extra;
    EXPECT_FALSE(MatchesFilter(Match, Filter)); // secondary: not in the default set
    Filter.Selection.Stage = Extra;
    // The stage set is refilled from the newly chosen stage, so the secondary stage now counts and
    // the match passes.
    Stages.GetStageSet(Filter.Selection.Stage, Filter.Selection.StageSet);
    EXPECT_TRUE(MatchesFilter(Match, Filter));
    // A match with the null stage fails even though a real stage is selected.
    Match.Stage = TStage::Null();
    EXPECT_FALSE(MatchesFilter(Match, Filter));
    Match.Stage = Main;
    // Restores the default selection so that the stage changes above don't carry into the date
    // cases.
    GetDefaultMatchFilter(Stages, Filter);

    // An unknown match date passes only while both bounds stay open. A bound equal to the match
    // date includes it.
    struct DateCase {
        TPackedDate Match, From, To;
        bool Passes;
    } Dates[] = {
        {{2004, 9, 5}, OpenLowerDate, OpenUpperDate, true},
        {UnknownDate, OpenLowerDate, OpenUpperDate, true},
        {UnknownDate, {2004, 1, 1}, OpenUpperDate, false},
        {{2004, 9, 5}, {2004, 9, 5}, {2004, 9, 5}, true},
        {{2004, 9, 5}, {2004, 9, 6}, OpenUpperDate, false},
        {{2004, 9, 5}, OpenLowerDate, {2004, 9, 4}, false},
    };
    for (const DateCase& C : Dates) {
        Match.Date = C.Match;
        Filter.Selection.DateFrom = C.From;
        Filter.Selection.DateTo = C.To;
        EXPECT_EQ(MatchesFilter(Match, Filter), C.Passes) << DateToTextOrUnknown(C.Match);
    }
    // Resets the dates to open before the state loop.
    GetDefaultMatchFilter(Stages, Filter);

    // The default takes states 0 and 4 only.
    for (std::uint8_t State = 0; State <= 4; ++State) {
        Match.State = State;
        EXPECT_EQ(MatchesFilter(Match, Filter), State == 0 || State == 4) << int(State);
    }
    // Puts the state back to 0 so that the state check does not reject any venue case.
    Match.State = 0;

    // A filter location takes a match venue that is equal to it or lies inside it. A null filter
    // takes any venue, and a null match venue fails against a real filter.
    struct VenueCase {
        TLocation* Filter;
        TLocation* Match;
        bool Passes;
    } Venues[] = {
        {&Town, &Arena, true},
        {&Town, &Field, true},
        {&Arena, &Arena, true},
        {&Town, &Away, false},
        {&Elsewhere, &Arena, false},
        {&Arena, TLocation::Null(), false},
        {TLocation::Null(), &Away, true},
    };
    for (const VenueCase& C : Venues) {
        Filter.Selection.Venue = C.Filter;
        Match.Venue = C.Match;
        EXPECT_EQ(MatchesFilter(Match, Filter), C.Passes)
            << C.Filter->ShortName() << " " << C.Match->ShortName();
    }
}

namespace {

// A document with a stage, two teams and a city; two of them built alike share every id.
struct TFilterDocument {
    // Reads stage 0 right after NewTournament, so it expects a new tournament to hold at least one
    // stage.
    TFilterDocument() {
        T.NewTournament();
        Stage = T.Stages().Stage(0);
        Team = static_cast<TTeam*>(T.Teams().AddNew("A"));
        Other = static_cast<TTeam*>(T.Teams().AddNew("B"));
        City = static_cast<TLocation*>(T.Cities().AddNew("Town"));
    }
    TTournament T;
    TStage* Stage = nullptr;
    TTeam* Team = nullptr;
    TTeam* Other = nullptr;
    TLocation* City = nullptr;
};

// Puts the program-wide record back, so that no other test sees this one's.
struct TProgramFilterGuard {
    // Captured at construction. The destructor restores it even when an ASSERT ends the test
    // early.
    TMatchFilterDefaults Saved = ProgramMatchFilter();
    ~TProgramFilterGuard() { SetProgramMatchFilter(Saved); }
};

} // namespace

TEST(ProgramMatchFilter, EachDocumentResolvesTheIdsToItsOwnObjects) {
    TProgramFilterGuard Guard;
    TFilterDocument First;
    TFilterDocument Second;
    // The rest of the test depends on both documents giving out the same ids, so it stops here if
    // they don't.
    ASSERT_EQ(First.Team->Id(), Second.Team->Id());
    TMatchFilterDefaults Defaults;
    Defaults.StageId = First.Stage->Id();
    Defaults.TeamId = First.Team->Id();
    Defaults.PairFirstId = First.Team->Id();
    Defaults.PairSecondId = First.Other->Id();
    Defaults.VenueLevel = llCity;
    Defaults.VenueId = First.City->Id();
    SetProgramMatchFilter(Defaults);
    // Both documents see the same ids but must each resolve them to their own pointers, not to the
    // first document's objects.
    for (const TFilterDocument* D : {&First, &Second}) {
        TMatchFilter Filter;
        GetDefaultMatchFilter(D->T.Stages(), Filter);
        EXPECT_EQ(Filter.Selection.Stage, D->Stage);
        EXPECT_EQ(Filter.Selection.StageSet, TSet{D->Stage->Id()});
        EXPECT_EQ(Filter.Selection.Team, D->Team);
        EXPECT_EQ(Filter.Selection.PairFirst, D->Team);
        EXPECT_EQ(Filter.Selection.PairSecond, D->Other);
        EXPECT_EQ(Filter.Selection.Venue, D->City);
        // The default filter starts with no position, marked by the global null item.
        EXPECT_EQ(Filter.Position, GlobalNullItem());
    }

    // Ids the document does not have take any stage, team and venue.
    Defaults.StageId = Defaults.TeamId = Defaults.PairSecondId = Defaults.VenueId = 99;
    SetProgramMatchFilter(Defaults);
    TMatchFilter Filter;
    GetDefaultMatchFilter(Second.T.Stages(), Filter);
    EXPECT_EQ(Filter.Selection.Stage, TStage::Null());
    EXPECT_EQ(Filter.Selection.StageSet, TSet{Second.Stage->Id()});
    EXPECT_EQ(Filter.Selection.Team, TTeam::Null());
    EXPECT_EQ(Filter.Selection.PairSecond, TTeam::Null());
    EXPECT_EQ(Filter.Selection.Venue, TLocation::Null());
}

TEST(ProgramMatchFilter, AStageListRefusesTheStageOfAnotherList) {
    TFilterDocument First;
    TFilterDocument Second;
    TSet Set;
    // Passing a stage owned by another list throws rather than filling the set from a foreign
    // stage.
    EXPECT_THROW(Second.T.Stages().GetStageSet(First.Stage, Set), EKVTInternalError);
    Second.T.Stages().GetStageSet(Second.Stage, Set);
    EXPECT_EQ(Set, TSet{Second.Stage->Id()});
}
