// A player's and a referee's matches over the cup played on to the end of March: the whole
// exports, the summary rows, the venue words and roles, and how the views are opened and what
// their cells open.
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include "MatchRowsFixture.h"
#include "ui/app/Explorer.h"
#include "ui/frames/FrameMenus.h"
#include "ui/views/PersonByMatchFrames.h"
#include "ui/views/TourByPlayerFrame.h"

namespace {

class PersonByMatch : public MatchRowsTest {};

// Anders played all ninety minutes of every match of Ajax; plus and minus are the goals of both
// sides while he was on the pitch.
const char* const AndersText =
    "KVT - cup.kvt - Cup\r\n"
    "Player by matches - Anders\r\n"
    "\r\n"
    "Date        Match                          G   Min    Gl     A     B     +/-     O  \r\n"
    "------------------------------------------------------------------------------------\r\n"
    "01.03.2024  Ajax - Bruges - 2:1 (home)  1(1)    90     1                 2-1        \r\n"
    "08.03.2024  Ajax - Celtic - 3:0 (away)  1(1)    90     2                 3-0        \r\n"
    "22.03.2024  Ajax - Celtic - 1:1 (home)  1(1)    90                1Y     1-1        \r\n"
    "29.03.2024  Ajax - Bruges - 2:0 (away)  1(1)    90     2                 2-0        \r\n"
    "31.03.2024  Ajax - Bruges - 1:0 (home)  1(1)    90                       1-0        \r\n"
    "            Total                       5(5)   450     5     0    1Y     9-2        \r\n"
    "            Average                           90.0  1.00  0.00  0.2Y  1.80-0.40     \r\n";

const std::string AndersHTML = CupReportPage(
    "Player by matches - Anders",
    {"CellDate", "CellShortname", "CellStat", "CellStat", "CellStat", "CellStat", "CellStat",
     "CellWStat", "CellStat"},
    {{"Date", "Match", "G", "Min", "Gl", "A", "B", "+/-", "O"},
     {"01.03.2024", "Ajax - Bruges - 2:1 (home)", "1(1)", "90", "1", "", "", "2-1", ""},
     {"08.03.2024", "Ajax - Celtic - 3:0 (away)", "1(1)", "90", "2", "", "", "3-0", ""},
     {"22.03.2024", "Ajax - Celtic - 1:1 (home)", "1(1)", "90", "", "", "1Y", "1-1", ""},
     {"29.03.2024", "Ajax - Bruges - 2:0 (away)", "1(1)", "90", "2", "", "", "2-0", ""},
     {"31.03.2024", "Ajax - Bruges - 1:0 (home)", "1(1)", "90", "", "", "", "1-0", ""},
     {"", "Total", "5(5)", "450", "5", "0", "1Y", "9-2", ""},
     {"", "Average", "", "90.0", "1.00", "0.00", "0.2Y", "1.80-0.40", ""}},
    2);

// Rossi led the matches of 1 and 15 March and assisted on 8 March; the goals of a row are the
// match's, the yellow card Bart's.
const char* const RossiText =
    "KVT - cup.kvt - Cup\r\n"
    "Referee by matches - Rossi\r\n"
    "\r\n"
    "Date        Match                  Role         Gl     P     Y     R  \r\n"
    "----------------------------------------------------------------------\r\n"
    "01.03.2024  Ajax - Bruges - 2:1    Referee       3                    \r\n"
    "08.03.2024  Celtic - Ajax - 0:3    Assistant     3                    \r\n"
    "15.03.2024  Bruges - Celtic - 1:1  Referee       2           1        \r\n"
    "            Average of 3 games                2.67  0.00  0.33  0.00  \r\n";

const std::string RossiHTML = CupReportPage(
    "Referee by matches - Rossi",
    {"CellDate", "CellShortname", "CellShortname", "CellStat", "CellStat", "CellStat", "CellStat"},
    {{"Date", "Match", "Role", "Gl", "P", "Y", "R"},
     {"01.03.2024", "Ajax - Bruges - 2:1", "Referee", "3", "", "", ""},
     {"08.03.2024", "Celtic - Ajax - 0:3", "Assistant", "3", "", "", ""},
     {"15.03.2024", "Bruges - Celtic - 1:1", "Referee", "2", "", "1", ""},
     {"", "Average of 3 games", "", "2.67", "0.00", "0.33", "0.00"}},
    1);

} // namespace

TEST_F(PersonByMatch, APlayersMatchesWithHisTotalAndAverage) {
    auto* Frame = Open<TPByMFrame>();
    // The chooser starts on the first player; the user picks Anders.
    EXPECT_EQ(Frame->cbxPerson->currentText().toStdString(), "Aaron");
    Choose(Frame->cbxPerson, Frame->cbxPerson->findText("Anders"));
    EXPECT_EQ(Report(*Frame, ".txt"), AndersText);
    EXPECT_EQ(Report(*Frame, ".htm"), AndersHTML);
    EXPECT_EQ(Frame->Grid().FixedCols(), 2);
    EXPECT_EQ(Frame->StatGrid()->SummaryRows, 2);
    EXPECT_EQ(FromQString(Form->windowTitle()), "Player by matches - Anders ");
}

TEST_F(PersonByMatch, TheVenueWordTheSummaryRowsAndTheFilter) {
    struct Case {
        const char* Name;
        std::uint8_t Sides;
        TPackedDate From;
        std::vector<std::string> Matches; // column 1 below the header
    };
    const std::vector<Case> Cases = {
        // One kind of venue needs no word for it.
        {"home matches",
         vsHome,
         OpenLowerDate,
         {"Ajax - Bruges - 2:1", "Ajax - Celtic - 1:1", "Ajax - Bruges - 1:0", "Total",
          "Average"}},
        {"home and away",
         vsHome | vsAway,
         TPackedDate{2024, 3, 29},
         {"Ajax - Bruges - 2:0 (away)", "Ajax - Bruges - 1:0 (home)", "Total", "Average"}},
        // Without a match there is nothing to average.
        {"no match", vsAll, TPackedDate{2025, 1, 1}, {"Total"}},
    };
    auto* Frame = Open<TPByMFrame>();
    Frame->SetPlayer("Anders");
    for (const Case& C : Cases) {
        Frame->Filter().Selection.VenueSides = C.Sides;
        Frame->Filter().Selection.DateFrom = C.From;
        Frame->SelectorChanged();
        EXPECT_EQ(Column(*Frame, 1), C.Matches) << C.Name;
        EXPECT_EQ(Frame->StatGrid()->SummaryRows, C.Matches.size() > 1 ? 2 : 1) << C.Name;
    }
    // The player without a match: the games of the total row are 0.
    EXPECT_EQ(Frame->Grid().Cells(2, 1), "0(0)");
    EXPECT_EQ(Frame->Grid().RowCount(), 2);
}

TEST_F(PersonByMatch, ARefereesMatchesWithHisRolesAndAverage) {
    auto* Frame = Open<TRbyMFrame>();
    EXPECT_EQ(Frame->Person(), Referee("Rossi"));
    EXPECT_EQ(Report(*Frame, ".txt"), RossiText);
    EXPECT_EQ(Report(*Frame, ".htm"), RossiHTML);
    EXPECT_EQ(Frame->Grid().FixedCols(), 3);
    // The selector's home and away are the sides of the match for a referee.
    EXPECT_EQ(Frame->AllMatchesCaption(), "All teams");
    EXPECT_EQ(Frame->HomeMatchesCaption(), "Host team");

    QTest::mouseClick(Frame->chbMainOnly, Qt::LeftButton);
    EXPECT_EQ(Column(*Frame, 2), (std::vector<std::string>{"Referee", "Referee", ""}));
    EXPECT_EQ(Frame->Grid().Cells(1, 3), "Average of 2 games");
    EXPECT_EQ(Frame->ReportDetails(" / "), " / Only as the main referee");

    // A referee without a match in the filter has no row and no average.
    Choose(Frame->cbxPerson, Frame->cbxPerson->findText("Smith"));
    Frame->Filter().Selection.DateFrom = TPackedDate{2024, 3, 23};
    Frame->SelectorChanged();
    EXPECT_FALSE(Frame->IsNotEmpty());
    EXPECT_EQ(Frame->Grid().RowCount(), 2);
    EXPECT_EQ(Frame->Grid().Cells(1, 1), "");
    EXPECT_FALSE(Frame->Grid().isEnabled());
}

TEST_F(PersonByMatch, AMatchCellOpensTheMatchSheetAndOffersTheMatch) {
    auto* Frame = Open<TPByMFrame>();
    Frame->SetPlayer("Anders");
    Form->UpdateData();
    TMatch* First = Tournament.Matches().Match(0);
    EXPECT_EQ(Frame->Grid().Objects(1, 1), First);
    EXPECT_EQ(Frame->Grid().Objects(0, 1), nullptr);
    const QRect Cell = Frame->Grid().CellRect(1, 1);
    const QPoint OnText(Cell.left() + Frame->Grid().DefaultIndent() + 3, Cell.center().y());
    QTest::mouseMove(Frame->Grid().viewport(), OnText);
    QTest::mouseClick(Frame->Grid().viewport(), Qt::LeftButton, Qt::NoModifier, OnText);
    ASSERT_EQ(Opening.Opened.size(), 1u);
    EXPECT_EQ(Opening.Opened[0].Kind, vkMatchSheet);
    EXPECT_EQ(Opening.Opened[0].Object, First);

    QMenu* Menu = SharedPopupMenu();
    ClearPopupMenu(Menu);
    QTest::mouseClick(Frame->Grid().viewport(), Qt::RightButton, Qt::NoModifier, OnText);
    Menu->hide();
    ASSERT_FALSE(Menu->actions().isEmpty());
    EXPECT_EQ(FromQString(Menu->actions().front()->text()), First->GetCaptionShort(sdHost));
}

TEST_F(PersonByMatch, OpenedOnThePlayerOfAnotherViewOrOfAStreak) {
    // The player table's context menu offers the player's matches.
    auto* Table = Open<TTourByPFrame>();
    ASSERT_EQ(Table->Grid().Cells(1, 1), "Anders");
    QMenu* Menu = SharedPopupMenu();
    ClearPopupMenu(Menu);
    const QRect Cell = Table->Grid().CellRect(1, 1);
    const QPoint OnText(Cell.left() + Table->Grid().DefaultIndent() + 3, Cell.center().y());
    QTest::mouseClick(Table->Grid().viewport(), Qt::RightButton, Qt::NoModifier, OnText);
    Menu->hide();
    QAction* ByMatches = FindMenuEntry(*Menu, "By matches");
    ASSERT_NE(ByMatches, nullptr);
    ByMatches->trigger();
    TPByMFrame* Frame = ShownFrame<TPByMFrame>();
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(Frame->Person(), Player("Anders"));
    EXPECT_EQ(Frame->Rows().Count(), 5);

    // A record of the selector narrows the matches to its dates; the rest of the filter stays.
    delete Frame->window();
    TMatchFilter Record;
    Record.Selection.DateFrom = TPackedDate{2024, 3, 8};
    Record.Selection.DateTo = TPackedDate{2024, 3, 22};
    Record.Selection.Team = Team("Celtic");
    ASSERT_TRUE(OpenRegisteredView(vkPlayerByMatch, Player("Carl"), {&Record, {}}));
    Frame = ShownFrame<TPByMFrame>();
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(Frame->Person(), Player("Carl"));
    EXPECT_EQ(Frame->Filter().Selection.Team, TTeam::Null());
    EXPECT_EQ(Column(*Frame, 0),
              (std::vector<std::string>{"08.03.2024", "15.03.2024", "22.03.2024", "", ""}));

    ASSERT_TRUE(OpenRegisteredView(vkRefereeByMatch, Referee("Smith"), {}));
    auto* Referees = ShownFrame<TRbyMFrame>();
    ASSERT_NE(Referees, nullptr);
    EXPECT_EQ(Referees->ReportHeader(" - "), "Referee by matches - Smith");
}

TEST_F(PersonByMatch, APlayerOfTheExplorerOpensHisMatches) {
    TfrmTourExplorer Explorer;
    Explorer.AfterConstruction();
    Explorer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Explorer));
    QTreeWidget* Tree = Explorer.ExplorerFrame()->Tree();
    QTreeWidgetItem* Players = nullptr;
    QTreeWidgetItem* Root = Tree->topLevelItem(0);
    for (int I = 0; I < Root->childCount(); ++I)
        if (TTourExplorerFrame::NodeObject(Root->child(I)) == &Tournament.Players())
            Players = Root->child(I);
    ASSERT_NE(Players, nullptr);
    Players->setExpanded(true);
    QTreeWidgetItem* Anders = nullptr;
    for (int I = 0; I < Players->childCount(); ++I)
        if (TTourExplorerFrame::NodeObject(Players->child(I)) == Player("Anders"))
            Anders = Players->child(I);
    ASSERT_NE(Anders, nullptr);
    const QPoint At = Tree->visualItemRect(Anders).center();
    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, At);
    QTest::mouseDClick(Tree->viewport(), Qt::LeftButton, {}, At);
    TPByMFrame* Frame = ShownFrame<TPByMFrame>();
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(Frame->Person(), Player("Anders"));
    EXPECT_EQ(Frame->Rows().Count(), 5);
}

TEST_F(PersonByMatch, AReplacedPersonIsFollowedAndAReplacedMatchLetGo) {
    auto* Frame = Open<TPByMFrame>();
    Frame->SetPlayer("Anders");
    Form->UpdateData();
    ASSERT_EQ(Frame->Rows().Count(), 5);
    // The match editor stores a match anew: the old one is freed after the views let it go.
    Frames.ItemReplaced(Tournament.Matches().Match(0), Tournament.Matches().Match(1));
    EXPECT_EQ(Frame->Rows().Count(), 0);
    EXPECT_EQ(Frame->Grid().Objects(1, 1), nullptr);
    EXPECT_EQ(Frame->Person(), Player("Anders"));
    // Anders merged into Aaron: the view shows Aaron from now on.
    Frames.ItemReplaced(Player("Anders"), Player("Aaron"));
    EXPECT_EQ(Frame->Person(), Player("Aaron"));
    Frames.RefreshAll();
    EXPECT_EQ(Frame->ReportHeader(" - "), "Player by matches - Aaron");
    EXPECT_EQ(Frame->Rows().Count(), 4);
}
