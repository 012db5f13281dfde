// The match sheet over the cup and its final: the event list as text and HTML, the pages of
// the players, the team statistics and the comment, the caption split, the drawing by the style
// words, the clicks, the keyboard, and a match that leaves the tournament or is replaced.
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include "MatchViewsFixture.h"
#include "ui/forms/ViewArea.h"
#include "ui/views/MatchSheetFrame.h"

namespace {

// Fixture that keeps at most one match sheet open at a time and deletes it at the end.
class MatchSheet : public MatchViewsTest {
protected:
    ~MatchSheet() override { delete Sheet.data(); }

    TMatchFrame* OpenSheet(TMatch& M) {
        // Any earlier sheet is deleted first, so that a test can open several matches in turn.
        delete Sheet.data();
        Sheet = OpenMatchForm(&M);
        // The sheet is shown and waited for until exposed, so that sizes, layout and painting are
        // real.
        Sheet->ShowInPlace();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Sheet.data()));
        // The static_cast relies on the frame of a match form being a TMatchFrame.
        return static_cast<TMatchFrame*>(Sheet->GetFrame());
    }
    // The report of the page shown, as the program writes it.
    std::string PageReport(TMatchFrame& Frame, QWidget* Page, const std::string& Extension) {
        // A report prints the page shown, so the page is selected first.
        Frame.pcMatch->setCurrentWidget(Page);
        return Report(Frame, Extension);
    }
    // One flag per tab of pcMatch, in tab order.
    static std::vector<bool> VisiblePages(const TMatchFrame& Frame) {
        std::vector<bool> Visible;
        for (int I = 0; I < Frame.pcMatch->count(); ++I)
            Visible.push_back(Frame.pcMatch->isTabVisible(I));
        return Visible;
    }

    // The QPointer turns null when the sheet deletes itself, so the destructor and OpenSheet skip
    // it.
    QPointer<TStdForm> Sheet;
};

// Each text is followed by CRLF, the line ending the text reports use.
std::string Lines(std::initializer_list<const char*> Texts) {
    std::string Result;
    for (const char* T : Texts)
        Result += std::string(T) + "\r\n";
    return Result;
}

const std::string FinalCaption = "Celtic - Ajax - -:+ (0:3) [1:1 (on penalties 2:1)]";
const std::string FinalHead = "KVT - cup.kvt - Cup\r\n";
const std::string FinalDetails = " / Final / 22.03.2024   20:45\r\n";

// Hand-checked: each block ends in a line; the technical result leads the caption and the
// score played stands in brackets; a red card without a reason shows "?" because the cup's
// default record tracks bookings, as it tracks the referees the final lacks one of.
const std::string FinalEventsText =
    FinalHead + "Match - " + FinalCaption + "\r\n" + FinalDetails + "\r\n" +
    Lines({"1:0 - Carl (Cole, from penalty), 12'                            ",
           "1:1 - Cole (own goal), 50'                                      ",
           "----------------------------------------------------------------",
           "Missed penalty  Anders (Aaron, saved by the goalkeeper), 70'    ",
           "----------------------------------------------------------------",
           "Penalty shoot-out:                                              ",
           " 1:0 - Carl (scored)                                            ",
           " 1:0 - Anders (missed)                                          ",
           " 2:0 - Cole (scored)                                            ",
           " 2:1 - Aaron (scored)                                           ",
           "----------------------------------------------------------------",
           "            Celtic                           Ajax               ",
           "----------------------------------------------------------------",
           "Carl                            Anders                          ",
           "Cole                            Aaron                           ",
           "(Cody, 60')                     {Abel}                          ",
           "----------------------------------------------------------------",
           "Bookings:                                                       ",
           "Cole, 30' (rough play) - yellow card                            ",
           "Aaron, 85' (?) - red card                                       ",
           "----------------------------------------------------------------",
           "Attendance: 12000 (capacity 60000)                              ",
           "Stadium: Park                                                   ",
           "Place: Glasgow                                                  ",
           "Referee: Collina                                                ",
           "Assistant referee 1: Webb                                       ",
           "Assistant referee 2: ?                                          ",
           "----------------------------------------------------------------"});

// A single cell that spans both columns. LineAbove adds FormBorderTop, the HTML form of a dashed
// line in the text.
std::string Span(const std::string& Text, bool LineAbove = false) {
    return std::string("<TR class='StatFormBody") + (LineAbove ? " FormBorderTop" : "") +
           "'><TD class='CellName' colspan='2'>" + Text + "</TD></TR>\r\n";
}

// Align is appended to both cell classes, for example " centeralign" for the team names.
std::string Pair(const std::string& Host, const std::string& Guest, bool LineAbove = false,
                 const std::string& Align = "") {
    return std::string("<TR class='StatFormBody") + (LineAbove ? " FormBorderTop" : "") +
           "'><TD class='CellName" + Align + "'>" + Host + "</TD><TD class='CellName" + Align +
           " FormBorderLeft'>" + Guest + "</TD></TR>\r\n";
}

const std::string Separator2 =
    "<TR><TD class='Separator FormSeparatorTop' colspan='2'></TD></TR><TR><TD "
    "class='Separator FormSeparatorBottom' colspan='2'></TD></TR>\r\n";

// These are the rows of the text report. Each dashed line of the text becomes FormBorderTop on the
// row that follows it.
const std::string FinalEventsHTML =
    CupReportHead + Separator2 +
    "<TR class='StatFormHeader'><TD class='centeralign' colspan='2'>Match - " + FinalCaption +
    "</TD></TR>\r\n"
    "<TR class='StatFormHeader'><TD class='centeralign' colspan='2'>/ Final / 22.03.2024   "
    "20:45</TD></TR>\r\n" +
    Separator2 + Span("1:0 - Carl (Cole, from penalty), 12'") +
    Span("1:1 - Cole (own goal), 50'") +
    Span("Missed penalty  Anders (Aaron, saved by the goalkeeper), 70'", true) +
    Span("Penalty shoot-out:", true) + Span(" 1:0 - Carl (scored)") +
    Span(" 1:0 - Anders (missed)") + Span(" 2:0 - Cole (scored)") + Span(" 2:1 - Aaron (scored)") +
    Pair("Celtic", "Ajax", true, " centeralign") + Pair("Carl", "Anders", true) +
    Pair("Cole", "Aaron") + Pair("(Cody, 60')", "{Abel}") + Span("Bookings:", true) +
    Span("Cole, 30' (rough play) - yellow card") + Span("Aaron, 85' (?) - red card") +
    Span("Attendance: 12000 (capacity 60000)", true) + Span("Stadium: Park") +
    Span("Place: Glasgow") + Span("Referee: Collina") + Span("Assistant referee 1: Webb") +
    Span("Assistant referee 2: ?") + Separator2 +
    "</TABLE>\r\n</DIV>\r\n<BR>\r\n</BODY>\r\n</HTML>\r\n";

} // namespace

TEST_F(MatchSheet, TheFinalsEventListAsTextAndHTML) {
    TMatch& Final = AddFinal();
    TMatchFrame* Frame = OpenSheet(Final);
    EXPECT_EQ(PageReport(*Frame, Frame->tsMain, ".txt"), FinalEventsText);
    EXPECT_EQ(PageReport(*Frame, Frame->tsMain, ".htm"), FinalEventsHTML);
    EXPECT_EQ(Frame->lbMatchHeader->text().toStdString(), "Cup.  Final.  22.03.2024   20:45");
    EXPECT_EQ(Frame->lbMatchName1->text().toStdString(), FinalCaption);
    // The whole caption fits, so the second label is hidden.
    EXPECT_FALSE(Frame->lbMatchName2->isVisible());
    EXPECT_EQ(Sheet->windowTitle().toStdString(),
              "Match - " + FinalCaption + " / Final / 22.03.2024   20:45");
    // The grid shows the rows the reports write.
    EXPECT_EQ(Frame->sgMatchInfo->RowCount(), 21);
    // Row 9 is the first line-up row: two goals, the missed penalty, the shoot-out heading, four
    // kicks and the team names come before it.
    EXPECT_EQ(Frame->sgMatchInfo->Cells(1, 9), "Anders");
}

TEST_F(MatchSheet, EachSideItsPlayersWithTheUnknownRowAndPagesOnlyWithRows) {
    // The first match: an unknown scorer for Ajax, no team statistics, no comment.
    TMatchFrame* Frame = OpenSheet(*Tournament.Matches().Match(0));
    // The team statistics and comment pages are hidden, because this match has neither.
    EXPECT_EQ(VisiblePages(*Frame), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(PageReport(*Frame, Frame->tsHostTeam, ".txt"),
              "KVT - cup.kvt - Cup\r\nHost team - Match - Ajax - Bruges - 2:1\r\n / Group / "
              "01.03.2024\r\n\r\n" +
                  Lines({"Player  Min  Gl  A  Y  R  +/-  ", "-------------------------------",
                         "Anders   90   1           2-1  ", "Aaron    90               2-1  ",
                         "?             1                "}));
    EXPECT_EQ(Frame->sgHost->Objects(0, 1), Player("Anders"));
    // The "?" row in row 3 holds no player object.
    EXPECT_EQ(Frame->sgHost->Objects(0, 3), nullptr);

    TMatch& Final = AddFinal();
    Frame = OpenSheet(Final);
    EXPECT_EQ(VisiblePages(*Frame), (std::vector<bool>{true, true, true, true, true}));
    // The sheet opens on the events page.
    EXPECT_EQ(Frame->pcMatch->currentWidget(), Frame->tsMain);
    const std::string Head =
        FinalHead + "%s - Match - " + FinalCaption + "\r\n" + FinalDetails + "\r\n";
    // Head has one %s, which is replaced by the page name.
    auto Headed = [&](const std::string& Page, const std::string& Body) {
        std::string H = Head;
        H.replace(H.find("%s"), 2, Page);
        return H + Body;
    };
    // Cody came on for Cole at 60'; Aaron's red card at 85' ends his match; Abel did not play.
    EXPECT_EQ(PageReport(*Frame, Frame->tsHostTeam, ".txt"),
              Headed("Host team",
                     Lines({"Player  Min  Gl  A  Y  R  +/-  ", "-------------------------------",
                            "Carl     90   1           1-1  ", "Cole     59         1     1-1  ",
                            "Cody     31               0-0  "})));
    EXPECT_EQ(
        PageReport(*Frame, Frame->tsGuestTeam, ".txt"),
        Headed("Guest team",
               Lines({"Player  Min  Gl  A  Y  R  +/-  ", "-------------------------------",
                      "Anders   90               1-1  ", "Aaron    85            1  1-1  "})));
    // The guest's corners are unknown and show as "?".
    EXPECT_EQ(PageReport(*Frame, Frame->tsTeamStats, ".txt"),
              Headed("Team statistics", Lines({"         Host  Guest  ", "----------------------",
                                               "Corners     7      ?  "})));
    EXPECT_EQ(PageReport(*Frame, Frame->tsComment, ".txt"),
              Headed("Comment", Lines({"Abandoned.            ", "Replayed in April.    "})));
    // The memo holds the comment with plain \n line ends.
    EXPECT_EQ(Frame->meComment->toPlainText().toStdString(), "Abandoned.\nReplayed in April.");
}

TEST_F(MatchSheet, ACaptionTooLongForTheWindowIsSplitAfterTheHost) {
    TMatchFrame* Frame = OpenSheet(AddFinal());
    // The minimum size is lifted, so the window can really shrink to 200 pixels wide.
    Sheet->setMinimumSize(0, 0);
    Sheet->resize(200, 400);
    // Events are processed so that the resize reaches the layout and the caption labels.
    QApplication::processEvents();
    // The split comes right after the host, and the rest starts with " - ".
    EXPECT_EQ(Frame->lbMatchName1->text().toStdString(), "Celtic");
    EXPECT_EQ(Frame->lbMatchName2->text().toStdString(),
              " - Ajax - -:+ (0:3) [1:1 (on penalties 2:1)]");
    EXPECT_TRUE(Frame->lbMatchName2->isVisible());
    // At 900 pixels wide the caption fits again on one label.
    Sheet->resize(900, 400);
    QApplication::processEvents();
    EXPECT_EQ(Frame->lbMatchName1->text().toStdString(), FinalCaption);
    EXPECT_FALSE(Frame->lbMatchName2->isVisible());
}

TEST_F(MatchSheet, TheEventListIsDrawnByItsStyleWords) {
    TMatchFrame* Frame = OpenSheet(AddFinal());
    TKVTStringGrid& G = *Frame->sgMatchInfo;
    G.SetCol(0);
    G.SetRow(20);
    const QImage Image = G.viewport()->grab().toImage();
    const QColor Line = G.VarVarLineColor();
    // Column 0 takes half the viewport, so Half is also the left edge of the guest column.
    const int Half = G.ColWidths(0);
    EXPECT_EQ(Half, G.viewport()->width() / 2);
    auto Pixel = [&](int X, int Y) { return QColor(Image.pixel(X, Y)); };
    // Inked looks for any pixel that differs from the grid colour. It skips the top two pixel rows
    // and the bottom one, so cell borders are not counted.
    auto Inked = [&](int Left, int Right, int Row) {
        const QRect R = G.CellRect(0, Row);
        for (int X = Left; X < Right; ++X)
            for (int Y = R.top() + 2; Y < R.bottom(); ++Y)
                if (Pixel(X, Y) != G.Color())
                    return true;
        return false;
    };
    // The goals end in a line across both columns; the line-up columns are divided.
    const QRect Goal = G.CellRect(0, 1);
    // Row 1, the last goal, has a bottom line in both halves. Row 0, a goal that is not last, does
    // not.
    EXPECT_EQ(Pixel(5, Goal.bottom()), Line);
    EXPECT_EQ(Pixel(Half + 5, Goal.bottom()), Line);
    EXPECT_NE(Pixel(5, G.CellRect(0, 0).bottom()), Line);
    // In line-up row 10 the divider sits at the last pixel of the left column.
    EXPECT_EQ(Pixel(Half - 1, G.CellRect(0, 10).top() + 3), Line);
    // The missed penalty's line runs on past the middle; the team names stand centred.
    EXPECT_TRUE(Inked(Half, Half + 40, 2));
    const int Celtic = G.TextWidth("Celtic");
    // The host name is centred in the left half: no ink before its centred start less 2, and ink
    // within its width.
    EXPECT_FALSE(Inked(0, (Half - Celtic) / 2 - 2, 8));
    EXPECT_TRUE(Inked((Half - Celtic) / 2, (Half + Celtic) / 2, 8));
}

TEST_F(MatchSheet, APlayersNameOpensHisMatches) {
    TMatchFrame* Frame = OpenSheet(*Tournament.Matches().Match(0));
    Frame->pcMatch->setCurrentWidget(Frame->tsHostTeam);
    // Row 1 of the host grid is Anders.
    ClickText(*Frame->sgHost, 0, 1);
    ASSERT_EQ(Shell.Opened.size(), 1u);
    EXPECT_EQ(Shell.Opened[0].Kind, vkPlayerByMatch);
    EXPECT_EQ(Shell.Opened[0].Object, Player("Anders"));
}

TEST_F(MatchSheet, OpensAtTheLeftOfTheViewAreaWhereverAMatchIsOpened) {
    // The view area starts 60 pixels down, so the sheet's position shows that the area is used.
    SetViewArea(QRect(0, 60, 1200, 700));
    Shell.OpenViews = true;
    TMatch* Match = Tournament.Matches().Match(1);
    UiServices().OpenView(vkMatchSheet, Match);
    Sheet = ShownForm();
    ASSERT_FALSE(Sheet.isNull());
    auto* Frame = dynamic_cast<TMatchFrame*>(Sheet->GetFrame());
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(Frame->Match(), Match);
    // The sheet is opened at its own size and placed at the view area's top-left corner.
    EXPECT_EQ(Sheet->size(), QSize(500, 560));
    EXPECT_EQ(Sheet->frameGeometry().topLeft(), QPoint(0, 60));
    // The view area is reset, so it does not reach later tests.
    SetViewArea(QRect());
}

TEST_F(MatchSheet, TabWalksThePageShownThenItsTabsThenTheSaveButton) {
    TMatchFrame* Frame = OpenSheet(AddFinal());
    QApplication::setActiveWindow(Sheet.data());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Sheet.data()));
    // Walk focuses First and presses Tab three times. It records four names, so the last one shows
    // where focus wraps to.
    auto Walk = [&](QWidget* First) {
        First->setFocus(Qt::TabFocusReason);
        std::vector<std::string> Names;
        for (int I = 0; I < 3; ++I) {
            Names.push_back(QApplication::focusWidget()->objectName().toStdString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        Names.push_back(QApplication::focusWidget()->objectName().toStdString());
        return Names;
    };
    // The tab bar's name is read from the widget, not assumed.
    const std::string Tabs = Frame->pcMatch->tabBar()->objectName().toStdString();
    EXPECT_EQ(Walk(Frame->sgMatchInfo),
              (std::vector<std::string>{"sgMatchInfo", Tabs, "btSaveTable", "sgMatchInfo"}));
    Frame->pcMatch->setCurrentWidget(Frame->tsGuestTeam);
    EXPECT_EQ(Walk(Frame->sgGuest),
              (std::vector<std::string>{"sgGuest", Tabs, "btSaveTable", "sgGuest"}));
}

TEST_F(MatchSheet, AReplacedMatchIsFollowedAndARemovedOneClosesTheSheet) {
    TMatch* First = Tournament.Matches().Match(0);
    TMatchFrame* Frame = OpenSheet(*First);
    // A player who leaves is no longer in any cell.
    Frames.ItemRemoved(Player("Anders"));
    EXPECT_EQ(Frame->sgHost->Objects(0, 1), nullptr);
    EXPECT_EQ(Frame->sgHost->Cells(0, 1), "Anders");

    // TKVTOwner owns the replacement until reset frees it.
    TKVTOwner<TMatch> Replacement = TMatch::CreateForStage(&Tournament.Matches(), First->Stage);
    Replacement->HostTeam = First->HostTeam;
    Replacement->GuestTeam = First->GuestTeam;
    Replacement->Score = MakeScore(5, 0);
    // After ItemReplaced the frame points at the new match. UpdateData is still needed before the
    // caption shows the new score.
    Frames.ItemReplaced(First, Replacement.get());
    EXPECT_EQ(Frame->Match(), Replacement.get());
    Sheet->UpdateData();
    EXPECT_EQ(Frame->lbMatchName1->text().toStdString(), "Ajax - Bruges - 5:0");

    // A removed match clears the frame's match and hides the sheet.
    Frames.ItemRemoved(Replacement.get());
    EXPECT_EQ(Frame->Match(), nullptr);
    EXPECT_FALSE(Sheet->isVisible());
    // Nothing of the closing window reaches the freed match.
    Replacement.reset();
    Frame->sgMatchInfo->viewport()->repaint();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Sheet.isNull());
}

// Whatever order the widgets go in, a grid of the sheet may outlive its frame for a moment: the
// event list's own painting, like the player grids' handlers, no longer reaches the frame.
TEST_F(MatchSheet, TheGridsThatOutliveTheSheetHoldNoHookOfIt) {
    TMatchFrame* Frame = OpenSheet(*Tournament.Matches().Match(0));
    // The handler is checked first, so the later false result shows that deleting the sheet
    // cleared it.
    ASSERT_TRUE(Frame->sgMatchInfo->OnDrawCell);
    std::vector<std::unique_ptr<TKVTStringGrid>> Grids;
    for (TKVTStringGrid* G : {Frame->sgMatchInfo, Frame->sgHost})
        Grids.emplace_back(G)->setParent(nullptr);
    delete Sheet.data();
    for (const auto& G : Grids) {
        SCOPED_TRACE(G->objectName().toStdString());
        EXPECT_FALSE(G->OnDrawCell);
        EXPECT_FALSE(G->OnMouseMove);
        // Showing and grabbing a detached grid makes it paint without its frame.
        G->show();
        EXPECT_FALSE(G->grab().isNull());
    }
}
