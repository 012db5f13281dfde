/*
 * Checks which warnings a match's maintenance check reports, depending on the maintenance record
 * that applies. A record can belong to the stage, to a team (also covering the opponent when
 * asked), or to the tournament by default. Each table case takes a fresh MatchFixture and a match
 * with the case's score, then Build creates a record and adds events. After UpdateDerivedData,
 * Maintain fills a recording inspector, and the findings are compared in order. A last test runs
 * MaintainTournament and expects the same findings as checking each match alone, in list order.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "stats/Maintain.h"

namespace {

// The stage's own record, tracking nothing until a case asks for it.
TMatchMaintenance& StageRecord(TMatchFixture& F) {
    // The record is dereferenced straight after the cast, so this relies on the stage creating a
    // TMatchMaintenance.
    F.Stage->CreateMaintenance();
    return *dynamic_cast<TMatchMaintenance*>(F.Stage->Maintenance());
}

// Like the stage record, but for one team; the team record decides what is checked for that team's
// side.
TTeamMaintenance& TeamRecord(TTeam* Team) {
    Team->CreateMaintenance();
    return *dynamic_cast<TTeamMaintenance*>(Team->Maintenance());
}

// The flag turns goal tracking on, and the fill marks every goal detail as tracked.
void TrackAllGoalData(TPlayerStatsMaintenance& R) {
    R.TrackGoals = 1;
    FillTrackGoals(R.Goals, 1);
}

// Every finding these tests expect has this kind.
constexpr int W = ikWarning;

} // namespace

TEST(Maintain, FindingsOfTrackedMatches) {
    const std::vector<TCase> Cases = {
        {"nothing tracked",
         "2:1",
         [](TMatchFixture& F, TMatch& M) {
             // A stage record exists but tracks nothing, so it replaces the tournament default.
             // Even a goal with unknown minute, scorer and kind produces no finding.
             StageRecord(F);
             F.AddGoal(M, "1:0", "?", {""}, gkUnknown);
         },
         {}},
        {"goals",
         "2:1",
         [](TMatchFixture& F, TMatch& M) {
             TMatchMaintenance& R = StageRecord(F);
             TrackAllGoalData(R);
             R.TrackPenaltyGainers = 1;
             F.AddEntry(M, sdHost, "H1", "@");
             // The scorer is null, H1 is the first assistant and a null second assistant follows.
             // This yields the unknown minute, scorer, assistant and kind findings.
             F.AddGoal(M, "1:0", "?", {"", "H1", ""}, gkUnknown);
             // The "?:?" score and the null gainer of this penalty goal add the score and gainer
             // findings. With 2:1 and no guest goal listed, the guest goals are reported as
             // missing.
             F.AddGoal(M, "?:?", "50", {"H1", ""}, gkFromPenalty);
         },
         {{W, "msgUnknownMinute"},
          {W, "msgUnknownScorer"},
          {W, "msgUnknownAssistant"},
          {W, "msgUnknownKindOfGoal"},
          {W, "msgUnknownScore"},
          {W, "msgUnknownPenaltyGainer"},
          {W, "msgGuestTeamGoalsMissing"}}},
        {"own goal checked with the scorer's side",
         "1:0",
         [](TMatchFixture& F, TMatch& M) {
             StageRecord(F);
             // Only the guest's record tracks goals. The own goal counts 1:0 for the host but is
             // checked on G1's side, so the unknown minute is reported, and nothing is reported
             // for host goals.
             TrackAllGoalData(TeamRecord(F.Guest));
             F.AddEntry(M, sdGuest, "G1", "@");
             F.AddGoal(M, "1:0", "?", {"G1"}, gkOwnGoal);
         },
         {{W, "msgUnknownMinute"}}},
        {"a team's record covers its own side only",
         "1:1",
         [](TMatchFixture& F, TMatch&) {
             StageRecord(F);
             // At 1:1 with no goals entered, only the host's missing goals are reported, because
             // the guest side has no tracking record.
             TrackAllGoalData(TeamRecord(F.Host));
         },
         {{W, "msgHostTeamGoalsMissing"}}},
        {"used for the opponent it covers both",
         "1:1",
         [](TMatchFixture& F, TMatch&) {
             StageRecord(F);
             TTeamMaintenance& R = TeamRecord(F.Host);
             TrackAllGoalData(R);
             // The same host record now also judges the guest side, so both sides' missing goals
             // appear.
             R.UseForOpponent = 1;
         },
         {{W, "msgHostTeamGoalsMissing"}, {W, "msgGuestTeamGoalsMissing"}}},
        {"missed penalties, shoot-out, cards",
         "0:0",
         [](TMatchFixture& F, TMatch& M) {
             TMatchMaintenance& R = StageRecord(F);
             R.TrackMissedPenalties = 1;
             FillTrackMissedPenalties(R.MissedPenalties, 1);
             R.TrackPenaltyGainers = 1;
             R.TrackPenaltyShootout = 1;
             FillTrackPenaltyShootout(R.PenaltyShootout, 1);
             R.TrackRedCards = 1;
             FillTrackCards(R.RedCards, 1);
             F.AddEntry(M, sdHost, "H1", "@");
             F.AddMissedPenalty(M, "H1", "", "?", mpUnknown);
             // The empty gainer name gives the special player, which is not reported. Only after
             // it is replaced by the null player does the gainer count as unknown.
             M.MissedPenalties.back().Gainer = TPlayer::Null();
             // A known minute, the default kind and the special gainer give no finding for this
             // second miss.
             F.AddMissedPenalty(M, "H1", "", "10");
             F.AddKick(M, "1:0", "H1", prScored);
             F.AddKick(M, "1:0", "H1", prMissed);
             // This kick yields both the unknown-result and unknown-score findings; the two kicks
             // before it are clean.
             F.AddKick(M, "?:?", "H1", mpSavedByPost);
             M.PenShootout.Score = TMatchFixture::ScoreOf("1:0");
             // Only red cards are tracked, so this yellow card's unknown minute and reason add
             // nothing, while the red card after it adds two findings.
             F.AddBooking(M, "H1", "?", cdYellowCard, brUnknown);
             F.AddBooking(M, "H1", "?", cdRedCard, brUnknown);
         },
         {{W, "msgUnknownMinute"},
          {W, "msgUnknownWhyMissed"},
          {W, "msgUnknownPenaltyGainer"},
          {W, "msgUnknownPenaltyResult"},
          {W, "msgUnknownScore"},
          {W, "msgUnknownMinute"},
          {W, "msgUnknownWhatFor"}}},
        {"line-ups",
         "0:0",
         [](TMatchFixture& F, TMatch& M) {
             TMatchMaintenance& R = StageRecord(F);
             R.TrackLineUps = 1;
             FillTrackLineUps(R.LineUps, 1);
             SetInclude(0, R.LineUps.PlayerStats);
             // Two starters per side match the two "@" entries on each side, so no starting
             // line-up count is reported. Zero substitutes makes G3, coming on at 60, too many.
             F.T.Options().StartingLineUpSize = 2;
             F.T.Options().MaxSubstitutes = 0;
             F.AddEntry(M, sdHost, "H1", "@");
             F.AddEntry(M, sdHost, "H2", "?");
             F.AddEntry(M, sdHost, "H3", "@", psfStateGiven | psfTimeOnPitchGiven);
             M.HostLineUp.Entries.back().TimeOnPitch.Intervals = {
                 {MatchStartMinute, UnknownMinute}};
             M.HostLineUp.Columns = {0};
             // There is one stat column, read as H1 then H2 then H3. The 255 makes H1's stats
             // unknown while the 7s count as known. The guest side has no columns, so each of its
             // three entries is reported.
             M.HostLineUp.Values = {255, 7, 7};
             F.AddEntry(M, sdGuest, "G1", "@", psfStateGiven | psfTimeInGoalGiven);
             F.AddEntry(M, sdGuest, "G2", "@");
             F.AddEntry(M, sdGuest, "G3", "60", psfStateGiven | psfMinutesPlayedGiven);
             // The "?" start of G1's second interval gives the unknown in-goal finding and leaves
             // part of the guest's match without a known goalkeeper.
             M.GuestLineUp.Entries[0].TimeInGoal = ParseIntervalList("[<,30] [?,>]", poAllowAll);
         },
         {{W, "msgUnknownStatsForPlayer"},
          {W, "msgUnknownAppearanceAs"},
          {W, "msgUnknownOnThePitch"},
          {W, "msgUnknownInGoal"},
          {W, "msgUnknownStatsForPlayer"},
          {W, "msgUnknownStatsForPlayer"},
          {W, "msgUnknownMinutesPlayed"},
          {W, "msgUnknownStatsForPlayer"},
          {W, "msgIncorrectNumberOfSubstitutes"},
          {W, "msgUnknownGoalkeeperForPeriodOfMatch"}}},
        {"team statistics and header",
         "0:0",
         [](TMatchFixture& F, TMatch& M) {
             TMatchMaintenance& R = StageRecord(F);
             R.TeamStats = {0, 1};
             R.TrackTime = R.TrackMainReferee = R.TrackAssistantReferee1 = 1;
             R.TrackAssistantReferee2 = R.TrackAttendance = R.TrackCapacity = 1;
             // For stat 0 the guest value is -1 and is reported as unknown. Stat 1 has both
             // values, and the capacity is given, so only the other header fields are reported.
             M.TeamStats = {{0, 5, -1}, {1, 3, 4}};
             M.Capacity = 1000;
         },
         {{W, "msgUnknownStatsForGuestTeam"},
          {W, "msgUnknownTime"},
          {W, "msgUnknownMainReferee"},
          {W, "msgUnknownAssistantReferee1"},
          {W, "msgUnknownAssistantReferee2"},
          {W, "msgUnknownAttendance"}}},
        {"a scheduled match has no line-up or header to miss",
         "0:0",
         [](TMatchFixture& F, TMatch& M) {
             TMatchMaintenance& R = StageRecord(F);
             R.TrackLineUps = 1;
             FillTrackLineUps(R.LineUps, 1);
             R.TrackMainReferee = R.TrackAttendance = 1;
             // A scheduled match reports nothing, even with line-ups, referee and attendance
             // tracked.
             M.State = msScheduled;
         },
         {}},
    };
    for (const TCase& C : Cases) {
        TMatchFixture F;
        TMatch& M = F.NewMatch(C.Score);
        C.Build(F, M);
        M.UpdateDerivedData();
        TRecordingInspector Inspector;
        M.Maintain(Inspector);
        EXPECT_EQ(FindingsOf(Inspector), C.Expected) << C.Name;
    }
}

TEST(Maintain, ASquadEnteredAheadOfAScheduledMatchIsNotMissingData) {
    // The same squad, every entry still "?", before and after the match is played.
    const auto Squad = [](TMatchFixture& F, TMatch& M) {
        TMatchMaintenance& R = StageRecord(F);
        R.TrackLineUps = 1;
        FillTrackLineUps(R.LineUps, 1);
        SetInclude(0, R.LineUps.PlayerStats);
        // Limits of 255 keep starter and substitute counts out of both expectations.
        F.T.Options().StartingLineUpSize = 255;
        F.T.Options().MaxSubstitutes = 255;
        constexpr std::uint8_t AllGiven =
            psfStateGiven | psfTimeOnPitchGiven | psfTimeInGoalGiven | psfMinutesPlayedGiven;
        for (const char* Name : {"H1", "H2"}) {
            // Every detail is flagged as given but left unknown, so a played match reports each
            // one.
            F.AddEntry(M, sdHost, Name, "?", AllGiven);
            TPlayerStat& E = M.HostLineUp.Entries.back();
            E.TimeOnPitch.Intervals = {{MatchStartMinute, UnknownMinute}};
            E.TimeInGoal.Intervals = {{MatchStartMinute, UnknownMinute}};
            E.MinutesPlayed = UnknownMinutesPlayed;
        }
    };
    const std::vector<TFinding> PerEntry = {
        {W, "msgUnknownAppearanceAs"},  {W, "msgUnknownOnThePitch"},     {W, "msgUnknownInGoal"},
        {W, "msgUnknownMinutesPlayed"}, {W, "msgUnknownStatsForPlayer"},
    };
    std::vector<TFinding> Played;
    // Two copies, one for each host entry, H1 before H2.
    for (int I = 0; I < 2; ++I)
        Played.insert(Played.end(), PerEntry.begin(), PerEntry.end());
    // Neither side has a known goalkeeper: the host entries are unknown, the guest has none.
    Played.push_back({W, "msgUnknownGoalkeeperForPeriodOfMatch"});
    Played.push_back({W, "msgUnknownGoalkeeperForPeriodOfMatch"});
    const std::vector<TCase> Cases = {
        {"scheduled",
         "?:?",
         [&](TMatchFixture& F, TMatch& M) {
             Squad(F, M);
             M.State = msScheduled;
         },
         {}},
        {"played", "0:0", Squad, Played},
    };
    for (const TCase& C : Cases) {
        TMatchFixture F;
        TMatch& M = F.NewMatch(C.Score);
        C.Build(F, M);
        M.UpdateDerivedData();
        TRecordingInspector Inspector;
        M.Maintain(Inspector);
        EXPECT_EQ(FindingsOf(Inspector), C.Expected) << C.Name;
    }
}

TEST(Maintain, TheTournamentRecordAppliesWithoutStageOrTeamRecords) {
    TMatchFixture F;
    TMatch& M = F.NewMatch("0:0");
    TRecordingInspector Inspector;
    // No stage or team record was created, so the tournament's default record decides what is
    // checked.
    M.Maintain(Inspector);
    // The default record tracks the line-ups, the referees, the attendance and the capacity,
    // not the time.
    const std::vector<TFinding> Expected = {{W, "msgIncorrectNumberOfPlayersInStartingLineUp"},
                                            {W, "msgUnknownGoalkeeperForPeriodOfMatch"},
                                            {W, "msgIncorrectNumberOfPlayersInStartingLineUp"},
                                            {W, "msgUnknownGoalkeeperForPeriodOfMatch"},
                                            {W, "msgUnknownMainReferee"},
                                            {W, "msgUnknownAssistantReferee1"},
                                            {W, "msgUnknownAssistantReferee2"},
                                            {W, "msgUnknownAttendance"},
                                            {W, "msgUnknownCapacity"}};
    EXPECT_EQ(FindingsOf(Inspector), Expected);
    // The findings come in three groups: the host line-up (0 and 1), the guest line-up (2 and 3)
    // and the technical info from 4 on.
    EXPECT_EQ(Inspector.Messages()[0].Subject, "capHostLineUp");
    EXPECT_EQ(Inspector.Messages()[2].Subject, "capGuestLineUp");
    EXPECT_EQ(Inspector.Messages()[4].Subject, "capTechnicalInfo");
}

TEST(Maintain, TheWholeTournamentIsCheckedMatchByMatchInListOrder) {
    TMatchFixture F;
    F.NewMatch("1:0");
    F.NewMatch("?:?").State = msScheduled;
    F.NewMatch("0:0");
    // The record is created after the matches, yet it still applies, because it is read when each
    // match is checked.
    TMatchMaintenance& Record = StageRecord(F);
    Record.TrackTime = 1;
    TrackAllGoalData(Record);
    // Each match checked alone, its findings named after it.
    std::vector<TInspectorMessage> Expected;
    for (int I = 0; I < F.Matches.Count(); ++I) {
        TMatch* M = F.Matches.Match(I);
        TRecordingInspector One;
        M->Maintain(One);
        for (TInspectorMessage Message : One.Messages()) {
            // A single match's inspector leaves Obj unset, so it is stamped here to compare with
            // the tournament run, which names each finding after its match.
            Message.Obj = M;
            Expected.push_back(Message);
        }
    }
    // The 1:0 misses its goal and its time, the scheduled match nothing, the 0:0 its time.
    ASSERT_EQ(Expected.size(), 3u);

    TTournamentInspector Inspector;
    MaintainTournament(F.T, Inspector);
    ASSERT_EQ(Inspector.Messages().size(), Expected.size());
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        const TInspectorMessage& M = Inspector.Messages()[I];
        EXPECT_EQ(M.Obj, Expected[I].Obj) << I;
        EXPECT_EQ(M.Text, Expected[I].Text) << I;
        EXPECT_EQ(M.Subject, Expected[I].Subject) << I;
    }
    // After the run the inspector points at no match.
    EXPECT_EQ(Inspector.CurrentObject(), nullptr);
}
