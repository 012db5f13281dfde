// The standings view over a hand-built round robin (StandingsFixture.h): the whole text and
// HTML reports of both tables, the status, the corrections memo, the edit-table button, a
// stored table, an empty stage and the dump.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <initializer_list>

#include "StandingsFixture.h"
#include "model/TextFile.h"

namespace {

const std::string TableText = ReportLines({
    "KVT - cup.kvt - Cup",
    "Table - Group",
    "",
    "    Team  G  W  D  L   GD    Pts   ",
    "-----------------------------------",
    "1.  B     4  2  1  1  5-2     7    ",
    "2.  A     5  2  2  1  7-2   7(-1)  ",
    "3.  C     4  2  1  1  5-3     7    ",
    "4.  D     5  0  2  3  0-10    2    ",
});

// Rows are hosts, columns guests; with "All" each meeting stands in both teams' cells, seen
// from the row's team.
const std::string CrossTableText = ReportLines({
    "KVT - cup.kvt - Cup",
    "Cross table - Group",
    "",
    "    Team   1    2    3    4   ",
    "------------------------------",
    "1.  B          0:1  3:0  1:0  ",
    "               1:1            ",
    "2.  A     1:0       0:1  5:0  ",
    "          1:1            0:0  ",
    "3.  C     0:3  1:0       4:0  ",
    "                         0:0  ",
    "4.  D     0:1  0:5  0:4       ",
    "               0:0  0:0       ",
});

const std::string Separator =
    "<TR><TD class='Separator FormSeparatorTop' colspan='6'></TD></TR><TR><TD class='Separator "
    "FormSeparatorBottom' colspan='6'></TD></TR>";

std::string Cell(const std::string& Class, const std::string& HTML) {
    return "<TD class='" + Class + "'>" + HTML + "</TD>";
}

std::string Score(const std::string& HTML) {
    return Cell("CellScoreFixed FormBorderLeft", HTML);
}

std::string TeamRow(const std::string& RowClass, const std::string& Place, const std::string& Name,
                    std::initializer_list<std::string> Scores) {
    std::string Row = "<TR class='" + RowClass + "'>" + Cell("CellNo", Place) +
                      Cell("CellName FormBorderLeft", Name);
    for (const std::string& S : Scores)
        Row += S;
    return Row + "</TR>";
}

const std::string Dark = Cell("dark", "");
const std::string Borrowed = "<SPAN class='borrowed'>0:0</SPAN><BR>";

const std::string CrossTableHTML =
    CupReportHead +
    ReportLines({
        Separator,
        "<TR class='StatFormHeader'><TD class='centeralign' colspan='6'>Cross table - "
        "Group</TD></TR>",
        "<TR class='StatFormHeader'><TD class='centeralign' colspan='6'></TD></TR>",
        Separator,
        "<TR class='StatFormHeader'>" + Cell("CellNo", "") +
            Cell("CellName FormBorderLeft", "Team") + Score("1") + Score("2") + Score("3") +
            Score("4") + "</TR>",
        Separator,
        TeamRow("StatFormBody", "1.", "B",
                {Dark, Score("0:1<BR>1:1<BR>"), Score("3:0<BR>"), Score("1:0<BR>")}),
        TeamRow("StatFormBody FormBorderTop", "2.", "A",
                {Score("1:0<BR>1:1<BR>"), Dark, Score("0:1<BR>"), Score("5:0<BR>" + Borrowed)}),
        TeamRow("StatFormBody FormBorderTop", "3.", "C",
                {Score("0:3<BR>"), Score("1:0<BR>"), Dark, Score("4:0<BR>0:0<BR>")}),
        TeamRow("StatFormBody FormBorderTop", "4.", "D",
                {Score("0:1<BR>"), Score("0:5<BR>" + Borrowed), Score("0:4<BR>0:0<BR>"), Dark}),
        Separator,
    }) +
    ReportTail;

} // namespace

// Head-to-head among the three teams on 7 points puts B before A and C; A's 7 are 8 with the
// deducted point; the borrowed draw D-A counts and is marked; A-E, against a team outside the
// group, does not count.
TEST_F(StandingsTest, ReportsOfBothTablesAsTextAndHTML) {
    Open(Group);
    QTemporaryDir Dir;
    const std::string Txt = Dir.filePath("report.txt").toStdString();
    const std::string Htm = Dir.filePath("report.HTML").toStdString();

    Frame->SaveStatReport(Txt);
    EXPECT_EQ(ReportBytes(Txt), TableText);

    Frame->pcTable->setCurrentWidget(Frame->tsMatchGrid);
    Frame->SaveStatReport(Txt);
    EXPECT_EQ(ReportBytes(Txt), CrossTableText);
    Frame->SaveStatReport(Htm);
    EXPECT_EQ(ReportBytes(Htm), CrossTableHTML);

    EXPECT_EQ(Frame->Caption(), "Group ");
    EXPECT_EQ(Frame->Matches().Count(), 9);
}

TEST_F(StandingsTest, TheDumpHoldsBothTablesEachUnderItsPage) {
    Open(Group);
    TTextFileStream Stream("unused");
    Frame->SaveDumpToStream(Stream);
    EXPECT_EQ(Stream.Bytes(), TableText + CrossTableText);
}

// The corrections up to the date are listed under the table; a table typed by hand stands only
// for the whole stage, without corrections; the table can be edited only as a whole.
TEST_F(StandingsTest, StatusMemoAndEditButtonFollowTheDateAndTheStoredTable) {
    struct TCase {
        const char* Name;
        bool Stored;
        TPackedDate Date;
        const char* Status;
        std::string Memo;
        bool EditEnabled;
        std::vector<std::string> Order;
    };
    const std::vector<TCase> Cases = {
        {"whole stage",
         false,
         OpenUpperDate,
         "capAutoCalculatedTable",
         "08.03.2024: 1 point deducted from A (ineligible player)\r\n",
         true,
         {"B", "A", "C", "D"}},
        // After the 5th: A 6 points, B 6, C 3; the correction of the 8th is not due yet.
        {"up to a date",
         false,
         TPackedDate{2024, 3, 5},
         "capAutoCalculatedTable",
         "",
         false,
         {"A", "B", "C", "D"}},
        {"stored table",
         true,
         OpenUpperDate,
         "capManuallyCalculatedTable",
         "As published",
         true,
         {"D", "C"}},
        {"stored table, up to a date",
         true,
         TPackedDate{2024, 3, 5},
         "capAutoCalculatedTable",
         "",
         false,
         {"A", "B", "C", "D"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Group->Table.reset();
        if (Case.Stored) {
            Group->Table = std::make_unique<TTable>(2);
            Group->Table->Comment = "As published";
            Group->Table->Rows[0].Team = D;
            Group->Table->Rows[0].Points = 30;
            Group->Table->Rows[1].Team = C;
            Group->Table->Rows[1].Points = 20;
        }
        Open(Group, Case.Date);
        EXPECT_EQ(TranslateLText(Frame->TableStatus()), Case.Status);
        EXPECT_EQ(Frame->CorrectionsText(), Case.Memo);
        EXPECT_EQ(Frame->meComment->toPlainText().trimmed(),
                  QString::fromStdString(Case.Memo).trimmed());
        EXPECT_EQ(Frame->meComment->isVisibleTo(Frame), !Case.Memo.empty());
        EXPECT_EQ(Frame->btEditTable->isEnabled(), Case.EditEnabled);
        std::vector<std::string> Order;
        for (int R = 1; R < Frame->sgTable->RowCount(); ++R)
            Order.push_back(Frame->sgTable->Cells(1, R));
        EXPECT_EQ(Order, Case.Order);
    }
}

TEST_F(StandingsTest, AStageWithoutTeamsGivesEmptyTables) {
    auto* Empty = static_cast<TRoundRobinStage*>(Tournament.Stages().CreateStage(skRoundRobin));
    Empty->SetShortName("Empty");
    Open(Empty);
    EXPECT_FALSE(Frame->IsNotEmpty());
    EXPECT_EQ(Frame->sgTable->ColCount(), 8);
    EXPECT_EQ(Frame->sgMatchGrid->ColCount(), 3);
    for (TKVTStringGrid* Grid : {Frame->sgTable, Frame->sgMatchGrid}) {
        EXPECT_FALSE(Grid->isEnabled());
        for (int C = 0; C < Grid->ColCount(); ++C)
            for (int R = 1; R < Grid->RowCount(); ++R) {
                EXPECT_EQ(Grid->Cells(C, R), "");
                EXPECT_EQ(Grid->Objects(C, R), nullptr);
            }
    }
    EXPECT_FALSE(Frame->meComment->isVisibleTo(Frame));
}

// The cell lists are gone once a cycle fails: no cell may still point at one.
TEST_F(StandingsTest, AFailedUpdateLeavesNothingToClickOrPaint) {
    Open(Group);
    Frame->resize(650, 500);
    SetFrameTournament(nullptr);
    EXPECT_FALSE(Frame->GuardedFullUpdate());
    SetFrameTournament(&Tournament);
    EXPECT_EQ(Ui.Errors.size(), 1u);
    EXPECT_FALSE(Frame->Busy());
    for (TKVTStringGrid* Grid : {Frame->sgTable, Frame->sgMatchGrid}) {
        EXPECT_FALSE(Grid->isEnabled());
        EXPECT_TRUE(Grid->DefaultDrawing());
        for (int C = 0; C < Grid->ColCount(); ++C)
            for (int R = 1; R < Grid->RowCount(); ++R)
                EXPECT_EQ(Grid->Objects(C, R), nullptr);
    }
    Frame->pcTable->setCurrentWidget(Frame->tsMatchGrid);
    EXPECT_FALSE(Frame->grab().isNull());
}
