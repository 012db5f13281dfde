// The user statistics driven as the user does: a formula or condition that does not compile
// keeps the editor open with the caret at the fault, a good one is stored field by field, and
// the list adds, edits and deletes its entries, unless it keeps a file it did not read whole.

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include "AppDialogsFixture.h"
#include "model/TempFolder.h"
#include "model/UserStats.h"
#include "ui/dialogs/MyStatsDialogs.h"
#include "ui/dialogs/StageEditors.h"

namespace {

// Fixture for the statistic editor: each editor is built on the tournament's player statistic list
// and kept in Editor, so the widget stays alive while a test reads its controls after OK or
// Cancel.
class MyStatsTest : public AppDialogsTest {
protected:
    // A fresh editor replaces any earlier one. Prepare gets Stat by reference, and the tests
    // expect it untouched when OK is refused and filled in when OK succeeds. Prepare runs before
    // Show, so the shown form already holds Stat's values.
    void OpenEditor(TMyStat& Stat, bool IsNew) {
        Editor = std::make_unique<TfrmEditMyStat>(T.Options().PlayerStats());
        Editor->Prepare(IsNew, Stat);
        Show(Editor.get());
    }
    // Types into a memo; "\n" is the Return key.
    static void TypeMemo(QPlainTextEdit* Memo, const QString& Text) {
        // The memo needs focus for the key events. Select-all plus Delete empties it, so the typed
        // text replaces the text instead of adding to it.
        Memo->setFocus();
        Memo->selectAll();
        QTest::keyClick(Memo, Qt::Key_Delete);
        // "a\nb" splits into two lines with one Return between them. An empty Text gives one empty
        // line, so no key follows the Delete and the memo stays empty.
        const QStringList Lines = Text.split('\n');
        for (int I = 0; I < Lines.size(); ++I) {
            if (I > 0)
                QTest::keyClick(Memo, Qt::Key_Return);
            QTest::keyClicks(Memo, Lines[I]);
        }
    }
    // The short name is the first three characters of the full name: "Goals" gives "Goa". "Old" is
    // short enough to be kept whole, because substr stops at the end.
    static TMyStat Stat(const std::string& FullName, const std::string& Formula) {
        TMyStat S;
        S.ShortName = FullName.substr(0, 3);
        S.FullName = FullName;
        S.Formula = Formula;
        return S;
    }

    std::unique_ptr<TfrmEditMyStat> Editor;
};

} // namespace

TEST_F(MyStatsTest, AFormulaOrConditionThatFailsKeepsTheEditorOpenWithTheCaretAtTheFault) {
    // Memo is the object name of the control that should hold focus after the refusal. Caret is
    // the cursor position expected there. Error is only a prefix of the message.
    struct TCase {
        const char* Formula;
        const char* Condition;
        const char* Memo;
        int Caret;
        std::string Error;
    };
    // Carets as counted in the memo: "x y" stops at 2, on the y. "Sum[Goals] > 3" stops at 14, its
    // end. In "Sum[Goals]\n)" the ten characters and the line feed put the ")" at 11.
    const std::vector<TCase> Cases = {
        {"x y", "", "meFormula", 2, "End of formula expected"},
        {"", "", "meFormula", 0, "Expression expected"},
        {"Sum[Goals] > 3", "", "meFormula", 14, "Illegal operation"},
        // The memo holds a plain line feed where the stored text has CR LF.
        {"Sum[Goals]\n)", "", "meFormula", 11, "End of formula expected"},
        {"Goals", "", "meFormula", 5,
         "The formula must add up values over the matches, e.g. Sum[Goals] or Count[Goals > 0]."},
        {"Sum[Goals]", "Minutes >", "meGameCondition", 9, "Expression expected"},
        {"Sum[Goals]", "Minutes", "meGameCondition", 7,
         "The condition must be true or false for each match, e.g. Minutes >= 45."},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Formula + std::string(" / ") + C.Condition);
        // Every case starts from the same stored statistic and a copy of it, so a partial write by
        // a refused OK shows up at the end.
        TMyStat Stored = Stat("Old", "Sum[Goals]");
        const TMyStat Before = Stored;
        OpenEditor(Stored, false);
        TypeMemo(Editor->meFormula, C.Formula);
        TypeMemo(Editor->meGameCondition, C.Condition);
        // Errors is cleared only after typing, so the single expected error comes from the OK
        // click itself.
        Services.Errors.clear();
        Click(Editor->btOK);
        EXPECT_TRUE(Editor->isVisible());
        ASSERT_EQ(Services.Errors.size(), 1u);
        // Only the prefix is compared, so the message may go on with further text after it.
        EXPECT_EQ(Services.Errors[0].substr(0, C.Error.size()), C.Error);
        EXPECT_EQ(FocusName(), C.Memo);
        auto* Memo = Editor->findChild<QPlainTextEdit*>(C.Memo);
        EXPECT_EQ(Memo->textCursor().position(), C.Caret);
        EXPECT_FALSE(Memo->textCursor().hasSelection());
        EXPECT_EQ(Stored, Before) << "nothing is written";
    }
}

// A new statistic entered control by control. Each expected field below is what the editor writes
// back into Stored.
TEST_F(MyStatsTest, AGoodStatisticIsStoredFieldByFieldAndABlankConditionIsNotParsed) {
    TMyStat Stored;
    OpenEditor(Stored, true);
    EXPECT_EQ(Editor->windowTitle(), "New statistic");
    EXPECT_EQ(FocusName(), "edShortname");
    // Seven characters are typed, but the expected short name "Goals" has only the first five.
    Type(Editor->edShortname, "Goals90");
    Type(Editor->edFullName, "Goals per shot");
    TypeMemo(Editor->meFormula, "Sum[Goals] /\nSum[shots]");
    // Blanks only: the test expects no error, and the spaces are stored as typed.
    TypeMemo(Editor->meGameCondition, "   ");
    TypeMemo(Editor->meComment, "first line\nsecond line");
    Spin(Editor->edPrecision, 2);
    Click(Editor->chbAlwaysSigned);
    Click(Editor->btOK);
    EXPECT_FALSE(Editor->isVisible());
    EXPECT_TRUE(Services.Errors.empty());
    EXPECT_TRUE(Services.Informations.empty()) << "Shots is a statistic of the tournament";
    TMyStat Expected;
    Expected.ShortName = "Goals";
    Expected.FullName = "Goals per shot";
    // Each line feed typed in a memo is expected back as CR LF in the stored text.
    Expected.Formula = "Sum[Goals] /\r\nSum[shots]";
    Expected.Condition = "   ";
    Expected.Comment = "first line\r\nsecond line";
    Expected.DefaultPrecision = 2;
    Expected.AlwaysSigned = true;
    EXPECT_EQ(Stored, Expected);
}

// The stored precision 7 is beyond the box. OK is clicked without touching it, and 7 must survive.
TEST_F(MyStatsTest, AnUnknownNameIsToldButTakenAndAStoredPrecisionOutOfRangeIsKept) {
    TMyStat Stored = Stat("Saves", "Sum[Saves]");
    Stored.DefaultPrecision = 7;
    OpenEditor(Stored, false);
    EXPECT_EQ(Editor->windowTitle(), "Edit statistic");
    EXPECT_EQ(Editor->edPrecision->value(), 3) << "shown as the most the box offers";
    Click(Editor->btOK);
    EXPECT_FALSE(Editor->isVisible());
    ASSERT_EQ(Services.Informations.size(), 1u);
    // The unknown name from the formula is looked for in capitals in the message.
    EXPECT_NE(Services.Informations[0].find("SAVES"), std::string::npos);
    EXPECT_EQ(Stored.DefaultPrecision, 7);
}

TEST_F(MyStatsTest, TheListAddsEditsAndDeletesItsEntries) {
    TMyStatList List;
    List.Add(std::make_unique<TMyStat>(Stat("Goals", "Sum[Goals]")));
    // The form works on List directly, so the checks on List below see each change at once.
    TfrmMyStats Form(List, T.Options().PlayerStats());
    Form.Prepare();
    Show(&Form);
    EXPECT_EQ(Form.windowTitle(), "My statistics");
    EXPECT_EQ(ItemTexts(Form.lbxMyPlayerStatList), std::vector<std::string>{"Goals"});
    // After Prepare no row is current, which is what makes the next two clicks do nothing.
    EXPECT_EQ(Form.lbxMyPlayerStatList->currentRow(), -1);

    // Without a selection Edit and Delete do nothing.
    Click(Form.btPlayerStatEdit);
    Click(Form.btPlayerStatDelete);
    EXPECT_TRUE(Services.Questions.empty());

    // Click blocks inside the modal editor. The zero-delay timer is queued first, so its body runs
    // within the editor's event loop, where the editor is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* Editor = qobject_cast<TfrmEditMyStat*>(QApplication::activeModalWidget());
        ASSERT_NE(Editor, nullptr);
        QTest::keyClicks(Editor->edShortname, "As");
        QTest::keyClicks(Editor->edFullName, "Assists");
        QTest::keyClicks(Editor->meFormula, "Sum[Assists]");
        QTest::mouseClick(Editor->btOK, Qt::LeftButton);
    });
    // When Click returns, the editor has been closed by the queued OK, and the new entry is listed
    // after the existing one.
    Click(Form.btPlayerStatAdd);
    EXPECT_EQ(ItemTexts(Form.lbxMyPlayerStatList), (std::vector<std::string>{"Goals", "Assists"}));
    QTimer::singleShot(0, [] {
        auto* Editor = qobject_cast<TfrmEditMyStat*>(QApplication::activeModalWidget());
        ASSERT_NE(Editor, nullptr);
        QTest::mouseClick(Editor->btCancel, Qt::LeftButton);
    });
    Click(Form.btPlayerStatAdd);
    EXPECT_EQ(List.Count(), 2) << "a cancelled new statistic is not added";

    // Edit works on the current row, here "Goals".
    Form.lbxMyPlayerStatList->setCurrentRow(0);
    QTimer::singleShot(0, [] {
        auto* Editor = qobject_cast<TfrmEditMyStat*>(QApplication::activeModalWidget());
        ASSERT_NE(Editor, nullptr);
        EXPECT_EQ(Editor->edFullName->text(), "Goals");
        // Select-all makes the typed name replace the old one instead of adding to it.
        Editor->edFullName->selectAll();
        QTest::keyClicks(Editor->edFullName, "All goals");
        QTest::mouseClick(Editor->btOK, Qt::LeftButton);
    });
    Click(Form.btPlayerStatEdit);
    EXPECT_EQ(List.Items(0).FullName, "All goals");
    EXPECT_EQ(ItemTexts(Form.lbxMyPlayerStatList),
              (std::vector<std::string>{"All goals", "Assists"}));

    Form.lbxMyPlayerStatList->setCurrentRow(0);
    // With a "no" answer the question is still put and recorded, but the entry stays.
    Services.Answer = false;
    Click(Form.btPlayerStatDelete);
    EXPECT_EQ(List.Count(), 2);
    Services.Answer = true;
    // The row is chosen again before the second delete, so both deletes target the same entry.
    Form.lbxMyPlayerStatList->setCurrentRow(0);
    Click(Form.btPlayerStatDelete);
    EXPECT_EQ(Services.Questions,
              (std::vector<std::string>{"Do you really want to delete All goals?",
                                        "Do you really want to delete All goals?"}));
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(List.Items(0).FullName, "Assists");
    EXPECT_EQ(ItemTexts(Form.lbxMyPlayerStatList), std::vector<std::string>{"Assists"});
}

TEST_F(MyStatsTest, TabWalksTheEditorInReadingOrder) {
    TMyStat Stored;
    OpenEditor(Stored, true);
    ExpectTabRound({"edShortname", "edFullName", "meFormula", "meGameCondition", "meComment",
                    "edPrecision", "chbAlwaysSigned", "btOK", "btCancel"});
    // Escape pressed inside a memo still closes the editor.
    QTest::keyClick(Editor->meFormula, Qt::Key_Escape);
    EXPECT_FALSE(Editor->isVisible());
}

// The file the list came from was not read whole: each change is refused with the reason when
// it is asked for, before an editor opens or a question is put, and the list stays as read.
TEST_F(MyStatsTest, AListThatKeepsItsFileRefusesEachChangeBeforeAnythingIsTyped) {
    // The file holds MaxMyStatCount + 1 entries, since the loop runs from 0 up to and including
    // the limit. The list keeps MaxMyStatCount of them, and LoadFromFile reports false.
    TTempFolder Folder;
    // A header line, then per entry a "Full:" line, a "Formula:" line and a blank line, all ending
    // in CR LF.
    std::string Bytes = "KVT MyStats v1.0\r\n";
    for (int I = 0; I <= MaxMyStatCount; ++I)
        Bytes += "Full: Stat " + std::to_string(I) + "\r\nFormula: Sum[Goals]\r\n\r\n";
    const std::string File = Folder.Write("mystatsp.txt", Bytes);
    TMyStatList List;
    ASSERT_FALSE(List.LoadFromFile(File));
    TfrmMyStats Form(List, T.Options().PlayerStats());
    Form.Prepare();
    Show(&Form);
    const std::string Refusal =
        "The user statistics cannot be changed in this session: the file " + File +
        " was not read whole and is kept as it is. Mend or move the file "
        "and start the program again.";
    for (QPushButton* Button :
         {Form.btPlayerStatAdd, Form.btPlayerStatEdit, Form.btPlayerStatDelete}) {
        SCOPED_TRACE(Button->objectName().toStdString());
        // A current row is set so that Edit and Delete have a target. Without one they do nothing
        // at all, and no refusal would be seen.
        Form.lbxMyPlayerStatList->setCurrentRow(0);
        Services.Errors.clear();
        // An editor that opened anyway is closed again, and counted.
        bool EditorOpened = false;
        // A guard in case an editor does open: it rejects the editor so Click can return.
        // EditorOpened is captured by reference and is set only when the active modal widget is
        // the editor.
        QTimer::singleShot(0, [&EditorOpened] {
            if (QWidget* Modal = QApplication::activeModalWidget();
                Modal && qobject_cast<TfrmEditMyStat*>(Modal)) {
                EditorOpened = true;
                qobject_cast<QDialog*>(Modal)->reject();
            }
        });
        Click(Button);
        // When no modal loop ran, this lets the pending timer fire now, while EditorOpened still
        // exists, instead of in a later pass.
        QApplication::processEvents();
        EXPECT_FALSE(EditorOpened);
        // Exactly one error per button, and it is the refusal text, so no other message comes
        // first.
        EXPECT_EQ(Services.Errors, std::vector<std::string>{Refusal});
    }
    // Delete also refused before asking, so no question was recorded on any pass.
    EXPECT_TRUE(Services.Questions.empty());
    ASSERT_EQ(List.Count(), MaxMyStatCount);
    EXPECT_EQ(List.Items(0).FullName, "Stat 0");
    EXPECT_EQ(Form.lbxMyPlayerStatList->count(), MaxMyStatCount);
}
