/*
 * Checks the player and team statistic lists held by TTourOptions. It covers name lookup over
 * built-in and user statistics, binding formula references to statistic codes, and the limits on
 * user entries. It also covers deleting user statistics while stored match and tracking data refer
 * to them, filling default values, and the choice lists offered for columns. TStoredStats holds
 * such data and hands pointers into it through UserStatRefsSource, so a deletion can renumber or
 * refuse in place.
 */
#include <gtest/gtest.h>

#include "model/Errors.h"
#include "model/Formula.h"
#include "model/Match.h"
#include "model/StatList.h"
#include "model/TourOptions.h"
#include "model/UserStats.h"

namespace {
TUserStat MakeUserStat(const std::string& Name, const std::string& Short = "S") {
    TUserStat S;
    S.Name = Name;
    // FullName is Name with " (full)" added, so a check can tell which of the three texts a list
    // or message shows.
    S.FullName = Name + " (full)";
    S.ShortName = Short;
    return S;
}

// The stored data of a small tournament: two matches' line-up columns, team statistic
// entries, and the tracking records of the tournament, a stage and a team.
struct TStoredStats {
    std::vector<TStatIndexArray> LineUps;
    std::vector<std::uint8_t> TeamEntries;
    std::vector<TSet> TrackedPlayers;
    std::vector<TStatIndexArray> TrackedTeams;

    // The callback hands out pointers into these vectors, so resizing them or moving this object
    // after Attach would leave those pointers dangling.
    void Attach(TTourOptions& O) {
        O.UserStatRefsSource = [this](TUserStatRefs& Refs) {
            for (auto& A : LineUps)
                Refs.LineUpColumns.push_back(&A);
            for (auto& E : TeamEntries)
                Refs.TeamStatIndexes.push_back(&E);
            for (auto& S : TrackedPlayers)
                Refs.TrackedPlayerStats.push_back(&S);
            for (auto& A : TrackedTeams)
                Refs.TrackedTeamStats.push_back(&A);
        };
    }
};

// Parsing starts at offset 0; neither the parser's result nor the final Pos is looked at, so the
// caller sees only the tree.
std::unique_ptr<TExpression> Compile(const std::string& Text) {
    TExpressionParser Parser;
    std::unique_ptr<TExpression> Tree;
    int Pos = 0;
    Parser.Parse(Tree, Text, Pos);
    return Tree;
}

// Codes of the statistic references in walk order.
void CollectCodes(const TExpression* Node, std::vector<int>& Codes) {
    // Siblings are followed through Next after descending into FirstChild, so codes come out depth
    // first, left to right.
    for (; Node; Node = Node->Next.get()) {
        if (Node->Kind == ekStatistic)
            Codes.push_back(Node->StatIndex);
        CollectCodes(Node->FirstChild.get(), Codes);
    }
}
} // namespace

TEST(StatList, LooksUpBuiltInAndUserNames) {
    TTourOptions O(nullptr);
    TPlayerStatList& P = O.PlayerStats();
    P.AddUserStat(MakeUserStat("Shots"));
    P.AddUserStat(MakeUserStat("Goals")); // hidden behind the built-in name
    P.AddUserStat(MakeUserStat("Wins"));
    O.TeamStats().AddUserStat(MakeUserStat("Corners"));
    // Name is not found although it is a statistic index, and Corners belongs only to the team
    // list. Goals resolves to the built-in despite a user statistic of that name. A user name maps
    // to siPlayerUser with its position as kind: Wins, added third, has kind 2.
    struct Case {
        const TStatList* List;
        const char* Name;
        bool Found;
        int Code;
    } Cases[] = {
        {&P, "goals", true, siGoals},
        {&P, "GOALS", true, siGoals},
        {&P, "Minutes", true, siMinutes},
        {&P, "games", true, siGames},
        {&P, "RedCards", true, siRedCards},
        {&P, "Bookings", false, 0},
        {&P, "PlusMinus", true, siPlusMinus},
        {&P, "GainedPenalties", true, siGainedPenalties},
        {&P, "MissedPenalties", true, siMissedPenalties},
        {&P, "Name", false, 0},
        {&P, "SHOTS", true, MakeStatCode(siPlayerUser, 0)},
        {&P, "wins", true, MakeStatCode(siPlayerUser, 2)},
        {&P, "Corners", false, 0},
        {&O.TeamStats(), "Goals", false, 0},
        {&O.TeamStats(), "corners", true, MakeStatCode(siTeamUser, 0)},
    };
    for (const Case& C : Cases) {
        // Code starts at 0xFFFF, so a found name must overwrite it; for a name not found the code
        // is not checked.
        TStatCode Code = 0xFFFF;
        EXPECT_EQ(C.List->LookupStatName(C.Name, Code), C.Found) << C.Name;
        if (C.Found) {
            EXPECT_EQ(Code, C.Code) << C.Name;
        }
    }
    // The lookup ignores case and gives -1 for an absent name.
    EXPECT_EQ(P.IndexOfUserStat("shots"), 0);
    EXPECT_EQ(P.IndexOfUserStat("Passes"), -1);
}

TEST(StatList, BindsEveryKnownReferenceAndReportsUnknownOnes) {
    TTourOptions O(nullptr);
    O.PlayerStats().AddUserStat(MakeUserStat("Shots"));
    // An unknown name is bound to -1 and makes BindFormula return false, yet the other references
    // in the same formula are still bound, as the fourth case shows.
    struct Case {
        const char* Formula;
        bool Bound;
        std::vector<int> Codes;
    } Cases[] = {
        {"sum[goals]", true, {siGoals}},
        {"sum[Minutes] / count[goals > 0]", true, {siMinutes, siGoals}},
        {"sum[wins]", false, {-1}},
        {"sum[goals + wins + shots]", false, {siGoals, -1, MakeStatCode(siPlayerUser, 0)}},
        {"max(sum[assists], count[shots > 1])", true, {siAssists, MakeStatCode(siPlayerUser, 0)}},
    };
    for (const Case& C : Cases) {
        auto Tree = Compile(C.Formula);
        EXPECT_EQ(O.PlayerStats().BindFormula(Tree.get()), C.Bound) << C.Formula;
        std::vector<int> Codes;
        CollectCodes(Tree.get(), Codes);
        EXPECT_EQ(Codes, C.Codes) << C.Formula;
    }
    // A null tree counts as bound.
    EXPECT_TRUE(O.PlayerStats().BindFormula(nullptr));
}

TEST(StatList, EntriesAreLimitedInNumberAndLength) {
    TTourOptions O(nullptr);
    // Texts over their limits are cut: the 35-character name and 31-character full name keep 30,
    // the short name keeps 5 characters, and the default value keeps 4.
    TUserStat S = MakeUserStat(std::string(35, 'n'), "Abcdefg");
    S.FullName = std::string(31, 'f');
    S.DefaultValue = "12345";
    EXPECT_EQ(O.TeamStats().AddUserStat(S), 0);
    const TUserStat& Stored = O.TeamStats().Items(0);
    EXPECT_EQ(Stored.Name, std::string(30, 'n'));
    EXPECT_EQ(Stored.FullName, std::string(30, 'f'));
    EXPECT_EQ(Stored.ShortName, "Abcde");
    EXPECT_EQ(Stored.DefaultValue, "1234");
    // Together with the first entry, the loop fills the list to MaxUserStats. One more raises
    // ERangeError, as do reading or deleting index 15, which the list box count of 15 shows is one
    // past the last.
    for (int I = 1; I < MaxUserStats; ++I)
        O.TeamStats().AddUserStat(MakeUserStat('T' + std::to_string(I)));
    EXPECT_THROW(O.TeamStats().AddUserStat(MakeUserStat("One too many")), ERangeError);
    EXPECT_THROW(O.TeamStats().Items(15), ERangeError);
    EXPECT_THROW(O.TeamStats().DeleteUserStat(15), ERangeError);
    std::vector<std::string> Names;
    O.TeamStats().FillListBox(Names);
    ASSERT_EQ(Names.size(), 15u);
    EXPECT_EQ(Names[1], "T1 (full)");
}

TEST(StatList, DeletingAPlayerStatisticRenumbersEveryStoredIndex) {
    TTourOptions O(nullptr);
    for (const char* N : {"A", "B", "C", "D"})
        O.PlayerStats().AddUserStat(MakeUserStat(N));
    TStoredStats Stored;
    // Line-ups and tracking sets refer to A to D by index. Index 2, C, appears nowhere, so it can
    // be deleted, and every stored 3 becomes 2. The team entries index the team list and stay as
    // they are.
    Stored.LineUps = {{0, 3}, {3}, {}, {0, 1, 3}};
    Stored.TrackedPlayers = {{0, 3}, {3}, {}};
    Stored.TeamEntries = {2, 3}; // team statistics are another catalogue
    Stored.Attach(O);

    EXPECT_TRUE(O.PlayerStats().IsUserStatUsed(1));
    EXPECT_FALSE(O.PlayerStats().IsUserStatUsed(2));
    O.PlayerStats().DeleteUserStat(2);
    EXPECT_EQ(O.PlayerStats().Count(), 3);
    EXPECT_EQ(O.PlayerStats().Items(2).Name, "D");
    EXPECT_EQ(Stored.LineUps, (std::vector<TStatIndexArray>{{0, 2}, {2}, {}, {0, 1, 2}}));
    EXPECT_EQ(Stored.TrackedPlayers, (std::vector<TSet>{{0, 2}, {2}, {}}));
    EXPECT_EQ(Stored.TeamEntries, (std::vector<std::uint8_t>{2, 3}));
}

TEST(StatList, AStatisticInUseIsNotDeleted) {
    struct Case {
        const char* What;
        TStoredStats Stored;
        bool Player;
    } Cases[] = {
        {"line-up", {{{1}}, {}, {}, {}}, true},
        {"stage or team tracking", {{}, {}, {{}, {1}}, {}}, true},
        {"team statistic of a match", {{}, {0, 1}, {}, {}}, false},
        {"team tracking", {{}, {}, {}, {{}, {0, 1}}}, false},
    };
    for (Case& C : Cases) {
        TTourOptions O(nullptr);
        TStatList& List = C.Player ? static_cast<TStatList&>(O.PlayerStats()) : O.TeamStats();
        for (const char* N : {"A", "B", "C"})
            List.AddUserStat(MakeUserStat(N));
        // The copy taken before Attach shows that a refused deletion leaves every stored index as
        // it was.
        const TStoredStats Before = C.Stored;
        C.Stored.Attach(O);
        EXPECT_TRUE(List.IsUserStatUsed(1)) << C.What;
        // The refusal raises EKVTError with the message key and the full name of the statistic, B
        // (full), as its first parameter.
        try {
            List.DeleteUserStat(1);
            ADD_FAILURE() << C.What;
        } catch (const EKVTError& E) {
            EXPECT_EQ(E.LText().Key, "msgUserStatInUse");
            EXPECT_EQ(E.LText().Param1, "B (full)");
        }
        EXPECT_EQ(List.Count(), 3) << C.What;
        EXPECT_EQ(C.Stored.LineUps, Before.LineUps);
        EXPECT_EQ(C.Stored.TeamEntries, Before.TeamEntries);
        EXPECT_EQ(C.Stored.TrackedPlayers, Before.TrackedPlayers);
        EXPECT_EQ(C.Stored.TrackedTeams, Before.TrackedTeams);
    }
}

TEST(StatList, DeletingATeamStatisticRenumbersMatchEntriesAndTracking) {
    TTourOptions O(nullptr);
    for (const char* N : {"A", "B", "C"})
        O.TeamStats().AddUserStat(MakeUserStat(N));
    TStoredStats Stored;
    // Deleting B, index 1, leaves 0, turns each 2 into 1, and leaves the line-up's 2 alone because
    // line-ups hold player statistic indexes.
    Stored.TeamEntries = {0, 2, 2};
    Stored.TrackedTeams = {{0, 2}, {2}};
    Stored.LineUps = {{2}};
    Stored.Attach(O);
    O.TeamStats().DeleteUserStat(1);
    EXPECT_EQ(Stored.TeamEntries, (std::vector<std::uint8_t>{0, 1, 1}));
    EXPECT_EQ(Stored.TrackedTeams, (std::vector<TStatIndexArray>{{0, 1}, {1}}));
    EXPECT_EQ(Stored.LineUps, (std::vector<TStatIndexArray>{{2}}));
    EXPECT_EQ(O.TeamStats().Count(), 2);
}

TEST(StatList, TeamValuesOfAMatchFillTheDefaultsFirst) {
    TTourOptions O(nullptr);
    // Read as index, host value, guest value: index 0 gets 1 and 2, and index 2 gets 4 and -2.
    // Index 20 is out of range and ignored, and every other slot keeps its default of -1.
    const TTeamStats TeamStats = {{0, 1, 2}, {2, 4, -2}, {20, 7, 7}};
    std::array<std::int16_t, MaxUserStats> Host{}, Guest{}, Expected;
    O.TeamStats().GetHostValues(TeamStats, Host);
    O.TeamStats().GetGuestValues(TeamStats, Guest);
    Expected.fill(-1);
    Expected[0] = 1;
    Expected[2] = 4;
    EXPECT_EQ(Host, Expected);
    Expected[0] = 2;
    Expected[2] = -2;
    EXPECT_EQ(Guest, Expected);
}

TEST(StatList, PlayerValuesFillTheDefaultsFirst) {
    TTourOptions O(nullptr);
    std::array<std::uint8_t, MaxUserStats> Values{};
    // Indexes and values pair by position, and index 20 is skipped. In the second call index 2 has
    // no value and keeps the default 255, and the earlier call's values are gone because the
    // defaults are refilled first.
    O.PlayerStats().GetValues({4, 0, 20}, {7, 9, 1}, Values);
    std::array<std::uint8_t, MaxUserStats> Expected;
    Expected.fill(255);
    Expected[4] = 7;
    Expected[0] = 9;
    EXPECT_EQ(Values, Expected);
    O.PlayerStats().GetValues({1, 2}, {5}, Values);
    Expected.fill(255);
    Expected[1] = 5;
    EXPECT_EQ(Values, Expected);
    for (std::int16_t D : O.TeamStats().Defaults)
        EXPECT_EQ(D, -1);
}

TEST(StatList, ChoosersListTheirStatisticsInOrder) {
    TTourOptions O(nullptr);
    TUserStat Rating = MakeUserStat("Rating");
    Rating.Precision = 1;
    Rating.AverageByDefault = 1;
    O.PlayerStats().AddUserStat(Rating);
    O.TeamStats().AddUserStat(MakeUserStat("Corners"));
    // Reduces each choice to index, kind, mode, decimals and flags so that whole lists compare at
    // once.
    auto Codes = [](const TStatChoices& C) {
        std::vector<std::array<int, 5>> R;
        for (const TStatChoice& Item : C.Items)
            R.push_back({Item.Info->Stat, Item.Info->Kind, Item.Info->Mode, Item.Info->Decimals,
                         Item.Info->Flags});
        return R;
    };
    TStatChoices Players;
    O.PlayerStats().FillComboBox(Players);
    // These are the indexes of the built-in player statistics in offered order, ending with the
    // one user statistic, 40; goals, at position 2, is the default.
    const std::vector<int> PlayerOrder = {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 3,  13, 14,
                                          15, 20, 19, 16, 17, 22, 23, 24, 25, 26, 27, 40};
    auto P = Codes(Players);
    ASSERT_EQ(P.size(), PlayerOrder.size());
    for (std::size_t I = 0; I < P.size(); ++I)
        EXPECT_EQ(P[I][0], PlayerOrder[I]) << I;
    EXPECT_EQ(P[2], (std::array<int, 5>{siGoals, 1, 0, 0, 0}));
    EXPECT_EQ(P[18], (std::array<int, 5>{siWeightenedGoals, 0, 0, 2, 0}));
    // Rating, with precision 1 and AverageByDefault set, is offered in mode 1 with 2 decimals and
    // captioned by its full name, while built-ins use a text key.
    EXPECT_EQ(P[24], (std::array<int, 5>{siPlayerUser, 0, 1, 2, 0}));
    EXPECT_EQ(Players.Items[24].Caption, "Rating (full)");
    EXPECT_EQ(Players.Items[2].Caption, "sttGoals");
    EXPECT_EQ(Players.DefaultIndex, 2);
    // A valid position comes back unchanged, while -1 and 25, one past the last item, fall back to
    // DefaultIndex.
    EXPECT_EQ(Players.Selection(-1), 2);
    EXPECT_EQ(Players.Selection(24), 24);
    EXPECT_EQ(Players.Selection(25), 2);

    TStatChoices Match;
    O.PlayerStats().FillMatchComboBox(Match);
    // The match chooser offers only thirteen entries, flag 1 on most of them and the user
    // statistic with 1 decimal, and its default is the first item.
    EXPECT_EQ(Codes(Match), (std::vector<std::array<int, 5>>{{3, 0, 0, 0, 0},
                                                             {4, 0, 0, 0, 1},
                                                             {5, 0, 0, 0, 1},
                                                             {8, 0, 0, 0, 1},
                                                             {9, 0, 0, 0, 1},
                                                             {10, 0, 0, 0, 1},
                                                             {11, 0, 0, 0, 1},
                                                             {13, 0, 0, 0, 0},
                                                             {14, 0, 0, 0, 0},
                                                             {15, 0, 0, 0, 0},
                                                             {20, 0, 0, 0, 1},
                                                             {19, 0, 0, 0, 1},
                                                             {40, 0, 0, 1, 0}}));
    EXPECT_EQ(Match.DefaultIndex, 0);

    TStatChoices Teams;
    O.TeamStats().FillComboBox(Teams);
    EXPECT_EQ(Codes(Teams), (std::vector<std::array<int, 5>>{{1, 0, 0, 0, 0},
                                                             {9, 0, 0, 0, 0},
                                                             {28, 0, 0, 0, 0},
                                                             {29, 0, 0, 0, 0},
                                                             {30, 0, 0, 0, 0},
                                                             {31, 0, 0, 0, 0},
                                                             {32, 0, 0, 0, 0},
                                                             {33, 0, 0, 0, 0},
                                                             {10, 0, 0, 0, 0},
                                                             {11, 0, 0, 0, 0},
                                                             {19, 0, 0, 0, 0},
                                                             {34, 0, 0, 0, 2},
                                                             {41, 0, 0, 0, 2}}));
    EXPECT_EQ(Teams.DefaultIndex, 1);
    // Filling again replaces the items instead of appending, so the count stays at 13.
    O.TeamStats().FillComboBox(Teams);
    EXPECT_EQ(Teams.Items.size(), 13u);
}

TEST(StatList, FormulaStatisticsAreOfferedWhenTheyCompileAndBind) {
    TMyStatList MyStats;
    struct Entry {
        const char* Formula;
        std::uint8_t Precision;
    } Entries[] = {
        {"sum[goals] / count[minutes > 0]", 2}, // offered
        {"sum[wins]", 0},                       // not a player statistic
        {"goals + 1", 0},                       // not accumulated over matches
        {"sum[goals", 0},                       // does not compile
        {"sum[shots]", 1},                      // a user statistic of the tournament
    };
    // Each formula becomes a TMyStat with short name F and full name Formula followed by its
    // position, which becomes the kind of its code.
    for (int I = 0; I < static_cast<int>(std::size(Entries)); ++I) {
        auto Stat = std::make_unique<TMyStat>();
        Stat->ShortName = "F" + std::to_string(I);
        Stat->FullName = "Formula " + std::to_string(I);
        Stat->Formula = Entries[I].Formula;
        Stat->DefaultPrecision = Entries[I].Precision;
        MyStats.Add(std::move(Stat));
    }
    TTourOptions O(nullptr);
    O.MyStats = &MyStats;
    O.PlayerStats().AddUserStat(MakeUserStat("Shots"));
    TStatChoices Choices;
    // Only formulas that parse, accumulate over matches and bind against this tournament's player
    // statistics are offered: entries 0 and 4. The last binds because Shots is added as a user
    // statistic before filling.
    O.PlayerStats().FillMyStatsComboBox(Choices, &MyStats);
    ASSERT_EQ(Choices.Items.size(), 2u);
    EXPECT_EQ(Choices.Items[0].Caption, "Formula 0");
    EXPECT_EQ(Choices.Items[1].Caption, "Formula 4");
    const TStatInfo& Last = *Choices.Items[1].Info;
    // The code is siPlayerFormula with the position in MyStats as kind, the decimals come from
    // DefaultPrecision, and the column caption is the short name.
    EXPECT_EQ(Last.GetCode(), MakeStatCode(siPlayerFormula, 4));
    EXPECT_EQ(Last.Decimals, 1);
    EXPECT_EQ(Choices.Items[0].Info->Decimals, 2);
    EXPECT_EQ(O.GetColumnCaption(Last), "F4");
    O.PlayerStats().FillComboBox(Choices);
    // The full chooser holds 24 built-ins, the user statistic Shots and the two formula choices.
    EXPECT_EQ(Choices.Items.size(), 24u + 1 + 2);
}
