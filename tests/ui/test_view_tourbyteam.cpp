// Tournament by team over the hand-built cup: the wide table sorted by a pushed header with the
// chooser following, the narrow table, and the two modes.
#include <QCheckBox>
#include <QComboBox>

#include "ViewTablesFixture.h"
#include "ui/forms/UpDown.h"
#include "ui/views/StatChooser.h"
#include "ui/views/TourByTeamFrame.h"

namespace {

class TourByTeam : public ViewTablesTest {
protected:
    // The background the grid gives a cell.
    static QColor Background(TTourByTFrame& Frame, int Col, int Row) {
        // Fixed rows are styled with gdFixed in the state. Starting from white on black means a
        // background the handler leaves alone reads as white.
        QColor Bk = Qt::white, Text = Qt::black;
        Qt::Alignment Align = Qt::AlignLeft;
        int Indent = 0;
        const unsigned State = Row < Frame.Grid().FixedRows() ? gdFixed : 0;
        Frame.Grid().OnGetTextStyle(&Frame.Grid(), Col, Row, Bk, Text, Align, Indent, State);
        return Bk;
    }
};

// Sorted by points: Ajax 6, then Bruges and Celtic with 1 each.
const char* const WideText = "KVT - cup.kvt - Cup\r\n"
                             "Tournament by teams - Points\r\n"
                             "\r\n"
                             "    Team    G  Pts  W  D  L  GF  GA  GD  Y  R  gp  Att  \r\n"
                             "--------------------------------------------------------\r\n"
                             "1.  Ajax    2    6  2  0  0   5   1  +4  0  0   0    ?  \r\n"
                             "2.  Bruges  2    1  0  1  1   2   3  -1  1  0   0    ?  \r\n"
                             "3.  Celtic  2    1  0  1  1   1   4  -3  0  0   0    ?  \r\n";

} // namespace

// The wide table opens sorted by column 3, points. Only the sort column is shaded 0xE0E0E0.
TEST_F(TourByTeam, TheWideTableShowsEveryStatisticSortedByPoints) {
    auto* Frame = Open<TTourByTFrame>();
    EXPECT_TRUE(Frame->chbWide->isChecked());
    EXPECT_EQ(Frame->SortColumn(), 3);
    EXPECT_EQ(Report(*Frame, ".txt"), WideText);
    EXPECT_EQ(Background(*Frame, 3, 1), BGRColor(0xE0E0E0));
    EXPECT_NE(Background(*Frame, 4, 1), BGRColor(0xE0E0E0));
    EXPECT_EQ(Frame->Grid().Objects(1, 1), Team("Ajax"));
}

TEST_F(TourByTeam, PushingAHeaderSortsByItAndTheChooserFollows) {
    auto* Frame = Open<TTourByTFrame>();
    // Goals conceded: column 8, statistic 6 of the chooser; Celtic conceded most.
    Push(*Frame, 8, 0);
    // Chooser index and column differ by 2, the place and team columns: statistic 6 is column 8.
    // Goals conceded sort downward: Celtic 4, Bruges 3, Ajax 1.
    EXPECT_EQ(Frame->SortColumn(), 8);
    EXPECT_EQ(Frame->Chooser->StatBox()->currentIndex(), 6);
    EXPECT_EQ(Column(*Frame, 1), (std::vector<std::string>{"Celtic", "Bruges", "Ajax"}));
    EXPECT_EQ(Background(*Frame, 8, 2), BGRColor(0xE0E0E0));
    EXPECT_NE(Background(*Frame, 3, 2), BGRColor(0xE0E0E0));
    EXPECT_EQ(Frame->ReportHeader(" - "), "Tournament by teams - Goals conceded");

    // The place and the name headers do nothing.
    for (int Col : {0, 1}) {
        // Neither push moves the sort or the chooser.
        Push(*Frame, Col, 0);
        EXPECT_EQ(Frame->SortColumn(), 8);
        EXPECT_EQ(Frame->Chooser->StatBox()->currentIndex(), 6);
    }
    // Neither does a fixed body cell.
    Push(*Frame, 1, 2);
    // A fixed body cell does not sort either.
    EXPECT_EQ(Frame->SortColumn(), 8);
}

TEST_F(TourByTeam, TheSortColumnIsScrolledIntoView) {
    auto* Frame = Open<TTourByTFrame>();
    // The minimum size is dropped so the window can be narrower than the table.
    Form->setMinimumSize(0, 0);
    Form->resize(250, 300);
    QApplication::processEvents();
    const int Last = Frame->Grid().ColCount() - 1;
    // Chooser index Last - 2 is the last column, by the offset of 2.
    Choose(Frame->Chooser->StatBox(), Last - 2);
    EXPECT_EQ(Frame->SortColumn(), Last);
    EXPECT_GE(Last, Frame->Grid().LeftCol());
    EXPECT_LT(Last, Frame->Grid().LeftCol() + Frame->Grid().VisibleColCount());
    // A left column past 2 shows the grid scrolled to the right to bring the last column into
    // view.
    EXPECT_GT(Frame->Grid().LeftCol(), 2);
    // Index 0 is column 2, so the grid scrolls back to its first scrollable column.
    Choose(Frame->Chooser->StatBox(), 0);
    EXPECT_EQ(Frame->Grid().LeftCol(), 2);
}

TEST_F(TourByTeam, TheNarrowFormSortsByTheChosenStatistic) {
    auto* Frame = Open<TTourByTFrame>();
    Push(*Frame, 9, 0); // goal difference
    // The narrow form keeps only place, team, the chosen statistic and games. The goal difference
    // chosen by the push becomes column 2.
    QTest::mouseClick(Frame->chbWide, Qt::LeftButton);
    ASSERT_FALSE(Frame->chbWide->isChecked());
    EXPECT_EQ(Frame->Grid().ColCount(), 4);
    EXPECT_EQ(Frame->SortColumn(), 2);
    EXPECT_EQ(HeaderRow(*Frame), (std::vector<std::string>{"", "Team", "GD", "G"}));
    EXPECT_EQ(Column(*Frame, 2), (std::vector<std::string>{"+4", "-1", "-3"}));
    EXPECT_EQ(Column(*Frame, 3), (std::vector<std::string>{"2", "2", "2"}));
    // No shading and no pushing in the narrow form.
    EXPECT_NE(Background(*Frame, 2, 1), BGRColor(0xE0E0E0));
    // Pushing a header in the narrow form changes nothing.
    Push(*Frame, 3, 0);
    EXPECT_EQ(Frame->SortColumn(), 2);

    // Switching back restores the wide sort column from the chosen statistic, 7 + 2 = 9.
    QTest::mouseClick(Frame->chbWide, Qt::LeftButton);
    EXPECT_EQ(Frame->SortColumn(), 9);
    EXPECT_EQ(Frame->Grid().Cells(9, 0), "GD");
}

TEST_F(TourByTeam, EveryControlShowsWholeInAWindowOfTheDefaultWidth) {
    auto* Frame = Open<TTourByTFrame>();
    ASSERT_EQ(Form->width(), ViewFormWidth);
    EXPECT_EQ(SqueezedControls(*Frame->pnMain()), std::vector<std::string>{});
}

// Teams offer only Total and Per match. Per match enables decimals and marks the header with "@".
TEST_F(TourByTeam, OffersTotalAndPerMatchOnly) {
    auto* Frame = Open<TTourByTFrame>();
    ASSERT_EQ(Frame->Chooser->ModeBox()->count(), 2);
    EXPECT_FALSE(Frame->Chooser->PrecisionUpDown()->isEnabled());
    Choose(Frame->Chooser->ModeBox(), 1);
    EXPECT_TRUE(Frame->Chooser->PrecisionUpDown()->isEnabled());
    EXPECT_EQ(Frame->Grid().Cells(3, 0), "Pts@");
    EXPECT_EQ(Frame->ReportHeader(" - "), "Tournament by teams - Points - Per match");
    // Index 0, games, keeps its own Total mode, so decimals turn off.
    Choose(Frame->Chooser->StatBox(), 0);
    EXPECT_FALSE(Frame->Chooser->PrecisionUpDown()->isEnabled());
    // Points remembered Per match, so the mode comes back with it.
    Choose(Frame->Chooser->StatBox(), 1);
    EXPECT_EQ(Frame->Chooser->ModeBox()->currentIndex(), 1);
    Choose(Frame->Chooser->ModeBox(), 0);
    EXPECT_FALSE(Frame->Chooser->PrecisionUpDown()->isEnabled());
    EXPECT_EQ(Frame->Grid().Cells(3, 0), "Pts");
}

TEST_F(TourByTeam, NoMatchInTheFilterGivesTheEmptyTable) {
    auto* Frame = Open<TTourByTFrame>();
    Frame->Filter().Selection.DateFrom = TPackedDate{2025, 1, 1};
    Frame->SelectorChanged();
    EXPECT_FALSE(Frame->IsNotEmpty());
    // A start date after every cup match empties the table down to the header and one blank body
    // row. The grid is also disabled.
    EXPECT_EQ(Frame->Grid().RowCount(), 2);
    EXPECT_EQ(Frame->Grid().Cells(1, 1), "");
    EXPECT_FALSE(Frame->Grid().isEnabled());
}
