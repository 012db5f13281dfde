// The tournament options dialog driven as the user does: the choices and what they store, the
// close that checks the game structure before writing, the tie-break order, the stage tree with
// its refusals, moves, drops and kind changes, the statistic lists and the tracking list. Every
// commit is read back from the saved file.

#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "AppDialogsFixture.h"
#include "model/IntSet.h"
#include "model/Match.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/dialogs/StageEditors.h"
#include "ui/dialogs/StatEditor.h"
#include "ui/dialogs/TourOptionsDialog.h"
#include "ui/dialogs/TrackingDialogs.h"

namespace {

// Fixture for the tournament options dialog: Form is built on the test tournament T before each
// test, and Open calls Prepare before Show so the controls hold T's values when shown.
class OptionsDialogTest : public AppDialogsTest {
protected:
    OptionsDialogTest() : Form(T, true) {}

    void Open() {
        Form.Prepare();
        Show(&Form);
    }
    // Runs Body on the modal dialog of class D that opens next.
    template <class D> static void Answer(std::function<void(D&)> Body) {
        // Body is copied into the timer's lambda because it runs after Answer has returned, inside
        // the modal loop started by the next click.
        QTimer::singleShot(0, [Body] {
            auto* Dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            // Fails the test at once if the dialog opened next is not of class D.
            ASSERT_NE(Dialog, nullptr);
            Body(*Dialog);
        });
    }
    static void AnswerKind(int Kind) {
        Answer<TfrmSelectStageKind>([Kind](TfrmSelectStageKind& D) {
            // The kind is the id of its radio button within KindButtons.
            D.KindButtons->button(Kind)->click();
            QTest::mouseClick(D.btOK, Qt::LeftButton);
        });
    }
    QTreeWidgetItem* Node(const std::string& Name) const {
        // Exact text match, searching nested items too. The first hit is returned and nullptr when
        // there is none, so a test can only reach stages whose names are unique in the tree.
        const auto Found = Form.tvStages->findItems(QString::fromStdString(Name),
                                                    Qt::MatchExactly | Qt::MatchRecursive);
        return Found.isEmpty() ? nullptr : Found.front();
    }
    void Select(const std::string& Name) { Form.tvStages->setCurrentItem(Node(Name)); }
    // The stage list as paths in list order.
    std::vector<std::string> Paths() const {
        std::vector<std::string> Result;
        for (int I = 0; I < T.Stages().Count(); ++I)
            Result.push_back(T.Stages().Stage(I)->GetPath());
        return Result;
    }
    void ClickRule(int Row) {
        // Clicks the centre of the row on the viewport, so selection goes through the list's mouse
        // handling, as a user's click would.
        const QRect R = Form.lbxSortRules->visualItemRect(Form.lbxSortRules->item(Row));
        QTest::mouseClick(Form.lbxSortRules->viewport(), Qt::LeftButton, {}, R.center());
    }
    std::vector<int> Rules() const {
        return {T.Options().TieBreakRules.begin(), T.Options().TieBreakRules.end()};
    }
    void CloseWithOK() { Click(Form.btOK); }

    TfrmTourOptions Form;
};

} // namespace

// Points, Person, Team and Stadium are button ids, and LineUp and Substitutes are list indices.
// The Value fields are what the reloaded file must hold.
TEST_F(OptionsDialogTest, TheChoicesStoreTheirValuesOnCloseAndTheFileHasThem) {
    struct TCase {
        int Points, LineUp, Substitutes, Person, Team, Stadium;
        std::uint8_t PointsValue, LineUpValue, SubstitutesValue;
    };
    // In these cases line-up index 0 stores LimitNotChecked, while 9 and 13 store 11 and 15.
    // Substitute index 0 stores LimitNotChecked, while 4 and 13 store 3 and 12. Points button 1
    // stores 2 and button 0 stores 3.
    const std::vector<TCase> Cases = {
        {1, 0, 4, 2, 1, 2, 2, LimitNotChecked, 3},
        {0, 9, 0, 1, 0, 1, 3, 11, LimitNotChecked},
        {0, 13, 13, 0, 1, 0, 3, 15, 12},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.LineUp);
        // Each case uses a dialog of its own on the same T, and reads back the file written by
        // that case's OK.
        TfrmTourOptions Dialog(T, true);
        Dialog.Prepare();
        Show(&Dialog);
        ShowPage(Dialog.pcOptions, Dialog.tsRules);
        Click(Dialog.PointsButtons->button(C.Points));
        Choose(Dialog.cbxStartingLineUpLength, C.LineUp);
        Choose(Dialog.cbxNumberOfSubstitutes, C.Substitutes);
        ShowPage(Dialog.pcOptions, Dialog.tsNames);
        Click(Dialog.PersonButtons->button(C.Person));
        Click(Dialog.TeamButtons->button(C.Team));
        Click(Dialog.StadiumButtons->button(C.Stadium));
        Click(Dialog.btOK);
        EXPECT_FALSE(Dialog.isVisible());
        const auto File = Reloaded();
        const TTourOptions& O = File->Options();
        EXPECT_EQ(O.PointsForWin, C.PointsValue);
        EXPECT_EQ(O.StartingLineUpSize, C.LineUpValue);
        EXPECT_EQ(O.MaxSubstitutes, C.SubstitutesValue);
        EXPECT_EQ(O.PersonNameStyle, C.Person);
        EXPECT_EQ(O.TeamNameStyle, C.Team);
        EXPECT_EQ(O.StadiumNameStyle, C.Stadium);
    }
}

// The stored values lie beyond the controls: a line-up of 20 is shown as "15" and 40 substitutes
// as "12". Only the substitutes are changed, so only MaxSubstitutes may change on OK.
TEST_F(OptionsDialogTest, StoredValuesOutsideTheControlsAreShownClampedAndKeptUntilChanged) {
    T.Options().StartingLineUpSize = 20;
    T.Options().MaxSubstitutes = 40;
    T.Options().PointsForWin = 1;
    T.Options().StadiumNameStyle = 9;
    Open();
    EXPECT_EQ(Form.cbxStartingLineUpLength->currentText(), "15");
    EXPECT_EQ(Form.cbxNumberOfSubstitutes->currentText(), "12");
    EXPECT_EQ(CheckedIndex(Form.PointsButtons), 1);
    EXPECT_EQ(CheckedIndex(Form.StadiumButtons), 2);
    ShowPage(Form.pcOptions, Form.tsRules);
    Choose(Form.cbxNumberOfSubstitutes, 6);
    CloseWithOK();
    EXPECT_EQ(T.Options().StartingLineUpSize, 20);
    // Index 6 stores 5, while the three untouched values keep their out-of-range numbers.
    EXPECT_EQ(T.Options().MaxSubstitutes, 5);
    EXPECT_EQ(T.Options().PointsForWin, 1);
    EXPECT_EQ(T.Options().StadiumNameStyle, 9);
}

TEST_F(OptionsDialogTest, AnInvalidGameStructureKeepsTheDialogOpenAndWritesNothing) {
    Open();
    Type(Form.edName, "Spring Cup");
    ShowPage(Form.pcOptions, Form.tsRules);
    Type(Form.cbxGameStructure, "45:x");
    // Escape leaves the box with "45:x" still in it. The test expects the dialog to stay open, one
    // error, and focus back in the box.
    QTest::keyClick(Form.cbxGameStructure, Qt::Key_Escape);
    EXPECT_TRUE(Form.isVisible());
    ASSERT_EQ(Services.Errors.size(), 1u);
    EXPECT_EQ(FocusName(), "cbxGameStructure");
    // Neither the file nor T has the new name, so a refused close writes nothing at all.
    EXPECT_EQ(Reloaded()->Name(), "Cup");
    EXPECT_EQ(T.Name(), "Cup");

    // Leaving the box reports the error once; the close right after refuses without a second.
    Click(Form.btOK);
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Services.Errors.size(), 2u);

    Type(Form.cbxGameStructure, "45:45+15:15+%");
    // With a valid structure the same Escape closes the dialog, and the file has both the name and
    // the structure.
    QTest::keyClick(Form.cbxGameStructure, Qt::Key_Escape);
    EXPECT_FALSE(Form.isVisible());
    const auto File = Reloaded();
    EXPECT_EQ(File->Name(), "Spring Cup");
    EXPECT_EQ(File->Options().DefaultGameStructure.GetText(), "45:45+15:15+%");
    EXPECT_GE(Services.Refreshes, 1);
}

// Four rules start active, rows 0 to 3. The buttons follow the selected row: no Up on the first
// row, no Down on the last active one, and no moves for an inactive rule. The toggle caption is
// bold for inactive rows.
TEST_F(OptionsDialogTest, TieBreakRulesToggleAndMoveWithTheirButtonsAndColours) {
    Open();
    ShowPage(Form.pcOptions, Form.tsRules);
    EXPECT_FALSE(Form.btToggleActive->isEnabled());
    EXPECT_EQ(Form.btToggleActive->text(), "De&activate");

    struct TState {
        int Row;
        bool Toggle, Up, Down;
        const char* Caption;
    };
    const std::vector<TState> States = {
        {0, true, false, true, "De&activate"},
        {2, true, true, true, "De&activate"},
        {3, true, true, false, "De&activate"},
        {6, true, false, false, "&Activate"},
    };
    for (const TState& S : States) {
        SCOPED_TRACE(S.Row);
        ClickRule(S.Row);
        EXPECT_EQ(Form.btToggleActive->isEnabled(), S.Toggle);
        EXPECT_EQ(Form.btMoveUp->isEnabled(), S.Up);
        EXPECT_EQ(Form.btMoveDown->isEnabled(), S.Down);
        EXPECT_EQ(Form.btToggleActive->text(), S.Caption);
        EXPECT_EQ(Form.btToggleActive->font().bold(), S.Row >= 4);
    }
    ClickRule(6);
    Click(Form.btToggleActive); // activated: right after the active ones
    // The rows' colours: other active, active head-to-head, inactive.
    EXPECT_EQ(Form.lbxSortRules->item(0)->foreground().color(), QColor(0, 0, 0x80));
    EXPECT_TRUE(Form.lbxSortRules->item(0)->font().bold());
    EXPECT_EQ(Form.lbxSortRules->item(4)->foreground().color(), QColor(0x80, 0, 0));
    EXPECT_EQ(Form.lbxSortRules->item(4)->data(Qt::UserRole + 1).value<QColor>(),
              QColor(0xFF, 0xC0, 0xC0));
    EXPECT_EQ(Form.lbxSortRules->item(5)->foreground().color(), QColor(0x80, 0x80, 0x80));
    EXPECT_FALSE(Form.lbxSortRules->item(5)->font().bold());
    // Rule 6 sits at row 4, right after the four active rules, so ActiveRules becomes 5 and the
    // selection follows it to row 4.
    EXPECT_EQ(Rules(), (std::vector<int>{0, 1, 2, 3, 6, 4, 5, 7, 8}));
    EXPECT_EQ(T.Options().ActiveRules, 5);
    EXPECT_EQ(Form.lbxSortRules->currentRow(), 4);
    Click(Form.btMoveUp);
    EXPECT_EQ(Rules(), (std::vector<int>{0, 1, 2, 6, 3, 4, 5, 7, 8}));
    ClickRule(1);
    // Double-clicking active rule 1 deactivates it: it moves behind the remaining active rules 0,
    // 2, 6 and 3, and ActiveRules drops to 4.
    QTest::mouseDClick(Form.lbxSortRules->viewport(), Qt::LeftButton, {},
                       Form.lbxSortRules->visualItemRect(Form.lbxSortRules->item(1)).center());
    EXPECT_EQ(Rules(), (std::vector<int>{0, 2, 6, 3, 1, 4, 5, 7, 8}));
    EXPECT_EQ(T.Options().ActiveRules, 4);
    ClickRule(3);
    Click(Form.btToggleActive); // the last active one off
    EXPECT_EQ(T.Options().ActiveRules, 3);
    // Rule 3 already sat at the border, so turning it off changes only the count.
    EXPECT_EQ(Rules(), (std::vector<int>{0, 2, 6, 3, 1, 4, 5, 7, 8}));
    CloseWithOK();
    const auto File = Reloaded();
    EXPECT_EQ(File->Options().ActiveRules, 3);
    EXPECT_EQ(File->Options().TieBreakRules[2], 6);
}

TEST_F(OptionsDialogTest, StageDeletionRefusesParentsAndStagesInUseAndAsksFirst) {
    // The match makes Group B in use, and Group C borrowing Final makes Final in use. Recalculate
    // runs before the dialog reads T.
    TKVTOwner<TMatch> Match = TMatch::CreateForStage(&T.Matches(), Stage("Group B"));
    Match->HostTeam = Team("Ajax");
    Match->GuestTeam = Team("Bruges");
    T.Matches().AddSorted(std::move(Match));
    SetInclude(Stage("Final")->Id(),
               static_cast<TRoundRobinStage*>(Stage("Group C"))->BorrowedStages);
    T.Recalculate();
    Open();
    ShowPage(Form.pcOptions, Form.tsStages);
    // Three refusals with no question asked: a stage with children, a stage holding a match, and a
    // borrowed stage. The messages name each stage by its path.
    for (const char* Name : {"League", "Group B", "Final"}) {
        Select(Name);
        Click(Form.btStageDelete);
    }
    EXPECT_EQ(Services.Errors,
              (std::vector<std::string>{"Cannot delete. League has sub-stages.",
                                        "Cannot delete. League. Group B is in use.",
                                        "Cannot delete. Cup. Final is in use."}));
    EXPECT_TRUE(Services.Questions.empty());

    Select("Group D");
    // A "no" answer keeps the stage. The pointer is read only after that, for comparing with what
    // gets closed.
    Services.Answer = false;
    Click(Form.btStageDelete);
    EXPECT_NE(Stage("Group D"), nullptr);
    TStage* GroupD = Stage("Group D");
    Services.Answer = true;
    Click(Form.btStageDelete);
    EXPECT_EQ(Services.Questions,
              std::vector<std::string>(2, "Do you really want to delete League. Group D?"));
    // Deleting with "yes" reports the stage's object as closed, once.
    EXPECT_EQ(Services.Closed, std::vector<TKVTObject*>{GroupD});
    EXPECT_EQ(Node("Group D"), nullptr);
    EXPECT_EQ(Stage("Group D"), nullptr);
    CloseWithOK();
    EXPECT_EQ(Reloaded()->Stages().Count(), T.Stages().Count());
}

TEST_F(OptionsDialogTest, ASingleStageIsNeverDeleted) {
    // Deletes stages from the end until one is left.
    while (T.Stages().Count() > 1)
        T.Stages().DeleteAndFree(T.Stages().Count() - 1);
    Open();
    Form.tvStages->setCurrentItem(Form.tvStages->topLevelItem(0));
    Click(Form.btStageDelete);
    // Nothing is deleted and no question is put.
    EXPECT_EQ(T.Stages().Count(), 1);
    EXPECT_TRUE(Services.Questions.empty());
}

TEST_F(OptionsDialogTest, MovesAndRenamesRebuildTheStageList) {
    Open();
    ShowPage(Form.pcOptions, Form.tsStages);
    Select("Group C");
    // Group C rises two places among League's children. Group D, the last child, cannot move down.
    Click(Form.btStageMoveUp);
    Click(Form.btStageMoveUp);
    Select("Group D");
    Click(Form.btStageMoveDown); // the last sibling stays
    Select("Matchday 1");
    // A level up places Matchday 1 directly under League, next to the stage it was under.
    Click(Form.btStageMoveLevelUp);
    EXPECT_EQ(Paths(),
              (std::vector<std::string>{"DEFAULT", "League", "League. Group C",
                                        "League. Matchday 1", "League. Group A", "League. Group B",
                                        "League. Group D", "Cup", "Cup. Final"}));
    Select("Cup");
    // The reloaded file has Cup at index 1, right after DEFAULT, so Cup moves above League.
    Click(Form.btStageMoveUp);
    EXPECT_TRUE(Node("Cup")->isExpanded()) << "the moved node keeps its state";

    // Rename in place: cut to 30 characters; an empty name puts the old one back.
    Node("Final")->setText(0, QString(40, 'x'));
    EXPECT_EQ(Node(std::string(30, 'x')),
              Form.tvStages->findItems(QString(30, 'x'), Qt::MatchExactly | Qt::MatchRecursive)
                  .value(0));
    EXPECT_NE(Stage(std::string(30, 'x')), nullptr);
    Node(std::string(30, 'x'))->setText(0, "");
    EXPECT_NE(Stage(std::string(30, 'x')), nullptr);
    EXPECT_NE(Node(std::string(30, 'x')), nullptr);
    CloseWithOK();
    const auto File = Reloaded();
    EXPECT_EQ(File->Stages().Stage(1)->ShortName(), "Cup");
    EXPECT_EQ(File->Stages().Stage(2)->GetPath(), "Cup. " + std::string(30, 'x'));
}

TEST_F(OptionsDialogTest, ADropLandsByWhereItFalls) {
    Open();
    ShowPage(Form.pcOptions, Form.tsStages);
    TStageTree* Tree = Form.tvStages;
    // Where the drop event hands its point over: a drag cannot run without a real desktop.
    const auto Drop = [Tree](QTreeWidgetItem* Dragged, QPoint Pos) {
        if (Tree->DropAt(Dragged, Pos))
            emit Tree->NodeMoved();
    };
    // Text hits the item's text, just past its icon. Indent lies more than one indentation left of
    // the item. Button hits the expander area half an indentation left. Right is just inside the
    // right edge.
    const auto Text = [Tree](QTreeWidgetItem* Target) {
        const QRect R = Tree->visualItemRect(Target);
        return QPoint(R.left() + Tree->iconSize().width() + 10, R.center().y());
    };
    const auto Indent = [Tree](QTreeWidgetItem* Target) {
        const QRect R = Tree->visualItemRect(Target);
        return QPoint(R.left() - Tree->indentation() - 2, R.center().y());
    };
    const auto Button = [Tree](QTreeWidgetItem* Target) {
        const QRect R = Tree->visualItemRect(Target);
        return QPoint(R.left() - Tree->indentation() / 2, R.center().y());
    };
    const auto Right = [Tree](QTreeWidgetItem* Target) {
        const QRect R = Tree->visualItemRect(Target);
        return QPoint(R.right() - 2, R.center().y());
    };
    const std::vector<std::string> Before = Paths();
    // Dropping on the expander area, near the right edge, or into the dragged node's own subtree
    // moves nothing.
    Drop(Node("Group D"), Button(Node("Group A")));
    Drop(Node("Group D"), Right(Node("Group A")));
    Drop(Node("League"), Text(Node("Group B"))); // into its own sub-tree
    EXPECT_EQ(Paths(), Before);

    // On the text the stage becomes a child of Group A. On the indentation of Matchday 1, Group D
    // becomes its sibling placed before it. On empty space at the bottom, Group B becomes the last
    // top-level stage.
    Drop(Node("Final"), Text(Node("Group A")));
    Drop(Node("Group D"), Indent(Node("Matchday 1")));
    Drop(Node("Group B"), QPoint(5, Tree->viewport()->height() - 3));
    EXPECT_EQ(Paths(), (std::vector<std::string>{
                           "DEFAULT", "League", "League. Group A", "League. Group A. Group D",
                           "League. Group A. Matchday 1", "League. Group A. Final",
                           "League. Group C", "Cup", "Group B"}));
    CloseWithOK();
    EXPECT_EQ(Reloaded()->Stages().Stage(5)->GetPath(), "League. Group A. Final");
}

TEST_F(OptionsDialogTest, AddedStagesGoUnderOrBesideTheSelectionAndOpenTheirEditor) {
    Open();
    ShowPage(Form.pcOptions, Form.tsStages);
    Select("Cup");
    // The kind answer is queued before the click that opens the kind dialog.
    AnswerKind(skMatchDay);
    // The stage editor opens at once after the kind: closed whenever it comes.
    auto* Closer = new QTimer(&Form);
    QObject::connect(Closer, &QTimer::timeout, [Closer] {
        if (auto* Editor = qobject_cast<TEditStageForm*>(QApplication::activeModalWidget())) {
            Editor->reject();
            Closer->stop();
        }
    });
    Closer->start(0);
    Click(Form.btStageAddSub);
    EXPECT_EQ(Form.tvStages->currentItem(), Node("New Stage"));
    Select("Group A");
    // The next addition offers round robin as the kind. Cancelling there adds nothing.
    Answer<TfrmSelectStageKind>([](TfrmSelectStageKind& D) {
        EXPECT_EQ(CheckedIndex(D.KindButtons), skRoundRobin);
        QTest::mouseClick(D.btCancel, Qt::LeftButton);
    });
    Click(Form.btStageAddNext);
    EXPECT_EQ(Paths().back(), "Cup. New Stage");
    EXPECT_EQ(Stage("New Stage")->GetKind(), skMatchDay);
    // The tree started with nine stages, so ten means the first addition alone went through.
    EXPECT_EQ(T.Stages().Count(), 10);
}

TEST_F(OptionsDialogTest, ChangeKindMovesMatchesBorrowersAndViewsToTheNewStage) {
    // The setup ties Group B to a match, a borrowing stage and a child stage, all of which must
    // follow the new object.
    TStage* Old = Stage("Group B");
    const std::int16_t Id = Old->Id();
    TKVTOwner<TMatch> Made = TMatch::CreateForStage(&T.Matches(), Old);
    Made->HostTeam = Team("Ajax");
    Made->GuestTeam = Team("Celtic");
    TMatch* Match = Made.get();
    T.Matches().AddSorted(std::move(Made));
    auto* Borrower = static_cast<TRoundRobinStage*>(Stage("Group C"));
    SetInclude(Id, Borrower->BorrowedStages);
    AddStage(skMatchDay, "Matchday 2", Old);
    T.Recalculate();
    Open();
    ShowPage(Form.pcOptions, Form.tsStages);
    Select("Group B");
    Answer<TfrmSelectStageKind>([](TfrmSelectStageKind& D) {
        EXPECT_EQ(CheckedIndex(D.KindButtons), skRoundRobin);
        D.KindButtons->button(skKnockoutRound)->click();
        QTest::mouseClick(D.btOK, Qt::LeftButton);
    });
    // The stage is replaced by one of the chosen kind with the same id. The match, the child, the
    // tree node and the single Moved report all point to the new object.
    Click(Form.btChangeKind);
    TStage* New = Stage("Group B");
    ASSERT_NE(New, nullptr);
    EXPECT_EQ(New->GetKind(), skKnockoutRound);
    EXPECT_EQ(New->Id(), Id);
    EXPECT_EQ(Match->Stage, New);
    EXPECT_EQ(Stage("Matchday 2")->Parent(), New);
    EXPECT_EQ(TfrmTourOptions::NodeStage(Node("Group B")), New);
    ASSERT_EQ(Services.Moved.size(), 1u);
    EXPECT_EQ(Services.Moved[0].second, New);
    // The same kind again goes through the same steps.
    AnswerKind(skKnockoutRound);
    Click(Form.btChangeKind);
    EXPECT_EQ(Stage("Group B")->GetKind(), skKnockoutRound);
    EXPECT_EQ(Paths()[5], "League. Group B. Matchday 2");
    CloseWithOK();
    const auto File = Reloaded();
    // In the reloaded file Group B is at index 4, and the match still refers to it.
    TStage* Loaded = File->Stages().Stage(4);
    EXPECT_EQ(Loaded->GetPath(), "League. Group B");
    EXPECT_EQ(Loaded->Id(), Id);
    EXPECT_EQ(Loaded->GetKind(), skKnockoutRound);
    EXPECT_EQ(File->Matches().Match(0)->Stage, Loaded);
}

TEST_F(OptionsDialogTest, StatisticsStopAtFifteenAndDeleteOnlyWhatNoMatchUses) {
    TTeamStatList& Teams = T.Options().TeamStats();
    for (const char* Name : {"Fouls", "Offsides"})
        Teams.AddUserStat(UserStat(Name));
    TKVTOwner<TMatch> Made = TMatch::CreateForStage(&T.Matches(), Stage("Group A"));
    Made->HostTeam = Team("Ajax");
    Made->GuestTeam = Team("Bruges");
    // Each entry holds a statistic index with the host and guest values: Corners (0) has 7 and 3,
    // Offsides (2) has 1 and 4.
    Made->TeamStats = {{0, 7, 3}, {2, 1, 4}};
    T.Matches().AddSorted(std::move(Made));
    Open();
    ShowPage(Form.pcOptions, Form.tsStats);
    EXPECT_EQ(ItemTexts(Form.lbxTeamStats),
              (std::vector<std::string>{"Corners", "Fouls", "Offsides"}));

    Form.lbxTeamStats->setCurrentRow(0);
    Click(Form.btTeamStatDelete);
    // Corners is used by the match and is refused. Fouls is not used, so it is asked about and
    // then deleted.
    EXPECT_EQ(Services.Errors, std::vector<std::string>{"Cannot delete. Corners is in use."});
    Form.lbxTeamStats->setCurrentRow(1);
    Click(Form.btTeamStatDelete);
    EXPECT_EQ(Services.Questions, std::vector<std::string>{"Do you really want to delete Fouls?"});
    EXPECT_EQ(ItemTexts(Form.lbxTeamStats), (std::vector<std::string>{"Corners", "Offsides"}));
    CloseWithOK();
    const auto File = Reloaded();
    EXPECT_EQ(File->Options().TeamStats().Items(1).Name, "Offsides");
    const TTeamStats& Stored = File->Matches().Match(0)->TeamStats;
    ASSERT_EQ(Stored.size(), 2u);
    // After Fouls, index 1, is deleted, the Offsides entry in the match is renumbered from 2 to 1.
    EXPECT_EQ(Stored[0].Index, 0);
    EXPECT_EQ(Stored[0].HostValue, 7);
    EXPECT_EQ(Stored[1].Index, 1);
    EXPECT_EQ(Stored[1].GuestValue, 4);
}

TEST_F(OptionsDialogTest, TheSixteenthStatisticIsRefusedAndANewOneIsAdded) {
    TPlayerStatList& Players = T.Options().PlayerStats();
    Open();
    ShowPage(Form.pcOptions, Form.tsStats);
    // The editor is answered by filling name, full name and short name, then OK. The list shows
    // the full name.
    Answer<TfrmEditStat>([](TfrmEditStat& D) {
        Type(D.cbxStatName, "Tackles");
        Type(D.edStatFull, "Tackles won");
        Type(D.edStatShort, "Tck");
        QTest::mouseClick(D.btOK, Qt::LeftButton);
    });
    Click(Form.btPlayerStatAdd);
    EXPECT_EQ(ItemTexts(Form.lbxPlayerStats).back(), "Tackles won");
    // Fills the list up to MaxUserStats directly, so the next add is refused before any editor
    // opens.
    while (Players.Count() < MaxUserStats)
        Players.AddUserStat(UserStat("S" + std::to_string(Players.Count())));
    Click(Form.btPlayerStatAdd);
    EXPECT_EQ(Services.Errors,
              std::vector<std::string>{"Cannot add. A list holds at most 15 statistics."});
    EXPECT_EQ(Players.Count(), MaxUserStats);
}

TEST_F(OptionsDialogTest, TheTrackingListAddsAndDropsObjectsWithSettingsOfTheirOwn) {
    Stage("Group A")->CreateMaintenance();
    Open();
    ShowPage(Form.pcOptions, Form.tsMaintenance);
    EXPECT_EQ(ItemTexts(Form.lbxMaintainedObjects),
              (std::vector<std::string>{"League. Group A", "Whole tournament"}));
    // The chosen team is inserted before the tournament's own entry.
    Answer<TfrmSelectMaintainedObject>([this](TfrmSelectMaintainedObject& D) {
        const auto Found =
            D.tvTournament->findItems("Celtic", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(Found.isEmpty());
        D.tvTournament->setCurrentItem(Found.front());
        QTest::mouseClick(D.btSelect, Qt::LeftButton);
    });
    Click(Form.btAddObject);
    EXPECT_EQ(ItemTexts(Form.lbxMaintainedObjects),
              (std::vector<std::string>{"League. Group A", "Celtic", "Whole tournament"}));
    EXPECT_TRUE(Team("Celtic")->HasMaintenance());

    Form.lbxMaintainedObjects->setCurrentRow(2);
    // Row 2 is the tournament's own entry. Deleting it asks nothing, so the only question recorded
    // is the one for Group A.
    Click(Form.btDelete); // never the tournament's own
    Form.lbxMaintainedObjects->setCurrentRow(0);
    Click(Form.btDelete);
    EXPECT_EQ(Services.Questions,
              std::vector<std::string>{"Do you really want to delete League. Group A?"});
    EXPECT_FALSE(Stage("Group A")->HasMaintenance());
    EXPECT_EQ(ItemTexts(Form.lbxMaintainedObjects),
              (std::vector<std::string>{"Celtic", "Whole tournament"}));
    CloseWithOK();
    const auto File = Reloaded();
    EXPECT_TRUE(File->Teams().FindTeam("Celtic")->HasMaintenance());
}

TEST_F(OptionsDialogTest, TabWalksTheGeneralPageAndEscapeClosesWithTheCommit) {
    Open();
    // Tab cycles through the General page's controls and then the tab bar.
    ExpectTabRound({"edName", "meInfo", "btOK", "qt_tabwidget_tabbar"});
    QTest::keyClicks(Form.meInfo, "Held in May");
    // Escape from the info memo closes the dialog, and the typed text reaches the file.
    QTest::keyClick(Form.meInfo, Qt::Key_Escape);
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Reloaded()->Information(), "Held in May");
}
