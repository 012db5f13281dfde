/*
 * Runs the statistics table model on a string grid that the view owns: the model attaches a
 * TGridColumn descriptor to each column, keeps the descriptors in FColumns and detaches them from
 * the grid before freeing them. AutoSizeColumn measures each column and stores the head and tail
 * widths and TextOffset in its descriptor. GetStatCellTextPos, CellTextLeft and the hit tests read
 * those values back to find where a cell's text is drawn. The two savers walk the grid's rows
 * through the model's virtual getters, splitting multi-line cells at "|", and write a padded text
 * table or an HTML table.
 */
#include "ui/grid/StatGrid.h"

#include <QCursor>
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "model/StrUtils.h"
#include "ui/base/Navigation.h"
#include "ui/grid/GridHelpers.h"
#include "ui/grid/StringGrid.h"

namespace {

// Cells hold several lines joined by this character, which the HTML getter turns into line breaks.
const std::string LineSeparator = "|";

// The part of a cell text before the alignment character, as it is measured and lined up.
std::string AlignHead(const std::string& Text, char AlignChar) {
    // Takes the same piece of the split that AutoSizeColumn measures into Left, so the drawn head
    // width matches the width the column was sized by.
    return SplitPairKeepSeparator(Text, std::string(1, AlignChar)).Second;
}

// For example ("colspan='", 3, "'>") gives "colspan='3'>".
std::string FormatColSpan(const char* Before, int ColSpan, const char* After) {
    std::string S = Before;
    S += std::to_string(ColSpan);
    S += After;
    return S;
}

// For example "a|b" with "|" replaced by "<BR>" gives "a<BR>b"; the search resumes after each
// match, so text brought in by To is never searched again.
std::string ReplaceAll(const std::string& Text, const std::string& From, const std::string& To) {
    std::string R;
    R.reserve(Text.size());
    std::size_t Start = 0;
    for (;;) {
        const std::size_t Pos = Text.find(From, Start);
        if (Pos == std::string::npos)
            break;
        R.append(Text, Start, Pos - Start);
        R += To;
        Start = Pos + From.size();
    }
    R.append(Text, Start, std::string::npos);
    return R;
}

// The lines of a multi-line cell are its non-empty pieces between "|".
int LineCount(const std::string& Text) {
    // The loop also runs when Start equals the size, so a last piece after the final "|" is
    // visited; "a||b|" has pieces "a", "", "b" and "" and so 2 lines, and an empty text has 0.
    int Count = 0;
    std::size_t Start = 0;
    while (Start <= Text.size()) {
        std::size_t End = Text.find('|', Start);
        if (End == std::string::npos)
            End = Text.size();
        if (End > Start)
            ++Count;
        Start = End + 1;
    }
    return Count;
}

// Line Index of a multi-line cell; empty past its last line.
std::string_view CellLine(const std::string& Text, int Index) {
    std::size_t Start = 0;
    while (Start <= Text.size()) {
        std::size_t End = Text.find('|', Start);
        if (End == std::string::npos)
            End = Text.size();
        // Index counts down only on non-empty pieces because of the short-circuit, so Index 1 of
        // "a||b" is "b". The view points into Text, which must outlive it.
        if (End > Start && Index-- == 0)
            return std::string_view(Text).substr(Start, End - Start);
        Start = End + 1;
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------------

TStatGrid::TStatGrid(TKVTStringGrid* Grid)
    : Grid(Grid), TextSaver(std::make_unique<TStatGridTextSaver>(this)),
      HTMLSaver(std::make_unique<TStatGridHTMLSaver>(this)), FGridAlive(Grid) {
    // The tag lets code that holds only the grid find this model again.
    Grid->SetTag(this);
}

TStatGrid::~TStatGrid() {
    // FGridAlive turns null once Qt has destroyed the grid; Grid then dangles, so nothing may
    // touch it.
    if (!FGridAlive)
        return;
    FreeColumnObjects();
    // Another model may have taken the tag since; it is cleared only while it still names this
    // one.
    if (Grid->Tag<TStatGrid>() == this)
        Grid->SetTag<TStatGrid>(nullptr);
}

TGridColumn* TStatGrid::Column(int Col) const {
    return Grid->GetColObject<TGridColumn>(Col);
}

void TStatGrid::BeginUpdate() {
    Grid->setEnabled(false);
    Grid->SetDefaultDrawing(false);
}

void TStatGrid::EndUpdate(bool HasRows) {
    // A table left without data rows stays disabled; Invalidate repaints every cell, since default
    // drawing was off during the rebuild.
    Grid->setEnabled(HasRows);
    Grid->SetDefaultDrawing(true);
    Grid->Invalidate();
}

TGridColumn* TStatGrid::CreateColumn(int Col, const TStatInfo& Main) {
    // The descriptor gets its own copy of Main, so the caller's TStatInfo need not outlive the
    // column.
    return AttachColumn(Col, std::make_unique<TGridColumn>(std::make_unique<TStatInfo>(Main)));
}

TGridColumn* TStatGrid::AttachColumn(int Col, std::unique_ptr<TGridColumn> Descriptor) {
    TGridColumn* Old = Column(Col);
    TGridColumn* New = Descriptor.get();
    // With room reserved, the push_back below cannot fail after the grid already points to New; a
    // failure here happens while Descriptor still owns it and the grid is unchanged.
    FColumns.reserve(FColumns.size() + 1);
    Grid->SetColObject(Col, New);
    FColumns.push_back(std::move(Descriptor));
    // The old descriptor is freed only after the grid points to the new one, so the grid never
    // holds a freed pointer.
    std::erase_if(FColumns, [Old](const auto& D) { return D.get() == Old; });
    return New;
}

void TStatGrid::FreeColumnObjects() {
    // Every column pointer is cleared before FColumns frees the descriptors, for the same reason.
    for (int C = 0; C < Grid->ColCount(); ++C)
        if (Column(C))
            Grid->SetColObject<TGridColumn>(C, nullptr);
    FColumns.clear();
}

void TStatGrid::FormatColumn(int Col) {
    const TStatInfo* Main = GetColumnFormat(Col);
    // A column without a description is sized like a plain statistic.
    const TStatInfo Plain(siOther, 0, dmTotal, 0, 0);
    const TStatInfo& Info = Main ? *Main : Plain;
    AutoSizeColumn(Col, GetStatColumnMargin(Info), GetStatColumnMinWidth(Info));
}

TKVTObject* TStatGrid::GetCellObject(TGridCoord Cell) {
    return Grid->Objects(Cell.X, Cell.Y);
}

void TStatGrid::GetColumnCSSClass(int Col, int Row, std::string& Class) {
    (void)Row;
    const TStatInfo* Main = GetColumnFormat(Col);
    // "CellStat" is the class of a column without a statistic; Row plays no part in the choice.
    Class = Main ? GetStatCellStyle(*Main) : "CellStat";
    // Every column but the first gets a left border line.
    if (Col > 0)
        Class += " FormBorderLeft";
}

void TStatGrid::GetRowCSSClass(int Row, std::string& Class) {
    // Summary rows never reach into the fixed rows: with 1 fixed row, 10 rows and SummaryRows 2,
    // rows 8 and 9 take "StatFormHeader"; with SummaryRows 20 the max gives 1, so every data row
    // does.
    const int FirstSummary = std::max(Grid->FixedRows(), Grid->RowCount() - SummaryRows);
    Class = Row < FirstSummary ? "StatFormBody" : "StatFormHeader";
    // Rows from 2 on get a top border; row 1 follows the separator the HTML saver writes under the
    // header row.
    if (Row > 1)
        Class += " FormBorderTop";
}

void TStatGrid::GetCellHTML(int Col, int Row, std::string& HTML) {
    HTML = ReplaceAll(Grid->Cells(Col, Row), LineSeparator, "<BR>");
}

void TStatGrid::GetSeparatorRowHTML(int ColSpan, std::string& HTML) {
    HTML = SeparatorRowHTML(ColSpan);
}

int TStatGrid::GetColumnTextWidth(int Col) {
    std::size_t Width = 0;
    // Widths are string lengths, not pixels, as the text report pads by characters.
    for (int R = 0; R < Grid->RowCount(); ++R) {
        const std::string& Text = Grid->Cells(Col, R);
        if (Text.size() <= Width)
            continue; // no line of it can be longer
        for (int K = 0, Lines = LineCount(Text); K < Lines; ++K)
            Width = std::max(Width, CellLine(Text, K).size());
    }
    return static_cast<int>(Width);
}

void TStatGrid::GetPaddedCellText(int Col, int Row, std::string& Text, int Width, int LineIndex) {
    Text = CellLine(Grid->Cells(Col, Row), LineIndex);
    // A line at or past Width is returned whole, never cut, so it pushes the following columns to
    // the right.
    if (static_cast<int>(Text.size()) >= Width)
        return;
    const TStatInfo* Main = GetColumnFormat(Col);
    // A column without a statistic pads by the left-aligned rule, blanks after the text.
    Text = PaddedCellText(Text, Width, Main ? GetStatAlignment(*Main) : std::uint8_t{caLeft});
}

TKVTObject* TStatGrid::GetClickObject(TGridCoord Cell, QPoint Point) {
    if (!WebNavigationOn())
        return GetCellObject(Cell);
    return PointOnCellText(Cell, Point) ? GetCellObject(Cell) : nullptr;
}

TKVTObject* TStatGrid::GetPopupObject(TGridCoord Cell, QPoint Point) {
    return GetClickObject(Cell, Point);
}

void TStatGrid::FormatColumns() {
    for (int C = 0; C < Grid->ColCount(); ++C)
        FormatColumn(C);
}

void TStatGrid::ClearRows() {
    Grid->SetRowCount(Grid->FixedRows() + 1);
    ClearGridCells(Grid, Grid->FixedRows(), 0);
}

TStatInfo* TStatGrid::GetColumnFormat(int Col) {
    TGridColumn* D = Column(Col);
    // Null too when the descriptor has no main statistic.
    return D ? D->Main.get() : nullptr;
}

void TStatGrid::AutoSizeColumn(int Col, int Margin, int MinWidth) {
    TGridColumn* D = Column(Col);
    char AlignChar = '\0';
    // The descriptor's alignment is refreshed from its statistic first, so AlignChar below is
    // current.
    if (D && D->Main)
        D->SetAlignment(GetStatAlignChar(*D->Main), GetStatAlignment(*D->Main));
    if (D)
        AlignChar = D->AlignChar;

    // Columns repeat few distinct values, so every text is measured once.
    std::unordered_map<std::string, int> Widths;
    const auto Measure = [&](const std::string& Text) {
        // Empty texts cost no TextWidth call and count as 0.
        if (Text.empty())
            return 0;
        // A new entry is inserted as 0 and measured once; later equal texts reuse the stored
        // width.
        auto [It, New] = Widths.try_emplace(Text, 0);
        if (New)
            It->second = Grid->TextWidth(Text);
        return It->second;
    };
    int Left = 0;
    int Right = 0;
    const std::vector<int> Sample = Grid->SizingSampleRows(Col);
    // The branches scan different rows: without an alignment character only the sample, with one
    // every data row from FixedRows to the end is split and measured.
    if (AlignChar == '\0') {
        // Without an alignment character the whole text is the head: its widest instance is
        // found as the grid finds a column's widest text, on a bounded sample of a long grid.
        for (int R : Sample)
            if (R >= Grid->FixedRows())
                Left = std::max(Left, Measure(Grid->Cells(Col, R)));
    } else {
        const std::string Separator(1, AlignChar);
        for (int R = Grid->FixedRows(); R < Grid->RowCount(); ++R) {
            const TStringPair Parts = SplitPairKeepSeparator(Grid->Cells(Col, R), Separator);
            // Second is the head, left of the alignment point, and First the tail, as AlignHead
            // also takes Second.
            Left = std::max(Left, Measure(Parts.Second));
            Right = std::max(Right, Measure(Parts.First));
        }
    }
    if (D) {
        D->LeftWidth = Left;
        D->RightWidth = Right;
    }
    // The widest whole text, fixed rows included, as MaxColTextWidth finds it, from the same
    // measurements.
    int Widest = 0;
    // The sample covers the fixed rows too, so a wide header can widen the column.
    for (int R : Sample)
        Widest = std::max(Widest, Measure(Grid->Cells(Col, R)));
    // Example: Left 30, Right 20, Widest 45, Margin 4 and MinWidth 40 give W 50 and Width 58.
    const int W = std::max(Left + Right, Widest);
    const int Width = std::max(W + 2 * Margin, MinWidth);
    Grid->SetColWidths(Col, Width);
    if (D)
        D->TextOffset = (Width - (Left + Right)) / 2 + Left;
}

int TStatGrid::CellTextLeft(TGridCoord Cell, const QRect& R, int Width) {
    int Offset = 0;
    std::uint8_t Alignment = caLeft;
    // Offset stays 0 unless the column aligns on a character, as GetStatCellTextPos writes it only
    // then.
    GetStatCellTextPos(Grid, Cell.X, Cell.Y, Offset, Alignment);
    // QRect's right edge is inclusive; the cell's own edge lies one pixel further.
    const int RLeft = R.left();
    const int RRight = R.right() + 1;
    int X;
    switch (Alignment) {
    case caLeft:
        X = RLeft + Grid->DefaultIndent();
        break;
    case caRight:
        X = RRight - Grid->DefaultIndent() - Width;
        break;
    default:
        // Example: left 10, right edge 109 and a 40-pixel text give RRight 110 and X (10 + 110 -
        // 40) / 2 = 40.
        X = (RLeft + RRight - Width) / 2;
    }
    return X + Offset;
}

bool TStatGrid::PointOnCellText(TGridCoord Cell, QPoint Point) {
    const QRect R = Grid->CellRect(Cell.X, Cell.Y);
    // An empty rectangle holds no text to hit.
    if (R.isEmpty())
        return false;
    // The whole cell text is measured as one line, "|" included.
    const int W = Grid->TextWidth(Grid->Cells(Cell.X, Cell.Y));
    const int X = CellTextLeft(Cell, R, W);
    // The text is taken to start two pixels below the cell top; the x range is half-open, the y
    // range includes both ends.
    const int Top = R.top() + 2;
    return X <= Point.x() && Point.x() < X + W && Top <= Point.y() &&
           Point.y() <= Top + Grid->TextHeight();
}

bool TStatGrid::PointOnVerticalText(TGridCoord Cell, QPoint Point) {
    const QRect R = Grid->CellRect(Cell.X, Cell.Y);
    if (R.isEmpty())
        return false;
    const std::string& Text = Grid->Cells(Cell.X, Cell.Y);
    const int H = Grid->TextHeight();
    const int W = Grid->TextWidth(Text);
    // The text band is TextHeight wide and centred: a cell from 0 to 19 with 12-pixel text gives
    // X0 4 and x from 4 to 15; the text rises W pixels from Bottom, DefaultIndent above the cell's
    // lower edge.
    const int X0 = (R.left() + R.right() + 1 - H) / 2;
    const int Bottom = R.bottom() + 1 - Grid->DefaultIndent();
    return X0 <= Point.x() && Point.x() < X0 + H && Bottom - W <= Point.y() && Point.y() <= Bottom;
}

TKVTObject* TStatGrid::GetClickObjectAt(TGridCoord Cell, QPoint Point) {
    // Negative coordinates mark a point outside the cells, and the virtual getter is not called
    // for them.
    if (Cell.X < 0 || Cell.Y < 0)
        return nullptr;
    return GetClickObject(Cell, Point);
}

TKVTObject* TStatGrid::GetPopupObjectAt(TGridCoord Cell, QPoint Point) {
    if (Cell.X < 0 || Cell.Y < 0)
        return nullptr;
    return GetPopupObject(Cell, Point);
}

bool TStatGrid::SetHoverCursor(TKVTObject* ClickObject) {
    const bool Hand = ClickObject && WebNavigationOn();
    // The cursor is set on the viewport, the widget the pointer moves over in a scrolled grid.
    Grid->viewport()->setCursor(Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return Hand;
}

// ---------------------------------------------------------------------------------------------

void GridCoord(int Col, int Row, TGridCoord& Coord) {
    Coord.X = Col;
    Coord.Y = Row;
}

void GetStatCellTextPos(TKVTStringGrid* Grid, int Col, int Row, int& Offset,
                        std::uint8_t& Alignment) {
    // Offset is written only on the last path; callers must start it at 0, as CellTextLeft does.
    const TGridColumn* D = Grid->GetColObject<TGridColumn>(Col);
    if (!D) {
        Alignment = caLeft;
        return;
    }
    Alignment = D->Alignment;
    if (D->AlignChar == '\0')
        return;
    // Fixed rows of a column aligned on a character are centred rather than lined up.
    if (Row < Grid->FixedRows()) {
        Alignment = caCenter;
        return;
    }
    Alignment = caLeft;
    const int HeadWidth = Grid->TextWidth(AlignHead(Grid->Cells(Col, Row), D->AlignChar));
    // With CellTextLeft adding DefaultIndent back, the head ends on TextOffset: TextOffset 55 and
    // a 30-pixel head put it from 25 to 55 past the cell's left edge.
    Offset = D->TextOffset - HeadWidth - Grid->DefaultIndent();
}

// ---------------------------------------------------------------------------------------------

void TStatGridTextSaver::Save(TTextFileStream& Stream, const std::string& Title,
                              const std::string& Subtitle) {
    // Grid is the model and G its grid; widths and padded texts come through the model's virtual
    // getters, so overriding them shapes the report.
    TKVTStringGrid* G = Grid->Grid;
    const int ColCount = G->ColCount();
    WriteTextTableHead(Stream, Title, Subtitle);

    std::vector<int> Widths(static_cast<std::size_t>(ColCount));
    for (int C = 0; C < ColCount; ++C)
        Widths[static_cast<std::size_t>(C)] = Grid->GetColumnTextWidth(C);

    std::string Line;
    std::string Cell;
    for (int R = 0; R < G->RowCount(); ++R) {
        // At least one line, so a row of empty cells still prints as a line of blanks.
        int Lines = 1;
        for (int C = 0; C < ColCount; ++C)
            Lines = std::max(Lines, LineCount(G->Cells(C, R)));
        for (int K = 0; K < Lines; ++K) {
            Line.clear();
            for (int C = 0; C < ColCount; ++C) {
                Grid->GetPaddedCellText(C, R, Cell, Widths[static_cast<std::size_t>(C)], K);
                Line += Cell;
                // Two blanks follow every column, the last one too.
                Line += "  ";
            }
            Stream.WriteLine(Line);
        }
        if (R != 0)
            continue;
        Line.clear();
        // Each dash run is the column width plus its two blanks: widths 5 and 3 give 7 and 5
        // dashes.
        for (int W : Widths)
            Line.append(static_cast<std::size_t>(W) + 2, '-');
        Stream.WriteLine(Line);
    }
}

void TStatGridHTMLSaver::Save(TTextFileStream& Stream, const std::string& Title,
                              const std::string& Subtitle) {
    TKVTStringGrid* G = Grid->Grid;
    const int ColCount = G->ColCount();
    std::string Separator;
    // The separator rows are built once and written at the head, under the header row and at the
    // end.
    Grid->GetSeparatorRowHTML(ColCount, Separator);
    std::string Cells;
    std::string Class;
    std::string HTML;
    const auto RowCells = [&](int Row) {
        Cells.clear();
        for (int C = 0; C < ColCount; ++C) {
            Grid->GetColumnCSSClass(C, Row, Class);
            Grid->GetCellHTML(C, Row, HTML);
            Cells += "<TD class='";
            Cells += Class;
            Cells += "'>";
            Cells += HTML;
            Cells += "</TD>";
        }
        return Cells;
    };

    WriteHTMLTableHead(Stream, ColCount, Separator, Title, Subtitle);
    // Row 0 takes the header class directly; GetRowCSSClass serves only rows from 1 on.
    Stream.WriteLine("<TR class='StatFormHeader'>" + RowCells(0) + "</TR>");
    Stream.WriteLine(Separator);
    for (int R = 1; R < G->RowCount(); ++R) {
        std::string RowClass;
        Grid->GetRowCSSClass(R, RowClass);
        std::string Line = "<TR class='" + RowClass + "'>";
        Line += RowCells(R);
        Line += "</TR>";
        Stream.WriteLine(Line);
    }
    Stream.WriteLine(Separator);
    Stream.WriteLine("</TABLE>");
}

// ---- Report pieces ----------------------------------------------------------------------------

void WriteTextTableHead(TTextFileStream& Stream, const std::string& Title,
                        const std::string& Subtitle) {
    Stream.WriteLine(Title);
    // An empty subtitle writes no line.
    if (!Subtitle.empty())
        Stream.WriteLine(Subtitle);
    Stream.WriteLine(std::string());
}

std::string PaddedCellText(const std::string& Text, int Width, std::uint8_t Alignment) {
    const int Missing = Width - static_cast<int>(Text.size());
    if (Missing <= 0)
        return Text;
    const auto Blanks = [](int N) { return std::string(static_cast<std::size_t>(N), ' '); };
    switch (Alignment) {
    case caLeft:
        return Text + Blanks(Missing);
    case caCenter:
        // An odd blank goes to the right: "ab" padded to 7 gets 2 blanks before and 3 after.
        return Blanks(Missing / 2) + Text + Blanks(Missing - Missing / 2);
    default:
        // caRight and any other value pad on the left.
        return Blanks(Missing) + Text;
    }
}

std::string SeparatorRowHTML(int ColSpan) {
    return FormatColSpan("<TR><TD class='Separator FormSeparatorTop' colspan='", ColSpan,
                         "'></TD></TR>") +
           FormatColSpan("<TR><TD class='Separator FormSeparatorBottom' colspan='", ColSpan,
                         "'></TD></TR>");
}

void WriteHTMLTableHead(TTextFileStream& Stream, int ColSpan, const std::string& Separator,
                        const std::string& Title, const std::string& Subtitle) {
    const auto TitleRow = [&](const std::string& Text) {
        return FormatColSpan("<TR class='StatFormHeader'><TD class='centeralign' colspan='",
                             ColSpan, "'>") +
               Text + "</TD></TR>";
    };
    Stream.WriteLine("<TABLE class='Form' align='center'>");
    Stream.WriteLine(Separator);
    // "\r\n" in the title becomes "<BR>"; the subtitle is also trimmed, and its row is written
    // even when it is empty.
    Stream.WriteLine(TitleRow(ReplaceAll(Title, "\r\n", "<BR>")));
    Stream.WriteLine(TitleRow(Trim(ReplaceAll(Subtitle, "\r\n", "<BR>"))));
    Stream.WriteLine(Separator);
}
