// Player and team tables take over the statistics the last walk left in the document's items
// when nothing changed since; these tests show that every change reaches the table and that a
// table over reused statistics is the table a new walk gives.

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "model/MatchFilter.h"
#include "model/StatInfo.h"
#include "model/StatList.h"
#include "model/Tournament.h"
#include "stats/Processor.h"
#include "stats/Standings.h"
#include "stats/TableProcessors.h"
#include "tests/stats/MatchFixture.h"

namespace {

using TRows = std::vector<std::pair<std::string, std::string>>;

// Two matches, recalculated: the document remembers the walk over the default filter.
struct TReuseDocument : TMatchFixture {
    // Each name list passed to AddGoal starts with the scorer, so the default walk gives H1 two
    // goals, G1 and G2 one each, and H2 and H3 none. Those five rows, in that order, are the
    // baseline the tests compare against.
    TReuseDocument() {
        TMatch& First = NewMatch("2:1");
        AddGoal(First, "1:0", "10", {"H1", "H2"});
        AddGoal(First, "1:1", "30", {"G1"});
        AddGoal(First, "2:1", "80", {"H1"});
        for (const char* N : {"H1", "H2", "H3"})
            AddEntry(First, sdHost, N, "@");
        for (const char* N : {"G1", "G2"})
            AddEntry(First, sdGuest, N, "@");
        TMatch& Second = NewMatch("0:1");
        AddGoal(Second, "0:1", "50", {"G2", "G1"});
        AddEntry(Second, sdHost, "H1", "@");
        AddEntry(Second, sdGuest, "G2", "@");
        // Matches are derived before the recalculation so that the walk the document remembers is
        // taken over the finished goals and entries.
        Derive();
        T.Recalculate();
    }

    // Every edit below is followed by this, before Recalculate or NoteChange, so a walk never
    // reads stale derived data.
    void Derive() {
        for (int I = 0; I < Matches.Count(); ++I)
            Matches.Match(I)->UpdateDerivedData();
    }

    // Returned by value, so each caller can change its own copy, for example its Selection.Team,
    // without touching the filter the document remembers.
    TMatchFilter DefaultFilter() const {
        TMatchFilter F;
        GetDefaultMatchFilter(Stages, F);
        return F;
    }

    // The list shares the document's players, so each row reads the statistic the computation left
    // in the player itself; rows keep the list's order.
    TRows Table(const TStatInfo& Info, const TMatchFilter& Filter) {
        TPlayerList List(&T, TListOwnership::Shares);
        ComputePlayerStatList(ProcessorSourceOf(T), Info, Filter, List);
        TRows Rows;
        for (int I = 0; I < List.Count(); ++I)
            Rows.emplace_back(List.Player(I)->ShortName(), List.Player(I)->GetStatValue(Info));
        return Rows;
    }
    TRows Table(const TStatInfo& Info) { return Table(Info, DefaultFilter()); }

    // The same table from a new walk.
    TRows FreshTable(const TStatInfo& Info, const TMatchFilter& Filter) {
        // Announcing a change bumps the change count, which is one field of the reuse key, so the
        // following table cannot take over remembered statistics.
        T.NoteChange();
        return Table(Info, Filter);
    }

    const TStatInfo Goals{siGoals, 0, dmTotal, 0, 0};
};

class StatsReuse : public ::testing::Test, public TReuseDocument {};

// The expected rows are the fixture's baseline: H1 2, G1 1, G2 1, H2 0, H3 0.
TEST_F(StatsReuse, EveryChangeOfTheDocumentReachesTheTable) {
    const TRows Before{{"H1", "2"}, {"G1", "1"}, {"G2", "1"}, {"H2", "0"}, {"H3", "0"}};
    EXPECT_EQ(Table(Goals), Before);

    // A match edited and committed the usual way: recalculated.
    TMatch& Third = NewMatch("0:3");
    // All three goals are added with the score 0:1, and the two lines after correct the later ones
    // to 0:2 and 0:3. G2 then has 1 + 3 = 4.
    for (const char* Minute : {"10", "20", "30"})
        AddGoal(Third, "0:1", Minute, {"G2"});
    Third.Goals[1].Score = ScoreOf("0:2");
    Third.Goals[2].Score = ScoreOf("0:3");
    AddEntry(Third, sdGuest, "G2", "@");
    Derive();
    T.Recalculate();
    const TRows After{{"G2", "4"}, {"H1", "2"}, {"G1", "1"}, {"H2", "0"}, {"H3", "0"}};
    EXPECT_EQ(Table(Goals), After);

    // An edit in place, derived and announced.
    Third.Goals.pop_back();
    Derive();
    T.NoteChange();
    const TRows Edited{{"G2", "3"}, {"H1", "2"}, {"G1", "1"}, {"H2", "0"}, {"H3", "0"}};
    EXPECT_EQ(Table(Goals), Edited);

    // Another filter refills the players (the guests' goals are not counted); the default one
    // then walks again.
    TPlayerList Team(&T, TListOwnership::Shares);
    TMatchFilter HostOnly = DefaultFilter();
    HostOnly.Selection.Team = Host;
    ComputeTeamPlayerStats(ProcessorSourceOf(T), HostOnly, Team, nullptr);
    // The host-only walk cleared G2, who plays for the guests. If the next default table reused
    // the old walk it would show G2 with nothing instead of 3.
    EXPECT_TRUE(Players.FindPlayer("G2")->Events().IsEmpty());
    EXPECT_EQ(Table(Goals), Edited);

    // Any processor over the document's lists counts as a change.
    proTeamByP(ProcessorSourceOf(T), HostOnly).Run();
    EXPECT_EQ(Table(Goals), Edited);
}

// Both walks below write into the document's own player objects without going through the
// document. The table must still be the baseline and not what those walks left.
TEST_F(StatsReuse, WalksThatTheDocumentDoesNotSeeStillReachTheTable) {
    const TRows Before = Table(Goals);
    TMatchFilter HostOnly = DefaultFilter();
    HostOnly.Selection.Team = Host;

    // A walk over lists of no document that hold the document's matches and players.
    TMatchList MatchCopy(nullptr, TListOwnership::Shares);
    MatchCopy.Assign(Matches);
    TPlayerList PlayerCopy(nullptr, TListOwnership::Shares);
    for (int I = 0; I < Players.Count(); ++I)
        PlayerCopy.Add(Players.Player(I));
    TProcessorSource Copy;
    Copy.Matches = &MatchCopy;
    Copy.Players = &PlayerCopy;
    // The copy lists hold the same player objects, so this host-only run rewrites their statistics
    // behind the document's back.
    proTourByP(Copy, HostOnly).Run();
    EXPECT_EQ(Table(Goals), Before);

    // A match handed over alone to a walk whose lists are empty.
    Table(Goals);
    TMatchList NoMatches(nullptr, TListOwnership::Shares);
    TPlayerList NoPlayers(nullptr, TListOwnership::Shares);
    Copy.Matches = &NoMatches;
    Copy.Players = &NoPlayers;
    TMatchFilter Taking = HostOnly;
    // The match must pass the filter, or ProcessMatch would leave the players untouched and the
    // check after it would prove nothing.
    ASSERT_TRUE(MatchesFilter(*Matches.Match(0), Taking));
    proTourByP Single(Copy, Taking);
    Table(Goals);
    Single.ProcessMatch(*Matches.Match(0));
    EXPECT_EQ(Table(Goals), Before);
}

TEST_F(StatsReuse, OptionsTheWalkReadsAreNotTakenOverWhenChanged) {
    // Each team won one match, the host 2:1 at home and the guest 0:1 away, so both rows show one
    // win's worth of points.
    auto Points = [this] {
        TTeamList List(&T, TListOwnership::Shares);
        ComputeTeamStatList(ProcessorSourceOf(T), DefaultFilter(), List);
        std::vector<std::string> Rows;
        for (int I = 0; I < List.Count(); ++I)
            Rows.push_back(List.Team(I)->ShortName() + " " +
                           List.Team(I)->Summary().Points.GetText(0));
        return Rows;
    };
    EXPECT_EQ(Points(), (std::vector<std::string>{"Guest 3", "Host 3"}));
    // With no NoteChange, dropping the points for a win from 3 to 2 must still show in the next
    // table.
    T.Options().PointsForWin = 2;
    EXPECT_EQ(Points(), (std::vector<std::string>{"Guest 2", "Host 2"}));

    // The user statistics shape what every player and team holds.
    Table(Goals);
    const TMatchFilter Filter = DefaultFilter();
    ASSERT_TRUE(T.StatsHoldRun(TStatsHolder::Players, TStatsRun::TourByP, Filter));
    TUserStat Stat;
    Stat.Name = "Shots";
    // Adding a player user statistic must end the hold, and the table after it restores the hold
    // before the next option is tried.
    T.Options().PlayerStats().AddUserStat(Stat);
    EXPECT_FALSE(T.StatsHoldRun(TStatsHolder::Players, TStatsRun::TourByP, Filter));
    Table(Goals);
    // Only the precision changes here, and even that must end the hold.
    Stat.Precision = 1;
    T.Options().PlayerStats().SetUserStat(0, Stat);
    EXPECT_FALSE(T.StatsHoldRun(TStatsHolder::Players, TStatsRun::TourByP, Filter));
    // Recomputes the teams so that they hold TourByT before the team statistics option is changed.
    Points();
    T.Options().TeamStats().AddUserStat(Stat);
    EXPECT_FALSE(T.StatsHoldRun(TStatsHolder::Teams, TStatsRun::TourByT, Filter));
}

// Each table built over remembered statistics is compared with one from a forced walk, for two
// filters and five kinds of statistic.
TEST_F(StatsReuse, ATableOverReusedStatisticsIsTheTableOfANewWalk) {
    TMatchFilter HostOnly = DefaultFilter();
    HostOnly.Selection.Team = Host;
    const std::vector<TStatInfo> Infos{Goals,
                                       {siAssists, 0, dm90minAverage, 2, 0},
                                       {siWeightenedGoals, 0, dmTotal, 3, 0},
                                       {siPlusMinus, 0, dmMatchAverage, 1, 0},
                                       {siName, 0, dmTotal, 0, 0}};
    for (const TMatchFilter& Filter : {DefaultFilter(), HostOnly})
        for (const TStatInfo& Info : Infos) {
            const TRows Fresh = FreshTable(Info, Filter);
            // Left over where a new walk would clear it.
            T.TotalPlayer().AddStats(*Players.FindPlayer("H1"));
            EXPECT_EQ(Table(Info, Filter), Fresh) << int(Info.Stat);
            EXPECT_TRUE(T.TotalPlayer().LineUps().IsEmpty());
        }

    // The weighted values of one table do not stay behind in the next, which clears them.
    Table({siWeightenedGoals, 0, dmTotal, 3, 0});
    Table(Goals);
    EXPECT_TRUE(Players.FindPlayer("H1")->WeightedEvents().IsEmpty());
}

// Each row joins a team's points, goals and table flags, so the standings' own filter and team
// marks would show if they stayed behind.
TEST_F(StatsReuse, ReusedTeamStatisticsAndMatchListsEqualThoseOfANewWalk) {
    auto TeamRows = [this] {
        TTeamList List(&T, TListOwnership::Shares);
        ComputeTeamStatList(ProcessorSourceOf(T), DefaultFilter(), List);
        std::vector<std::string> Rows;
        for (int I = 0; I < List.Count(); ++I) {
            TTeam& Team = *List.Team(I);
            Rows.push_back(Team.ShortName() + " " + Team.Summary().Points.GetText(0) + " " +
                           Team.Events().Goals.GetText(0) + " " +
                           std::to_string(int(Team.TableFlags)));
        }
        return Rows;
    };
    const std::vector<std::string> Fresh = TeamRows();
    // Both teams have 3 points, and each scored 2 goals: the host 2 + 0, the guest 1 + 1.
    EXPECT_EQ(Fresh, (std::vector<std::string>{"Guest 3 2 1", "Host 3 2 1"}));
    // The standings refill the summaries with their own filter and mark the table's teams.
    TTeamList Standings(&T, TListOwnership::Shares);
    std::string Corrections;
    // The cut-off is the first match's date, so the standings walk over a different set of matches
    // than the default filter.
    ComputeRoundRobinTable(ProcessorSourceOf(T), static_cast<TRoundRobinStage&>(*Stage),
                           Matches.Match(0)->Date, Corrections, nullptr, Standings);
    // The first call must undo what the standings left. The second, with nothing changed in
    // between, must give the same rows.
    EXPECT_EQ(TeamRows(), Fresh);
    EXPECT_EQ(TeamRows(), Fresh);

    TMatchFilter HostOnly = DefaultFilter();
    HostOnly.Selection.Team = Host;
    TPlayerList List(&T, TListOwnership::Shares);
    TMatchList First(nullptr, TListOwnership::Shares);
    TMatchList Again(nullptr, TListOwnership::Shares);
    ComputeTeamPlayerStats(ProcessorSourceOf(T), HostOnly, List, &First);
    // The second call can take over the first walk, yet it must fill the match list with the same
    // matches in the same order. Both fixture matches involve the host, hence two.
    ComputeTeamPlayerStats(ProcessorSourceOf(T), HostOnly, List, &Again);
    ASSERT_EQ(Again.Count(), 2);
    for (int I = 0; I < 2; ++I)
        EXPECT_EQ(Again.Match(I), First.Match(I));
    // The rows are the host's three players, H1, H2 and H3.
    EXPECT_EQ(List.Count(), 3);
}

TEST_F(StatsReuse, TheTeamPlayersWithTheirUnknownRowWalkAndLeaveTheWalkRemembered) {
    // A goal of the host by nobody known, and one of the guests, who are not taken.
    TMatch& Third = NewMatch("1:1");
    AddGoal(Third, "1:0", "5", {""});
    AddGoal(Third, "1:1", "9", {""});
    Derive();
    T.Recalculate();
    TMatchFilter HostOnly = DefaultFilter();
    HostOnly.Selection.Team = Host;
    TPlayer Unknown(&Players, -1, "?");
    TPlayerList List(&T, TListOwnership::Shares);
    TMatchList Counted(nullptr, TListOwnership::Shares);
    // Left from an earlier table: replaced, not added to.
    Unknown.Events().Assists.Inc();
    // The second round can reuse the walk of the first. Both rounds must give one unknown goal,
    // three players, three counted matches and a remembered TeamByP walk.
    for (int Round = 0; Round < 2; ++Round) {
        ComputeTeamPlayerStats(ProcessorSourceOf(T), HostOnly, List, &Counted, Unknown);
        EXPECT_EQ(Unknown.Events().Goals.GetValue(), 1);
        EXPECT_TRUE(Unknown.Events().Assists.IsZero());
        EXPECT_EQ(List.Count(), 3);
        EXPECT_EQ(Counted.Count(), 3);
        EXPECT_TRUE(T.StatsHoldRun(TStatsHolder::Players, TStatsRun::TeamByP, HostOnly));
    }
}

// Each case changes one input of the reuse key on a fresh document and checks that the next table
// came from a new walk.
TEST(StatsReuseKey, EveryFieldOfTheRunKeyCallsForANewWalk) {
    using TChange = void (*)(TReuseDocument&, TMatchFilter&);
    struct TCase {
        const char* Field;
        TChange Change;
        TStatsRun Run = TStatsRun::TourByP;
    };
    // The first case changes nothing in the document. Asking for the TeamByP walk instead of
    // TourByP must be enough on its own.
    const std::vector<TCase> Cases = {
        {"Run", [](TReuseDocument&, TMatchFilter&) {}, TStatsRun::TeamByP},
        {"ChangeCount", [](TReuseDocument& D, TMatchFilter&) { D.T.NoteChange(); }},
        {"Items", [](TReuseDocument& D, TMatchFilter&) { D.Player("New"); }},
        {"Matches", [](TReuseDocument& D, TMatchFilter&) { D.NewMatch("0:0"); }},
        {"PlayerPrecisions",
         [](TReuseDocument& D, TMatchFilter&) {
             TUserStat Stat;
             Stat.Name = "Shots";
             D.T.Options().PlayerStats().AddUserStat(Stat);
         }},
        {"TeamPrecisions",
         [](TReuseDocument& D, TMatchFilter&) {
             TUserStat Stat;
             Stat.Name = "Corners";
             D.T.Options().TeamStats().AddUserStat(Stat);
         }},
        {"PointsForWin", [](TReuseDocument& D, TMatchFilter&) { D.T.Options().PointsForWin = 2; }},
    };
    // Every field of the filter's selection, each changed alone.
    using TSelect = void (*)(TReuseDocument&, TMatchSelection&);
    // Each entry changes one field of the selection, so every field is shown to be part of the
    // key.
    const std::vector<std::pair<const char*, TSelect>> Selecting = {
        {"Stage", [](TReuseDocument& D, TMatchSelection& S) { S.Stage = D.Stage; }},
        {"VenueSides", [](TReuseDocument&, TMatchSelection& S) { S.VenueSides = vsHome; }},
        {"DateFrom",
         [](TReuseDocument&, TMatchSelection& S) {
             S.DateFrom = {1900, 1, 1};
         }},
        {"DateTo",
         [](TReuseDocument&, TMatchSelection& S) {
             S.DateTo = {2100, 1, 1};
         }},
        {"StateMask",
         [](TReuseDocument&, TMatchSelection& S) { S.StateMask[msScheduled] = true; }},
        {"ResultMode", [](TReuseDocument&, TMatchSelection& S) { S.ResultMode = 0; }},
        {"StageSet", [](TReuseDocument&, TMatchSelection& S) { S.StageSet.clear(); }},
        {"Team", [](TReuseDocument& D, TMatchSelection& S) { S.Team = D.Guest; }},
        {"PairFirst", [](TReuseDocument& D, TMatchSelection& S) { S.PairFirst = D.Guest; }},
        {"PairSecond", [](TReuseDocument& D, TMatchSelection& S) { S.PairSecond = D.Host; }},
        {"Venue",
         [](TReuseDocument& D, TMatchSelection& S) {
             S.Venue = static_cast<TLocation*>(D.T.Cities().AddNew("Town"));
         }},
    };
    auto Run = [](const char* Field,
                  const std::function<void(TReuseDocument&, TMatchFilter&)>& Change,
                  TStatsRun Kind) {
        SCOPED_TRACE(Field);
        TReuseDocument D;
        TMatchFilter Filter = D.DefaultFilter();
        ASSERT_TRUE(D.T.StatsHoldRun(TStatsHolder::Players, TStatsRun::TourByP, Filter));
        // A value no walk leaves: only a new walk replaces it.
        TStatSumI& Assists = D.Players.FindPlayer("H1")->Events().Assists;
        for (int I = 0; I < 50; ++I)
            Assists.Inc();
        const std::uint64_t Changes = D.T.ChangeCount();
        Change(D, Filter);
        // Apart from the case that calls NoteChange, the change count stays the same. This shows
        // that the key notices the other changes by itself.
        if (std::string(Field) != "ChangeCount") {
            EXPECT_EQ(D.T.ChangeCount(), Changes);
        }
        TPlayerList List(&D.T, TListOwnership::Shares);
        if (Kind == TStatsRun::TeamByP)
            ComputeTeamPlayerStats(ProcessorSourceOf(D.T), Filter, List, nullptr);
        else
            ComputePlayerStatList(ProcessorSourceOf(D.T), D.Goals, Filter, List);
        EXPECT_EQ(Assists.GetValue(), 0);
    };
    for (const TCase& C : Cases)
        Run(C.Field, C.Change, C.Run);
    for (const auto& [Field, Select] : Selecting)
        Run(
            Field,
            [Select](TReuseDocument& D, TMatchFilter& F) {
                const TMatchSelection Before = F.Selection;
                Select(D, F.Selection);
                // Guards against a selection field that already held the new value, which would
                // pass the case without changing anything.
                EXPECT_FALSE(F.Selection == Before);
            },
            TStatsRun::TourByP);

    // The position and the minimum of games choose only the rows listed from the walk.
    TReuseDocument D;
    TMatchFilter Filter = D.DefaultFilter();
    TItem Goalkeeper(nullptr, 0, "Goalkeeper");
    Filter.Position = &Goalkeeper;
    Filter.MinimumGames = 3;
    EXPECT_TRUE(D.T.StatsHoldRun(TStatsHolder::Players, TStatsRun::TourByP, Filter));
}

} // namespace
