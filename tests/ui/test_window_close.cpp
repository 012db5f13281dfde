// Every kind of window that owns grids closes cleanly while a grid is in the middle of
// something: the focus in it with the editor open where the grid edits, else the pointer over a
// link and a button held down. The sanitizer pass is the referee.

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

#include "MainWindowFixture.h"
#include "MatchEditorFixture.h"
#include "MatchRowsFixture.h"
#include "ui/program/ProgramParts.h"
#include "ui/views/MatchListFrames.h"
#include "ui/views/MatchSheetFrame.h"
#include "ui/views/GoalStatisticsFrame.h"
#include "ui/views/MaintenanceReportFrame.h"
#include "ui/views/PersonByMatchFrames.h"
#include "ui/views/StandingsFrame.h"
#include "ui/views/StreakFrames.h"
#include "ui/views/SummaryFrame.h"
#include "ui/views/TByPByMFrame.h"
#include "ui/views/TeamByPlayerFrame.h"
#include "ui/views/TourByPlayerFrame.h"
#include "ui/views/TourByTeamFrame.h"

namespace {

// The pointer rests on the cell's text and the left button goes down on Pressed, not up.
void HoverAndHoldButton(TKVTStringGrid& Grid, TGridCoord Hovered, TGridCoord Pressed) {
    // Activating the window and then focusing the grid makes the grid the focus widget of the
    // active window, so the close below has to deal with a focused grid.
    Grid.window()->activateWindow();
    Grid.setFocus();
    const QRect Cell = Grid.CellRect(Hovered.X, Hovered.Y);
    // Six pixels inside the left edge at the vertical middle keeps the pointer on the cell's text
    // rather than on its border.
    QTest::mouseMove(Grid.viewport(), QPoint(Cell.left() + 6, Cell.center().y()));
    // Only a press is sent and never a release, so the grid still sees the left button down when
    // its window closes.
    QTest::mousePress(Grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      Grid.CellRect(Pressed.X, Pressed.Y).center());
    // The move and press must be handled before the window is closed.
    QApplication::processEvents();
}

// Every opener below stores the new window in Form and replaces whatever window Form held before.
class WindowClose : public MatchRowsTest {
public:
    template <class F> TKVTStringGrid& View() { return Open<F>()->Grid(); }
    template <class F> TKVTStringGrid& TeamView() { return OpenOnTeam<F>("Ajax")->Grid(); }
    TKVTStringGrid& Summary() { return *Open<TSummaryFrame>()->sgEvents; }
    // Keeps the last round-robin stage in the list, because the loop overwrites Group at each
    // match.
    TRoundRobinStandingsFrame& Standings() {
        TStage* Group = nullptr;
        for (int I = 0; I < Tournament.Stages().Count(); ++I)
            if (Tournament.Stages().Stage(I)->IsRoundRobin())
                Group = Tournament.Stages().Stage(I);
        Form.reset(OpenStageFrameForm<TRoundRobinStandingsFrame>(Group, OpenUpperDate));
        Form->ShowCascaded();
        // The cast relies on the form having been opened for a TRoundRobinStandingsFrame just
        // above.
        return *static_cast<TRoundRobinStandingsFrame*>(Form->GetFrame());
    }
    TMaintenanceReportFrame& MissingData() {
        Form.reset(OpenFrameForm<TMaintenanceReportFrame>());
        Form->ShowCascaded();
        return *static_cast<TMaintenanceReportFrame*>(Form->GetFrame());
    }
    TKVTStringGrid& MatchList() {
        Form.reset(OpenFrameForm<TMatchListFrame>());
        Form->ShowCascaded();
        return static_cast<TMatchListFrame*>(Form->GetFrame())->Grid();
    }
    TKVTStringGrid& MatchSheetPlayers() {
        Form.reset(OpenMatchForm(Tournament.Matches().Match(0)));
        Form->ShowInPlace();
        auto* Frame = static_cast<TMatchFrame*>(Form->GetFrame());
        // Brings the host team's page to the front so that the returned grid is the one on show.
        Frame->pcMatch->setCurrentWidget(Frame->tsHostTeam);
        return *Frame->sgHost;
    }
};

// One row of the table below: a label for failure output, a function that opens a window and
// returns the grid to disturb, and the cell that gets the press.
struct TViewCase {
    const char* Name;
    std::function<TKVTStringGrid&(WindowClose&)> Open;
    TGridCoord Pressed; // a body cell, or a header that can be pushed
};

} // namespace

TEST_F(WindowClose, EveryViewClosesWithAGridFocusedHoveredAndPressed) {
    // Most cases press body cell (1, 1); those with {2, 0} or {5, 2} press a header or another
    // cell that these grids react to.
    const std::vector<TViewCase> Cases = {
        {"tournament by player",
         [](WindowClose& F) -> TKVTStringGrid& { return F.View<TTourByPFrame>(); },
         {1, 1}},
        {"tournament by team",
         [](WindowClose& F) -> TKVTStringGrid& { return F.View<TTourByTFrame>(); },
         {2, 0}},
        {"team by player",
         [](WindowClose& F) -> TKVTStringGrid& { return F.TeamView<TTbyPFrame>(); },
         {1, 1}},
        {"team by player by match",
         [](WindowClose& F) -> TKVTStringGrid& { return F.TeamView<TTByPByMFrame>(); },
         {1, 1}},
        {"player by match",
         [](WindowClose& F) -> TKVTStringGrid& { return F.View<TPByMFrame>(); },
         {1, 1}},
        {"referee by match",
         [](WindowClose& F) -> TKVTStringGrid& { return F.View<TRbyMFrame>(); },
         {1, 1}},
        {"team streaks",
         [](WindowClose& F) -> TKVTStringGrid& { return F.View<TTStreaksFrame>(); },
         {1, 1}},
        {"player streaks",
         [](WindowClose& F) -> TKVTStringGrid& { return F.View<TPStreaksFrame>(); },
         {1, 1}},
        {"goal statistics",
         [](WindowClose& F) -> TKVTStringGrid& { return F.View<TGoalStatisticsFrame>(); },
         {5, 2}},
        {"summary", [](WindowClose& F) -> TKVTStringGrid& { return F.Summary(); }, {1, 1}},
        {"standings table",
         [](WindowClose& F) -> TKVTStringGrid& { return *F.Standings().sgTable; },
         {1, 1}},
        {"missing data",
         [](WindowClose& F) -> TKVTStringGrid& { return F.MissingData().Grid(); },
         {1, 1}},
        {"standings cross table",
         [](WindowClose& F) -> TKVTStringGrid& {
             // The cross table is on a second page of the standings frame, so that page is
             // selected before its grid is returned.
             TRoundRobinStandingsFrame& Frame = F.Standings();
             Frame.pcTable->setCurrentWidget(Frame.tsMatchGrid);
             return *Frame.sgMatchGrid;
         },
         {2, 0}},
        {"match filter",
         [](WindowClose& F) -> TKVTStringGrid& { return F.View<TMatchFilterFrame>(); },
         {1, 1}},
        {"match list",
         [](WindowClose& F) -> TKVTStringGrid& { return F.MatchList(); },
         {1, 1}},
        {"match sheet",
         [](WindowClose& F) -> TKVTStringGrid& { return F.MatchSheetPlayers(); },
         {1, 1}},
    };
    for (const TViewCase& Case : Cases) {
        // Failures inside the loop are reported under the name of the view.
        SCOPED_TRACE(Case.Name);
        TKVTStringGrid& Grid = Case.Open(*this);
        // The pointer always rests on cell (1, 1), whatever cell is pressed.
        HoverAndHoldButton(Grid, {1, 1}, Case.Pressed);
        // Ownership is taken out of Form so the fixture will not delete the window again; the
        // QPointer turns null once the window is destroyed.
        QPointer<TStdForm> Window(Form.release());
        EXPECT_TRUE(Window->close());
        // Closing only schedules the deletion; sending the posted deferred deletes makes it happen
        // now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Proves that closing the window also destroyed it.
        EXPECT_TRUE(Window.isNull());
    }
    // Checked once for all cases, after every window has been opened and closed.
    EXPECT_TRUE(Opening.Errors.empty());
}

namespace {

class MatchEditorClose : public MatchEditorFixture {};

} // namespace

// The match editor is destroyed while the goal grid's in-place editor has the focus and shows its
// pick list.
TEST_F(MatchEditorClose, TheEditorGoesWithAGridEditorAndItsPickListOpen) {
    OpenNew();
    // The list suggestion mode is what makes typing open a pick list.
    Form->Grids->SetSuggestionMode(esList);
    TKVTStringGrid* Goals = Form->Grids->sgGoalGrid;
    ShowPageOf(Goals);
    Goals->setFocus();
    Goals->SetCol(4);
    Goals->SetRow(1);
    // Typing into cell (4, 1) of the goal grid opens the in-place editor with a list of
    // suggestions for "H".
    QTest::keyClicks(Target(Goals), "H");
    // Both asserts make sure the editor really is in the state under test before it is destroyed.
    ASSERT_TRUE(Goals->InplaceEditor()->hasFocus());
    ASSERT_TRUE(Goals->InplaceEditor()->ListVisible());
    // Destroying the form, not closing it, is the step under test.
    Form.reset();
    EXPECT_TRUE(Dialogs.Errors.empty());
}

// Destroying the main window must take down the views it opened, even one whose grid has a button
// held down.
TEST_F(TMainWindowTest, TheBandGoesWithItsViewsOpenAndAGridPressed) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    InstallProgramParts(M);
    M.OpenTournamentFile(File);
    // Each named action opens one view of the loaded tournament.
    for (const char* Name : {"acTourByP", "acTourByT", "acTByP", "acTByPByM"})
        M.Action(Name)->trigger();
    M.TabledStagesMenu()->actions().first()->trigger();
    // The last visible top-level window that holds a tournament-by-player frame is kept.
    TTourByPFrame* Players = nullptr;
    for (QWidget* W : QApplication::topLevelWidgets())
        if (auto* Frame = W->findChild<TTourByPFrame*>(); Frame && W->isVisible())
            Players = Frame;
    ASSERT_NE(Players, nullptr);
    HoverAndHoldButton(Players->Grid(), {1, 1}, {1, 1});
    // The QPointer turns null once the view's window is destroyed, which is the proof the test
    // needs after the main window goes.
    QPointer<QWidget> View(Players->window());
    Main.reset();
    EXPECT_TRUE(View.isNull());
    EXPECT_TRUE(Messages.empty());
}
