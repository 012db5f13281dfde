// The main window over generated tournaments: opening through the open routine, the recent
// files and the command line, damaged files, New and Save As that never lose the open
// tournament, the enabling of the actions, the tabled stages, sources, links and the toolbar
// placement kept in "[Menu]".

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "MainWindowFixture.h"
#include "fileformat/SmallFiles.h"
#include "model/IniFile.h"
#include "model/Settings.h"
#include "model/StartUp.h"
#include "ui/app/AppObjects.h"
#include "ui/app/ControlBar.h"
#include "ui/app/Explorer.h"
#include "ui/app/Selector.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/frames/ViewRegistry.h"

namespace {

// A statistics view with nothing to compute.
class TPlainStatFrame : public TStatFrame {
public:
    TPlainStatFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
        : TStatFrame(Owner, std::move(Host)) {}
};

// Collects the text of the recent-file entries that are visible, in menu order, so slots hidden
// for lack of files do not count; the result is empty when no file has been opened.
std::vector<std::string> VisibleRecentCaptions(const TfrmMain& Main) {
    std::vector<std::string> Captions;
    for (QAction* Item : Main.RecentFileItems())
        if (Item->isVisible())
            Captions.push_back(Item->text().toStdString());
    return Captions;
}

// Takes the text of every action of the menu, separators included, so the result compares a whole
// menu at once.
std::vector<std::string> MenuCaptions(const QMenu* Menu) {
    std::vector<std::string> Captions;
    for (QAction* Item : Menu->actions())
        Captions.push_back(Item->text().toStdString());
    return Captions;
}

// Actions that need an open tournament: the start test expects each off and the opening test
// expects each on.
const std::vector<std::string> TournamentActions = {"acViewTournamentExplorer", "acSaveAsFile",
                                                    "acTabledStages"};

} // namespace

TEST_F(TMainWindowTest, StartsWithoutTournamentWithOnlyTheAlwaysEnabledActions) {
    TfrmMain& M = Start();
    // With nothing open the caption is the program name alone, without the " - file - name" parts
    // seen after opening.
    EXPECT_EQ(Caption(), "KVT");
    EXPECT_TRUE(M.Action("acNewFile")->isEnabled());
    EXPECT_TRUE(M.Action("acOpenFile")->isEnabled());
    EXPECT_TRUE(M.Action("acExit")->isEnabled());
    for (const std::string& Name : TournamentActions)
        EXPECT_FALSE(M.Action(Name)->isEnabled()) << Name;
    // Views, list windows and dialogs not built yet stay off.
    for (const char* Name : {"acTourByP", "acPlayerList", "acSettings", "acTourSummary"})
        EXPECT_FALSE(M.Action(Name)->isEnabled()) << Name;
    // The selector action stays off while no view has registered as a selector owner; the
    // selector-owner test turns it on by adding one.
    EXPECT_FALSE(M.Action("acViewSelector")->isEnabled());
    EXPECT_TRUE(VisibleRecentCaptions(M).empty());
    EXPECT_FALSE(M.LastFileSeparator()->isVisible());
    EXPECT_TRUE(M.OpenFileButton()->menu()->isEmpty());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(TMainWindowTest, OpeningAFileSetsCaptionActionsRecentFilesSelectorAndTabledStages) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    M.OpenTournamentFile(File);

    EXPECT_EQ(Caption(), "KVT - league.kvt - Spring League");
    for (const std::string& Name : TournamentActions)
        EXPECT_TRUE(M.Action(Name)->isEnabled()) << Name;
    // Recent entries are numbered from 0 after an ampersand, so "&0" gives Alt+0 as accelerator,
    // and show the full path as passed to the open routine.
    EXPECT_EQ(VisibleRecentCaptions(M), std::vector<std::string>{"&0 " + File});
    EXPECT_TRUE(M.LastFileSeparator()->isVisible());
    // The drop-down of the open button mirrors the recent-file list entry for entry.
    EXPECT_EQ(MenuCaptions(M.OpenFileButton()->menu()), VisibleRecentCaptions(M));
    // Only the round robin has a table; the cup does not.
    EXPECT_EQ(MenuCaptions(M.TabledStagesMenu()), std::vector<std::string>{"DEFAULT"});
    // The toolbar button's drop-down lists the same tabled stages as the menu.
    EXPECT_EQ(MenuCaptions(M.TabledStagesButton()->menu()), std::vector<std::string>{"DEFAULT"});
    // The selector offers the new tournament's stages after the all-stages entry.
    EXPECT_EQ(M.Selector()->SelectorFrame()->cbxStage->count(), 3);
    // After an open, the open dialog's initial folder is the opened file's folder; Data.File("")
    // yields that folder's path.
    EXPECT_EQ(M.GetOpenFileInitialDir(), Data.File(""));
    EXPECT_TRUE(Messages.empty());
}

// A file name the code page cannot spell (Cyrillic and accented letters in UTF-8, an "&") shows
// as the file system holds it, in the caption and in both recent-file menus.
TEST_F(TMainWindowTest, FileNamesShowAsTheFileSystemHoldsThem) {
    const std::string File = Data.File("Кубок Café & Co.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    M.OpenTournamentFile(File);
    EXPECT_EQ(Caption(), "KVT - Кубок Café & Co.kvt - Spring League");
    // In the menus the "&" of the name is doubled so Qt shows a literal ampersand instead of
    // underlining the next letter; the caption keeps it single.
    const std::string Shown = "&0 " + Data.File("Кубок Café && Co.kvt");
    EXPECT_EQ(VisibleRecentCaptions(M), std::vector<std::string>{Shown});
    EXPECT_EQ(MenuCaptions(M.OpenFileButton()->menu()), std::vector<std::string>{Shown});
}

// The file dialogs start in the folder they were last in; with none remembered, as after the
// first start with a file on the command line, in the open tournament's folder, else in the
// user's home, so a bare name typed in the dialog lands there.
TEST_F(TMainWindowTest, NewStartsInTheOpenTournamentsFolderWhenNoneIsRemembered) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    // One case per start: whether a file was first opened from the command line, and the folder
    // the New dialog is expected to show.
    struct TCase {
        bool CommandLine;
        QString Folder;
    };
    for (const TCase& C :
         {TCase{false, QDir::homePath()}, TCase{true, QString::fromStdString(Data.File(""))}}) {
        TfrmMain& M = Start();
        if (C.CommandLine)
            M.OpenCommandLineFile(File);
        QString Shown;
        // The New action blocks in the dialog's own event loop, so the dialog is inspected from a
        // zero-delay timer that runs once that loop is turning.
        QTimer::singleShot(0, [&] {
            auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Without a modal file dialog Shown stays empty and the folder check below fails.
            if (!Dialog)
                return;
            Shown = Dialog->directory().absolutePath();
            auto* Name = Dialog->findChild<QLineEdit*>("fileNameEdit");
            // In the home-folder case the dialog is only looked at and rejected; in the
            // command-line case a bare name is typed and accepted, so it is saved in the shown
            // folder.
            if (!C.CommandLine || !Name) {
                Dialog->reject();
                return;
            }
            QTest::keyClicks(Name, "fresh");
            QTest::keyClick(Name, Qt::Key_Return);
        });
        M.Action("acNewFile")->trigger();
        EXPECT_EQ(QDir(Shown), QDir(C.Folder)) << C.CommandLine;
        // Destroying the window makes the next Start begin without a remembered folder or open
        // tournament.
        Main.reset();
    }
    // Only the command-line case accepted the dialog; the bare name "fresh" was saved with the
    // .kvt ending in the open tournament's folder.
    EXPECT_TRUE(std::filesystem::exists(Data.File("fresh.kvt")));
}

TEST_F(TMainWindowTest, ATournamentWithoutRoundRobinHasNoTabledStages) {
    const std::string File = Data.File("cup.kvt");
    WriteTestTournament(File, "Cup only");
    TfrmMain& M = Start();
    M.OpenTournamentFile(File);
    TTournament& T = *CurrentTournament();
    // Turning stage 0, the only round robin, into a knockout round leaves the tournament with no
    // stage that has a table.
    T.Stages().ChangeKind(T.Stages().Stage(0), skKnockoutRound);
    // The actions are re-evaluated explicitly here before their state is checked.
    M.UpdateAllActions();
    EXPECT_FALSE(M.Action("acTabledStages")->isEnabled());
    EXPECT_TRUE(M.TabledStagesMenu()->isEmpty());
    // F7 then does nothing.
    M.Action("acTabledStage")->trigger();
    // The triggered shortcut action with no tabled stage must not raise any message either.
    EXPECT_TRUE(Messages.empty());
}

TEST_F(TMainWindowTest, ADamagedFileChangesNothingAndIsReportedOnce) {
    const std::string Good = Data.File("good.kvt");
    const std::string Bad = Data.File("bad.kvt");
    WriteTestTournament(Good, "Good");
    WriteTestTournament(Bad, "Soon damaged");
    TfrmMain& M = Start();
    // Opening Bad then Good leaves Good at recent index 0 and Bad at index 1, the entry triggered
    // below.
    M.OpenTournamentFile(Bad);
    M.OpenTournamentFile(Good);
    M.Explorer()->show();
    // A statistics view that registers with the selector, so the test can check the failed open
    // leaves the view and its selector link in place.
    QPointer<TStdForm> View = OpenSelectorFrameForm<TPlainStatFrame>();
    View->ShowCascaded();
    QApplication::setActiveWindow(View); // the view window activated: the selector serves it
    // Guards the premise: only if the view owns the selector does the later unchanged-owner check
    // mean anything.
    ASSERT_EQ(M.Selector()->SelectorFrame()->GetSelectorOwner(), View->GetFrame());
    {
        // Bad is overwritten only after it was listed, so its recent entry stays and now points at
        // unreadable content.
        std::ofstream Out(Bad, std::ios::binary | std::ios::trunc);
        Out << "KVT but not a tournament at all";
    }
    // The pointer is compared, not the contents: a failed open must keep the same tournament
    // object rather than reload another.
    const TTournament* Before = CurrentTournament();
    const std::vector<std::string> Recent = VisibleRecentCaptions(M);

    // The recent-file entry of the damaged file, as a user picks it.
    M.RecentFileItems()[1]->trigger();

    // Exactly one message, and it names the damaged file.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("bad.kvt"), std::string::npos) << Messages[0];
    EXPECT_EQ(CurrentTournament(), Before);
    EXPECT_EQ(CurrentTournament()->FileName(), Good);
    EXPECT_EQ(CurrentTournament()->Name(), "Good");
    EXPECT_EQ(Caption(), "KVT - good.kvt - Good");
    // The failed file is neither dropped from nor moved to the front of the recent list.
    EXPECT_EQ(VisibleRecentCaptions(M), Recent);
    EXPECT_TRUE(M.Explorer()->isVisible());
    ASSERT_TRUE(View);
    EXPECT_TRUE(View->isVisible());
    EXPECT_EQ(M.Selector()->SelectorFrame()->GetSelectorOwner(), View->GetFrame());

    // From the command line the failure is silent.
    M.OpenCommandLineFile(Bad);
    // Still the single message from the menu attempt; the command-line attempt added none.
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(CurrentTournament()->FileName(), Good);

    // A file that opens closes the views of the one before.
    M.OpenTournamentFile(Good);
    // The closed views are only scheduled for deletion, so deferred deletions are flushed before
    // the QPointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(View);
    EXPECT_FALSE(M.Explorer()->isVisible());
    // With its view gone the selector has no owner left.
    EXPECT_EQ(M.Selector()->SelectorFrame()->GetSelectorOwner(), nullptr);
}

TEST_F(TMainWindowTest, RecentFilesKeepFiveMoveToTheFrontAndDoubleAmpersands) {
    std::vector<std::string> Files;
    for (int I = 0; I < 6; ++I) {
        // The last file's name holds an "&" to check the doubling in the menu text.
        Files.push_back(Data.File('t' + std::to_string(I) + (I == 5 ? "&co.kvt" : ".kvt")));
        WriteTestTournament(Files.back(), 'T' + std::to_string(I));
    }
    TfrmMain& M = Start();
    for (const std::string& F : Files)
        M.OpenTournamentFile(F);
    std::vector<std::string> Expected;
    // Newest first: I=0 is Files[5] with its "&" doubled, then Files[4] down to Files[1];
    // Files[0], the oldest of six, is dropped to keep five.
    for (int I = 0; I < 5; ++I) {
        std::string Shown = Files[static_cast<std::size_t>(5 - I)];
        if (I == 0)
            Shown = Data.File("t5&&co.kvt");
        Expected.push_back('&' + std::to_string(I) + ' ' + Shown);
    }
    EXPECT_EQ(VisibleRecentCaptions(M), Expected);

    // Reopening a listed file (entry 3) moves it to the front without a duplicate.
    M.RecentFileItems()[3]->trigger();
    EXPECT_EQ(CurrentTournament()->FileName(), Files[2]);
    // The start-up record stores bare paths, without the "&n " prefix or doubled ampersands.
    const std::vector<std::string>& Recent = M.Objects().StartUp().RecentFiles();
    EXPECT_EQ(Recent,
              (std::vector<std::string>{Files[2], Files[5], Files[4], Files[3], Files[1]}));
    // The drop-down of the open button opens the same files.
    M.OpenFileButton()->menu()->actions()[1]->trigger();
    EXPECT_EQ(CurrentTournament()->FileName(), Files[5]);
}

TEST_F(TMainWindowTest, NewNeverLosesTheOpenTournamentOnAFailedSave) {
    const std::string Old = Data.File("old.kvt");
    WriteTestTournament(Old, "Old");
    TfrmMain& M = Start();
    M.OpenTournamentFile(Old);

    // The target folder does not exist, so the save throws before anything of the open tournament
    // is replaced.
    EXPECT_ANY_THROW(M.NewFile(Data.File("missing-folder/new.kvt")));
    EXPECT_EQ(CurrentTournament()->FileName(), Old);
    EXPECT_EQ(CurrentTournament()->Name(), "Old");
    EXPECT_EQ(Caption(), "KVT - old.kvt - Old");
    // The failed New adds nothing to the recent files.
    EXPECT_EQ(M.Objects().StartUp().RecentFiles(), std::vector<std::string>{Old});

    const std::string Fresh = Data.File("fresh.kvt");
    M.NewFile(Fresh);
    EXPECT_TRUE(std::filesystem::exists(Fresh));
    EXPECT_EQ(CurrentTournament()->FileName(), Fresh);
    EXPECT_EQ(CurrentTournament()->Name(), "New tournament");
    // A fresh tournament has the default name and a single stage.
    EXPECT_EQ(CurrentTournament()->Stages().Count(), 1);
    EXPECT_EQ(M.Objects().StartUp().RecentFiles(), (std::vector<std::string>{Fresh, Old}));
    // The save folder follows the folder of the last successful save.
    EXPECT_EQ(M.SaveFolder(), Data.File(""));
}

TEST_F(TMainWindowTest, SaveAsTakesTheNewNameOnlyAfterTheSaveSucceeded) {
    const std::string Old = Data.File("old.kvt");
    WriteTestTournament(Old, "Kept");
    TfrmMain& M = Start();
    M.OpenTournamentFile(Old);

    // As with New, the missing folder makes the save throw, and the old file name and caption
    // remain.
    EXPECT_ANY_THROW(M.SaveAsFile(Data.File("missing-folder/copy.kvt")));
    EXPECT_EQ(CurrentTournament()->FileName(), Old);
    EXPECT_EQ(Caption(), "KVT - old.kvt - Kept");

    const std::string Copy = Data.File("copy.kvt");
    M.SaveAsFile(Copy);
    EXPECT_EQ(CurrentTournament()->FileName(), Copy);
    EXPECT_EQ(Caption(), "KVT - copy.kvt - Kept");
    // The copy goes to the front and the old file stays behind it.
    EXPECT_EQ(M.Objects().StartUp().RecentFiles(), (std::vector<std::string>{Copy, Old}));
    // The copy opens as the same tournament.
    M.OpenTournamentFile(Copy);
    EXPECT_EQ(CurrentTournament()->Name(), "Kept");
    // Reopening the copy gives the same name and the six matches of the generated tournament, so
    // the save wrote the whole tournament.
    EXPECT_EQ(CurrentTournament()->Matches().Count(), 6);
}

TEST_F(TMainWindowTest, FileOperationsFollowTheFolderSearch) {
    const std::string File = Data.File("a.kvt");
    WriteTestTournament(File, "A");
    TfrmMain& M = Start();
    // Turning file operations off disables New, Open and the open button with its drop-down.
    M.SetFileOperations(false);
    EXPECT_FALSE(M.Action("acNewFile")->isEnabled());
    EXPECT_FALSE(M.Action("acOpenFile")->isEnabled());
    EXPECT_FALSE(M.OpenFileButton()->isEnabled());
    M.SetFileOperations(true);
    // Turning them on again still leaves Save As off, since it also needs an open tournament with
    // a file name.
    EXPECT_FALSE(M.Action("acSaveAsFile")->isEnabled()); // no file name yet
    M.OpenTournamentFile(File);
    // Called again after opening, now with a tournament loaded, to show Save As follows both
    // conditions.
    M.SetFileOperations(true);
    EXPECT_TRUE(M.Action("acSaveAsFile")->isEnabled());
}

TEST_F(TMainWindowTest, ActionHandlersEnableTheirActionsByTheirRules) {
    const std::string File = Data.File("a.kvt");
    WriteTestTournament(File, "A");
    TfrmMain& M = Start();
    int Runs = 0;
    bool Available = true;
    // A handler is a run function and an availability test; here availability depends on a flag
    // the test changes.
    M.SetActionHandler("acTourByP", {[&] { ++Runs; }, [&] { return Available; }});
    // With no availability test the action is enabled even with no tournament open, as the next
    // lines check.
    M.SetActionHandler("acSettings", {[&] { ++Runs; }, nullptr});
    // A handler with an availability test also needs an open tournament, whatever the test
    // returns.
    EXPECT_FALSE(M.Action("acTourByP")->isEnabled()); // no tournament
    EXPECT_TRUE(M.Action("acSettings")->isEnabled());
    M.OpenTournamentFile(File);
    EXPECT_TRUE(M.Action("acTourByP")->isEnabled());
    M.Action("acTourByP")->trigger();
    EXPECT_EQ(Runs, 1);
    Available = false;
    // Availability is asked again only when the actions are updated, so the flag change shows
    // after this call.
    M.UpdateAllActions();
    EXPECT_FALSE(M.Action("acTourByP")->isEnabled());
}

TEST_F(TMainWindowTest, ShortcutsWorkFromEveryWindowOfTheProgram) {
    const std::vector<std::pair<std::string, QKeySequence>> Keys = {
        {"acOpenFile", QKeySequence("Ctrl+O")},
        {"acExit", QKeySequence("Alt+X")},
        {"acTeamList", QKeySequence("Ctrl+T")},
        {"acPlayerList", QKeySequence("Ctrl+P")},
        {"acRefereeList", QKeySequence("Ctrl+R")},
        {"acMatchList", QKeySequence("F6")},
        {"acNewMatch", QKeySequence("Ctrl+M")},
        {"acTabledStage", QKeySequence("F7")},
        {"acMatchFilter", QKeySequence("Ctrl+F6")},
        {"acGoalStatistics", QKeySequence("Ctrl+G")},
        {"acTourByT", QKeySequence("F8")},
        {"acTourByP", QKeySequence("F9")},
        {"acViewSelector", QKeySequence("F11")},
        {"acViewTournamentExplorer", QKeySequence("F12")},
    };
    TfrmMain& M = Start();
    for (const auto& [Name, Key] : Keys) {
        EXPECT_EQ(M.Action(Name)->shortcut(), Key) << Name;
        // An application-wide shortcut context lets each key fire from any window of the program,
        // not only while the main window is active.
        EXPECT_EQ(M.Action(Name)->shortcutContext(), Qt::ApplicationShortcut) << Name;
    }
}

TEST_F(TMainWindowTest, SourcesListTheHomeLinkFirstAndSkipSourcesWithoutUrl) {
    const std::string File = Data.File("s.kvt");
    WriteTestTournament(File, "S");
    TfrmMain& M = Start();
    M.OpenTournamentFile(File);
    TMediaSourceList Sources;
    Sources.Add({"http://a.example/", "Paper A", ""});
    // A source with an empty URL gets no menu entry.
    Sources.Add({"", "Radio without a page", ""});
    Sources.Add({"http://b.example/", "Site B", "kept"});
    M.UpdateSourceList(Sources);
    // The home link comes first, written by the same MediaSourceText formatting as the sources'
    // "name - url" entries.
    const std::vector<std::string> Expected = {MediaSourceText(M.HomeLink()),
                                               "Paper A - http://a.example/",
                                               "Site B - http://b.example/"};
    EXPECT_EQ(MenuCaptions(M.SourceListButton()->menu()), Expected);
    const QList<QAction*> Items = M.SourceListButton()->menu()->actions();
    // The home link carries -1 as data; sources carry their index in the list.
    EXPECT_EQ(Items[0]->data().toInt(), -1);
    // Site B keeps index 2 although the source at index 1 was skipped, so the data points back
    // into Sources unchanged.
    EXPECT_EQ(Items[2]->data().toInt(), 2);
}

TEST_F(TMainWindowTest, LinkBarShowsHomeLinkThenSettingsLinksWithCommentsInHints) {
    TIniFile Ini(Home.File("kvt.ini"));
    TLinkList Links;
    // A comment of blanks only adds no second hint line, so the tooltip is the URL alone.
    Links.Add({"http://one.example/", "One", "  "});
    Links.Add({"http://two.example/", "Two", "The second"});
    Links.SaveToIni(Ini, LinksSection);
    Ini.UpdateFile();
    TfrmMain& M = Start();
    const QList<QAction*> Buttons = M.LinkBar()->actions();
    ASSERT_EQ(Buttons.size(), 3);
    EXPECT_EQ(Buttons[0]->text().toStdString(), M.HomeLink().Name);
    EXPECT_EQ(Buttons[1]->text().toStdString(), "One");
    EXPECT_EQ(Buttons[1]->toolTip().toStdString(), "http://one.example/");
    // A real comment follows the URL after a CR LF in the tooltip.
    EXPECT_EQ(Buttons[2]->toolTip().toStdString(), "http://two.example/\r\nThe second");
}

TEST_F(TMainWindowTest, ToolbarPlacementIsRestoredTopThenLeftAndWrittenBackAtExit) {
    TIniFile Ini(Home.File("kvt.ini"));
    // The menu alone on top; Links before Files in the second row; the rest in the third,
    // Options first although it was listed last.
    const std::vector<std::tuple<const char*, int, int>> Kept = {
        {"Menu", 0, 0},    {"Files", 5, 27},   {"Edit", 100, 54},
        {"View", 400, 54}, {"Options", 0, 54}, {"Links", 0, 27}};
    // Each band's position is stored as "<Name>Left" and "<Name>Top" in the "Menu" section.
    for (const auto& [Name, Left, Top] : Kept) {
        Ini.WriteInteger("Menu", std::string(Name) + "Left", Left);
        Ini.WriteInteger("Menu", std::string(Name) + "Top", Top);
    }
    Ini.UpdateFile();
    TfrmMain& M = Start();
    TControlBar* Bar = M.ControlBar();
    // Position and width of the band holding the named control, in control-bar coordinates.
    auto Pos = [&](const char* Name) { return Bar->BandPos(M.ControlByName(Name)); };
    auto Width = [&](const char* Name) { return Bar->BandOf(M.ControlByName(Name))->width(); };
    EXPECT_EQ(Pos("Menu"), QPoint(0, 0));
    EXPECT_EQ(Pos("Links"), QPoint(0, 27));
    // Files was stored at Left 5 but Links at 0 in the same row; bands are ordered by Left, so
    // Files is pushed to the end of Links.
    EXPECT_EQ(Pos("Files"), QPoint(Width("Links"), 27)); // pushed right of Links
    EXPECT_EQ(Pos("Options"), QPoint(0, 54));
    // Options at 0 comes first in the third row; Edit keeps its stored 100 unless Options is
    // wider, in which case it is pushed to Options' width.
    EXPECT_EQ(Pos("Edit"), QPoint(std::max(100, Width("Options")), 54));
    EXPECT_EQ(Pos("View").y(), 54);
    EXPECT_GT(Pos("View").x(), Pos("Edit").x());
    EXPECT_EQ(Bar->height(), 3 * TControlBar::RowSize);
    // The main window is as high as its control bar.
    EXPECT_EQ(M.height(), Bar->height());
    // An unknown control name falls back to the Menu control.
    EXPECT_EQ(M.ControlByName("Nonsense"), M.ControlByName("Menu"));

    // Closing writes the band positions back to the ini file.
    M.close();
    EXPECT_TRUE(Messages.empty());
    const TIniFile Written(Home.File("kvt.ini"));
    EXPECT_EQ(Written.ReadInteger("Menu", "FilesTop", -1), 27);
    // The written left is Files' pushed position, not the 5 it was read with.
    EXPECT_EQ(Written.ReadInteger("Menu", "FilesLeft", -1), Pos("Files").x());
    EXPECT_EQ(Written.ReadInteger("Menu", "EditTop", -1), 54);
}

TEST_F(TMainWindowTest, ExitWritesTheStartUpRecordAndReportsFailedWritesOnce) {
    const std::string File = Data.File("a.kvt");
    WriteTestTournament(File, "A");
    TfrmMain& M = Start();
    M.OpenTournamentFile(File);
    M.close();
    EXPECT_TRUE(Messages.empty());
    TStartUp Read(5);
    // The start-up record was written to the program folder on close.
    ASSERT_EQ(LoadStartUpFromFile(Read, Home.File("kvt.stu")), TSmallFileStatus::sfLoaded);
    EXPECT_EQ(Read.RecentFiles(), std::vector<std::string>{File});
    EXPECT_EQ(Read.OpenFolder, Data.File(""));
    // The first window is destroyed so the second start reads the record just written.
    Main.reset();

    // A program folder that went away: the settings, countries and start-up record all fail.
    TfrmMain& Again = Start();
    // Both dialogs start where the open dialog was last.
    EXPECT_EQ(Again.GetOpenFileInitialDir(), Data.File(""));
    EXPECT_EQ(Again.SaveFolder(), Data.File(""));
    // The recent list is restored from the record.
    EXPECT_EQ(VisibleRecentCaptions(Again), std::vector<std::string>{"&0 " + File});
    // Removing the program folder makes every write at close fail.
    std::filesystem::remove_all(Home.File(""));
    Again.close();
    // A second close must not report again: the count stays at the one message for all failed
    // writes.
    Again.close();
    EXPECT_EQ(Messages.size(), 1u);
    // Restores the program folder removed above.
    std::filesystem::create_directories(Home.File(""));
}

TEST_F(TMainWindowTest, TabledStageEntriesOpenTheStandingsThroughTheViewRegistry) {
    const std::string File = Data.File("a.kvt");
    WriteTestTournament(File, "A");
    TfrmMain& M = Start();
    std::vector<std::pair<TViewKind, TKVTObject*>> Opened;
    // The returned registration is kept and restored at the end, so the test's opener does not
    // stay registered.
    const TViewRegistration Standings =
        RegisterViewOpener(vkStandings, [&](TKVTObject* Obj, const TViewParams&) {
            Opened.push_back({vkStandings, Obj});
        });
    M.OpenTournamentFile(File);
    // The menu entry and the toolbar drop-down entry each open the standings of stage 0, giving
    // two recorded openings.
    M.TabledStagesMenu()->actions()[0]->trigger();
    M.TabledStagesButton()->menu()->actions()[0]->trigger();
    TStage* League = CurrentTournament()->Stages().Stage(0);
    EXPECT_EQ(Opened, (std::vector<std::pair<TViewKind, TKVTObject*>>{{vkStandings, League},
                                                                      {vkStandings, League}}));
    // A kind nobody opens yet opens nothing.
    UiServices().OpenView(vkGoalStatistics, League);
    EXPECT_TRUE(Messages.empty());
    // Puts back the opener and availability test that were registered before this test.
    RegisterViewOpener(vkStandings, Standings.Open, Standings.Available);
}

TEST_F(TMainWindowTest, TheSelectorActionFollowsTheSelectorsOwners) {
    TfrmMain& M = Start();
    QAction* Action = M.Action("acViewSelector");
    EXPECT_FALSE(Action->isEnabled());
    // The view's window lives on the stack; the view itself is deleted explicitly below, before
    // the window goes out of scope.
    QWidget ViewWindow;
    auto* View = new TStatFrame(&ViewWindow, std::make_unique<TDummyParent>());
    TSelectorFrame* Selector = M.Selector()->SelectorFrame();
    // Registering one owner is enough to enable the selector action.
    Selector->AddSelectorOwner(View);
    EXPECT_TRUE(Action->isEnabled());
    Action->trigger();
    EXPECT_TRUE(M.Selector()->isVisible());
    delete View; // a freed view leaves; the last one gone hides the selector
    EXPECT_FALSE(M.Selector()->isVisible());
    EXPECT_FALSE(Action->isEnabled());
}

TEST_F(TMainWindowTest, ABandDraggedByItsGripMovesToTheRowItIsDroppedOn) {
    TIniFile Ini(Home.File("kvt.ini"));
    const std::vector<std::tuple<const char*, int, int>> Kept = {
        {"Menu", 0, 0},  {"Files", 0, 27},     {"Edit", 100, 27},
        {"View", 0, 54}, {"Options", 300, 54}, {"Links", 400, 54}};
    for (const auto& [Name, Left, Top] : Kept) {
        Ini.WriteInteger("Menu", std::string(Name) + "Left", Left);
        Ini.WriteInteger("Menu", std::string(Name) + "Top", Top);
    }
    Ini.UpdateFile();
    TfrmMain& M = Start();
    M.show();
    TControlBar* Bar = M.ControlBar();
    QWidget* Links = M.ControlByName("Links");
    // The grip is the first direct child widget of the band that holds Links.
    QWidget* Grip =
        Bar->BandOf(Links)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).front();
    const QPoint Edit = Bar->BandPos(M.ControlByName("Edit"));
    const int EditRight = Edit.x() + Bar->BandOf(M.ControlByName("Edit"))->width();

    // Dropped on the second row, right of Edit.
    const QPoint From = Grip->mapTo(Bar, QPoint(2, 5));
    QTest::mousePress(Grip, Qt::LeftButton, {}, QPoint(2, 5));
    // Moving by the difference puts the grip point at (EditRight + 12, 32) in the bar, inside the
    // second row.
    QTest::mouseMove(Grip, QPoint(2, 5) + QPoint(EditRight + 12, 27 + 5) - From);
    QTest::mouseRelease(Grip, Qt::LeftButton, {}, Grip->mapFromGlobal(QCursor::pos()));
    // The band's left lands 2 pixels left of the drop point, as the press was 2 pixels into the
    // grip: EditRight + 12 - 2 = EditRight + 10.
    EXPECT_EQ(Bar->BandPos(Links), QPoint(EditRight + 10, 27));
    // View and Options stay in the third row, so the bar keeps three rows.
    EXPECT_EQ(Bar->height(), 3 * TControlBar::RowSize);
    EXPECT_EQ(Bar->BandPos(M.ControlByName("View")), QPoint(0, 54));

    M.close();
    const TIniFile Written(Home.File("kvt.ini"));
    EXPECT_EQ(Written.ReadInteger("Menu", "LinksTop", -1), 27);
    // The dropped position is what is written back at close.
    EXPECT_EQ(Written.ReadInteger("Menu", "LinksLeft", -1), EditRight + 10);
}

// Alt and a letter opens a menu of the band, and a letter in an open menu reaches one entry.
TEST_F(TMainWindowTest, EveryMenuOfTheBandHasItsOwnLetterAndNoMenuUsesALetterTwice) {
    TfrmMain& M = Start();
    // Gives the lowercase letter after the first single "&", skipping "&&" pairs, or a null QChar
    // if the text has none; a trailing "&" is ignored because I + 1 must stay in range.
    auto Letter = [](const QString& Text) {
        for (qsizetype I = 0; I + 1 < Text.size(); ++I) {
            if (Text[I] != QLatin1Char('&'))
                continue;
            if (Text[I + 1] != QLatin1Char('&'))
                return Text[I + 1].toLower();
            ++I; // "&&" is an ampersand
        }
        return QChar();
    };
    const auto* Band = M.findChild<QMenuBar*>("tbMenu");
    ASSERT_NE(Band, nullptr);
    std::map<QChar, std::string> MenuLetters;
    for (QAction* MenuAction : Band->actions()) {
        const std::string Title = MenuAction->text().toStdString();
        const QChar Key = Letter(MenuAction->text());
        EXPECT_FALSE(Key.isNull()) << Title << " has no letter";
        if (Key.isNull())
            continue;
        // On a duplicate, emplace returns the entry already holding the letter, so the failure
        // names both menus.
        const auto [At, New] = MenuLetters.emplace(Key, Title);
        EXPECT_TRUE(New) << Title << " and " << At->second;
        std::map<QChar, std::string> ItemLetters;
        for (QAction* Item : MenuAction->menu()->actions()) {
            const QChar ItemKey = Letter(Item->text());
            // Separators and entries without a letter take part in no clash.
            if (Item->isSeparator() || ItemKey.isNull())
                continue;
            const auto [Other, Free] = ItemLetters.emplace(ItemKey, Item->text().toStdString());
            EXPECT_TRUE(Free) << Title << ": " << Item->text().toStdString() << " and "
                              << Other->second;
        }
    }
    // Together with the checks above, one distinct letter for every menu of the band.
    EXPECT_EQ(MenuLetters.size(), Band->actions().size());
}
