// Goal statistics over the cup with goals of every kind: the whole table and its reports, the
// kind boxes, the scoring side on screen, the clicks on matches and persons, the team chooser
// and the places that open the view, and objects that leave the tournament while it is open.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "GoalsFixture.h"
#include "ui/app/Explorer.h"
#include "ui/base/QtText.h"
#include "ui/frames/FrameMenus.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/views/GoalStatisticsFrame.h"
#include "ui/views/StatisticsViews.h"
#include "ui/views/TourByTeamFrame.h"

namespace {

class GoalStatistics : public GoalsTest {
protected:
    // The scorers of the rows, which tell the goals apart.
    static std::vector<std::string> Scorers(const TGoalStatisticsFrame& Frame) {
        // With no goals the grid is not read, so an empty selection compares equal to an empty
        // list.
        if (Frame.GoalCount() == 0)
            return {};
        // Column 4 holds the scorer of each goal row.
        return Column(Frame, 4);
    }
    // A point on the text of the cell, Offset pixels into it.
    static QPoint OnText(const TGridFrame& Frame, int Col, int Row, int Offset) {
        // x is the cell's left edge plus the grid's default text indent plus Offset, and y is the
        // cell's vertical centre. For example, Offset 3 lands 3 pixels into the cell's text.
        const QRect Cell = Frame.Grid().CellRect(Col, Row);
        return {Cell.left() + Frame.Grid().DefaultIndent() + Offset, Cell.center().y()};
    }
    static void ClickAt(TGridFrame& Frame, const QPoint& Pos,
                        Qt::MouseButton Button = Qt::LeftButton) {
        // The pointer is moved to the spot before the click, as a real mouse would be, so the grid
        // sees it hovering there first.
        QTest::mouseMove(Frame.Grid().viewport(), Pos);
        QTest::mouseClick(Frame.Grid().viewport(), Button, Qt::NoModifier, Pos);
    }
    // The goal statistics the registry opened for the request the fake recorded last.
    TGoalStatisticsFrame* OpenRequested() {
        // Replays the last request the fake UI recorded through the view registry. It returns
        // nullptr when nothing was recorded or the registry does not open a view.
        if (Ui.Opened.empty() ||
            !OpenRegisteredView(Ui.Opened.back().Kind, Ui.Opened.back().Object, {}))
            return nullptr;
        // Searches the visible top-level forms for one whose frame is a goal statistics view and
        // takes ownership of that form.
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* F = qobject_cast<TStdForm*>(W); F && F->isVisible())
                if (auto* Frame = dynamic_cast<TGoalStatisticsFrame*>(F->GetFrame())) {
                    // Any form an earlier call opened is freed here. The new one is freed with the
                    // fixture.
                    Requested.reset(F);
                    return Frame;
                }
        return nullptr;
    }
    static QAction* MenuEntry(const std::string& Caption) {
        // Matches the caption exactly against the shared popup menu's current actions. It returns
        // nullptr when there is none.
        for (QAction* A : SharedPopupMenu()->actions())
            if (FromQString(A->text()) == Caption)
                return A;
        return nullptr;
    }

    std::unique_ptr<TStdForm> Requested;
};

// Expected text export of the whole table: 13 goals, with CRLF line ends and padded columns.
const char* const AllGoalsText =
    "KVT - cup.kvt - Cup\r\n"
    "Goal statistics\r\n"
    "\r\n"
    "Date      Match            Score  Minute  Scorer  Assistants/Penalty won by  \r\n"
    "-----------------------------------------------------------------------------\r\n"
    "01.03.24  Ajax - Bruges     1:0    10'    Anders                             \r\n"
    "01.03.24  Ajax - Bruges     1:1    30'    Bart                               \r\n"
    "01.03.24  Ajax - Bruges     2:1    80'    ?                                  \r\n"
    "08.03.24  Celtic - Ajax     0:1     5'    Anders                             \r\n"
    "08.03.24  Celtic - Ajax     0:2    50'    Anders  Aaron                      \r\n"
    "08.03.24  Celtic - Ajax     0:3    70'    Abel                               \r\n"
    "15.03.24  Bruges - Celtic   1:0    20'    Ben                                \r\n"
    "15.03.24  Bruges - Celtic   1:1    85'    Carl                               \r\n"
    "22.03.24  Celtic - Ajax     1:0    12'    Carl    from penalty               \r\n"
    "22.03.24  Celtic - Ajax     1:1    33'    Anders  Aaron,  after corner kick  \r\n"
    "22.03.24  Celtic - Ajax     2:1    60'    Aaron   own goal                   \r\n"
    "22.03.24  Celtic - Ajax     2:2    88'    Abel    after free kick            \r\n"
    "29.03.24  Bruges - Ajax     ?:?    70'    Ben     after throw-in             \r\n";

// Expected text export with only corner kicks chosen. The chosen kind appears as a line under the
// title.
const char* const CornersText =
    "KVT - cup.kvt - Cup\r\n"
    "Goal statistics\r\n"
    " / After corner kick\r\n"
    "\r\n"
    "Date      Match          Score  Minute  Scorer  Assistants/Penalty won by  \r\n"
    "---------------------------------------------------------------------------\r\n"
    "22.03.24  Celtic - Ajax   1:1    33'    Anders  Aaron,  after corner kick  \r\n";

// One body row of the HTML table; the match and score cells come with their marked pieces.
std::string Row(bool NewMatch, const std::string& Date, const std::string& Match,
                const std::string& Score, const std::string& Minute, const std::string& Scorer,
                const std::string& Persons) {
    // NewMatch adds the FormBorderTop class to the first goal of each match after the first. The
    // first match's first row follows the header separator and gets no border.
    return std::string("<TR class='StatFormBody") + (NewMatch ? " FormBorderTop" : "") +
           "'><TD class='CellDate'>" + Date + "</TD><TD class='CellShortname FormBorderLeft'>" +
           Match + "</TD><TD class='CellScore FormBorderLeft'>" + Score +
           "</TD><TD class='CellWStat FormBorderLeft'>" + Minute +
           "</TD><TD class='CellShortname FormBorderLeft'>" + Scorer +
           "</TD><TD class='CellShortname FormBorderLeft'>" + Persons + "</TD></TR>\r\n";
}

// Wraps the scoring side's name or score digit in the score span, which marks it in the HTML.
std::string Marked(const std::string& Piece) {
    return "<SPAN class='score'>" + Piece + "</SPAN>";
}

std::string AllGoalsHTML() {
    const std::string Sep =
        "<TR><TD class='Separator FormSeparatorTop' colspan='6'></TD></TR><TR><TD "
        "class='Separator FormSeparatorBottom' colspan='6'></TD></TR>\r\n";
    const std::string M1 = "01.03.24", M2 = "08.03.24", M3 = "15.03.24", M4 = "22.03.24",
                      M5 = "29.03.24";
    // AjaxB marks Ajax as the host who scored, and BrugesA marks Bruges as the guest who scored.
    // CeltA and CeltH do the same for the Celtic home matches.
    const std::string AjaxB = Marked("Ajax") + " - Bruges", BrugesA = "Ajax - " + Marked("Bruges");
    const std::string CeltA = "Celtic - " + Marked("Ajax"), CeltH = Marked("Celtic") + " - Ajax";
    // The document is the report head, then the title rows, the column headings and the 13 goal
    // rows, each block set between separator rows.
    return CupReportHead + Sep +
           "<TR class='StatFormHeader'><TD class='centeralign' colspan='6'>Goal statistics</TD>"
           "</TR>\r\n"
           "<TR class='StatFormHeader'><TD class='centeralign' colspan='6'></TD></TR>\r\n" +
           Sep +
           "<TR class='StatFormHeader'><TD class='CellDate'>Date</TD><TD class='CellShortname "
           "FormBorderLeft'>Match</TD><TD class='CellScore FormBorderLeft'>Score</TD><TD "
           "class='CellWStat FormBorderLeft'>Minute</TD><TD class='CellShortname "
           "FormBorderLeft'>Scorer</TD><TD class='CellShortname FormBorderLeft'>Assistants/"
           "Penalty won by</TD></TR>\r\n" +
           Sep + Row(false, M1, AjaxB, Marked("1") + ":0", "10'", "Anders", "") +
           Row(false, M1, BrugesA, "1:" + Marked("1"), "30'", "Bart", "") +
           Row(false, M1, AjaxB, Marked("2") + ":1", "80'", "?", "") +
           Row(true, M2, CeltA, "0:" + Marked("1"), "5'", "Anders", "") +
           Row(false, M2, CeltA, "0:" + Marked("2"), "50'", "Anders", "Aaron") +
           Row(false, M2, CeltA, "0:" + Marked("3"), "70'", "Abel", "") +
           Row(true, M3, Marked("Bruges") + " - Celtic", Marked("1") + ":0", "20'", "Ben", "") +
           Row(false, M3, "Bruges - " + Marked("Celtic"), "1:" + Marked("1"), "85'", "Carl", "") +
           Row(true, M4, CeltH, Marked("1") + ":0", "12'", "Carl", "from penalty") +
           Row(false, M4, CeltA, "1:" + Marked("1"), "33'", "Anders",
               "Aaron,  after corner kick") +
           Row(false, M4, CeltH, Marked("2") + ":1", "60'", "Aaron", "own goal") +
           Row(false, M4, CeltA, "2:" + Marked("2"), "88'", "Abel", "after free kick") +
           Row(true, M5, Marked("Bruges") + " - Ajax", Marked("?") + ":?", "70'", "Ben",
               "after throw-in") +
           Sep + "</TABLE>\r\n</DIV>\r\n<BR>\r\n</BODY>\r\n</HTML>\r\n";
}

} // namespace

TEST_F(GoalStatistics, ListsEveryGoalInMatchBlocksAndExportsTheWholeTable) {
    auto* Frame = Open<TGoalStatisticsFrame>();
    EXPECT_EQ(Report(*Frame, ".txt"), AllGoalsText);
    EXPECT_EQ(Report(*Frame, ".htm"), AllGoalsHTML());
    // The status bar and the window title are checked after the same opening as the exports.
    EXPECT_EQ(Form->StatusText().toStdString(), "13 goals");
    EXPECT_EQ(Form->windowTitle().toStdString(), "Goal statistics ");

    // A line under the header and under the last goal of each match only.
    std::vector<int> Underlined;
    for (int R = 0; R < Frame->Grid().RowCount(); ++R) {
        // Draw starts true for each row, and OnDrawHorzLine may clear it. The result, rows 0, 3,
        // 6, 8, 12 and 13, means the header, then the last row of each match block of 3, 3, 2, 4
        // and 1 goals.
        bool Draw = true;
        Frame->Grid().OnDrawHorzLine(&Frame->Grid(), R, Draw);
        if (Draw)
            Underlined.push_back(R);
    }
    EXPECT_EQ(Underlined, (std::vector<int>{0, 3, 6, 8, 12, 13}));
}

TEST_F(GoalStatistics, TheKindBoxesChooseTheGoalsAndNameTheKinds) {
    auto* Frame = Open<TGoalStatisticsFrame>();
    // Each step acts on the state the step before left, and then the scorers and the kind line are
    // checked.
    struct TStep {
        const char* Name;
        std::function<void()> Act;
        std::vector<std::string> Scorers;
        std::string Details;
    };
    // The All step's expected scorers come from Column(*Frame, 4) while this vector is built,
    // before any step runs, so they are the full list shown at opening.
    const std::vector<TStep> Steps = {
        {"Ctrl+click: corner kicks alone",
         [&] { QTest::mouseClick(Frame->chbCorner, Qt::LeftButton, Qt::ControlModifier); },
         {"Anders"},
         " / After corner kick"},
        {"All", [&] { QTest::mouseClick(Frame->sbAll, Qt::LeftButton); }, Column(*Frame, 4), ""},
        {"a click takes one kind away",
         [&] { QTest::mouseClick(Frame->chbCommon, Qt::LeftButton); },
         {"Carl", "Anders", "Aaron", "Abel", "Ben"},
         " / From penalty+After free kick+After corner kick+After throw-in+Own goal"},
        {"Ctrl+Space: own goals alone",
         [&] {
             Frame->chbOwnGoal->setFocus();
             QTest::keyClick(Frame->chbOwnGoal, Qt::Key_Space, Qt::ControlModifier);
         },
         {"Aaron"},
         " / Own goal"},
        {"no kind at all", [&] { QTest::mouseClick(Frame->chbOwnGoal, Qt::LeftButton); }, {}, ""},
    };
    for (const TStep& S : Steps) {
        S.Act();
        EXPECT_EQ(Scorers(*Frame), S.Scorers) << S.Name;
        EXPECT_EQ(Frame->ReportDetails(" / "), S.Details) << S.Name;
        // The text export is compared only after the first step, the corner kicks alone.
        if (&S == &Steps.front()) {
            EXPECT_EQ(Report(*Frame, ".txt"), CornersText);
        }
    }
    // After the last kind box is cleared no goal is left, so the status shows 0 goals and the grid
    // is disabled.
    EXPECT_EQ(Form->StatusText().toStdString(), "0 goals");
    EXPECT_FALSE(Frame->Grid().isEnabled());
}

TEST_F(GoalStatistics, TheSideThatScoredStandsOut) {
    auto* Frame = Open<TGoalStatisticsFrame>();
    TKVTStringGrid& G = Frame->Grid();
    // Row 1 is selected before the grab, so it is painted in the selection colours.
    G.SetRow(1);
    const QImage Image = G.viewport()->grab().toImage();
    // The pixels of the match cell of the row that pass the test, left and right of the end of
    // the host's name.
    auto Count = [&](int Row, const std::function<bool(const QColor&)>& Test) {
        const QRect Cell = G.CellRect(1, Row);
        // Split is the x where the host's name ends in the match cell. Pixels left of it count as
        // the host's side, and pixels right of it as the guest's side.
        const int Split = Cell.left() + G.DefaultIndent() + G.TextWidth("Ajax");
        std::pair<int, int> Result{0, 0};
        for (int Y = Cell.top(); Y <= Cell.bottom(); ++Y)
            for (int X = Cell.left(); X <= Cell.right(); ++X)
                if (Test(Image.pixelColor(X, Y)))
                    ++(X < Split ? Result.first : Result.second);
        return Result;
    };
    const auto DarkRed = [](const QColor& C) {
        // Dark red: red exceeds both green and blue by more than 60. Light red: bright red, fairly
        // high green, and red above blue by more than 20.
        return C.red() - C.green() > 60 && C.red() - C.blue() > 60;
    };
    const auto LightRed = [](const QColor& C) {
        return C.red() > 220 && C.green() > 180 && C.red() - C.blue() > 20;
    };
    // Row 2: Bruges, the guest, scored; dark red on white.
    EXPECT_EQ(Count(2, DarkRed), std::make_pair(0, Count(2, DarkRed).second));
    EXPECT_GT(Count(2, DarkRed).second, 0);
    // Row 1, selected: Ajax, the host, scored; light red on the selection's colour.
    EXPECT_EQ(Count(1, DarkRed), std::make_pair(0, 0));
    EXPECT_GT(Count(1, LightRed).first, 0);
    EXPECT_EQ(Count(1, LightRed).second, 0);
}

TEST_F(GoalStatistics, ClicksOpenTheMatchTheScorerAndEachPersonOfTheGoal) {
    RegisterStatisticsViews();
    auto* Frame = Open<TGoalStatisticsFrame>();
    // Body rows start at 1, and the Anders goal after a corner is the tenth goal. The assertion
    // guards this index before any click depends on it.
    const int Corner = 10; // Anders after a corner, assisted by Aaron
    ASSERT_EQ(Frame->Grid().Cells(5, Corner), "Aaron,  after corner kick");
    struct TCase {
        const char* Name;
        QPoint At;
        TViewKind Kind;
        TKVTObject* Object;
    };
    // Each case clicks 3 pixels into the text of a cell. A match cell opens that match's sheet,
    // and a scorer or assistant cell opens the person's matches.
    const std::vector<TCase> Cases = {
        {"match", OnText(*Frame, 1, 1, 3), vkMatchSheet, MatchOn(1)},
        {"scorer", OnText(*Frame, 4, 1, 3), vkPlayerByMatch, Player("Anders")},
        {"assistant", OnText(*Frame, 5, Corner, 3), vkPlayerByMatch, Player("Aaron")},
    };
    for (const TCase& C : Cases) {
        // The record is cleared before each click, so exactly one request must come from that
        // click.
        Ui.Opened.clear();
        ClickAt(*Frame, C.At);
        ASSERT_EQ(Ui.Opened.size(), 1u) << C.Name;
        EXPECT_EQ(Ui.Opened[0].Kind, C.Kind) << C.Name;
        EXPECT_EQ(Ui.Opened[0].Object, C.Object) << C.Name;
    }
    // The kind of the goal and the blank after the names open nothing.
    Ui.Opened.clear();
    // The first click lands on the words of the goal kind after Aaron's name. The second lands 2
    // pixels past "Aaron" in row 5, where he is the only person. Neither may record a request.
    const int AfterAaron = Frame->Grid().TextWidth("Aaron,  after");
    ClickAt(*Frame, OnText(*Frame, 5, Corner, AfterAaron));
    ClickAt(*Frame, OnText(*Frame, 5, 5, Frame->Grid().TextWidth("Aaron") + 2));
    EXPECT_TRUE(Ui.Opened.empty());

    // A right click on a person offers the person's entries.
    ClickAt(*Frame, OnText(*Frame, 5, Corner, 3), Qt::RightButton);
    EXPECT_NE(MenuEntry(Player("Aaron")->GetFullName()), nullptr);
    SharedPopupMenu()->hide();
}

TEST_F(GoalStatistics, ATeamsGoalsFromTheTeamsContextMenuInAnotherView) {
    RegisterStatisticsViews();
    auto* Teams = Open<TTourByTFrame>();
    ASSERT_EQ(Teams->Grid().Cells(1, 1), "Ajax");
    // Right-clicking Ajax in the team table fills the shared menu with the team's entries.
    ClickAt(*Teams, OnText(*Teams, 1, 1, 3), Qt::RightButton);
    QAction* AllGoals = MenuEntry("All goals");
    ASSERT_NE(AllGoals, nullptr);
    SharedPopupMenu()->hide();
    // The menu is hidden first and the action is triggered directly, so no menu event loop is
    // needed.
    AllGoals->trigger();
    ASSERT_EQ(Ui.Opened.size(), 1u);
    EXPECT_EQ(Ui.Opened[0].Kind, vkGoalStatistics);
    auto* Frame = OpenRequested();
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(Frame->cbxTeam->currentText().toStdString(), "Ajax");
    EXPECT_EQ(Frame->Caption(), "Goal statistics - Ajax ");
    // Ajax's own goals, not the one Aaron put into his own net.
    EXPECT_EQ(Scorers(*Frame), (std::vector<std::string>{"Anders", "?", "Anders", "Anders", "Abel",
                                                         "Anders", "Abel"}));

    Choose(Frame->cbxTeam, Frame->cbxTeam->findText("Celtic"));
    EXPECT_EQ(Scorers(*Frame), (std::vector<std::string>{"Carl", "Carl", "Aaron"}));
    Choose(Frame->cbxTeam, 0);
    EXPECT_EQ(Frame->GoalCount(), 13);
    EXPECT_EQ(Frame->ReportHeader(" - "), "Goal statistics");
}

TEST_F(GoalStatistics, ATeamsGoalsFromTheExplorer) {
    RegisterStatisticsViews();
    TfrmTourExplorer Explorer;
    // The explorer is set up after construction, shown, and fully updated before its tree is
    // searched.
    Explorer.AfterConstruction();
    Explorer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Explorer));
    Explorer.ExplorerFrame()->GuardedFullUpdate();
    QTreeWidget* Tree = Explorer.ExplorerFrame()->Tree();
    const QList<QTreeWidgetItem*> Found = Tree->findItems("Bruges", Qt::MatchRecursive);
    ASSERT_FALSE(Found.isEmpty());
    Found.front()->parent()->setExpanded(true);
    Tree->scrollToItem(Found.front());
    // Events are processed after the node is expanded and scrolled into view, so its rectangle is
    // laid out before the point is taken.
    QApplication::processEvents();
    // A right press selects the node; the window system follows it with the context menu
    // event, which the test sends itself.
    const QPoint At = Tree->visualItemRect(Found.front()).center();
    QTest::mouseClick(Tree->viewport(), Qt::RightButton, {}, At);
    QContextMenuEvent Menu(QContextMenuEvent::Mouse, At, Tree->viewport()->mapToGlobal(At));
    QApplication::sendEvent(Tree->viewport(), &Menu);
    QAction* AllGoals = MenuEntry("All goals");
    ASSERT_NE(AllGoals, nullptr);
    SharedPopupMenu()->hide();
    AllGoals->trigger();
    auto* Frame = OpenRequested();
    ASSERT_NE(Frame, nullptr);
    // The view opens filtered on Bruges and lists its three goals.
    EXPECT_EQ(Frame->Filter().Selection.Team, Team("Bruges"));
    EXPECT_EQ(Scorers(*Frame), (std::vector<std::string>{"Bart", "Ben", "Ben"}));
}

TEST_F(GoalStatistics, TheDumpHoldsEveryVenueStageAndTeamAndLeavesTheViewAsItWas) {
    auto* Frame = Open<TGoalStatisticsFrame>();
    Choose(Frame->cbxTeam, Frame->cbxTeam->findText("Celtic"));
    // The filter is copied after Celtic is chosen, so the checks after the dump compare against
    // the state the user left.
    const TMatchFilter Before = Frame->Filter();
    TTextFileStream Stream("dump.txt");
    Frame->SaveDumpToStream(Stream);
    // 3 venues x (all stages, the group) x (all teams and three), none of them empty.
    EXPECT_EQ(TablesIn(Stream.Bytes()), 3u * 2u * 4u);
    EXPECT_NE(Stream.Bytes().find("Goal statistics - Bruges\r\n / Group / Away matches\r\n"),
              std::string::npos);
    EXPECT_EQ(Frame->cbxTeam->currentText().toStdString(), "Celtic");
    EXPECT_EQ(Frame->Filter().Selection.VenueSides, Before.Selection.VenueSides);
    EXPECT_EQ(Frame->Filter().Selection.Stage, Before.Selection.Stage);
}

namespace {

// Confirms every question and passes the removal of objects and the refresh to the frames, as
// the program does.
class TDeletingUi : public TRecordingUi {
public:
    // Every question is answered yes, so deletions go ahead without a dialog.
    bool Confirm(const std::string&) override { return true; }
    void CloseViews(TKVTObject* Obj) override {
        TObjectFrameCollection::Instance()->ItemRemoved(Obj);
    }
    void RefreshViews() override { TObjectFrameCollection::Instance()->RefreshAll(); }
};

} // namespace

TEST_F(GoalStatistics, AnObjectThatLeavesTheTournamentLeavesNoTraceInTheView) {
    // The fake UI is replaced for this test and the fixture's Ui is put back at the end.
    TDeletingUi Deleting;
    SetUiServices(&Deleting);
    // Deleting a match saves the tournament.
    Tournament.SetFileName(Folder.filePath("cup.kvt").toStdString());
    auto* Frame = Open<TGoalStatisticsFrame>();
    // Use hovers the match, scorer and persons cells of every body row, then paints and exports.
    // It runs after each removal, so any cell still holding a freed object would be touched.
    auto Use = [&] {
        // Hover, click, paint and export: nothing may reach a freed object.
        for (int Row = 1; Row < Frame->Grid().RowCount(); ++Row)
            for (int Col : {1, 4, 5})
                QTest::mouseMove(Frame->Grid().viewport(), OnText(*Frame, Col, Row, 3));
        Frame->Grid().viewport()->grab();
        Report(*Frame, ".htm");
    };

    // A match deleted from the tournament.
    ASSERT_TRUE(
        Tournament.Matches().DeleteWithConfirmation(Tournament.Matches().IndexOf(MatchOn(22))));
    // The deleted match on the 22nd had four goals, so 13 − 4 = 9 goals remain.
    Use();
    EXPECT_EQ(Frame->GoalCount(), 9);

    // A match replaced by the editor goes once its replacement is in.
    Frames.ItemReplaced(MatchOn(15), MatchOn(8));
    // Right after the replacement, row 1's match cell holds no object. UpdateData then rebuilds
    // the rows.
    EXPECT_EQ(Frame->Grid().Objects(1, 1), nullptr);
    Use();
    Form->UpdateData();

    // A player: his goals stay, without him.
    TPlayer* Anders = Player("Anders");
    Frames.ItemRemoved(Anders);
    // Anders scored the first goal, so that row's scorer cell drops its object as soon as the
    // frames learn of the removal.
    EXPECT_EQ(Frame->Grid().Objects(4, 1), nullptr);
    // The tournament lets go of him before he is freed.
    for (int I = 0; I < Tournament.Matches().Count(); ++I) {
        // Anders is replaced by TPlayer::Null in each goal's persons and in both line-ups of every
        // match, so no match still points at him when he is freed.
        TMatch& M = *Tournament.Matches().Match(I);
        for (TGoal& G : M.Goals)
            std::replace(G.Persons.begin(), G.Persons.end(), Anders, TPlayer::Null());
        for (TSide Side : {sdHost, sdGuest})
            for (TPlayerStat& E : M.GetLineUp(Side).Entries)
                if (E.Player == Anders)
                    E.Player = TPlayer::Null();
    }
    // Extract hands over the owning pointer, and reset frees Anders at this point.
    Tournament.Players().Extract(Tournament.Players().IndexOf(Anders)).reset();
    Use();
    Form->UpdateData();
    Use();
    // After the rebuild, the first goal shows the unknown scorer mark.
    EXPECT_EQ(Column(*Frame, 4)[0], "?");

    // A team the view was opened on.
    auto* Dundee = static_cast<TTeam*>(Tournament.Teams().AddNew("Dundee"));
    Frame->SetTeam("Dundee");
    // UpdateComponents lets the team box list Dundee before UpdateData fills the view for him.
    Form->UpdateComponents();
    Form->UpdateData();
    ASSERT_EQ(Frame->cbxTeam->currentText().toStdString(), "Dundee");
    Frames.ItemRemoved(Dundee);
    Tournament.Teams().Extract(Tournament.Teams().IndexOf(Dundee)).reset();
    Use();
    Form->UpdateData();
    // After Dundee is removed and freed, the view falls back to no team and shows all nine
    // remaining goals again.
    EXPECT_EQ(Frame->Filter().Selection.Team, TTeam::Null());
    EXPECT_EQ(Frame->GoalCount(), 9);
    Use();
    // The fixture's recording UI is put back for the tests that follow.
    SetUiServices(&Ui);
}
