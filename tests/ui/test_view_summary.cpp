// The tournament summary over the cup with a match on neutral ground: each page and its report,
// the mirrored scores, an empty filter, a calculation that fails, the keyboard, the dump and the
// main window's actions for the summary and the goal statistics.
#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>

#include "GoalsFixture.h"
#include "MainWindowFixture.h"
#include "ui/program/ProgramParts.h"
#include "ui/views/GoalStatisticsFrame.h"
#include "ui/views/SummaryFrame.h"

namespace {

// Fixture over the goals cup with helpers that show a summary page by a click on its tab, save the
// shown page's report and read a grid's body as text.
class Summary : public GoalsTest {
protected:
    // The page shown by a click on its tab.
    static void ShowPage(TSummaryFrame& Frame, QWidget* Page) {
        // The tab is clicked at its centre, so the page changes through the tab bar's own mouse
        // handling, as it would for the user.
        QTabBar* Tabs = Frame.pcSummary->tabBar();
        QTest::mouseClick(Tabs, Qt::LeftButton, {},
                          Tabs->tabRect(Frame.pcSummary->indexOf(Page)).center());
    }
    // The page is shown before the save because the saved report is the shown page's table; the
    // three different reports of EachPageAndItsReport rest on that order.
    std::string PageReport(TSummaryFrame& Frame, QWidget* Page, const std::string& Extension) {
        ShowPage(Frame, Page);
        // The extension picks the format: the tests compare ".txt" files with plain text and
        // ".htm" files with HTML.
        const std::string Name = Folder.filePath("summary").toStdString() + Extension;
        Frame.SaveStatReport(Name);
        QFile F(QString::fromStdString(Name));
        // A file that cannot be read gives "<missing>", so a failed save shows up as a mismatch
        // rather than an empty string.
        return F.open(QIODevice::ReadOnly) ? F.readAll().toStdString() : "<missing>";
    }
    // Row 0, the header, is skipped; the first three cells of each row are joined by single
    // spaces, so empty cells leave double spaces, e.g. "Goals  " or "  " for an empty row.
    static std::vector<std::string> Rows(const TKVTStringGrid& Grid) {
        std::vector<std::string> Result;
        for (int R = 1; R < Grid.RowCount(); ++R)
            Result.push_back(Grid.Cells(0, R) + " " + Grid.Cells(1, R) + " " + Grid.Cells(2, R));
        return Result;
    }
};

// Five matches; the goals of the final scores, of which two of the last match's are not
// recorded as events; the attendance of three matches, 2,000 on average.
const char* const EventsText = "KVT - cup.kvt - Cup\r\n"
                               "Summary - Events\r\n"
                               "\r\n"
                               "                  Total    Average   \r\n"
                               "-------------------------------------\r\n"
                               "Games               5                \r\n"
                               "Goals               15      3.00     \r\n"
                               "Assists             2       0.40     \r\n"
                               "Penalty goals       1       0.20     \r\n"
                               "Missed penalties    1       0.20     \r\n"
                               "Own goals           1       0.20     \r\n"
                               "Yellow cards        1       0.20     \r\n"
                               "Red cards           1       0.20     \r\n"
                               "Attendance        6000+?  2000.00+?  \r\n";

// The match on neutral ground counts for neither side: 5 + 7 of the 15 goals. Aaron of Ajax,
// the guest, put the own goal into his own net.
const char* const HostGuestText = "KVT - cup.kvt - Cup\r\n"
                                  "Summary - Host/Guest\r\n"
                                  "\r\n"
                                  "                  Host  Guest  \r\n"
                                  "-------------------------------\r\n"
                                  "Goals              5      7    \r\n"
                                  "Assists            0      2    \r\n"
                                  "Penalty goals      1      0    \r\n"
                                  "Missed penalties   0      1    \r\n"
                                  "Own goals          0      1    \r\n"
                                  "Yellow cards       1      0    \r\n"
                                  "Red cards          1      0    \r\n";

// Expected HTML of the results page: the five matches each end in a different score, so each row
// counts 1, which is 1 of 5 = 20.0%.
std::string ScoresHTML() {
    const std::string Sep =
        "<TR><TD class='Separator FormSeparatorTop' colspan='3'></TD></TR><TR><TD "
        "class='Separator FormSeparatorBottom' colspan='3'></TD></TR>\r\n";
    // Only the first body row goes without the top border, which separates it from the header
    // above it.
    auto Row = [](const std::string& Score, bool First) {
        return std::string("<TR class='StatFormBody") + (First ? "" : " FormBorderTop") +
               "'><TD class='CellScore'>" + Score +
               "</TD><TD class='CellStat FormBorderLeft'>1</TD><TD class='CellStat "
               "FormBorderLeft'>20.0%</TD></TR>\r\n";
    };
    // Order: head, separator, title, an empty details line, separator, column header, separator,
    // the five scores in ascending order, separator and the page's end.
    return CupReportHead + Sep +
           "<TR class='StatFormHeader'><TD class='centeralign' colspan='3'>Summary - Results"
           "</TD></TR>\r\n"
           "<TR class='StatFormHeader'><TD class='centeralign' colspan='3'></TD></TR>\r\n" +
           Sep +
           "<TR class='StatFormHeader'><TD class='CellScore'>Result</TD><TD class='CellStat "
           "FormBorderLeft'>Total</TD><TD class='CellStat FormBorderLeft'>Percentage</TD></TR>"
           "\r\n" +
           Sep + Row("0:3", true) + Row("1:1", false) + Row("1:2", false) + Row("2:1", false) +
           Row("2:2", false) + Sep + "</TABLE>\r\n</DIV>\r\n<BR>\r\n</BODY>\r\n</HTML>\r\n";
}

} // namespace

TEST_F(Summary, EachPageAndItsReport) {
    auto* Frame = Open<TSummaryFrame>();
    // The events page is the one shown when the view opens.
    EXPECT_EQ(Frame->pcSummary->currentWidget(), Frame->tsEvents);
    EXPECT_EQ(Form->windowTitle().toStdString(), "Summary ");
    // The sides are the view's own: the selector offers no home and away.
    EXPECT_EQ(Frame->SelectorMask() & scHomeAway, 0);
    EXPECT_EQ(PageReport(*Frame, Frame->tsEvents, ".txt"), EventsText);
    EXPECT_EQ(PageReport(*Frame, Frame->tsHostGuest, ".txt"), HostGuestText);
    EXPECT_EQ(PageReport(*Frame, Frame->tsResults, ".htm"), ScoresHTML());
}

// With the mirror, a score and its mirror share one row under the larger goal count first: 2:1 and
// 1:2 give 2 of 5 = 40.0%, and 0:3 is shown as 3:0.
TEST_F(Summary, MirroredScoresCountAScoreAndItsMirrorAsOne) {
    auto* Frame = Open<TSummaryFrame>();
    ShowPage(*Frame, Frame->tsResults);
    QTest::mouseClick(Frame->chbMirror, Qt::LeftButton);
    EXPECT_EQ(Rows(*Frame->sgScores), (std::vector<std::string>{"2:1 2 40.0%", "1:1 1 20.0%",
                                                                "2:2 1 20.0%", "3:0 1 20.0%"}));
    // A second click restores the scores as played, with 0:3 first again.
    QTest::mouseClick(Frame->chbMirror, Qt::LeftButton);
    EXPECT_EQ(Rows(*Frame->sgScores).front(), "0:3 1 20.0%");
}

TEST_F(Summary, WithoutMatchesTheResultsAreEmpty) {
    auto* Frame = Open<TSummaryFrame>();
    // The filter is changed directly, so SelectorChanged has to be called to recalculate.
    Frame->Filter().Selection.DateFrom = TPackedDate{2025, 1, 1};
    Frame->SelectorChanged();
    // No score leaves a single empty row, not an empty grid.
    EXPECT_EQ(Rows(*Frame->sgScores), std::vector<std::string>{"  "});
    // With zero games the averages stay empty instead of being divided by zero.
    EXPECT_EQ(Rows(*Frame->sgEvents).front(), "Games 0 ");
    EXPECT_EQ(Rows(*Frame->sgEvents)[1], "Goals 0 ");
    // Neither side took a match: nothing to count, not zeros.
    EXPECT_EQ(Rows(*Frame->sgHostGuest).front(), "Goals  ");
}

TEST_F(Summary, OnlyNeutralGroundLeavesTheHostAndGuestColumnsEmpty) {
    auto* Frame = Open<TSummaryFrame>();
    for (int I = 0; I < Tournament.Matches().Count(); ++I)
        Tournament.Matches().Match(I)->NeutralGround = true;
    // Every match is now on neutral ground, so neither side has a match to count.
    Frame->SelectorChanged();
    const std::vector<std::string> Sides = Rows(*Frame->sgHostGuest);
    EXPECT_EQ(Sides.size(), 7u);
    // The last two characters are the empty host and guest cells.
    for (const std::string& Row : Sides)
        EXPECT_EQ(Row.substr(Row.size() - 2), "  ") << Row;
    // The events page still counts all 15 goals; only the sides depend on the venue.
    EXPECT_EQ(Rows(*Frame->sgEvents)[1], "Goals 15 3.00");
}

// The attendance of two matches passes 2^31: the total and the average show the value rule's
// mark for a value too large, and the other rows are counted as ever.
TEST_F(Summary, AnAttendanceBeyondTheRangeShowsTheErrorMark) {
    auto* Frame = Open<TSummaryFrame>();
    // 2,000,000,000 twice is 4,000,000,000, beyond 2^31 - 1 = 2,147,483,647.
    MatchOn(1)->Attendance = 2'000'000'000;
    MatchOn(22)->Attendance = 2'000'000'000;
    Frame->SelectorChanged();
    // The overflow is shown in the cells, not reported as an error.
    EXPECT_TRUE(Ui.Errors.empty());
    const std::vector<std::string> Events = Rows(*Frame->sgEvents);
    EXPECT_EQ(Events.back(), "Attendance ERR+? ERR+?");
    // The other rows keep their values: 15 goals over 5 games is 3.00.
    EXPECT_EQ(Events[1], "Goals 15 3.00");
}

TEST_F(Summary, AFailingCalculationLeavesTheFilterAsItWasAndNoHalfCountedTable) {
    auto* Frame = Open<TSummaryFrame>();
    // A filter that a request brought, with one side.
    Frame->Filter().Selection.VenueSides = vsHome;
    // Without its tournament the calculation fails.
    SetFrameTournament(nullptr);
    // The tournament is restored right after the failed calculation, so the later steps and the
    // fixture's teardown have it again.
    Frame->SelectorChanged();
    SetFrameTournament(&Tournament);
    ASSERT_EQ(Ui.Errors.size(), 1u);
    // The failure leaves the side that the request brought in the filter.
    EXPECT_EQ(Frame->Filter().Selection.VenueSides, vsHome);
    // Each grid is cleared down to its header and one empty row, so no partly counted table stays
    // on screen.
    for (const TKVTStringGrid* G : {Frame->sgEvents, Frame->sgHostGuest, Frame->sgScores}) {
        EXPECT_EQ(G->RowCount(), 2) << G->objectName().toStdString();
        EXPECT_EQ(G->Cells(1, 1), "") << G->objectName().toStdString();
    }
    // The view is not left busy, so a later recalculation can run.
    EXPECT_FALSE(Frame->Busy());

    Frame->Filter().Selection.VenueSides = vsAll;
    // With all venues the recalculation succeeds again and gives the full host and guest page.
    Frame->SelectorChanged();
    EXPECT_EQ(PageReport(*Frame, Frame->tsHostGuest, ".txt"), HostGuestText);
}

TEST_F(Summary, TheKeyboardWalksThePageAndTogglesTheMirror) {
    auto* Frame = Open<TSummaryFrame>();
    // The window has to be active before focus and key clicks can reach its widgets.
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Frame->pcSummary->tabBar()->setFocus(Qt::TabFocusReason);
    // The arrow keys go from page to page.
    QTest::keyClick(Frame->pcSummary->tabBar(), Qt::Key_Right);
    QTest::keyClick(Frame->pcSummary->tabBar(), Qt::Key_Right);
    // From the events page, two Right keys pass the host and guest page and reach the results
    // page.
    EXPECT_EQ(Frame->pcSummary->currentWidget(), Frame->tsResults);
    std::vector<std::string> Order;
    // Four Tab keys go round the results page's controls and come back to the tab bar.
    for (int I = 0; I < 4; ++I) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Order.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(Order, (std::vector<std::string>{"sgScores", "chbMirror", "btSaveTable",
                                               "qt_tabwidget_tabbar"}));
    Frame->chbMirror->setFocus(Qt::TabFocusReason);
    // Space toggles the focused check box, and the grid is recounted with mirrored scores at once.
    QTest::keyClick(Frame->chbMirror, Qt::Key_Space);
    EXPECT_TRUE(Frame->chbMirror->isChecked());
    EXPECT_EQ(Rows(*Frame->sgScores).front(), "2:1 2 40.0%");
}

TEST_F(Summary, TheDumpHoldsEveryPageUnderItsOwnCaption) {
    auto* Frame = Open<TSummaryFrame>();
    TTextFileStream Stream("dump.txt");
    Frame->SaveDumpToStream(Stream);
    const std::string& Dump = Stream.Bytes();
    const std::size_t Events = Dump.find(EventsText);
    const std::size_t HostGuest = Dump.find(HostGuestText);
    const std::size_t Results = Dump.find("Summary - Results\r\n");
    // The dump starts with the events page, caption included.
    EXPECT_EQ(Events, 0u);
    EXPECT_NE(HostGuest, std::string::npos);
    EXPECT_NE(Results, std::string::npos);
    // The host and guest page comes before the results page, in tab order.
    EXPECT_LT(HostGuest, Results);
}

TEST_F(Summary, AStageThatLeavesLeavesTheFilter) {
    auto* Frame = Open<TSummaryFrame>();
    TStage* Group = Tournament.Stages().Stage(0);
    Frame->Filter().Selection.Stage = Group;
    Form->UpdateData();
    // The removal has to drop the view's pointer to the group stage.
    Frames.ItemRemoved(Group);
    EXPECT_NE(Frame->Filter().Selection.Stage, Group);
    Form->UpdateData();
    // After the recount all five games are counted again.
    EXPECT_EQ(Rows(*Frame->sgEvents).front(), "Games 5 ");
}

TEST_F(TMainWindowTest, TheGoalStatisticsAndTheSummaryOpenFromTheMainWindow) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    InstallProgramParts(M);
    // Both actions stay disabled until a tournament is open.
    EXPECT_FALSE(M.Action("acGoalStatistics")->isEnabled());
    EXPECT_FALSE(M.Action("acTourSummary")->isEnabled());
    M.OpenTournamentFile(File);
    EXPECT_EQ(M.Action("acGoalStatistics")->shortcut(), QKeySequence("Ctrl+G"));
    for (const char* Name : {"acGoalStatistics", "acTourSummary"}) {
        ASSERT_TRUE(M.Action(Name)->isEnabled()) << Name;
        M.Action(Name)->trigger();
    }
    int Goals = 0, Summaries = 0;
    // Only visible top-level windows are searched, so each action must have opened exactly one
    // shown view.
    for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible()) {
            Goals += static_cast<int>(W->findChildren<TGoalStatisticsFrame*>().size());
            Summaries += static_cast<int>(W->findChildren<TSummaryFrame*>().size());
        }
    EXPECT_EQ(Goals, 1);
    EXPECT_EQ(Summaries, 1);
    // Neither action raised a message.
    EXPECT_TRUE(Messages.empty());
}
