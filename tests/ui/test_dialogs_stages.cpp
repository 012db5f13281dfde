// The stage editors driven as the user does: what they show, the name and OK, the game
// structure read before anything is written, the borrowed stages with their limit, the kept
// out-of-range values, and what a commit leaves in the file.

#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "SetupDialogsFixture.h"
#include "model/GameStructure.h"
#include "ui/app/QtUiServices.h"
#include "ui/dialogs/StageEditors.h"

namespace {

// Fixture over the setup tournament. Open builds an editor of type F for a stage and calls Prepare
// before Show, so the fields hold that stage's values.
class StageEditorTest : public SetupDialogsTest {
protected:
    template <class F> std::unique_ptr<F> Open(TStage* S) {
        auto Form = std::make_unique<F>();
        Form->Prepare(*S);
        Show(Form.get());
        return Form;
    }
    // Gives null when the named stage is not a round robin.
    TRoundRobinStage* RoundRobin(const std::string& Name) const {
        return dynamic_cast<TRoundRobinStage*>(Stage(Name));
    }
};

} // namespace

// The editor shows every field of the stage, and its stage list shows each stage except the edited
// one, by its path.
TEST_F(StageEditorTest, ARoundRobinShowsItsFieldsAndEveryOtherStageByPath) {
    TRoundRobinStage* A = RoundRobin("Group A");
    A->Secondary = 1;
    A->OwnGameStructure = GameStructureFromText("45:45+15:15+%");
    A->Rounds = 3;
    A->HighlightTop = 2;
    A->HighlightNext = 1;
    A->HighlightBottom = 4;
    // Group B and Final are borrowed by id. In the path list below they are rows 3 and 7.
    SetInclude(Stage("Group B")->Id(), A->BorrowedStages);
    SetInclude(Stage("Final")->Id(), A->BorrowedStages);
    auto Form = Open<TfrmEditRoundRobinStage>(A);

    EXPECT_EQ(Form->windowTitle(), "Edit stage");
    EXPECT_EQ(Form->cbxStageName->currentText(), "Group A");
    EXPECT_EQ(Form->cbxGameStructure->currentText(), "45:45+15:15+%");
    EXPECT_TRUE(Form->chbSecondary->isChecked());
    EXPECT_EQ(std::vector<int>({Form->edRounds->value(), Form->udFirst->value(),
                                Form->udNext->value(), Form->udLast->value()}),
              std::vector<int>({3, 2, 1, 4}));
    // Paths are joined with ". ". Group A's own child is listed, but Group A itself is not.
    EXPECT_EQ(ItemTexts(Form->clbStages),
              std::vector<std::string>({"DEFAULT", "League", "League. Group A. Matchday 1",
                                        "League. Group B", "League. Group C", "League. Group D",
                                        "Cup", "Cup. Final"}));
    EXPECT_EQ(CheckedRows(Form->clbStages), std::vector<int>({3, 7}));
    EXPECT_EQ(Form->lbCheckedCount->text(), "2 stages checked");
    EXPECT_TRUE(Form->btOK->isEnabled());
    // Gathers the items of both combos in order: two name suggestions, then four game structures.
    // "capTable" is expected as it is, not translated.
    std::vector<std::string> Offered;
    for (QComboBox* Combo : {Form->cbxStageName, Form->cbxGameStructure})
        for (int I = 0; I < Combo->count(); ++I)
            Offered.push_back(Combo->itemText(I).toStdString());
    EXPECT_EQ(Offered,
              std::vector<std::string>({"Group stage", "capTable", "45:45", "45:45+15:15+%",
                                        "45:45+15!+15!+%", "45:45+15+15+%"}))
        << "the suggestions are data, never looked up as label keys";
}

TEST_F(StageEditorTest, OKWritesEveryFieldAndTheSavedFileHasThem) {
    TRoundRobinStage* A = RoundRobin("Group A");
    A->OwnGameStructure = GameStructureFromText("45:45");
    const std::int16_t Cup = Stage("Cup")->Id();
    const std::int16_t GroupC = Stage("Group C")->Id();
    auto Form = Open<TfrmEditRoundRobinStage>(A);

    // 40 characters are typed and the reloaded name has 30, so the name is cut to 30.
    Type(Form->cbxStageName, QString(40, 'N'));
    // An empty structure text clears the stage's own structure to null.
    Type(Form->cbxGameStructure, "");
    Click(Form->chbSecondary);
    Spin(Form->edRounds, 4);
    Spin(Form->udFirst, 1);
    Spin(Form->udNext, 2);
    Spin(Form->udLast, 3);
    // Rows 6 and 4 are Cup and Group C. Their ids were read before the edit, so the check compares
    // borrowed stages by id.
    ToggleItem(Form->clbStages, 6); // Cup
    ToggleItem(Form->clbStages, 4); // Group C
    EXPECT_EQ(Form->lbCheckedCount->text(), "2 stages checked");
    Click(Form->btOK);

    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_TRUE(Boxes.Errors.empty());
    // Saving and reloading makes the checks read the file and not the stage held in memory.
    T.Save();
    const auto Again = Reloaded();
    // The reloaded stage is found at the index A had in the live tournament.
    const auto* R =
        dynamic_cast<const TRoundRobinStage*>(Again->Stages().Stage(T.Stages().IndexOf(A)));
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->ShortName(), std::string(30, 'N'));
    EXPECT_EQ(R->OwnGameStructure, nullptr) << "an empty structure leaves the stage none";
    EXPECT_EQ(R->Secondary, 1);
    EXPECT_EQ(std::vector<int>({R->Rounds, R->HighlightTop, R->HighlightNext, R->HighlightBottom}),
              std::vector<int>({4, 1, 2, 3}));
    TSet Expected;
    SetInclude(Cup, Expected);
    SetInclude(GroupC, Expected);
    EXPECT_EQ(R->BorrowedStages, Expected);
}

TEST_F(StageEditorTest,
       AGameStructureTypedIsStoredAndABadOneKeepsTheDialogOpenWithNothingWritten) {
    TStage* Final = Stage("Final");
    auto Form = Open<TfrmEditCommonStage>(Final);
    Type(Form->cbxStageName, "Grand final");
    Click(Form->chbSecondary);
    // "45:4x" does not parse. The error quotes the text, the dialog stays open, and the name and
    // secondary flag are not written either, because the structure is read before anything is
    // written.
    Type(Form->cbxGameStructure, "45:4x");
    Click(Form->btOK);

    EXPECT_EQ(Boxes.Errors, std::vector<std::string>({"Invalid game structure: 45:4x"}));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Final->ShortName(), "Final");
    EXPECT_EQ(Final->Secondary, 0);
    EXPECT_EQ(Final->OwnGameStructure, nullptr);

    // After the text is corrected, the same OK writes all three fields.
    Type(Form->cbxGameStructure, "40:40+%");
    Click(Form->btOK);
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    ASSERT_NE(Final->OwnGameStructure, nullptr);
    EXPECT_EQ(Final->OwnGameStructure->GetText(), "40:40+%");
    EXPECT_EQ(Final->ShortName(), "Grand final");
    EXPECT_EQ(Final->Secondary, 1);
}

TEST_F(StageEditorTest, TheSeventhBorrowedStageIsRefusedAndItsCheckUndone) {
    auto Form = Open<TfrmEditRoundRobinStage>(RoundRobin("Group A"));
    // Rows 0 to 5 give six checks, which is the limit, with no error.
    for (int Row = 0; Row < 6; ++Row)
        ToggleItem(Form->clbStages, Row);
    EXPECT_TRUE(Boxes.Errors.empty());
    EXPECT_EQ(Form->lbCheckedCount->text(), "6 stages checked");

    // A seventh check shows the error and is undone, so the count and the label stay at six.
    ToggleItem(Form->clbStages, 7);
    EXPECT_EQ(Boxes.Errors, std::vector<std::string>({"No more than 6 stages can be checked."}));
    EXPECT_EQ(CheckedRows(Form->clbStages), std::vector<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Form->lbCheckedCount->text(), "6 stages checked");

    // Unchecking one makes room again.
    ToggleItem(Form->clbStages, 0);
    // The refusal leaves nothing behind: with row 0 unchecked, row 7 is accepted and the error
    // list still holds only the first error.
    ToggleItem(Form->clbStages, 7);
    EXPECT_EQ(Boxes.Errors.size(), 1u);
    EXPECT_EQ(CheckedRows(Form->clbStages), std::vector<int>({1, 2, 3, 4, 5, 7}));
}

// The first pass leaves by the Cancel button and the second by Escape. Neither may change the
// stage.
TEST_F(StageEditorTest, AnEmptyNameDisablesOKAndCancelOrEscapeLeaveTheStageAsItWas) {
    TStage* Cup = Stage("Cup");
    // Key_unknown takes the Cancel-button branch below; Key_Escape takes the key branch.
    for (const int Key : {Qt::Key_unknown, Qt::Key_Escape}) {
        auto Form = Open<TfrmEditKnockoutRoundStage>(Cup);
        Type(Form->cbxStageName, "");
        EXPECT_FALSE(Form->btOK->isEnabled());
        // Return while OK is disabled does not accept the dialog.
        QTest::keyClick(Form->cbxStageName->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(Form->isVisible()) << "Enter does not pass a disabled OK";
        Type(Form->cbxStageName, "Knockout");
        EXPECT_TRUE(Form->btOK->isEnabled());
        // Matches is spun to 2 and then cancelled, so MatchesPerTie stays at the fixture's 1.
        Spin(Form->edMatches, 2);
        if (Key == Qt::Key_Escape)
            QTest::keyClick(Form->edMatches, Qt::Key_Escape);
        else
            Click(Form->btCancel);
        EXPECT_EQ(Form->result(), QDialog::Rejected);
        EXPECT_EQ(Cup->ShortName(), "Cup");
        EXPECT_EQ(dynamic_cast<TKnockoutRoundStage*>(Cup)->MatchesPerTie, 1);
    }
}

TEST_F(StageEditorTest, AStoredValueOutsideTheBoxesRangeStaysUnlessTheUserChangesIt) {
    auto* Cup = dynamic_cast<TKnockoutRoundStage*>(Stage("Cup"));
    auto* A = RoundRobin("Group A");
    Cup->MatchesPerTie = 12;
    A->Rounds = 0;
    A->HighlightBottom = 30;
    {
        auto Form = Open<TfrmEditKnockoutRoundStage>(Cup);
        // 12 is above the box's range, so the box shows 8. Pressing OK without touching the box
        // keeps 12 in the stage.
        EXPECT_EQ(Form->edMatches->value(), 8) << "shown clamped";
        Click(Form->btOK);
        EXPECT_EQ(Cup->MatchesPerTie, 12);
    }
    {
        // Rounds 0 is below the range and untouched, so it stays 0. HighlightBottom 30 is changed
        // to 19 by the user, so 19 is written.
        auto Form = Open<TfrmEditRoundRobinStage>(A);
        Spin(Form->udLast, 19);
        Click(Form->btOK);
        EXPECT_EQ(A->Rounds, 0);
        EXPECT_EQ(A->HighlightBottom, 19);
    }
}

TEST_F(StageEditorTest, EachKindOpensItsOwnEditorAndEveryWindowIsWalkedByTab) {
    struct TCase {
        const char* Stage;
        std::vector<std::string> Order;
    };
    // Final and Matchday 1 have the same fields. Cup adds edMatches, and Group B adds the
    // round-robin fields and the stage list.
    const std::vector<TCase> Cases = {
        {"Final", {"cbxStageName", "cbxGameStructure", "chbSecondary", "btOK", "btCancel"}},
        {"Matchday 1", {"cbxStageName", "cbxGameStructure", "chbSecondary", "btOK", "btCancel"}},
        {"Cup",
         {"cbxStageName", "cbxGameStructure", "chbSecondary", "edMatches", "btOK", "btCancel"}},
        {"Group B",
         {"cbxStageName", "cbxGameStructure", "chbSecondary", "edRounds", "udFirst", "udNext",
          "udLast", "clbStages", "btOK", "btCancel"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Stage);
        TStage* S = Stage(Case.Stage);
        // CreateStageEditor picks the editor class from the stage kind. Only the round-robin and
        // knockout kinds get those two classes.
        std::unique_ptr<TEditStageForm> Form = CreateStageEditor(*S);
        EXPECT_EQ(dynamic_cast<TfrmEditRoundRobinStage*>(Form.get()) != nullptr,
                  S->GetKind() == skRoundRobin);
        EXPECT_EQ(dynamic_cast<TfrmEditKnockoutRoundStage*>(Form.get()) != nullptr,
                  S->GetKind() == skKnockoutRound);
        Form->Prepare(*S);
        Show(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        // Focus starts on the name field when the window is active.
        EXPECT_EQ(FocusName(), "cbxStageName");
        ExpectTabRound(Case.Order);
        // Escape cancels from the last field too.
        const std::string& LastField = Case.Order[Case.Order.size() - 3];
        QTest::keyClick(Form->findChild<QWidget*>(QString::fromStdString(LastField)),
                        Qt::Key_Escape);
        EXPECT_FALSE(Form->isVisible());
    }
}

TEST_F(StageEditorTest, TheModelOpensTheEditorOfTheStagesKindModally) {
    TStage* A = Stage("Group A");
    QTimer::singleShot(0, [] {
        auto* Form = qobject_cast<TfrmEditRoundRobinStage*>(QApplication::activeModalWidget());
        ASSERT_NE(Form, nullptr);
        Type(Form->cbxStageName, "Pool A");
        Click(Form->btOK);
    });
    // EditStageWithEditor opens the kind's editor modally and the timer answers it. The call
    // returns true after OK.
    EXPECT_TRUE(EditStageWithEditor(A));
    EXPECT_EQ(A->ShortName(), "Pool A");
    // A team is not a stage, so the call returns false.
    EXPECT_FALSE(EditStageWithEditor(Team("Ajax"))) << "only stages have a stage editor";
}

TEST_F(StageEditorTest, ARefusalOpensItsBoxOverTheEditorNotOverTheBand) {
    // A wide, short window is made the parent of the services, to check that the refusal box is
    // not placed over it.
    QWidget Band;
    Band.setGeometry(0, 0, 800, 40);
    Band.show();
    TQtUiServices Services;
    Services.SetParentWidget(&Band);
    // Real Qt services replace the fixture's Boxes so that a real QMessageBox opens. Boxes is put
    // back after the toggle.
    SetUiServices(&Services);
    auto Form = Open<TfrmEditRoundRobinStage>(RoundRobin("Group A"));
    for (int Row = 0; Row < 6; ++Row)
        ToggleItem(Form->clbStages, Row);
    QWidget* Parent = nullptr;
    // Records the box's parent and accepts the box, which ends the modal loop inside ToggleItem.
    QTimer::singleShot(0, [&] {
        auto* Shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(Shown, nullptr);
        Parent = Shown->parentWidget();
        Shown->accept();
    });
    ToggleItem(Form->clbStages, 6);
    SetUiServices(&Boxes);
    // The box's parent is the editor, and the seventh check is still refused.
    EXPECT_EQ(Parent, Form.get());
    EXPECT_EQ(CheckedRows(Form->clbStages).size(), 6u);
}
