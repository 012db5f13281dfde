/*
 * Exercises the row processors and compute functions over a small season of one host against one
 * guest: player and team streaks, score frequencies, goals of chosen kinds, per-match rows for a
 * player and a referee, and tournament summaries. Each test builds a fresh TSeason and runs a
 * processor under the season's default filter. It then turns the rows into short text such as "H1
 * 2 1-8": name, games, first and last day, with ">" while the streak is still running. Two further
 * tests check which member TOneMatch and TTournamentSummary return for each statistic code.
 */
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

#include "MatchFixture.h"
#include "model/Locations.h"
#include "model/MatchFilter.h"
#include "stats/RowProcessors.h"

namespace {

// Four weeks of one pairing: 2:1, 1:1, 1:0, 1:0.
struct TSeason : TMatchFixture {
    // Weeks fall on days 1, 8, 15 and 22. The host wins, draws, then wins twice, and G1 sits out
    // the last week. The first name of a goal is its scorer and the rest are assistants, so H1
    // assists only in week 15.
    TSeason() {
        TMatch& M1 = Week(1, "2:1", {"H1", "H2"}, {"G1", "G2"});
        AddGoal(M1, "1:0", "10", {"H1"});
        AddGoal(M1, "1:1", "20", {"G1"});
        AddGoal(M1, "2:1", "30", {"H2"});
        TMatch& M2 = Week(8, "1:1", {"H1", "H2"}, {"G1", "G2"});
        AddGoal(M2, "1:0", "10", {"H1"});
        AddGoal(M2, "1:1", "20", {"G1"});
        TMatch& M3 = Week(15, "1:0", {"H1", "H2"}, {"G1", "G2"});
        AddGoal(M3, "1:0", "10", {"H2", "H1"});
        TMatch& M4 = Week(22, "1:0", {"H1", "H2"}, {"G2"});
        AddGoal(M4, "1:0", "10", {"H1"});
        for (int I = 0; I < Matches.Count(); ++I)
            Matches.Match(I)->UpdateDerivedData();
        // After sorting, Match(0) is the first week and Match(3) the last, which the tests index
        // by.
        Matches.Sort(CompareMatches);
        GetDefaultMatchFilter(Stages, Filter);
    }

    TMatch& Week(int Day, const std::string& Score, const std::vector<std::string>& Hosts,
                 const std::vector<std::string>& Guests) {
        TMatch& M = NewMatch(Score);
        // Only the day varies between weeks, so the day alone orders them.
        M.Date = TPackedDate{2024, 1, static_cast<std::uint8_t>(Day)};
        for (const std::string& P : Hosts)
            AddEntry(M, sdHost, P, "@");
        for (const std::string& P : Guests)
            AddEntry(M, sdGuest, P, "@");
        return M;
    }

    TMatchFilter Filter;
};

// Player streaks count games from time played and team streaks from their summary. A LastDate
// equal to OpenUpperDate marks a running streak, printed as ">".
template <class TStreak> std::vector<std::string> StreakRows(const TItemList& Rows) {
    std::vector<std::string> Result;
    for (int I = 0; I < Rows.Count(); ++I) {
        const auto& S = dynamic_cast<const TStreak&>(*Rows.Items(I));
        const int Games =
            std::is_same_v<TStreak, TPlayerStreak>
                ? dynamic_cast<const TPlayerStreak&>(S).GetTimePlayed().GetGames().GetValue()
                : dynamic_cast<const TTeamStreak&>(S).Summary().Games.GetGames().GetValue();
        const bool Running = CompareDates(S.LastDate(), OpenUpperDate) == 0;
        Result.push_back(S.Source()->ShortName() + " " + std::to_string(Games) + " " +
                         std::to_string(S.FirstDate().Day) + "-" +
                         (Running ? std::string(">") : std::to_string(S.LastDate().Day)));
    }
    return Result;
}

} // namespace

TEST(RowProcessors, PlayerStreaks) {
    // Goal and Assist are bits of the first parameter. OnlyRunning shares Assist's value but sits
    // in the second, and the third is the fewest games a streak needs.
    constexpr std::uint32_t Goal = 1, Assist = 1 << 16, OnlyRunning = 1 << 16;
    struct Case {
        std::string Name;
        TStreakParams Params;
        std::vector<std::string> Expected;
    };
    // H1 scores on days 1 and 8, only assists on 15 and scores again on 22, giving a closed
    // two-game streak and a running one. With assists counted, these join into four running games.
    const std::vector<Case> Cases = {
        {"goals", {Goal, 0, 1}, {"G1 2 1-8", "H1 2 1-8", "H2 1 1-1", "H2 1 15-15", "H1 1 22->"}},
        {"at least two games", {Goal, 0, 2}, {"G1 2 1-8", "H1 2 1-8"}},
        {"only running", {Goal, OnlyRunning, 1}, {"H1 1 22->"}},
        {"goal or assist",
         {Goal | Assist, 0, 1},
         {"H1 4 1->", "G1 2 1-8", "H2 1 1-1", "H2 1 15-15"}},
        {"no goal conceded on the pitch", {0, 1 << 8, 1}, {"H1 2 15->", "H2 2 15->"}},
    };
    for (const Case& C : Cases) {
        TSeason S;
        // Not the record's default: each streak must keep the selection it was found in.
        S.Filter.Selection.ResultMode = smActual;
        TPlayerList Rows(nullptr, TListOwnership::Owns);
        // The processor is a temporary, and Run fills the owning list.
        proPlayerStreak(ProcessorSourceOf(S.T), Rows, C.Params, S.Filter).Run();
        EXPECT_EQ(StreakRows<TPlayerStreak>(Rows), C.Expected) << C.Name;
        for (int I = 0; I < Rows.Count(); ++I)
            EXPECT_EQ(
                dynamic_cast<const TPlayerStreak&>(*Rows.Items(I)).Filter().Selection.ResultMode,
                smActual)
                << C.Name;
    }
}

TEST(RowProcessors, TeamStreaks) {
    // Win, Draw and Loss pick results by bits of the first parameter. The second adds goal
    // conditions and only-running, and the third is the fewest games.
    constexpr std::uint32_t Win = 1, Draw = 1 << 8, Loss = 1 << 16, NoGoal = 1u << 24;
    struct Case {
        std::string Name;
        TStreakParams Params;
        std::vector<std::string> Expected;
    };
    // The guest loses weeks 15 and 22 without scoring, so "losses without a goal" runs from 15,
    // since the guest scored in week 1's defeat. Only the guest conceded in every week, which
    // leaves it alone among running streaks with a goal conceded.
    const std::vector<Case> Cases = {
        {"wins", {Win, 0, 1}, {"Host 2 15->", "Host 1 1-1"}},
        {"unbeaten", {Win | Draw, 0, 1}, {"Host 4 1->", "Guest 1 8-8"}},
        {"draws or losses", {Draw | Loss, 0, 1}, {"Guest 4 1->", "Host 1 8-8"}},
        {"losses without a goal", {Loss | NoGoal, 0, 1}, {"Guest 2 15->"}},
        {"with a goal scored", {Win | Draw | Loss, 1, 1}, {"Host 4 1->", "Guest 2 1-8"}},
        {"without a goal conceded", {Win | Draw | Loss, 1 << 8, 1}, {"Host 2 15->"}},
        {"with a goal conceded, only running",
         {Win | Draw | Loss, (1 << 16) | (1 << 24), 1},
         {"Guest 4 1->"}},
    };
    for (const Case& C : Cases) {
        TSeason S;
        TTeamList Rows(nullptr, TListOwnership::Owns);
        proTeamStreak(ProcessorSourceOf(S.T), Rows, C.Params, S.Filter).Run();
        EXPECT_EQ(StreakRows<TTeamStreak>(Rows), C.Expected) << C.Name;
    }
}

TEST(RowProcessors, ScoreFrequencies) {
    TSeason S;
    for (bool LargerFirst : {false, true}) {
        std::vector<std::uint32_t> Rows;
        // Every result is a host win or a draw, so the order of the numbers changes nothing yet.
        proScoreSummary(ProcessorSourceOf(S.T), LargerFirst, Rows, S.Filter).Run();
        std::vector<std::string> Texts;
        for (std::uint32_t R : Rows)
            Texts.push_back(ScoreToText(ScoreRowScore(R)) + " x" +
                            std::to_string(ScoreRowCount(R)));
        EXPECT_EQ(Texts, (std::vector<std::string>{"1:0 x2", "1:1 x1", "2:1 x1"}));
    }
    // A guest win counts with the host wins only when the larger number comes first.
    S.Matches.Match(0)->Score = TMatchFixture::ScoreOf("1:2");
    for (const auto& [LargerFirst, Expected] :
         std::vector<std::pair<bool, std::vector<std::string>>>{
             {false, {"1:0 x2", "1:1 x1", "1:2 x1"}}, {true, {"1:0 x2", "1:1 x1", "2:1 x1"}}}) {
        std::vector<std::uint32_t> Rows;
        proScoreSummary(ProcessorSourceOf(S.T), LargerFirst, Rows, S.Filter).Run();
        std::vector<std::string> Texts;
        for (std::uint32_t R : Rows)
            Texts.push_back(ScoreToText(ScoreRowScore(R)) + " x" +
                            std::to_string(ScoreRowCount(R)));
        EXPECT_EQ(Texts, Expected);
    }
}

TEST(RowProcessors, GoalsOfSelectedKinds) {
    TSeason S;
    // Match(3) is the last week, and the two goals added there make nine in the season.
    TMatch& M = *S.Matches.Match(3);
    S.AddGoal(M, "2:0", "20", {"H2"}, gkUnknown);
    S.AddGoal(M, "3:0", "30", {"H2", "H1"}, gkAfterCornerKick);
    M.Score = TMatchFixture::ScoreOf("3:0");
    M.UpdateDerivedData();
    TGoalKindSelection All;
    All.fill(true);
    TGoalKindSelection NoOwnGoals = All;
    NoOwnGoals[gkOwnGoal] = false;
    TGoalKindSelection Corners{};
    Corners[gkAfterCornerKick] = true;
    // The expectations give nine goals in all, one fewer once own goals are left out, and only the
    // added goal among corner kicks.
    for (const auto& [Selection, Expected] :
         std::vector<std::pair<TGoalKindSelection, std::size_t>>{
             {All, 9}, {NoOwnGoals, 8}, {Corners, 1}}) {
        TKVTList Rows(TListOwnership::Owns);
        proGoal(ProcessorSourceOf(S.T), Rows, Selection, S.Filter).Run();
        EXPECT_EQ(static_cast<std::size_t>(Rows.Count()), Expected);
    }
    TKVTList Rows(TListOwnership::Owns);
    // The one corner goal: scorer H2, and assistant H1 with the kind appended.
    proGoal(ProcessorSourceOf(S.T), Rows, Corners, S.Filter).Run();
    const auto& G = dynamic_cast<const TOneGoal&>(*Rows.Items(0));
    EXPECT_EQ(G.GetMatchText(), "Host - Guest");
    EXPECT_EQ(G.GetScorerText(), "H2");
    EXPECT_EQ(G.GetAssistantsText(), "H1,  AfterCornerKick");
}

TEST(RowProcessors, PlayerAndRefereeByMatch) {
    TSeason S;
    TPlayer* G1 = S.Player("G1");
    TKVTList Rows(TListOwnership::Owns);
    // Besides filling rows, the call leaves G1's own aggregates counted: three games, two goals
    // and the guest as last team.
    ComputePlayerMatches(ProcessorSourceOf(S.T), *G1, S.Filter, Rows);
    // G1 is not in the line-up of the last week and has no event there: no row.
    ASSERT_EQ(Rows.Count(), 3);
    // The first row is week 1, where G1 scored for the guest.
    const auto& First = dynamic_cast<const TOneMatch&>(*Rows.Items(0));
    EXPECT_EQ(First.Side, sdGuest);
    EXPECT_EQ(First.Events.Goals.GetValue(), 1);
    EXPECT_EQ(G1->GetTimePlayed().GetGames().GetValue(), 3);
    EXPECT_EQ(G1->Events().Goals.GetValue(), 2);
    EXPECT_EQ(G1->GetLastTeam(), S.Guest);

    auto* Ref = static_cast<TReferee*>(S.T.Referees().AddNew("Ref"));
    // The referee is main referee in week 1 and second assistant in week 2, and MainOnly keeps
    // only the first.
    S.Matches.Match(0)->MainReferee = Ref;
    S.Matches.Match(1)->AssistantReferee2 = Ref;
    for (const auto& [MainOnly, Roles] :
         std::vector<std::pair<bool, std::vector<int>>>{{false, {0, 1}}, {true, {0}}}) {
        TKVTList RefRows(TListOwnership::Owns);
        ComputeRefereeMatches(ProcessorSourceOf(S.T), *Ref, MainOnly, S.Filter, RefRows);
        std::vector<int> Got;
        for (int I = 0; I < RefRows.Count(); ++I)
            Got.push_back(dynamic_cast<const TOneMatch&>(*RefRows.Items(I)).Role);
        EXPECT_EQ(Got, Roles);
        // The goals of a referee row are the goals of the match.
        EXPECT_EQ(dynamic_cast<const TOneMatch&>(*RefRows.Items(0)).Events.Goals.GetValue(), 3);
    }
}

// Line-up games come to 15 from three weeks of four entries and one of three. Goals come to 7 from
// 3+2+1+1, with H1's assist in week 15 the only assist.
TEST(RowProcessors, Summary) {
    TSeason S;
    S.Matches.Match(0)->Attendance = 1000;
    TTournamentSummary Summary;
    proSummary(ProcessorSourceOf(S.T), Summary, S.Filter).Run();
    EXPECT_EQ(Summary.Matches.GetGames().GetValue(), 4);
    EXPECT_EQ(Summary.Goals.GetValue(), 7);
    EXPECT_EQ(Summary.Events.Goals.GetValue(), 7);
    EXPECT_EQ(Summary.Events.Assists.GetValue(), 1);
    EXPECT_EQ(Summary.Lineups.TimePlayed.GetGames().GetValue(), 15);
}

TEST(RowProcessors, SummariesOfBothSidesHostsAndGuests) {
    TSeason S;
    // The second week on neutral ground: it counts over both sides and for neither side.
    S.Matches.Match(1)->NeutralGround = true;
    const TMatchFilter Before = S.Filter;
    TTournamentSummaries Sums;
    ComputeTournamentSummaries(ProcessorSourceOf(S.T), S.Filter, true, Sums);
    struct TCase {
        const char* Name;
        const TTournamentSummary& Summary;
        int Games, Goals, GoalEvents, Assists;
    };
    // Host and guest each see the three weeks not on neutral ground. The host scored 2+1+1 and the
    // guest only its week-1 goal.
    const std::vector<TCase> Cases = {{"all", Sums.All, 4, 7, 7, 1},
                                      {"host", Sums.Host, 3, 4, 4, 1},
                                      {"guest", Sums.Guest, 3, 1, 1, 0}};
    for (const TCase& C : Cases) {
        EXPECT_EQ(C.Summary.Matches.GetGames().GetValue(), C.Games) << C.Name;
        EXPECT_EQ(C.Summary.Goals.GetValue(), C.Goals) << C.Name;
        EXPECT_EQ(C.Summary.Events.Goals.GetValue(), C.GoalEvents) << C.Name;
        EXPECT_EQ(C.Summary.Events.Assists.GetValue(), C.Assists) << C.Name;
    }
    // Three distinct scores: 2:1, 1:1 and 1:0.
    EXPECT_EQ(Sums.Scores.size(), 3u);
    // The call leaves the caller's venue selection as it found it.
    EXPECT_EQ(S.Filter.Selection.VenueSides, Before.Selection.VenueSides);

    // The summary answers the statistics of the view's rows from the parts that hold them.
    const TTournamentSummary& All = Sums.All;
    EXPECT_EQ(All.GetAggregate(siGames), &All.Matches.GetGames());
    EXPECT_EQ(All.GetAggregate(siGoals), &All.Goals);
    EXPECT_EQ(All.GetAggregate(siAttendance), &All.Attendance);
    EXPECT_EQ(All.GetAggregate(siAssists), &All.Events.Assists);
    EXPECT_EQ(All.GetAggregate(siRedCards), &All.Events.RedCards);
    // Minutes have no aggregate in a summary, so the code gives null.
    EXPECT_EQ(All.GetAggregate(siMinutes), nullptr);
}

// Each code the match-by-match columns show points at its member of a default row. User statistic
// 14 is the last one answered, and derived or team codes give null.
TEST(OneMatch, AnswersTheCodesOfTheMatchByMatchColumns) {
    const TOneMatch R;
    struct TCase {
        TStatCode Code;
        const TTimedStatAgg* Expected;
    };
    const std::vector<TCase> Cases = {
        {siGames, &R.Lineups.TimePlayed.GetGames()},
        {siStartingLineUpGames, &R.Lineups.StartingGames},
        {siMinutes, &R.Lineups.TimePlayed},
        {siGoals, &R.Events.Goals},
        {siPenaltyGoals, &R.Events.PenaltyGoals},
        {siOwnGoals, &R.Events.OwnGoals},
        {siAssists, &R.Events.Assists},
        {siYellowCards, &R.Events.YellowCards},
        {siRedCards, &R.Events.RedCards},
        {siBookings, &R.Events.Bookings},
        {siPlus, &R.Lineups.Plus},
        {siMinus, &R.Lineups.Minus},
        {siPlusMinus, &R.Lineups.PlusMinus},
        {siPenalties, &R.Events.Penalties},
        {siGainedPenalties, &R.Events.PenaltiesGained},
        {siMissedPenalties, &R.Events.PenaltiesMissed},
        {siOther, &R.Other},
        {MakeStatCode(siPlayerUser, 14), &R.Lineups.UserSums[14]},
        {MakeStatCode(siPlayerUser, 15), nullptr},
        {siGoalsFromPlay, nullptr},
        {siPoints, nullptr},
        {siCleanSheets, nullptr},
        {siSuccessfulMatches, nullptr},
        {siWeightenedGoals, nullptr},
        {siWins, nullptr},
        {siName, nullptr},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(R.GetAggregate(C.Code), C.Expected) << "code " << C.Code;
}

// The compute functions drop single-game streaks: in the wins case "Host 1-1", which the row
// processor gave, no longer appears.
TEST(RowProcessors, StreakViewFlagsAndTheMinimumOfTwoGames) {
    struct Case {
        std::string Name;
        bool Teams;
        TStreakFlags Flags;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> Cases = {
        // The draw of the second week breaks the host's wins; a single win is no streak.
        {"wins", true, {1, 0, 0, 0, 0, 0, 0, 0}, {"Host 2 15->"}},
        {"some goals conceded", true, {1, 1, 1, 0, 0, 0, 1, 0}, {"Guest 4 1->", "Host 2 1-8"}},
        {"the same, only running", true, {1, 1, 1, 0, 0, 0, 1, 1}, {"Guest 4 1->"}},
        {"goals", false, {1, 1, 0, 0, 0, 0, 0, 0}, {"G1 2 1-8", "H1 2 1-8"}},
        {"clean sheets", false, {0, 0, 0, 0, 0, 1, 0, 0}, {"H1 2 15->", "H2 2 15->"}},
        {"points, only running", false, {1, 1, 1, 0, 0, 0, 1, 0}, {"H1 4 1->"}},
    };
    for (const Case& C : Cases) {
        TSeason S;
        const TProcessorSource Source = ProcessorSourceOf(S.T);
        if (C.Teams) {
            TTeamList Rows(nullptr, TListOwnership::Owns);
            ComputeTeamStreaks(Source, C.Flags, S.Filter, Rows);
            EXPECT_EQ(StreakRows<TTeamStreak>(Rows), C.Expected) << C.Name;
            // A second run replaces the rows of the first.
            ComputeTeamStreaks(Source, C.Flags, S.Filter, Rows);
            EXPECT_EQ(StreakRows<TTeamStreak>(Rows), C.Expected) << C.Name;
            continue;
        }
        TPlayerList Rows(nullptr, TListOwnership::Owns);
        ComputePlayerStreaks(Source, C.Flags, S.Filter, Rows);
        EXPECT_EQ(StreakRows<TPlayerStreak>(Rows), C.Expected) << C.Name;
    }
}
