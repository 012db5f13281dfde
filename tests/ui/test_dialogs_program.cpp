// The program installs the set-up dialogs where the model asks for them: a stage's editor
// through the editing service, the tracking dialogs through the view kind vkTracking, over the
// main window's tournament.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "ui/app/AppObjects.h"
#include "ui/dialogs/StageEditors.h"
#include "ui/dialogs/TrackingDialogs.h"
#include "ui/program/ProgramParts.h"

TEST_F(TMainWindowTest, TheModelOpensTheStageEditorAndTheTrackingDialogsOfTheProgram) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    InstallProgramParts(M);
    M.OpenTournamentFile(File);
    TTournament& T = *CurrentTournament();
    TStage* Cup = T.Stages().Stage(1);
    ASSERT_EQ(Cup->GetKind(), skKnockoutRound);

    QTimer::singleShot(0, [] {
        auto* Form = qobject_cast<TfrmEditKnockoutRoundStage*>(QApplication::activeModalWidget());
        ASSERT_NE(Form, nullptr);
        Form->cbxStageName->lineEdit()->selectAll();
        QTest::keyClicks(Form->cbxStageName->lineEdit(), "Trophy");
        QTest::mouseClick(Form->btOK, Qt::LeftButton);
    });
    EXPECT_TRUE(Cup->Edit());
    EXPECT_EQ(Cup->ShortName(), "Trophy");

    QTimer::singleShot(0, [] {
        auto* Form = qobject_cast<TfrmTournamentMaintenance*>(QApplication::activeModalWidget());
        ASSERT_NE(Form, nullptr);
        QTest::mouseClick(Form->btCheckAll, Qt::LeftButton);
        QTest::mouseClick(Form->btOK, Qt::LeftButton);
    });
    T.Options().ShowMaintenance();
    EXPECT_EQ(T.Options().TourMaintenance().TrackPlayerPositions, 1);
    EXPECT_TRUE(Messages.empty());
}
