// The settings dialog driven as the user does: OK writes every key of "kvt.ini" with its exact
// word, the stored values come back into the controls, and Cancel or a refused text write
// nothing.

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QTimer>
#include <fstream>

#include "AppDialogsFixture.h"
#include "model/IniFile.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/dialogs/SettingsDialog.h"

namespace {

// Fixture that puts the settings dialog over the fixture's Settings object. Each check reads that
// object's whole ini text back, so a test sees every key that was written, not just the one it
// changed.
class SettingsDialogTest : public AppDialogsTest {
protected:
    // Builds a new dialog on each call and drops the earlier one, which is why the cancel test can
    // reopen it in a loop. Prepare runs before Show, so the controls already hold the stored
    // values when the dialog appears.
    void Open() {
        Form = std::make_unique<TfrmSettings>(*Settings);
        Form->Prepare();
        Show(Form.get());
    }
    // Looks up a tab page by its object name inside the page control, so the tests pick pages by
    // name and do not depend on tab order.
    QWidget* PageNamed(const char* Name) const {
        return Form->pcPersonalSettings->findChild<QWidget*>(Name);
    }
    QAbstractButton* Radio(QButtonGroup* Group, int Index) const { return Group->button(Index); }
    // The raw ini text. It is compared byte for byte with IniText's output, so section order, key
    // order and the CRLF endings all count.
    std::string Ini() const { return Settings->IniFile().GetText(); }

    std::unique_ptr<TfrmSettings> Form;
};

// Every key in the order of the dialog's pages, with the words the user's choices give.
std::string IniText(const std::vector<std::pair<std::string, std::vector<std::string>>>& S) {
    // Each section becomes "[Name]" and then its lines, each ending in CRLF. A blank line goes
    // before every section except the first. Example: {{"A",{"x=1"}},{"B",{}}} gives
    // "[A]\r\nx=1\r\n\r\n[B]\r\n".
    std::string Text;
    for (const auto& [Section, Lines] : S) {
        if (!Text.empty())
            Text += "\r\n";
        Text += "[" + Section + "]\r\n";
        for (const std::string& Line : Lines)
            Text += Line + "\r\n";
    }
    return Text;
}

} // namespace

// Starting from an empty file, pressing only OK must write every key with its default word. This
// shows the dialog writes all keys, not just the ones the user changed.
TEST_F(SettingsDialogTest, OKWritesEveryKeyWithItsDefaultWordOverAnEmptyFile) {
    ASSERT_EQ(Ini(), "");
    Open();
    EXPECT_EQ(Form->windowTitle(), "Settings");
    EXPECT_EQ(Form->pcPersonalSettings->currentIndex(), 0);
    // Whether the dialog closed is checked before the file contents, so a dialog that stayed open
    // fails first.
    Click(Form->btOK);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(
        Ini(),
        IniText({{"General",
                  {"Font=Tahoma", "TranslationFile=default.lng",
                   "SecondaryTranslation=", "DisplaySplashScreen=Yes", "Navigation=Web"}},
                 {"TourOptions", {"StageTreeExpanded=Yes"}},
                 {"MatchEditor",
                  {"GoalEditingDir=None", "BookingEditingDir=None", "MissedPenEditingDir=None",
                   "PenShootoutEditingDir=None", "LineUpEditingDir=None",
                   "PlayerStatsEditingDir=None", "TeamStatsEditingDir=None"}},
                 {"MatchGrid",
                  {"EditorSuggestions=AutoComplete", "MatchesInCell=All", "ShowNewMatch=No",
                   "ExtendedPopupMenu=No"}},
                 {"Tables", {"TableEditingDir=None"}},
                 {"TeamByPlayersByMatches", {"ShowOpponentNames=No"}},
                 {"Collection", {"MergeRules=FD~S"}},
                 {"Style", {"LocationListStyle=List"}}}));
}

// Every control on every page is changed once, and each must write the word the expected text
// gives it.
TEST_F(SettingsDialogTest, EveryControlTheUserChangesWritesItsWord) {
    Open();
    Type(Form->edFont, "Arial");
    Type(Form->edTranslationFile, "russian.lng");
    Type(Form->edSecondaryTranslation, "extra.lng");
    Click(Form->chbDisplaySplashScreen);
    Click(Radio(Form->rgNavigation, 0));
    ShowPage(Form->pcPersonalSettings, PageNamed("tsTourOptions"));
    Click(Form->chbStageTreeExpanded);
    ShowPage(Form->pcPersonalSettings, PageNamed("tsMatchEditor"));
    // Each pair is a combo and the index to choose. Going by the expected words, index 1 writes
    // Right, index 2 writes Down, and the untouched index 0 writes None.
    const std::vector<std::pair<QComboBox*, int>> Directions = {
        {Form->cbxGoals, 1},           {Form->cbxBookings, 2}, {Form->cbxMissedPenalties, 1},
        {Form->cbxPenaltyShootout, 2}, {Form->cbxLineUp, 2},   {Form->cbxPlayerStats, 1},
        {Form->cbxTeamStats, 2}};
    for (const auto& [Combo, Index] : Directions)
        Choose(Combo, Index);
    EXPECT_EQ(Form->cbxGoals->currentText(), "Right");
    EXPECT_EQ(Form->cbxBookings->currentText(), "Down");
    Click(Radio(Form->rgEditorSuggestions, 2));
    ShowPage(Form->pcPersonalSettings, PageNamed("tsMatchGrid"));
    Click(Radio(Form->rgMatchesInCell, 1));
    Click(Form->chbShowNewMatch);
    Click(Form->chbExtendedPopupMenu);
    ShowPage(Form->pcPersonalSettings, PageNamed("tsTables"));
    Choose(Form->cbxTableEditor, 2);
    ShowPage(Form->pcPersonalSettings, PageNamed("tsTByPByM"));
    Click(Form->chbTByPByMShowOpponentNames);
    ShowPage(Form->pcPersonalSettings, PageNamed("tsCollection"));
    Click(Radio(Form->rgMergeRules, 3));
    ShowPage(Form->pcPersonalSettings, PageNamed("tsStyle"));
    Click(Radio(Form->rgLocationListStyle, 0));
    // Nothing is written back until OK. WebNavigation still gives the stored default even though
    // the Classic radio was clicked.
    EXPECT_TRUE(Settings->WebNavigation()) << "nothing is taken before OK";

    Click(Form->btOK);
    EXPECT_EQ(
        Ini(),
        IniText({{"General",
                  {"Font=Arial", "TranslationFile=russian.lng", "SecondaryTranslation=extra.lng",
                   "DisplaySplashScreen=No", "Navigation=Classic"}},
                 {"TourOptions", {"StageTreeExpanded=No"}},
                 {"MatchEditor",
                  {"GoalEditingDir=Right", "BookingEditingDir=Down", "MissedPenEditingDir=Right",
                   "PenShootoutEditingDir=Down", "LineUpEditingDir=Down",
                   "PlayerStatsEditingDir=Right", "TeamStatsEditingDir=Down"}},
                 {"MatchGrid",
                  {"EditorSuggestions=List", "MatchesInCell=Home", "ShowNewMatch=Yes",
                   "ExtendedPopupMenu=Yes"}},
                 {"Tables", {"TableEditingDir=Down"}},
                 {"TeamByPlayersByMatches", {"ShowOpponentNames=Yes"}},
                 {"Collection", {"MergeRules=F~S"}},
                 {"Style", {"LocationListStyle=Tree"}}}));
    // After OK the settings object answers from the new words: Navigation=Classic and
    // LocationListStyle=Tree.
    EXPECT_FALSE(Settings->WebNavigation()) << "the display choices are read again";
    EXPECT_TRUE(Settings->TreeLocationList());
}

// Words taken from the stored text are shown as they are. A missing key, a word in the wrong case
// ("home", "no") and an unknown word ("Off", "X") all show that control's default choice.
TEST_F(SettingsDialogTest, TheStoredWordsComeBackAndUnknownWordsShowTheDefaults) {
    Settings->IniFile().SetText("[General]\r\nFont=Verdana\r\nTranslationFile=ru.lng\r\n"
                                "DisplaySplashScreen=no\r\nNavigation=Classic\r\n"
                                "[MatchEditor]\r\nLineUpEditingDir=Down\r\n"
                                "[MatchGrid]\r\nEditorSuggestions=Off\r\nMatchesInCell=home\r\n"
                                "ShowNewMatch=Yes\r\n[Collection]\r\nMergeRules=X\r\n"
                                "[Style]\r\nLocationListStyle=Tree\r\n");
    Open();
    EXPECT_EQ(Form->edFont->text(), "Verdana");
    EXPECT_EQ(Form->edTranslationFile->text(), "ru.lng");
    EXPECT_EQ(Form->edSecondaryTranslation->text(), "");
    // "no" is not the exact word "No", so the splash-screen box stays checked.
    EXPECT_TRUE(Form->chbDisplaySplashScreen->isChecked()) << "only the word No turns it off";
    EXPECT_EQ(CheckedIndex(Form->rgNavigation), 0);
    EXPECT_TRUE(Form->chbStageTreeExpanded->isChecked());
    EXPECT_EQ(Form->cbxLineUp->currentIndex(), 2);
    EXPECT_EQ(Form->cbxGoals->currentIndex(), 0);
    EXPECT_EQ(CheckedIndex(Form->rgEditorSuggestions), 0);
    EXPECT_EQ(CheckedIndex(Form->rgMatchesInCell), 0) << "the words are case-sensitive";
    EXPECT_TRUE(Form->chbShowNewMatch->isChecked());
    // MergeRules=X is unknown, so the default choice is shown, and the test expects it at index 4.
    EXPECT_EQ(CheckedIndex(Form->rgMergeRules), 4);
    EXPECT_EQ(CheckedIndex(Form->rgLocationListStyle), 0);
}

// Both ways out, the Cancel button and Escape, run the same edits. After each, the file must equal
// its text from before the dialog opened.
TEST_F(SettingsDialogTest, CancelAndEscapeWriteNothing) {
    Settings->IniFile().SetText("[General]\r\nFont=Verdana\r\n");
    const std::string Before = Ini();
    for (const bool ByEscape : {false, true}) {
        Open();
        Type(Form->edFont, "Arial");
        Click(Form->chbDisplaySplashScreen);
        Click(Radio(Form->rgNavigation, 0));
        // Escape is sent to the focused font field, so it reaches the dialog from inside an editor
        // and not from the dialog itself.
        if (ByEscape)
            QTest::keyClick(Form->edFont, Qt::Key_Escape);
        else
            Click(Form->btCancel);
        EXPECT_FALSE(Form->isVisible());
        EXPECT_EQ(Ini(), Before);
    }
}

// A refused font name stops OK before any write. The splash-screen change made earlier is not
// saved either, the dialog stays open, and exactly one error is reported.
TEST_F(SettingsDialogTest, AFontNameOutsideTheCodePageIsRefusedBeforeAnythingIsWritten) {
    Open();
    Click(Form->chbDisplaySplashScreen);
    // Selecting all first means the key text replaces the default font name, as typing it would.
    Form->edFont->setFocus();
    Form->edFont->selectAll();
    SendKeyText(Form->edFont, QString::fromUtf8("\xE5\xAE\x8B\xE4\xBD\x93")); // SimSun's name
    Click(Form->btOK);
    ASSERT_EQ(Services.Errors.size(), 1u);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Ini(), "");
}

// Both the browse button and the font button fill their fields from a modal dialog that a
// single-shot timer answers.
TEST_F(SettingsDialogTest, BrowseTakesTheFileNameWithoutItsFolderAndChangeTheFontFamily) {
    // Writes a real file into the fixture's folder so the file dialog has something to select.
    std::ofstream(Folder.File("russian.lng")) << "[Messages]\n";
    Open();
    // The timer fires once Click has entered the file dialog's modal loop. There it picks the file
    // and accepts.
    QTimer::singleShot(0, [] {
        auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        Dialog->selectFile("russian.lng");
        static_cast<QDialog*>(Dialog)->accept();
    });
    Click(Form->btBrowse2);
    // Only the bare file name is kept, with no folder. The second browse button fills only the
    // secondary field and leaves the main translation at its default.
    EXPECT_EQ(Form->edSecondaryTranslation->text(), "russian.lng");
    EXPECT_EQ(Form->edTranslationFile->text(), "default.lng");

    QString Family;
    // Family is captured by reference. The timer fills it inside the modal loop, before the checks
    // below read it.
    QTimer::singleShot(0, [&Family] {
        auto* Dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        Family = Dialog->currentFont().family();
        Dialog->accept();
    });
    Click(Form->btFont);
    EXPECT_FALSE(Family.isEmpty());
    EXPECT_EQ(Form->edFont->text(), Family);
}

// Tab from the font field goes through every control in reading order. It enters the navigation
// group at button 0 and ends on the tab bar, which closes the round.
TEST_F(SettingsDialogTest, TabWalksTheGeneralPageInReadingOrder) {
    Open();
    Form->edFont->setFocus();
    ExpectTabRound({"edFont", "btFont", "edTranslationFile", "btBrowse1", "edSecondaryTranslation",
                    "btBrowse2", "chbDisplaySplashScreen", "rgNavigation0", "btOK", "btCancel",
                    "qt_tabwidget_tabbar"});
}
