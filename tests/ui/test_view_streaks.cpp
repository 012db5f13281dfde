// Team and player streaks over the cup played on to the end of March: the whole exports, the
// result and goal boxes as the user clicks them, the streak types, the current streaks, what a
// streak opens, the dumps, and the views when objects leave the tournament.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

#include "MatchRowsFixture.h"
#include "model/TextFile.h"
#include "ui/frames/FrameMenus.h"
#include "ui/views/PersonByMatchFrames.h"
#include "ui/views/StreakFrames.h"

namespace {

class Streaks : public MatchRowsTest {
protected:
    // The user's click on the cell's text.
    static void ClickCell(TGridFrame& Frame, int Col, int Row,
                          Qt::MouseButton Button = Qt::LeftButton) {
        const QRect Cell = Frame.Grid().CellRect(Col, Row);
        const QPoint OnText(Cell.left() + Frame.Grid().DefaultIndent() + 3, Cell.center().y());
        QTest::mouseMove(Frame.Grid().viewport(), OnText);
        QTest::mouseClick(Frame.Grid().viewport(), Button, Qt::NoModifier, OnText);
    }
};

// Ajax wins on 1 and 8 March, draws on 22 March and wins on 29 and 31 March; the second streak
// still runs. Goals 2:1 and 3:0, then 2:0 and 1:0.
const char* const WinStreaksText = "KVT - cup.kvt - Cup\r\n"
                                   "Team streaks - W-streaks\r\n"
                                   "\r\n"
                                   "    Team  G      Sum       Started   Finished  \r\n"
                                   "-----------------------------------------------\r\n"
                                   "1.  Ajax  2  +2=0-0   5-1  01.03.24  08.03.24  \r\n"
                                   "2.  Ajax  2  +2=0-0   3-0  29.03.24     >      \r\n";

const std::string WinStreaksHTML =
    CupReportPage("Team streaks - W-streaks",
                  {"CellNo", "CellName", "CellStat", "CellStat", "CellDate", "CellDate"},
                  {{"", "Team", "G", "Sum", "Started", "Finished"},
                   {"1.", "Ajax", "2", "+2=0-0   5-1", "01.03.24", "08.03.24"},
                   {"2.", "Ajax", "2", "+2=0-0   3-0", "29.03.24", ">"}});

// Goals in consecutive matches of the player: Anders on 1 and 8 March (one, then two), Carl on
// 15 and 22 March and Aaron on 22 and 31 March, both still running.
const char* const GoalStreaksText = "KVT - cup.kvt - Cup\r\n"
                                    "Player streaks - Goals\r\n"
                                    "\r\n"
                                    "    Player  Team    G  Gl  Started   Finished  \r\n"
                                    "-----------------------------------------------\r\n"
                                    "1.  Anders  Ajax    2   3  01.03.24  08.03.24  \r\n"
                                    "2.  Carl    Celtic  2   2  15.03.24     >      \r\n"
                                    "3.  Aaron   Ajax    2   2  22.03.24     >      \r\n";

const std::string GoalStreaksHTML = CupReportPage(
    "Player streaks - Goals",
    {"CellNo", "CellName", "CellName", "CellStat", "CellStat", "CellDate", "CellDate"},
    {{"", "Player", "Team", "G", "Gl", "Started", "Finished"},
     {"1.", "Anders", "Ajax", "2", "3", "01.03.24", "08.03.24"},
     {"2.", "Carl", "Celtic", "2", "2", "15.03.24", ">"},
     {"3.", "Aaron", "Ajax", "2", "2", "22.03.24", ">"}});

std::size_t Count(const std::string& Text, const std::string& Part) {
    std::size_t N = 0;
    for (std::size_t At = 0; (At = Text.find(Part, At)) != std::string::npos; At += Part.size())
        ++N;
    return N;
}

} // namespace

TEST_F(Streaks, AWinStreakBrokenByADraw) {
    auto* Frame = Open<TTStreaksFrame>();
    EXPECT_EQ(Report(*Frame, ".txt"), WinStreaksText);
    EXPECT_EQ(Report(*Frame, ".htm"), WinStreaksHTML);
    EXPECT_EQ(Frame->Grid().Objects(1, 1), Frame->Rows().Items(0));
}

TEST_F(Streaks, TheResultBoxesAllCtrlAndTheExclusiveGoalBoxes) {
    auto* Frame = Open<TTStreaksFrame>();
    struct Step {
        QAbstractButton* Button;
        Qt::KeyboardModifiers Modifiers;
        std::string Checked; // win, draw, loss, then the four goal boxes
        std::string Header;
        std::vector<std::string> Teams;
    };
    const std::vector<Step> Steps = {
        {Frame->sbAll, {}, "1110000", "Team streaks", {"Ajax", "Bruges", "Celtic"}},
        {Frame->chbDraw, Qt::ControlModifier, "0100000", "Team streaks - D-streaks", {"Celtic"}},
        {Frame->chbLoss, {}, "0110000", "Team streaks - DL-streaks", {"Bruges", "Celtic"}},
        {Frame->chbNoGoalsScored,
         {},
         "0111000",
         "Team streaks - DL-streaks - No goal scored",
         {"Bruges"}},
        {Frame->chbGoalsScored,
         {},
         "0110100",
         "Team streaks - DL-streaks - Goals scored",
         {"Bruges", "Celtic"}},
        {Frame->chbNoGoalsConceded,
         {},
         "0110110",
         "Team streaks - DL-streaks - Goals scored - No goal conceded",
         {""}},
        {Frame->chbGoalsConceded,
         {},
         "0110101",
         "Team streaks - DL-streaks - Goals scored - Goals conceded",
         {"Bruges", "Celtic"}},
        // Ctrl keeps the clicked result alone, also when the click took its check away.
        {Frame->chbDraw,
         Qt::ControlModifier,
         "0100101",
         "Team streaks - D-streaks - Goals scored - Goals conceded",
         {"Celtic"}},
        // Without a result there is no streak and no result in the header.
        {Frame->chbDraw, {}, "0000101", "Team streaks", {""}},
    };
    std::vector<QAbstractButton*> Boxes = {Frame->chbWin,          Frame->chbDraw,
                                           Frame->chbLoss,         Frame->chbNoGoalsScored,
                                           Frame->chbGoalsScored,  Frame->chbNoGoalsConceded,
                                           Frame->chbGoalsConceded};
    for (const Step& S : Steps) {
        QTest::mouseClick(S.Button, Qt::LeftButton, S.Modifiers);
        std::string Checked;
        for (const QAbstractButton* Box : Boxes)
            Checked += Box->isChecked() ? '1' : '0';
        EXPECT_EQ(Checked, S.Checked) << S.Header;
        EXPECT_EQ(Frame->ReportHeader(" - "), S.Header);
        EXPECT_EQ(Column(*Frame, 1), S.Teams) << S.Header;
    }
}

TEST_F(Streaks, CurrentStreaksOnlyLoseTheEndColumn) {
    auto* Frame = Open<TTStreaksFrame>();
    QTest::mouseClick(Frame->chbCurrent, Qt::LeftButton);
    EXPECT_EQ(HeaderRow(*Frame), (std::vector<std::string>{"", "Team", "G", "Sum", "Started"}));
    EXPECT_EQ(Column(*Frame, 4), (std::vector<std::string>{"29.03.24"}));
    EXPECT_EQ(Frame->ReportDetails(" / "), " / Current streaks only");

    auto* Players = Open<TPStreaksFrame>();
    QTest::mouseClick(Players->chbCurrent, Qt::LeftButton);
    EXPECT_EQ(Players->Grid().ColCount(), 6);
    EXPECT_EQ(Column(*Players, 1), (std::vector<std::string>{"Carl", "Aaron"}));
    // A position no player has leaves nobody; it joins the details before the current streaks.
    ViewTablesTest::Choose(Players->cbxPosition, 1);
    EXPECT_FALSE(Players->IsNotEmpty());
    EXPECT_EQ(Players->ReportDetails(" / "),
              " / Position: " + Players->cbxPosition->currentText().toStdString() +
                  " / Current streaks only");
}

TEST_F(Streaks, TheStreakTypesOfThePlayers) {
    auto* Frame = Open<TPStreaksFrame>();
    EXPECT_EQ(Report(*Frame, ".txt"), GoalStreaksText);
    EXPECT_EQ(Report(*Frame, ".htm"), GoalStreaksHTML);
    struct Case {
        int Type;
        std::string Header;
        std::vector<std::string> Players;
        std::vector<std::string> Values;
    };
    const std::vector<Case> Cases = {
        // Goals or assists: Aaron's assist of 8 March starts a run of three.
        {3, "Player streaks - Points", {"Aaron", "Anders", "Carl"}, {"2+1", "3+0", "2+0"}},
        // Nothing conceded while on the pitch: Abel on 8 and 29 March, Anders from 29 March.
        {7, "Player streaks - Clean sheets", {"Abel", "Anders"}, {"180", "180"}},
        // Two yellow cards, each alone: no streak.
        {4, "Player streaks - Yellow cards", {""}, {""}},
    };
    for (const Case& C : Cases) {
        auto* Button = Frame->rgStreakType->button(C.Type);
        QTest::mouseClick(Button, Qt::LeftButton);
        EXPECT_EQ(Frame->StreakType(), C.Type);
        EXPECT_EQ(Frame->ReportHeader(" - "), C.Header);
        EXPECT_EQ(Column(*Frame, 1), C.Players) << C.Header;
        EXPECT_EQ(Column(*Frame, 4), C.Values) << C.Header;
    }
    // The arrow keys walk the types.
    QTest::keyClick(Frame->rgStreakType->button(4), Qt::Key_Down);
    EXPECT_EQ(Frame->ReportHeader(" - "), "Player streaks - Red cards");
}

TEST_F(Streaks, AStreakOpensItsMatchesAndItsMenuOffersThemFirst) {
    auto* Teams = Open<TTStreaksFrame>();
    ClickCell(*Teams, 1, 1);
    ASSERT_EQ(Opening.Opened.size(), 1u);
    const TRecordingUi::TOpened& List = Opening.Opened[0];
    EXPECT_EQ(List.Kind, vkMatchList);
    EXPECT_EQ(List.Object, Team("Ajax"));
    ASSERT_TRUE(List.HasFilter);
    EXPECT_EQ(List.Filter.Selection.DateFrom, (TPackedDate{2024, 3, 1}));
    EXPECT_EQ(List.Filter.Selection.DateTo, (TPackedDate{2024, 3, 8}));

    QMenu* Menu = SharedPopupMenu();
    ClearPopupMenu(Menu);
    ClickCell(*Teams, 1, 2, Qt::RightButton);
    Menu->hide();
    const std::vector<std::string> Entries = MenuEntries(*Menu);
    ASSERT_GE(Entries.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(Entries.begin(), Entries.begin() + 4),
              (std::vector<std::string>{"The streak's matches", "-", "Ajax", "Team by p&layers"}));
    Menu->actions().front()->trigger();
    ASSERT_EQ(Opening.Opened.size(), 2u);
    EXPECT_EQ(Opening.Opened[1].Filter.Selection.DateFrom, (TPackedDate{2024, 3, 29}));
    EXPECT_EQ(Opening.Opened[1].Filter.Selection.DateTo, OpenUpperDate);

    // A player's streak opens his matches of the streak's dates.
    auto* Players = Open<TPStreaksFrame>();
    ClickCell(*Players, 1, 1);
    auto* Matches = ShownFrame<TPByMFrame>();
    ASSERT_NE(Matches, nullptr);
    EXPECT_EQ(Matches->Person(), Player("Anders"));
    EXPECT_EQ(Column(*Matches, 0), (std::vector<std::string>{"01.03.2024", "08.03.2024", "", ""}));
    // The team column opens the team's players.
    ClickCell(*Players, 2, 2);
    EXPECT_EQ(Opening.Opened.back().Kind, vkTeamByPlayer);
    EXPECT_EQ(Opening.Opened.back().Object, Team("Celtic"));
}

TEST_F(Streaks, TheDumpsHoldEveryVenueStageAndChoice) {
    auto* Frame = Open<TTStreaksFrame>();
    TTextFileStream Stream("dump.txt");
    Frame->SaveDumpToStream(Stream);
    const std::string& Dump = Stream.Bytes();
    // Every result: all three venues, each over all stages and over the group.
    EXPECT_EQ(Count(Dump, "Team streaks\r\n"), 6u);
    // Ajax wins twice running in all matches and away, never at home.
    EXPECT_EQ(Count(Dump, "Team streaks - W-streaks\r\n"), 4u);
    EXPECT_EQ(Count(Dump, "Team streaks - W-streaks\r\n / Away matches\r\n"), 1u);
    EXPECT_EQ(Count(Dump, "Team streaks - W-streaks\r\n / Group / Away matches\r\n"), 1u);
    EXPECT_TRUE(Frame->chbWin->isChecked());
    EXPECT_FALSE(Frame->chbDraw->isChecked());

    auto* Players = Open<TPStreaksFrame>();
    TTextFileStream PlayerStream("dump.txt");
    Players->SaveDumpToStream(PlayerStream);
    // Goals in two matches running: Aaron at home, Anders away, besides all matches.
    EXPECT_EQ(Count(PlayerStream.Bytes(), "Player streaks - Goals\r\n"), 6u);
    EXPECT_EQ(Players->StreakType(), 0);
}

TEST_F(Streaks, ObjectsThatLeaveTheTournamentLeaveNoPointerBehind) {
    // Every view of this part open on what is about to leave: Celtic with its matches, Carl
    // and Smith.
    ASSERT_TRUE(OpenRegisteredView(vkTeamStreaks, nullptr, {}));
    ASSERT_TRUE(OpenRegisteredView(vkPlayerStreaks, nullptr, {}));
    ASSERT_TRUE(OpenRegisteredView(vkPlayerByMatch, Player("Carl"), {}));
    ASSERT_TRUE(OpenRegisteredView(vkRefereeByMatch, Referee("Smith"), {}));
    auto* TeamStreaks = ShownFrame<TTStreaksFrame>();
    auto* PlayerStreaks = ShownFrame<TPStreaksFrame>();
    auto* Carl = ShownFrame<TPByMFrame>();
    auto* Smith = ShownFrame<TRbyMFrame>();
    ASSERT_TRUE(TeamStreaks && PlayerStreaks && Carl && Smith);
    QTest::mouseClick(TeamStreaks->sbAll, Qt::LeftButton);
    ASSERT_EQ(Column(*TeamStreaks, 1), (std::vector<std::string>{"Ajax", "Bruges", "Celtic"}));
    ASSERT_EQ(Carl->Rows().Count(), 3);
    const std::vector<TGridFrame*> Views = {TeamStreaks, PlayerStreaks, Carl, Smith};

    // The match list detaches a match and frees it; the views let go of it at once.
    TMatchList& Matches = Tournament.Matches();
    for (int I = Matches.Count() - 1; I >= 0; --I) {
        TMatch* M = Matches.Match(I);
        if (M->HostTeam != Team("Celtic") && M->GuestTeam != Team("Celtic"))
            continue;
        Matches.DeleteHooks.Detach(*M);
        Matches.DeleteAndFree(I);
        for (const TGridFrame* View : Views)
            EXPECT_EQ(View->Grid().Objects(1, 1), nullptr);
    }
    auto Remove = [](TItemList& List, TItem* Item) {
        UiServices().CloseViews(Item);
        List.DeleteAndFree(List.IndexOf(Item));
    };
    Remove(Tournament.Players(), Player("Carl"));
    Remove(Tournament.Referees(), Referee("Smith"));
    Remove(Tournament.Teams(), Team("Celtic"));
    Tournament.ReindexLists();
    Tournament.Recalculate();

    // The commit's refresh: each view shows what is left, its person views the first person.
    Frames.RefreshAll();
    EXPECT_EQ(Column(*TeamStreaks, 1), (std::vector<std::string>{"Ajax", "Bruges"}));
    EXPECT_EQ(Column(*PlayerStreaks, 1), (std::vector<std::string>{"Anders"}));
    EXPECT_EQ(Carl->ReportHeader(" - "), "Player by matches - Aaron");
    EXPECT_EQ(Smith->ReportHeader(" - "), "Referee by matches - Rossi");
    for (TGridFrame* View : Views) {
        for (int R = 1; R < View->Grid().RowCount(); ++R)
            for (int C = 0; C < View->Grid().ColCount(); ++C)
                QTest::mouseMove(View->Grid().viewport(), View->Grid().CellRect(C, R).center());
        EXPECT_NE(Report(*View, ".htm"), "<missing>");
    }
}

TEST_F(Streaks, EveryControlShowsWholeInAWindowOfTheDefaultWidth) {
    // The controls of the panel and of its groups, each view in its window as it opens.
    auto Squeezed = [](const QWidget& Panel) {
        std::vector<std::string> Names = SqueezedControls(Panel);
        for (const QGroupBox* Group : Panel.findChildren<QGroupBox*>())
            for (const std::string& Name : SqueezedControls(*Group))
                Names.push_back(Name);
        return Names;
    };
    const std::vector<std::function<TGridFrame*()>> Views = {
        [&] { return Open<TTStreaksFrame>(); }, [&] { return Open<TPStreaksFrame>(); },
        [&] { return Open<TPByMFrame>(); }, [&] { return Open<TRbyMFrame>(); }};
    for (const auto& OpenView : Views) {
        TGridFrame* Frame = OpenView();
        ASSERT_EQ(Form->width(), ViewFormWidth);
        EXPECT_EQ(Squeezed(*Frame->pnMain()), std::vector<std::string>{}) << Frame->Title();
    }
}
