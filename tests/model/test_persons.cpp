/*
 * Checks players, teams and their lists. It covers name forms under the configured styles,
 * identity keys and comparisons used for merging persons, and team histories. It also covers
 * statistic selection and sorting, which items the matches and stages still reference, pooled
 * reuse of players, streaks, formula evaluation, and positions resolved after loading. Most tests
 * install a TFakeItemContext through TInstalledContext, which supplies styles, matches, total
 * rows, tracking options and precisions while it is in scope. Fields set on the context after
 * installing still take effect, so one installed context serves all cases of a test. Lists are
 * made with a null owner and filled through AddNew, and items are looked up again by short name.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "model/Locations.h"
#include "model/Maintenance.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "tests/model/ItemContextFake.h"

namespace {

// Optional parts default to empty names and the unknown date, so each case states only what it
// uses.
struct TPersonFields {
    std::string First, Last, Short;
    TPackedDate Date = UnknownDate;
};

void Fill(TPerson& P, const TPersonFields& S) {
    P.SetFirstName(S.First);
    P.SetLastName(S.Last);
    P.SetShortName(S.Short);
    P.SetDate(S.Date);
}

// Lists the short names in list order, each followed by a space, so a sort result compares as one
// string.
std::string Order(const TItemList& L) {
    std::string S;
    for (int I = 0; I < L.Count(); ++I)
        S += L.Item(I)->ShortName() + " ";
    return S;
}

} // namespace

TEST(Persons, NameFormsFollowTheNameStyle) {
    struct Case {
        TPersonFields Person;
        std::uint8_t Style;
        std::string Display, Sort, Full;
    } Cases[] = {
        {{"John", "Smith", "Smith J"}, 0, "Smith J", "Smith John", "John Smith"},
        {{"John", "Smith", "Smith J"}, 1, "John Smith", "Smith John", "John Smith"},
        {{"John", "Smith", "Smith J"}, 2, "Smith John", "Smith John", "John Smith"},
        {{"John", "Smith", "Smith J"}, 7, "Smith J", "Smith John", "John Smith"},
        {{"Ann", "", "A"}, 1, "Ann", "Ann", "Ann"},
        {{"Ann", "", "A"}, 2, "Ann", "Ann", "Ann"},
        {{"", "Lee", "L"}, 1, "Lee", "Lee", "Lee"},
        {{"", "", "Nick"}, 1, "Nick", "Nick", "Nick"},
        {{"", "", "", {1999, 3, 7}}, 1, "", "[07.03.1999]", ""},
        {{"", "", ""}, 1, "", "[?]", ""},
    };
    TFakeItemContext Context;
    TInstalledContext Installed(Context);
    // Per the cases, style 0 shows the short name, style 1 the first name then the last name,
    // style 2 the last name then the first, and the unlisted style 7 falls back to the short name.
    // The sort name puts the last name first, and the full name puts the first name first. With
    // one name only that name is used, and with none the short name. With nothing at all, the sort
    // name shows the date in brackets, or "[?]" when the date is unknown.
    for (const Case& C : Cases) {
        Context.PersonStyle = C.Style;
        TPlayer P;
        Fill(P, C.Person);
        EXPECT_EQ(P.GetDisplayName(), C.Display) << C.Person.Short << " style " << int(C.Style);
        EXPECT_EQ(P.GetSortName(), C.Sort) << C.Person.Short;
        EXPECT_EQ(P.GetFullName(), C.Full) << C.Person.Short;
        // PlayerCaption is expected to give the same text as the display name.
        EXPECT_EQ(PlayerCaption(&P), C.Display);
    }
}

TEST(Persons, ReduceToIdentityKeyKeepsWhatTheMergeRuleCompares) {
    const TPackedDate D{1990, 1, 2};
    struct Case {
        int Mode;
        TPersonFields Person;
        bool Result;
        std::string Short;
        bool DateKept;
    } Cases[] = {
        {0, {"A", "B", "S", D}, true, "S", false}, {1, {"A", "B", "S", D}, true, "", false},
        {1, {"", "", "S", D}, false, "", false},   {2, {"", "", "S", D}, true, "", true},
        {2, {"", "", "S"}, false, "", false},      {3, {"A", "", "S", D}, true, "", false},
        {3, {"", "", "S", D}, true, "S", false},   {4, {"", "", "S", D}, true, "", true},
        {4, {"", "", "S"}, true, "S", false},      {9, {"A", "B", "S", D}, true, "S", true},
    };
    // Per the cases, ReduceToIdentityKey strips the person down to what the mode compares. Mode 0
    // keeps the short name. Mode 1 keeps only the names and fails without any. Mode 2 keeps only
    // the date and fails without one. Mode 3 keeps the names when there are any and the short name
    // otherwise. Mode 4 keeps the date when it is known and the short name otherwise. The unlisted
    // mode 9 keeps both the short name and the date.
    for (const Case& C : Cases) {
        TPlayer P;
        Fill(P, C.Person);
        EXPECT_EQ(P.ReduceToIdentityKey(C.Mode), C.Result) << "mode " << C.Mode;
        EXPECT_EQ(P.ShortName(), C.Short) << "mode " << C.Mode;
        EXPECT_EQ(!IsUnknownDate(P.Date()), C.DateKept) << "mode " << C.Mode;
    }
}

TEST(Persons, PersonComparisonsFallBackToShortNamesOnlyWithoutNames) {
    const TPackedDate D1{1980, 1, 1}, D2{1985, 1, 1};
    struct Case {
        TPersonFields A, B;
        int Rule; // MergeRules
        int Sign;
    } Cases[] = {
        {{"", "", "X"}, {"", "", "Y"}, 0, -1},
        {{"", "", "X"}, {"", "", "Y"}, 1, 0},
        {{"", "", "X"}, {"", "", "Y"}, 3, -1},
        {{"A", "B", "X"}, {"A", "B", "Y"}, 3, 0},
        {{"Z", "B", "X"}, {"A", "C", "Y"}, 1, -1}, // last names first
        {{"A", "B", "X", D2}, {"A", "B", "Y", D1}, 2, 1},
        {{"", "", "X", D1}, {"", "", "Y", D1}, 4, 0},
        {{"", "", "X"}, {"", "", "Y"}, 4, -1},
        {{"A", "B", "X", D1}, {"A", "B", "Y", D2}, 4, -1},
    };
    // Per the cases, rule 0 compares short names. Rule 1 compares the names with the last name
    // first and treats persons without names as equal. Rule 3 falls back to the short names when
    // both lack names. Rule 2 adds the date after the names. Rule 4 compares dates and falls back
    // to short names when the dates are unknown.
    for (const Case& C : Cases) {
        TPlayer A, B;
        Fill(A, C.A);
        Fill(B, C.B);
        int R = PersonIdentityCompare(C.Rule)(&A, &B);
        // Only the sign of the comparator's result matters, so it is reduced to -1, 0 or 1.
        EXPECT_EQ((R > 0) - (R < 0), C.Sign) << C.A.Short << " rule " << C.Rule;
    }
}

TEST(Players, TeamsPlayedForRecordEachChangeOfTeam) {
    TTeamList Teams(nullptr);
    TTeam* A = Teams.FindTeam(Teams.AddNew("A")->ShortName());
    TTeam* B = Teams.FindTeam(Teams.AddNew("B")->ShortName());
    TPlayer P;
    EXPECT_EQ(P.GetLastTeam(), TTeam::Null());
    // Repeating the current team and adding the null team record nothing, so A, A, B, null, A
    // leaves the history A, B, A with A last.
    for (TTeam* T : {A, A, B, TTeam::Null(), A})
        P.AddTeam(T);
    EXPECT_EQ(P.GetTeamsText(), "A, B, A");
    EXPECT_EQ(P.GetLastTeam(), A);

    TPlayerList Players(nullptr);
    for (const char* Name : {"p1", "p2", "p3"})
        Players.AddNew(Name);
    Players.Player(0)->AddTeam(A);
    Players.Player(1)->AddTeam(A);
    Players.Player(1)->AddTeam(B);
    Players.Player(2)->AddTeam(A);
    // p2 played for A before moving to B and is not listed for A; p1 and p3 last played for A. The
    // null team lists nobody.
    EXPECT_EQ(Players.ListTeamPlayers(A), (std::vector<std::string>{"p1", "p3"}));
    EXPECT_TRUE(Players.ListTeamPlayers(TTeam::Null()).empty());
}

TEST(Teams, NameFormsShowTheFullNameAndThePlace) {
    TCountryList Countries(nullptr);
    TCityList Cities(nullptr);
    // Cities and countries are kept in separate lists. Giving the city the country as its parent
    // makes the team's place read "C, K".
    TLocation* K = Countries.Location(Countries.IndexOfItem(Countries.AddNew("K")));
    TLocation* C = Cities.Location(Cities.IndexOfItem(Cities.AddNew("C")));
    C->SetParent(K);
    TFakeItemContext Context;
    TInstalledContext Installed(Context);

    TTeam T(nullptr, 0, "FCX");
    // Without a full name, the full name falls back to the short name; the place is added only
    // while a location is set.
    EXPECT_EQ(T.GetFullName(), "FCX");
    T.SetFullName("FC Example");
    T.SetLocation(C);
    EXPECT_EQ(T.GetFullName(), "FC Example (C, K)");
    EXPECT_EQ(T.GetSortName(), "FC Example");
    EXPECT_EQ(T.GetDisplayName(), "FCX");
    // Team style 1 switches the display name from the short name to the full name with its place.
    Context.TeamStyle = 1;
    EXPECT_EQ(T.GetDisplayName(), "FC Example (C, K)");
    T.SetLocation(nullptr);
    EXPECT_EQ(T.GetFullName(), "FC Example");
}

TEST(StatItems, SelectStatMapsEveryIndexAndLeavesOthersUnchanged) {
    TPlayer P;
    struct Case {
        TStatCode Code;
        const TTimedStatAgg* Expected;
    } PlayerCases[] = {
        {siGames, &P.LineUps().TimePlayed.GetGames()},
        {siStartingLineUpGames, &P.LineUps().StartingGames},
        {siMinutes, &P.LineUps().TimePlayed},
        {siGoals, &P.Events().Goals},
        {siPenaltyGoals, &P.Events().PenaltyGoals},
        {siGoalsFromPlay, &P.Events().GoalsFromPlay},
        {siOwnGoals, &P.Events().OwnGoals},
        {siAssists, &P.Events().Assists},
        {siPoints, &P.Events().Points},
        {siYellowCards, &P.Events().YellowCards},
        {siRedCards, &P.Events().RedCards},
        {siBookings, &P.Events().Bookings},
        {siPlus, &P.LineUps().Plus},
        {siMinus, &P.LineUps().Minus},
        {siPlusMinus, &P.LineUps().PlusMinus},
        {siSuccessfulMatches, &P.SuccessfulMatches()},
        {siCleanSheets, &P.LineUps().CleanSheets},
        {siPenalties, &P.Events().Penalties},
        {siGainedPenalties, &P.Events().PenaltiesGained},
        {siMissedPenalties, &P.Events().PenaltiesMissed},
        {siOther, &P.Additional()},
        {siWeightenedGoals, &P.WeightedEvents().Goals},
        {siWeightenedAssists, &P.WeightedEvents().Assists},
        {siWeightenedPoints, &P.WeightedEvents().Points},
        {siWeightenedPlus, &P.WeightedLineUps().Plus},
        {siWeightenedMinus, &P.WeightedLineUps().Minus},
        {siWeightenedPlusMinus, &P.WeightedLineUps().PlusMinus},
        {MakeStatCode(siPlayerUser, 14), &P.LineUps().UserSums[14]},
        {siPlayerFormula, &P.Formula()},
    };
    // Each code must select exactly the aggregate object it names, compared by address;
    // siPlayerUser with index 14 reaches UserSums[14].
    for (const Case& C : PlayerCases) {
        P.SelectStat(siName);
        P.SelectStat(C.Code);
        EXPECT_EQ(P.SelectedStat(), C.Expected) << "player code " << C.Code;
    }

    TTeam T;
    // For teams, siPoints with index 4 picks the table points rather than the summary points,
    // siGainedPenalties maps to the team's Penalties, and user sums are reached through UserSum.
    const Case TeamCases[] = {
        {siGames, &T.Summary().Games.GetGames()},
        {siPoints, &T.Summary().Points},
        {MakeStatCode(siPoints, 4), &T.TablePoints()},
        {siYellowCards, &T.Events().YellowCards},
        {siRedCards, &T.Events().RedCards},
        {siBookings, &T.Events().Bookings},
        {siGainedPenalties, &T.Events().Penalties},
        {siWins, &T.Summary().Wins},
        {siDraws, &T.Summary().Draws},
        {siLosses, &T.Summary().Losses},
        {siGoalsScored, &T.Summary().GoalsScored},
        {siGoalsConceded, &T.Summary().GoalsConceded},
        {siGoalDifference, &T.Summary().GoalDifference},
        {siAttendance, &T.Attendance()},
        {MakeStatCode(siTeamUser, 3), &T.UserSum(3)},
    };
    for (const Case& C : TeamCases) {
        T.SelectStat(siName);
        T.SelectStat(C.Code);
        EXPECT_EQ(T.SelectedStat(), C.Expected) << "team code " << C.Code;
    }

    // Codes without an aggregate keep whatever was selected before.
    const TStatCode Unknown[] = {siName,
                                 siSummary,
                                 siDate,
                                 200,
                                 MakeStatCode(siPlayerUser, 15),
                                 MakeStatCode(siTeamUser, 15),
                                 siGoals};
    // Per the list, siName, siSummary, siDate, code 200, user index 15 and, for teams, siGoals
    // select nothing and keep the earlier choice.
    P.SelectStat(siGoals);
    T.SelectStat(siWins);
    for (TStatCode Code : Unknown) {
        // The player is not asked for siGoals, which is its current choice anyway; the team is
        // asked for it and keeps Wins.
        if (Code != siGoals)
            P.SelectStat(Code);
        T.SelectStat(Code);
        EXPECT_EQ(P.SelectedStat(), &P.Events().Goals) << Code;
        EXPECT_EQ(T.SelectedStat(), &T.Summary().Wins) << Code;
    }
}

TEST(StatItems, SortByStatPutsLargerFirstAndTiesInSortNameOrder) {
    TPlayerList L(nullptr);
    struct Row {
        const char* Name;
        int Goals;
    } Rows[] = {{"d", 1}, {"a", 3}, {"c", 1}, {"b", 0}, {"e", 3}};
    for (const Row& R : Rows) {
        TPlayer* P = L.FindPlayer(L.AddNew(R.Name)->ShortName());
        P->LineUps().TimePlayed.AddGame(90);
        P->Events().Goals.AddValue(R.Goals);
    }
    // Goals sort larger first and ties by sort name: a and e with 3, c and d with 1, then b with
    // 0.
    SortByStat(L, TStatInfo(siGoals, 0, dmTotal, 0, 0));
    EXPECT_EQ(Order(L), "a e c d b ");
    SortByStat(L, TStatInfo(siName, 0, dmTotal, 0, 0));
    EXPECT_EQ(Order(L), "a b c d e ");
}

TEST(Lists, IsUsedFollowsEveryReferenceOfAMatch) {
    TPlayerList Players(nullptr);
    TTeamList Teams(nullptr);
    for (const char* Name :
         {"scorer", "assist", "unused", "taker", "gainer", "booked", "lineup", "kicker", "late"})
        Players.AddNew(Name);
    auto P = [&](const char* Name) { return Players.FindPlayer(Name); };
    Teams.AddNew("host");
    Teams.AddNew("guest");
    Teams.AddNew("staged");
    Teams.AddNew("idle");

    TMatchRefs M;
    M.Host = Teams.FindTeam("host");
    M.Guest = Teams.FindTeam("guest");
    // Only the first Count persons of a goal are meaningful.
    M.Goals.push_back({2, {P("scorer"), P("assist"), P("unused"), P("unused")}});
    M.MissedPenalties.push_back({P("taker"), P("gainer")});
    M.Booked = {P("booked")};
    M.LineUps = {P("lineup")};
    // Kickers of a match not decided on penalties are not counted as uses, so "kicker" is expected
    // to be unused. "late", a kicker in the decided match, is used.
    M.Kickers = {P("kicker")};
    TMatchRefs Decided;
    Decided.DecidedOnPenalties = true;
    Decided.Kickers = {P("late")};

    TFakeItemContext Context;
    Context.Matches = {M, Decided};
    // A team counts as used when it plays a match or is listed in a stage.
    Context.StageTeams = {Teams.FindTeam("staged")};
    TInstalledContext Installed(Context);

    // "unused" fills goal slots 3 and 4, beyond the goal's count of 2, so it counts as unused.
    const std::pair<const char*, bool> PlayerCases[] = {
        {"scorer", true}, {"assist", true}, {"unused", false}, {"taker", true}, {"gainer", true},
        {"booked", true}, {"lineup", true}, {"kicker", false}, {"late", true},
    };
    for (auto [Name, Used] : PlayerCases)
        EXPECT_EQ(Players.IsUsed(P(Name)), Used) << Name;
    const std::pair<const char*, bool> TeamCases[] = {
        {"host", true}, {"guest", true}, {"staged", true}, {"idle", false}};
    for (auto [Name, Used] : TeamCases)
        EXPECT_EQ(Teams.IsUsed(Teams.FindTeam(Name)), Used) << Name;
}

TEST(Lists, LookupsGiveTheTypedNullAndSpecialObjects) {
    TPlayerList Players(nullptr);
    TTeamList Teams(nullptr);
    Players.AddNew("p");
    Teams.AddNew("t");
    // Id -2 gives the special player and -1 the null player; for teams, -2 gives the null team.
    EXPECT_EQ(Players.PlayerById(-2), TPlayer::Special());
    EXPECT_EQ(Players.PlayerById(-1), TPlayer::Null());
    EXPECT_EQ(Players.PlayerById(0), TPlayer::Null()); // no id hash outside loading
    EXPECT_EQ(Players.FindPlayer("x"), TPlayer::Null());
    EXPECT_EQ(Teams.TeamById(-2), TTeam::Null());
    EXPECT_EQ(Teams.FindTeam("x"), TTeam::Null());
    // After BuildIdHash, id 0 finds the first player, and an id that no player has gives the null
    // player.
    Players.BuildIdHash();
    EXPECT_EQ(Players.PlayerById(0), Players.Player(0));
    EXPECT_TRUE(IsNullPlayer(Players.PlayerById(7)));
    // The special player's short name is "*" and it reads as an unknown player; the null team's
    // short name is "?".
    EXPECT_EQ(TPlayer::Special()->ShortName(), "*");
    EXPECT_EQ(LogicIsUnknownPlayer(TPlayer::Special()), lTrue);
    EXPECT_EQ(TTeam::Null()->ShortName(), "?");
}

TEST(Lists, AssignListSharesTheOtherListsTeams) {
    TTeamList Teams(nullptr);
    Teams.AddNew("a");
    Teams.AddNew("b");
    TTeamList Earlier(nullptr);
    Earlier.AddNew("stale");
    TTeamList Available(nullptr, TListOwnership::Shares);
    // The shared list starts with a team from another list, which AssignList drops. Afterwards the
    // list holds exactly the two team objects of Teams, compared by address.
    Available.Add(Earlier.Team(0));
    Available.AssignList(Teams);
    ASSERT_EQ(Available.Count(), 2);
    EXPECT_EQ(Available.Team(0), Teams.Team(0));
    EXPECT_EQ(Available.Team(1), Teams.Team(1));
    // An owning list would end up owning another list's teams.
    TTeamList Owning(nullptr);
    EXPECT_THROW(Owning.AssignList(Teams), EKVTInternalError);
}

TEST(Lists, PooledPlayersComeBackClean) {
    TFakeItemContext Context;
    // Precision 1 from the context is expected to reach UserSums[0].HalfUnits of a player handed
    // out from the pool.
    Context.PlayerPrecisions = {1};
    TInstalledContext Installed(Context);
    TTeam T(nullptr, 0, "T");
    const TLineUpInterface* Parts = nullptr;
    {
        TPlayerList L(nullptr);
        TPlayer* P = L.FindPlayer(L.AddNew("old")->ShortName());
        P->SetFirstName("F");
        P->AddTeam(&T);
        P->Events().Goals.AddValue(4);
        P->LineUps().TimePlayed.AddGame(90);
        P->StatValues().resize(3);
        P->RawPositionId = 5; // read from a file whose load never reached AfterLoad
        Parts = &P->LineUps();
    }
    TPlayerList L(nullptr);
    TPlayer* P = L.FindPlayer(L.AddNew("new")->ShortName());
    EXPECT_EQ(&P->LineUps(), Parts); // the same object again, its parts kept
    EXPECT_EQ(P->Owner(), &L);
    // Every per-use field comes back empty, while the owner is the new list.
    EXPECT_EQ(P->FirstName(), "");
    EXPECT_TRUE(P->TeamsPlayedFor().empty());
    EXPECT_TRUE(P->IsEmpty());
    EXPECT_TRUE(P->StatValues().empty());
    EXPECT_EQ(P->RawPositionId, -1);
    // HalfUnits is set from the context's precision when the player is handed out again.
    EXPECT_EQ(P->LineUps().UserSums[0].HalfUnits, 1);
}

TEST(Streaks, TeamStreaksCountResultsAndSortByLength) {
    TTeamList Rows(nullptr);
    TTeam Source(nullptr, 0, "S");
    // Each streak adds Games matches on consecutive days from First, each a win 2 to 1, so two
    // matches give 2 wins and 4 goals scored.
    auto MakeStreak = [&](int Games, TPackedDate First) {
        auto S = MakeKVT<TTeamStreak>();
        S->Start(&Rows, &Source);
        for (int I = 0; I < Games; ++I)
            S->AddMatch({First.Year, First.Month, static_cast<std::uint8_t>(First.Day + I)}, 90,
                        PackStreakResult(srWin, 2, 1));
        return S;
    };
    auto Short = MakeStreak(2, {2000, 1, 1});
    EXPECT_EQ(Short->FirstDate(), (TPackedDate{2000, 1, 1}));
    EXPECT_EQ(Short->LastDate(), (TPackedDate{2000, 1, 2}));
    EXPECT_EQ(Short->Summary().Wins.Value, 2);
    EXPECT_EQ(Short->Summary().GoalsScored.Value, 4);
    // A streak takes its caption from the source team passed to Start.
    EXPECT_EQ(Short->GetCaption(), Source.GetCaption());

    auto Long = MakeStreak(3, {2001, 1, 1});
    auto Earlier = MakeStreak(3, {1999, 1, 1});
    // Longer streaks sort first, and among streaks of equal length the earlier one comes first.
    EXPECT_LT(CompareTeamStreaks(Long.get(), Short.get()), 0);
    EXPECT_LT(CompareTeamStreaks(Earlier.get(), Long.get()), 0);
    EXPECT_EQ(CompareTeamStreaks(Long.get(), Long.get()), 0);
}

TEST(Streaks, PlayerStreaksKeepTheirFirstDate) {
    TTeam Team(nullptr, 0, "T");
    TPlayer Source(nullptr, 0, "P");
    struct Case {
        bool InLineUp; // else the match has no line-ups, only the player's goal
        int Matches;
    } Cases[] = {{true, 3}, {false, 3}};
    // In both cases the first date is that of the first match, whether or not the row has
    // line-ups.
    for (const Case& C : Cases) {
        TTableStats Row;
        if (C.InLineUp)
            Row.Lineups.TimePlayed.AddGame(90);
        Row.Events.Goals.AddValue(1);
        auto S = MakeKVT<TPlayerStreak>();
        S->Start(nullptr, &Source);
        for (int I = 0; I < C.Matches; ++I)
            S->AddMatch(Row, {2000, 1, static_cast<std::uint8_t>(1 + I)}, &Team);
        EXPECT_EQ(S->FirstDate(), (TPackedDate{2000, 1, 1})) << C.InLineUp;
        EXPECT_EQ(S->LastDate(), (TPackedDate{2000, 1, 3})) << C.InLineUp;
        // Each match adds one goal, so three matches give three.
        EXPECT_EQ(S->Events().Goals.Value, 3) << C.InLineUp;
        EXPECT_EQ(S->GetLastTeam(), &Team);
    }
}

TEST(StatItems, PlayersEvaluateFormulasOverTheirStoredValues) {
    TPlayer P;
    // The second stored value is marked true, and the result is expected to come back unknown, so
    // that mark carries over to the result.
    P.StatValues() = {{TFormulaValue::Integer(6), false}, {TFormulaValue::Integer(2), true}};
    TExpressionParser Parser;
    std::unique_ptr<TExpression> Tree;
    int ErrorPos = 0;
    Parser.Parse(Tree, "SUM[Goals] / SUM[Games]", ErrorPos);
    ASSERT_TRUE(Tree);
    TExpressionArray Aggregates;
    TExpressionParser::CollectAggregates(Tree.get(), Aggregates);
    ASSERT_EQ(Aggregates.size(), 2u);
    TExpressionValue V = P.EvaluateStatSafe(Tree.get());
    // The float 3 shows that Goals read the first stored value (6) and Games the second (2), and
    // that dividing two integers here yields a float.
    EXPECT_EQ(V.Value, TFormulaValue::Float(3));
    EXPECT_TRUE(V.Unknown);
    P.StatValues().resize(1); // a missing value gives Null, never a failure
    EXPECT_TRUE(P.EvaluateStatSafe(Tree.get()).Value.IsNull());
    // A null tree also gives Null instead of failing.
    EXPECT_TRUE(P.EvaluateStatSafe(nullptr).Value.IsNull());
}

TEST(StatItems, GetStatValueGivesTheTextOfTheDescriptorsStatistic) {
    TPlayer P;
    P.LineUps().TimePlayed.AddGame(90);
    P.Events().Goals.AddValue(4);
    struct Case {
        TStatInfo Info;
        const char* Text;
    } Cases[] = {
        {TStatInfo(siGoals, 0, dmTotal, 0, 0), "4"},
        {TStatInfo(siGames, 0, dmTotal, 0, 0), "1"},
        // Teams only: the text must not come from the statistic selected before.
        {TStatInfo(siWins, 0, dmTotal, 0, 0), ""},
    };
    for (const Case& C : Cases) {
        P.SelectStat(siGoals);
        EXPECT_EQ(P.GetStatValue(C.Info), C.Text) << int(C.Info.Stat);
    }
    // GetStatValue leaves the selection as it was, still on Goals.
    EXPECT_EQ(P.SelectedStat(), &P.Events().Goals);
}

TEST(Lists, ResetStatsAlsoResetsTheTournamentsTotalRows) {
    TPlayer TotalPlayer;
    TTeam TotalTeam;
    TFakeItemContext Context;
    // The tournament's total rows come from the context, and ResetStats is expected to clear them
    // along with the lists' own rows.
    Context.TotalPlayerRow = &TotalPlayer;
    Context.TotalTeamRow = &TotalTeam;
    TInstalledContext Installed(Context);
    TPlayerList Players(nullptr);
    TTeamList Teams(nullptr);
    TPlayer* P = Players.FindPlayer(Players.AddNew("p")->ShortName());
    TTeam* T = Teams.FindTeam(Teams.AddNew("t")->ShortName());
    for (TPlayer* Row : {P, &TotalPlayer})
        Row->Events().Goals.AddValue(2);
    for (TTeam* Row : {T, &TotalTeam})
        Row->Summary().GoalsScored.AddValue(2);
    Players.ResetStats();
    Teams.ResetStats();
    for (TPlayer* Row : {P, &TotalPlayer})
        EXPECT_TRUE(Row->IsEmpty());
    for (TTeam* Row : {T, &TotalTeam})
        EXPECT_TRUE(Row->Summary().GoalsScored.IsEmpty());
}

TEST(Teams, TrackingIsTheTeamsOwnElseTheTournaments) {
    TKVTObject Options;
    auto Record = std::make_unique<TTournamentMaintenance>();
    Record->Match.TrackTime = 1;
    const TMatchMaintenance* TournamentRecord = &Record->Match;
    Options.SetMaintenance(std::move(Record));
    TFakeItemContext Context;
    TInstalledContext Installed(Context);
    TTeamList Teams(nullptr);
    TTeam* T = Teams.FindTeam(Teams.AddNew("t")->ShortName());

    // Without a tournament the defaults hold: kick-off times are not tracked.
    EXPECT_EQ(T->GetMaintenance().TrackTime, 0);
    EXPECT_EQ(T->GetMaintenance().TrackMainReferee, 1);
    // Once the context provides tracking options, a team without its own record uses the
    // tournament's match record, compared by address.
    Context.Tracking = &Options;
    EXPECT_EQ(&T->GetMaintenance(), TournamentRecord);
    // After CreateMaintenance the team has its own TTeamMaintenance, and GetMaintenance returns it
    // in place of the tournament's record.
    T->CreateMaintenance();
    ASSERT_NE(dynamic_cast<TTeamMaintenance*>(T->Maintenance()), nullptr);
    EXPECT_EQ(&T->GetMaintenance(), T->Maintenance());
}

TEST(Players, PositionsResolveAgainstTheSettingsAfterLoading) {
    TTempFolder Folder;
    struct Case {
        bool WithSettings;
        std::int16_t RawId;
        bool Positioned; // else the position stays as it was set before
        std::int16_t ExpectedId;
    } Cases[] = {
        {true, 3, true, 3},
        {true, 999, true, -1}, // no such position
        {false, 3, true, 3},   // no settings: the program's own list still knows it
        {true, -1, false, 0},  // nothing read: the position stays
    };
    // Per the cases, AfterLoad turns RawPositionId into a position. Id 3 resolves with or without
    // settings, and 999 resolves to the position whose id is -1. A raw id of -1 keeps the position
    // set before. The raw id is reset to -1 in every case.
    for (const Case& C : Cases) {
        std::unique_ptr<TSettings> Settings;
        // The settings object is made on a file in the temp folder and lives for this one case
        // only.
        if (C.WithSettings)
            Settings = std::make_unique<TSettings>(Folder.File(""));
        TItem Earlier(nullptr, 0, "earlier");
        TPlayer P;
        P.SetPosition(&Earlier);
        P.RawPositionId = C.RawId;
        P.AfterLoad();
        if (C.Positioned) {
            EXPECT_EQ(P.Position()->Id(), C.ExpectedId) << C.RawId;
        } else {
            EXPECT_EQ(P.Position(), &Earlier);
        }
        if (C.Positioned && C.ExpectedId >= 0) {
            // A found position is the very object that ProgramPositions holds for that id.
            EXPECT_EQ(P.Position(), ProgramPositions().PositionById(C.ExpectedId));
        }
        EXPECT_EQ(P.RawPositionId, -1);
    }
}
