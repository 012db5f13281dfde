// The program joins the main window with the views and the match editor: its view actions open
// the views, and the tabled-stage menu opens the standings.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "ui/program/ProgramParts.h"
#include "ui/views/MatchListFrames.h"
#include "ui/views/StandingsFrame.h"
#include "ui/views/TByPByMFrame.h"
#include "ui/views/TeamByPlayerFrame.h"
#include "ui/views/TourByPlayerFrame.h"
#include "ui/views/TourByTeamFrame.h"

namespace {

template <typename TFrame> int OpenFrames() {
    int Count = 0;
    for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible())
            Count += static_cast<int>(W->findChildren<TFrame*>().size());
    return Count;
}

}

TEST_F(TMainWindowTest, TheViewActionsOpenTheirViewsOnceATournamentIsOpen) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    InstallProgramParts(M);
    const char* const Actions[] = {"acTourByP", "acTourByT",   "acTByP",       "acTByPByM",
                                   "acNewMatch", "acMatchList", "acMatchFilter"};
    for (const char* Name : Actions)
        EXPECT_FALSE(M.Action(Name)->isEnabled()) << Name;
    M.OpenTournamentFile(File);
    for (const char* Name : Actions)
        EXPECT_TRUE(M.Action(Name)->isEnabled()) << Name;

    M.Action("acTourByP")->trigger();
    EXPECT_EQ(OpenFrames<TTourByPFrame>(), 1);
    M.Action("acTourByT")->trigger();
    EXPECT_EQ(OpenFrames<TTourByTFrame>(), 1);
    M.Action("acTByP")->trigger();
    EXPECT_EQ(OpenFrames<TTbyPFrame>(), 1);
    M.Action("acTByPByM")->trigger();
    EXPECT_EQ(OpenFrames<TTByPByMFrame>(), 1);
    M.Action("acMatchList")->trigger();
    EXPECT_EQ(OpenFrames<TMatchListFrame>(), 1);
    M.Action("acMatchFilter")->trigger();
    EXPECT_EQ(OpenFrames<TMatchFilterFrame>(), 1);
    ASSERT_FALSE(M.TabledStagesMenu()->actions().isEmpty());
    M.TabledStagesMenu()->actions().first()->trigger();
    EXPECT_EQ(OpenFrames<TStandingsFrame>(), 1);
    EXPECT_TRUE(Messages.empty());
}
