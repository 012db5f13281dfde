// Team by players by matches over the hand-built cup: the cross table and its exports, the
// opponent names in turned headers, and what a click and a right click on its cells offer.
#include <QComboBox>

#include "ViewTablesFixture.h"
#include "model/EventInterfaces.h"
#include "ui/base/QtText.h"
#include "ui/views/StatChooser.h"
#include "ui/views/TByPByMFrame.h"

namespace {

// Fixture for the team-by-players-by-matches view over the hand-built cup. It forwards an optional
// ini text to ViewTablesTest.
class TeamByPlayerByMatch : public ViewTablesTest {
protected:
    explicit TeamByPlayerByMatch(const std::string& Ini = std::string()) : ViewTablesTest(Ini) {}
};

class TeamByPlayerByMatchNamed : public TeamByPlayerByMatch {
protected:
    // The named variant switches ShowOpponentNames on in the [TeamByPlayersByMatches] section,
    // written with CRLF line ends like the ini files the program reads.
    TeamByPlayerByMatchNamed()
        : TeamByPlayerByMatch("[TeamByPlayersByMatches]\r\nShowOpponentNames=Yes\r\n") {}
};

// Ajax played on 1 and 8 March; Abel only the second match. The unknown scorer's row has a
// cell object (he took part in the first match) but no minutes.
const char* const AjaxMinutesText = "KVT - cup.kvt - Cup\r\n"
                                    "Team by players by matches - Ajax - Minutes\r\n"
                                    "\r\n"
                                    "Player   1   2  Min  \r\n"
                                    "---------------------\r\n"
                                    "Aaron   90  90  180  \r\n"
                                    "Anders  90  90  180  \r\n"
                                    "Abel        90   90  \r\n"
                                    "?                    \r\n";

// Builds one HTML cell with its class in single quotes, e.g. Cell("CellStat", "3") gives "<TD
// class='CellStat'>3</TD>".
std::string Cell(const std::string& Class, const std::string& Text) {
    return "<TD class='" + Class + "'>" + Text + "</TD>";
}

// Builds the expected HTML export of Ajax's minutes table. Second is a class prefix for every cell
// of the second match column, and Details fills the second title row, which is empty when no
// filter detail applies.
std::string AjaxMinutesHTML(const std::string& Second, const std::string& Details = "") {
    // Two separator rows spanning the four columns: player, match 1, match 2 and total.
    const std::string Sep =
        "<TR><TD class='Separator FormSeparatorTop' colspan='4'></TD></TR><TR><TD "
        "class='Separator FormSeparatorBottom' colspan='4'></TD></TR>\r\n";
    const std::string Fixed = "CellStatFixed FormBorderLeft";
    const std::string Played = "played " + Fixed;
    // With Second empty, played cells of the second match read "played CellStatFixed
    // FormBorderLeft" like the first. With "discountered ", they read "discountered CellStatFixed
    // FormBorderLeft" instead, so the played mark is gone.
    const std::string SecondPlayed = Second.empty() ? Played : Second + Fixed;
    // A cell without a played mark keeps only the fixed classes unless a prefix is given. The ?
    // row's second cell is one such cell: he took no part in the second match.
    const std::string SecondEmpty = Second.empty() ? Fixed : Second + Fixed;
    const std::string Total = "CellStat FormBorderLeft";
    // Order of the export: head, separator, both title rows, separator, header row, separator,
    // four body rows (only the first without FormBorderTop), separator, tail. Abel's first cell
    // has no "played" class because he missed the first match.
    return CupReportHead + Sep +
           "<TR class='StatFormHeader'><TD class='centeralign' colspan='4'>Team by players by "
           "matches - Ajax - Minutes</TD></TR>\r\n"
           "<TR class='StatFormHeader'><TD class='centeralign' colspan='4'>" +
           Details + "</TD></TR>\r\n" + Sep + "<TR class='StatFormHeader'>" +
           Cell("CellShortname", "Player") + Cell(Fixed, "1") + Cell(Fixed, "2") +
           Cell(Total, "Min") + "</TR>\r\n" + Sep + "<TR class='StatFormBody'>" +
           Cell("CellShortname", "Aaron") + Cell(Played, "90") + Cell(SecondPlayed, "90") +
           Cell(Total, "180") + "</TR>\r\n" + "<TR class='StatFormBody FormBorderTop'>" +
           Cell("CellShortname", "Anders") + Cell(Played, "90") + Cell(SecondPlayed, "90") +
           Cell(Total, "180") + "</TR>\r\n" + "<TR class='StatFormBody FormBorderTop'>" +
           Cell("CellShortname", "Abel") + Cell(Fixed, "") + Cell(SecondPlayed, "90") +
           Cell(Total, "90") + "</TR>\r\n" + "<TR class='StatFormBody FormBorderTop'>" +
           Cell("CellShortname", "?") + Cell(Played, "") + Cell(SecondEmpty, "") +
           Cell(Total, "") + "</TR>\r\n" + Sep + ReportTail;
}

} // namespace

TEST_F(TeamByPlayerByMatch, CrossTableOfPlayersAndMatches) {
    auto* Frame = OpenOnTeam<TTByPByMFrame>("Ajax");
    EXPECT_EQ(Report(*Frame, ".txt"), AjaxMinutesText);
    EXPECT_EQ(Report(*Frame, ".htm"), AjaxMinutesHTML(""));
    // The ? row appears in both exports but not in the status or the player list: three players
    // against four body rows.
    EXPECT_EQ(Form->StatusText().toStdString(), "3 players");
    EXPECT_EQ(Frame->PlayerList().Count(), 3);
    ASSERT_EQ(Frame->MatchList().Count(), 2);
    // The header cell of each match column carries that match, so column 1 maps to MatchList item
    // 0. The total column's header carries nothing.
    EXPECT_EQ(Frame->Grid().Objects(1, 0), Frame->MatchList().Items(0));
    EXPECT_EQ(Frame->Grid().Objects(3, 0), nullptr);
    // Without opponent names the headers are plain numbers, so the header row keeps the default
    // height.
    EXPECT_EQ(Frame->Grid().RowHeights(0), Frame->Grid().DefaultRowHeight());
}

TEST_F(TeamByPlayerByMatch, MatchesTheFilterLeavesOutAreDiscountered) {
    auto* Frame = OpenOnTeam<TTByPByMFrame>("Ajax");
    // Home matches only, without recomputing: the second match was away.
    Frame->Filter().Selection.VenueSides = vsHome;
    // The second column is marked "discountered" even on Abel's row, and the totals still read 180
    // because nothing was recomputed. The detail row gains "/ Home matches".
    EXPECT_EQ(Report(*Frame, ".htm"), AjaxMinutesHTML("discountered ", "/ Home matches"));
}

TEST_F(TeamByPlayerByMatch, AnotherStatisticAndAnotherTeam) {
    auto* Frame = OpenOnTeam<TTByPByMFrame>("Ajax");
    Choose(Frame->Chooser->StatBox(), 1); // goals
    EXPECT_EQ(Frame->ReportHeader(" - "), "Team by players by matches - Ajax - Goals");
    // Rows follow the goal total, yet the ? row with 1 comes after Aaron's 0. A match without a
    // goal is blank, while the total always shows a number.
    EXPECT_EQ(Column(*Frame, 0), (std::vector<std::string>{"Anders", "Abel", "Aaron", "?"}));
    EXPECT_EQ(Column(*Frame, 1), (std::vector<std::string>{"1", "", "", "1"}));
    EXPECT_EQ(Column(*Frame, 2), (std::vector<std::string>{"2", "1", "", ""}));
    EXPECT_EQ(Column(*Frame, 3), (std::vector<std::string>{"3", "1", "0", "1"}));

    // Changing the team keeps the chosen statistic: Celtic's only scorer Carl gets the Gl total
    // column.
    Choose(Frame->cbxTeam, Frame->cbxTeam->findText("Celtic"));
    EXPECT_EQ(Column(*Frame, 0), (std::vector<std::string>{"Carl"}));
    EXPECT_EQ(HeaderRow(*Frame), (std::vector<std::string>{"Player", "1", "2", "Gl"}));
}

TEST_F(TeamByPlayerByMatch, ClicksOpenTheMatchAndRightClicksOfferTheRow) {
    auto* Frame = OpenOnTeam<TTByPByMFrame>("Ajax");
    TStatGrid& Table = *Frame->StatGrid();
    const QRect Header = Frame->Grid().CellRect(2, 0);
    // Without turned headers the number sits near the top of the cell. A point 8 pixels below the
    // top, centred in the column, lands on it.
    const QPoint OnText(Header.center().x(), Header.top() + 8);
    EXPECT_EQ(Table.GetClickObjectAt({2, 0}, OnText), Frame->MatchList().Items(1));
    // The bottom-left corner of the header cell misses the text, so it offers nothing to click.
    EXPECT_EQ(Table.GetClickObjectAt({2, 0}, QPoint(Header.left() + 1, Header.bottom())), nullptr);
    const QPoint Body = Frame->Grid().CellRect(2, 1).center();
    // Body cells are not links, but a right click on them yields a TTableStats that pairs the
    // row's player with the column's match.
    EXPECT_EQ(Table.GetClickObjectAt({2, 1}, Body), nullptr);
    auto* Row = dynamic_cast<TTableStats*>(Table.GetPopupObjectAt({2, 1}, Body));
    ASSERT_NE(Row, nullptr);
    EXPECT_EQ(Row->Item, Player("Aaron"));
    EXPECT_EQ(Row->Match, Frame->MatchList().Items(1));
    // Cell {1, 3} is Abel's first match, which he did not play, so a right click there offers
    // nothing.
    EXPECT_EQ(Table.GetPopupObjectAt({1, 3}, Frame->Grid().CellRect(1, 3).center()), nullptr);

    QTest::mouseMove(Frame->Grid().viewport(), OnText);
    // A real click on the header text opens the second match's sheet, recorded once in Ui.Opened.
    QTest::mouseClick(Frame->Grid().viewport(), Qt::LeftButton, Qt::NoModifier, OnText);
    ASSERT_EQ(Ui.Opened.size(), 1u);
    EXPECT_EQ(Ui.Opened[0].Kind, vkMatchSheet);
    EXPECT_EQ(Ui.Opened[0].Object, Frame->MatchList().Items(1));
}

TEST_F(TeamByPlayerByMatch, NoMatchOfTheTeamGivesTheEmptyTable) {
    auto* Frame = OpenOnTeam<TTByPByMFrame>("Ajax");
    Frame->Filter().Selection.DateFrom = TPackedDate{2025, 1, 1};
    // Unlike the filter-only test above, SelectorChanged recomputes the table. A start date after
    // every match of the cup leaves Ajax no match, so only two columns remain and the grid is
    // disabled.
    Frame->SelectorChanged();
    EXPECT_FALSE(Frame->IsNotEmpty());
    EXPECT_EQ(Frame->Grid().ColCount(), 2);
    EXPECT_FALSE(Frame->Grid().isEnabled());
}

TEST_F(TeamByPlayerByMatchNamed, OpponentNamesInTurnedHeadersNumbersInExports) {
    auto* Frame = OpenOnTeam<TTByPByMFrame>("Ajax");
    ASSERT_TRUE(Frame->ShowingOpponentNames());
    const std::string First = Frame->Grid().Cells(1, 0);
    const std::string Second = Frame->Grid().Cells(2, 0);
    // With names on, each match header carries the opponent: Bruges in the first match, Celtic in
    // the second.
    EXPECT_NE(First.find("Bruges"), std::string::npos);
    EXPECT_NE(Second.find("Celtic"), std::string::npos);
    const int Widest = std::max(Frame->Grid().TextWidth(First), Frame->Grid().TextWidth(Second));
    // The turned text runs upward, so the header row grows to the widest name's text width plus 12
    // pixels, but never below the default height.
    EXPECT_EQ(Frame->Grid().RowHeights(0),
              std::max(Frame->Grid().DefaultRowHeight(), Widest + 12));
    // Both exports still number the matches, identical to the test without opponent names.
    EXPECT_EQ(Report(*Frame, ".txt"), AjaxMinutesText);
    EXPECT_EQ(Report(*Frame, ".htm"), AjaxMinutesHTML(""));

    // The turned text of a header is its link: near the bottom in the middle of the column.
    TStatGrid& Table = *Frame->StatGrid();
    const QRect Header = Frame->Grid().CellRect(1, 0);
    // Turned text starts at the bottom of the cell. A point 8 pixels above the bottom, centred in
    // the column, is on it, while one just below the top is not.
    const QPoint OnText(Header.center().x(), Header.bottom() - 8);
    EXPECT_EQ(Table.GetClickObjectAt({1, 0}, OnText), Frame->MatchList().Items(0));
    EXPECT_EQ(Table.GetClickObjectAt({1, 0}, QPoint(Header.center().x(), Header.top() + 1)),
              nullptr);
}

// A file name outside the code page shows in the reports' titles as the file system holds it:
// the Cyrillic letters in the code page's bytes, a letter it has no byte for as "?".
TEST_F(TeamByPlayerByMatch, ReportTitlesSpellTheFileNameAsTheFileSystemHoldsIt) {
    // The file name mixes Cyrillic letters with an accented Latin letter.
    Tournament.SetFileName("/tmp/Кубок Café.kvt");
    auto* Frame = OpenOnTeam<TTByPByMFrame>("Ajax");
    const std::string Title =
        "KVT - " + FromQString(QString::fromUtf8("Кубок Caf")) + "?.kvt - Cup";
    std::string Head = CupReportHead;
    // 19 is the length of "KVT - cup.kvt - Cup", the default title in CupReportHead, which is
    // replaced by the expected title.
    Head.replace(Head.find("KVT - cup.kvt - Cup"), 19, Title);
    // Only the head of the HTML export is compared. The text export's title is its first line, up
    // to the first CRLF.
    EXPECT_EQ(Report(*Frame, ".htm").substr(0, Head.size()), Head);
    const std::string Text = Report(*Frame, ".txt");
    EXPECT_EQ(Text.substr(0, Text.find("\r\n")), Title);
}
