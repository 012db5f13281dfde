// Team by players over the hand-built cup: the whole table with the unknown scorers' row and
// the totals, user statistic columns by tracking, and sorting by a pushed header.
#include <QComboBox>

#include "ViewTablesFixture.h"
#include "model/Maintenance.h"
#include "model/StatList.h"
#include "model/TourOptions.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/views/StatisticsViews.h"
#include "ui/views/TeamByPlayerFrame.h"

namespace {

class TeamByPlayer : public ViewTablesTest {
protected:
    static QColor Background(TTbyPFrame& Frame, int Col, int Row) {
        QColor Bk = Qt::white, Text = Qt::black;
        Qt::Alignment Align = Qt::AlignLeft;
        int Indent = 0;
        Frame.Grid().OnGetTextStyle(&Frame.Grid(), Col, Row, Bk, Text, Align, Indent, 0);
        return Bk;
    }
    void AddUserStat(const std::string& Name) {
        TUserStat Stat;
        Stat.Name = Name;
        Stat.FullName = Name;
        Stat.ShortName = Name.substr(0, 3);
        Tournament.Options().PlayerStats().AddUserStat(Stat);
    }
};

// Aaron and Anders played both of Ajax's matches, Abel the second; the unknown scorer of the
// first match has his own row, counted in the totals. Plus/minus: +1 and +3 for the starters
// of both matches, +3 for Abel.
const char* const AjaxText = "KVT - cup.kvt - Cup\r\n"
                             "Team by players - Ajax\r\n"
                             "\r\n"
                             "Player     G  Min  Gl  A  Pts  B  +/-  SM   CS  O  \r\n"
                             "---------------------------------------------------\r\n"
                             "Aaron   2(2)  180      1    1      +4   1  100     \r\n"
                             "Anders  2(2)  180   3       3      +4   2  100     \r\n"
                             "Abel    1(1)   90   1       1      +3   1  100     \r\n"
                             "?                   1       1                      \r\n"
                             "Total   5(5)  450   5  1    6     +11   4  300     \r\n";

} // namespace

TEST_F(TeamByPlayer, ShowsTheTeamsPlayersTheUnknownScorersAndTheTotals) {
    auto* Frame = OpenOnTeam<TTbyPFrame>("Ajax");
    EXPECT_EQ(Frame->cbxTeam->currentText().toStdString(), "Ajax");
    EXPECT_EQ(Report(*Frame, ".txt"), AjaxText);
    EXPECT_EQ(Form->StatusText().toStdString(), "3 players");
    // The unknown persons' row is shown but never listed.
    EXPECT_EQ(Frame->PlayerList().Count(), 3);
    EXPECT_EQ(Frame->PlayerList().IndexOf(Frame->Grid().Objects(0, 1)), 0);
    EXPECT_EQ(Frame->Grid().Objects(0, 4), nullptr);
    EXPECT_EQ(Frame->Grid().Objects(0, 5), nullptr);
    EXPECT_EQ(Frame->StatGrid()->SummaryRows, 1);
    EXPECT_EQ(Background(*Frame, 3, 5), BGRColor(0xE0E0E0));
}

TEST_F(TeamByPlayer, TheUnknownRowAppearsOnlyWhenItHoldsSomething) {
    auto* Frame = OpenOnTeam<TTbyPFrame>("Celtic");
    EXPECT_EQ(Column(*Frame, 0), (std::vector<std::string>{"Carl", "Total"}));
    EXPECT_EQ(Column(*Frame, 3), (std::vector<std::string>{"1", "1"}));
    Choose(Frame->cbxTeam, Frame->cbxTeam->findText("Ajax"));
    EXPECT_EQ(Column(*Frame, 0),
              (std::vector<std::string>{"Aaron", "Anders", "Abel", "?", "Total"}));
    EXPECT_EQ(Frame->ReportHeader(" - "), "Team by players - Ajax");
}

TEST_F(TeamByPlayer, PushingAHeaderSortsAndMarksThatColumn) {
    auto* Frame = OpenOnTeam<TTbyPFrame>("Ajax");
    EXPECT_EQ(Frame->SortColumn(), 1);
    Push(*Frame, 3, 0); // goals
    EXPECT_EQ(Frame->SortColumn(), 3);
    EXPECT_EQ(Column(*Frame, 0),
              (std::vector<std::string>{"Anders", "Abel", "Aaron", "?", "Total"}));
    EXPECT_EQ(Background(*Frame, 3, 1), BGRColor(0xE0E0E0));
    EXPECT_NE(Background(*Frame, 1, 1), BGRColor(0xE0E0E0));
    // A click on a player's name opens him and leaves the order alone.
    Push(*Frame, 0, 1);
    EXPECT_EQ(Frame->SortColumn(), 3);
}

TEST_F(TeamByPlayer, UserColumnsFollowTrackingAndValues) {
    AddUserStat("Saves");
    AddUserStat("Tackles");
    // Ajax tracks the second statistic; nobody has a value of the first.
    auto Record = std::make_unique<TTeamMaintenance>();
    Record->LineUps.PlayerStats = {1};
    Team("Ajax")->SetMaintenance(std::move(Record));
    auto* Frame = OpenOnTeam<TTbyPFrame>("Ajax");
    ASSERT_EQ(Frame->Grid().ColCount(), 12);
    EXPECT_EQ(Frame->Grid().Cells(11, 0), "Tac");

    // A sort column beyond the grid of another team falls back to the games.
    Push(*Frame, 11, 0);
    EXPECT_EQ(Frame->SortColumn(), 11);
    Choose(Frame->cbxTeam, Frame->cbxTeam->findText("Bruges"));
    EXPECT_EQ(Frame->Grid().ColCount(), 11);
    EXPECT_EQ(Frame->SortColumn(), 1);
}

TEST_F(TeamByPlayer, AvailableOnlyWithATeam) {
    EXPECT_TRUE(TTbyPFrame::Available());
    TTournament Empty;
    Empty.SetFileName("/tmp/empty.kvt");
    SetFrameTournament(&Empty);
    EXPECT_FALSE(TTbyPFrame::Available());
    SetFrameTournament(&Tournament);
}

TEST_F(TeamByPlayer, ATeamOpensItsPlayers) {
    RegisterStatisticsViews();
    Team("Bruges")->ShowByPlayer();
    ASSERT_EQ(Ui.Opened.size(), 1u);
    ASSERT_TRUE(OpenRegisteredView(Ui.Opened[0].Kind, Ui.Opened[0].Object, {}));
    TStdForm* Opened = ShownForm();
    ASSERT_NE(Opened, nullptr);
    Form.reset(Opened);
    auto* Frame = static_cast<TTbyPFrame*>(Form->GetFrame());
    EXPECT_EQ(Frame->Filter().Selection.Team, Team("Bruges"));
    EXPECT_EQ(Column(*Frame, 0), (std::vector<std::string>{"Bart", "Ben", "Total"}));
}

TEST_F(TeamByPlayer, ATeamThatLeavesTheTournamentLeavesTheView) {
    auto* Frame = OpenOnTeam<TTbyPFrame>("Bruges");
    Frames.ItemRemoved(Team("Bruges"));
    EXPECT_EQ(Frame->Filter().Selection.Team, TTeam::Null());
    EXPECT_EQ(Frame->cbxTeam->findText("Bruges"), -1);
    EXPECT_EQ(Frame->cbxTeam->currentText().toStdString(), "Ajax");
    Form->UpdateData();
    EXPECT_EQ(Frame->ReportHeader(" - "), "Team by players - Ajax");

    Frames.ItemReplaced(Team("Ajax"), Team("Celtic"));
    EXPECT_EQ(Frame->Filter().Selection.Team, Team("Celtic"));
}

TEST_F(TeamByPlayer, TheDumpHoldsEveryTeamVenueStageAndSortColumn) {
    auto* Frame = OpenOnTeam<TTbyPFrame>("Ajax");
    const TMatchFilter Before = Frame->Filter();
    TTextFileStream Stream("dump.txt");
    Frame->SaveDumpToStream(Stream);
    // 3 venues x (all stages + the group) x 3 teams x sort columns 1 to 10.
    EXPECT_EQ(TablesIn(Stream.Bytes()), 3u * 2u * 3u * 10u);
    EXPECT_NE(Stream.Bytes().find("Team by players - Celtic\r\n / Away matches"),
              std::string::npos);
    EXPECT_EQ(Frame->Filter().Selection.VenueSides, Before.Selection.VenueSides);
    EXPECT_EQ(Frame->Filter().Selection.Stage, Before.Selection.Stage);
}
