// A letter the code page cannot hold, typed into a field of a set-up dialog, an editor or a
// search view: the box names the field by its caption and quotes the text as typed, and the
// window shows the field's page with the focus on it. Nothing is stored, no search starts.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "AppDialogsFixture.h"
#include "model/Tables.h"
#include "model/UserStats.h"
#include "stats/Standings.h"
#include "ui/dialogs/FixtureMaker.h"
#include "ui/dialogs/MediaSourceDialogs.h"
#include "ui/dialogs/MyStatsDialogs.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/dialogs/StageEditors.h"
#include "ui/dialogs/StatEditor.h"
#include "ui/dialogs/TourOptionsDialog.h"
#include "ui/editors/CorrectionEditors.h"
#include "ui/editors/TableEditor.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/views/SearchViews.h"

namespace {

// The text typed into every field; Refusal quotes it unchanged in the expected message.
const QString Typed = QString::fromUtf8("St\u00e4dte");

// The exact message expected in Services.Errors for a field with the given caption.
std::string Refusal(const std::string& Caption) {
    return "The text \"St\u00e4dte\" in the field \"" + Caption +
           "\" holds a character that the program's code page cannot store.";
}

// A shown dialog, the field to type into, the page to leave it for, and the step that stores.
struct TOpened {
    // Owns the dialog, so each case's dialog is destroyed when its TOpened goes out of scope.
    std::unique_ptr<QWidget> Form;
    QWidget* Field = nullptr;
    // FieldPage, Pages and OtherPage are set only for tabbed dialogs. With Pages null, the page
    // switch and the page check are skipped.
    QWidget* FieldPage = nullptr;
    QTabWidget* Pages = nullptr;
    // The page shown before storing, so the refusal has to bring FieldPage back.
    QWidget* OtherPage = nullptr;
    // Presses the confirming button; set by Opened.
    std::function<void()> Store;
    // Checks that nothing was stored or started.
    std::function<void()> NothingDone;
};

class CodePageFieldsTest : public AppDialogsTest {
protected:
    // The editors and the views find the tournament as the program's windows do.
    CodePageFieldsTest() { SetFrameTournament(&T); }
    // Clears the frame tournament so that no later test finds this fixture's T.
    ~CodePageFieldsTest() override { SetFrameTournament(nullptr); }

    // Shows the form before the TOpened takes ownership. Callers take a reference to the form
    // first, because the unique_ptr is moved in here and they still use its widgets afterwards.
    template <class F> TOpened Opened(std::unique_ptr<F> Form, QWidget* Field, QPushButton* OK) {
        Show(Form.get());
        TOpened O;
        O.Field = Field;
        O.Store = [OK] { Click(OK); };
        O.Form = std::move(Form);
        return O;
    }
    static void TypeInto(QWidget* Field, const QString& Text) {
        auto* Combo = qobject_cast<QComboBox*>(Field);
        // For an editable combo box the keys go to its line edit, which is where the focus lands.
        QWidget* Target = Combo ? static_cast<QWidget*>(Combo->lineEdit()) : Field;
        Target->setFocus();
        // Selecting everything first makes the typed text replace what the field held, so the
        // quoted text is exactly Typed.
        if (auto* Edit = qobject_cast<QLineEdit*>(Target))
            Edit->selectAll();
        if (auto* Memo = qobject_cast<QPlainTextEdit*>(Target))
            Memo->selectAll();
        SendKeyText(Target, Text);
    }
    static bool HasFocus(const QWidget* Field) {
        const QWidget* Focus = QApplication::focusWidget();
        // The focus may be on a child of the field, such as a combo box's line edit.
        return Focus && (Focus == Field || Field->isAncestorOf(Focus));
    }
    // A search view over the test's folder, so that the search would start; Field picks the
    // criterion typed into.
    template <class F> TOpened OpenedSearch(QLineEdit* F::*Field) {
        std::unique_ptr<QWidget> Form(OpenSelectorFrameForm<F>());
        auto* Frame = static_cast<F*>(static_cast<TStdForm*>(Form.get())->GetFrame());
        // With a real folder to search, pressing Search would start a search unless the refusal
        // stops it.
        Frame->edSearchDir->setText(QString::fromStdString(Folder.File("")));
        TOpened O = Opened(std::move(Form), Frame->*Field, Frame->btSearch);
        // Checks that no search is running and Search is still enabled. WaitForSearch then ensures
        // that no search outlives the case.
        O.NothingDone = [Frame] {
            EXPECT_FALSE(Frame->Running());
            EXPECT_TRUE(Frame->btSearch->isEnabled());
            Frame->WaitForSearch();
        };
        return O;
    }
};

} // namespace

TEST_F(CodePageFieldsTest, TheBoxNamesTheFieldQuotesTheTextAndTheFieldTakesTheFocus) {
    TStage* League = Stage("League");
    TUserStat Stat = UserStat("Shots");
    TMyStat Mine;
    Mine.ShortName = "Sco";
    Mine.FullName = "Scored";
    auto* GroupB = static_cast<TRoundRobinStage*>(Stage("Group B"));
    TTableCorrection Correction;
    Correction.Team = Team("Ajax");
    Correction.Points = 3;
    // Compared after all the cases, both in memory and in the reloaded tournament, so the refusals
    // are shown to have stored nothing to file either.
    const std::string Before = T.Name();
    struct TCase {
        const char* Name;
        std::function<TOpened()> Open;
        std::string Caption;
    };
    const std::vector<TCase> Cases = {
        {"options: the name, OK pressed on the last page",
         [&] {
             auto Form = std::make_unique<TfrmTourOptions>(T, true);
             Form->Prepare();
             TfrmTourOptions& F = *Form;
             TOpened O = Opened(std::move(Form), F.edName, F.btOK);
             O.Pages = F.pcOptions;
             O.FieldPage = F.tsGeneral;
             O.OtherPage = F.tsNames;
             return O;
         },
         "Name"},
        {"options: the information, OK pressed on the statistics page",
         [&] {
             auto Form = std::make_unique<TfrmTourOptions>(T, true);
             Form->Prepare();
             TfrmTourOptions& F = *Form;
             TOpened O = Opened(std::move(Form), F.meInfo, F.btOK);
             O.Pages = F.pcOptions;
             O.FieldPage = F.tsGeneral;
             O.OtherPage = F.tsStats;
             return O;
         },
         "Information"},
        {"options: the game structure on the rules page, left for the first page",
         [&] {
             auto Form = std::make_unique<TfrmTourOptions>(T, true);
             Form->Prepare();
             TfrmTourOptions& F = *Form;
             // The rules page is shown first so that its combo box can take the keys; the general
             // page is shown before OK.
             ShowPage(F.pcOptions, F.tsRules);
             TOpened O = Opened(std::move(Form), F.cbxGameStructure, F.btOK);
             O.Pages = F.pcOptions;
             O.FieldPage = F.tsRules;
             O.OtherPage = F.tsGeneral;
             return O;
         },
         "Game structure"},
        {"settings: the font, OK pressed on the last page",
         [&] {
             auto Form = std::make_unique<TfrmSettings>(*Settings);
             Form->Prepare();
             TfrmSettings& F = *Form;
             TOpened O = Opened(std::move(Form), F.edFont, F.btOK);
             O.Pages = F.pcPersonalSettings;
             // The font field is on the first page, and the last page is shown before OK.
             O.FieldPage = F.pcPersonalSettings->widget(0);
             O.OtherPage = F.pcPersonalSettings->widget(F.pcPersonalSettings->count() - 1);
             return O;
         },
         "Font"},
        {"stage editor: the game structure",
         [&] {
             std::unique_ptr<TEditStageForm> Form = CreateStageEditor(*League);
             Form->Prepare(*League);
             TEditStageForm& F = *Form;
             return Opened(std::move(Form), F.cbxGameStructure, F.btOK);
         },
         "Game structure"},
        {"statistic editor: the full name",
         [&] {
             auto Form = std::make_unique<TfrmEditStat>();
             Form->Prepare(Stat, false, false);
             TfrmEditStat& F = *Form;
             return Opened(std::move(Form), F.edStatFull, F.btOK);
         },
         "Full name"},
        {"user statistic editor: the comment",
         [&] {
             auto Form = std::make_unique<TfrmEditMyStat>(T.Options().PlayerStats());
             Form->Prepare(false, Mine);
             TfrmEditMyStat& F = *Form;
             return Opened(std::move(Form), F.meComment, F.btOK);
         },
         "Comment"},
        {"link editor: the comment",
         [&] {
             auto Form = std::make_unique<TfrmEditLink>();
             Form->Prepare(false, {"https://www.uefa.com/", "UEFA", ""});
             TfrmEditLink& F = *Form;
             return Opened(std::move(Form), F.edComment, F.btOK);
         },
         "Comment"},
        {"team search: the short name",
         [&] { return OpenedSearch(&TSearchTeamFrame::edSearchShortname); }, "Short name"},
        {"player search: the short name",
         [&] { return OpenedSearch(&TSearchPlayerFrame::edSearchShortname); }, "Short name"},
        {"player search: the first name",
         [&] { return OpenedSearch(&TSearchPlayerFrame::edSearchFirstName); }, "First name"},
        {"player search: the surname",
         [&] { return OpenedSearch(&TSearchPlayerFrame::edSearchSurname); }, "Surname"},
        {"table editor: the comment, the rows sound",
         [&] {
             auto Form = std::make_unique<TfrmTableEdit>();
             // One sound standings row, so the comment is the only thing left to refuse.
             Form->Prepare({TStandingsRow{Team("Ajax")}}, *GroupB);
             TfrmTableEdit& F = *Form;
             TOpened O = Opened(std::move(Form), F.meComment, F.btSave);
             // A refused save leaves the group without a table.
             O.NothingDone = [&] { EXPECT_EQ(GroupB->Table, nullptr); };
             return O;
         },
         "Comment"},
        {"points correction: the comment",
         [&] {
             auto Form = std::make_unique<TfrmTableCorrection>();
             Form->Prepare(Correction);
             TfrmTableCorrection& F = *Form;
             TOpened O = Opened(std::move(Form), F.meComment, F.btOK);
             // The correction's comment stays empty because nothing is written back.
             O.NothingDone = [&] { EXPECT_EQ(Correction.Comment, ""); };
             return O;
         },
         "Comment"},
        {"fixture maker: the time of the days set",
         [&] {
             std::unique_ptr<TfrmFixtureMaker> Form(CreateForm<TfrmFixtureMaker>());
             Form->Prepare(T);
             TfrmFixtureMaker& F = *Form;
             // The Set dates button is the storing step. Including all days and showing the dates
             // page first means that pressing it would otherwise set dates.
             TOpened O = Opened(std::move(Form), F.edTime, F.btSetDates);
             Click(F.btIncludeAll);
             ShowPage(F.pcMaker, F.tsDates);
             // There are days to set, but none were set.
             O.NothingDone = [&F] {
                 EXPECT_GT(F.DayCount(), 0);
                 EXPECT_EQ(F.Days().size(), 0u);
             };
             return O;
         },
         "Time"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Cleared for each case, so each case must produce exactly one refusal.
        Services.Errors.clear();
        TOpened O = C.Open();
        TypeInto(O.Field, Typed);
        // Tabbed dialogs leave the field's page before storing.
        if (O.Pages)
            ShowPage(O.Pages, O.OtherPage);
        O.Store();
        // Lets the queued page and focus changes caused by the refusal take effect before they are
        // checked.
        QApplication::processEvents();
        EXPECT_EQ(Services.Errors, std::vector<std::string>{Refusal(C.Caption)});
        // The dialog stays open after the refusal.
        EXPECT_TRUE(O.Form->isVisible());
        if (O.Pages) {
            EXPECT_EQ(O.Pages->currentWidget(), O.FieldPage);
        }
        EXPECT_TRUE(HasFocus(O.Field)) << FocusName();
        if (O.NothingDone)
            O.NothingDone();
    }
    // After all the cases the model is unchanged: the tournament name, the stage's own game
    // structure, the statistic, the user statistic and the saved tournament.
    EXPECT_EQ(T.Name(), Before);
    EXPECT_EQ(League->OwnGameStructure, nullptr);
    EXPECT_EQ(Stat.FullName, "Shots");
    EXPECT_EQ(Mine.Comment, "");
    EXPECT_EQ(Reloaded()->Name(), Before);
}

// A stage renamed in the tree to a name the code page cannot hold keeps its name.
TEST_F(CodePageFieldsTest, AStageRenamedInTheTreeIsRefusedByTheNameOfThePage) {
    TfrmTourOptions Form(T, true);
    Form.Prepare();
    Show(&Form);
    ShowPage(Form.pcOptions, Form.tsStages);
    // The Cup stage's node, found at any depth of the tree.
    QTreeWidgetItem* Node =
        Form.tvStages->findItems("Cup", Qt::MatchExactly | Qt::MatchRecursive).front();
    // Editing the item's text is enough to trigger the check; no button is pressed.
    Node->setText(0, Typed);
    // The refusal names the field by the page caption, "Stages".
    EXPECT_EQ(Services.Errors, std::vector<std::string>{Refusal("Stages")});
    // The node's text is put back, and the stage keeps its short name.
    EXPECT_EQ(Node->text(0), "Cup");
    EXPECT_EQ(Stage("Cup")->ShortName(), "Cup");
    EXPECT_TRUE(HasFocus(Form.tvStages)) << FocusName();
    // Closes the dialog without storing.
    Form.reject();
}
