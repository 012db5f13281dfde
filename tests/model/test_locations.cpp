/*
 * Tests the place hierarchy of countries, cities and stadiums. It covers names built by walking up
 * the parents, the level rule of SetParent, containment answering true or unknown, and resolving
 * packed raw references after loading. It also covers usage found through the item context and the
 * location chooser's flat and tree fills. Every test builds its own TPlaces. Tests that need lists
 * or display styles install a TFakeItemContext through TInstalledContext for the rest of the
 * test's scope.
 */
#include <gtest/gtest.h>
#include <string>

#include "model/Locations.h"
#include "tests/model/ItemContextFake.h"

namespace {

// Country K with cities C and D; stadium S (long name L) in C, stadium T in D, city E with no
// country.
struct TPlaces {
    TCountryList Countries{nullptr};
    TCityList Cities{nullptr};
    TStadiumList Stadiums{nullptr};
    // These point into the three lists and stay valid while the TPlaces lives.
    TLocation *K, *C, *D, *E, *S, *T;

    static TLocation* Add(TLocationList& L, const char* Name) {
        // AddNew returns the new item, and its index is looked up again to fetch it as a
        // TLocation.
        return L.Location(L.IndexOfItem(L.AddNew(Name)));
    }
    TPlaces() {
        K = Add(Countries, "K");
        C = Add(Cities, "C");
        D = Add(Cities, "D");
        E = Add(Cities, "E");
        S = Add(Stadiums, "S");
        T = Add(Stadiums, "T");
        // Each parent is only one level up, so a stadium reaches its country through its city.
        C->SetParent(K);
        D->SetParent(K);
        S->SetParent(C);
        T->SetParent(D);
        static_cast<TStadium*>(S)->SetLongName("L");
    }
};

// Writes each entry's text after one dot per indent level, ending each with a space.
std::string Entries(const TListFill& Fill) {
    std::string Text;
    for (const TListEntry& E : Fill.Entries)
        Text += std::string(E.Indent, '.') + E.Text + " ";
    return Text;
}

} // namespace

TEST(Locations, NamesWalkUpThePlaces) {
    TPlaces P;
    TFakeItemContext Context;
    TInstalledContext Installed(Context);
    // The qualified name lists the place and each ancestor, comma separated. A stadium's full name
    // uses its long name and puts the ancestors in parentheses. LocationFullName gives the
    // qualified form.
    EXPECT_EQ(P.S->GetQualifiedName(), "S, C, K");
    EXPECT_EQ(P.S->GetFullName(), "L (C, K)");
    EXPECT_EQ(LocationFullName(P.S), "S, C, K");
    EXPECT_EQ(P.E->GetQualifiedName(), "E");
    // StadiumStyle picks the caption: 0 the short name, 1 the long name, 2 the full name. An
    // unknown style such as 9 falls back to the short name.
    const std::pair<int, std::string> Styles[] = {{0, "S"}, {1, "L"}, {2, "L (C, K)"}, {9, "S"}};
    for (const auto& [Style, Name] : Styles) {
        Context.StadiumStyle = static_cast<std::uint8_t>(Style);
        EXPECT_EQ(LocationCaption(P.S), Name) << Style;
    }
    EXPECT_EQ(P.S->GetCity(), P.C);
    EXPECT_EQ(P.S->GetCountry(), P.K);
    // A city has no stadium above it, so GetStadium gives the null location.
    EXPECT_EQ(P.C->GetStadium(), TLocation::Null());
    // A stadium with no list and no parent has a null city and a null country. Its full name is
    // then just its short name, without parentheses.
    TStadium Lonely(nullptr, 5, "X");
    EXPECT_TRUE(IsNullLocation(Lonely.GetCity()));
    EXPECT_TRUE(IsNullLocation(Lonely.GetCountry()));
    EXPECT_EQ(Lonely.GetFullName(), "X");
}

TEST(Locations, AParentMustLieOnAHigherLevel) {
    TPlaces P;
    struct Case {
        TLocation* Child;
        TLocation* Parent;
        bool Accepted;
        TLocation* Result;
    } Cases[] = {
        {P.S, P.C, true, P.C},
        {P.S, P.K, true, P.K},
        {P.C, P.D, false, nullptr},
        {P.K, P.C, false, nullptr},
        {P.S, P.T, false, nullptr},
        {P.C, AllLocationsItem(), true, nullptr},
        {P.C, TCity::Null(), true, nullptr},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(C.Child->SetParent(C.Parent), C.Accepted) << C.Child->ShortName();
        EXPECT_EQ(C.Child->Parent(), C.Result ? C.Result : TLocation::Null());
    }
    // The null location's parent is the null location itself.
    EXPECT_EQ(TLocation::Null()->Parent(), TLocation::Null());
}

TEST(Locations, ContainsAnswersTrueOrUnknown) {
    TPlaces P;
    struct Case {
        TLocation* Area;
        TLocation* Location;
        TLogic Expected;
    } Cases[] = {
        {P.K, P.S, lTrue},
        {P.C, P.S, lTrue},
        {P.S, P.S, lTrue},
        {P.C, P.T, lUnknown},
        {P.K, P.E, lUnknown},
        {P.S, P.C, lUnknown},
        {P.K, TLocation::Null(), lUnknown},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(TLocation::Contains(C.Area, C.Location), C.Expected)
            << C.Area->ShortName() << " " << C.Location->ShortName();
}

TEST(Locations, RawReferencesResolveInTheirOwnList) {
    TPlaces P;
    TFakeItemContext Context;
    // The context points at the fixture's lists so that references can be resolved in them. Each
    // list's id hash is built first, because ids resolve only through it.
    Context.StadiumList = &P.Stadiums;
    Context.CityList = &P.Cities;
    Context.CountryList = &P.Countries;
    TInstalledContext Installed(Context);
    for (TItemList* L : {static_cast<TItemList*>(&P.Stadiums), static_cast<TItemList*>(&P.Cities),
                         static_cast<TItemList*>(&P.Countries)})
        L->BuildIdHash();
    struct Case {
        std::uint32_t Raw;
        TLocation* Expected;
    } Cases[] = {
        {MakeLocationRef(lrStadiums, P.T->Id()), P.T},
        {MakeLocationRef(lrCities, P.D->Id()), P.D},
        {MakeLocationRef(lrCountries, P.K->Id()), P.K},
        {MakeLocationRef(lrCities, 99), TLocation::Null()},
        {MakeLocationRef(lrCities, -1), TLocation::Null()},
        {MakeLocationRef(lrCities, -2), TLocation::Null()},
        {MakeLocationRef(4, P.K->Id()), TLocation::Null()},
        {MakeLocationRef(0, P.K->Id()), TLocation::Null()},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ResolveLocationRef(C.Raw, nullptr), C.Expected) << std::hex << C.Raw;

    // After loading, a city's parent must be a country: a stadium reference is refused.
    P.E->ParentRef = MakeLocationRef(lrCountries, P.K->Id());
    P.E->AfterLoad();
    EXPECT_EQ(P.E->Parent(), P.K);
    P.E->ParentRef = MakeLocationRef(lrStadiums, P.S->Id());
    // After the refused stadium reference the parent is null, not left at K.
    P.E->AfterLoad();
    EXPECT_EQ(P.E->Parent(), TLocation::Null());
    TTeam Team;
    // A team's location reference is resolved the same way, in its AfterLoad.
    Team.LocationRef = MakeLocationRef(lrCities, P.C->Id());
    Team.AfterLoad();
    EXPECT_EQ(Team.Location(), P.C);
}

TEST(Locations, ACityIsUsedByMatchesTeamsRefereesAndStadiums) {
    TPlaces P;
    TTeamList Teams(nullptr);
    TRefereeList Referees(nullptr);
    Teams.AddNew("team");
    Referees.AddNew("ref");
    // The context carries the usage. D is used through the team and E through the referee. C is
    // used because stadium S, the match's venue, lies in it.
    Teams.Team(0)->SetLocation(P.D);
    Referees.Referee(0)->SetLocation(P.E);
    TFakeItemContext Context;
    Context.TeamList = &Teams;
    Context.RefereeList = &Referees;
    Context.StadiumList = &P.Stadiums;
    TMatchRefs Match;
    Match.Venue = P.S;
    Match.Referees = {TReferee::Null(), Referees.Referee(0), TReferee::Null()};
    Context.Matches = {Match};
    TInstalledContext Installed(Context);

    // Unused names Cities as its owner without being added, and nothing refers to it.
    TCity Unused(&P.Cities, 40, "U");
    for (TLocation* City : {P.C, P.D, P.E})
        EXPECT_TRUE(P.Cities.IsUsed(City)) << City->ShortName();
    EXPECT_FALSE(P.Cities.IsUsed(&Unused));
    EXPECT_TRUE(P.Stadiums.IsUsed(P.S));
    EXPECT_FALSE(P.Stadiums.IsUsed(P.T));
    EXPECT_TRUE(Referees.IsUsed(Referees.Referee(0)));
    // K is not used, even though its cities are.
    EXPECT_FALSE(P.Countries.IsUsed(P.K));
}

TEST(Locations, TheChooserListsFlatOrAsATree) {
    TPlaces P;
    P.S->UsageCount = 1;
    P.C->UsageCount = 1;
    P.D->UsageCount = 1;
    // The shared countries are counted by the document, not in the country itself.
    const TCountryUsage CountryUsage{{P.K, 1}};
    struct Case {
        bool Stadiums, Cities, Countries, ShowUnused, Tree;
        TLocation* Selected;
        std::string Expected;
        int Selection;
    } Cases[] = {
        {true, true, true, true, false, P.D, "* S T C D E K ", 4},
        {true, true, true, true, true, P.S, "* E K .C ..S .D ..T ", 4},
        {true, true, false, true, true, P.E, "* C .S D .T E ", 5},
        {true, false, false, true, true, P.T, "* S T ", 2},
        // Unused locations go, with what lies in them.
        {true, true, true, false, true, P.T, "* K .C ..S .D ", 0},
        {false, true, true, false, true, nullptr, "* K .C .D ", 0},
    };
    for (const Case& C : Cases) {
        TListFill Fill = FillLocations(
            AllLocationsItem(), C.Stadiums ? &P.Stadiums : nullptr, C.Cities ? &P.Cities : nullptr,
            C.Countries ? &P.Countries : nullptr, C.ShowUnused, C.Tree, C.Selected, &CountryUsage);
        // The lead's text is replaced, so the expectation does not depend on how the all-locations
        // item is named.
        Fill.Entries[0].Text = '*';
        EXPECT_EQ(Entries(Fill), C.Expected);
        EXPECT_EQ(Fill.Selected, C.Selection) << C.Expected;
        EXPECT_EQ(Fill.Entries[0].Object, AllLocationsItem());
    }
}

TEST(Referees, NamesShowThePlaceAndStatisticsSelect) {
    TPlaces P;
    TFakeItemContext Context;
    // PersonStyle 1 gives the first name, then the last name.
    Context.PersonStyle = 1;
    TInstalledContext Installed(Context);
    TRefereeList Referees(nullptr);
    TReferee* R = Referees.Referee(Referees.IndexOfItem(Referees.AddNew("Ref")));
    R->SetFirstName("Pat");
    R->SetLastName("Doe");
    EXPECT_EQ(RefereeCaption(R), "Pat Doe");
    R->SetLocation(P.C);
    // With a location set, the caption adds the location's qualified name in parentheses.
    EXPECT_EQ(RefereeCaption(R), "Pat Doe (C, K)");
    // Nobody, as in every other list; any other negative id is not known.
    EXPECT_EQ(Referees.RefereeById(-2), TReferee::Special());
    EXPECT_EQ(Referees.RefereeById(-3), TReferee::Null());

    // SelectStat points SelectedStat at the aggregate for the code. siAssists has no referee
    // aggregate, so the selection stays on the penalties chosen just before it.
    const std::pair<TStatCode, const TTimedStatAgg*> Cases[] = {
        {siGames, &R->GetTimePlayed().GetGames()},   {siGoals, &R->Events().Goals},
        {siPenaltyGoals, &R->Events().PenaltyGoals}, {siYellowCards, &R->Events().YellowCards},
        {siRedCards, &R->Events().RedCards},         {siPenalties, &R->Events().Penalties},
        {siAssists, &R->Events().Penalties}, // unchanged
    };
    for (auto [Code, Expected] : Cases) {
        R->SelectStat(Code);
        EXPECT_EQ(R->SelectedStat(), Expected) << Code;
    }
}
