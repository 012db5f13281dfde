// The match editor driven as a user drives it: a whole match typed, stored, saved, reloaded and
// shown again; typos, validation findings, Cancel and Replace.
#include "AnsweredByReturn.h"
#include "MatchEditorFixture.h"
#include "Screenshots.h"
#include "model/EventKinds.h"
#include "model/MatchFilter.h"
#include "model/StatInfo.h"
#include "model/StatList.h"
#include "model/TourOptions.h"
#include "stats/Processor.h"
#include "stats/TableProcessors.h"
#include "ui/editors/SlidePanel.h"

namespace {

using TRows = std::vector<std::pair<std::string, std::string>>;

// The statistic Stat is computed for every player over the stages' default match filter. The
// result is (short name, value) pairs sorted by name. Players whose value reads "0" are left out,
// so two tables compare equal exactly when the same players have the same non-zero values.
TRows PlayerTable(TTournament& T, TStatIndex Stat) {
    const TStatInfo Info{Stat, 0, dmTotal, 0, 0};
    TMatchFilter Filter;
    GetDefaultMatchFilter(T.Stages(), Filter);
    TPlayerList List(&T, TListOwnership::Shares);
    ComputePlayerStatList(ProcessorSourceOf(T), Info, Filter, List);
    TRows Rows;
    for (int I = 0; I < List.Count(); ++I)
        if (List.Player(I)->GetStatValue(Info) != "0")
            Rows.emplace_back(List.Player(I)->ShortName(), List.Player(I)->GetStatValue(Info));
    // Sorting makes the comparison independent of the order in which the list holds the players.
    std::sort(Rows.begin(), Rows.end());
    return Rows;
}

} // namespace

// The fixture's tournament already holds the teams Host and Guest and players named H1…H4 and
// G1…G4. The tests below find these by name and never create them.
class MatchEditorTyping : public MatchEditorFixture {
protected:
    // A cup tie: extra time, a substitution on each side, a yellow and a red card, a missed
    // penalty and a shoot-out.
    void TypeCupTie() {
        Type(Form->edHostName, "Host");
        Type(Form->edGuestName, "Guest");
        Spin(Form->edHostScore, 2);
        Spin(Form->edGuestScore, 2);
        Type(Form->edTime, "18:30");
        // The structure 45:45+15+15 totals 120 minutes, which matches the duration spun on the
        // next line, so the extra-time minutes 95 and 110 lie inside the match.
        Type(Form->edGameStructure, "45:45+15+15");
        Spin(Form->edGameDuration, 120);
        Type(Form->cbxMainReferee, "Ref One");
        Type(Form->cbxStadium, "Arena");
        Type(Form->edAttendance, "12000");
        // The shoot-out ends 3:2, which the kicks typed below reach: 1:0 H1, 1:1 G1, 2:1 H4, G2
        // wide, 3:1 H3, 3:2 G3.
        Click(Form->chbOnPenalties);
        Spin(Form->edOnPenaltiesHost, 3);
        Spin(Form->edOnPenaltiesGuest, 2);

        // Row fills a row from column 1 on, leaving the side in column 0 empty. In the goal grid
        // the columns are the host score, guest score, minute, scorer, three assistants and the
        // kind. The running scores 1:0, 1:1, 2:1 and 2:2 reach the final score.
        QTest::keyClick(Form->pcMain, Qt::Key_G, Qt::ControlModifier);
        TKVTStringGrid* Goals = Form->Grids->sgGoalGrid;
        Row(Goals, 1, {"1", "0", "10", "H1", "H2"});
        Row(Goals, 2, {"1", "1", "50", "G1"});
        Row(Goals, 3, {"2", "1", "95", "H3"});
        // The three empty strings skip the assistant columns, so "pen." lands in the kind column,
        // 8.
        Row(Goals, 4, {"2", "2", "110", "G2", QString(), QString(), QString(), "pen."});
        // In the booking grid the columns are minute, player, reason and card. Row 1 leaves the
        // card empty and compiles to a yellow card. "R" in row 2 compiles to a red card.
        TKVTStringGrid* Bookings = Form->Grids->sgBookings;
        Row(Bookings, 1, {"30", "G1", "holding"});
        Row(Bookings, 2, {"100", "H2", "fighting", "R"});

        QTest::keyClick(Form->pcMain, Qt::Key_Minus, Qt::ControlModifier);
        Row(Form->Grids->sgMPGrid, 1, {"20", "G3", QString(), "wide"});
        TKVTStringGrid* Kicks = Form->Grids->sgPenaltyGrid;
        Row(Kicks, 1, {"1", "0", "H1"});
        Row(Kicks, 2, {"1", "1", "G1"});
        Row(Kicks, 3, {"2", "1", "H4"});
        Row(Kicks, 4, {"2", "1", "G2", "wide"});
        Row(Kicks, 5, {"3", "1", "H3"});
        Row(Kicks, 6, {"3", "2", "G3"});

        QTest::keyClick(Form->pcMain, Qt::Key_Comma, Qt::ControlModifier);
        TKVTStringGrid* HostLU = Form->Grids->sgHostLineUp;
        // The four names fill rows 1 to 4 of column 0. The appearance "60" in column 1 of row 4
        // marks H3, and "70" below marks G4, so six of the eight players started.
        for (int R = 1; const char* N : {"H1", "H2", "H4", "H3"})
            Cell(HostLU, 0, R++, N);
        Cell(HostLU, 1, 4, "60");
        TKVTStringGrid* GuestLU = Form->Grids->sgGuestLineUp;
        for (int R = 1; const char* N : {"G1", "G2", "G3", "G4"})
            Cell(GuestLU, 0, R++, N);
        Cell(GuestLU, 1, 4, "70");

        QTest::keyClick(Form->pcMain, Qt::Key_Slash, Qt::ControlModifier);
        QTest::keyClicks(Form->meText, "Cup tie");
    }
};

// The match typed by TypeCupTie is checked four ways: as stored, as player statistics, as shown
// again, and as reloaded from the file that Add wrote.
TEST_F(MatchEditorTyping, ACupTieIsStoredSavedReloadedAndShownAlike) {
    OpenNew();
    TypeCupTie();
    EXPECT_TRUE(Form->Modified());
    // A name not in a list is reported as a hint while it is typed. The test checks that it enters
    // the tournament's list only when Add stores the match.
    EXPECT_TRUE(HasLine("[Hint] Referee: New item in item list: Ref One")) << AllLines();
    EXPECT_TRUE(HasLine("[Hint] Stadium: New item in item list: Arena")) << AllLines();
    EXPECT_EQ(T.Referees().Count(), 0) << "a new name waits for the store";

    // Add reports no error and exactly one warning. The form closes, so the warning did not stop
    // the store.
    Click(Form->btAdd);
    ASSERT_EQ(Dialogs.Errors, std::vector<std::string>{}) << AllLines();
    ASSERT_EQ(Dialogs.Warnings.size(), 1u);
    EXPECT_FALSE(Form->isVisible());
    ASSERT_EQ(T.Matches().Count(), 1);
    TMatch* M = T.Matches().Match(0);
    EXPECT_EQ(ScoreToText(M->Score), "2:2");
    EXPECT_EQ(M->OwnGameStructure->GetText(), "45:45+15+15");
    EXPECT_EQ(M->Goals.size(), 4u);
    EXPECT_EQ(M->Goals[3].Kind, gkFromPenalty);
    EXPECT_EQ(M->Goals[0].PersonCount, 2);
    // Goal 2 was typed with a scorer only. Its empty assistant cells add no person, while goal 1
    // counts the assistant H2.
    EXPECT_EQ(M->Goals[1].PersonCount, 1) << "empty assistant cells name nobody";
    // The side cell of goal 1 was left empty. The side comes from H1 standing in the host line-up,
    // and efSideFixed stays clear because nobody typed it.
    EXPECT_EQ(M->Goals[0].Side, sdHost) << "derived from the scorer's line-up";
    EXPECT_EQ(M->Goals[0].Flags & efSideFixed, 0);
    ASSERT_EQ(M->Bookings.size(), 2u);
    EXPECT_EQ(M->Bookings[0].Card, cdYellowCard);
    EXPECT_EQ(M->Bookings[1].Card, cdRedCard);
    EXPECT_TRUE(M->Shootout);
    EXPECT_EQ(ScoreToText(M->PenShootout.Score), "3:2");
    EXPECT_EQ(M->PenShootout.Kicks.size(), 6u);
    EXPECT_EQ(M->PenShootout.Kicks[3].Result, mpWide);
    EXPECT_EQ(M->HostLineUp.Entries.size(), 4u);
    // For H3, the entry typed with the appearance "60", the flags are exactly psfStateGiven.
    EXPECT_EQ(M->HostLineUp.Entries[3].Flags, psfStateGiven);
    EXPECT_EQ(M->Comment, "Cup tie");
    EXPECT_EQ(M->Attendance, 12000);
    ASSERT_EQ(T.Referees().Count(), 1);
    // Ref One is the first referee of the tournament, so it gets Id 0, and the match refers to
    // that same object.
    EXPECT_EQ(T.Referees().Item(0)->Id(), 0);
    EXPECT_EQ(M->MainReferee, T.Referees().Item(0));
    EXPECT_EQ(M->Venue->ShortName(), "Arena");

    // The four goals go to G1, G2, H1 and H3 once each. The shoot-out kicks add nothing to this
    // table, and H2 has only the assist of goal 1.
    EXPECT_EQ(PlayerTable(T, siGoals),
              (TRows{{"G1", "1"}, {"G2", "1"}, {"H1", "1"}, {"H3", "1"}}));
    EXPECT_EQ(PlayerTable(T, siAssists), (TRows{{"H2", "1"}}));
    EXPECT_EQ(PlayerTable(T, siRedCards), (TRows{{"H2", "1"}}));
    // The eight players named in the two line-ups all count as games. H3 and G4 came on later,
    // which leaves six in the starting line-up.
    EXPECT_EQ(PlayerTable(T, siGames).size(), 8u);
    EXPECT_EQ(PlayerTable(T, siStartingLineUpGames).size(), 6u);

    // Shown from the document, then from the file it was saved to.
    OpenExisting(M);
    // The snapshot of the shown match is compared below with the same match loaded from the file,
    // so the save and the reload lose nothing the editor shows.
    const std::vector<std::string> Shown = Snapshot();
    EXPECT_EQ(Form->Grids->sgGoalGrid->Cells(4, 3), "H3");
    EXPECT_EQ(Form->Grids->sgBookings->Cells(4, 2), "R");
    EXPECT_EQ(Form->Grids->sgHostLineUp->Cells(0, 4), "H3");
    EXPECT_EQ(FromQString(Form->edGameStructure->text()), "45:45+15+15");
    Form->reject();
    std::unique_ptr<TTournament> Reloaded = TTournament::LoadFromFile(T.FileName(), nullptr);
    ASSERT_EQ(Reloaded->Matches().Count(), 1);
    // The form is pointed at the reloaded tournament, so names in the reloaded match resolve
    // against its own lists.
    Form->SetTournament(Reloaded.get());
    OpenExisting(Reloaded->Matches().Match(0));
    EXPECT_EQ(Snapshot(), Shown);
    EXPECT_EQ(PlayerTable(*Reloaded, siGoals), PlayerTable(T, siGoals));
    Form->reject();
}

namespace {

// Field labels the trace. Caption is the field name that the one expected syntax error line must
// start with. Type enters the typo into a form that already holds valid team names.
struct TTypo {
    const char* Field;
    std::string Caption; // of the message line
    std::function<void(MatchEditorTyping&)> Type;
};

} // namespace

TEST_F(MatchEditorTyping, ATypoInAnyFieldIsOneSyntaxErrorAndStoresNothing) {
    // A team statistic and a player statistic are added so the team statistics grid and the host
    // player statistics grid each have a column 1 to type into.
    TUserStat Stat;
    Stat.Name = "Corners";
    Stat.ShortName = "Co";
    T.Options().TeamStats().AddUserStat(Stat);
    Stat.Name = "Shots";
    Stat.ShortName = "Sh";
    T.Options().PlayerStats().AddUserStat(Stat);
    // A valid goal row is typed first, and then one column is overwritten, so the typo is the only
    // fault in that row.
    auto Goal = [](MatchEditorTyping& F, int Col, const QString& Text) {
        F.Row(F.Form->Grids->sgGoalGrid, 1, {"1", "0", "10", "H1"});
        F.Cell(F.Form->Grids->sgGoalGrid, Col, 1, Text);
    };
    auto Booking = [](MatchEditorTyping& F, int Col, const QString& Text) {
        F.Row(F.Form->Grids->sgBookings, 1, {"10", "H1"});
        F.Cell(F.Form->Grids->sgBookings, Col, 1, Text);
    };
    // H1 is put in row 1 of the host line-up, so the playing-time and statistics cells of that row
    // belong to a player.
    auto LineUp = [](MatchEditorTyping& F) { F.Cell(F.Form->Grids->sgHostLineUp, 0, 1, "H1"); };
    const std::vector<TTypo> Typos = {
        {"host team", "Host team", [](auto& F) { F.Clear(F.Form->edHostName); }},
        {"guest team", "Guest team", [](auto& F) { F.Type(F.Form->edGuestName, "A|B"); }},
        {"time", "Time", [](auto& F) { F.Type(F.Form->edTime, "25:99"); }},
        {"a letter outside the code page", "Referee",
         [](auto& F) {
             // The focus is set first so SendText reaches the combo's line edit. The text is sent
             // as text rather than typed with Type.
             F.Form->cbxMainReferee->setFocus();
             F.SendText(F.Form->cbxMainReferee->lineEdit(), QString::fromUtf8("\u03a9mega"));
         }},
        {"comment", "Comment",
         [](auto& F) {
             F.ShowPageOf(F.Form->meText);
             F.Form->meText->setFocus();
             F.SendText(F.Form->meText, QString::fromUtf8("\u03a9"));
         }},
        {"game structure", "Game structure",
         [](auto& F) { F.Type(F.Form->edGameStructure, "45:x"); }},
        {"attendance", "Attendance", [](auto& F) { F.Type(F.Form->edAttendance, "many"); }},
        {"capacity", "Capacity", [](auto& F) { F.Type(F.Form->edCapacity, "*"); }},
        {"referee", "Referee", [](auto& F) { F.Type(F.Form->cbxMainReferee, "Mr ?"); }},
        {"stadium", "Stadium", [](auto& F) { F.Type(F.Form->cbxStadium, "a|b"); }},
        {"goal score", "Goals", [Goal](auto& F) { Goal(F, 1, "one"); }},
        {"goal minute", "Goals", [Goal](auto& F) { Goal(F, 3, "9x"); }},
        {"scorer", "Goals", [Goal](auto& F) { Goal(F, 4, "H|1"); }},
        {"kind of goal", "Goals", [Goal](auto& F) { Goal(F, 8, "volley"); }},
        {"booking reason", "Bookings", [Booking](auto& F) { Booking(F, 3, "laughing"); }},
        {"card", "Bookings", [Booking](auto& F) { Booking(F, 4, "blue"); }},
        {"missed penalty", "Missed penalties",
         [](auto& F) {
             F.Row(F.Form->Grids->sgMPGrid, 1, {"10", "H1", QString(), "sky"});
         }},
        {"kick result", "Penalty shoot-out",
         [](auto& F) {
             // The shoot-out is checked first, because kicks count only while it is checked, and
             // an unchecked grid would hide the typo.
             F.Click(F.Form->chbOnPenalties);
             F.Row(F.Form->Grids->sgPenaltyGrid, 1, {"1", "0", "H1", "over"});
         }},
        {"appearance", "Host line-up",
         [LineUp](auto& F) {
             LineUp(F);
             F.Cell(F.Form->Grids->sgHostLineUp, 1, 1, "late");
         }},
        {"time on the pitch", "Host line-up",
         [LineUp](auto& F) {
             LineUp(F);
             // In the playing-time grid, column 1 holds the time on the pitch and column 3 the
             // minutes played. Here the time on the pitch is an unfinished interval.
             F.Cell(F.Form->Grids->sgHostPlayingTime, 1, 1, "[1,");
         }},
        {"minutes played", "Host line-up",
         [LineUp](auto& F) {
             LineUp(F);
             F.Cell(F.Form->Grids->sgHostPlayingTime, 3, 1, "ninety");
         }},
        {"player statistic", "Host line-up",
         [LineUp](auto& F) {
             LineUp(F);
             F.Cell(F.Form->Grids->sgHostStats, 1, 1, "x");
         }},
        {"team statistic", "Team statistics",
         [](auto& F) { F.Cell(F.Form->Grids->sgTeamStats, 1, 1, "lots"); }},
    };
    // Each typo gets a new form with valid team names. Dialogs.Errors is cleared, so the checks
    // see only this typo's findings.
    for (const TTypo& Typo : Typos) {
        SCOPED_TRACE(Typo.Field);
        Dialogs.Errors.clear();
        OpenNew();
        Type(Form->edHostName, "Host");
        Type(Form->edGuestName, "Guest");
        Typo.Type(*this);
        Click(Form->btAdd);
        int SyntaxErrors = 0;
        // rfind with a start position of 0 is a prefix test, so only lines that begin with the tag
        // are counted.
        for (const std::string& Line : MessageLines())
            SyntaxErrors += Line.rfind("[Syntax Error] ", 0) == 0;
        EXPECT_EQ(SyntaxErrors, 1) << AllLines();
        EXPECT_TRUE(HasLine("[Syntax Error] " + Typo.Caption + ": ")) << AllLines();
        EXPECT_EQ(Dialogs.Errors,
                  std::vector<std::string>{"The match cannot be added because of errors."});
        // A refused Add switches to the messages page and leaves the form open with nothing
        // stored.
        EXPECT_EQ(Form->pcMain->currentWidget(), Form->tsMessages);
        EXPECT_TRUE(Form->isVisible());
        EXPECT_EQ(T.Matches().Count(), 0);
        Form->reject();
    }
    // The count of 2 is the fixture's Host and Guest. Names such as "A|B" from the refused matches
    // must not be added to any list.
    EXPECT_EQ(T.Teams().Count(), 2) << "no name of a refused match enters the tournament";
    EXPECT_EQ(T.Referees().Count() + T.Stadiums().Count(), 0);
}

// A name with letters the code page cannot hold opens no box while it is typed and enters no
// list when the match is stored: the cell keeps it as typed and the store reports it once.
TEST_F(MatchEditorTyping, ANameOutsideTheCodePageStaysInItsCellAndIsOneSyntaxError) {
    OpenNew();
    Type(Form->edHostName, "Host");
    Type(Form->edGuestName, "Guest");
    TKVTStringGrid* LineUp = Form->Grids->sgHostLineUp;
    ShowPageOf(LineUp);
    LineUp->setFocus();
    // Column 0 of row 1 is the first player's name. F2 opens the cell editor, the text is sent,
    // and Return ends the edit.
    LineUp->SetCol(0);
    LineUp->SetRow(1);
    const QString Name = QString::fromUtf8("Mand\u017euki\u0107");
    QTest::keyClick(Target(LineUp), Qt::Key_F2);
    SendText(Target(LineUp), Name);
    QTest::keyClick(Target(LineUp), Qt::Key_Return);
    // Ending the edit with a name the code page cannot hold must not raise an error box. The text
    // stays in the cell.
    EXPECT_TRUE(Dialogs.Errors.empty());
    EXPECT_EQ(LineUp->CellText(0, 1), Name);
    // The player count is kept so the refused Add can be shown to add no player.
    const int Players = T.Players().Count();

    Click(Form->btAdd);
    int SyntaxErrors = 0;
    for (const std::string& Line : MessageLines())
        SyntaxErrors += Line.rfind("[Syntax Error] ", 0) == 0;
    EXPECT_EQ(SyntaxErrors, 1) << AllLines();
    EXPECT_TRUE(HasLine("[Syntax Error] Host line-up: ")) << AllLines();
    EXPECT_EQ(Dialogs.Errors,
              std::vector<std::string>{"The match cannot be added because of errors."});
    EXPECT_EQ(T.Players().Count(), Players);
    EXPECT_EQ(LineUp->CellText(0, 1), Name);
    Form->reject();
}

// A header field with a letter the code page cannot hold: the store's message page names the
// field and quotes the text as typed; the last line-up, which looks the team up by that name,
// says so in its box, showing the header page with the focus on the name.
TEST_F(MatchEditorTyping, AHeaderTextOutsideTheCodePageIsQuotedAsTyped) {
    // Every field below is given this same text, and the expected messages quote it unchanged.
    const QString Typed = QString::fromUtf8("St\u00e4dte");
    // Add refuses the match, and the message page quotes the text under the field's caption.
    auto ExpectAddRefusedQuoting = [&](const char* Caption) {
        Dialogs.Errors.clear();
        Click(Form->btAdd);
        EXPECT_EQ(Dialogs.Errors,
                  std::vector<std::string>{"The match cannot be added because of errors."});
        const QString Line = QString("[Syntax Error] ") + Caption + ": The text \"" + Typed +
                             "\" holds a character that the program's code page cannot store.";
        EXPECT_TRUE(Form->meMessages->toPlainText().split('\n').contains(Line))
            << Form->meMessages->toPlainText().toStdString();
        Form->reject();
    };
    const struct {
        QWidget* Field;
        const char* Caption;
    } Cases[] = {
        {Form->edHostName, "Host team"},
        {Form->cbxStadium, "Stadium"},
        {Form->cbxSecondReferee, "Assistant referee 2"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Caption);
        OpenNew();
        Type(Form->edHostName, "Host");
        Type(Form->edGuestName, "Guest");
        // For a combo the text goes into its line edit. Any other field in Cases is taken to be a
        // line edit itself.
        auto* Combo = qobject_cast<QComboBox*>(C.Field);
        QLineEdit* Edit = Combo ? Combo->lineEdit() : qobject_cast<QLineEdit*>(C.Field);
        Edit->setFocus();
        // Selecting all first lets the text replace what the field held, such as the host name
        // typed above.
        Edit->selectAll();
        SendText(Edit, Typed);
        ExpectAddRefusedQuoting(C.Caption);
    }

    // A name typed into a grid cell is quoted the same way, named by its grid.
    const struct {
        // Member pointers are resolved against Form->Grids inside the loop, so each case reaches
        // its grid in the form as it is then.
        TKVTStringGrid* TMatchGrids::*Grid;
        int Col;
        const char* Caption;
    } Cells[] = {
        {&TMatchGrids::sgHostLineUp, 0, "Host line-up"},
        {&TMatchGrids::sgGuestLineUp, 0, "Guest line-up"},
        {&TMatchGrids::sgGoalGrid, 4, "Goals"},
        {&TMatchGrids::sgGoalGrid, 5, "Goals"},
        {&TMatchGrids::sgBookings, 2, "Bookings"},
        {&TMatchGrids::sgMPGrid, 3, "Missed penalties"},
    };
    for (const auto& C : Cells) {
        SCOPED_TRACE(std::string(C.Caption) + " column " + std::to_string(C.Col));
        OpenNew();
        Type(Form->edHostName, "Host");
        Type(Form->edGuestName, "Guest");
        TKVTStringGrid* Grid = Form->Grids.get()->*C.Grid;
        ShowPageOf(Grid);
        Grid->setFocus();
        Grid->SetCol(C.Col);
        Grid->SetRow(1);
        QTest::keyClick(Target(Grid), Qt::Key_F2);
        SendText(Target(Grid), Typed);
        QTest::keyClick(Target(Grid), Qt::Key_Return);
        ExpectAddRefusedQuoting(C.Caption);
    }

    // Only the guest name is typed in the normal way. The host name field gets the unstorable text
    // alone.
    OpenNew();
    Type(Form->edGuestName, "Guest");
    Form->edHostName->setFocus();
    SendText(Form->edHostName, Typed);
    Form->pcMain->setCurrentWidget(Form->tsLineUps);
    Dialogs.Errors.clear();
    // The last-line-up button needs the host team by name. It names the field in an error box,
    // switches back to the header page and puts the focus on the host name.
    Click(Form->btLastHostLU);
    EXPECT_EQ(Dialogs.Errors, std::vector<std::string>{
                                  "The text \"St\u00e4dte\" in the field \"Host team\" holds a "
                                  "character that the program's code page cannot store."});
    EXPECT_EQ(Form->pcMain->currentWidget(), Form->tsHeader);
    EXPECT_EQ(QApplication::focusWidget(), Form->edHostName);
    Form->reject();
}

TEST_F(MatchEditorTyping, EachFindingOfTheCheckAppearsOnItsCase) {
    using F = MatchEditorTyping;
    auto Goals = [](F& E) { return E.Form->Grids->sgGoalGrid; };
    auto HostLU = [](F& E) { return E.Form->Grids->sgHostLineUp; };
    // Each case holds a trace name, a text the message page must contain, and the smallest input
    // that produces that finding.
    const std::vector<std::tuple<const char*, std::string, std::function<void(F&)>>> Cases = {
        {"more goals than the score", "[Data Error] Goals: More goals are recorded than the final",
         [=](F& E) {
             E.Row(Goals(E), 1, {"1", "0", "10", "H1"});
         }},
        {"goals missing", "[Warning] Goals: Goals of the host team are missing",
         [=](F& E) {
             E.Spin(E.Form->edHostScore, 2);
             E.Row(Goals(E), 1, {"1", "0", "10", "H1"});
         }},
        {"running score above the final", "The score exceeds the final score",
         [=](F& E) {
             E.Spin(E.Form->edHostScore, 1);
             E.Row(Goals(E), 1, {"2", "0", "10", "H1"});
         }},
        {"a player in both line-ups", "[Data Error] Line-ups: H1 plays for both teams at the",
         [=](F& E) {
             E.Cell(HostLU(E), 0, 1, "H1");
             E.Cell(E.Form->Grids->sgGuestLineUp, 0, 1, "H1");
         }},
        {"a player twice in a goal", "A player is named twice in the goal",
         [=](F& E) {
             E.Spin(E.Form->edHostScore, 1);
             E.Row(Goals(E), 1, {"1", "0", "10", "H1", "H1"});
         }},
        {"a minute beyond the match", "Invalid minute: 100",
         [](F& E) {
             E.Row(E.Form->Grids->sgBookings, 1, {"100", "H1"});
         }},
        {"own game structure", "[Warning] Information: The game structure is set by hand",
         [](F& E) { E.Type(E.Form->edGameStructure, "40:40"); }},
        {"duration against the structure", "The playing time does not fit the game structure",
         [](F& E) { E.Spin(E.Form->edGameDuration, 70); }},
        {"minutes played by hand", "Minutes played of H1 are set by hand",
         [=](F& E) {
             E.Cell(HostLU(E), 0, 1, "H1");
             E.Cell(E.Form->Grids->sgHostPlayingTime, 3, 1, "90");
         }},
        {"time on the pitch by hand", "Time on the pitch of H1 is set by hand",
         [=](F& E) {
             E.Cell(HostLU(E), 0, 1, "H1");
             E.Cell(E.Form->Grids->sgHostPlayingTime, 1, 1, "[1,90]");
         }},
        {"a new player", "[Hint] Goals: New item in item list: Newman",
         [=](F& E) {
             E.Spin(E.Form->edHostScore, 1);
             E.Row(Goals(E), 1, {"1", "0", "10", "Newman"});
         }},
    };
    for (const auto& [Name, Finding, Enter] : Cases) {
        SCOPED_TRACE(Name);
        OpenNew();
        Type(Form->edHostName, "Host");
        Type(Form->edGuestName, "Guest");
        Enter(*this);
        // Ctrl+7 shows the messages page, as the Ctrl-key test shows. The finding must appear both
        // among the message lines and in the page's plain text.
        QTest::keyClick(Form->pcMain, Qt::Key_7, Qt::ControlModifier);
        EXPECT_EQ(Form->pcMain->currentWidget(), Form->tsMessages);
        EXPECT_TRUE(HasLine(Finding)) << AllLines();
        EXPECT_NE(FromQString(Form->meMessages->toPlainText()).find(Finding), std::string::npos);
        Form->reject();
    }
}

class MatchEditorStored : public MatchEditorFixture {
public:
    // A match in stage 0 between the tournament's first two teams is built with the score parsed
    // from the text as host:guest. It is put into the list in sorted order.
    TMatch* Stored(const std::string& Score = "1:0") {
        TKVTOwner<TMatch> M = TMatch::CreateForStage(&T.Matches(), T.Stages().Stage(0));
        M->HostTeam = T.Teams().Team(0);
        M->GuestTeam = T.Teams().Team(1);
        M->Score = MakeScore(ParseGoals(Score.substr(0, Score.find(':')), 1),
                             ParseGoals(Score.substr(Score.find(':') + 1), 1));
        M->Date = TPackedDate{2024, 5, 1};
        // The raw pointer is taken before the move, because M no longer holds the match once
        // AddSorted has taken ownership.
        TMatch* Raw = M.get();
        T.Matches().AddSorted(std::move(M));
        return Raw;
    }
};

TEST_F(MatchEditorStored, CancelAsksOnlyAfterAChangeAndKeepsTheMatch) {
    TMatch* M = Stored();
    OpenExisting(M);
    EXPECT_EQ(Form->windowTitle(), "Edit match");
    EXPECT_TRUE(Form->btReplace->isEnabled());
    Spin(Form->edGuestScore, 3);
    EXPECT_TRUE(Form->Modified());

    // The answer No leaves the editor open with its input, and the stored match is untouched.
    Dialogs.ConfirmAnswer = false;
    QTest::keyClick(Form.get(), Qt::Key_Escape);
    EXPECT_EQ(Dialogs.Confirms,
              std::vector<std::string>{"Close the editor and drop the changes?"});
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->edGuestScore->value(), 3) << "the input stays";

    // With Yes, Cancel closes the editor without storing. The list still holds the same match
    // object with its old score.
    Dialogs.ConfirmAnswer = true;
    Click(Form->btCancel);
    EXPECT_FALSE(Form->isVisible());
    ASSERT_EQ(T.Matches().Count(), 1);
    EXPECT_EQ(T.Matches().Match(0), M);
    EXPECT_EQ(ScoreToText(M->Score), "1:0");

    // Nothing changed: nothing to ask.
    OpenExisting(M);
    Form->close();
    // Closing an unchanged editor asks nothing, so the count of confirmations stays at the two
    // from above.
    EXPECT_EQ(Dialogs.Confirms.size(), 2u);
    EXPECT_FALSE(Form->isVisible());
}

// Escape then Return must not drop a typed match: the question to drop it defaults to No.
TEST_F(MatchEditorStored, ReturnAloneAnswersTheDropQuestionWithNoAndKeepsTheTypedMatch) {
    TMatch* M = Stored();
    const struct {
        const char* Way;
        bool New;
        std::function<void()> Cancel;
    } Cases[] = {
        {"Escape on a new match", true,
         [&] { QTest::keyClick(Form->edHostName, Qt::Key_Escape); }},
        {"Escape", false, [&] { QTest::keyClick(Form.get(), Qt::Key_Escape); }},
        {"Cancel", false, [&] { Click(Form->btCancel); }},
        {"close box", false, [&] { Form->close(); }},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Way);
        // A new match is changed by typing the host name. An existing one is changed through the
        // guest score. Either way there is something to drop.
        if (C.New) {
            OpenNew();
            Type(Form->edHostName, "Host");
        } else {
            OpenExisting(M);
            Spin(Form->edGuestScore, 3);
        }
        // AnsweredByReturn runs the cancel action while answering with Return, and returns the
        // questions asked. Exactly one question must come up, and the form must stay open with the
        // input kept.
        const std::vector<std::string> Asked = AnsweredByReturn(C.Cancel, Dialogs);
        EXPECT_EQ(Asked, std::vector<std::string>{"Close the editor and drop the changes?"});
        EXPECT_TRUE(Form->isVisible());
        if (C.New) {
            EXPECT_EQ(Form->edHostName->text(), "Host");
        } else {
            EXPECT_EQ(Form->edGuestScore->value(), 3);
        }
        // A Yes answer set by the test lets reject close the form before the next case opens it
        // again.
        Dialogs.ConfirmAnswer = true;
        Form->reject();
        ASSERT_FALSE(Form->isVisible());
    }
}

TEST_F(MatchEditorStored, ReplaceAsksOnWarningsThenSwapsTheMatchForItsViews) {
    TMatch* Old = Stored();
    OpenExisting(Old);
    Spin(Form->edGuestScore, 2);
    // The changed score raises one warning. Answering No keeps the editor open on the messages
    // page, and the old match stays in place with its old score.
    Dialogs.WarningAnswer = false;
    Click(Form->btReplace);
    EXPECT_EQ(Dialogs.Warnings.size(), 1u);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->pcMain->currentWidget(), Form->tsMessages);
    EXPECT_EQ(T.Matches().Match(0), Old);
    EXPECT_EQ(ScoreToText(Old->Score), "1:0");

    Dialogs.WarningAnswer = true;
    // With Yes, the old match is replaced by a new object. The single move recorded in Dialogs
    // names the new match as its second element, and the file on disk holds the new score.
    Click(Form->btReplace);
    EXPECT_FALSE(Form->isVisible());
    ASSERT_EQ(T.Matches().Count(), 1);
    TMatch* New = T.Matches().Match(0);
    EXPECT_NE(New, Old);
    ASSERT_EQ(Dialogs.Moves.size(), 1u);
    EXPECT_EQ(Dialogs.Moves[0].second, New);
    EXPECT_EQ(ScoreToText(New->Score), "1:2");
    std::unique_ptr<TTournament> Reloaded = TTournament::LoadFromFile(T.FileName(), nullptr);
    EXPECT_EQ(ScoreToText(Reloaded->Matches().Match(0)->Score), "1:2") << "committed";
}

TEST_F(MatchEditorStored, ValuesTheControlsCannotShowAreKeptUntilChanged) {
    TMatch* M = Stored();
    // These values are set directly on the match and cannot be shown by the controls: an unknown
    // host score, a playing time of 255, technical results with tech scores of 12, and an unknown
    // shoot-out score.
    M->Score = MakeScore(UnknownGoals, 1);
    M->PlayingTime = 255;
    M->State = msTechnical;
    M->HostResult = 1;
    M->GuestResult = 3;
    M->HostTechScore = MakeScore(12, 0);
    M->GuestTechScore = MakeScore(0, 12);
    M->Shootout = true;
    M->PenShootout.Score = MakeScore(UnknownGoals, UnknownGoals);
    OpenExisting(M);
    EXPECT_EQ(Form->edHostScore->text(), "?");
    EXPECT_EQ(Form->edOnPenaltiesHost->text(), "?");
    // Host result 1 and guest result 3 show as the plus-minus button, the same pair that the
    // technical-result test expects from that button.
    EXPECT_TRUE(Form->rbPlusMinus->isChecked());
    // Only the time is changed, so the replace must carry every value that was not shown through
    // unchanged.
    Type(Form->edTime, "20:00");
    Click(Form->btReplace);
    ASSERT_FALSE(Form->isVisible()) << AllLines();
    TMatch* New = T.Matches().Match(0);
    EXPECT_EQ(ScoreToText(New->Score), "?:1");
    EXPECT_EQ(New->PlayingTime, 255);
    EXPECT_EQ(ScoreToText(New->HostTechScore), "12:0");
    EXPECT_EQ(ScoreToText(New->GuestTechScore), "0:12");
    EXPECT_EQ(ScoreToText(New->PenShootout.Score), "?:?");

    OpenExisting(New);
    // Touching the host score and the plus-minus combo makes the editor write them. The unknown
    // score gives way to 2:1, and one Down step gives the tech score 1:0.
    Spin(Form->edHostScore, 2);
    Form->cbxPlusMinus->setFocus();
    QTest::keyClick(Form->cbxPlusMinus, Qt::Key_Down);
    Click(Form->btReplace);
    ASSERT_FALSE(Form->isVisible()) << AllLines();
    EXPECT_EQ(ScoreToText(T.Matches().Match(0)->Score), "2:1");
    EXPECT_EQ(ScoreToText(T.Matches().Match(0)->HostTechScore), "1:0");

    // A state the status list does not offer.
    T.Matches().Match(0)->State = msPlayedOther;
    OpenExisting(T.Matches().Match(0));
    Click(Form->btReplace);
    ASSERT_FALSE(Form->isVisible()) << AllLines();
    EXPECT_EQ(T.Matches().Match(0)->State, msPlayedOther);
}

TEST_F(MatchEditorStored, TheTechnicalResultButtonsGiveTheirScoresAndComeBack) {
    // Each case holds a button and its combo as member pointers, the number of Down steps in the
    // combo, and the expected results and tech scores. For minus-minus, the guest combo is stepped
    // while the host combo must also be shown.
    struct TCase {
        QRadioButton* TfrmEditMatch::*Button;
        QComboBox* TfrmEditMatch::*Combo;
        int Steps;
        std::uint8_t HostResult, GuestResult;
        const char* HostScore;
        const char* GuestScore;
    };
    const std::vector<TCase> Cases = {
        {&TfrmEditMatch::rbPlusMinus, &TfrmEditMatch::cbxPlusMinus, 3, 1, 3, "3:0", "0:3"},
        {&TfrmEditMatch::rbEqualEqual, &TfrmEditMatch::cbxEqualEqual, 2, 2, 2, "2:2", "2:2"},
        {&TfrmEditMatch::rbMinusPlus, &TfrmEditMatch::cbxMinusPlus, 10, 3, 1, "0:10", "10:0"},
        {&TfrmEditMatch::rbMinusMinus, &TfrmEditMatch::cbxMinusMinusGuest, 1, 3, 3, "0:0", "0:1"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.HostScore);
        TMatch* M = Stored();
        OpenExisting(M);
        Form->cbxMatchStatus->setFocus();
        // Two Down steps from the match's status reach msTechnical, as the slide test asserts, and
        // this shows the technical options panel.
        QTest::keyClick(Form->cbxMatchStatus, Qt::Key_Down);
        QTest::keyClick(Form->cbxMatchStatus, Qt::Key_Down);
        ASSERT_TRUE(Form->pnTechnicalOptions->isVisible());
        Click((*Form).*C.Button);
        QComboBox* Combo = (*Form).*C.Combo;
        EXPECT_TRUE(Combo->isVisible());
        EXPECT_EQ(Form->cbxMinusMinusHost->isVisible(), C.Button == &TfrmEditMatch::rbMinusMinus);
        Combo->setFocus();
        for (int I = 0; I < C.Steps; ++I)
            QTest::keyClick(Combo, Qt::Key_Down);
        Click(Form->btReplace);
        ASSERT_FALSE(Form->isVisible()) << AllLines();
        TMatch* New = T.Matches().Match(T.Matches().Count() - 1);
        EXPECT_EQ(New->State, msTechnical);
        EXPECT_EQ(New->HostResult, C.HostResult);
        EXPECT_EQ(New->GuestResult, C.GuestResult);
        EXPECT_EQ(ScoreToText(New->HostTechScore), C.HostScore);
        EXPECT_EQ(ScoreToText(New->GuestTechScore), C.GuestScore);

        // The stored match is opened again. It must show the same button checked and the combo at
        // the index that Steps reached.
        OpenExisting(New);
        EXPECT_TRUE(((*Form).*C.Button)->isChecked());
        EXPECT_EQ(Combo->currentIndex(), C.Steps);
        Form->reject();
    }
}

TEST_F(MatchEditorStored, AMatchWithMoreEventsThanRowsIsNotOpened) {
    TMatch* M = Stored("40:0");
    // Forty goals are more than the goal grid's rows. PrepareEdit refuses with an error that
    // mentions more events and leaves the match's goals as they were.
    for (int I = 0; I < 40; ++I)
        M->Goals.emplace_back();
    EXPECT_FALSE(Form->PrepareEdit(false, M));
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_NE(Dialogs.Errors[0].find("more events"), std::string::npos);
    EXPECT_EQ(M->Goals.size(), 40u);
}

TEST_F(MatchEditorStored, NamesFollowTheirPlaceholdersAndNewOnesWaitForTheStore) {
    // A referee with a 30-letter name exists. Typing that name plus one more letter still picks
    // this referee as the first assistant, as the check of AssistantReferee1 shows.
    const std::string Thirty(30, 'R');
    T.Referees().AddNew(Thirty);
    OpenNew();
    Type(Form->edHostName, "Host");
    Type(Form->edGuestName, "Guest");
    Type(Form->cbxFirstReferee, QString::fromStdString(Thirty + "X"));
    Type(Form->cbxSecondReferee, "*");
    Spin(Form->edHostScore, 2);
    TKVTStringGrid* Goals = Form->Grids->sgGoalGrid;
    Row(Goals, 1, {"1", "0", "10", "Newman"});
    // Row 2 names Oldman as assistant, and the next line clears the cell. Only the hint for Newman
    // remains, because a new name that is typed over is forgotten.
    Row(Goals, 2, {"2", "0", "20", "Newman", "Oldman"});
    Cell(Goals, 5, 2, "");
    int Hints = 0;
    for (const std::string& L : MessageLines())
        Hints += L.rfind("[Hint]", 0) == 0;
    EXPECT_EQ(Hints, 1) << AllLines();
    EXPECT_FALSE(HasLine("Oldman")) << "a new name typed over is forgotten";
    const TMatch* C = Form->CompiledMatch();
    EXPECT_EQ(C->MainReferee, TReferee::Null());
    EXPECT_EQ(C->AssistantReferee1, T.Referees().Item(0));
    EXPECT_FALSE(C->AssistantReferee2->IsValid());
    // Both goals name Newman and share one placeholder scorer. Until Add, FindByName gives only an
    // invalid item.
    EXPECT_EQ(C->Goals[0].Scorer(), C->Goals[1].Scorer());
    EXPECT_EQ(T.Players().FindByName("Newman")->IsValid(), false);

    const int Before = T.Players().Count();
    Click(Form->btAdd);
    ASSERT_FALSE(Form->isVisible()) << AllLines();
    TItem* Newman = T.Players().FindByName("Newman");
    ASSERT_TRUE(Newman->IsValid());
    // Add creates Newman with the next free Id, which equals the player count before the store,
    // and the stored goal refers to him.
    EXPECT_EQ(Newman->Id(), Before);
    EXPECT_EQ(T.Players().Count(), Before + 1);
    EXPECT_EQ(T.Matches().Match(0)->Goals[1].Scorer(), Newman);
}

TEST_F(MatchEditorStored, ImportFillsTheFieldsFromTheKeyLists) {
    // Each import value is keyed by a path of fields. Indexed entries such as Goal[2] are numbered
    // from 1, and TImportCounts gives the declared number of each list.
    TImportValues Values = {
        {"Date.Day", "31"},
        {"Date.Month", "2"},
        {"Date.Year", "2024"},
        {"HostTeam", "Host"},
        {"GuestTeam", "Guest"},
        {"Result.Host", "150"},
        {"Result.Guest", "1"},
        {"Officials.MainReferee.Name", "Ref"},
        {"Location.Stadium", "Arena"},
        {"Goals.Goal[1].Score.Host", "2"},
        {"Goals.Goal[1].Score.Guest", "0"},
        {"Goals.Goal[1].Scorer", "H2"},
        {"Goals.Goal[2].Side", "H"},
        {"Goals.Goal[2].Score.Host", "1"},
        {"Goals.Goal[2].Score.Guest", "0"},
        {"Goals.Goal[2].Scorer", "H1"},
        {"Goals.Goal[2].Assistant[3]", "H3"},
        {"Goals.Goal[3].Side", "sideways"},
        {"Bookings.YellowCard[1].Player", "G1"},
        {"Bookings.YellowCard[1].Minute", "30"},
        {"Bookings.RedCard[1].Player", "G2"},
        {"Bookings.RedCard[1].Minute", "80"},
        {"HostLineUp.Player[1].Name", "H1"},
        {"HostLineUp.Player[2].Name", "H2"},
        {"HostLineUp.Player[2].AppearedAs", "60"},
    };
    TImportCounts Counts = {{"Goals.Goal", 40},
                            {"Bookings.YellowCard", 1},
                            {"Bookings.RedCard", 1},
                            {"HostLineUp.Player", 2}};
    Form->PrepareImport(Values, Counts);
    Show();
    const TSettings& S = *GlobalSettings();
    // 31 February cannot be a date, so the date field keeps its default.
    EXPECT_EQ(Form->dtpDate->GetDate().Day, 1) << "an impossible date keeps the default";
    // The host result of 150 is shown as 99 in the score field.
    EXPECT_EQ(Form->edHostScore->value(), 99);
    EXPECT_EQ(Form->edGameDuration->value(), 90);
    EXPECT_EQ(Form->cbxMainReferee->currentText(), "Ref");
    TKVTStringGrid* Goals = Form->Grids->sgGoalGrid;
    // The goals are sorted by running score. Goal[2] at 1:0 fills row 1, with its side and its
    // third assistant in column 7. Goal[1] at 2:0 fills row 2 with no side. Goal[3] has no score
    // and fills row 3.
    EXPECT_EQ(Goals->Cells(4, 1), "H1") << "sorted by the running score";
    EXPECT_EQ(Goals->Cells(0, 1), S.GetSideText(sdHost));
    EXPECT_EQ(Goals->Cells(7, 1), "H3");
    EXPECT_EQ(Goals->Cells(4, 2), "H2");
    EXPECT_EQ(Goals->Cells(0, 2), "");
    // "sideways" is not a side, so the cell shows the text for no side.
    EXPECT_EQ(Goals->Cells(0, 3), S.GetSideText(sdNone)) << "a side that does not convert";
    // Only three goals were given, so the declared count of 40 adds no rows.
    EXPECT_EQ(Form->CompiledMatch()->Goals.size(), 3u);
    TKVTStringGrid* Bookings = Form->Grids->sgBookings;
    EXPECT_EQ(Bookings->Cells(2, 1), "G1");
    // The yellow card's card cell stays empty, which stands for yellow, while the red card shows
    // its short text.
    EXPECT_EQ(Bookings->Cells(4, 1), "");
    EXPECT_EQ(Bookings->Cells(2, 2), "G2");
    EXPECT_EQ(Bookings->Cells(4, 2), S.GetCardShortText(cdRedCard));
    EXPECT_EQ(Form->Grids->sgHostLineUp->Cells(1, 2), "60");
    EXPECT_EQ(Form->windowTitle(), "New match");
    EXPECT_FALSE(Form->btReplace->isEnabled());
    Form->reject();

    TImportValues Many;
    for (int I = 1; I <= 40; ++I)
        Many["Goals.Goal[" + std::to_string(I) + "].Minute"] = std::to_string(I);
    // Forty goals with minutes 1 to 40 are imported. Only the rows the grid holds are kept, so 29
    // goals compile, and the duration stays at 90.
    Form->PrepareImport(Many, {{"Goals.Goal", 40}});
    EXPECT_EQ(Form->CompiledMatch()->Goals.size(), 29u) << "rows beyond the grid are dropped";
    EXPECT_EQ(Form->edGameDuration->value(), 90);
}

TEST_F(MatchEditorStored, ASecondYellowCardIsRecordedAsRed) {
    OpenNew();
    Type(Form->edHostName, "Host");
    Type(Form->edGuestName, "Guest");
    TKVTStringGrid* Bookings = Form->Grids->sgBookings;
    Row(Bookings, 1, {"30", "H1"});
    Row(Bookings, 2, {"20", "G1"});
    // H1's second booking, in row 3, compiles to a red card. The rows are not in minute order, and
    // G1's yellow between them counts only for G1.
    Row(Bookings, 3, {"60", "H1"});
    const TBookings& Compiled = Form->CompiledMatch()->Bookings;
    ASSERT_EQ(Compiled.size(), 3u);
    EXPECT_EQ(Compiled[0].Card, cdYellowCard);
    EXPECT_EQ(Compiled[1].Card, cdYellowCard);
    EXPECT_EQ(Compiled[2].Card, cdRedCard);
}

TEST_F(MatchEditorStored, EachRefereeFieldTakesNobodyAndTheUnknownRefereeThroughTheFile) {
    struct TField {
        const char* Name;
        QComboBox* TfrmEditMatch::*Combo;
        TReferee* TMatch::*Slot;
    };
    // Three fields are each tried with three texts, nine matches in all. Empty text and "?" give
    // the Null referee, "*" gives the Special referee, and no text adds a referee.
    const std::vector<TField> Fields = {
        {"main", &TfrmEditMatch::cbxMainReferee, &TMatch::MainReferee},
        {"first assistant", &TfrmEditMatch::cbxFirstReferee, &TMatch::AssistantReferee1},
        {"second assistant", &TfrmEditMatch::cbxSecondReferee, &TMatch::AssistantReferee2},
    };
    struct TTyped {
        QString Text;
        TReferee* Expected;
    };
    const std::vector<TTyped> Texts = {
        {"", TReferee::Null()}, {"?", TReferee::Null()}, {"*", TReferee::Special()}};
    // Each match has a host score of its own, by which it is found in the reloaded file.
    std::vector<std::pair<int, const TTyped*>> Stored;
    int Score = 0;
    for (const TField& F : Fields)
        for (const TTyped& Typed : Texts) {
            SCOPED_TRACE(std::string(F.Name) + " \"" + Typed.Text.toStdString() + "\"");
            OpenNew();
            Type(Form->edHostName, "Host");
            Type(Form->edGuestName, "Guest");
            // Each match gets a host score of its own, 1 to 9, in the order field by field, then
            // text by text.
            Spin(Form->edHostScore, ++Score);
            QComboBox* Combo = (*Form).*(F.Combo);
            if (Typed.Text.isEmpty())
                Clear(Combo->lineEdit());
            else
                Type(Combo, Typed.Text);
            Click(Form->btAdd);
            ASSERT_FALSE(Form->isVisible()) << AllLines();
            EXPECT_EQ(T.Referees().Count(), 0);
            // The other referee fields of the same match must stay Null. The match is found again
            // by its unique host score.
            for (const TField& Other : Fields) {
                const TMatch* M = nullptr;
                for (int I = 0; I < T.Matches().Count(); ++I)
                    if (FirstGoals(T.Matches().Match(I)->Score) == Score)
                        M = T.Matches().Match(I);
                ASSERT_NE(M, nullptr);
                EXPECT_EQ(M->*(Other.Slot), &Other == &F ? Typed.Expected : TReferee::Null())
                    << Other.Name;
            }
            Stored.emplace_back(Score, &Typed);
        }

    std::unique_ptr<TTournament> Reloaded = TTournament::LoadFromFile(T.FileName(), nullptr);
    ASSERT_EQ(Reloaded->Matches().Count(), 9);
    Form->SetTournament(Reloaded.get());
    for (int I = 0; I < Reloaded->Matches().Count(); ++I) {
        TMatch* M = Reloaded->Matches().Match(I);
        // The host score gives the case back. For example, a score of 5 gives Index 4, field 4/3 =
        // 1 (the first assistant), and Stored[4], the text "?".
        const int Index = FirstGoals(M->Score) - 1;
        const TField& F = Fields[static_cast<std::size_t>(Index / 3)];
        const TTyped& Typed = *Stored[static_cast<std::size_t>(Index)].second;
        SCOPED_TRACE(std::string(F.Name) + " \"" + Typed.Text.toStdString() + "\" reloaded");
        EXPECT_EQ(M->*(F.Slot), Typed.Expected);
        // Shown again, the field gives the same referee.
        OpenExisting(M);
        // The reopened form compiles the shown field back to the same referee, so the editor can
        // both show and read each of the three values.
        EXPECT_EQ(Form->CompiledMatch()->*(F.Slot), Typed.Expected);
        Form->reject();
    }
}

TEST_F(MatchEditorStored, AListEntryClickedGoesIntoTheLastFieldAndTheFocusMovesOn) {
    OpenNew();
    auto ClickEntry = [](QListWidget* List, const QString& Text) {
        const QList<QListWidgetItem*> Items = List->findItems(Text, Qt::MatchExactly);
        ASSERT_EQ(Items.size(), 1);
        List->scrollToItem(Items[0]);
        QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                          List->visualItemRect(Items[0]).center());
    };
    Form->edHostName->setFocus();
    EXPECT_EQ(Form->pcLists->currentWidget(), Form->lbxAllTeams);
    // Clicking an entry fills the field that had the focus and moves the focus on. The host name
    // is followed by the guest name, and the click marks the form modified.
    ClickEntry(Form->lbxAllTeams, "Host");
    EXPECT_EQ(Form->edHostName->text(), "Host");
    EXPECT_EQ(QApplication::focusWidget(), Form->edGuestName);
    ClickEntry(Form->lbxAllTeams, "Guest");
    EXPECT_EQ(Form->edGuestName->text(), "Guest");
    EXPECT_TRUE(Form->Modified());
    EXPECT_EQ(Form->lbModified->text(), "Modified");

    TKVTStringGrid* Goals = Form->Grids->sgGoalGrid;
    ShowPageOf(Goals);
    Goals->setFocus();
    Goals->SetCol(4);
    Goals->SetRow(1);
    // Editing the scorer cell brings up the list of all players. A clicked entry fills that cell
    // and moves to the next row.
    QTest::keyClick(Goals, Qt::Key_F2);
    EXPECT_EQ(Form->pcLists->currentWidget(), Form->lbxAllPlayers);
    ClickEntry(Form->lbxAllPlayers, "H2");
    EXPECT_EQ(Goals->Cells(4, 1), "H2");
    EXPECT_EQ(Goals->Row(), 2);
    EXPECT_EQ(Form->CompiledMatch()->Goals.size(), 1u);
}

// The derived sides of the typed goals are drawn as silver suggestions. With KVT_SCREENSHOTS
// naming a folder, the editor is saved there as pictures.
TEST_F(MatchEditorTyping, DerivedValuesAreShownAsSilverSuggestions) {
    OpenNew();
    TypeCupTie();
    QTest::keyClick(Form->pcMain, Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    TKVTStringGrid* Goals = Form->Grids->sgGoalGrid;
    // The grid is scrolled back to column 0, because the typing above may have scrolled the side
    // column out of view.
    Goals->SetLeftCol(0);
    QApplication::processEvents();
    const QImage Grid = Goals->viewport()->grab().toImage();
    const QRect Side = Goals->CellRect(0, 1);
    ASSERT_FALSE(Side.isEmpty());
    bool Silver = false;
    // The side cell of row 1 must hold at least one silver pixel, the drawn suggestion. Its text
    // stays empty, so the side is not stored as typed.
    for (int X = Side.left(); X <= Side.right(); ++X)
        for (int Y = Side.top(); Y <= Side.bottom(); ++Y)
            Silver = Silver || Grid.pixelColor(X, Y) == QColor(0xC0, 0xC0, 0xC0);
    EXPECT_TRUE(Silver);
    EXPECT_EQ(Goals->Cells(0, 1), "");

    // SaveScreenshot writes a picture only when KVT_SCREENSHOTS names a folder. The pages shown
    // are the goals, the playing time and the header.
    SaveScreenshot(Form->grab().toImage(), "matcheditor-goals.png");
    QTest::keyClick(Form->pcMain, Qt::Key_5, Qt::ControlModifier);
    QApplication::processEvents();
    SaveScreenshot(Form->grab().toImage(), "matcheditor-playingtime.png");
    QTest::keyClick(Form->pcMain, Qt::Key_1, Qt::ControlModifier);
    QApplication::processEvents();
    SaveScreenshot(Form->grab().toImage(), "matcheditor-header.png");
}

// Opening a match and replacing it untouched gives the same match: nothing typed is lost.
TEST_F(MatchEditorStored, ReplacingAnUntouchedMatchKeepsEveryRecord) {
    // Two player statistics and one team statistic are added, so the grids can hold the Columns
    // and Values that are set below.
    TUserStat Stat;
    Stat.Name = "Shots";
    Stat.ShortName = "Sh";
    T.Options().PlayerStats().AddUserStat(Stat);
    Stat.Name = "Rating";
    Stat.ShortName = "Rt";
    Stat.Precision = 1;
    T.Options().PlayerStats().AddUserStat(Stat);
    Stat.Name = "Corners";
    Stat.ShortName = "Co";
    Stat.Precision = 0;
    T.Options().TeamStats().AddUserStat(Stat);
    TMatch* M = Stored("2:1");
    M->Time = TPackedTime{19, 45};
    M->Attendance = 5000;
    M->Comment = "Line one\r\nLine two";
    auto Player = [this](const char* N) {
        return static_cast<TPlayer*>(T.Players().FindByName(N));
    };
    for (const char* N : {"H1", "H2", "H3"}) {
        TPlayerStat E;
        E.Player = Player(N);
        E.Flags = psfStateGiven;
        // H3's entry is parsed from "70" and those of H1 and H2 from "@". The state of each is
        // given, and only H1 has its minutes played (88) given as well.
        E.Entry = ParseLineUpEntry(N == std::string("H3") ? "70" : "@", poAllowAll);
        M->HostLineUp.Entries.push_back(E);
    }
    M->HostLineUp.Entries[0].Flags |= psfMinutesPlayedGiven;
    M->HostLineUp.Entries[0].MinutesPlayed = 88;
    M->HostLineUp.Columns = {0, 1};
    M->HostLineUp.Values = {3, 255, 1, 13, 0, 255};
    TPlayerStat G1;
    G1.Player = Player("G1");
    M->GuestLineUp.Entries.push_back(G1);
    // Three goals with minutes 10, 30 and 50 are built. I = 1 gives G1 alone at 1:1. For I = 0 and
    // 2 the score is (I/2 + 1):(I/2), that is 1:0 and then 2:1, with H1 scoring, H2 assisting, and
    // the last goal after a free kick.
    for (int I = 0; I < 3; ++I) {
        TGoal G;
        G.Score =
            I == 1 ? MakeScore(1, 1) : MakeScore(static_cast<std::uint8_t>(I / 2 + 1), I / 2);
        G.Minute = MakeMinute(10 + I * 20, 0);
        G.Persons[0] = Player(I == 1 ? "G1" : "H1");
        G.PersonCount = I == 1 ? 1 : 2;
        if (G.PersonCount == 2)
            G.Persons[1] = Player("H2");
        G.Kind = I == 2 ? gkAfterFreeKick : gkPlain;
        M->Goals.push_back(G);
    }
    M->TeamStats.push_back(TTeamStat{0, 7, 2});
    M->Shootout = true;
    M->PenShootout.Score = MakeScore(1, 0);
    TPenalty K;
    K.Score = MakeScore(1, 0);
    K.Kicker = Player("H3");
    K.Result = prScored;
    M->PenShootout.Kicks.push_back(K);
    // Derived data is updated before Goals and HostLineUp are copied, so the comparison after the
    // replace starts from the match as the program would hold it.
    M->UpdateDerivedData();

    const TGoals Goals = M->Goals;
    const TLineUp HostLineUp = M->HostLineUp;
    OpenExisting(M);
    // The match is replaced without any input. Every record checked below must come back equal,
    // including the CR LF comment, the hand-given minutes and the statistic values.
    Click(Form->btReplace);
    ASSERT_FALSE(Form->isVisible()) << AllLines();
    const TMatch* N = T.Matches().Match(0);
    EXPECT_EQ(N->Time, (TPackedTime{19, 45}));
    EXPECT_EQ(N->Date, (TPackedDate{2024, 5, 1}));
    EXPECT_EQ(N->Attendance, 5000);
    EXPECT_EQ(N->Comment, "Line one\r\nLine two");
    ASSERT_EQ(N->Goals.size(), 3u);
    for (std::size_t I = 0; I < 3; ++I) {
        EXPECT_EQ(N->Goals[I].Score, Goals[I].Score);
        EXPECT_EQ(N->Goals[I].Minute, Goals[I].Minute);
        EXPECT_EQ(N->Goals[I].PersonCount, Goals[I].PersonCount);
        EXPECT_EQ(N->Goals[I].Persons[0], Goals[I].Persons[0]);
        EXPECT_EQ(N->Goals[I].Persons[1], Goals[I].Persons[1]);
        EXPECT_EQ(N->Goals[I].Kind, Goals[I].Kind);
    }
    ASSERT_EQ(N->HostLineUp.Entries.size(), 3u);
    EXPECT_EQ(N->HostLineUp.Entries[0].Flags, psfStateGiven | psfMinutesPlayedGiven);
    EXPECT_EQ(N->HostLineUp.Entries[0].MinutesPlayed, 88);
    EXPECT_EQ(LineUpEntryToText(N->HostLineUp.Entries[2].Entry), "70");
    EXPECT_EQ(N->HostLineUp.Columns, HostLineUp.Columns);
    EXPECT_EQ(N->HostLineUp.Values, HostLineUp.Values);
    EXPECT_EQ(N->GuestLineUp.Entries[0].Flags, 0);
    ASSERT_EQ(N->TeamStats.size(), 1u);
    EXPECT_EQ(N->TeamStats[0].HostValue, 7);
    EXPECT_EQ(N->TeamStats[0].GuestValue, 2);
    EXPECT_TRUE(N->Shootout);
    EXPECT_EQ(N->PenShootout.Score, MakeScore(1, 0));
    ASSERT_EQ(N->PenShootout.Kicks.size(), 1u);
    EXPECT_EQ(N->PenShootout.Kicks[0].Result, prScored);
}

TEST_F(MatchEditorStored, AnEmptyGameStructureShowsTheStagesAndGivesNone) {
    OpenNew();
    const std::string StageStructure = T.Stages().Stage(0)->GetGameStructure()->GetText();
    // An empty field shows the stage's structure as placeholder text and compiles to no own
    // structure. The duration is the stage structure's regular length.
    EXPECT_EQ(FromQString(Form->edGameStructure->placeholderText()), StageStructure);
    EXPECT_EQ(Form->edGameStructure->text(), "");
    EXPECT_EQ(Form->CompiledMatch()->OwnGameStructure, nullptr);
    EXPECT_EQ(Form->edGameDuration->value(),
              T.Stages().Stage(0)->GetGameStructure()->GetRegularLength());
    // Typing a structure gives the match its own structure with that text.
    Type(Form->edGameStructure, "40:40");
    ASSERT_NE(Form->CompiledMatch()->OwnGameStructure, nullptr);
    EXPECT_EQ(Form->CompiledMatch()->OwnGameStructure->GetText(), "40:40");
}

TEST_F(MatchEditorStored, PlayerFieldsOfferThePlayersListChosenLast) {
    OpenNew();
    TKVTStringGrid* Goals = Form->Grids->sgGoalGrid;
    auto EnterScorer = [&] {
        ShowPageOf(Goals);
        Goals->setFocus();
        Goals->SetCol(4);
        Goals->SetRow(1);
        QTest::keyClick(Goals, Qt::Key_F2);
        // Escape leaves the cell editor. Only the list shown while the scorer cell was entered
        // matters here.
        QTest::keyClick(Target(Goals), Qt::Key_Escape);
    };
    EnterScorer();
    EXPECT_EQ(Form->pcLists->currentWidget(), Form->lbxAllPlayers);
    QTabBar* Tabs = Form->pcLists->tabBar();
    const int HostPlayers = Form->pcLists->indexOf(Form->lbxHostPlayers);
    QTest::mouseClick(Tabs, Qt::LeftButton, {}, Tabs->tabRect(HostPlayers).center());
    // The focus goes to a non-player field between the two entries. The host players tab chosen
    // before is offered again on the next entry.
    Form->edTime->setFocus();
    EnterScorer();
    EXPECT_EQ(Form->pcLists->currentWidget(), Form->lbxHostPlayers);
}

TEST_F(MatchEditorStored, AKnownStadiumGivesItsCityAndCapacity) {
    auto* City = static_cast<TLocation*>(T.Cities().AddNew("Town"));
    auto* Arena = static_cast<TStadium*>(T.Stadiums().AddNew("Arena"));
    ASSERT_TRUE(Arena->SetParent(City));
    Arena->Capacity = 30000;
    OpenNew();
    Type(Form->edHostName, "Host");
    Type(Form->edGuestName, "Guest");
    Type(Form->cbxStadium, "Arena");
    // A known stadium fills in its parent city, disabled, and its capacity. The match's venue is
    // the stadium itself.
    EXPECT_EQ(Form->cbxCity->currentText(), "Town");
    EXPECT_FALSE(Form->cbxCity->isEnabled());
    EXPECT_EQ(Form->edCapacity->text(), "30000");
    EXPECT_EQ(Form->CompiledMatch()->Venue, Arena);

    // An unknown stadium name keeps the city disabled and empty, since a new stadium's city is not
    // read.
    Type(Form->cbxStadium, "Arena 2");
    EXPECT_FALSE(Form->cbxCity->isEnabled()) << "a new stadium's city is not read";
    EXPECT_EQ(Form->cbxCity->currentText(), "");
    // With the stadium cleared, the city becomes editable, and a typed city becomes the venue.
    Clear(Form->cbxStadium->lineEdit());
    EXPECT_TRUE(Form->cbxCity->isEnabled());
    Type(Form->cbxCity, "Town");
    EXPECT_EQ(Form->CompiledMatch()->Venue, City);
}

TEST_F(MatchEditorStored, ATournamentWithoutStagesIsRefusedWithAMessage) {
    TTournament Empty;
    Form->SetTournament(&Empty);
    // PrepareEdit must throw EKVTError with this message for a tournament with no stage. Returning
    // without a throw is reported as a failure.
    try {
        Form->PrepareEdit(true, nullptr);
        ADD_FAILURE() << "opened without a stage";
    } catch (const EKVTError& E) {
        EXPECT_EQ(E.Message(), "The tournament has no stage to hold a match; make a stage first.");
    }
    // The form is pointed back at T before Empty is destroyed at the end of the test.
    Form->SetTournament(&T);
}

TEST_F(MatchEditorStored, ANewMatchOfAStageBetweenTwoTeams) {
    TStage* Second = T.Stages().CreateStage(skRoundRobin);
    Second->SetShortName("Final");
    TTeam* Host = T.Teams().FindTeam("Host");
    TTeam* Guest = T.Teams().FindTeam("Guest");
    // The guest team is passed first, so it must appear as host. The test checks that the order of
    // the team arguments decides the sides, and that preparing them does not count as a change.
    Form->PrepareNew(Second, Guest, Host);
    Show();
    EXPECT_EQ(Form->edHostName->text(), "Guest");
    EXPECT_EQ(Form->edGuestName->text(), "Host");
    EXPECT_EQ(Form->CompiledMatch()->GetStage(), Second);
    EXPECT_EQ(Form->CompiledMatch()->HostTeam, Guest);
    EXPECT_FALSE(Form->Modified());
    EXPECT_EQ(Form->windowTitle(), "New match");
    Click(Form->btAdd);
    ASSERT_EQ(T.Matches().Count(), 1);
    EXPECT_EQ(T.Matches().Match(0)->GetStage(), Second);
}

TEST_F(MatchEditorStored, TheEntryPointOpensTheEditorModallyOnTheMatch) {
    TMatch* M = Stored();
    std::string Title;
    // The single shot runs inside the modal loop that EditMatchWithEditor enters. It checks the
    // editor and rejects it, and the rejection makes the call return false.
    QTimer::singleShot(0, [&] {
        auto* Editor = qobject_cast<TfrmEditMatch*>(QApplication::activeModalWidget());
        ASSERT_NE(Editor, nullptr);
        Title = Editor->windowTitle().toStdString();
        EXPECT_EQ(Editor->EditedMatch(), M);
        Editor->reject();
    });
    EXPECT_FALSE(EditMatchWithEditor(M));
    EXPECT_EQ(Title, "Edit match");
    EXPECT_EQ(T.Matches().Match(0), M);
}

TEST_F(MatchEditorStored, CtrlKeysShowThePagesAndFocusTheirFields) {
    TUserStat Stat;
    Stat.Name = "Shots";
    Stat.ShortName = "Sh";
    T.Options().PlayerStats().AddUserStat(Stat);
    T.Options().TeamStats().AddUserStat(Stat);
    OpenNew();
    const TMatchGrids& G = *Form->Grids;
    // Each Ctrl key must show its page, and where a widget is given, put the focus in it or in a
    // child such as a cell editor. Key_1 comes after the other page keys, so the header page is
    // reached from another page.
    const std::vector<std::tuple<int, QWidget*, QWidget*>> Keys = {
        {Qt::Key_2, Form->tsMain, nullptr},
        {Qt::Key_3, Form->tsAdditional, nullptr},
        {Qt::Key_4, Form->tsLineUps, nullptr},
        {Qt::Key_5, Form->tsPlayerStats, nullptr},
        {Qt::Key_6, Form->tsTeamStats, nullptr},
        {Qt::Key_7, Form->tsMessages, nullptr},
        {Qt::Key_1, Form->tsHeader, nullptr},
        {Qt::Key_B, Form->tsMain, G.sgBookings},
        {Qt::Key_G, Form->tsMain, G.sgGoalGrid},
        {Qt::Key_R, Form->tsHeader, Form->cbxMainReferee},
        {Qt::Key_T, Form->tsTeamStats, G.sgTeamStats},
        {Qt::Key_Equal, Form->tsAdditional, G.sgPenaltyGrid},
        {Qt::Key_Comma, Form->tsLineUps, G.sgHostLineUp},
        {Qt::Key_Minus, Form->tsAdditional, G.sgMPGrid},
        {Qt::Key_Period, Form->tsLineUps, G.sgGuestLineUp},
        {Qt::Key_Slash, Form->tsTeamStats, Form->meText},
        {Qt::Key_L, Form->tsPlayerStats, G.sgHostStats},
    };
    for (const auto& [Key, Page, Focus] : Keys) {
        SCOPED_TRACE(Key);
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Key),
                        Qt::ControlModifier);
        EXPECT_EQ(Form->pcMain->currentWidget(), Page);
        if (!Focus)
            continue;
        QWidget* F = QApplication::focusWidget();
        EXPECT_TRUE(F == Focus || Focus->isAncestorOf(F));
    }
    // Ctrl+; turns the player statistics to the guest grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Semicolon, Qt::ControlModifier);
    EXPECT_EQ(Form->pcPlayerStats->currentWidget(), G.sgGuestStats);
}

TEST_F(MatchEditorStored, PushingAStatisticHeaderFillsItsDefaultsAndMarksTheMatchModified) {
    TUserStat Stat;
    Stat.Name = "Shots";
    Stat.ShortName = "Sh";
    Stat.DefaultValue = "0";
    T.Options().PlayerStats().AddUserStat(Stat);
    TMatch* M = Stored();
    TPlayerStat E;
    E.Player = static_cast<TPlayer*>(T.Players().FindByName("H1"));
    E.Flags = psfStateGiven;
    E.Entry = ParseLineUpEntry("@", poAllowAll);
    M->HostLineUp.Entries.push_back(E);
    OpenExisting(M);
    // An existing match opens unmodified, so the header push below is the only change.
    EXPECT_FALSE(Form->Modified());
    TKVTStringGrid* Stats = Form->Grids->sgHostStats;
    ShowPageOf(Stats);
    Form->pcPlayerStats->setCurrentWidget(Stats);
    QApplication::processEvents();
    const QPoint Header = Stats->CellRect(1, 0).center();
    // A press and release on the header of column 1 fills the default "0" into row 1, which holds
    // H1's entry. Row 2 has no entry and is left alone.
    QTest::mousePress(Stats->viewport(), Qt::LeftButton, {}, Header);
    QTest::mouseRelease(Stats->viewport(), Qt::LeftButton, {}, Header);
    EXPECT_EQ(Stats->Cells(1, 1), "0");
    EXPECT_EQ(Stats->Cells(1, 2), "") << "a row without an entry is left alone";
    EXPECT_TRUE(Form->Modified());
    EXPECT_EQ(Form->lbModified->text(), "Modified");
}

TEST_F(MatchEditorStored, EmptyCellsReadTheirPlaceholders) {
    OpenNew();
    Type(Form->edHostName, "Host");
    Type(Form->edGuestName, "Guest");
    // Only the minute is typed. The empty cells read as their placeholders: no scorer, one person,
    // a plain goal, a free side and an unknown score.
    Cell(Form->Grids->sgGoalGrid, 3, 1, "10");
    Row(Form->Grids->sgPenaltyGrid, 1, {"1", "0", "H1"});
    const TMatch* M = Form->CompiledMatch();
    ASSERT_EQ(M->Goals.size(), 1u);
    const TGoal& G = M->Goals[0];
    EXPECT_EQ(G.Scorer(), TPlayer::Null());
    EXPECT_EQ(G.PersonCount, 1);
    EXPECT_EQ(G.Kind, gkPlain);
    EXPECT_EQ(G.Flags & efSideFixed, 0);
    EXPECT_EQ(G.Score, MakeScore(UnknownGoals, UnknownGoals));
    EXPECT_TRUE(M->PenShootout.Kicks.empty()) << "kicks count only with the shoot-out checked";
    EXPECT_FALSE(M->Shootout);

    // Once the shoot-out is checked, the kick typed before counts, and its empty result reads as
    // scored.
    Click(Form->chbOnPenalties);
    ASSERT_EQ(Form->CompiledMatch()->PenShootout.Kicks.size(), 1u);
    EXPECT_EQ(Form->CompiledMatch()->PenShootout.Kicks[0].Result, prScored);
}

TEST_F(MatchEditorStored, ImportedRedCardsWithoutYellowOnesStartAtTheTop) {
    // Red cards imported without yellow ones fill the grid from row 1 and compile as red.
    TImportValues Values = {{"Bookings.RedCard[1].Player", "H1"},
                            {"Bookings.RedCard[1].Minute", "10"},
                            {"Bookings.RedCard[2].Player", "G1"},
                            {"Bookings.RedCard[2].Minute", "20"}};
    Form->PrepareImport(Values, {{"Bookings.RedCard", 2}});
    TKVTStringGrid* Bookings = Form->Grids->sgBookings;
    EXPECT_EQ(Bookings->Cells(2, 1), "H1");
    EXPECT_EQ(Bookings->Cells(2, 2), "G1");
    const TBookings& B = Form->CompiledMatch()->Bookings;
    ASSERT_EQ(B.size(), 2u);
    EXPECT_EQ(B[0].Card, cdRedCard);
    EXPECT_EQ(B[1].Card, cdRedCard);
    Form->reject();
}

TEST_F(MatchEditorFixture, ThePanelsSlideToTheirShownAndHiddenStates) {
    OpenNew();
    Form->cbxMatchStatus->setFocus();
    QTest::keyClick(Form->cbxMatchStatus, Qt::Key_Down);
    // Two Down steps reach msTechnical. The panel is shown at once and slides in, with its x
    // greater than 0 while it is moving.
    QTest::keyClick(Form->cbxMatchStatus, Qt::Key_Down);
    ASSERT_EQ(Form->cbxMatchStatus->currentIndex(), msTechnical);
    EXPECT_TRUE(Form->pnTechnicalOptions->isVisible());
    EXPECT_TRUE(Form->Sliding());
    EXPECT_GT(Form->pnTechnicalOptions->x(), 0) << "it comes in from the right";
    // Left alone, the slide ends by itself.
    for (int I = 0; I < 1000 && Form->Sliding(); ++I)
        QTest::qWait(5);
    ASSERT_FALSE(Form->Sliding());
    // Once the slide has ended, the panel fills its clip exactly.
    EXPECT_EQ(Form->pnTechnicalOptions->geometry(), Form->pnTechnicalClip->rect());

    QTest::keyClick(Form->cbxMatchStatus, Qt::Key_Up);
    EXPECT_TRUE(Form->pnTechnicalOptions->isVisible()) << "shown while it slides out";
    // The panel stays visible while it slides out, until FinishSlides ends the slide, which hides
    // both the panel and its clip.
    Form->FinishSlides();
    EXPECT_FALSE(Form->pnTechnicalOptions->isVisible());
    EXPECT_FALSE(Form->pnTechnicalClip->isVisible());

    // Checked, unchecked half-way and checked again: each run ends in the last state asked for.
    QWidget* const Shootout[] = {Form->lbOnPenalties, Form->edOnPenaltiesHost,
                                 Form->edOnPenaltiesGuest};
    // The box keeps its state from run to run. Each run starts from the state the run before ended
    // in: {true} checks, {false} unchecks, {true, false} ends unchecked, {true} checks, and
    // {false, true} unchecks and then checks again.
    for (const std::vector<bool>& Clicks :
         {std::vector<bool>{true}, {false}, {true, false}, {true}, {false, true}}) {
        for (std::size_t I = 0; I < Clicks.size(); ++I) {
            Click(Form->chbOnPenalties);
            ASSERT_EQ(Form->chbOnPenalties->isChecked(), Clicks[I]);
            for (QWidget* W : Shootout)
                EXPECT_TRUE(W->isVisible()) << "shown from the first step to the last";
        }
        // FinishSlides ends any slide still running. After the queued events are processed, the
        // widgets must show the state of the last click.
        Form->FinishSlides();
        QApplication::processEvents();
        const bool Shown = Clicks.back();
        EXPECT_EQ(Form->pnShootout->isVisible(), Shown);
        for (QWidget* W : Shootout)
            EXPECT_EQ(W->isVisible(), Shown);
        if (Shown) {
            // A shown shoot-out panel must be at least as wide as its content asks for, so the
            // slide does not leave it cut off.
            EXPECT_GE(Form->pnShootout->width(), Form->pnShootout->Panel()->sizeHint().width());
        }
    }
}
