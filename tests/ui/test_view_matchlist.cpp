// The match list and the match filter view over the cup and its final: the days with their
// lines, the buttons, deleting a match from every view and from the file, the openers' presets,
// the team and place choices, the clicks, the keyboard and objects that leave the tournament.
#include <QComboBox>
#include <QPointer>
#include <QToolButton>
#include <algorithm>

#include "MatchViewsFixture.h"
#include "ui/views/MatchListFrames.h"
#include "ui/views/MatchSheetFrame.h"
#include "ui/views/StreakFrames.h"

namespace {

// Fixture that opens views through the registry and keeps each window it opens, so the windows are
// deleted when the test ends.
class MatchLists : public MatchViewsTest {
protected:
    // Each QPointer reads as null once its window is gone, for example after a deferred delete, so
    // deleting through it is then a no-op.
    ~MatchLists() override {
        for (QPointer<TStdForm>& W : Windows)
            delete W.data();
    }

    // Opens the view of the kind through the registry; the test keeps the window.
    template <class F>
    F* OpenKind(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params = {}) {
        // The forms visible before the view opens are kept, so the new window can be found by
        // difference afterwards.
        const std::vector<TStdForm*> Before = VisibleForms();
        // When the registry does not open the view, the caller gets nullptr and no window is kept.
        if (!OpenRegisteredView(Kind, Obj, Params))
            return nullptr;
        // Only the first form not seen before is taken. The dynamic_cast gives nullptr when its
        // frame is not an F, but the window is still kept for deletion.
        for (TStdForm* W : VisibleForms())
            if (std::find(Before.begin(), Before.end(), W) == Before.end()) {
                Windows.emplace_back(W);
                return dynamic_cast<F*>(W->GetFrame());
            }
        // No new visible form appeared, although the registry reported success.
        return nullptr;
    }
    // Hidden forms are left out, so a window that was closed and is still alive is never mistaken
    // for the newly opened one.
    static std::vector<TStdForm*> VisibleForms() {
        std::vector<TStdForm*> Forms;
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* F = qobject_cast<TStdForm*>(W); F && F->isVisible())
                Forms.push_back(F);
        return Forms;
    }
    // The all-matches kind takes no object: the list covers the whole tournament.
    TMatchListFrame* OpenList() { return OpenKind<TMatchListFrame>(vkAllMatches, nullptr); }

    // Row 0 is the header. The caption is read from the last column, so it works for both the
    // two-column and the three-column layout.
    static std::vector<std::string> Captions(const TKVTStringGrid& Grid) {
        std::vector<std::string> Cells;
        for (int R = 1; R < Grid.RowCount(); ++R)
            Cells.push_back(Grid.Cells(Grid.ColCount() - 1, R));
        return Cells;
    }

    // Two more group matches on the day of the third, so that it has three.
    void AddSameDayMatches() {
        // The new matches join the stage of the first match, the group, so the list stays at one
        // stage and shows no stage column.
        TStage* Group = Tournament.Matches().Match(0)->GetStage();
        // The trailing 15 puts both matches on 15 March, the day of the Bruges - Celtic match, as
        // the first test's report shows.
        AddPlayedMatch(Tournament, Group, Team("Ajax"), Team("Celtic"), 1, 0, 15);
        AddPlayedMatch(Tournament, Group, Team("Bruges"), Team("Ajax"), 0, 0, 15);
        // Recalculate runs once, after both additions and before any view is opened in the test.
        Tournament.Recalculate();
    }

    // QPointer lets the destructor skip windows that were already deleted during the test.
    std::vector<QPointer<TStdForm>> Windows;
};

// This is the tail of the report details when every kind of match is selected. The team, stage or
// place part comes before it.
const std::string AllKinds = " /  +Played +Annulled +Technical results +Scheduled";

// A separator pair for a two-column table, hence colspan 2.
const std::string ListSeparator2 =
    "<TR><TD class='Separator FormSeparatorTop' colspan='2'></TD></TR><TR><TD "
    "class='Separator FormSeparatorBottom' colspan='2'></TD></TR>\r\n";

// Only the first match of a day carries FormBorderTop and the date. Later matches of the same day
// have an empty date cell and no border.
std::string ListRow(const std::string& Date, const std::string& Match, bool LineAbove) {
    return std::string("<TR class='StatFormBody") + (LineAbove ? " FormBorderTop" : "") +
           "'><TD class='CellDate'>" + Date + "</TD><TD class='CellName FormBorderLeft'>" + Match +
           "</TD></TR>\r\n";
}

} // namespace

TEST_F(MatchLists, EveryMatchDayByDayWithTheDateOnceAndALineUnderEachDay) {
    // There are now five matches, three of them on 15 March.
    AddSameDayMatches();
    TMatchListFrame* Frame = OpenList();
    ASSERT_NE(Frame, nullptr);
    // One stage: no stage column. The three matches of 15 March share one date and one line.
    EXPECT_EQ(Report(*Frame, ".txt"), "KVT - cup.kvt - Cup\r\nMatch list\r\n\r\n"
                                      "Date        Match                  \r\n"
                                      "-----------------------------------\r\n"
                                      "01.03.2024  Ajax - Bruges - 2:1    \r\n"
                                      "08.03.2024  Celtic - Ajax - 0:3    \r\n"
                                      "15.03.2024  Ajax - Celtic - 1:0    \r\n"
                                      "            Bruges - Ajax - 0:0    \r\n"
                                      "            Bruges - Celtic - 1:1  \r\n");
    // The HTML keeps the text's grouping: 01.03, 08.03 and the first 15.03 row have the line
    // above; the two later 15.03 rows have neither date nor line.
    EXPECT_EQ(Report(*Frame, ".htm"),
              CupReportHead + ListSeparator2 +
                  "<TR class='StatFormHeader'><TD class='centeralign' colspan='2'>Match "
                  "list</TD></TR>\r\n<TR class='StatFormHeader'><TD class='centeralign' "
                  "colspan='2'></TD></TR>\r\n" +
                  ListSeparator2 +
                  "<TR class='StatFormHeader'><TD class='CellDate'>Date</TD><TD class='CellName "
                  "FormBorderLeft'>Match</TD></TR>\r\n" +
                  ListSeparator2 + ListRow("01.03.2024", "Ajax - Bruges - 2:1", true) +
                  ListRow("08.03.2024", "Celtic - Ajax - 0:3", true) +
                  ListRow("15.03.2024", "Ajax - Celtic - 1:0", true) +
                  ListRow("", "Bruges - Ajax - 0:0", false) +
                  ListRow("", "Bruges - Celtic - 1:1", false) + ListSeparator2 +
                  "</TABLE>\r\n</DIV>\r\n<BR>\r\n</BODY>\r\n</HTML>\r\n");
    // Row 0 is included. With five matches the rows are 0..5: the header, 01.03 and 08.03 each
    // have a line under them, the first two 15.03 rows do not, and the last 15.03 row closes its
    // day.
    std::vector<bool> Lines;
    for (int R = 0; R < Frame->Grid().RowCount(); ++R)
        Lines.push_back(Frame->Table().DayLineUnder(R));
    EXPECT_EQ(Lines, (std::vector<bool>{true, true, true, false, false, true}));
    // The status bar counts the matches listed, not the rows of the grid.
    EXPECT_EQ(Windows.back()->StatusText().toStdString(), "5 matches");

    // With a second stage the stage stands between date and match, and opens on a click.
    AddFinal();
    // A fresh list is opened after the final is added. Matches at two stages bring in the stage
    // column, so the grid has three columns.
    Frame = OpenList();
    ASSERT_EQ(Frame->Grid().ColCount(), 3);
    EXPECT_EQ(Frame->Grid().Cells(1, 0), "Stage");
    // Row 6 is the sixth match, the final, because row 0 is the header.
    EXPECT_EQ(Frame->Grid().Cells(1, 6), "Final");
    // The stage cell holds the stage object, which is what a click on it opens.
    EXPECT_EQ(Frame->Grid().Objects(1, 6), Tournament.Matches().Match(5)->GetStage());
}

TEST_F(MatchLists, TheButtonsActOnTheMatchOfTheCurrentRow) {
    TMatchListFrame* Frame = OpenList();
    TMatch* Second = Tournament.Matches().Match(1);
    // Row 2 is the second match, because row 0 is the header.
    const QRect Row = Frame->Grid().CellRect(0, 2);
    QTest::mouseClick(Frame->Grid().viewport(), Qt::LeftButton, Qt::NoModifier, Row.center());
    ASSERT_EQ(Frame->CurrentMatch(), Second);
    // View opens the match sheet. Edit and New go to the shell's edit list instead, so only one
    // view is recorded as opened.
    QTest::mouseClick(Frame->btViewMatch, Qt::LeftButton);
    QTest::mouseClick(Frame->btEditMatch, Qt::LeftButton);
    QTest::mouseClick(Frame->btNewMatch, Qt::LeftButton);
    ASSERT_EQ(Shell.Opened.size(), 1u);
    EXPECT_EQ(Shell.Opened[0].Kind, vkMatchSheet);
    EXPECT_EQ(Shell.Opened[0].Object, Second);
    // Edit passes the current match and New passes nullptr, in the order the buttons were clicked.
    EXPECT_EQ(Shell.Edited, (std::vector<TKVTObject*>{Second, nullptr}));
    EXPECT_EQ(Frame->btViewMatch->text().toStdString(), "View match");
}

TEST_F(MatchLists, ADeletedMatchLeavesEveryOpenViewAndTheFileWhichIsWrittenOnce) {
    TMatch& Final = AddFinal();
    // The counting format replaces the fixture's file format until it is restored at the end of
    // the test.
    TCountingFormat Counting;
    SetTournamentFileFormat(&Counting);
    TMatchListFrame* List = OpenList();
    auto* Filter = OpenKind<TMatchFilterFrame>(vkMatchList, Team("Ajax"));
    ASSERT_NE(Filter, nullptr);
    // With the final, Ajax plays in three matches.
    ASSERT_EQ(Captions(Filter->Grid()).size(), 3u);
    // A sheet of the final is opened so the test can check that deleting the match closes it.
    QPointer<TStdForm> Sheet = OpenMatchForm(&Final);
    Sheet->ShowInPlace();

    // The final is the last row.
    List->Grid().SetRow(4);
    // With four matches the final is row 4, the last one.
    ASSERT_EQ(List->CurrentMatch(), &Final);
    QTest::mouseClick(List->btDeleteMatch, Qt::LeftButton);
    // The delete asks for one confirmation, worded with the match's caption.
    EXPECT_EQ(Shell.Confirmations,
              std::vector<std::string>{
                  "Do you really want to delete Celtic - Ajax - -:+ (0:3) [1:1 (pen. 2:1)]?"});
    // One write, although the match leaves the list, the filter and the sheet.
    EXPECT_EQ(Counting.Writes, 1);
    EXPECT_EQ(Shell.Refreshes, 1);
    // The sheet is hidden at once and deleted later.
    EXPECT_FALSE(Sheet->isVisible());
    // Sending the posted DeferredDelete events lets the scheduled deletion run, so the QPointer
    // becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Sheet.isNull());
    EXPECT_EQ(Captions(List->Grid()),
              (std::vector<std::string>{"Ajax - Bruges - 2:1", "Celtic - Ajax - 0:3",
                                        "Bruges - Celtic - 1:1"}));
    EXPECT_EQ(Captions(Filter->Grid()),
              (std::vector<std::string>{"Ajax - Bruges - 2:1", "Celtic - Ajax - 0:3"}));

    // Reloading from the file shows that the deletion was saved: three matches remain.
    TTournament Reloaded;
    Reloaded.Load(Tournament.FileName());
    EXPECT_EQ(Reloaded.Matches().Count(), 3);
    SetTournamentFileFormat(&Format);
}

TEST_F(MatchLists, TheOpenersPresetTheFilter) {
    AddFinal();
    TMatchFilter Streak;
    // The streak record covers 5 to 31 March only.
    Streak.Selection.DateFrom = TPackedDate{2024, 3, 5};
    Streak.Selection.DateTo = TPackedDate{2024, 3, 31};
    // After AddFinal, match 3 is the final, so this is the final's stage.
    TStage* Final = Tournament.Matches().Match(3)->GetStage();
    // Record is an optional preset filter, handed to the view through its parameters.
    struct TCase {
        const char* Name;
        TKVTObject* Object;
        const TMatchFilter* Record;
        std::string Details;
        std::vector<std::string> Matches;
    };
    const std::string Technical = "Celtic - Ajax - -:+ (0:3) [1:1 (on penalties 2:1)]";
    // With the streak record the details carry its dates and no kinds list. Only the 08.03 match
    // is left: 01.03 is before the range, and the final, a technical result, is not among the
    // kinds.
    const std::vector<TCase> Cases = {
        {"a team: every match of it, of every kind",
         Team("Ajax"),
         nullptr,
         " / Ajax - ###" + AllKinds,
         {"Ajax - Bruges - 2:1", "Celtic - Ajax - 0:3", Technical}},
        {"a team's streak: the played matches between its dates",
         Team("Ajax"),
         &Streak,
         " / Ajax - ### / From 05.03.2024 / To 31.03.2024",
         {"Celtic - Ajax - 0:3"}},
        {"a stage: its matches", Final, nullptr, " / Final" + AllKinds, {Technical}},
        {"nothing: every match",
         nullptr,
         nullptr,
         AllKinds,
         {"Ajax - Bruges - 2:1", "Celtic - Ajax - 0:3", "Bruges - Celtic - 1:1", Technical}},
    };
    for (const TCase& C : Cases) {
        // A new window is opened for each case and is kept until the fixture ends.
        auto* Frame = OpenKind<TMatchFilterFrame>(vkMatchList, C.Object, {C.Record, {}});
        ASSERT_NE(Frame, nullptr) << C.Name;
        // The case name is added to each failure message, so a failure shows which opener broke.
        EXPECT_EQ(Frame->ReportDetails(" / "), C.Details) << C.Name;
        EXPECT_EQ(Captions(Frame->Grid()), C.Matches) << C.Name;
    }
}

TEST_F(MatchLists, TheTeamsAndThePlaceNarrowTheMatches) {
    AddFinal();
    auto* Frame = OpenKind<TMatchFilterFrame>(vkMatchList, nullptr);
    ASSERT_NE(Frame, nullptr);
    // The filter view shows scheduled matches and has no statistics mode.
    EXPECT_EQ(Frame->SelectorMask(), scDefault + scScheduled - scStatsMode);
    EXPECT_EQ(Frame->HomeMatchesCaption(), "First team at home");
    Choose(Frame->cbxSecondTeam, Frame->cbxSecondTeam->findText("Ajax"));
    // ### stands for the side that has no team chosen.
    EXPECT_EQ(Frame->ReportDetails(" / "), " / ### - Ajax" + AllKinds);
    // With both teams chosen only Celtic - Ajax pairings remain, in that order.
    Choose(Frame->cbxFirstTeam, Frame->cbxFirstTeam->findText("Celtic"));
    EXPECT_EQ(Captions(Frame->Grid()),
              (std::vector<std::string>{"Celtic - Ajax - 0:3",
                                        "Celtic - Ajax - -:+ (0:3) [1:1 (on penalties 2:1)]"}));
    // The first team at home: Ajax never played Celtic at home.
    Frame->Filter().Selection.VenueSides = vsAway;
    // The selection field was written directly, so SelectorChanged must be called to rebuild the
    // grid.
    Frame->SelectorChanged();
    // An empty result still leaves one blank grid row.
    EXPECT_EQ(Captions(Frame->Grid()), std::vector<std::string>{""});
    EXPECT_EQ(Frame->ReportDetails(" / "), " / Celtic - Ajax / Second team at home" + AllKinds);
    // No SelectorChanged is needed here, because the Choose that follows rebuilds the grid with
    // vsAll.
    Frame->Filter().Selection.VenueSides = vsAll;
    // Park is the venue of the final alone.
    Choose(Frame->cbxLocation, Frame->cbxLocation->findText("Park"));
    EXPECT_EQ(Captions(Frame->Grid()),
              std::vector<std::string>{"Celtic - Ajax - -:+ (0:3) [1:1 (on penalties 2:1)]"});
    // The place comes before the team pair in the details.
    EXPECT_EQ(Frame->ReportDetails(" / "), " /  Park, Glasgow / Celtic - Ajax" + AllKinds);
}

TEST_F(MatchLists, ACellOpensItsStageOrItsMatch) {
    AddFinal();
    TMatchListFrame* List = OpenList();
    // In row 1, column 1 holds the stage and opens its standings, and column 2 holds the match and
    // opens its sheet.
    const std::pair<int, TViewKind> Clicks[] = {{1, vkStandings}, {2, vkMatchSheet}};
    for (const auto& [Col, Kind] : Clicks) {
        ClickText(List->Grid(), Col, 1);
        ASSERT_FALSE(Shell.Opened.empty());
        EXPECT_EQ(Shell.Opened.back().Kind, Kind);
        // The object opened is the one stored in the clicked cell.
        EXPECT_EQ(Shell.Opened.back().Object, List->Grid().Objects(Col, 1));
    }
}

TEST_F(MatchLists, AStreakOfATeamOpensItsMatchesBetweenItsDates) {
    // With OpenViews set, the shell really opens the view, so the new window can be found below.
    Shell.OpenViews = true;
    auto* Streaks = OpenKind<TTStreaksFrame>(vkTeamStreaks, nullptr);
    ASSERT_NE(Streaks, nullptr);
    ASSERT_EQ(Streaks->Grid().Cells(1, 1), "Ajax");
    // This is the same difference search as in OpenKind, because here the window is opened by a
    // click rather than by the registry.
    const std::vector<TStdForm*> Before = VisibleForms();
    ClickText(Streaks->Grid(), 1, 1);
    TMatchFilterFrame* Frame = nullptr;
    for (TStdForm* W : VisibleForms())
        if (std::find(Before.begin(), Before.end(), W) == Before.end()) {
            Windows.emplace_back(W);
            // If several forms appeared, the last one found is kept in Frame.
            Frame = dynamic_cast<TMatchFilterFrame*>(W->GetFrame());
        }
    ASSERT_NE(Frame, nullptr);
    // The streak still runs: its matches up to the last.
    EXPECT_EQ(Frame->ReportDetails(" / "), " / Ajax - ### / From 01.03.2024");
    EXPECT_EQ(Captions(Frame->Grid()),
              (std::vector<std::string>{"Ajax - Bruges - 2:1", "Celtic - Ajax - 0:3"}));
}

TEST_F(MatchLists, TabWalksTheListAndItsButtons) {
    TMatchListFrame* Frame = OpenList();
    TStdForm* Window = Windows.back().data();
    // The window must be active before focus moves and key clicks reach it.
    QApplication::setActiveWindow(Window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
    Frame->Grid().setFocus(Qt::TabFocusReason);
    std::vector<std::string> Names;
    // Seven steps cover the six widgets and one more Tab, which shows that focus wraps back to the
    // grid.
    for (int I = 0; I < 7; ++I) {
        Names.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(Names, (std::vector<std::string>{"Grid", "btViewMatch", "btEditMatch", "btNewMatch",
                                               "btDeleteMatch", "btSaveTable", "Grid"}));
}

TEST_F(MatchLists, ObjectsThatLeaveTheTournamentLeaveTheFilterView) {
    AddFinal();
    // Dundee has no matches, so the view it opens lists none until the selection is reset.
    auto* Dundee = static_cast<TTeam*>(Tournament.Teams().AddNew("Dundee"));
    // Replay is a new stage with no matches.
    TStage* Replay = Tournament.Stages().CreateStage(skKnockoutRound);
    Replay->SetShortName("Replay");
    // Park is the venue of the final, match 3.
    TLocation* Park = Tournament.Matches().Match(3)->Venue;
    auto* Frame = OpenKind<TMatchFilterFrame>(vkMatchList, Dundee);
    Choose(Frame->cbxLocation, Frame->cbxLocation->findText("Park"));
    // The stage is set in the selection directly, so SelectorChanged must follow.
    Frame->Filter().Selection.Stage = Replay;
    Frame->SelectorChanged();
    // The opener preset Dundee as the first team.
    ASSERT_EQ(Frame->Filter().Selection.PairFirst, Dundee);
    ASSERT_EQ(Frame->Filter().Selection.Venue, Park);

    // Each removal notice resets the matching selection: team and place go to their Null items,
    // and the stage goes to all stages. The team and the place also leave their combo boxes.
    for (TKVTObject* Item : std::initializer_list<TKVTObject*>{Dundee, Replay, Park})
        Frames.ItemRemoved(Item);
    EXPECT_EQ(Frame->Filter().Selection.PairFirst, TTeam::Null());
    EXPECT_EQ(Frame->Filter().Selection.Venue, TLocation::Null());
    EXPECT_EQ(Frame->Filter().Selection.Stage, AllStagesItem());
    EXPECT_EQ(Frame->cbxFirstTeam->findText("Dundee"), -1);
    EXPECT_EQ(Frame->cbxLocation->findText("Park"), -1);
    // The unused team and stage go; the view goes on without them.
    Tournament.Teams().DeleteAndFree(Tournament.Teams().IndexOf(Dundee));
    Tournament.Stages().DeleteAndFree(Tournament.Stages().IndexOf(Replay));
    Frame->window()->repaint();
    static_cast<TStdForm*>(Frame->window())->UpdateData();
    // With the selection reset, all four matches are listed.
    EXPECT_EQ(Captions(Frame->Grid()).size(), 4u);
}

TEST_F(MatchLists, TheDumpListsEveryTeamAndPlaceAndLeavesTheChoices) {
    AddFinal();
    auto* Frame = OpenKind<TMatchFilterFrame>(vkMatchList, Team("Bruges"));
    // The current choice is remembered, to check that the dump restores it.
    const int Chosen = Frame->cbxFirstTeam->currentIndex();
    TTextFileStream Stream(Folder.filePath("dump.txt").toStdString());
    Frame->SaveDumpToStream(Stream);
    // The dump writes blocks for other teams, for a place paired with a team, and for the final's
    // stage, not only for the chosen Bruges.
    for (const char* Part : {"Match filter\r\n / Celtic - ###", " /  Park, Glasgow / Ajax - ###",
                             "Match filter\r\n / Final"})
        EXPECT_NE(Stream.Bytes().find(Part), std::string::npos) << Part;
    // The dump moves through the choices but leaves the combo box and the venue sides as they
    // were.
    EXPECT_EQ(Frame->cbxFirstTeam->currentIndex(), Chosen);
    EXPECT_EQ(Frame->Filter().Selection.VenueSides, vsAll);
}

TEST_F(MatchLists, TheMatchesOfATeamAsTextAndHTML) {
    auto* Frame = OpenKind<TMatchFilterFrame>(vkMatchList, Team("Bruges"));
    ASSERT_NE(Frame, nullptr);
    // Two stages exist in the fixture, so the filter report has a Stage column.
    EXPECT_EQ(Report(*Frame, ".txt"), "KVT - cup.kvt - Cup\r\nMatch filter\r\n / Bruges - ###" +
                                          AllKinds +
                                          "\r\n\r\n"
                                          "Date        Stage  Match                  \r\n"
                                          "------------------------------------------\r\n"
                                          "01.03.2024  Group  Ajax - Bruges - 2:1    \r\n"
                                          "15.03.2024  Group  Bruges - Celtic - 1:1  \r\n");
    const std::string Separator =
        "<TR><TD class='Separator FormSeparatorTop' colspan='3'></TD></TR><TR><TD "
        "class='Separator FormSeparatorBottom' colspan='3'></TD></TR>\r\n";
    // Both of Bruges's matches are group matches, so the stage cell is always Group.
    auto Row = [](const char* Date, const char* Match, const char* Class) {
        return std::string("<TR class='") + Class + "'><TD class='CellDate'>" + Date +
               "</TD><TD class='CellShortname FormBorderLeft'>Group</TD><TD class='CellName "
               "FormBorderLeft'>" +
               Match + "</TD></TR>\r\n";
    };
    EXPECT_EQ(Report(*Frame, ".htm"),
              CupReportHead + Separator +
                  "<TR class='StatFormHeader'><TD class='centeralign' colspan='3'>Match "
                  "filter</TD></TR>\r\n<TR class='StatFormHeader'><TD class='centeralign' "
                  "colspan='3'>/ Bruges - ###" +
                  AllKinds + "</TD></TR>\r\n" + Separator +
                  "<TR class='StatFormHeader'><TD class='CellDate'>Date</TD><TD "
                  "class='CellShortname FormBorderLeft'>Stage</TD><TD class='CellName "
                  "FormBorderLeft'>Match</TD></TR>\r\n" +
                  Separator + Row("01.03.2024", "Ajax - Bruges - 2:1", "StatFormBody") +
                  Row("15.03.2024", "Bruges - Celtic - 1:1", "StatFormBody FormBorderTop") +
                  Separator + "</TABLE>\r\n</DIV>\r\n<BR>\r\n</BODY>\r\n</HTML>\r\n");
    EXPECT_EQ(Windows.back()->StatusText().toStdString(), "2 matches");
    // Column 2 of row 1 holds the first match object.
    EXPECT_EQ(Frame->Grid().Objects(2, 1), Tournament.Matches().Match(0));
}
