// What the grid paints: lines per region, erased lines, 3D and pushed header cells, focus.

#include <QPainter>
#include <stdexcept>

#include "GridFixture.h"
#include "Screenshots.h"
#include "ui/base/Guarded.h"

namespace {

class GridPaint : public GridFixture {
protected:
    void Fill() {
        for (int C = 0; C < Grid->ColCount(); ++C)
            Grid->SetCells(C, 0, "Col " + std::to_string(C));
        for (int R = 1; R < Grid->RowCount(); ++R) {
            Grid->SetCells(0, R, std::to_string(R) + ".");
            for (int C = 1; C < Grid->ColCount(); ++C)
                Grid->SetCells(C, R, std::to_string(R * C));
        }
    }
};

TEST_F(GridPaint, LookOfAGridWithAPushedHeader) {
    Fill();
    Grid->SetOptions(Grid->Options() + goPushing);
    Grid->SetRow(3);
    Grid->SetCol(2);
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, CellCentre(3, 0));
    const QImage Image = Grid->grab().toImage();
    SaveScreenshot(Image, "grid-pushed-header.png");
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, CellCentre(3, 0));
    EXPECT_FALSE(Image.isNull());
}

TEST_F(GridPaint, LinesTakeTheirRegionColourAndAHookErasesThem) {
    Grid->SetVarVarLineColor(BGRColor(0x0000FF)); // red
    Grid->SetColor(BGRColor(0xFFFFFF));
    Grid->SetFixedColor(BGRColor(0xC0C0C0));
    Grid->SetVarFixLineColor(BGRColor(0x00FF00)); // green
    Grid->OnDrawVertLine = [](TKVTCustomGrid*, int ACol, bool& ADraw) {
        if (ACol == 2)
            ADraw = false;
    };
    const QImage Image = Render();
    const QRect Body = Grid->CellRect(1, 2);
    const QRect Erased = Grid->CellRect(2, 2);
    const QRect Header = Grid->CellRect(1, 0);
    const int Y = Body.center().y();
    // The line after column 1 between scrolling cells, and the erased one after column 2.
    EXPECT_EQ(Image.pixelColor(Body.right() + 1, Y), QColor(Qt::red));
    EXPECT_EQ(Image.pixelColor(Erased.right() + 1, Y), QColor(Qt::white));
    // The horizontal line under the header row in the column-header region.
    EXPECT_EQ(Image.pixelColor(Header.center().x(), Header.bottom() + 1), QColor(Qt::green));
    // The area beyond the last row and column takes the grid colour.
    Grid->SetRowCount(3);
    Grid->SetColCount(3);
    const QImage Small = Render();
    EXPECT_EQ(Small.pixelColor(Small.width() - 2, Small.height() - 2), QColor(Qt::white));
}

TEST_F(GridPaint, PushedHeaderIsSunkenAndItsCaptionMoves) {
    Grid->SetOptions(Grid->Options() + goPushing);
    Grid->SetFixedColor(BGRColor(0xC0C0C0));
    Grid->SetCells(2, 0, "I");
    const QRect Cell = Grid->CellRect(2, 0);
    const QImage Before = Render();
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, Cell.center());
    ASSERT_TRUE(Grid->CellPressed());
    const QImage Pressed = Render();
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, Cell.center());
    const QColor Light = Grid->palette().color(QPalette::Light);
    const QColor Dark = Grid->palette().color(QPalette::Dark);
    EXPECT_EQ(Before.pixel(Cell.left(), Cell.top()), Light.rgb());
    EXPECT_EQ(Pressed.pixel(Cell.left(), Cell.top()), Dark.rgb());
    EXPECT_EQ(Pressed.pixel(Cell.right(), Cell.bottom()), Light.rgb());
    // The caption's first dark column lies one pixel further right when pressed.
    auto FirstInk = [&](const QImage& Image) {
        for (int X = Cell.left() + 1; X < Cell.right(); ++X)
            for (int Y = Cell.top() + 1; Y < Cell.bottom(); ++Y)
                if (Image.pixelColor(X, Y).lightness() < 100)
                    return QPoint(X, Y);
        return QPoint(-1, -1);
    };
    auto InkTop = [&](const QImage& Image) {
        for (int Y = Cell.top() + 1; Y < Cell.bottom(); ++Y)
            for (int X = Cell.left() + 1; X < Cell.right(); ++X)
                if (Image.pixelColor(X, Y).lightness() < 100)
                    return Y;
        return -1;
    };
    EXPECT_EQ(FirstInk(Pressed).x(), FirstInk(Before).x() + 1);
    EXPECT_EQ(InkTop(Pressed), InkTop(Before) + 1);
}

TEST_F(GridPaint, FocusRectangleOnlyWhenAsked) {
    Grid->SetColor(BGRColor(0xFFFFFF));
    Grid->SetOptions(Grid->Options() - goRangeSelect - goDrawFocusSelected);
    Grid->SetRow(2);
    Grid->SetCol(2);
    const QRect Cell = Grid->CellRect(2, 2);
    auto EdgeHasInk = [&](const QImage& Image) {
        for (int X = Cell.left(); X <= Cell.right(); ++X)
            if (Image.pixelColor(X, Cell.top()).lightness() < 128)
                return true;
        return false;
    };
    ASSERT_TRUE(Grid->hasFocus());
    EXPECT_TRUE(EdgeHasInk(Render()));
    Grid->SetOptions(Grid->Options() - goDrawFocusRect);
    EXPECT_FALSE(EdgeHasInk(Render()));
}

TEST_F(GridPaint, RowSelectDrawsOneFocusRectangleAroundTheRow) {
    Grid->SetOptions(Grid->Options() + goRowSelect);
    Grid->SetRow(2);
    std::vector<std::pair<int, TGridDrawState>> States;
    Grid->OnDrawCell = [&](TKVTCustomGrid*, QPainter&, int ACol, int ARow, const QRect&,
                           TGridDrawState State) {
        if (ARow == 2)
            States.emplace_back(ACol, State);
    };
    Render();
    ASSERT_FALSE(States.empty());
    ASSERT_EQ(States.size(), 6u);
    for (const auto& [C, State] : States)
        EXPECT_TRUE(State & gdFocused) << C;
    const QImage Image = Render();
    const QRect First = Grid->CellRect(1, 2);
    const QRect Second = Grid->CellRect(2, 2);
    // No rectangle edge between the cells of the row: the line there is the grid's.
    const QColor Between = Image.pixelColor(First.right(), First.center().y());
    const QColor Inside = Image.pixelColor(Second.center().x(), Second.center().y());
    EXPECT_EQ(Between, Inside);
    bool LeftEdgeDotted = false;
    for (int Y = First.top(); Y <= First.bottom(); ++Y)
        LeftEdgeDotted |= Image.pixelColor(First.left(), Y) != Inside;
    EXPECT_TRUE(LeftEdgeDotted);
}

// Qt is painting: a hook that throws ends the paint without a message box, with one line on
// the error output however often the widget fails, and the failure hook told every time.
TEST_F(GridPaint, AThrowingPaintHookIsLoggedOnceAndOpensNoBox) {
    const TRecordedErrors Boxes;
    std::vector<std::string> Failures;
    const TPaintFailureHook Previous =
        SetPaintFailureHook([&](const std::string& Message) { Failures.push_back(Message); });
    Grid->setObjectName("sgBroken");
    Grid->OnDrawCell = [](TKVTCustomGrid*, QPainter&, int ACol, int ARow, const QRect&,
                          TGridDrawState) {
        if (ACol == 2 && ARow == 2)
            throw std::runtime_error("no such statistic");
    };
    testing::internal::CaptureStderr();
    Render();
    Render();
    const std::string Logged = testing::internal::GetCapturedStderr();
    SetPaintFailureHook(Previous);
    EXPECT_EQ(Logged, "kvt: painting failed in sgBroken: no such statistic\n");
    EXPECT_GE(Failures.size(), 2u);
    EXPECT_TRUE(Boxes.Errors.empty());
}

TEST_F(GridPaint, TextPositionFollowsAlignmentAndIndent) {
    Grid->SetDefaultIndent(3);
    Grid->SetColor(BGRColor(0xFFFFFF));
    Grid->SetCells(2, 2, "8");
    Grid->SetCells(2, 3, "8");
    Grid->OnGetTextStyle = [](TKVTCustomGrid*, int, int ARow, QColor&, QColor&,
                              Qt::Alignment& Align, int& Indent, TGridDrawState) {
        if (ARow == 3) {
            Align = Qt::AlignRight;
            Indent = -3;
        }
        if (ARow == 2)
            Align = Qt::AlignRight;
    };
    Grid->SetRow(5);
    Grid->SetCol(5);
    const QImage Image = Render();
    auto LastInk = [&](int Row) {
        const QRect Cell = Grid->CellRect(2, Row);
        for (int X = Cell.right(); X >= Cell.left(); --X)
            for (int Y = Cell.top(); Y < Cell.bottom(); ++Y)
                if (Image.pixelColor(X, Y).lightness() < 128)
                    return X;
        return -1;
    };
    ASSERT_GT(LastInk(2), 0);
    EXPECT_EQ(LastInk(3), LastInk(2) - 3);
}

} // namespace
