// The program joins the main window with the views and the match editor: its view actions open
// the views when they can show something, and the tabled-stage menu opens the standings.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "model/Locations.h"
#include "ui/app/AppObjects.h"
#include "ui/program/ProgramParts.h"
#include "ui/views/PersonByMatchFrames.h"
#include "ui/views/StandingsFrame.h"
#include "ui/views/StreakFrames.h"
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
    for (const char* Name : {"acTourByP", "acTourByT", "acTByP", "acTByPByM", "acNewMatch"})
        EXPECT_FALSE(M.Action(Name)->isEnabled()) << Name;
    M.OpenTournamentFile(File);
    for (const char* Name : {"acTourByP", "acTourByT", "acTByP", "acTByPByM", "acNewMatch"})
        EXPECT_TRUE(M.Action(Name)->isEnabled()) << Name;

    M.Action("acTourByP")->trigger();
    EXPECT_EQ(OpenFrames<TTourByPFrame>(), 1);
    M.Action("acTourByT")->trigger();
    EXPECT_EQ(OpenFrames<TTourByTFrame>(), 1);
    M.Action("acTByP")->trigger();
    EXPECT_EQ(OpenFrames<TTbyPFrame>(), 1);
    M.Action("acTByPByM")->trigger();
    EXPECT_EQ(OpenFrames<TTByPByMFrame>(), 1);
    ASSERT_FALSE(M.TabledStagesMenu()->actions().isEmpty());
    M.TabledStagesMenu()->actions().first()->trigger();
    EXPECT_EQ(OpenFrames<TStandingsFrame>(), 1);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(TMainWindowTest, ThePlayerAndRefereeViewsWaitForSomeoneToShowTheStreaksDoNot) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    InstallProgramParts(M);
    M.OpenTournamentFile(File);
    // The file has teams and matches, but neither a player nor a referee.
    EXPECT_TRUE(M.Action("acTStreaks")->isEnabled());
    EXPECT_TRUE(M.Action("acPStreaks")->isEnabled());
    EXPECT_FALSE(M.Action("acPByM")->isEnabled());
    EXPECT_FALSE(M.Action("acRByM")->isEnabled());
    M.Action("acTStreaks")->trigger();
    EXPECT_EQ(OpenFrames<TTStreaksFrame>(), 1);
    M.Action("acPStreaks")->trigger();
    EXPECT_EQ(OpenFrames<TPStreaksFrame>(), 1);

    CurrentTournament()->Players().AddNew("Smith");
    CurrentTournament()->Referees().AddNew("Jones");
    M.UpdateAllActions();
    M.Action("acPByM")->trigger();
    EXPECT_EQ(OpenFrames<TPByMFrame>(), 1);
    M.Action("acRByM")->trigger();
    EXPECT_EQ(OpenFrames<TRbyMFrame>(), 1);
    EXPECT_TRUE(Messages.empty());
}
