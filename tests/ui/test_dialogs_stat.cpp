// The statistic definition editor driven as the user does: OK enabled by the three names, the
// texts cut to their limits, a new statistic starting empty, a statistic in use keeping its
// type, and the definition as the file keeps it after a commit.

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

#include "SetupDialogsFixture.h"
#include "ui/dialogs/StatEditor.h"

namespace {

// Open builds a new dialog each time, replacing the earlier one. Prepare gets the statistic,
// whether it is new and whether it is in use.
class StatEditorTest : public SetupDialogsTest {
protected:
    void Open(TUserStat& Stat, bool NewStat, bool InUse) {
        Form = std::make_unique<TfrmEditStat>();
        Form->Prepare(Stat, NewStat, InUse);
        Show(Form.get());
    }
    // Fetches a type button by its id in the button group; the tests use ids 0 and 1.
    QRadioButton* TypeButton(int Index) const {
        return static_cast<QRadioButton*>(Form->TypeButtons->button(Index));
    }
    QRadioButton* CompletenessButton(int Index) const {
        return static_cast<QRadioButton*>(Form->CompletenessButtons->button(Index));
    }

    std::unique_ptr<TfrmEditStat> Form;
};

} // namespace

TEST_F(StatEditorTest, OKIsEnabledExactlyWhileTheThreeNamesAreFilled) {
    TUserStat Stat;
    Open(Stat, true, false);
    EXPECT_EQ(Form->windowTitle(), "New statistic");
    EXPECT_FALSE(Form->btOK->isEnabled());
    EXPECT_EQ(FocusName(), "cbxStatName");

    struct TStep {
        QLineEdit* Field;
        const char* Text;
        bool Enabled;
    };
    // Each step types into one field and gives the OK state that should follow. Going by these
    // steps, OK needs a name, a full name and a short name, and the default value plays no part.
    const std::vector<TStep> Steps = {
        {Form->cbxStatName->lineEdit(), "Shots on goal", false},
        {Form->edStatFull, "Shots on goal", false},
        {Form->edDefaultValue, "0", false},
        {Form->edStatShort, "SoG", true},
        {Form->edStatShort, "", false},
        {Form->edStatShort, "S", true},
        {Form->edStatFull, "", false},
        {Form->edStatFull, "Shots", true},
        {Form->cbxStatName->lineEdit(), "", false},
    };
    for (const TStep& Step : Steps) {
        Type(Step.Field, Step.Text);
        EXPECT_EQ(Form->btOK->isEnabled(), Step.Enabled)
            << Step.Field->objectName().toStdString() << " = " << Step.Text;
    }
    // Return while OK is disabled leaves the dialog open and writes nothing into Stat.
    QTest::keyClick(Form->edStatFull, Qt::Key_Return);
    EXPECT_TRUE(Form->isVisible()) << "a statistic with empty names cannot be confirmed";
    EXPECT_EQ(Stat.Name, "");
}

TEST_F(StatEditorTest, ANewStatisticIsWrittenWithItsTextsCutAndTheFileKeepsIt) {
    TUserStat Stat = UserStat("Old");
    // Passed as both new and in use, yet the type group stays enabled, because a new statistic is
    // not yet in any match.
    Open(Stat, true, true);
    EXPECT_EQ(Form->cbxStatName->currentText(), "") << "a new statistic starts empty";
    // The name combo offers two suggestions, and the second is shown as the plain text "capTable".
    ASSERT_EQ(Form->cbxStatName->count(), 2);
    EXPECT_EQ(Form->cbxStatName->itemText(1), "capTable") << "a suggestion is no label key";
    EXPECT_TRUE(TypeButton(0)->isChecked());
    EXPECT_TRUE(Form->rgType->isEnabled()) << "a new statistic is in no match";
    EXPECT_TRUE(CompletenessButton(0)->isChecked());
    EXPECT_FALSE(Form->chbMark->isChecked());

    // Each text is cut to its limit: 35 characters become 30 for the name and the full name,
    // "Saves!" becomes "Saves", and "12345" becomes "1234".
    Type(Form->cbxStatName, QString(35, 'n'));
    Type(Form->edStatFull, QString(35, 'f'));
    Type(Form->edStatShort, "Saves!");
    Type(Form->edDefaultValue, "12345");
    Click(TypeButton(1));
    Click(CompletenessButton(1));
    Click(Form->chbMark);
    Click(Form->btOK);
    EXPECT_EQ(Form->result(), QDialog::Accepted);

    // The editor wrote into Stat. Adding it to the player statistics and saving lets the checks
    // read it back from the file, where it sits at index 2.
    T.Options().PlayerStats().AddUserStat(Stat);
    T.Save();
    const auto Again = Reloaded();
    const TUserStat& Saved = Again->Options().PlayerStats().Items(2);
    EXPECT_EQ(Saved.Name, std::string(30, 'n'));
    EXPECT_EQ(Saved.FullName, std::string(30, 'f'));
    EXPECT_EQ(Saved.ShortName, "Saves");
    EXPECT_EQ(Saved.DefaultValue, "1234");
    // Type button 1 gives Precision 1, completeness button 1 gives Completeness 1, and the mark
    // gives AverageByDefault 1.
    EXPECT_EQ(Saved.Precision, 1);
    EXPECT_EQ(Saved.Completeness, 1);
    EXPECT_EQ(Saved.AverageByDefault, 1);
}

TEST_F(StatEditorTest, AStatisticInUseKeepsItsTypeAndCancelLeavesItUntouched) {
    TUserStat Stat = UserStat("Tackles");
    Stat.DefaultValue = "0";
    Stat.Precision = 1;
    Stat.AverageByDefault = 1;
    const TUserStat Before = Stat;
    // For a statistic that is in use, the type and completeness groups are disabled, so its type
    // cannot change.
    Open(Stat, false, true);
    EXPECT_EQ(Form->windowTitle(), "Edit statistic");
    EXPECT_EQ(Form->cbxStatName->currentText(), "Tackles");
    EXPECT_EQ(Form->edStatFull->text(), "Tackles");
    EXPECT_EQ(Form->edStatShort->text(), "Tac");
    EXPECT_EQ(Form->edDefaultValue->text(), "0");
    EXPECT_TRUE(TypeButton(1)->isChecked());
    EXPECT_TRUE(Form->chbMark->isChecked());
    EXPECT_TRUE(Form->btOK->isEnabled());
    EXPECT_FALSE(Form->rgType->isEnabled());
    EXPECT_FALSE(Form->rgCompleteness->isEnabled());

    Type(Form->edStatFull, "Tackles won");
    // Escape rejects the dialog, and the typed full name is not written.
    QTest::keyClick(Form->edStatFull, Qt::Key_Escape);
    EXPECT_EQ(Form->result(), QDialog::Rejected);
    EXPECT_EQ(Stat.FullName, Before.FullName);

    // Reopened as not in use, the type group is enabled. Return confirms, writes the new full name
    // and keeps the precision and the average mark.
    Open(Stat, false, false);
    EXPECT_TRUE(Form->rgType->isEnabled());
    Type(Form->edStatFull, "Tackles won");
    QTest::keyClick(Form->edStatFull, Qt::Key_Return);
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(Stat.FullName, "Tackles won");
    EXPECT_EQ(Stat.Precision, 1);
    EXPECT_EQ(Stat.AverageByDefault, 1);
}

TEST_F(StatEditorTest, ATextTheCodePageCannotHoldIsRefusedAndNothingIsWritten) {
    TUserStat Stat = UserStat("Shots");
    Open(Stat, false, false);
    Form->edStatFull->setFocus();
    Form->edStatFull->selectAll();
    // The key text replaces the whole full name. The test expects OK to refuse it with one error
    // that mentions the code page, and to write neither the full name nor the short name.
    SendKeyText(Form->edStatFull, QString::fromUtf8("Sch\u00fcsse \u4e2d"));
    Type(Form->edStatShort, "Sch");
    Click(Form->btOK);
    ASSERT_EQ(Boxes.Errors.size(), 1u);
    EXPECT_NE(Boxes.Errors[0].find("code page"), std::string::npos) << Boxes.Errors[0];
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Stat.FullName, "Shots");
    EXPECT_EQ(Stat.ShortName, "Sho");
}

TEST_F(StatEditorTest, TabWalksTheFieldsInReadingOrderAndTheEntryPointReportsOK) {
    TUserStat Stat = UserStat("Shots");
    Stat.Precision = 1;
    Open(Stat, false, false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(FocusName(), "cbxStatName");
    // Tab enters each choice on its checked button.
    ExpectTabRound({"cbxStatName", "edStatFull", "edStatShort", "edDefaultValue", "rgType1",
                    "rgCompleteness0", "chbMark", "btOK", "btCancel"});

    // EditStatDefinition opens the editor modally. The timer changes the short name and confirms,
    // and the call returns true after OK.
    QTimer::singleShot(0, [] {
        auto* Shown = qobject_cast<TfrmEditStat*>(QApplication::activeModalWidget());
        ASSERT_NE(Shown, nullptr);
        Type(Shown->edStatShort, "Sh");
        Click(Shown->btOK);
    });
    EXPECT_TRUE(EditStatDefinition(Stat, false, true));
    EXPECT_EQ(Stat.ShortName, "Sh");
}
