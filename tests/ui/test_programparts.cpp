// The program joins the main window with the views and the match editor: its view actions open
// the views, the tabled-stage menu opens the standings, and the folder searches hold the file
// commands off while they run.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "ui/program/ProgramParts.h"
#include "ui/views/SearchViews.h"
#include "ui/views/StandingsFrame.h"
#include "ui/views/TByPByMFrame.h"
#include "ui/views/TeamByPlayerFrame.h"
#include "ui/views/TourByPlayerFrame.h"
#include "ui/views/TourByTeamFrame.h"

namespace {

template <typename TFrame> TFrame* OpenFrame() {
    for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible())
            if (auto* Frame = W->findChild<TFrame*>())
                return Frame;
    return nullptr;
}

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

TEST_F(TMainWindowTest, TheCollectionActionsOpenTheSearchesInTheOpenDialogsFolder) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    InstallProgramParts(M);
    for (const char* Name : {"acSearchPlayer", "acSearchTeam", "acSummarizePlayers"})
        EXPECT_TRUE(M.Action(Name)->isEnabled()) << Name;
    M.OpenTournamentFile(File);
    M.Action("acSearchPlayer")->trigger();
    M.Action("acSummarizePlayers")->trigger();
    EXPECT_EQ(OpenFrames<TSummarizePlayersFrame>(), 1);
    M.Action("acSearchTeam")->trigger();
    auto* Teams = OpenFrame<TSearchTeamFrame>();
    ASSERT_NE(Teams, nullptr);
    EXPECT_EQ(Teams->SearchDir(), Data.File(""));

    // While it runs, New, Open and Save As are off; another file opened leaves it open.
    Teams->edSearchShortname->setText("Team");
    Teams->Search();
    for (const char* Name : {"acNewFile", "acOpenFile", "acSaveAsFile"})
        EXPECT_FALSE(M.Action(Name)->isEnabled()) << Name;
    Teams->WaitForSearch();
    for (const char* Name : {"acNewFile", "acOpenFile", "acSaveAsFile"})
        EXPECT_TRUE(M.Action(Name)->isEnabled()) << Name;
    EXPECT_EQ(Teams->Grid().RowCount(), 2 + 4);
    M.OpenTournamentFile(File);
    EXPECT_EQ(OpenFrames<TSearchTeamFrame>(), 1);
    EXPECT_TRUE(Messages.empty());
}
