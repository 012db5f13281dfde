/*
 * Checks what proValidate reports for small hand-made matches built with TMatchFixture. For each
 * case, a lambda builds the match and the Validate helper derives its data, sends it through the
 * processor with a recording inspector and returns the findings as kind plus message key in the
 * order they were reported, so each expected list also fixes that order. The later tests check the
 * text, subject and object a finding carries, and that TMatch::Validate adds the missing-data
 * check after the main one.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "model/GameStructure.h"
#include "stats/Validate.h"

namespace {

std::vector<TFinding> Validate(TMatchFixture& F, TMatch& M) {
    // Derived data is brought up to date first, since the cases only add raw entries, goals and
    // bookings.
    M.UpdateDerivedData();
    TRecordingInspector Inspector;
    proValidate Processor(F.T, Inspector);
    M.ProcessWith(Processor);
    return FindingsOf(Inspector);
}

// Two starters per side, so goals and bookings can be assigned to a team.
void Starters(TMatchFixture& F, TMatch& M) {
    F.AddEntry(M, sdHost, "H1", "@");
    F.AddEntry(M, sdHost, "H2", "@");
    F.AddEntry(M, sdGuest, "G1", "@");
    F.AddEntry(M, sdGuest, "G2", "@");
}

} // namespace

// One fresh fixture and match per case; the score string is the final score that the case's goals
// are checked against.
TEST(Validate, FindingsOfSmallMatches) {
    const std::vector<TCase> Cases = {
        {"consistent match",
         "2:1",
         [](TMatchFixture& F, TMatch& M) {
             Starters(F, M);
             F.AddGoal(M, "1:0", "10", {"H1", "H2"});
             // Added time after 45 passes without a finding.
             F.AddGoal(M, "1:1", "45+2", {"G1"});
             // An own goal by the guest G2 makes the host's second goal, which matches the 2:1
             // final.
             F.AddGoal(M, "2:1", "80", {"G2"}, gkOwnGoal);
             F.AddBooking(M, "G1", "50");
             F.AddMissedPenalty(M, "H2", "H1", "60");
         },
         {}},
        {"host is guest",
         "0:0",
         [](TMatchFixture& F, TMatch& M) { M.GuestTeam = F.Host; },
         {{ikDataError, "capGuestTeamSameAsHost"}}},
        {"short playing time, own structure",
         "0:0",
         [](TMatchFixture&, TMatch& M) {
             // The short duration gives its warning first, then the hand-set structure gives its
             // own.
             M.PlayingTime = 60;
             M.OwnGameStructure = GameStructureFromText("45:45");
         },
         {{ikWarning, "msgSuspiciousGameDuration"}, {ikWarning, "msgGameStructureSetManually"}}},
        {"unplayed match: no duration warning",
         "0:0",
         [](TMatchFixture&, TMatch& M) { M.PlayingTime = 0; },
         {}},
        // With the default playing time of 90 minutes, 95 lies outside the match.
        {"minutes",
         "3:0",
         [](TMatchFixture& F, TMatch& M) {
             Starters(F, M);
             // Added time after 44 is only suspicious, after 45 it passes.
             F.AddGoal(M, "1:0", "44+2", {"H1"});
             F.AddGoal(M, "2:0", "45+2", {"H1"});
             F.AddGoal(M, "3:0", "95", {"H1"});
         },
         {{ikWarning, "msgSuspiciousMinute"}, {ikDataError, "msgInvalidMinute"}}},
        {"goal order",
         "2:1",
         [](TMatchFixture& F, TMatch& M) {
             Starters(F, M);
             // Four goals for a 2:1 final are reported first; then 1:0 after 1:1 goes back in
             // score and 25 after 30 goes back in time, one order error each.
             F.AddGoal(M, "1:0", "10", {"H1"});
             F.AddGoal(M, "1:1", "20", {"G1"});
             F.AddGoal(M, "1:0", "30", {"H1"});
             F.AddGoal(M, "2:1", "25", {"H1"});
         },
         {{ikDataError, "msgNumberOfGoalsExceedsFinalScore"},
          {ikDataError, "msgWrongOrder"},
          {ikDataError, "msgWrongOrder"}}},
        {"scores beyond the final and 0:0",
         "1:0",
         [](TMatchFixture& F, TMatch& M) {
             Starters(F, M);
             // 0:0 is no goal's score and 2:0 passes the 1:0 final; two goals for a one-goal final
             // are reported as well.
             F.AddGoal(M, "0:0", "10", {"H1"});
             F.AddGoal(M, "2:0", "20", {"H1"});
         },
         {{ikDataError, "msgNumberOfGoalsExceedsFinalScore"},
          {ikDataError, "msgInvalidScore"},
          {ikDataError, "msgScoreExceedsFinalScore"}}},
        {"persons of a goal",
         "4:0",
         [](TMatchFixture& F, TMatch& M) {
             Starters(F, M);
             // Naming H1 three times is a duplicate; the penalty goal naming H1 twice gets no
             // finding, and neither does G1's own goal for the host.
             F.AddGoal(M, "1:0", "10", {"H1", "H1", "H1"});
             F.AddGoal(M, "2:0", "20", {"H1", "H1"}, gkFromPenalty);
             // H1 and G1 play for different sides, so the goal could be either team's.
             F.AddGoal(M, "3:0", "30", {"H1", "G1"});
             F.AddGoal(M, "4:0", "40", {"G1"}, gkOwnGoal);
         },
         {{ikDataError, "msgDuplicatePlayerInGoalDescription"},
          {ikDataError, "msgGoalCanBeAssignedToBothTeams"}}},
        {"goal of nobody's side",
         "1:1",
         [](TMatchFixture& F, TMatch& M) { F.AddGoal(M, "1:1", "10", {"X"}); },
         {{ikWarning, "msgGoalAssignedToNoneOfTheTeams"}}},
        {"missed penalties and bookings",
         "0:0",
         [](TMatchFixture& F, TMatch& M) {
             Starters(F, M);
             // H1 and G1 again name both teams; X is in neither line-up.
             F.AddMissedPenalty(M, "H1", "G1", "10");
             F.AddMissedPenalty(M, "X", "", "20");
             // This booking of X gives two findings, the invalid minute first; H1's booking at 30
             // gives none.
             F.AddBooking(M, "X", "120");
             F.AddBooking(M, "H1", "30");
         },
         {{ikDataError, "msgMissedPenaltyCanBeAssignedToBothTeams"},
          {ikWarning, "msgMissedPenaltyAssignedToNoneOfTheTeams"},
          {ikDataError, "msgInvalidMinute"},
          {ikWarning, "msgBookingAssignedToNoneOfTheTeams"}}},
        {"shoot-out",
         "1:1",
         [](TMatchFixture& F, TMatch& M) {
             Starters(F, M);
             F.AddGoal(M, "1:0", "10", {"H1"});
             F.AddGoal(M, "1:1", "20", {"G1"});
             // The kick scores are checked against the shoot-out's 4:3, not against the match's
             // 1:1.
             M.PenShootout.Score = TMatchFixture::ScoreOf("4:3");
             F.AddKick(M, "1:0", "H1");
             F.AddKick(M, "1:1", "H2");
             F.AddKick(M, "1:0", "G1", prMissed);
             // 5:1 passes the shoot-out's 4:3.
             F.AddKick(M, "5:1", "H1");
             F.AddKick(M, "2:1", "X", prMissed);
         },
         {{ikDataError, "msgWrongOrder"},
          {ikDataError, "msgWrongOrder"},
          {ikDataError, "msgPenaltyCanBeAssignedToBothTeams"},
          {ikDataError, "msgScoreExceedsFinalScore"},
          {ikWarning, "msgPenaltyAssignedToNoneOfTheTeams"},
          {ikWarning, "msgSomeGoalsMissing"}}},
        {"duplicates and both line-ups",
         "0:0",
         [](TMatchFixture& F, TMatch& M) {
             F.AddEntry(M, sdHost, "H1", "@");
             F.AddEntry(M, sdHost, "H2", "@");
             // H2 listed three times on one side gives a single duplicate warning.
             F.AddEntry(M, sdHost, "H2", "70");
             F.AddEntry(M, sdHost, "H2", "80");
             F.AddEntry(M, sdHost, "H3", "60");
             // H1 starts for both sides, an error; H3 is listed for both but only on the guest
             // bench, so that is only a warning.
             F.AddEntry(M, sdGuest, "H1", "@");
             F.AddEntry(M, sdGuest, "G1", "@");
             F.AddEntry(M, sdGuest, "H3", "*");
         },
         {{ikWarning, "msgDuplicatePlayer"},
          {ikDataError, "msgPlayerPlaysForBothTeamsSimultaneously"},
          {ikWarning, "msgPlayerIsIncludedInBothLineUps"}}},
        {"values set by hand",
         "0:0",
         [](TMatchFixture& F, TMatch& M) {
             // Each flag marks a value as set by hand, and each such value draws its own warning
             // after any error about it.
             F.AddEntry(M, sdHost, "H1", "@", psfStateGiven | psfTimeInGoalGiven);
             F.AddEntry(M, sdHost, "H2", "@",
                        psfStateGiven | psfTimeInGoalGiven | psfMinutesPlayedGiven);
             F.AddEntry(M, sdHost, "H3", "@", psfStateGiven | psfTimeOnPitchGiven);
             F.AddEntry(M, sdGuest, "G1", "@", psfStateGiven | psfPlusMinusGiven);
             auto& E = M.HostLineUp.Entries;
             // H1 keeps goal up to 60 and H2 from 50, so both are in goal from 50 to 60; the one
             // goalkeeper error is reported before any entry's own findings.
             E[0].TimeInGoal = ParseIntervalList("[<,60]", poAllowAll);
             E[1].TimeInGoal = ParseIntervalList("[50,>]", poAllowAll);
             // More minutes than the 90 of the match.
             E[1].MinutesPlayed = 100;
             // A span from 70 back to 20 runs backward.
             E[2].TimeOnPitch.Intervals = {{TMatchFixture::Min("70"), TMatchFixture::Min("20")}};
         },
         {{ikDataError, "msgIncorrectInfoOnGoalkeepers"},
          {ikWarning, "msgTimeInGoalSetManually"},
          {ikDataError, "msgInvalidMinutesPlayed"},
          {ikWarning, "msgMinutesPlayedSetManually"},
          {ikWarning, "msgTimeInGoalSetManually"},
          {ikDataError, "msgInvalidOnThePitch"},
          {ikWarning, "msgTimeOnThePitchSetManually"},
          {ikWarning, "msgPlusMinusSetManually"}}},
        {"goal authors off the pitch",
         "2:0",
         [](TMatchFixture& F, TMatch& M) {
             F.AddEntry(M, sdHost, "H1", "@");
             F.AddEntry(M, sdHost, "H2", "@");
             // H3 comes on at 46 but is named on the goal at 30, which also comes before the goal
             // at 70 in the list and so breaks the order.
             F.AddEntry(M, sdHost, "H3", "46");
             F.AddEntry(M, sdGuest, "G1", "@");
             F.AddGoal(M, "1:0", "70", {"H2", "H1"});
             F.AddGoal(M, "2:0", "30", {"H3"});
         },
         {{ikDataError, "msgWrongOrder"},
          {ikWarning, "msgSuspiciousPlayerAmongGoalAuthors"},
          {ikWarning, "msgSuspiciousPlayerAmongGoalAuthors"}}},
        {"invalid substitution minute",
         "0:0",
         [](TMatchFixture& F, TMatch& M) {
             F.AddEntry(M, sdHost, "H1", "@");
             F.AddEntry(M, sdHost, "H2", "130");
         },
         // H1 plays (and keeps goal) up to 129, H2 from 130.
         {{ikDataError, "msgInvalidMinute"},
          {ikDataError, "msgInvalidMinute"},
          {ikDataError, "msgInvalidMinutesPlayed"},
          {ikDataError, "msgInvalidMinute"},
          {ikDataError, "msgInvalidMinute"},
          {ikDataError, "msgInvalidMinute"}}},
    };
    // A fresh fixture per case keeps the players and teams of one case out of the next; the case
    // name labels any mismatch.
    for (const TCase& C : Cases) {
        TMatchFixture F;
        TMatch& M = F.NewMatch(C.Score);
        C.Build(F, M);
        EXPECT_EQ(Validate(F, M), C.Expected) << C.Name;
    }
}

TEST(Validate, FindingsCarryTheSubjectAndTheEventText) {
    TMatchFixture F;
    TMatch& M = F.NewMatch("1:0");
    F.AddEntry(M, sdHost, "H1", "@");
    F.AddEntry(M, sdGuest, "G1", "@");
    F.AddGoal(M, "1:0", "10", {"H1", "G1"});
    // X is in no line-up, so the booking belongs to no team; its reason and card go into the
    // message text.
    F.AddBooking(M, "X", "20", cdRedCard, brDiving);
    M.UpdateDerivedData();
    TRecordingInspector Inspector;
    proValidate Processor(F.T, Inspector);
    M.ProcessWith(Processor);
    ASSERT_EQ(Inspector.Messages().size(), 2u);
    // The event is appended in parentheses: score, scorer with the assistant in parentheses, then
    // the minute.
    EXPECT_EQ(Inspector.Messages()[0].Text,
              "msgGoalCanBeAssignedToBothTeams (1:0 - H1 (G1), 10')");
    EXPECT_EQ(Inspector.Messages()[0].Subject, "capGoals");
    // Obj points back at the match that was validated.
    EXPECT_EQ(Inspector.Messages()[0].Obj, &M);
    EXPECT_EQ(Inspector.Messages()[1].Text,
              "msgBookingAssignedToNoneOfTheTeams (X, 20' (Diving) - RedCard)");
    EXPECT_EQ(Inspector.Messages()[1].Subject, "capBookings");
}

TEST(Validate, MatchValidateRunsTheMissingDataCheckAfterwardsWithOrWithoutADocument) {
    TMatchFixture F;
    F.Stage->CreateMaintenance();
    auto& Record = *dynamic_cast<TMatchMaintenance*>(F.Stage->Maintenance());
    // With attendance tracked in the stage's maintenance record, a match with no attendance draws
    // the missing-data warning.
    Record.TrackAttendance = 1;
    // Once with the fixture's match list as owner and once with none.
    for (TMatchList* Owner : {&F.Matches, static_cast<TMatchList*>(nullptr)}) {
        // A match being edited is not in the list yet.
        TKVTOwner<TMatch> M = TMatch::CreateForStage(Owner, F.Stage);
        M->HostTeam = F.Host;
        M->GuestTeam = F.Host;
        TRecordingInspector Inspector;
        // The main check's error comes first and the missing-data warning after it.
        M->Validate(Inspector);
        const std::vector<TFinding> Expected = {{ikDataError, "capGuestTeamSameAsHost"},
                                                {ikWarning, "msgUnknownAttendance"}};
        EXPECT_EQ(FindingsOf(Inspector), Expected);
        // Only the data error counts toward the error count; the attendance warning does not.
        EXPECT_EQ(Inspector.GetErrorCount(), 1);
    }
}
