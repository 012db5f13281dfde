// The main window over a tournament whose store failed or met a file another program wrote:
// the title says so, and every way that closes or replaces the tournament asks first.

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "MainWindowFixture.h"
#include "model/Errors.h"
#include "model/StartUp.h"
#include "ui/app/AppObjects.h"

namespace {

namespace fs = std::filesystem;

class TUnsavedTest : public TMainWindowTest {
protected:
    // league.kvt open, other.kvt below it in the recent files, and the tournament renamed by a
    // commit whose store failed: a folder stands where the file was, which stops root too.
    TfrmMain& StartWithAFailedStore() {
        // The file is removed with remove_all because an earlier call in the same test leaves a
        // folder at this path. Removing kvt.stu means Closed() reports only a close that happens
        // after this point.
        fs::remove_all(League);
        fs::remove(Home.File("kvt.stu"));
        WriteTestTournament(League, "Spring League");
        WriteTestTournament(Other, "Other");
        // The window starts without a tournament. Other is opened before League, so League is
        // current and Other stays in the recent files behind it.
        TfrmMain& M = Start();
        M.OpenTournamentFile(Other);
        M.OpenTournamentFile(League);
        // A folder under the file's name makes every later write to League fail until the folder
        // is removed, as the Retry test does.
        fs::remove(League);
        fs::create_directory(League);
        // The failed commit must throw EKVTError. Afterwards the open tournament keeps the new
        // name and the mark of unsaved changes, and the caption reads as MarkedCaption.
        CurrentTournament()->SetName("Autumn League");
        EXPECT_THROW(CurrentTournament()->Commit(), EKVTError);
        // Messages from opening and from the failed commit are dropped, so each test compares only
        // the questions that its own way out raised.
        Messages.clear();
        return M;
    }
    // The program wrote its files back: it closed.
    bool Closed() const { return fs::exists(Home.File("kvt.stu")); }
    // The file is loaded into a fresh tournament apart from the open one, so the result is the
    // name that was actually written.
    std::string NameOnDisk(const std::string& File) const {
        return TTournament::LoadFromFile(File, nullptr)->Name();
    }

    const std::string League = Data.File("league.kvt");
    const std::string Other = Data.File("other.kvt");
    // This is the question raised when the open tournament has changes that its file lacks. Each
    // test expects it word for word, with the full path of League.
    const std::string Question =
        "The file " + League +
        " lacks the latest changes to the tournament: storing them failed or was refused. Store "
        "them again, save them under another name, or drop them?";
    const std::string MarkedCaption = "KVT - league.kvt - Autumn League (changes not saved)";
};

// Answers the file dialog that opens while it lives: Path chosen, or Cancel when Path is empty.
class TFileDialogAnswer {
public:
    // A zero-interval timer polls the event loop. Ticks that find no visible QFileDialog as the
    // active modal widget return and keep polling. The first dialog found stops the timer, so any
    // later dialog in the same lifetime is not answered.
    explicit TFileDialogAnswer(const std::string& Path) {
        QObject::connect(&FWatch, &QTimer::timeout, [this, Path] {
            auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!Dialog || !Dialog->isVisible())
                return;
            FWatch.stop();
            if (Path.empty()) {
                Dialog->reject();
                return;
            }
            // The path is selected before accept, so the dialog closes with that file chosen.
            Dialog->selectFile(QString::fromStdString(Path));
            QMetaObject::invokeMethod(Dialog, "accept");
        });
        FWatch.start(0);
    }

private:
    // The timer is destroyed with the answerer, which ends the polling when the answerer's scope
    // ends.
    QTimer FWatch;
};

} // namespace

TEST_F(TUnsavedTest, EveryWayOutOfATournamentWithUnsavedChangesAsksFirst) {
    struct TWayOut {
        const char* Name;
        std::function<void(TfrmMain&)> Go;
        // After the changes were dropped: whether the way went on.
        std::function<bool()> WentOn;
    };
    const std::string Fresh = Data.File("fresh.kvt");
    auto Opened = [](const std::string& File) {
        return [File] { return CurrentTournament()->FileName() == File; };
    };
    // The predicate for closing the program checks the written kvt.stu. The other predicates check
    // which file the current tournament came from. The RecentFileItems index 1 is other.kvt,
    // because league.kvt was opened after it.
    const std::vector<TWayOut> Ways = {
        {"closing the program", [](TfrmMain& M) { M.close(); }, [this] { return Closed(); }},
        {"New", [&](TfrmMain& M) { M.NewFile(Fresh); }, Opened(Fresh)},
        {"Open", [this](TfrmMain& M) { M.OpenTournamentFile(Other); }, Opened(Other)},
        {"a recent file", [](TfrmMain& M) { M.RecentFileItems()[1]->trigger(); }, Opened(Other)},
        {"a search result", [this](TfrmMain&) { UiServices().OpenTournamentFile(Other); },
         Opened(Other)},
    };
    for (const TWayOut& Way : Ways) {
        // Every way is tried with both answers, ten runs in all. Each run starts on a new window
        // from StartWithAFailedStore, so no run sees what the one before it did.
        for (const TUnsavedChoice Choice : {TUnsavedChoice::Keep, TUnsavedChoice::Drop}) {
            SCOPED_TRACE(std::string(Way.Name) +
                         (Choice == TUnsavedChoice::Keep ? ", kept" : ", dropped"));
            TfrmMain& M = StartWithAFailedStore();
            // The pointer is kept so that after Keep the test can check that the very same
            // tournament object is still open, not merely one with the same name.
            const TTournament* Before = CurrentTournament();
            EXPECT_EQ(Caption(), MarkedCaption);
            UnsavedAnswer = Choice;
            Way.Go(M);
            // Whatever the answer, exactly one question is asked before the way goes on or stops.
            EXPECT_EQ(Messages, std::vector<std::string>{Question});
            if (Choice == TUnsavedChoice::Drop) {
                EXPECT_TRUE(Way.WentOn());
            } else {
                // Keep must leave everything untouched: the window open, the same tournament with
                // its new name, the unsaved mark and the marked caption.
                EXPECT_FALSE(Closed());
                EXPECT_EQ(CurrentTournament(), Before);
                EXPECT_EQ(CurrentTournament()->Name(), "Autumn League");
                EXPECT_TRUE(CurrentTournament()->HasUnsavedChanges());
                EXPECT_EQ(Caption(), MarkedCaption);
            }
            // The window is destroyed so the next StartWithAFailedStore builds a new one.
            Main.reset();
        }
    }
}

TEST_F(TUnsavedTest, TheStoreTriedAgainEitherFailsAndKeepsEverythingOrClearsTheMark) {
    TfrmMain& M = StartWithAFailedStore();
    UnsavedAnswer = TUnsavedChoice::Retry;
    // Retry stores into the folder again, which fails. The question is followed by the write
    // error, the window stays open, and the mark stays.
    M.close();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0], Question);
    EXPECT_EQ(Messages[1], "Cannot write the file " + League + ": Is a directory");
    EXPECT_FALSE(Closed());
    EXPECT_EQ(Caption(), MarkedCaption);

    // Once the folder is gone, the next question is again answered with Retry, because
    // UnsavedAnswer was not changed. The store now succeeds, so opening Other goes on, and Other
    // opens without a mark.
    fs::remove(League);
    Messages.clear();
    M.OpenTournamentFile(Other);
    EXPECT_EQ(Messages, std::vector<std::string>{Question});
    EXPECT_EQ(NameOnDisk(League), "Autumn League");
    EXPECT_EQ(CurrentTournament()->FileName(), Other);
    EXPECT_FALSE(CurrentTournament()->HasUnsavedChanges());
    EXPECT_EQ(Caption(), "KVT - other.kvt - Other");
}

TEST_F(TUnsavedTest, SaveAsFromTheQuestionPutsTheEditInTheNewFile) {
    TfrmMain& M = StartWithAFailedStore();
    UnsavedAnswer = TUnsavedChoice::SaveAs;
    const std::string Saved = Data.File("saved.kvt");
    // A Save As dialog cancelled keeps everything.
    {
        // An empty path makes the answerer reject the Save As dialog, so the close is given up.
        const TFileDialogAnswer Cancel({});
        M.close();
    }
    EXPECT_FALSE(Closed());
    EXPECT_EQ(Caption(), MarkedCaption);

    {
        // Each answerer lives only for its own close() call, so its timer cannot answer a dialog
        // that belongs to the other call.
        const TFileDialogAnswer Save(Saved);
        M.close();
    }
    EXPECT_TRUE(Closed());
    EXPECT_EQ(NameOnDisk(Saved), "Autumn League");
    EXPECT_EQ(Caption(), "KVT - saved.kvt - Autumn League");
    // The saved file heads the recent files, and the caption names it, so the tournament now
    // belongs to saved.kvt.
    EXPECT_EQ(M.Objects().StartUp().RecentFiles().front(), Saved);
    // Each of the two closes asks the question once.
    EXPECT_EQ(Messages, (std::vector<std::string>{Question, Question}));
}

// Both questions through the program's own boxes, answered by Return alone as a hurried user
// answers them: nothing is dropped, nothing replaced.
TEST_F(TUnsavedTest, ReturnKeepsTheChangesAndTheFileAnotherProgramWrote) {
    // With RealBoxes set, the questions come up as real QMessageBox dialogs, which the timer below
    // answers.
    RealBoxes = true;
    std::vector<QStringList> Buttons;
    QTimer Watch;
    // Each visible box has its button captions recorded, with the ampersands of accelerator keys
    // removed. Return is then pressed on the focused widget, or on the box if nothing has focus,
    // so the box answers as its default makes it.
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box || !Box->isVisible())
            return;
        QStringList Captions;
        for (QAbstractButton* B : Box->buttons())
            Captions << B->text().remove('&');
        Buttons.push_back(Captions);
        QWidget* Focused = Box->focusWidget();
        QTest::keyClick(Focused ? Focused : Box, Qt::Key_Return);
    });
    Watch.start(0);

    TfrmMain& M = StartWithAFailedStore();
    M.close();
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(CurrentTournament()->HasUnsavedChanges());
    // The close raises only one box. Its default keeps the changes, so the window stays open and
    // the mark stays.
    ASSERT_EQ(Buttons.size(), 1u);
    EXPECT_EQ(Buttons[0].size(), 4);
    for (const char* Caption : {"Try again", "Save as...", "Drop the changes", "Keep them"})
        EXPECT_TRUE(Buttons[0].contains(Caption)) << Caption;
    // The window is destroyed before the second scenario.
    Main.reset();

    // Another copy of the program wrote the file since this one opened it.
    fs::remove(League);
    WriteTestTournament(League, "Spring League");
    Start().OpenTournamentFile(League);
    // The file is rewritten behind the open tournament's back after it was read, so the next
    // commit finds it changed elsewhere.
    WriteTestTournament(League, "Written elsewhere", 5);
    Messages.clear();
    CurrentTournament()->SetName("Mine");
    // Commit asks before replacing the file. Return refuses, so the disk keeps the other program's
    // name, and the caption marks "Mine" as not saved.
    CurrentTournament()->Commit();
    EXPECT_EQ(Messages, std::vector<std::string>{"Another program changed the file " + League +
                                                 " since it was last read or written here. "
                                                 "Replace it with the tournament as it is here, "
                                                 "and lose that program's changes?"});
    EXPECT_EQ(NameOnDisk(League), "Written elsewhere");
    EXPECT_EQ(Caption(), "KVT - league.kvt - Mine (changes not saved)");
    // The watch is stopped by hand, because Watch is a local object that would otherwise go on
    // polling until the end of the test.
    Watch.stop();
}
