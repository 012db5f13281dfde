// The program joins the main window with the views and the match editor: its view actions open
// the views when they can show something, the tabled-stage menu opens the standings, and the
// folder searches hold the file commands off while they run.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "model/Locations.h"
#include "model/TextManager.h"
#include "model/UiServices.h"
#include "tools/DemoTournament.h"
#include "ui/app/AppObjects.h"
#include "ui/dialogs/ItemListForms.h"
#include "ui/editors/MatchEditor.h"
#include "ui/program/ProgramParts.h"
#include "ui/views/MatchListFrames.h"
#include "ui/views/PersonByMatchFrames.h"
#include "ui/views/SearchViews.h"
#include "ui/views/StandingsFrame.h"
#include "ui/views/StreakFrames.h"
#include "ui/views/TByPByMFrame.h"
#include "ui/views/TeamByPlayerFrame.h"
#include "ui/views/TourByPlayerFrame.h"
#include "ui/views/TourByTeamFrame.h"

namespace {

// Counts frames of type TFrame inside visible top-level windows only, so views in hidden windows
// are not counted.
template <typename TFrame> int OpenFrames() {
    int Count = 0;
    for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible())
            Count += static_cast<int>(W->findChildren<TFrame*>().size());
    return Count;
}

// Every word of the tournament's own names that the translator would take for a label key.
std::set<std::string> DataWords(const TTournament& T) {
    // Collects the tournament's name and the short names from six of its item lists, then splits
    // each name into identifiers.
    std::vector<std::string> Names{T.Name()};
    for (const TItemList* List : std::initializer_list<const TItemList*>{
             &T.Players(), &T.Teams(), &T.Referees(), &T.Stadiums(), &T.Cities(), &T.Stages()})
        for (int I = 0; I < List->Count(); ++I)
            Names.push_back(List->Item(I)->ShortName());
    std::set<std::string> Words;
    // Rest is a copy of each name, so the loop can consume it without changing Names.
    for (std::string Rest : Names)
        while (!Rest.empty()) {
            const std::string Word = TakeIdentifier(Rest);
            // When no identifier starts at the front of Rest, one character is dropped, so the
            // loop always moves on; the set keeps each word once.
            if (Word.empty())
                Rest.erase(0, 1);
            else
                Words.insert(Word);
        }
    return Words;
}

} // namespace

TEST_F(TMainWindowTest, TheViewActionsOpenTheirViewsOnceATournamentIsOpen) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    InstallProgramParts(M);
    const char* const Actions[] = {"acTourByP",  "acTourByT",   "acTByP",       "acTByPByM",
                                   "acNewMatch", "acMatchList", "acMatchFilter"};
    // The view actions stay disabled until a tournament is open.
    for (const char* Name : Actions)
        EXPECT_FALSE(M.Action(Name)->isEnabled()) << Name;
    M.OpenTournamentFile(File);
    for (const char* Name : Actions)
        EXPECT_TRUE(M.Action(Name)->isEnabled()) << Name;

    // Each action opens exactly one frame of its own view type.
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
    // The tabled-stages menu has one action per stage; the first opens a standings frame.
    M.TabledStagesMenu()->actions().first()->trigger();
    EXPECT_EQ(OpenFrames<TStandingsFrame>(), 1);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(TMainWindowTest, TheCollectionActionsOpenTheSearchesInTheOpenDialogsFolder) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    InstallProgramParts(M);
    // Unlike the view actions, the search actions are enabled before any tournament is open.
    for (const char* Name : {"acSearchPlayer", "acSearchTeam", "acSummarizePlayers"})
        EXPECT_TRUE(M.Action(Name)->isEnabled()) << Name;
    M.OpenTournamentFile(File);
    M.Action("acSearchPlayer")->trigger();
    M.Action("acSummarizePlayers")->trigger();
    EXPECT_EQ(OpenFrames<TSummarizePlayersFrame>(), 1);
    M.Action("acSearchTeam")->trigger();
    auto* Teams = OpenFrame<TSearchTeamFrame>();
    ASSERT_NE(Teams, nullptr);
    // The team search looks in the folder the tournament was opened from.
    EXPECT_EQ(Teams->SearchDir(), Data.File(""));

    // While it runs, New, Open and Save As are off; another file opened leaves it open.
    Teams->edSearchShortname->setText("Team");
    // While the search runs, the file actions are disabled; WaitForSearch lets it finish, and they
    // are enabled again.
    Teams->Search();
    for (const char* Name : {"acNewFile", "acOpenFile", "acSaveAsFile"})
        EXPECT_FALSE(M.Action(Name)->isEnabled()) << Name;
    Teams->WaitForSearch();
    for (const char* Name : {"acNewFile", "acOpenFile", "acSaveAsFile"})
        EXPECT_TRUE(M.Action(Name)->isEnabled()) << Name;
    EXPECT_EQ(Teams->Grid().RowCount(), 2 + 4);
    // Opening another file leaves the one team search frame open.
    M.OpenTournamentFile(File);
    EXPECT_EQ(OpenFrames<TSearchTeamFrame>(), 1);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(TMainWindowTest, TheUsersNamesAreShownAsTheyAreAndNeverLookedUpAsLabelKeys) {
    const std::string File = Data.File("demo.kvt");
    WriteDemoTournament({6, 1, 1, true}, File);
    TfrmMain& M = Start();
    InstallProgramParts(M);
    // Missing keys are cleared so that only the keys looked up during this test are compared with
    // the data words.
    TTextManager::ClearMissingKeys();
    M.OpenTournamentFile(File);
    TTournament& T = *CurrentTournament();

    // The tables, a player's and a referee's matches, the streaks, the lists of matches, a
    // match sheet and the standings of every tabled stage.
    for (const char* Name : {"acTourByP", "acTourByT", "acTByP", "acTByPByM", "acPByM", "acRByM",
                             "acTStreaks", "acPStreaks", "acMatchList", "acMatchFilter"})
        M.Action(Name)->trigger();
    // Opens the first match's sheet directly through the UI services.
    UiServices().OpenView(vkMatchSheet, T.Matches().Match(0));
    const QList<QAction*> Tabled = M.TabledStagesMenu()->actions();
    ASSERT_FALSE(Tabled.isEmpty());
    // Each tabled stage opens its own standings frame, and one of their titles is the first
    // stage's path.
    for (QAction* A : Tabled)
        A->trigger();
    EXPECT_EQ(OpenFrames<TStandingsFrame>(), Tabled.size());
    std::vector<std::string> Titles;
    for (QWidget* W : QApplication::topLevelWidgets())
        for (const TStandingsFrame* F : W->findChildren<TStandingsFrame*>())
            Titles.push_back(F->Title());
    EXPECT_NE(std::find(Titles.begin(), Titles.end(), T.Stages().Stage(0)->GetPath()),
              Titles.end());

    // A match entered (its warnings answered Yes), which refreshes every view.
    Answer = mrYes;
    const int Before = T.Matches().Count();
    {
        TfrmEditMatch Form;
        Form.SetTournament(&T);
        ASSERT_TRUE(Form.PrepareEdit(true, nullptr));
        Form.show();
        for (auto [Edit, Team] : {std::pair{Form.edHostName, 0}, std::pair{Form.edGuestName, 1}}) {
            Edit->setFocus();
            // Types the short names of teams 0 and 1 into the host and guest fields, then presses
            // Add.
            QTest::keyClicks(Edit, QString::fromStdString(T.Teams().Item(Team)->ShortName()));
        }
        QTest::mouseClick(Form.btAdd, Qt::LeftButton);
    }
    EXPECT_EQ(T.Matches().Count(), Before + 1) << "the match was stored";

    // Any missing key that matches a word of the tournament's own names counts as leaked; none may
    // be.
    const std::set<std::string> Words = DataWords(T);
    std::vector<std::string> Leaked;
    for (const std::string& Key : TTextManager::MissingKeys())
        if (Words.count(Key))
            Leaked.push_back(Key);
    EXPECT_EQ(Leaked, std::vector<std::string>{});
    EXPECT_EQ(Messages.size(), 1u);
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

    // A player and a referee are added, and the actions are updated before the two views that need
    // someone to show are triggered.
    CurrentTournament()->Players().AddNew("Smith");
    CurrentTournament()->Referees().AddNew("Jones");
    M.UpdateAllActions();
    M.Action("acPByM")->trigger();
    EXPECT_EQ(OpenFrames<TPByMFrame>(), 1);
    M.Action("acRByM")->trigger();
    EXPECT_EQ(OpenFrames<TRbyMFrame>(), 1);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(TMainWindowTest, TheListAndFixtureActionsOpenTheirDialogsOnTheOpenTournament) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    InstallProgramParts(M);
    const std::vector<std::pair<const char*, std::string>> Actions = {
        {"acPlayerList", "Players"},   {"acTeamList", "Teams"},
        {"acCityList", "Cities"},      {"acStadiumList", "Stadiums"},
        {"acRefereeList", "Referees"}, {"acFixtureMaker", "Fixture maker"},
    };
    for (const auto& [Name, Title] : Actions)
        EXPECT_FALSE(M.Action(Name)->isEnabled()) << Name;
    M.OpenTournamentFile(File);

    // Each dialog is modal over the program and closed here as soon as it shows.
    std::vector<std::string> Shown;
    auto CloseNextModal = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* Modal = QApplication::activeModalWidget();
            Shown.push_back(Modal ? Modal->windowTitle().toStdString() : "<none>");
            if (auto* D = qobject_cast<QDialog*>(Modal))
                D->reject();
        });
    };
    for (const auto& [Name, Title] : Actions) {
        ASSERT_TRUE(M.Action(Name)->isEnabled()) << Name;
        CloseNextModal();
        M.Action(Name)->trigger();
    }
    // Ctrl+T in the band opens the teams; a team's own command opens them on the team.
    M.show();
    M.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&M));
    CloseNextModal();
    QTest::keyClick(&M, Qt::Key_T, Qt::ControlModifier);
    std::string TeamShown;
    // Handles the modal opened by the team's own command: it records the team's short name, types
    // "Eagles (Rome)" and presses F9, which leaves "Eagles". If the modal is not the teams form,
    // TeamShown stays empty and the check below fails.
    QTimer::singleShot(0, [&] {
        auto* Form = qobject_cast<TfrmTeams*>(QApplication::activeModalWidget());
        if (!Form)
            return;
        TeamShown = Form->edShortname->text().toStdString();
        // F9 splits the name here; the player table, F9 in the band, stays shut.
        Form->edShortname->setFocus();
        Form->edShortname->selectAll();
        QTest::keyClicks(Form->edShortname, "Eagles (Rome)");
        QTest::keyClick(Form->edShortname, Qt::Key_F9);
        TeamShown += " / " + Form->edShortname->text().toStdString();
        Form->reject();
    });
    static_cast<TTeam*>(CurrentTournament()->Teams().Item(2))->ShowInTeamsForm();

    // Shown holds the dialog titles in trigger order, then "Teams" from Ctrl+T. The team command's
    // form is recorded only in TeamShown.
    std::vector<std::string> Expected;
    for (const auto& [Name, Title] : Actions)
        Expected.push_back(Title);
    Expected.push_back("Teams");
    EXPECT_EQ(Shown, Expected);
    EXPECT_EQ(TeamShown, "Team 2 / Eagles");
    // F9 was handled by the teams form, so no player table frame was opened.
    EXPECT_EQ(OpenFrames<TTourByPFrame>(), 0);
    EXPECT_TRUE(Messages.empty());
}

namespace {

// Runs Act, answering the editor it opens with Answer; returns the tournament the editor
// worked on.
TTournament* InEditor(const std::function<void()>& Act,
                      const std::function<void(TfrmEditMatch&)>& Answer) {
    // The timer is queued before Act, so it runs inside the editor's modal loop. Used stays null
    // when the active modal is not the match editor, and an editor still visible after Answer is
    // rejected so that Act can return.
    TTournament* Used = nullptr;
    QTimer::singleShot(0, [&] {
        auto* Editor = qobject_cast<TfrmEditMatch*>(QApplication::activeModalWidget());
        if (!Editor)
            return;
        Used = &Editor->Tournament();
        Answer(*Editor);
        if (Editor->isVisible())
            Editor->done(QDialog::Rejected);
    });
    Act();
    return Used;
}

void TypeMatch(TfrmEditMatch& Editor, const char* Host, const char* Guest) {
    // Types the two team names into the editor's fields, then presses Add to store the match.
    for (auto [Edit, Name] : {std::pair{Editor.edHostName, Host}, {Editor.edGuestName, Guest}}) {
        Edit->setFocus();
        QTest::keyClicks(Edit, Name);
    }
    QTest::mouseClick(Editor.btAdd, Qt::LeftButton);
}

} // namespace

// The editor lives as long as the program; each way into it takes the tournament open at that
// moment, never one that opening another file replaced.
TEST_F(TMainWindowTest, NewImportAndEditActOnTheTournamentOpenNow) {
    const std::string First = Data.File("first.kvt");
    const std::string Second = Data.File("second.kvt");
    WriteTestTournament(First, "First", 4);
    WriteTestTournament(Second, "Second", 3);
    TfrmMain& M = Start();
    InstallProgramParts(M);
    M.OpenTournamentFile(First);
    // The first tournament's address is kept so the test can tell it apart from the one opened
    // next.
    TTournament* Replaced = &M.Objects().Tournament();
    EXPECT_EQ(InEditor([&] { M.Action("acNewMatch")->trigger(); }, [](TfrmEditMatch&) {}),
              Replaced);
    M.OpenTournamentFile(Second);
    TTournament& Open = M.Objects().Tournament();
    ASSERT_NE(&Open, Replaced);
    // Answers Yes to the findings shown when the imported and typed matches are added.
    Answer = mrYes;

    // The import names the host and guest teams; pressing Add stores the match in the open
    // tournament.
    const TImportValues Import = {{"HostTeam", "Team 1"}, {"GuestTeam", "Team 2"}};
    EXPECT_EQ(InEditor([&] { TfrmEditMatch::Instance().ShowModalAutoRead(Import, {}); },
                       [](TfrmEditMatch& E) { QTest::mouseClick(E.btAdd, Qt::LeftButton); }),
              &Open);
    EXPECT_EQ(InEditor([&] { M.Action("acNewMatch")->trigger(); },
                       [](TfrmEditMatch& E) { TypeMatch(E, "Team 0", "Team 2"); }),
              &Open);
    EXPECT_EQ(
        InEditor([&] { UiServices().EditMatch(Open.Matches().Match(0)); }, [](TfrmEditMatch&) {}),
        &Open);
    // A match of the replaced document only names the teams of a new match of the open one.
    EXPECT_EQ(InEditor([&] { UiServices().EditMatch(Replaced->Matches().Match(0)); },
                       [](TfrmEditMatch& E) { EXPECT_TRUE(E.NewMode()); }),
              &Open);
    // After both matches are added, the open tournament, its file read back from disk and the
    // replaced tournament each have their own counts.
    EXPECT_EQ(Open.Matches().Count(), 5);
    EXPECT_EQ(Messages.size(), 2u) << "the check's findings, answered Yes";
    EXPECT_EQ(Replaced->Matches().Count(), 6);
    EXPECT_EQ(TTournament::LoadFromFile(Second, nullptr)->Matches().Count(), 5);
    // The editor instance is otherwise kept between tests; it is deleted here.
    delete TfrmEditMatch::Existing();
}
