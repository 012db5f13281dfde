/*
 * Tests the statistics layer that TStatGrid adds to a string grid. Fill sizes the grid, gives each
 * column a TStatInfo descriptor and writes the cells. The tests then read what the text and HTML
 * savers write and how SaveGridReport chooses between them. They also cover the widths and bracket
 * alignment FormatColumns computes, which GetStatCellTextPos and the click tests depend on, and
 * how the grid is disabled, cleared and stripped of descriptors. A '|' inside a cell is a line
 * break in both reports.
 */
#include <QCursor>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClassicNavigation.h"
#include "model/Errors.h"
#include "model/KVTObject.h"
#include "model/TempFolder.h"
#include "model/TextFile.h"
#include "ui/grid/GridReports.h"
#include "ui/grid/StatGrid.h"
#include "ui/grid/StringGrid.h"

namespace {

// A column description; Stat 255 stands for a column without a descriptor.
struct TCol {
    // The statistic of the column; Fill gives no descriptor to a column whose Stat equals
    // NoDescriptor's 255.
    std::uint8_t Stat;
    std::uint8_t Kind = 0;
    // sfFullName changes the HTML class from CellShortname to CellName and the width rule: a short
    // name gets at least 100, a full name its text plus 8 on each side.
    std::uint8_t Flags = 0;
};

constexpr TCol NoDescriptor{255};
const TCol Name{siName};
const TCol FullName{siName, 0, sfFullName};
const TCol Goals{siGoals};
const TCol FixedScore{siScore, 2};
const TCol Score{siScore};

// Two one-cell rows spanning ColSpan columns, the top and bottom halves of a separator; one CRLF
// ends the pair.
std::string Separator(int ColSpan) {
    const std::string N = std::to_string(ColSpan);
    return "<TR><TD class='Separator FormSeparatorTop' colspan='" + N +
           "'></TD></TR><TR><TD class='Separator FormSeparatorBottom' colspan='" + N +
           "'></TD></TR>\r\n";
}

std::string TitleRow(int ColSpan, const std::string& Text) {
    return "<TR class='StatFormHeader'><TD class='centeralign' colspan='" +
           std::to_string(ColSpan) + "'>" + Text + "</TD></TR>\r\n";
}

class StatGridTest : public ::testing::Test {
protected:
    TKVTStringGrid Grid;
    // Declared after Grid, so it is destroyed first; the last test shows that destroying it clears
    // the grid's Tag and column objects, which needs the grid still alive.
    std::unique_ptr<TStatGrid> Stat = std::make_unique<TStatGrid>(&Grid);

    // Row 0 is the header; it is the one fixed row whenever there are data rows.
    void Fill(const std::vector<TCol>& Columns,
              const std::vector<std::vector<std::string>>& Rows) {
        Grid.SetColCount(static_cast<int>(Columns.size()));
        Grid.SetRowCount(static_cast<int>(Rows.size()));
        Grid.SetFixedCols(0);
        // With the header as the only row, no row is fixed; the row-class test sets its own counts
        // afterwards.
        Grid.SetFixedRows(Rows.size() > 1 ? 1 : 0);
        for (int C = 0; C < Grid.ColCount(); ++C) {
            const TCol& Col = Columns[static_cast<std::size_t>(C)];
            if (Col.Stat == NoDescriptor.Stat)
                continue;
            // Only the stat, the kind and the flags vary between columns here; dmTotal and 0 are
            // the same for all of them.
            Stat->CreateColumn(C, TStatInfo(Col.Stat, Col.Kind, dmTotal, 0, Col.Flags));
        }
        // Cells are written after the descriptors; Rows must give one string per column for each
        // row.
        for (int R = 0; R < Grid.RowCount(); ++R)
            for (int C = 0; C < Grid.ColCount(); ++C)
                Grid.SetCells(C, R,
                              Rows[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)]);
    }

    std::string Text(const std::string& Title, const std::string& Subtitle) {
        // The report is taken from the stream's bytes, not read back from a file.
        TTextFileStream Stream("unused");
        Stat->TextSaver->Save(Stream, Title, Subtitle);
        return Stream.Bytes();
    }

    std::string HTML(const std::string& Title, const std::string& Subtitle) {
        TTextFileStream Stream("unused");
        Stat->HTMLSaver->Save(Stream, Title, Subtitle);
        return Stream.Bytes();
    }
};

} // namespace

TEST_F(StatGridTest, TextReportOfATwoLineName) {
    Fill({Goals, Name}, {{"No", "Name"}, {"1", "Ann|Smith"}});
    // Widths are 2 for No and 5 for Smith, each followed by two blanks, so 11 dashes; the number
    // is right-aligned and the name's second line leaves No empty.
    EXPECT_EQ(Text("Scorers", "Stage 1"), "Scorers\r\n"
                                          "Stage 1\r\n"
                                          "\r\n"
                                          "No  Name   \r\n"
                                          "-----------\r\n"
                                          " 1  Ann    \r\n"
                                          "    Smith  \r\n");
}

TEST_F(StatGridTest, TextReportPadsEveryAlignmentAndBreaksCellsIntoLines) {
    // '|Ann||Lee|' loses its empty pieces and gives two lines; Note's three pieces make the row
    // three lines high, the other cells padded with blanks.
    Fill({Name, FixedScore, Goals, NoDescriptor}, {{"Player", "Score", "G", "Note"},
                                                   {"|Ann||Lee|", "2:1", "12 (3)", "a|b|c"},
                                                   {"Bob", "10:0", "7", ""}});
    // Widths 6, 5, 6 and 4; every column is followed by two blanks, trailing ones included.
    const std::string Expected = "Line one\r\nLine two\r\n"
                                 "\r\n"
                                 "Player  "
                                 "Score  "
                                 "     G  "
                                 "Note  "
                                 "\r\n" +
                                 std::string(29, '-') +
                                 "\r\n"
                                 "Ann     "
                                 " 2:1   "
                                 "12 (3)  "
                                 "a     "
                                 "\r\n"
                                 "Lee     "
                                 "       "
                                 "        "
                                 "b     "
                                 "\r\n"
                                 "        "
                                 "       "
                                 "        "
                                 "c     "
                                 "\r\n"
                                 "Bob     "
                                 "10:0   "
                                 "     7  "
                                 "      "
                                 "\r\n";
    // An empty subtitle writes no line, while the title's own CRLF is kept as it is.
    EXPECT_EQ(Text("Line one\r\nLine two", ""), Expected);
}

TEST_F(StatGridTest, HTMLTableWithClassesSummaryRowAndLineBreaks) {
    Fill({FullName, Goals, Score}, {{"Name", "G", "Score"},
                                    {"A & <B>", "12 (3)", "2:1"},
                                    {"Ann|Lee", "7", "0:0"},
                                    {"Total", "19 (3)", ""}});
    Stat->SummaryRows = 1;
    // Every column after the first carries FormBorderLeft, every body row after the first carries
    // FormBorderTop, and the one summary row, the last, takes the header class.
    const std::string Expected =
        "<TABLE class='Form' align='center'>\r\n" + Separator(3) + TitleRow(3, "Top<BR>scorers") +
        TitleRow(3, "/ Stage 1<BR>Home <BR>") + Separator(3) +
        "<TR class='StatFormHeader'><TD class='CellName'>Name</TD>"
        "<TD class='CellStat FormBorderLeft'>G</TD>"
        "<TD class='CellScore FormBorderLeft'>Score</TD></TR>\r\n" +
        Separator(3) +
        "<TR class='StatFormBody'><TD class='CellName'>A & <B></TD>"
        "<TD class='CellStat FormBorderLeft'>12 (3)</TD>"
        "<TD class='CellScore FormBorderLeft'>2:1</TD></TR>\r\n"
        "<TR class='StatFormBody FormBorderTop'><TD class='CellName'>Ann<BR>Lee</TD>"
        "<TD class='CellStat FormBorderLeft'>7</TD>"
        "<TD class='CellScore FormBorderLeft'>0:0</TD></TR>\r\n"
        "<TR class='StatFormHeader FormBorderTop'><TD class='CellName'>Total</TD>"
        "<TD class='CellStat FormBorderLeft'>19 (3)</TD>"
        "<TD class='CellScore FormBorderLeft'></TD></TR>\r\n" +
        Separator(3) + "</TABLE>\r\n";
    // The subtitle's line breaks become "<BR>" before the trim, so a trailing one stays.
    EXPECT_EQ(HTML("Top\r\nscorers", "\t / Stage 1\r\nHome \r\n"), Expected);
}

TEST_F(StatGridTest, AGridWithoutDataRowsExportsTheHeaderParts) {
    Fill({Name, NoDescriptor}, {{"Name", "Other"}});
    // With no data rows the text ends at the dashes: 4 + 2 + 5 + 2 = 13. The HTML still writes
    // both title rows, empty, and the body's separator follows the header's directly.
    EXPECT_EQ(Text("Title", ""), "Title\r\n\r\nName  Other  \r\n-------------\r\n");
    EXPECT_EQ(HTML("", ""), "<TABLE class='Form' align='center'>\r\n" + Separator(2) +
                                TitleRow(2, "") + TitleRow(2, "") + Separator(2) +
                                "<TR class='StatFormHeader'><TD class='CellShortname'>Name</TD>"
                                "<TD class='CellStat FormBorderLeft'>Other</TD></TR>\r\n" +
                                Separator(2) + Separator(2) + "</TABLE>\r\n");
}

TEST_F(StatGridTest, RowClassesFollowSummaryAndFixedRows) {
    // With 6 rows, 1 fixed and 2 summary rows, the summary starts at 6 - 2 = 4, and only the first
    // row after the fixed one lacks FormBorderTop. With 4 fixed and 5 summary rows, 6 - 5 = 1 lies
    // among the fixed rows, yet row 3 stays a body row and the header class starts at row 4.
    struct TCase {
        int FixedRows;
        int SummaryRows;
        int Row;
        const char* Class;
    } Cases[] = {
        {1, 0, 1, "StatFormBody"},
        {1, 0, 2, "StatFormBody FormBorderTop"},
        {1, 0, 5, "StatFormBody FormBorderTop"},
        {1, 2, 3, "StatFormBody FormBorderTop"},
        {1, 2, 4, "StatFormHeader FormBorderTop"},
        {1, 2, 5, "StatFormHeader FormBorderTop"},
        {4, 5, 3, "StatFormBody FormBorderTop"}, // summary rows before the fixed rows
        {4, 5, 4, "StatFormHeader FormBorderTop"},
    };
    // Six one-cell rows; each case then sets its own fixed and summary counts.
    Fill({Name}, std::vector<std::vector<std::string>>(6, {"x"}));
    for (const TCase& C : Cases) {
        Grid.SetFixedRows(C.FixedRows);
        Stat->SummaryRows = C.SummaryRows;
        std::string Class;
        Stat->GetRowCSSClass(C.Row, Class);
        EXPECT_EQ(Class, C.Class) << C.FixedRows << " " << C.SummaryRows << " " << C.Row;
    }
}

TEST_F(StatGridTest, ReportsAreWrittenForTextAndHTMLNamesOnlyAndOtherFilesAreLeftAlone) {
    Fill({Goals, Name}, {{"No", "Name"}, {"1", "Ann"}});
    const std::string TextFile = "Tournament\r\nScorers\r\n\r\nNo  Name  \r\n----------\r\n"
                                 " 1  Ann   \r\n";
    const std::string HTMLFile =
        "<HTML>\r\n<HEAD>\r\n<TITLE>Tournament</TITLE>\r\n"
        "<LINK href='stats.css' rel='stylesheet' type='text/css' />\r\n"
        "<LINK href='style.css' rel='stylesheet' type='text/css' />\r\n"
        "<META content='text/html; charset=windows-1251' http-equiv='Content-Type' />\r\n"
        "</HEAD>\r\n<BODY>\r\n<DIV align='center'>\r\n"
        "<TABLE class='Form' align='center'>\r\n" +
        Separator(2) + TitleRow(2, "Scorers") + TitleRow(2, "") + Separator(2) +
        "<TR class='StatFormHeader'><TD class='CellStat'>No</TD>"
        "<TD class='CellShortname FormBorderLeft'>Name</TD></TR>\r\n" +
        Separator(2) +
        "<TR class='StatFormBody'><TD class='CellStat'>1</TD>"
        "<TD class='CellShortname FormBorderLeft'>Ann</TD></TR>\r\n" +
        Separator(2) + "</TABLE>\r\n</DIV>\r\n<BR>\r\n</BODY>\r\n</HTML>\r\n";
    // Any other name may be a file of the user's, the open tournament included: it is refused
    // before anything is written, so an existing file keeps its bytes and no new file appears.
    const char TournamentBytes[] = "KVT\x05\x00\x01\xFF tournament";
    // sizeof counts the terminating NUL, hence the - 1; giving the length keeps the embedded zero
    // byte in the string.
    const std::string Tournament(TournamentBytes, sizeof TournamentBytes - 1);
    const std::optional<std::string> Absent;
    // Extensions are matched without regard to case: .txt writes the text report, .htm and .html
    // the HTML one, and every other name, one without an extension too, is refused whether or not
    // the file exists.
    const struct {
        const char* Name;
        std::optional<std::string> Before;
        const std::string* Report; // null: refused
    } Cases[] = {
        {"kept.csv", "a;b\r\n", nullptr},     {"kept.kvt", Tournament, nullptr},
        {"kept", "no extension", nullptr},    {"new.csv", Absent, nullptr},
        {"new.doc", Absent, nullptr},         {"r.TXT", Absent, &TextFile},
        {"b.TxT", "old contents", &TextFile}, {"r.htm", "old contents", &HTMLFile},
        {"r.HTML", Absent, &HTMLFile},        {"d.Htm", Absent, &HTMLFile},
    };
    TTempFolder Folder;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        if (C.Before)
            Folder.Write(C.Name, *C.Before);
        // Taken before the call, so a new file shows as one more entry and an overwritten one as
        // none.
        const int Entries = Folder.EntryCount();
        const std::string File = Folder.File(C.Name);
        if (C.Report) {
            // The second argument is the HTML title and the text's first line, the third the first
            // title row and the text's second line, the last the second title row.
            SaveGridReport(*Stat->HTMLSaver, *Stat->TextSaver, File, "Tournament", "Scorers", "");
            EXPECT_EQ(Folder.Read(C.Name), *C.Report);
            EXPECT_EQ(Folder.EntryCount(), Entries + (C.Before ? 0 : 1));
            continue;
        }
        try {
            SaveGridReport(*Stat->HTMLSaver, *Stat->TextSaver, File, "Tournament", "Scorers", "");
            ADD_FAILURE() << "written";
        } catch (const EKVTError& E) {
            EXPECT_EQ(E.LText().Key, "msgNotAReportFile");
            // The message carries the full path of the refused file.
            EXPECT_EQ(E.LText().Param1, File);
        }
        EXPECT_EQ(std::filesystem::exists(File), C.Before.has_value());
        if (C.Before) {
            EXPECT_EQ(Folder.Read(C.Name), *C.Before);
        }
        EXPECT_EQ(Folder.EntryCount(), Entries);
    }
    // A folder that does not exist also fails with EKVTError, though the extension is accepted.
    EXPECT_THROW(SaveGridReport(*Stat->HTMLSaver, *Stat->TextSaver, Folder.File("missing/x.txt"),
                                "T", "H", ""),
                 EKVTError);
}

TEST_F(StatGridTest, ColumnAlignedOnTheBracketLinesUpEveryBodyRow) {
    Fill({Goals}, {{"Goals"}, {"12 (3)"}, {"7  (10)"}, {"101"}, {"  5  (2)"}, {""}});
    Grid.SetDefaultIndent(3);
    Stat->FormatColumns();
    const TGridColumn* D = Grid.GetColObject<TGridColumn>(0);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->AlignChar, '(');
    EXPECT_EQ(D->Alignment, caRight);
    // LeftWidth is the widest text before the bracket, here the bracket-less 101, and RightWidth
    // the widest from the bracket on, (10).
    const int Left = Grid.TextWidth("101");
    const int Right = Grid.TextWidth("(10)");
    EXPECT_EQ(D->LeftWidth, Left);
    EXPECT_EQ(D->RightWidth, Right);
    // The column takes Left + Right or its widest cell, whichever is larger, plus 4 on each side,
    // at least 36; TextOffset centres the Left + Right block in it and so falls on the bracket.
    const int Width = std::max(std::max(Left + Right, Grid.MaxColTextWidth(0)) + 2 * 4, 36);
    EXPECT_EQ(Grid.ColWidths(0), Width);
    EXPECT_EQ(D->TextOffset, (Width - (Left + Right)) / 2 + Left);

    // The string grid draws left-aligned text at indent + offset: every "(" stands at
    // TextOffset, and a text without one ends there.
    const struct {
        int Row;
        const char* Head;
    } Rows[] = {{1, "12"}, {2, "7"}, {3, "101"}, {4, "5"}};
    for (const auto& R : Rows) {
        int Offset = 0;
        std::uint8_t Alignment = caRight;
        GetStatCellTextPos(&Grid, 0, R.Row, Offset, Alignment);
        EXPECT_EQ(Alignment, caLeft);
        // Each cell turns left-aligned with an Offset such that indent, Offset and the width of
        // the text before the bracket end at TextOffset; the heads are measured without their
        // blanks, as '  5  (2)' shows.
        EXPECT_EQ(Grid.DefaultIndent() + Offset + Grid.TextWidth(R.Head), D->TextOffset) << R.Row;
    }
    int Offset = 77;
    std::uint8_t Alignment = caLeft;
    // The header row is centred and leaves the caller's offset as it was.
    GetStatCellTextPos(&Grid, 0, 0, Offset, Alignment);
    EXPECT_EQ(Alignment, caCenter);
    EXPECT_EQ(Offset, 77);
}

TEST_F(StatGridTest, ColumnWidthsHonourMarginAndMinimum) {
    const std::string Long(60, 'W');
    Fill({Name, FullName, Score, NoDescriptor},
         {{"Name", "Full name", "Score", "Note"}, {"Al", Long, "2:1", "x"}});
    Stat->FormatColumns();
    EXPECT_EQ(Grid.ColWidths(0), 100);                          // short name minimum
    EXPECT_EQ(Grid.ColWidths(1), Grid.TextWidth(Long) + 2 * 8); // wider than its minimum
    // Score takes 3 on each side and at least 30; the column without a descriptor only gets some
    // positive width.
    EXPECT_EQ(Grid.ColWidths(2), std::max(Grid.MaxColTextWidth(2) + 2 * 3, 30));
    EXPECT_GT(Grid.ColWidths(3), 0);

    // A column without an alignment character keeps the caller's offset; one without a
    // descriptor is drawn left-aligned.
    const struct {
        int Col;
        std::uint8_t Alignment;
    } Cases[] = {{0, caLeft}, {2, caCenter}, {3, caLeft}};
    for (const auto& C : Cases) {
        int Offset = 5;
        // 9 matches none of the expected alignments, so each case proves the call writes it.
        std::uint8_t Alignment = 9;
        GetStatCellTextPos(&Grid, C.Col, 1, Offset, Alignment);
        EXPECT_EQ(Alignment, C.Alignment) << C.Col;
        EXPECT_EQ(Offset, 5);
    }
}

TEST_F(StatGridTest, ClicksFollowTheNavigationStyle) {
    Fill({Name, Goals}, {{"Name", "G"}, {"Ann", "12 (3)"}});
    TKVTObject Ann;
    TKVTObject Goals12;
    Grid.SetObjects(0, 1, &Ann);
    Grid.SetObjects(1, 1, &Goals12);
    Grid.SetDefaultIndent(3);
    Grid.resize(400, 200);
    Grid.show();
    Stat->FormatColumns();
    const QRect R0 = Grid.CellRect(0, 1);
    const QRect R1 = Grid.CellRect(1, 1);
    ASSERT_FALSE(R0.isEmpty());
    // All points but BelowText share this y; BelowText lies 2 px more than a text height below the
    // same top, under the line of text.
    const int Y = R0.top() + 2 + Grid.TextHeight() / 2;
    const TGridColumn* D = Grid.GetColObject<TGridColumn>(1);
    // Indent 3 plus 1 puts OnName on the first letter; BesideName is near the cell's right edge,
    // past the short text; OnBracket is 1 px right of TextOffset in the Goals cell.
    const QPoint OnName(R0.left() + 3 + 1, Y);
    const QPoint BesideName(R0.right() - 2, Y);
    const QPoint OnBracket(R1.left() + D->TextOffset + 1, Y);
    const QPoint BeforeNumber(R1.left() + 1, Y);
    const QPoint BelowText(R0.left() + 4, R0.top() + 4 + Grid.TextHeight());

    // By default only a point on the text finds the cell's object: on the name or the bracket, not
    // beside or below the text, not before the number, and not in cell (-1, -1).
    EXPECT_EQ(Stat->GetClickObjectAt({0, 1}, OnName), &Ann);
    EXPECT_EQ(Stat->GetClickObjectAt({0, 1}, BesideName), nullptr);
    EXPECT_EQ(Stat->GetClickObjectAt({0, 1}, BelowText), nullptr);
    EXPECT_EQ(Stat->GetClickObjectAt({1, 1}, OnBracket), &Goals12);
    EXPECT_EQ(Stat->GetPopupObjectAt({1, 1}, BeforeNumber), nullptr);
    EXPECT_EQ(Stat->GetClickObjectAt({-1, -1}, OnName), nullptr);
    // An object under the mouse gives the pointing hand and true; null restores the arrow and
    // gives false.
    EXPECT_TRUE(Stat->SetHoverCursor(&Ann));
    EXPECT_EQ(Grid.viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(Stat->SetHoverCursor(nullptr));
    EXPECT_EQ(Grid.viewport()->cursor().shape(), Qt::ArrowCursor);

    // Once Classic is constructed, a point beside the text still hits, the popup before the number
    // finds its object, a column of -1 still finds nothing, and the hover cursor is not set.
    const TClassicNavigation Classic;
    EXPECT_EQ(Stat->GetClickObjectAt({0, 1}, BesideName), &Ann);
    EXPECT_EQ(Stat->GetPopupObjectAt({1, 1}, BeforeNumber), &Goals12);
    EXPECT_EQ(Stat->GetClickObjectAt({-1, 1}, OnName), nullptr);
    EXPECT_FALSE(Stat->SetHoverCursor(&Ann));
}

TEST_F(StatGridTest, TurnedTextHitTest) {
    Fill({Name}, {{"Name"}, {"Ann"}});
    Grid.SetDefaultIndent(3);
    // A header row 100 high in a column 60 wide leaves room for the text drawn turned, reading up
    // from 3 px above the bottom.
    Grid.SetRowHeights(0, 100);
    Grid.SetColWidths(0, 60);
    Grid.resize(300, 300);
    Grid.show();
    const QRect R = Grid.CellRect(0, 0);
    const int Mid = R.left() + 30;
    const int Bottom = R.bottom() + 1 - 3;
    // Points from just above that start up to the text's width above it are on the text; one near
    // the top and one at the left edge are not.
    EXPECT_TRUE(Stat->PointOnVerticalText({0, 0}, QPoint(Mid, Bottom - 1)));
    EXPECT_TRUE(Stat->PointOnVerticalText({0, 0}, QPoint(Mid, Bottom - Grid.TextWidth("Name"))));
    EXPECT_FALSE(Stat->PointOnVerticalText({0, 0}, QPoint(Mid, R.top() + 2)));
    EXPECT_FALSE(Stat->PointOnVerticalText({0, 0}, QPoint(R.left() + 1, Bottom - 1)));
}

TEST_F(StatGridTest, UpdateClearAndDescriptorLifetime) {
    Fill({Name, Goals}, {{"Name", "G"}, {"Ann", "1"}, {"Bob", "2"}});
    TKVTObject Ann;
    Grid.SetObjects(0, 1, &Ann);
    // The stat grid records itself in the grid's Tag, which Stat.reset clears at the end.
    EXPECT_EQ(Grid.Tag<TStatGrid>(), Stat.get());

    // BeginUpdate disables the grid and its default drawing; EndUpdate(false) brings back only the
    // drawing, EndUpdate(true) the grid too.
    Stat->BeginUpdate();
    EXPECT_FALSE(Grid.isEnabled());
    EXPECT_FALSE(Grid.DefaultDrawing());
    Stat->EndUpdate(false);
    EXPECT_FALSE(Grid.isEnabled());
    EXPECT_TRUE(Grid.DefaultDrawing());
    Stat->EndUpdate(true);
    EXPECT_TRUE(Grid.isEnabled());

    // Two rows remain: the header with its text, and one empty data row whose object is cleared.
    Stat->ClearRows();
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Grid.Cells(1, 0), "G");
    EXPECT_EQ(Grid.Cells(0, 1), "");
    EXPECT_EQ(Grid.Objects(0, 1), nullptr);

    Stat->FreeColumnObjects();
    EXPECT_EQ(Grid.GetColObject<TGridColumn>(0), nullptr);
    // With the descriptors freed, GetColumnFormat gives null for the columns.
    EXPECT_EQ(Stat->GetColumnFormat(1), nullptr);
    // Without descriptors the operations degrade to a left-aligned plain statistic.
    Stat->FormatColumns();
    std::string Class;
    // Column 1 gets the plain statistic class, with the left border it has as a later column.
    Stat->GetColumnCSSClass(1, 0, Class);
    EXPECT_EQ(Class, "CellStat FormBorderLeft");

    // The table owns its descriptors: a replaced one goes, and so does one whose column the
    // grid cut off (both checked by the sanitizer pass).
    Stat->CreateColumn(0, TStatInfo());
    Stat->CreateColumn(0, TStatInfo(siGoals, 0, dmTotal, 0, 0));
    EXPECT_EQ(Stat->GetColumnFormat(0)->Stat, siGoals);
    Stat->CreateColumn(1, TStatInfo());
    // Cutting the grid to one column drops column 1's descriptor, and a later CreateColumn beyond
    // the grid throws.
    Grid.SetColCount(1);
    EXPECT_THROW(Stat->CreateColumn(1, TStatInfo()), EInvalidGridOperation);
    Stat.reset();
    EXPECT_EQ(Grid.Tag<TStatGrid>(), nullptr);
    EXPECT_EQ(Grid.GetColObject<TGridColumn>(0), nullptr);
}
