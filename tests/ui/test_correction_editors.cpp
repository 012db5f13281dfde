// The points corrections of the hand-built round robin (StandingsFixture.h), driven with keys
// and clicks: one correction's dialog with its range, its OK and its kept values, and the list
// that adds, edits and deletes through it.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StandingsFixture.h"
#include "ui/base/QtText.h"
#include "ui/editors/CorrectionEditors.h"
#include "ui/forms/DatePicker.h"

namespace {

// Each test works on the fixture's round robin and its Group. Questions the editors ask, such as
// the delete confirmation, go to Answers, which records their text and returns its Answer field.
class CorrectionEditorsTest : public StandingsTest {
protected:
    CorrectionEditorsTest() {
        // A fixed confirmation text with one %s makes the recorded question predictable: for the
        // row "08.03.2024, A, -1" it becomes "Delete 08.03.2024, A, -1?".
        Texts.SetText("msgReallyDeleteItem", "Delete %s?");
        SetUiServices(&Answers);
    }
    // Answers is destroyed with the fixture, so the services are pointed back at the fixture's Ui
    // before any later test can reach them.
    ~CorrectionEditorsTest() override { SetUiServices(&Ui); }

    // Focus goes to the up-down field first so that the key clicks land there. Each Key_Up or
    // Key_Down moves the points by one and stops at the ends of the range.
    static void Step(TfrmTableCorrection& Dialog, Qt::Key Key, int Times) {
        Dialog.edCorrection->setFocus();
        for (int I = 0; I < Times; ++I)
            QTest::keyClick(Dialog.edCorrection, Key);
    }
    // The next correction dialog, once its modal loop runs, is handed to Drive.
    static void WhenTheCorrectionDialogShows(std::function<void(TfrmTableCorrection&)> Drive) {
        // A zero-delay timer fires only once an event loop runs, and that loop is the modal loop
        // of the dialog the next click opens, so this must be armed before that click. If Drive
        // does not confirm, the dialog stays open; rejecting it ends the loop so that the click
        // returns instead of blocking the test. ASSERT_NE here leaves only the lambda.
        QTimer::singleShot(0, [Drive] {
            auto* Dialog = qobject_cast<TfrmTableCorrection*>(QApplication::activeModalWidget());
            ASSERT_NE(Dialog, nullptr);
            Drive(*Dialog);
            if (Dialog->isVisible())
                Dialog->reject();
        });
    }
    // Reads the list box rows from top to bottom as std::string, so that whole lists, order
    // included, can be compared.
    std::vector<std::string> ListLines(const TfrmTableCorrectionList& List) const {
        std::vector<std::string> Lines;
        for (int I = 0; I < List.lbxCorrections->count(); ++I)
            Lines.push_back(FromQString(List.lbxCorrections->item(I)->text()));
        return Lines;
    }

    TAnsweringUi Answers;
};

} // namespace

TEST_F(CorrectionEditorsTest, ANewCorrectionNeedsPointsAndKeepsToTheRange) {
    TTableCorrection Correction;
    TfrmTableCorrection Dialog;
    Dialog.Prepare(Correction);
    Dialog.show();
    // Every team, the first chosen for a correction without one.
    EXPECT_EQ(Dialog.cbxTeam->count(), 5);
    EXPECT_EQ(Dialog.cbxTeam->currentText(), "A");
    EXPECT_EQ(Dialog.edCorrection->text(), "0");
    // Zero points is no correction, so OK stays disabled until the value leaves 0.
    EXPECT_FALSE(Dialog.btOK->isEnabled());
    // The date starts unknown, while the picker's default date is 10 March 2024.
    EXPECT_EQ(Dialog.dtpDate->GetDate(), UnknownDate);
    EXPECT_EQ(Dialog.dtpDate->GetDefaultDate(), (TPackedDate{2024, 3, 10}));

    Step(Dialog, Qt::Key_Up, 1);
    EXPECT_EQ(Dialog.edCorrection->text(), "1");
    EXPECT_TRUE(Dialog.btOK->isEnabled());
    Step(Dialog, Qt::Key_Down, 1);
    EXPECT_FALSE(Dialog.btOK->isEnabled());
    // The range is -30 to 30. From 0, 40 steps down stop at -30, 70 steps up from there stop at
    // 30, and 27 steps down leave 3, which are the points checked below.
    Step(Dialog, Qt::Key_Down, 40);
    EXPECT_EQ(Dialog.edCorrection->text(), "-30");
    Step(Dialog, Qt::Key_Up, 70);
    EXPECT_EQ(Dialog.edCorrection->text(), "30");
    Step(Dialog, Qt::Key_Down, 27);

    Dialog.cbxTeam->setFocus();
    // One Down in the team box moves the choice from A to the next team, B.
    QTest::keyClick(Dialog.cbxTeam, Qt::Key_Down);
    Dialog.dtpDate->Select(TPackedDate{2024, 3, 9});
    Dialog.meComment->setFocus();
    QTest::keyClicks(Dialog.meComment, "Late kick-off");
    // OK writes the team, points, date and comment back into Correction.
    QTest::mouseClick(Dialog.btOK, Qt::LeftButton);
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Correction.Team, B);
    EXPECT_EQ(Correction.Points, 3);
    EXPECT_EQ(Correction.Date, (TPackedDate{2024, 3, 9}));
    EXPECT_EQ(Correction.Comment, "Late kick-off");
}

TEST_F(CorrectionEditorsTest, CancelLeavesTheCorrectionAsItWas) {
    // The group's first stored correction: team A, -1 points, comment "ineligible player".
    TTableCorrection& Stored = *Group->Corrections.Items(0);
    TfrmTableCorrection Dialog;
    Dialog.Prepare(Stored);
    Dialog.show();
    EXPECT_EQ(Dialog.cbxTeam->currentText(), "A");
    EXPECT_EQ(Dialog.edCorrection->text(), "-1");
    EXPECT_EQ(Dialog.meComment->toPlainText(), "ineligible player");
    // Every field is changed before Escape, so the unchanged values below show that a rejected
    // dialog writes nothing back.
    Step(Dialog, Qt::Key_Down, 2);
    QTest::keyClick(Dialog.cbxTeam, Qt::Key_Down);
    QTest::keyClick(Dialog.meComment, Qt::Key_A);
    QTest::keyClick(Dialog.edCorrection, Qt::Key_Escape);
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Stored.Team, A);
    EXPECT_EQ(Stored.Points, -1);
    EXPECT_EQ(Stored.Comment, "ineligible player");
}

// A correction the up-down cannot show is shown as stored and kept until the user steps.
TEST_F(CorrectionEditorsTest, AStoredCorrectionBeyondTheRangeIsKeptUnlessChanged) {
    // -45 lies outside the up-down's range of -30 to 30.
    TTableCorrection Correction;
    Correction.Team = C;
    Correction.Points = -45;
    TfrmTableCorrection Dialog;
    Dialog.Prepare(Correction);
    EXPECT_EQ(Dialog.edCorrection->text(), "-45");
    EXPECT_TRUE(Dialog.btOK->isEnabled());
    // Left untouched, the out-of-range value counts as non-zero and is written back as it was.
    QTest::mouseClick(Dialog.btOK, Qt::LeftButton);
    EXPECT_EQ(Correction.Points, -45);

    Dialog.Prepare(Correction);
    // One step up shows -29, which is the lower end -30 plus one, and on OK that value replaces
    // -45.
    Step(Dialog, Qt::Key_Up, 1);
    EXPECT_EQ(Dialog.edCorrection->text(), "-29");
    QTest::mouseClick(Dialog.btOK, Qt::LeftButton);
    EXPECT_EQ(Correction.Points, -29);
}

TEST_F(CorrectionEditorsTest, WithoutATeamNothingCanBeConfirmed) {
    // With an empty tournament as the frame tournament, the team box has no entries.
    TTournament Empty;
    SetFrameTournament(&Empty);
    TTableCorrection Correction;
    TfrmTableCorrection Dialog;
    Dialog.Prepare(Correction);
    Step(Dialog, Qt::Key_Up, 3);
    EXPECT_EQ(Dialog.cbxTeam->count(), 0);
    EXPECT_FALSE(Dialog.btOK->isEnabled());
    // Return does not confirm while OK is disabled, so Correction keeps its null team and 0
    // points, even though 3 was stepped in.
    QTest::keyClick(Dialog.edCorrection, Qt::Key_Return);
    EXPECT_EQ(Correction.Team, TTeam::Null());
    EXPECT_EQ(Correction.Points, 0);
    // Restores the fixture's tournament for the following tests.
    SetFrameTournament(&Tournament);
}

TEST_F(CorrectionEditorsTest, TheListAddsEditsAndDeletesInDateOrder) {
    TfrmTableCorrectionList List;
    List.Prepare(Group->Corrections);
    List.show();
    // Each row reads the date, the team and the signed points, and the rows are ordered by date.
    EXPECT_EQ(ListLines(List), std::vector<std::string>{"08.03.2024, A, -1"});

    // A new one that is cancelled is not added.
    WhenTheCorrectionDialogShows([this](TfrmTableCorrection& D) { Step(D, Qt::Key_Up, 2); });
    // The armed lambda steps the points but never presses OK, so the helper rejects the dialog and
    // nothing is added.
    QTest::mouseClick(List.btAdd, Qt::LeftButton);
    EXPECT_EQ(Group->Corrections.Count(), 1);

    // Team B, +3, dated 1 March: the new row sorts above the 8 March row and becomes the selected
    // row 0.
    WhenTheCorrectionDialogShows([this](TfrmTableCorrection& D) {
        QTest::keyClick(D.cbxTeam, Qt::Key_Down);
        Step(D, Qt::Key_Up, 3);
        D.dtpDate->Select(TPackedDate{2024, 3, 1});
        QTest::mouseClick(D.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(List.btAdd, Qt::LeftButton);
    EXPECT_EQ(ListLines(List),
              (std::vector<std::string>{"01.03.2024, B, +3", "08.03.2024, A, -1"}));
    EXPECT_EQ(List.lbxCorrections->currentRow(), 0);

    // Edited to a later date, the correction moves down and stays selected.
    WhenTheCorrectionDialogShows([this](TfrmTableCorrection& D) {
        // Edit opens on the selected row. The field shows 3 without the sign that the list row
        // carries.
        EXPECT_EQ(D.edCorrection->text(), "3");
        D.dtpDate->Select(TPackedDate{2024, 3, 9});
        QTest::mouseClick(D.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(List.btEdit, Qt::LeftButton);
    EXPECT_EQ(ListLines(List),
              (std::vector<std::string>{"08.03.2024, A, -1", "09.03.2024, B, +3"}));
    EXPECT_EQ(List.lbxCorrections->currentRow(), 1);

    // The first delete asks and, because Answers still declines, keeps both corrections. The
    // question names the row as the list shows it.
    List.lbxCorrections->setCurrentRow(0);
    QTest::mouseClick(List.btDelete, Qt::LeftButton);
    EXPECT_EQ(Answers.Questions, std::vector<std::string>{"Delete 08.03.2024, A, -1?"});
    EXPECT_EQ(Group->Corrections.Count(), 2);
    // With the answer now yes, the second click deletes the selected row.
    Answers.Answer = true;
    QTest::mouseClick(List.btDelete, Qt::LeftButton);
    EXPECT_EQ(ListLines(List), std::vector<std::string>{"09.03.2024, B, +3"});
    ASSERT_EQ(Group->Corrections.Count(), 1);
    EXPECT_EQ(Group->Corrections.Items(0)->Team, B);
    // Delete ends up disabled after the deletion, even though one correction remains.
    EXPECT_FALSE(List.btDelete->isEnabled());
}

TEST_F(CorrectionEditorsTest, TabWalksBothDialogsInReadingOrder) {
    // The focus, named by the nearest widget that has a name.
    auto Focused = [] {
        // The focus can sit in an unnamed inner widget, such as a combo box's line edit, so the
        // loop climbs the parents to the nearest named one. An empty string means no named widget
        // was found.
        for (QWidget* W = QApplication::focusWidget(); W; W = W->parentWidget())
            if (!W->objectName().isEmpty())
                return W->objectName().toStdString();
        return std::string();
    };
    // Records the focused name before each Tab. Because Steps is one more than the number of
    // stops, the last name repeats the first and shows that the order wraps.
    auto Walk = [&](QWidget* First, std::size_t Steps) {
        First->setFocus();
        std::vector<std::string> Names;
        for (std::size_t I = 0; I < Steps; ++I) {
            Names.push_back(Focused());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return Names;
    };
    TTableCorrection Correction;
    Correction.Team = A;
    Correction.Points = 2;
    TfrmTableCorrection Dialog;
    Dialog.Prepare(Correction);
    Dialog.show();
    // Activating the window and flushing events lets setFocus take effect, since focus is only
    // given within the active window.
    Dialog.activateWindow();
    QApplication::processEvents();
    // The date is reached through the picker's edit field, edDateTime; the order has no stop for
    // the picker's button.
    EXPECT_EQ(Walk(Dialog.cbxTeam, 7),
              (std::vector<std::string>{"cbxTeam", "edCorrection", "edDateTime", "meComment",
                                        "btOK", "btCancel", "cbxTeam"}));
    Dialog.hide();

    TfrmTableCorrectionList List;
    List.Prepare(Group->Corrections);
    List.show();
    List.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(Walk(List.lbxCorrections, 6),
              (std::vector<std::string>{"lbxCorrections", "btOK", "btAdd", "btEdit", "btDelete",
                                        "lbxCorrections"}));
}
