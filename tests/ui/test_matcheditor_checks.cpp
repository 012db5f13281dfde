// Each finding of the match check, typed into the match editor as a user types it, shows in
// the Messages page on the section it concerns.
#include <algorithm>
#include <functional>

#include "MatchEditorFixture.h"
#include "model/LText.h"

class MatchEditorChecks : public MatchEditorFixture {
public:
    TKVTStringGrid* Goals() { return Form->Grids->sgGoalGrid; }
    TKVTStringGrid* Bookings() { return Form->Grids->sgBookings; }
    TKVTStringGrid* Missed() { return Form->Grids->sgMPGrid; }
    TKVTStringGrid* Kicks() { return Form->Grids->sgPenaltyGrid; }
    TKVTStringGrid* HostLineUp() { return Form->Grids->sgHostLineUp; }
    TKVTStringGrid* GuestLineUp() { return Form->Grids->sgGuestLineUp; }
    TKVTStringGrid* HostTime() { return Form->Grids->sgHostPlayingTime; }
    TKVTStringGrid* GuestTime() { return Form->Grids->sgGuestPlayingTime; }

    void Shootout(int Host, int Guest) {
        Click(Form->chbOnPenalties);
        Spin(Form->edOnPenaltiesHost, Host);
        Spin(Form->edOnPenaltiesGuest, Guest);
    }
    void HostGoal(const std::vector<QString>& Texts) {
        Spin(Form->edHostScore, 1);
        Row(Goals(), 1, Texts);
    }
    void BothLineUps(const char* Host, const char* Guest) {
        Cell(HostLineUp(), 0, 1, Host);
        Cell(GuestLineUp(), 0, 1, Guest);
    }

    // The messages page as the user reads it, line by line.
    std::vector<std::string> ShownLines() const {
        // The test checks this list as well as the fixture's MessageLines, so a finding passes
        // only if it is both recorded and shown on the page. An empty page gives one empty line,
        // not an empty list.
        std::vector<std::string> Lines;
        for (const QString& L : Form->meMessages->toPlainText().split('\n'))
            Lines.push_back(FromQString(L));
        return Lines;
    }
    // The key's message with its parameters, on the line of its kind and section.
    static bool HasFinding(const std::vector<std::string>& Lines, const std::string& Subject,
                           const std::string& Key, const std::string& Param1,
                           const std::string& Param2) {
        // The expected line is the subject, a colon and a space, then the translated message with
        // both parameters filled in. An unused parameter is an empty string. The match is exact,
        // so extra text on the line fails it. For example, subject "[Warning] Bookings", key
        // msgSuspiciousMinute and "30+2" must appear as one whole line.
        const std::string Line =
            Subject + ": " + TranslateLText(MakeLTextParams(Key, Param1, Param2));
        return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
    }
};

namespace {

// Each case pairs one expected finding with the input that should raise it on a fresh match.
struct TCheckCase {
    std::string Subject; // the kind and the section
    // Key points at a string literal; it is turned into std::string only where the trace and
    // HasFinding need it.
    const char* Key;
    // Only the first two entries are ever read, by the Param lambda; any further entries would be
    // silently ignored.
    std::vector<std::string> Params; // at most two
    // Enter runs after the loop has typed "Host" and "Guest" as the team names, so it only adds
    // what the finding needs.
    std::function<void(MatchEditorChecks&)> Enter;
};

} // namespace

TEST_F(MatchEditorChecks, EveryFindingOfTheCheckAppearsOnItsCase) {
    using F = MatchEditorChecks;
    const std::vector<TCheckCase> Cases = {
        {"[Data Error] Header",
         "capGuestTeamSameAsHost",
         {},
         [](F& E) { E.Type(E.Form->edGuestName, "Host"); }},
        {"[Warning] Bookings",
         "msgSuspiciousMinute",
         {"30+2"},
         [](F& E) {
             // The minute is typed with an added-time part, and the finding quotes it back as
             // typed.
             E.Row(E.Bookings(), 1, {"30+2", "H1"});
         }},
        // Leaving the grid orders the rows by score, so 1:0 comes after 0:1.
        {"[Data Error] Goals",
         "msgWrongOrder",
         {"1:0"},
         [](F& E) {
             E.Spin(E.Form->edHostScore, 1);
             E.Spin(E.Form->edGuestScore, 1);
             // Scores read host:guest, so the first row is 1:0 and the second is 0:1. The finding
             // names the row out of place, 1:0.
             E.Row(E.Goals(), 1, {"1", "0", "10", "H1"});
             E.Row(E.Goals(), 2, {"0", "1", "20", "G1"});
         }},
        {"[Data Error] Penalty shoot-out",
         "msgWrongOrder",
         {"1:0"},
         [](F& E) {
             // The same ordering finding for the shoot-out: both shoot-out scores are 1, and the
             // kicks are typed 1:0 then 0:1.
             E.Shootout(1, 1);
             E.Row(E.Kicks(), 1, {"1", "0", "H1"});
             E.Row(E.Kicks(), 2, {"0", "1", "G1"});
         }},
        {"[Data Error] Goals",
         "msgInvalidScore",
         {"0:0"},
         [](F& E) {
             // The host score is 1, but the only goal row carries a running score of 0:0. The
             // finding quotes that score.
             E.HostGoal({"0", "0", "10", "H1"});
         }},
        {"[Data Error] Goals",
         "msgGoalCanBeAssignedToBothTeams",
         {"1:0 - H1 (G1), 10'"},
         [](F& E) {
             // H1 is only in the host line-up and G1 only in the guest line-up. A goal by H1 with
             // G1 as the fifth text therefore has persons from both teams. The parameter shows the
             // second person in brackets: "1:0 - H1 (G1), 10'".
             E.BothLineUps("H1", "G1");
             E.HostGoal({"1", "0", "10", "H1", "G1"});
         }},
        {"[Warning] Goals",
         "msgGoalAssignedToNoneOfTheTeams",
         {"1:0 - H1, 10'"},
         [](F& E) {
             E.HostGoal({"1", "0", "10", "H1"});
             // The side cell, column 0, is set to ? after the row is typed. It then overrides the
             // side a 1:0 score would suggest, and since H1 is in no line-up the goal belongs to
             // neither team.
             E.Cell(E.Goals(), 0, 1, "?");
         }},
        {"[Data Error] Missed penalties",
         "msgMissedPenaltyCanBeAssignedToBothTeams",
         {"Missed penalty  H1 (G1, ?), 20'"},
         [](F& E) {
             E.BothLineUps("H1", "G1");
             // The parameter keeps its double space after "Missed penalty", since HasFinding
             // compares the line exactly.
             E.Row(E.Missed(), 1, {"20", "H1", "G1"});
         }},
        {"[Warning] Missed penalties",
         "msgMissedPenaltyAssignedToNoneOfTheTeams",
         {"Missed penalty  H1 (?), 20'"},
         [](F& E) {
             // With no line-ups entered, H1 cannot be tied to either team.
             E.Row(E.Missed(), 1, {"20", "H1"});
         }},
        {"[Data Error] Penalty shoot-out",
         "msgScoreExceedsFinalScore",
         {"2:0 - H1 (scored)"},
         [](F& E) {
             E.Shootout(1, 0);
             // The shoot-out result is 1:0, but the only kick claims a running score of 2:0.
             E.Row(E.Kicks(), 1, {"2", "0", "H1"});
         }},
        {"[Data Error] Penalty shoot-out",
         "msgPenaltyCanBeAssignedToBothTeams",
         {"1:0 - G1 (scored)"},
         [](F& E) {
             E.BothLineUps("H1", "G1");
             E.Shootout(1, 0);
             // G1 is in the guest line-up, yet takes a kick that moves the score to 1:0 for the
             // host.
             E.Row(E.Kicks(), 1, {"1", "0", "G1"});
         }},
        {"[Warning] Penalty shoot-out",
         "msgPenaltyAssignedToNoneOfTheTeams",
         {"1:0 - H1 (scored)"},
         [](F& E) {
             E.Shootout(1, 0);
             E.Row(E.Kicks(), 1, {"1", "0", "H1"});
             // As with goals, a ? in the side cell removes the side the running score would give.
             E.Cell(E.Kicks(), 0, 1, "?");
         }},
        {"[Warning] Penalty shoot-out",
         "msgSomeGoalsMissing",
         {},
         [](F& E) {
             E.Shootout(2, 0);
             // The shoot-out result of 2:0 needs two scored host kicks, but only one row is typed.
             E.Row(E.Kicks(), 1, {"1", "0", "H1"});
         }},
        {"[Warning] Bookings",
         "msgBookingAssignedToNoneOfTheTeams",
         {"H1, 30' (?) - yellow card"},
         [](F& E) {
             // The booking names H1, who is in no line-up, and gives no side.
             E.Row(E.Bookings(), 1, {"30", "H1"});
         }},
        {"[Warning] Line-ups",
         "msgPlayerIsIncludedInBothLineUps",
         {"H1"},
         [](F& E) {
             E.BothLineUps("H1", "H1");
             // Column 1 of the playing-time grid holds time on the pitch. Each team's copy of H1
             // gets a half, so the name counts as playing for both teams.
             E.Cell(E.HostTime(), 1, 1, "[1,45]");
             E.Cell(E.GuestTime(), 1, 1, "[46,90]");
         }},
        {"[Warning] Host line-up",
         "msgDuplicatePlayer",
         {"H1"},
         [](F& E) {
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             // The same name appears in rows 1 and 2 of the host line-up.
             E.Cell(E.HostLineUp(), 0, 2, "H1");
         }},
        {"[Data Error] Host line-up",
         "msgIncorrectInfoOnGoalkeepers",
         {},
         [](F& E) {
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             E.Cell(E.HostLineUp(), 0, 2, "H2");
             // Column 2 holds time in goal. Two host players each in goal from minute 1 to 90 make
             // the goalkeeper information inconsistent.
             E.Cell(E.HostTime(), 2, 1, "[1,90]");
             E.Cell(E.HostTime(), 2, 2, "[1,90]");
         }},
        {"[Data Error] Host line-up",
         "msgInvalidMinutesPlayed",
         {"120"},
         [](F& E) {
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             // Column 3 holds minutes played; the typed 120 is quoted in the finding.
             E.Cell(E.HostTime(), 3, 1, "120");
         }},
        {"[Data Error] Host line-up",
         "msgInvalidOnThePitch",
         {"[1,30] [31,90]"},
         [](F& E) {
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             // The finding quotes the whole cell text, both intervals.
             E.Cell(E.HostTime(), 1, 1, "[1,30] [31,90]");
         }},
        {"[Data Error] Host line-up",
         "msgInvalidInGoal",
         {"[1,30] [31,90]"},
         [](F& E) {
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             // The same intervals as in the previous case, this time in the in-goal column, give
             // the in-goal finding.
             E.Cell(E.HostTime(), 2, 1, "[1,30] [31,90]");
         }},
        {"[Warning] Host line-up",
         "msgTimeInGoalSetManually",
         {"H1"},
         [](F& E) {
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             // In-goal time typed directly into the cell gives the manually-set warning for that
             // player.
             E.Cell(E.HostTime(), 2, 1, "[1,90]");
         }},
        {"[Warning] Host line-up",
         "msgPlusMinusSetManually",
         {"H1"},
         [](F& E) {
             E.HostGoal({"1", "0", "10", "H2"});
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             // The mark is given with a real key press in the grid, not through Cell. So the page
             // is shown, the grid focused and the cursor set on column 4, row 1, before X is
             // pressed. Column 4 holds the mark for the goal of row 1.
             E.ShowPageOf(E.HostTime());
             E.HostTime()->setFocus();
             E.HostTime()->SetCol(4);
             E.HostTime()->SetRow(1);
             QTest::keyClick(E.HostTime(), Qt::Key_X);
         }},
        {"[Warning] Host line-up",
         "msgSuspiciousPlayerAmongGoalAuthors",
         {"H1", "1:0 - H1, 10'"},
         [](F& E) {
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             // H1 only enters the pitch at minute 46 but is the scorer of a goal at 10', so H1 is
             // named both as the player and inside the goal text.
             E.Cell(E.HostTime(), 1, 1, "[46,90]");
             E.HostGoal({"1", "0", "10", "H1"});
         }},
        // The missing-data check, as far as the tournament's default tracking reaches.
        {"[Warning] Goals",
         "msgGuestTeamGoalsMissing",
         {},
         [](F& E) { E.Spin(E.Form->edGuestScore, 1); }},
        {"[Warning] Goals",
         "msgUnknownMinute",
         {"1:0 - H1, ?"},
         [](F& E) {
             // The minute text is ?, and it shows as ? where the minute goes in the goal text.
             E.HostGoal({"1", "0", "?", "H1"});
         }},
        {"[Warning] Goals",
         "msgUnknownScorer",
         {"1:0 - ?, 10'"},
         [](F& E) {
             E.HostGoal({"1", "0", "10", "?"});
         }},
        {"[Warning] Bookings",
         "msgUnknownWhatFor",
         {"H1, 30' (?) - yellow card"},
         [](F& E) {
             E.Row(E.Bookings(), 1, {"30", "H1"});
         }},
        {"[Warning] Technical information", "msgUnknownMainReferee", {}, [](F&) {}},
        {"[Warning] Technical information", "msgUnknownAttendance", {}, [](F&) {}},
        {"[Warning] Technical information", "msgUnknownCapacity", {}, [](F&) {}},
        {"[Warning] Technical information", "msgUnknownAssistantReferee1", {}, [](F&) {}},
        {"[Warning] Technical information", "msgUnknownAssistantReferee2", {}, [](F&) {}},
        {"[Warning] Guest line-up", "msgUnknownGoalkeeperForPeriodOfMatch", {}, [](F&) {}},
        {"[Warning] Missed penalties",
         "msgUnknownWhyMissed",
         {"Missed penalty  H1 (?), 20'"},
         [](F& E) {
             E.Row(E.Missed(), 1, {"20", "H1"});
         }},
        {"[Warning] Host line-up",
         "msgIncorrectNumberOfPlayersInStartingLineUp",
         {},
         [](F& E) { E.Cell(E.HostLineUp(), 0, 1, "H1"); }},
        {"[Warning] Goals",
         "msgUnknownScore",
         {"?:? - H1, 10'"},
         [](F& E) {
             E.HostGoal({"?", "?", "10", "H1"});
         }},
        {"[Warning] Goals",
         "msgUnknownAssistant",
         {"1:0 - H1 (?), 10'"},
         [](F& E) {
             E.HostGoal({"1", "0", "10", "H1", "?"});
         }},
        {"[Warning] Goals",
         "msgUnknownKindOfGoal",
         {"1:0 - H1 (?), 10'"},
         [](F& E) {
             // The assistant texts before it are left empty, and only the kind text, the eighth,
             // is ?.
             E.HostGoal({"1", "0", "10", "H1", "", "", "", "?"});
         }},
        {"[Warning] Missed penalties",
         "msgUnknownPenaltyGainer",
         {"Missed penalty  H1 (wide), 20'"},
         [](F& E) {
             // The gainer is ? while the reason is given, so the reason "wide" shows in the
             // brackets.
             E.Row(E.Missed(), 1, {"20", "H1", "?", "wide"});
         }},
        {"[Warning] Bookings",
         "msgUnknownPlayer",
         {"?, 30' (holding) - yellow card"},
         [](F& E) {
             E.Row(E.Bookings(), 1, {"30", "?", "holding"});
         }},
        {"[Warning] Penalty shoot-out",
         "msgUnknownPenaltyResult",
         {"1:0 - H1 (?)"},
         [](F& E) {
             E.Shootout(1, 0);
             E.Row(E.Kicks(), 1, {"1", "0", "H1", "?"});
         }},
        {"[Warning] Host line-up",
         "msgUnknownAppearanceAs",
         {"H1"},
         [](F& E) {
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             // Row 1, column 1 of the line-up is set to ? for H1.
             E.Cell(E.HostLineUp(), 1, 1, "?");
         }},
        {"[Warning] Host line-up",
         "msgUnknownOnThePitch",
         {"H1"},
         [](F& E) {
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             E.Cell(E.HostTime(), 1, 1, "?");
         }},
        {"[Warning] Host line-up",
         "msgUnknownInGoal",
         {"H1"},
         [](F& E) {
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             E.Cell(E.HostTime(), 2, 1, "?");
         }},
        {"[Warning] Host line-up",
         "msgUnknownMinutesPlayed",
         {"H1"},
         [](F& E) {
             E.Cell(E.HostLineUp(), 0, 1, "H1");
             E.Cell(E.HostTime(), 3, 1, "?");
         }},
        {"[Warning] Host line-up",
         "msgIncorrectNumberOfSubstitutes",
         {},
         [](F& E) {
             // Five names go into rows 1 to 5, G1 included in the host line-up. The loop counter R
             // is declared in the range-for's own init statement and advances once per name.
             for (int R = 1; const char* N : {"H1", "H2", "H3", "H4", "G1"})
                 E.Cell(E.HostLineUp(), 0, R++, N);
             // Rows 2 to 5 get a minute in column 1; row 1 gets none.
             for (int R = 2; const char* Minute : {"60", "65", "70", "75"})
                 E.Cell(E.HostLineUp(), 1, R++, Minute);
         }},
    };
    // Param returns an empty string past the end of Params, so cases with fewer than two
    // parameters still build a full message.
    auto Param = [](const TCheckCase& C, std::size_t I) {
        return I < C.Params.size() ? C.Params[I] : std::string();
    };
    for (const TCheckCase& C : Cases) {
        // The trace names the key and the subject, so a failure inside the loop points to its
        // case.
        SCOPED_TRACE(std::string(C.Key) + " " + C.Subject);
        // Each case starts from a newly opened match, so findings from earlier cases cannot
        // satisfy a later one.
        OpenNew();
        Type(Form->edHostName, "Host");
        Type(Form->edGuestName, "Guest");
        C.Enter(*this);
        // Ctrl+7 on the page control switches to the messages page; the next check confirms the
        // switch happened.
        QTest::keyClick(Form->pcMain, Qt::Key_7, Qt::ControlModifier);
        EXPECT_EQ(Form->pcMain->currentWidget(), Form->tsMessages);
        // On failure, every recorded line is printed to show what was found instead.
        EXPECT_TRUE(HasFinding(MessageLines(), C.Subject, C.Key, Param(C, 0), Param(C, 1)))
            << AllLines();
        EXPECT_TRUE(HasFinding(ShownLines(), C.Subject, C.Key, Param(C, 0), Param(C, 1)));
        // The form is closed without saving before the next case opens a new one.
        Form->reject();
    }
}
