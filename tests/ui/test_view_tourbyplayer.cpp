// Tournament by player over the hand-built cup: the ranking and its reports, the statistic
// chooser with the mode and decimals each statistic remembers, and the filter controls.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "ViewTablesFixture.h"
#include "model/StatList.h"
#include "model/TourOptions.h"
#include "ui/forms/UpDown.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/views/StatChooser.h"
#include "ui/views/StatisticsViews.h"
#include "ui/views/TourByPlayerFrame.h"

namespace {

// Fixture for the tournament-by-player view over the hand-built cup.
class TourByPlayer : public ViewTablesTest {
protected:
    // Scans the chooser's entries in order and returns the first whose statistic and kind both
    // match, or -1 when none does. Kind defaults to 0.
    static int IndexOfStat(const TStatChooser& Chooser, std::uint8_t Stat, std::uint8_t Kind = 0) {
        for (int I = 0; I < Chooser.Count(); ++I)
            if (Chooser.Info(I)->Stat == Stat && Chooser.Info(I)->Kind == Kind)
                return I;
        return -1;
    }
};

// Columns after the name and team are goals, games and minutes. Abel ranks second with 1 goal in
// 90 minutes, ahead of Bart, Ben and Carl with 1 in 180, who follow in name order. Aaron's 0 comes
// last.
const char* const GoalsText = "KVT - cup.kvt - Cup\r\n"
                              "Tournament by players - Goals\r\n"
                              "\r\n"
                              "    Player  Team    Gl  G  Min  \r\n"
                              "--------------------------------\r\n"
                              "1.  Anders  Ajax     3  2  180  \r\n"
                              "2.  Abel    Ajax     1  1   90  \r\n"
                              "3.  Bart    Bruges   1  2  180  \r\n"
                              "4.  Ben     Bruges   1  2  180  \r\n"
                              "5.  Carl    Celtic   1  2  180  \r\n"
                              "6.  Aaron   Ajax     0  2  180  \r\n";

// Builds one body row of the HTML export. Only the first row after the separator drops
// FormBorderTop.
std::string Row(const std::string& No, const std::string& Player, const std::string& Team,
                const std::string& Goals, const std::string& Games, const std::string& Minutes,
                bool First) {
    return std::string("<TR class='StatFormBody") + (First ? "" : " FormBorderTop") +
           "'><TD class='CellNo'>" + No + "</TD><TD class='CellName FormBorderLeft'>" + Player +
           "</TD><TD class='CellName FormBorderLeft'>" + Team +
           "</TD><TD class='CellStat FormBorderLeft'>" + Goals +
           "</TD><TD class='CellStat FormBorderLeft'>" + Games +
           "</TD><TD class='CellStat FormBorderLeft'>" + Minutes + "</TD></TR>\r\n";
}

// The expected HTML export has six columns: place, player, team and the three statistics. Its
// details row is empty because no filter is set.
std::string GoalsHTML() {
    const std::string Sep =
        "<TR><TD class='Separator FormSeparatorTop' colspan='6'></TD></TR><TR><TD "
        "class='Separator FormSeparatorBottom' colspan='6'></TD></TR>\r\n";
    return CupReportHead + Sep +
           "<TR class='StatFormHeader'><TD class='centeralign' colspan='6'>Tournament by "
           "players - Goals</TD></TR>\r\n"
           "<TR class='StatFormHeader'><TD class='centeralign' colspan='6'></TD></TR>\r\n" +
           Sep +
           "<TR class='StatFormHeader'><TD class='CellNo'></TD><TD class='CellName "
           "FormBorderLeft'>Player</TD><TD class='CellName FormBorderLeft'>Team</TD><TD "
           "class='CellStat FormBorderLeft'>Gl</TD><TD class='CellStat FormBorderLeft'>G</TD>"
           "<TD class='CellStat FormBorderLeft'>Min</TD></TR>\r\n" +
           Sep + Row("1.", "Anders", "Ajax", "3", "2", "180", true) +
           Row("2.", "Abel", "Ajax", "1", "1", "90", false) +
           Row("3.", "Bart", "Bruges", "1", "2", "180", false) +
           Row("4.", "Ben", "Bruges", "1", "2", "180", false) +
           Row("5.", "Carl", "Celtic", "1", "2", "180", false) +
           Row("6.", "Aaron", "Ajax", "0", "2", "180", false) + Sep + ReportTail;
}

} // namespace

TEST_F(TourByPlayer, RanksByGoalsAndExportsTheWholeTable) {
    auto* Frame = Open<TTourByPFrame>();
    // The unknown scorer of the first match is nobody's row; ties go to fewer minutes, then
    // to the name.
    EXPECT_EQ(Report(*Frame, ".txt"), GoalsText);
    EXPECT_EQ(Report(*Frame, ".htm"), GoalsHTML());
    EXPECT_EQ(Form->StatusText().toStdString(), "6 players");
    EXPECT_EQ(Frame->Caption(), "Tournament by players - Goals ");
    // Column 1 of a body row carries the player and column 2 the team, so a click can open either.
    EXPECT_EQ(Frame->Grid().Objects(1, 1), Player("Anders"));
    EXPECT_EQ(Frame->Grid().Objects(2, 1), Team("Ajax"));
}

// The chooser offers three modes, and the first (Total) has no decimals to set.
TEST_F(TourByPlayer, EachStatisticKeepsItsModeAndDecimals) {
    auto* Frame = Open<TTourByPFrame>();
    ASSERT_EQ(Frame->Chooser->ModeBox()->count(), 3);
    EXPECT_EQ(Frame->Chooser->ModeBox()->currentIndex(), 0);
    EXPECT_FALSE(Frame->Chooser->PrecisionUpDown()->isEnabled());

    // Mode 1 enables the decimals, marks the header with "@" and adds "Per match" to the report
    // header.
    Choose(Frame->Chooser->ModeBox(), 1);
    ASSERT_TRUE(Frame->Chooser->PrecisionUpDown()->isEnabled());
    // Goals start at 2 decimals, as asserted below, so one click up gives 3.
    const int GoalsDecimals = Frame->Chooser->PrecisionUpDown()->Position();
    QTest::mouseClick(Frame->Chooser->PrecisionUpDown()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Frame->Chooser->PrecisionUpDown()->Position(), GoalsDecimals + 1);
    EXPECT_EQ(Frame->Chooser->PrecisionEdit()->text().toInt(), GoalsDecimals + 1);
    EXPECT_EQ(Frame->Grid().Cells(3, 0), "Gl@");
    EXPECT_EQ(Frame->ReportHeader(" - "), "Tournament by players - Goals - Per match");

    // Games has its own remembered mode, so switching to it shows Total with decimals disabled.
    const int Games = IndexOfStat(*Frame->Chooser, siGames);
    const int Goals = Frame->Chooser->StatBox()->currentIndex();
    Choose(Frame->Chooser->StatBox(), Games);
    EXPECT_EQ(Frame->Chooser->ModeBox()->currentIndex(), 0);
    EXPECT_FALSE(Frame->Chooser->PrecisionUpDown()->isEnabled());
    EXPECT_EQ(Frame->Grid().Cells(3, 0), "G");

    // Returning to goals restores the mode and the raised decimals that goals remembered.
    Choose(Frame->Chooser->StatBox(), Goals);
    EXPECT_EQ(Frame->Chooser->ModeBox()->currentIndex(), 1);
    EXPECT_TRUE(Frame->Chooser->PrecisionUpDown()->isEnabled());
    EXPECT_EQ(Frame->Chooser->PrecisionUpDown()->Position(), GoalsDecimals + 1);
    // Anders: 3 goals in 2 matches, Abel 1 in 1.
    const std::vector<std::string> PerMatch = Column(*Frame, 3);
    ASSERT_EQ(Column(*Frame, 1).size(), 6u);
    EXPECT_EQ(Column(*Frame, 1)[0], "Anders");
    ASSERT_EQ(GoalsDecimals, 2);
    // 3 goals over 2 matches is 1.5, printed with the 3 decimals as "1.500". Abel's 1 over 1 is
    // 1.0, ahead of the others' 0.5.
    EXPECT_EQ(PerMatch[0], "1.500");
    EXPECT_EQ(Column(*Frame, 1)[1], "Abel");

    // Back in Total mode, Anders' column shows the plain count 3.
    Choose(Frame->Chooser->ModeBox(), 0);
    EXPECT_FALSE(Frame->Chooser->PrecisionUpDown()->isEnabled());
    EXPECT_EQ(Column(*Frame, 3)[0], "3");
}

TEST_F(TourByPlayer, PerNinetyMinutesRanksByRate) {
    auto* Frame = Open<TTourByPFrame>();
    // Mode 2 marks the header with "#".
    Choose(Frame->Chooser->ModeBox(), 2);
    EXPECT_EQ(Frame->Grid().Cells(3, 0), "Gl#");
    // Anders 3 in 180 minutes and Abel 1 in 90 rank above the others' 1 in 180.
    const std::vector<std::string> Names = Column(*Frame, 1);
    // Per 90 minutes: Anders 3 × 90 / 180 = 1.5, Abel 1 × 90 / 90 = 1.0, the rest 1 × 90 / 180 =
    // 0.5.
    ASSERT_GE(Names.size(), 3u);
    EXPECT_EQ(Names[0], "Anders");
    EXPECT_EQ(Names[1], "Abel");
}

TEST_F(TourByPlayer, TheFilterControlsNarrowTheList) {
    auto* Frame = Open<TTourByPFrame>();
    // The match limit: Abel played once.
    QTest::mouseClick(Frame->udMatchLimit->UpButton(), Qt::LeftButton);
    // Two steps up from "Any number of matches played" reach a limit of 2. Aaron stays with 0
    // goals because the limit counts matches, not goals.
    QTest::mouseClick(Frame->udMatchLimit->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Frame->lbMatchLimit->text().toStdString(), "At least 2 matches played");
    EXPECT_EQ(Column(*Frame, 1),
              (std::vector<std::string>{"Anders", "Bart", "Ben", "Carl", "Aaron"}));
    EXPECT_EQ(Frame->ReportDetails(" / "), " / At least 2 matches played");

    // Index 0 is "(all)", so a real team has a positive index.
    const int Ajax = Frame->cbxTeam->findText("Ajax");
    ASSERT_GT(Ajax, 0);
    EXPECT_EQ(Frame->cbxTeam->itemText(0).toStdString(), "(all)");
    Choose(Frame->cbxTeam, Ajax);
    // The team and the match limit combine: Abel is an Ajax player but played once. Each filter
    // adds its text to the details, joined by the given separator.
    EXPECT_EQ(Column(*Frame, 1), (std::vector<std::string>{"Anders", "Aaron"}));
    EXPECT_EQ(Frame->ReportDetails(" / "), " / At least 2 matches played / Ajax");

    // Nobody of the cup has a position: a chosen position empties the table.
    ASSERT_GT(Frame->cbxPosition->count(), 1);
    // The first entry after the default.
    Choose(Frame->cbxPosition, 1);
    EXPECT_FALSE(Frame->IsNotEmpty());
    EXPECT_EQ(Form->StatusText().toStdString(), "0 players");
    // A position appears in the details with a "Position: " prefix.
    EXPECT_EQ(Frame->ReportDetails(" / "), " / At least 2 matches played / Ajax / Position: " +
                                               Frame->cbxPosition->currentText().toStdString());
}

TEST_F(TourByPlayer, EveryControlShowsWholeInAWindowOfTheDefaultWidth) {
    auto* Frame = Open<TTourByPFrame>();
    ASSERT_EQ(Form->width(), ViewFormWidth);
    // No matches played is the longest of the match-limit texts.
    ASSERT_EQ(Frame->lbMatchLimit->text().toStdString(), "Any number of matches played");
    // SqueezedControls lists controls that do not show whole. None may appear while the longest
    // label is in place.
    EXPECT_EQ(SqueezedControls(*Frame->pnMain()), std::vector<std::string>{});
}

// The user statistic is added before the view opens so the chooser lists it, with kind 0.
TEST_F(TourByPlayer, AUserStatisticThatIsGoneFallsBackToTheDefault) {
    TUserStat Stat;
    Stat.Name = "Saves";
    Stat.FullName = "Saves";
    Stat.ShortName = "Sv";
    // It is the only user statistic here, which is why index 0 deletes it further down.
    Tournament.Options().PlayerStats().AddUserStat(Stat);
    auto* Frame = Open<TTourByPFrame>();
    const int Saves = IndexOfStat(*Frame->Chooser, siPlayerUser, 0);
    ASSERT_GE(Saves, 0);
    Choose(Frame->Chooser->StatBox(), Saves);
    EXPECT_EQ(Frame->GetStatInfo()->Stat, siPlayerUser);

    // Deleted while the view is open: the chosen statistic can no longer be read.
    Tournament.Options().PlayerStats().DeleteUserStat(0);
    // GetStatInfo already falls back to goals before any refresh. After the refresh the chooser
    // selects goals too, and the report matches the default one exactly.
    EXPECT_EQ(Frame->GetStatInfo()->Stat, siGoals);
    Form->UpdateComponents();
    Form->UpdateData();
    EXPECT_EQ(Frame->Chooser->Selected()->Stat, siGoals);
    EXPECT_EQ(Report(*Frame, ".txt"), GoalsText);
}

TEST_F(TourByPlayer, ARefillKeepsTheChoiceAndTheRememberedModes) {
    auto* Frame = Open<TTourByPFrame>();
    const int Assists = IndexOfStat(*Frame->Chooser, siAssists);
    Choose(Frame->Chooser->StatBox(), Assists);
    Choose(Frame->Chooser->ModeBox(), 1);
    // A refill of the controls keeps both the chosen statistic and its remembered mode.
    Form->UpdateComponents();
    EXPECT_EQ(Frame->Chooser->StatBox()->currentIndex(), Assists);
    EXPECT_EQ(Frame->Chooser->ModeBox()->currentIndex(), 1);
    EXPECT_TRUE(Frame->Chooser->PrecisionUpDown()->isEnabled());
}

// Opens the view through the registry, as the program does, rather than through the fixture's
// Open.
TEST_F(TourByPlayer, OpensFromTheRegistryAndClicksOpenThePlayer) {
    RegisterStatisticsViews();
    ASSERT_TRUE(OpenRegisteredView(vkTournamentByPlayer, nullptr, {}));
    TStdForm* Opened = ShownForm();
    ASSERT_NE(Opened, nullptr);
    // Form takes ownership of the shown form.
    Form.reset(Opened);
    auto* Frame = static_cast<TTourByPFrame*>(Form->GetFrame());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    EXPECT_EQ(Frame->Grid().Cells(1, 1), "Anders");

    // Web navigation: a click on the name's text opens the player's matches.
    const QRect Cell = Frame->Grid().CellRect(1, 1);
    // Just past the grid's default indent, mid-height, the point lies on the name's text.
    const QPoint OnText(Cell.left() + Frame->Grid().DefaultIndent() + 3, Cell.center().y());
    QTest::mouseMove(Frame->Grid().viewport(), OnText);
    QTest::mouseClick(Frame->Grid().viewport(), Qt::LeftButton, Qt::NoModifier, OnText);
    ASSERT_EQ(Ui.Opened.size(), 1u);
    EXPECT_EQ(Ui.Opened[0].Kind, vkPlayerByMatch);
    EXPECT_EQ(Ui.Opened[0].Object, Player("Anders"));
}
