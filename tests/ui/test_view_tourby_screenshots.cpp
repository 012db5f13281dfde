// The pictures of the documentation: with KVT_VIEW_SCREENSHOTS naming a folder, the player
// table, the team-by-players-by-matches table, a player's matches and the team streaks of a
// generated season are written there.
#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include "FramesTestSupport.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FramePlacement.h"
#include "ui/views/PersonByMatchFrames.h"
#include "ui/views/StreakFrames.h"
#include "ui/views/TByPByMFrame.h"
#include "ui/views/TourByPlayerFrame.h"

namespace {

// Fixture that prepares a temporary folder with the language file and a kvt.ini that turns
// opponent names on. It loads settings from that folder and installs a generated demo tournament
// as the frames' tournament. The destructor uninstalls it.
class ViewScreenshots : public ::testing::Test {
protected:
    ViewScreenshots() {
        // The language file comes from the resources folder, found relative to the test data
        // folder.
        QFile::copy(QDir::cleanPath(QString(KVT_TEST_DATA_DIR) + "/../../resources/default.lng"),
                    Folder.filePath("default.lng"));
        QFile Ini(Folder.filePath("kvt.ini"));
        // The ini is written only if it opens. Otherwise settings load without opponent names.
        if (Ini.open(QIODevice::WriteOnly))
            Ini.write("[TeamByPlayersByMatches]\r\nShowOpponentNames=Yes\r\n");
        Ini.close();
        // The settings are kept in a member so they live as long as the fixture.
        Settings = LoadSettings(Folder.path().toStdString());
        MakeDemoTournament(Tournament, {12, 1, 7, false});
        Tournament.SetFileName("/tmp/demo.kvt");
        SetFrameTournament(&Tournament);
    }
    ~ViewScreenshots() override { SetFrameTournament(nullptr); }

    // Opens a form of frame type F and lets Prepare set the frame up before the form is shown. It
    // then sizes the form to Width by 520 and waits until it is exposed. Pending events are
    // processed so the grab shows the laid-out table, and the shot is saved under Name in Target.
    // A failed save fails the test.
    template <class F>
    void Shoot(const QString& Name, int Width, const std::function<void(F&)>& Prepare) {
        std::unique_ptr<TStdForm> Form(OpenSelectorFrameForm<F>());
        auto* Frame = static_cast<F*>(Form->GetFrame());
        Prepare(*Frame);
        Form->ShowCascaded();
        Form->resize(Width, 520);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        QApplication::processEvents();
        ASSERT_TRUE(Form->grab().save(QDir(Target).filePath(Name)));
    }

    QTemporaryDir Folder;
    std::shared_ptr<void> Settings;
    TTournament Tournament;
    TObjectFrameCollection Frames;
    // Read when the fixture is built; an empty value makes each test skip before any form opens.
    QString Target = qEnvironmentVariable("KVT_VIEW_SCREENSHOTS");
};

} // namespace

TEST_F(ViewScreenshots, PlayerTableAndTeamByPlayersByMatches) {
    if (Target.isEmpty())
        GTEST_SKIP() << "KVT_VIEW_SCREENSHOTS names no folder";
    // The player table as it opens, at the window's default width.
    Shoot<TTourByPFrame>("view-tournament-by-player.png", ViewFormWidth, [](TTourByPFrame&) {});
    // The team table shows the demo's first team, chosen by its short name.
    Shoot<TTByPByMFrame>("view-team-by-players-by-matches.png", 760, [&](TTByPByMFrame& Frame) {
        Frame.SetTeam(Tournament.Teams().Item(0)->ShortName());
    });
}

TEST_F(ViewScreenshots, PlayerByMatchesAndTeamStreaks) {
    if (Target.isEmpty())
        GTEST_SKIP() << "KVT_VIEW_SCREENSHOTS names no folder";
    // The player's matches show the demo's first player.
    Shoot<TPByMFrame>("view-player-by-matches.png", 820, [&](TPByMFrame& Frame) {
        Frame.SetPlayer(Tournament.Players().Item(0)->ShortName());
    });
    // Unbeaten runs: wins and draws.
    Shoot<TTStreaksFrame>("view-team-streaks.png", 760,
                          [](TTStreaksFrame& Frame) { Frame.chbDraw->setChecked(true); });
}
