// The tracking dialogs driven as the user does: what a record shows, the group boxes over their
// details, check all and uncheck all, the detail stored only under its group, the picker of
// objects without settings of their own, and the record as the file keeps it after a commit.

#include <QTimer>
#include <QTreeWidget>

#include "SetupDialogsFixture.h"
#include "model/Maintenance.h"
#include "ui/dialogs/TrackingDialogs.h"
#include "ui/forms/TournamentTree.h"
#include "ui/frames/ViewRegistry.h"

namespace {

// Fixture for the tracking forms. Its helpers open a prepared form, give a team a record of its
// own, reach the frame that holds the event groups, and flatten every box into a text that can be
// compared.
class TrackingTest : public SetupDialogsTest {
protected:
    // Prepare takes the tournament options and the object that holds the record, and it must
    // succeed. EXPECT_TRUE rather than ASSERT lets the form still be shown when Prepare fails. The
    // caller owns the returned form, so it stays open until the pointer goes.
    template <class F> std::unique_ptr<F> Open(TKVTObject& Holder) {
        auto Form = std::make_unique<F>();
        EXPECT_TRUE(Form->Prepare(T.Options(), Holder));
        Show(Form.get());
        return Form;
    }
    // A team with a record of its own, set as the test says.
    TTeamMaintenance& TeamRecord(const std::string& Name) {
        TTeam* Ajax = Team(Name);
        // CreateMaintenance gives the team its own record. Tests fill fields on the returned
        // reference before opening the form and read the same record after OK, because the form
        // writes back into it.
        Ajax->CreateMaintenance();
        return *dynamic_cast<TTeamMaintenance*>(Ajax->Maintenance());
    }
    static TPlayerStatsFrame& Events(TFormMaintenance& Form) {
        // The player statistics frame sits inside the match info frame. It holds Groups, each with
        // a Group box and its Details, and the clbPlayerStats list that belongs to the line-ups
        // group.
        return *Form.fraMatchInfo->fraPlayerStats;
    }
    // The boxes as "name=checked/enabled" for every box of the form.
    static std::vector<std::string> States(const TFormMaintenance& Form) {
        std::vector<std::string> S;
        // Check boxes come first, in findChildren order, and list items follow. So comparing
        // against AllChecked or AllUnchecked also checks the order in which the widgets exist. A
        // trailing "-" marks a disabled box or item. For example, "clbPlayerStats1=0-" is the
        // second player statistic, unchecked and disabled.
        for (const QCheckBox* B : Form.findChildren<QCheckBox*>())
            S.push_back(B->objectName().toStdString() + "=" + (B->isChecked() ? "1" : "0") +
                        (B->isEnabled() ? "" : "-"));
        // Each list item is named by its list and its index, so a list with two items gives
        // entries 0 and 1.
        for (const QListWidget* L : Form.findChildren<QListWidget*>())
            for (int I = 0; I < L->count(); ++I)
                S.push_back(L->objectName().toStdString() + std::to_string(I) + "=" +
                            (L->item(I)->checkState() == Qt::Checked ? "1" : "0") +
                            (L->item(I)->flags() & Qt::ItemIsEnabled ? "" : "-"));
        return S;
    }
};

// The states after Check all. Every box and item is checked and none is disabled. There are two
// player statistics and one team statistic, matching the lists the fixture's tournament offers.
const std::vector<std::string> AllChecked = {"chbTrackGoals=1",
                                             "chbTrackGoalsMinute=1",
                                             "chbTrackGoalsScore=1",
                                             "chbTrackGoalsScorer=1",
                                             "chbTrackGoalsAssistants=1",
                                             "chbTrackGoalsKindOfGoal=1",
                                             "chbTrackYellowCards=1",
                                             "chbTrackYellowCardsMinute=1",
                                             "chbTrackYellowCardsPlayer=1",
                                             "chbTrackYellowCardsWhatFor=1",
                                             "chbTrackRedCards=1",
                                             "chbTrackRedCardsMinute=1",
                                             "chbTrackRedCardsPlayer=1",
                                             "chbTrackRedCardsWhatFor=1",
                                             "chbTrackMissedPenalties=1",
                                             "chbTrackMissedPenaltiesMinute=1",
                                             "chbTrackMissedPenaltiesPlayer=1",
                                             "chbTrackMissedPenaltiesWhyMissed=1",
                                             "chbTrackPenaltyGainers=1",
                                             "chbTrackPenShootout=1",
                                             "chbTrackPenShootoutScore=1",
                                             "chbTrackPenShootoutShooter=1",
                                             "chbTrackPenShootoutPenaltyResult=1",
                                             "chbTrackLineUps=1",
                                             "chbTrackLineUpsAppearanceAs=1",
                                             "chbTrackLineUpsOnThePitch=1",
                                             "chbTrackLineUpsInGoal=1",
                                             "chbTrackLineUpsMinutesPlayed=1",
                                             "chbTrackTime=1",
                                             "chbTrackMainReferee=1",
                                             "chbTrackAssistantReferee1=1",
                                             "chbTrackAssistantReferee2=1",
                                             "chbTrackAttendance=1",
                                             "chbTrackCapacity=1",
                                             "chbUseForOpponent=1",
                                             "clbPlayerStats0=1",
                                             "clbPlayerStats1=1",
                                             "clbTeamStats0=1"};

// The states of a cleared record. A group box stays enabled while its details are unchecked and
// disabled. Boxes without details, such as chbTrackTime, stay enabled. The player statistics are
// disabled because they hang under line-ups, while the team statistic stays enabled.
const std::vector<std::string> AllUnchecked = {"chbTrackGoals=0",
                                               "chbTrackGoalsMinute=0-",
                                               "chbTrackGoalsScore=0-",
                                               "chbTrackGoalsScorer=0-",
                                               "chbTrackGoalsAssistants=0-",
                                               "chbTrackGoalsKindOfGoal=0-",
                                               "chbTrackYellowCards=0",
                                               "chbTrackYellowCardsMinute=0-",
                                               "chbTrackYellowCardsPlayer=0-",
                                               "chbTrackYellowCardsWhatFor=0-",
                                               "chbTrackRedCards=0",
                                               "chbTrackRedCardsMinute=0-",
                                               "chbTrackRedCardsPlayer=0-",
                                               "chbTrackRedCardsWhatFor=0-",
                                               "chbTrackMissedPenalties=0",
                                               "chbTrackMissedPenaltiesMinute=0-",
                                               "chbTrackMissedPenaltiesPlayer=0-",
                                               "chbTrackMissedPenaltiesWhyMissed=0-",
                                               "chbTrackPenaltyGainers=0",
                                               "chbTrackPenShootout=0",
                                               "chbTrackPenShootoutScore=0-",
                                               "chbTrackPenShootoutShooter=0-",
                                               "chbTrackPenShootoutPenaltyResult=0-",
                                               "chbTrackLineUps=0",
                                               "chbTrackLineUpsAppearanceAs=0-",
                                               "chbTrackLineUpsOnThePitch=0-",
                                               "chbTrackLineUpsInGoal=0-",
                                               "chbTrackLineUpsMinutesPlayed=0-",
                                               "chbTrackTime=0",
                                               "chbTrackMainReferee=0",
                                               "chbTrackAssistantReferee1=0",
                                               "chbTrackAssistantReferee2=0",
                                               "chbTrackAttendance=0",
                                               "chbTrackCapacity=0",
                                               "chbUseForOpponent=0",
                                               "clbPlayerStats0=0-",
                                               "clbPlayerStats1=0-",
                                               "clbTeamStats0=0"};

} // namespace

TEST_F(TrackingTest, ARecordShowsItsDetailsOnlyUnderTrackedGroups) {
    TTeamMaintenance& R = TeamRecord("Ajax");
    R.TrackGoals = 1;
    // Goals lists its details in box order (minute, score, scorer, assistants, kind of goal). So
    // {1, 0, 1, 0, 1} shows Minute and KindOfGoal checked and Score unchecked.
    R.Goals = {1, 0, 1, 0, 1};
    R.TrackYellowCards = 0;
    R.YellowCards = {1, 1, 1}; // not shown: the group is off
    R.TrackLineUps = 1;
    // For line-ups, {0, 1, 0, 1, {1}} means AppearanceAs off and OnThePitch on. The set {1} holds
    // statistic indices, so only the second item, Passes, is checked.
    R.LineUps = {0, 1, 0, 1, {1}};
    R.TrackAttendance = 1;
    R.TeamStats = {0};
    R.UseForOpponent = 1;
    auto Form = Open<TfrmTeamMaintenance>(*Team("Ajax"));

    // The title is the holder's name followed by " - tracked data".
    EXPECT_EQ(Form->windowTitle(), "Ajax - tracked data");
    const std::vector<std::string> Shown = States(*Form);
    // Only membership is tested here, so these entries may appear in any order and the other boxes
    // are not compared.
    for (const char* Expected :
         {"chbTrackGoals=1", "chbTrackGoalsMinute=1", "chbTrackGoalsScore=0",
          "chbTrackGoalsKindOfGoal=1", "chbTrackYellowCards=0", "chbTrackYellowCardsMinute=0-",
          "chbTrackLineUps=1", "chbTrackLineUpsAppearanceAs=0", "chbTrackLineUpsOnThePitch=1",
          "clbPlayerStats0=0", "clbPlayerStats1=1", "chbTrackAttendance=1", "chbTrackTime=0",
          "clbTeamStats0=1", "chbUseForOpponent=1"})
        EXPECT_NE(std::find(Shown.begin(), Shown.end(), Expected), Shown.end()) << Expected;
    EXPECT_EQ(ItemTexts(Events(*Form).clbPlayerStats),
              std::vector<std::string>({"Shots", "Passes"}));
}

TEST_F(TrackingTest, AGroupClickSetsItsDetailsAndOKStoresADetailOnlyUnderItsGroup) {
    TTeamMaintenance& R = TeamRecord("Ajax");
    // SetDefault leaves goals and line-ups tracked and sets every yellow card detail. The clicks
    // below therefore start from checked groups.
    R.SetDefault();
    auto Form = Open<TfrmTeamMaintenance>(*Team("Ajax"));
    TPlayerStatsFrame& E = Events(*Form);

    // Unchecking goals leaves every goal detail unchecked and disabled.
    Click(E.Groups[0].Group);
    for (QCheckBox* Detail : E.Groups[0].Details)
        EXPECT_TRUE(!Detail->isChecked() && !Detail->isEnabled())
            << Detail->objectName().toStdString();
    // Line-ups off and on again: the details and the statistics come back checked.
    Click(E.Groups[6].Group);
    EXPECT_EQ(CheckedRows(E.clbPlayerStats), std::vector<int>{});
    EXPECT_FALSE(E.clbPlayerStats->item(0)->flags() & Qt::ItemIsEnabled);
    Click(E.Groups[6].Group);
    // Turning it back on checks every statistic, here both 0 and 1, and every detail.
    EXPECT_EQ(CheckedRows(E.clbPlayerStats), std::vector<int>({0, 1}));
    for (QCheckBox* Detail : E.Groups[6].Details)
        EXPECT_TRUE(Detail->isChecked() && Detail->isEnabled());
    ToggleItem(E.clbPlayerStats, 0);
    Click(E.Groups[6].Details[2]); // in goal
    Click(Form->btOK);

    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(R.TrackGoals, 0);
    // An unchecked group stores a value-initialised detail set, even though its boxes were checked
    // before the click.
    EXPECT_EQ(R.Goals, TTrackGoals{}) << "no goal detail is stored as tracked";
    EXPECT_EQ(R.TrackLineUps, 1);
    EXPECT_EQ(R.LineUps, (TTrackLineUps{1, 1, 0, 1, {1}}));
    EXPECT_EQ(R.TrackYellowCards, 1);
    // Groups the user never touched keep the defaults the form read in.
    EXPECT_EQ(R.YellowCards, (TTrackCards{1, 1, 1}));
}

TEST_F(TrackingTest, CheckAllAndUncheckAllCoverEveryBoxItemAndTheExtraFlag) {
    TTeamMaintenance& R = TeamRecord("Ajax");
    auto Form = Open<TfrmTeamMaintenance>(*Team("Ajax"));
    // TeamRecord without SetDefault gives a cleared record, so everything is unchecked.
    EXPECT_EQ(States(*Form), AllUnchecked) << "a cleared record";

    Click(Form->btCheckAll);
    EXPECT_EQ(States(*Form), AllChecked);
    Click(Form->btOK);
    // Check all sets every detail of each group. For line-ups it stores every statistic index, {0,
    // 1}.
    EXPECT_EQ(R.Goals, (TTrackGoals{1, 1, 1, 1, 1}));
    EXPECT_EQ(R.RedCards, (TTrackCards{1, 1, 1}));
    EXPECT_EQ(R.PenaltyShootout, (TTrackPenaltyShootout{1, 1, 1}));
    EXPECT_EQ(R.LineUps, (TTrackLineUps{1, 1, 1, 1, {0, 1}}));
    EXPECT_EQ(R.TeamStats, TStatIndexArray{0});
    // The four flags are 0 or 1 each, so a sum of 4 means all of them were stored as 1.
    EXPECT_EQ(R.TrackPenaltyGainers + R.TrackTime + R.TrackCapacity + R.UseForOpponent, 4);
    // A fresh form on the same team reads the stored record back and must show the same states.
    // The temporary form closes at the end of the statement.
    EXPECT_EQ(States(*Open<TfrmTeamMaintenance>(*Team("Ajax"))), AllChecked);

    auto Again = Open<TfrmTeamMaintenance>(*Team("Ajax"));
    // Uncheck all on a form that showed everything checked must give the cleared states again.
    // After OK, the stored sets are empty.
    Click(Again->btUncheckAll);
    EXPECT_EQ(States(*Again), AllUnchecked);
    Click(Again->btOK);
    EXPECT_EQ(R.Goals, TTrackGoals{});
    EXPECT_EQ(R.LineUps, TTrackLineUps{});
    EXPECT_EQ(R.TeamStats, TStatIndexArray{});
    EXPECT_EQ(R.TrackGoals + R.TrackLineUps + R.TrackMainReferee + R.UseForOpponent, 0);
}

TEST_F(TrackingTest, EachHolderGetsItsFormAndTheSavedFileKeepsTheRecord) {
    TStage* GroupB = Stage("Group B");
    // A stage can hold a record of its own. Its form's title carries the stage's path under its
    // parent.
    GroupB->CreateMaintenance();
    GroupB->Maintenance()->SetDefault();
    {
        auto Form = Open<TfrmStageMaintenance>(*GroupB);
        EXPECT_EQ(Form->windowTitle(), "League. Group B - tracked data");
        // Stage and team forms have no extra box. Only the tournament form adds
        // chbTrackPlayerPositions.
        EXPECT_EQ(Form->chbExtra, nullptr);
        // InfoBoxes[0] is time, which is off after SetDefault, so the click turns it on. The next
        // click turns penalty gainers off.
        Click(Form->fraMatchInfo->InfoBoxes[0]); // time
        Click(Events(*Form).Groups[4].Group);    // penalty gainers
        Click(Form->btOK);
    }
    {
        // The tournament form is prepared from the options alone, which are both the options and
        // the holder.
        auto Form = Open<TfrmTournamentMaintenance>(T.Options());
        EXPECT_EQ(Form->windowTitle(), "Tracked data of the tournament");
        EXPECT_EQ(Form->chbExtra->objectName(), "chbTrackPlayerPositions");
        Click(Form->chbExtra);
        ToggleItem(Form->fraMatchInfo->clbTeamStats, 0);
        Click(Form->btOK);
    }
    // Cancel stores nothing.
    {
        auto Form = Open<TfrmTournamentMaintenance>(T.Options());
        // Uncheck all followed by Cancel must leave the tournament record as it was after the
        // previous OK. The checks after the reload, such as TrackMainReferee at 1, rely on this.
        Click(Form->btUncheckAll);
        Click(Form->btCancel);
    }
    // Saving and reloading shows that the file keeps what the forms stored, not just the objects
    // in memory.
    T.Save();
    const auto Again = Reloaded();
    // The reloaded stage is found by the index GroupB has in the original stage list.
    const auto* Stage = dynamic_cast<const TMatchMaintenance*>(
        Again->Stages().Stage(T.Stages().IndexOf(GroupB))->Maintenance());
    ASSERT_NE(Stage, nullptr);
    EXPECT_EQ(Stage->TrackTime, 1);
    EXPECT_EQ(Stage->TrackPenaltyGainers, 0);
    // Goals was not clicked, so it keeps the value SetDefault gave it.
    EXPECT_EQ(Stage->TrackGoals, 1);
    const TTournamentMaintenance& Tour = Again->Options().TourMaintenance();
    EXPECT_EQ(Tour.TrackPlayerPositions, 1);
    EXPECT_EQ(Tour.Match.TeamStats, TStatIndexArray{0});
    EXPECT_EQ(Tour.Match.TrackMainReferee, 1);

    // An object without a record of its own opens nothing.
    EXPECT_FALSE(TfrmTeamMaintenance().Prepare(T.Options(), *Team("Celtic")));
    EXPECT_FALSE(EditTracking(Team("Celtic")));
}

TEST_F(TrackingTest, ATournamentWithoutUserStatisticsShowsEmptyListsAndStoresEmptySets) {
    // With both statistic lists cleared, Check all has no index to store, so the sets stay empty.
    T.Options().PlayerStats().Clear();
    T.Options().TeamStats().Clear();
    auto Form = Open<TfrmTournamentMaintenance>(T.Options());
    EXPECT_EQ(Events(*Form).clbPlayerStats->count(), 0);
    EXPECT_EQ(Form->fraMatchInfo->clbTeamStats->count(), 0);
    Click(Form->btCheckAll);
    Click(Form->btOK);
    EXPECT_TRUE(T.Options().TourMaintenance().Match.LineUps.PlayerStats.empty());
    EXPECT_TRUE(T.Options().TourMaintenance().Match.TeamStats.empty());
}

TEST_F(TrackingTest, ThePickerOffersOnlyStagesAndTeamsWithoutSettingsOfTheirOwn) {
    // Bruges and Cup get records of their own, so they must not be selectable.
    TeamRecord("Bruges");
    Stage("Cup")->CreateMaintenance();
    TfrmSelectMaintainedObject Form;
    Form.Prepare(T, tpTeams | tpStages);
    Show(&Form);
    EXPECT_EQ(Form.windowTitle(), "Stage or team with tracked data of its own");
    QTreeWidget* Tree = Form.tvTournament;
    // The tournament node starts as current. It cannot be chosen, so Select starts disabled.
    EXPECT_EQ(TreeNodeObject(Tree->currentItem()), &T) << "the first node is current";
    EXPECT_FALSE(Form.btSelect->isEnabled());

    struct TCase {
        TKVTObject* Object;
        bool Selectable;
    };
    // Each case pairs a node's object with whether Select must be enabled on it. The list nodes
    // and the objects that already hold a record are the ones refused.
    const std::vector<TCase> Cases = {
        {&T.Teams(), false},         {Team("Ajax"), true},  {Team("Bruges"), false},
        {&T.Stages(), false},        {Stage("Cup"), false}, {Stage("Final"), true},
        {Stage("Matchday 1"), true},
    };
    // Every node is reachable with the arrow keys: the tree is fully expanded.
    Tree->setFocus();
    std::vector<TKVTObject*> Walked;
    // Twenty Down presses are more than the nodes in this tree. Once the last node is current,
    // further presses keep it current, so repeated entries do no harm.
    for (int I = 0; I < 20; ++I) {
        QTest::keyClick(Tree, Qt::Key_Down);
        Walked.push_back(TreeNodeObject(Tree->currentItem()));
        for (const TCase& Case : Cases) {
            if (Case.Object == Walked.back()) {
                EXPECT_EQ(Form.btSelect->isEnabled(), Case.Selectable)
                    << Tree->currentItem()->text(0).toStdString();
            }
        }
    }
    // Every case object must have been current at some point. That holds only if every branch was
    // expanded.
    for (const TCase& Case : Cases)
        EXPECT_NE(std::find(Walked.begin(), Walked.end(), Case.Object), Walked.end());

    // Enter takes the current node when it can be chosen.
    Tree->setCurrentItem(Tree->findItems("Final", Qt::MatchExactly | Qt::MatchRecursive)[0]);
    QTest::keyClick(Tree, Qt::Key_Return);
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    // Return on a node that can be chosen accepts the dialog, and Selected gives that node's
    // object.
    EXPECT_EQ(Form.Selected(), Stage("Final"));
}

TEST_F(TrackingTest, TheViewKindOpensTheDialogAndTabWalksItInReadingOrder) {
    // Registering maps the view kind vkTracking to the tracking dialog for the calls below.
    RegisterTrackingDialogs();
    Stage("Cup")->CreateMaintenance();
    // The dialog is modal, and OpenRegisteredView returns only after it closes. A zero timer
    // therefore runs the checks from inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* Form = qobject_cast<TfrmStageMaintenance*>(QApplication::activeModalWidget());
        ASSERT_NE(Form, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form));
        Events(*Form).Groups[0].Group->setFocus();
        // The expected tab order: each group followed by its details, then the statistics list,
        // the info boxes, the team statistics and the buttons.
        std::vector<std::string> Order;
        for (const TTrackGroupBoxes& G : Events(*Form).Groups) {
            Order.push_back(G.Group->objectName().toStdString());
            for (const QCheckBox* D : G.Details)
                Order.push_back(D->objectName().toStdString());
        }
        Order.push_back("clbPlayerStats");
        for (const QCheckBox* B : Form->fraMatchInfo->InfoBoxes)
            Order.push_back(B->objectName().toStdString());
        for (const char* Name : {"clbTeamStats", "btCheckAll", "btUncheckAll", "btOK", "btCancel"})
            Order.push_back(Name);
        // Disabled details are passed over: check all enables them.
        Click(Form->btCheckAll);
        // Clicking Check all moved the focus to that button, so the round has to start from the
        // first group again.
        Events(*Form).Groups[0].Group->setFocus();
        ExpectTabRound(Order);
        // Escape closes the dialog without storing. Check all had set goals on in the form, so a
        // stored record would now show TrackGoals 1.
        QTest::keyClick(Form->fraMatchInfo->clbTeamStats, Qt::Key_Escape);
    });
    ASSERT_TRUE(OpenRegisteredView(vkTracking, Stage("Cup"), {}));
    EXPECT_EQ(dynamic_cast<TMatchMaintenance*>(Stage("Cup")->Maintenance())->TrackGoals, 0)
        << "Escape stored nothing";

    // The picker is also modal, so a timer picks Celtic and presses Select while the dialog is
    // open.
    QTimer::singleShot(0, [] {
        auto* Form = qobject_cast<TSelectItemForm*>(QApplication::activeModalWidget());
        ASSERT_NE(Form, nullptr);
        Form->tvTournament->setCurrentItem(
            Form->tvTournament->findItems("Celtic", Qt::MatchExactly | Qt::MatchRecursive)[0]);
        Click(Form->btSelect);
    });
    EXPECT_EQ(SelectMaintainedObject(T), Team("Celtic"));
}
