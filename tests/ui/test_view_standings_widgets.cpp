// The standings view driven as a user drives it: pushing a header of the cross table, "All"
// or "Home" matches in a cell, clicks and context menus on the lines of a cell, the grey of a
// borrowed result, and the view's window opened, moved to a new stage and closed.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fstream>

#include "StandingsFixture.h"
#include "ui/base/QtText.h"
#include "ui/forms/DatePicker.h"
#include "ui/frames/FrameMenus.h"
#include "ui/frames/ViewRegistry.h"

namespace {

// Records what the editor would have been given for a new match.
class TEditorUi : public TRecordingUi {
public:
    // What a new match carries into the editor: its host, guest and stage. Listed is always
    // recorded as false here.
    struct TPreset {
        TTeam* Host;
        TTeam* Guest;
        TStage* Stage;
        bool Listed;
    };
    std::vector<TPreset> Presets;

    // A preset is recorded only for a match that its owner does not yet hold (IndexOf below zero).
    // An existing match is not recorded here, and every object still goes on to the recording
    // base, so Opened and Edited fill as they do for TRecordingUi.
    bool EditMatch(TKVTObject* Obj) override {
        auto* Match = dynamic_cast<TMatch*>(Obj);
        if (Match && Match->Owner() && Match->Owner()->IndexOf(Match) < 0)
            Presets.push_back(
                {Match->GetHostTeam(), Match->GetGuestTeam(), Match->GetStage(), false});
        return TRecordingUi::EditMatch(Obj);
    }
};

// Widget tests on a real window, with Editor as the UI services so that editor calls can be
// inspected.
class StandingsWidgets : public StandingsTest {
protected:
    // Members are built before this body runs, so Editor already exists when it is installed for
    // every window the test opens.
    StandingsWidgets() { SetUiServices(&Editor); }
    // The windows may still call the services while the base closes them.
    ~StandingsWidgets() override { SetUiServices(&Ui); }

    // The settings of a kvt.ini with these lines, as the process-wide settings.
    void UseSettings(const std::string& IniLines) {
        // The previous settings are released first, so each call starts from only the given lines.
        Settings.reset();
        {
            // The inner scope closes the stream, so the file is complete on disk before
            // LoadSettings reads it.
            std::ofstream Ini(QDir(Folder.path()).filePath("kvt.ini").toStdString());
            Ini << IniLines;
        }
        Settings = LoadSettings(Folder.path().toStdString());
        SetActiveTranslator(&Texts);
    }

    // Waiting for exposure and then processing events lets the tab switch and layout take effect.
    // Only then do CellRect and the cursors match what is painted.
    TRoundRobinStandingsFrame* ShowCrossTable() {
        TRoundRobinStandingsFrame* View = OpenWindow(Group);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form));
        View->pcTable->setCurrentWidget(View->tsMatchGrid);
        QApplication::processEvents();
        return View;
    }
    // Mouse events and grabs are sent to this widget, in the same coordinates that CellRect
    // returns.
    QWidget* Viewport(TRoundRobinStandingsFrame* View) const {
        return View->sgMatchGrid->viewport();
    }
    // The middle of line K of a cross-table cell.
    QPoint OnLine(TRoundRobinStandingsFrame* View, int Col, int Row, int K) const {
        // Lines start 2 pixels below the cell top and each is LineHeight tall. For top 40, L 16
        // and K 1 the point is at y 40+2+16+8 = 66, the middle of the second line.
        const QRect R = View->sgMatchGrid->CellRect(Col, Row);
        const int L = View->MatchTable().LineHeight();
        return {R.center().x(), R.top() + 2 + K * L + L / 2};
    }
    // Runs the grid's own style handler on white and black defaults and returns the background it
    // leaves. A State of 0 means an unselected cell.
    QColor Background(TKVTStringGrid* Grid, int Col, int Row, TGridDrawState State = 0) const {
        QColor Bk = Qt::white;
        QColor Text = Qt::black;
        Qt::Alignment Align = Qt::AlignLeft;
        int Indent = 0;
        Grid->OnGetTextStyle(Grid, Col, Row, Bk, Text, Align, Indent, State);
        return Bk;
    }
    // Host and guest order matters, so Find(A, D) and Find(D, A) are different matches. Returns
    // the first match in the tournament's list, or nullptr if none has that pair.
    TMatch* Find(TTeam* Host, TTeam* Guest) const {
        for (int I = 0; I < Tournament.Matches().Count(); ++I) {
            TMatch* M = Tournament.Matches().Match(I);
            if (M->GetHostTeam() == Host && M->GetGuestTeam() == Guest)
                return M;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so Settings is released before Folder removes the
    // directory holding kvt.ini.
    TEditorUi Editor;
    QTemporaryDir Folder;
    std::unique_ptr<TSettings> Settings;
};

// Flattens a menu. An entry with a submenu gets a trailing ">" and is followed by its submenu's
// entries in brackets, so "Match>" is followed by "[capView]". Deeper levels nest the brackets.
std::vector<std::string> Entries(const QMenu& Menu) {
    std::vector<std::string> Result;
    for (QAction* A : Menu.actions()) {
        Result.push_back(FromQString(A->text()) + (A->menu() ? ">" : ""));
        if (A->menu())
            for (const std::string& Sub : Entries(*A->menu()))
                Result.push_back("[" + Sub + "]");
    }
    return Result;
}

QAction* Entry(const QMenu& Menu, int Index) {
    return Menu.actions().at(Index);
}

// The darkest channel value in a band of the picture.
int Darkest(const QImage& Image, const QRect& Band) {
    // QRect's right and bottom are inclusive, so a band of height L-1 covers rows top to top+L-2.
    // The result is the lowest red, green or blue value found, or 255 for a band with no pixels.
    int Min = 255;
    for (int Y = Band.top(); Y <= Band.bottom(); ++Y)
        for (int X = Band.left(); X <= Band.right(); ++X) {
            const QColor C = Image.pixelColor(X, Y);
            Min = std::min({Min, C.red(), C.green(), C.blue()});
        }
    return Min;
}

} // namespace

// One team goes up, one to the play-off, one down.
TEST_F(StandingsWidgets, TheBandsOfTheTableFollowTheStagesHighlightCounts) {
    Open(Group);
    // Expected background per place 1 to 4, the same in the place, name and last columns. Place 3
    // gets no band, any selected cell stays white, and so does the header row.
    const std::vector<QColor> Rows = {BGRColor(0xFFF0F0), BGRColor(0xF0E0E0), Qt::white,
                                      BGRColor(0xC0B0B0)};
    for (int R = 1; R <= 4; ++R)
        for (int C : {0, 1, 7}) {
            EXPECT_EQ(Background(Frame->sgTable, C, R), Rows[static_cast<std::size_t>(R - 1)])
                << C << "," << R;
            EXPECT_EQ(Background(Frame->sgTable, C, R, gdSelected), QColor(Qt::white));
        }
    EXPECT_EQ(Background(Frame->sgTable, 1, 0), QColor(Qt::white));
}

TEST_F(StandingsWidgets, PushingAHeaderOrATeamsOwnCellHighlightsTheTeam) {
    TRoundRobinStandingsFrame* View = ShowCrossTable();
    TKVTStringGrid* Grid = View->sgMatchGrid;
    const QColor Plain = Qt::white;
    const QColor Shade = BGRColor(0xE0E0E0);

    // Columns 2 to 5 hold places 1 to 4, so column 3's header is A, the team in row 2.
    const QPoint Header = Grid->CellRect(3, 0).center();
    QTest::mousePress(Viewport(View), Qt::LeftButton, Qt::NoModifier, Header);
    QTest::mouseRelease(Viewport(View), Qt::LeftButton, Qt::NoModifier, Header);
    EXPECT_EQ(View->PushedTeamRow(), 2);
    struct TCell {
        int Col;
        int Row;
        QColor Expected;
    };
    // A's column (3) and A's row (2) are shaded. The teams' own cells, (3,2) for A and (4,3) for
    // C, stay black. Cells of other pairs stay white, and A's name cell turns light grey.
    const std::vector<TCell> Cells = {
        {3, 1, Shade}, {3, 4, Shade},     {2, 2, Shade},
        {5, 2, Shade}, {3, 2, Qt::black}, {4, 3, Qt::black},
        {4, 1, Plain}, {5, 3, Plain},     {1, 2, BGRColor(0xF0F0F0)},
    };
    for (const TCell& C : Cells)
        EXPECT_EQ(Background(Grid, C.Col, C.Row), C.Expected) << C.Col << "," << C.Row;

    // The team column's header lets go.
    const QPoint TeamHeader = Grid->CellRect(1, 0).center();
    // Pushing the team column's header clears the pushed row back to -1 and removes the shading.
    QTest::mousePress(Viewport(View), Qt::LeftButton, Qt::NoModifier, TeamHeader);
    QTest::mouseRelease(Viewport(View), Qt::LeftButton, Qt::NoModifier, TeamHeader);
    EXPECT_EQ(View->PushedTeamRow(), -1);
    EXPECT_EQ(Background(Grid, 3, 1), Plain);

    // A double click on D's own cell highlights D.
    QTest::mouseDClick(Viewport(View), Qt::LeftButton, Qt::NoModifier,
                       Grid->CellRect(5, 4).center());
    EXPECT_EQ(View->PushedTeamRow(), 4);
    // D's row is shaded too, as in D's cell against B.
    EXPECT_EQ(Background(Grid, 2, 4), Shade);
}

// With "Home" a cell lists only the row team's home matches, unless every pair meets once;
// the rows are as high as the lines a cell may need.
TEST_F(StandingsWidgets, AllOrHomeMatchesInACell) {
    struct TCase {
        const char* Setting;
        int Rounds;
        std::vector<std::string> Cells; // (A, B), (B, A), (B, D), (D, A)
        int Lines;
    };
    // "Home" with 2 rounds keeps only the row team's home meeting, so (B, D) is empty. With 1
    // round every meeting shows, as with "All". The row height follows the number of lines each
    // case expects.
    const std::vector<TCase> Cases = {
        {"All", 2, {"1:0|1:1|", "0:1|1:1|", "1:0|", "0:5|0:0|"}, 2},
        {"Home", 2, {"1:0|", "1:1|", "", "0:0|"}, 1},
        {"Home", 1, {"1:0|1:1|", "0:1|1:1|", "1:0|", "0:5|0:0|"}, 1},
        {"Home", 3, {"1:0|", "1:1|", "", "0:0|"}, 2},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Setting) + " " + std::to_string(Case.Rounds));
        // The setting is written before Open, so the view is built with it.
        UseSettings(std::string("[MatchGrid]\r\nMatchesInCell=") + Case.Setting + "\r\n");
        Group->Rounds = static_cast<std::uint8_t>(Case.Rounds);
        Open(Group);
        const TKVTStringGrid& Grid = *Frame->sgMatchGrid;
        // B, A, C, D stand in rows 1 to 4 and columns 2 to 5.
        EXPECT_EQ((std::vector<std::string>{Grid.Cells(2, 2), Grid.Cells(3, 1), Grid.Cells(5, 1),
                                            Grid.Cells(3, 4)}),
                  Case.Cells);
        const int L = Frame->MatchTable().LineHeight();
        for (int R = 1; R < Grid.RowCount(); ++R)
            EXPECT_EQ(Grid.RowHeights(R), Grid.DefaultRowHeight() + L * (Case.Lines - 1));
    }
}

TEST_F(StandingsWidgets, AClickOnALineOpensItsMatchAndBorrowedLinesAreGrey) {
    TRoundRobinStandingsFrame* View = ShowCrossTable();
    // A's cell against D: its own 5:0, then the borrowed 0:0.
    const std::vector<TMatch*> Lines = {Find(A, D), Find(D, A)};
    for (int K = 0; K < 2; ++K) {
        QTest::mouseMove(Viewport(View), OnLine(View, 5, 2, K));
        EXPECT_EQ(Viewport(View)->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(Viewport(View), Qt::LeftButton, Qt::NoModifier, OnLine(View, 5, 2, K));
        ASSERT_EQ(Editor.Opened.size(), static_cast<std::size_t>(K + 1));
        EXPECT_EQ(Editor.Opened.back().Kind, vkMatchSheet);
        EXPECT_EQ(Editor.Opened.back().Object, Lines[static_cast<std::size_t>(K)]);
    }
    // Beside the text, and on a line the cell does not have, nothing opens.
    const QRect Cell = View->sgMatchGrid->CellRect(5, 2);
    for (const QPoint Blank :
         {QPoint(Cell.left() + 1, OnLine(View, 5, 2, 0).y()), OnLine(View, 4, 2, 1)}) {
        QTest::mouseMove(Viewport(View), Blank);
        EXPECT_EQ(Viewport(View)->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(Viewport(View), Qt::LeftButton, Qt::NoModifier, Blank);
    }
    EXPECT_EQ(Editor.Opened.size(), 2u);

    const QImage Picture = Viewport(View)->grab().toImage();
    const int L = View->MatchTable().LineHeight();
    // The band of line K, inset one pixel from the cell's left and right edges, uses the same
    // 2-pixel top offset as OnLine.
    auto Band = [&](int K) {
        return QRect(Cell.left() + 1, Cell.top() + 2 + K * L, Cell.width() - 2, L - 1);
    };
    // A cell's own result is drawn near black, while the borrowed line is a mid grey between 0x90
    // and 0xE0. C's own cell against itself is painted solid black.
    EXPECT_LT(Darkest(Picture, Band(0)), 0x60);
    const int Grey = Darkest(Picture, Band(1));
    EXPECT_GE(Grey, 0x90);
    EXPECT_LT(Grey, 0xE0);
    EXPECT_EQ(Picture.pixelColor(View->sgMatchGrid->CellRect(4, 3).center()), QColor(Qt::black));
}

TEST_F(StandingsWidgets, ACellsContextMenuListsItsMatches) {
    TRoundRobinStandingsFrame* View = ShowCrossTable();
    QMenu* Menu = SharedPopupMenu();
    // The shared menu is cleared before each click so it holds only that cell's entries. It is
    // hidden afterwards so the test can go on.
    auto RightClick = [&](int Col, int Row) {
        ClearPopupMenu(Menu);
        QTest::mouseClick(Viewport(View), Qt::RightButton, Qt::NoModifier,
                          View->sgMatchGrid->CellRect(Col, Row).center());
        Menu->hide();
    };

    // A's cell against D lists both meetings by date, A's own first. Triggering the second entry
    // opens D-A.
    RightClick(5, 2);
    EXPECT_EQ(Entries(*Menu),
              (std::vector<std::string>{"04.03.24   A - D - 5:0", "08.03.24   D - A - 0:0"}));
    Entry(*Menu, 1)->trigger();
    ASSERT_EQ(Editor.Opened.size(), 1u);
    EXPECT_EQ(Editor.Opened[0].Kind, vkMatchSheet);
    EXPECT_EQ(Editor.Opened[0].Object, Find(D, A));

    // A team's own cell has no matches to offer.
    RightClick(3, 2);
    EXPECT_TRUE(Menu->actions().isEmpty());

    // With the extended menu, each match becomes a submenu offering view, edit and delete, and a
    // new-match entry follows for the row team hosting the column team.
    UseSettings("[MatchGrid]\r\nExtendedPopupMenu=Yes\r\nShowNewMatch=Yes\r\n");
    RightClick(4, 2);
    EXPECT_EQ(Entries(*Menu),
              (std::vector<std::string>{"03.03.24   C - A - 1:0>", "[capView]", "[capEdit]",
                                        "[capDelete]", "New match A - C"}));
    // Entry 1 of the submenu is capEdit, which edits the existing C-A match.
    Entry(*Menu->actions().at(0)->menu(), 1)->trigger();
    ASSERT_EQ(Editor.Edited.size(), 1u);
    EXPECT_EQ(Editor.Edited[0], Find(C, A));

    // The new-match entry gives the editor A as host, C as guest and Group as stage. The
    // tournament then holds 10 matches instead of 9.
    Entry(*Menu, 1)->trigger();
    ASSERT_EQ(Editor.Presets.size(), 1u);
    EXPECT_EQ(Editor.Presets[0].Host, A);
    EXPECT_EQ(Editor.Presets[0].Guest, C);
    EXPECT_EQ(Editor.Presets[0].Stage, Group);
    EXPECT_EQ(Tournament.Matches().Count(), 10);
}

TEST_F(StandingsWidgets, TheWindowOpensAtTheDateFollowsItsStageAndClosesWithIt) {
    RegisterStandingsView();
    auto OpenedView = [] {
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* F = dynamic_cast<TStdForm*>(W); F && F->isVisible())
                if (auto* V = dynamic_cast<TRoundRobinStandingsFrame*>(F->GetFrame()))
                    return V;
        return static_cast<TRoundRobinStandingsFrame*>(nullptr);
    };

    // Opening standings for Friendlies succeeds but shows no standings window.
    EXPECT_TRUE(OpenRegisteredView(vkStandings, Friendlies, {}));
    EXPECT_EQ(OpenedView(), nullptr);

    TMatchFilter UpToDate;
    UpToDate.Selection.DateTo = TPackedDate{2024, 3, 5};
    // A DateTo in the filter opens the view at that date. A then leads, and the table cannot be
    // edited.
    ASSERT_TRUE(OpenRegisteredView(vkStandings, Group, {&UpToDate, {}}));
    TRoundRobinStandingsFrame* View = OpenedView();
    ASSERT_NE(View, nullptr);
    Form = static_cast<TStdForm*>(View->window());
    EXPECT_EQ(View->Date(), UpToDate.Selection.DateTo);
    EXPECT_EQ(View->Teams().Team(0), A);
    EXPECT_FALSE(View->btEditTable->isEnabled());
    // Choosing the whole stage recomputes.
    View->dtpDate->Select(OpenUpperDate);
    EXPECT_EQ(View->Teams().Team(0), B);
    EXPECT_TRUE(View->btEditTable->isEnabled());
    View->dtpDate->Select(UpToDate.Selection.DateTo);
    EXPECT_EQ(Form->height(), 550);
    EXPECT_EQ(FromQString(Form->windowTitle()), "Group ");
    EXPECT_EQ(FromQString(Form->StatusText()), "capAutoCalculatedTable");

    // A new round robin in the stage's place is followed; a stage of another kind closes it.
    TKVTOwner<TStage> Replacement = Tournament.Stages().NewStage(skRoundRobin);
    Replacement->SetShortName("Renamed");
    Frames.ItemReplaced(Group, Replacement.get());
    EXPECT_EQ(View->GetStage(), Replacement.get());
    EXPECT_EQ(View->Title(), "Renamed");
    EXPECT_TRUE(Form->isVisible());
    TKVTOwner<TStage> Other = Tournament.Stages().NewStage(skKnockoutRound);
    Frames.ItemReplaced(Replacement.get(), Other.get());
    EXPECT_FALSE(Form->isVisible());
    // Delivers pending deferred deletions, after which Form reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Form.isNull());

    // Without a filter the view opens at OpenUpperDate, and removing its stage hides the window.
    ASSERT_TRUE(OpenRegisteredView(vkStandings, Group, {}));
    View = OpenedView();
    ASSERT_NE(View, nullptr);
    Form = static_cast<TStdForm*>(View->window());
    EXPECT_EQ(View->Date(), OpenUpperDate);
    Frames.ItemRemoved(Group);
    EXPECT_FALSE(Form->isVisible());
}
