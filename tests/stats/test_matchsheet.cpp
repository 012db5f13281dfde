// The match sheet the engine writes: which unknown parts show by the tracking records, the
// blocks with their style words, the line-ups side by side, and the rows of each side's players
// and of the team statistics.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "model/Locations.h"
#include "model/StatList.h"
#include "model/StatSums.h"
#include "model/TourOptions.h"
#include "stats/MatchSheet.h"

namespace {

// The stage's own record, tracking nothing until a case asks for it.
TMatchMaintenance& StageRecord(TMatchFixture& F) {
    // Each call creates the stage's record before fetching it, and the cast assumes the stage's
    // record is a TMatchMaintenance.
    F.Stage->CreateMaintenance();
    return *dynamic_cast<TMatchMaintenance*>(F.Stage->Maintenance());
}

// Span rows are reduced to their first cell's text; side-by-side rows become "host | guest", so an
// empty host cell shows as " | G3".
std::vector<std::string> Texts(const TMatchSheet& Sheet) {
    std::vector<std::string> Result;
    for (const TSheetRow& Row : Sheet.Rows)
        Result.push_back(SheetSpan(Row[0].Style) == msSpanRow ? Row[0].Text
                                                              : Row[0].Text + " | " + Row[1].Text);
    return Result;
}

// Derived data is refreshed first so that the goals, bookings and entries a case added reach the
// sheet.
TMatchSheet SheetOf(TMatchFixture& F, TMatch& M) {
    M.UpdateDerivedData();
    TMatchSheet Sheet;
    BuildMatchSheet(F.T, M, Sheet);
    return Sheet;
}

// Build receives the fixture, the match and the stage record so that a case can add events and
// switch on tracking before the sheet is built.
struct TTrackingCase {
    std::string Name;
    std::function<void(TMatchFixture&, TMatch&, TMatchMaintenance&)> Build;
    std::vector<std::string> Expected;
};

// The span cell carries msSpanRow and its partner msContinuation; Lines, such as B, is or-ed into
// both so that a closing line runs under the whole row.
TSheetRow Span(const std::string& Text, std::uint32_t Lines = 0) {
    return {TSheetCell{Text, msSpanRow | Lines}, TSheetCell{{}, msContinuation | Lines}};
}

// Only the host cell gets msRightLine, the divider between the two line-ups.
TSheetRow Pair(const std::string& Host, const std::string& Guest, std::uint32_t Lines = 0) {
    return {TSheetCell{Host, msRightLine | Lines}, TSheetCell{Guest, Lines}};
}

// B marks the last row of a block, which the expected sheets below put under each block.
constexpr std::uint32_t B = msBottomLine;

} // namespace

TEST(MatchSheet, UnknownPartsShowWhereTheyAreTracked) {
    const std::vector<TTrackingCase> Cases = {
        {"goal, nothing tracked",
         [](TMatchFixture& F, TMatch& M, TMatchMaintenance&) {
             // With nothing tracked, the unknown score and minute are left out entirely and only
             // the scorer shows, indented.
             F.AddGoal(M, "?:?", "?", {"H1", ""}, gkUnknown);
         },
         {"    H1 (?)"}},
        {"goal, its score and minute tracked",
         [](TMatchFixture& F, TMatch& M, TMatchMaintenance& R) {
             // Once goals, score and minute are tracked, the same unknowns appear as "?:?" and
             // "?".
             R.TrackGoals = 1;
             R.Goals.Score = R.Goals.Minute = 1;
             F.AddGoal(M, "?:?", "?", {"H1"}, gkUnknown);
         },
         {"?:? - H1, ?"}},
        {"own goal, tracked by the side of its scorer",
         [](TMatchFixture& F, TMatch& M, TMatchMaintenance&) {
             // The goal is an own goal by a guest player, so the guest team's record, not the
             // stage's, decides that its unknown minute shows.
             F.Guest->CreateMaintenance();
             auto& Guest = *dynamic_cast<TTeamMaintenance*>(F.Guest->Maintenance());
             Guest.TrackGoals = 1;
             Guest.Goals.Minute = 1;
             F.AddGoal(M, "1:0", "?", {"G1"}, gkOwnGoal);
         },
         {"1:0 - G1 (OwnGoal), ?"}},
        {"missed penalty: a gainer not entered shows when gainers are tracked, nobody never",
         [](TMatchFixture& F, TMatch& M, TMatchMaintenance& R) {
             R.TrackMissedPenalties = R.TrackPenaltyGainers = 1;
             R.MissedPenalties.WhyMissed = 1;
             F.AddMissedPenalty(M, "H1", "", "10", mpUnknown);
             // The side is set after each call, before the second penalty's gainer is cleared to
             // the null player.
             M.MissedPenalties.back().Side = sdHost;
             F.AddMissedPenalty(M, "H2", "", "20", mpWide);
             M.MissedPenalties.back().Side = sdHost;
             M.MissedPenalties.back().Gainer = TPlayer::Null();
         },
         {"capMissedPenalty  H1 (?), 10'", "capMissedPenalty  H2 (?, Wide), 20'"}},
        {"bookings: yellow cards tracked, red cards not",
         [](TMatchFixture& F, TMatch& M, TMatchMaintenance& R) {
             // Yellow cards track minute and reason, so the yellow shows "?" and "(?)"; the red
             // card, untracked, shows only the name and card.
             R.TrackYellowCards = 1;
             R.YellowCards.Minute = R.YellowCards.WhatFor = 1;
             F.AddBooking(M, "H1", "?", cdYellowCard, brUnknown);
             F.AddBooking(M, "H1", "?", cdRedCard, brUnknown);
         },
         {"capBookings:", "H1, ? (?) - YellowCard", "H1 - RedCard"}},
        {"attendance and capacity: known or tracked",
         [](TMatchFixture&, TMatch& M, TMatchMaintenance& R) {
             // Attendance is unknown but tracked, so it shows "?", while the known capacity of 500
             // shows regardless.
             R.TrackAttendance = 1;
             M.Capacity = 500;
         },
         {"capAttendance: ? (cntStadiumCapacity) (500)"}},
        {"referees: known or tracked; nobody is known",
         [](TMatchFixture& F, TMatch& M, TMatchMaintenance& R) {
             // The main referee is known, assistant 1 is tracked but empty and shows "?",
             // assistant 2 is the special referee and shows "*".
             R.TrackAssistantReferee1 = 1;
             M.MainReferee = static_cast<TReferee*>(F.T.Referees().AddNew("Ref"));
             M.AssistantReferee2 = TReferee::Special();
         },
         {"capMainReferee: Ref", "capAssistantReferee1: ?", "capAssistantReferee2: *"}},
    };
    // Each case gets a fresh fixture and match so that tracking flags set by one case never reach
    // the next.
    for (const TTrackingCase& C : Cases) {
        TMatchFixture F;
        TMatch& M = F.NewMatch("1:0");
        TMatchMaintenance& R = StageRecord(F);
        C.Build(F, M, R);
        EXPECT_EQ(Texts(SheetOf(F, M)), C.Expected) << C.Name;
    }
}

TEST(MatchSheet, BlocksEndInALineAndLineUpsStandSideBySide) {
    TMatchFixture F;
    F.T.SetName("Cup");
    StageRecord(F);
    TMatch& M = F.NewMatch("1:0");
    M.Date = TPackedDate{2024, 5, 4};
    M.Time = TPackedTime{18, 30};
    auto* Town = static_cast<TCity*>(F.T.Cities().AddNew("Town"));
    auto* Park = static_cast<TStadium*>(F.T.Stadiums().AddNew("Park"));
    Park->SetParent(Town);
    M.Venue = Park;
    F.AddGoal(M, "1:0", "10", {"H1"});
    F.AddKick(M, "1:0", "H1");
    // The shootout score adds a "capOnPenalties 1:0" part to both captions.
    M.PenShootout.Score = MakeScore(1, 0);
    for (const char* Name : {"H1", "H2"})
        F.AddEntry(M, sdHost, Name, "@");
    for (const char* Name : {"G1", "G2", "G3"})
        F.AddEntry(M, sdGuest, Name, "@");
    F.AddBooking(M, "H2", "30");

    const TMatchSheet Sheet = SheetOf(F, M);
    // The line-up block opens with a centred row of team names that carries both the divider and a
    // bottom line.
    const std::vector<TSheetRow> Expected = {
        Span("1:0 - H1, 10'", B),
        Span("capPenaltyShootout:"),
        Span(" 1:0 - H1 (PenaltyScored)", B),
        {TSheetCell{"Host", msAlignCenter | msRightLine | B},
         TSheetCell{"Guest", msAlignCenter | B}},
        Pair("H1", "G1"),
        Pair("H2", "G2"),
        Pair("", "G3", B),
        Span("capBookings:"),
        Span("H2, 30' (RoughPlay) - YellowCard", B),
        Span("capStadium: Park"),
        Span("capPlace: Town", B),
    };
    EXPECT_EQ(Sheet.Rows, Expected);
    // The header joins tournament name, stage name, date as dd.mm.yyyy and time.
    EXPECT_EQ(Sheet.Header, "Cup.  DEFAULT.  04.05.2024   18:30");
    EXPECT_EQ(Sheet.Caption, "Host - Guest - 1:0 (capOnPenalties 1:0)");
    // This caption differs from Caption only by a line break after the host's name.
    EXPECT_EQ(Sheet.CaptionWithBreak, "Host\r\n - Guest - 1:0 (capOnPenalties 1:0)");
}

TEST(MatchSheet, AMatchWithNothingToShowIsOneEmptyRowWithALine) {
    TMatchFixture F;
    StageRecord(F);
    TMatch& M = F.NewMatch("0:0");
    // With no events, line-ups or venue the sheet still has one empty span row closing with a
    // line.
    EXPECT_EQ(SheetOf(F, M).Rows, std::vector<TSheetRow>{Span("", B)});
}

TEST(MatchSheet, TheShorterLineUpLeavesItsCellsEmptyInTheSameStyle) {
    TMatchFixture F;
    StageRecord(F);
    TMatch& M = F.NewMatch("0:0");
    // The host gets P0 to P10 and the guest P0 to P13, so rows 12 to 14 have only a guest player.
    for (int I = 0; I < 14; ++I) {
        const std::string Name = "P" + std::to_string(I);
        if (I < 11)
            F.AddEntry(M, sdHost, Name, "@");
        F.AddEntry(M, sdGuest, Name, "@");
    }
    const TMatchSheet Sheet = SheetOf(F, M);
    // Fifteen rows: the team-name row plus fourteen line-up rows, the longer side's count.
    ASSERT_EQ(Sheet.Rows.size(), 15u);
    EXPECT_EQ(Sheet.Rows[11], Pair("P10", "P10"));
    EXPECT_EQ(Sheet.Rows[12], Pair("", "P11"));
    // The empty host cell keeps the host style, msRightLine plus the closing line, on the last
    // row.
    EXPECT_EQ(Sheet.Rows[14], Pair("", "P13", B));
}

TEST(MatchSheet, EachSideHasItsPlayersAndOneRowForPersonsNotEntered) {
    TMatchFixture F;
    TMatch& M = F.NewMatch("2:1");
    F.AddEntry(M, sdHost, "H1", "@");
    F.AddEntry(M, sdHost, "H2", "@");
    F.AddEntry(M, sdGuest, "G1", "@");
    F.AddGoal(M, "1:0", "10", {"H1"});
    // A goal without a scorer goes to a "?" row on the host side, which appears after the entered
    // players.
    F.AddGoal(M, "2:0", "20", {""});
    F.AddGoal(M, "2:1", "30", {"G1"});
    M.UpdateDerivedData();
    struct TSideCase {
        TSide Side;
        std::vector<std::string> Names;
        std::vector<std::string> Goals;
    };
    const std::vector<TSideCase> Cases = {
        {sdHost, {"H1", "H2", "?"}, {"1", "", "1"}},
        {sdGuest, {"G1"}, {"1"}},
    };
    const std::unique_ptr<TStatInfo> Goals = F.T.Options().NewTotalStatInfo(siGoals, 0, 1);
    for (const TSideCase& C : Cases) {
        TSumStatTable Rows;
        // The table is initialised before ComputeMatchSidePlayers fills it and freed once its rows
        // are read, each side having its own table.
        InitSumStatTable(Rows);
        ComputeMatchSidePlayers(F.T, M, C.Side, Rows);
        std::vector<std::string> Names, Values;
        for (int I = 0; I < SumStatTableCount(Rows); ++I) {
            Names.push_back(SumStatTableRow(Rows, I).Item->GetDisplayName());
            Values.push_back(SumStatTableRow(Rows, I).AggregateValue(*Goals));
        }
        FreeSumStatTable(Rows);
        EXPECT_EQ(Names, C.Names) << int(C.Side);
        EXPECT_EQ(Values, C.Goals) << int(C.Side);
    }
}

TEST(MatchSheet, TeamStatisticsOfBothSidesInTheListsOrder) {
    TMatchFixture F;
    TUserStat Corners;
    Corners.Name = "Corners";
    Corners.FullName = "Corner kicks";
    TUserStat Possession;
    Possession.Name = "Possession";
    Possession.Precision = 1;
    // The rows follow the order the stats were added; Corners shows its FullName, while
    // Possession, having none, shows its Name.
    F.T.Options().TeamStats().AddUserStat(Corners);
    F.T.Options().TeamStats().AddUserStat(Possession);
    TMatch& M = F.NewMatch("0:0");
    M.TeamStats.push_back({1, 105, UnknownTeamStatValue});
    const std::vector<TMatchTeamStatRow> Expected = {{"Corner kicks", "?", "?"},
                                                     {"Possession", "52.5", "?"}};
    EXPECT_EQ(MatchTeamStatRows(F.T, M), Expected);
}
