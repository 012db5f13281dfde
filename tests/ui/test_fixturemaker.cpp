// The fixture maker driven as a user drives it: teams chosen and ordered, match days set from a
// date, an interval and a kick-off time, the preview of the rotation with its day lines, and
// Make, which adds the scheduled matches and commits while the dialog stays open. The rotation
// itself is checked for every size in the model's tests.

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <memory>
#include <ostream>
#include <set>

#include "AnsweredByReturn.h"
#include "ListFormsFixture.h"
#include "model/TextManager.h"
#include "ui/base/QtText.h"
#include "ui/dialogs/FixtureMaker.h"
#include "ui/forms/DatePicker.h"

namespace {

std::vector<std::string> Texts(const QListWidget* Box) {
    std::vector<std::string> Result;
    for (int I = 0; I < Box->count(); ++I)
        Result.push_back(FromQString(Box->item(I)->text()));
    return Result;
}

void Click(QListWidget* Box, const std::string& Text, bool Double = false) {
    const QList<QListWidgetItem*> Found = Box->findItems(ToQString(Text), Qt::MatchExactly);
    ASSERT_EQ(Found.size(), 1) << Text;
    const QPoint At = Box->visualItemRect(Found.first()).center();
    QTest::mouseClick(Box->viewport(), Qt::LeftButton, Qt::NoModifier, At);
    if (Double)
        QTest::mouseDClick(Box->viewport(), Qt::LeftButton, Qt::NoModifier, At);
}

// The focused field by name; a spin box is named for itself, not for its edit.
std::string FocusName() {
    QWidget* W = QApplication::focusWidget();
    if (!W)
        return "<none>";
    if (auto* Spin = qobject_cast<QAbstractSpinBox*>(W->parentWidget()))
        return Spin->objectName().toStdString();
    return W->objectName().toStdString();
}

void Click(QPushButton* Button) {
    ASSERT_TRUE(Button->isEnabled()) << Button->objectName().toStdString();
    QTest::mouseClick(Button, Qt::LeftButton);
}

} // namespace

class FixtureMakerTest : public ListFormsTest {
protected:
    FixtureMakerTest() {
        Tournament.Teams().AddNew("Eagles");
        Tournament.ReindexLists();
    }

    TfrmFixtureMaker& OpenMaker() {
        if (!Maker)
            Maker.reset(CreateForm<TfrmFixtureMaker>());
        Maker->Prepare(Tournament);
        Maker->show();
        Maker->activateWindow();
        QApplication::processEvents();
        return *Maker;
    }
    void ShowPage(QWidget* Page) {
        QTabBar* Bar = Maker->pcMaker->tabBar();
        const int Index = Maker->pcMaker->indexOf(Page);
        QTest::mouseClick(Bar, Qt::LeftButton, Qt::NoModifier, Bar->tabRect(Index).center());
        ASSERT_EQ(Maker->pcMaker->currentWidget(), Page);
    }
    void ChooseStage(const std::string& Path) {
        QComboBox* Combo = Maker->cbxStage;
        const int Index = Combo->findText(ToQString(Path));
        ASSERT_GE(Index, 0) << Path;
        Combo->setFocus();
        while (Combo->currentIndex() != Index)
            QTest::keyClick(Combo, Combo->currentIndex() < Index ? Qt::Key_Down : Qt::Key_Up);
    }
    void TypeTime(const QString& Text) {
        Maker->edTime->setFocus();
        Maker->edTime->selectAll();
        QTest::keyClicks(Maker->edTime, Text);
    }
    // The teams included (all four in name order when none are named), the stage chosen and
    // its days set from 3 August 2024 a week apart at 19:30.
    void PrepareDays(const std::string& Stage, const std::vector<std::string>& Teams = {}) {
        OpenMaker();
        if (Teams.empty())
            Click(Maker->btIncludeAll);
        for (const std::string& Team : Teams)
            Click(Maker->lbxAllTeams, Team, true);
        ShowPage(Maker->tsDates);
        ChooseStage(Stage);
        Maker->dtpDate->Select(TPackedDate{2024, 8, 3});
        TypeTime("19:30");
        Click(Maker->btSetDates);
    }
    std::vector<std::string> PreviewRows() const {
        std::vector<std::string> Rows;
        const TKVTStringGrid& G = *Maker->sgPreview;
        for (int R = 0; R < G.RowCount(); ++R)
            Rows.push_back(G.Cells(0, R) + " | " + G.Cells(1, R));
        return Rows;
    }

    std::unique_ptr<TfrmFixtureMaker> Maker;
};

TEST_F(FixtureMakerTest, TeamsMoveBetweenTheListsAndTakeTheOrderGiven) {
    TfrmFixtureMaker& F = OpenMaker();
    using V = std::vector<std::string>;
    EXPECT_EQ(Texts(F.lbxAllTeams), (V{"Ajax", "Celtic", "Dynamo", "Eagles"}));
    EXPECT_EQ(Texts(F.lbxTeamsIncluded), V{});

    Click(F.lbxAllTeams, "Dynamo");
    Click(F.btInclude);
    Click(F.btInclude); // the next one moved up under the selection
    EXPECT_EQ(Texts(F.lbxAllTeams), (V{"Ajax", "Celtic"}));
    EXPECT_EQ(Texts(F.lbxTeamsIncluded), (V{"Dynamo", "Eagles"}));
    Click(F.btIncludeAll);
    EXPECT_EQ(Texts(F.lbxAllTeams), V{});
    EXPECT_EQ(Texts(F.lbxTeamsIncluded), (V{"Dynamo", "Eagles", "Ajax", "Celtic"}));

    // Excluded teams go back to their place by name; a double click moves a team across.
    Click(F.lbxTeamsIncluded, "Ajax");
    Click(F.btExclude);
    Click(F.lbxTeamsIncluded, "Dynamo", true);
    EXPECT_EQ(Texts(F.lbxAllTeams), (V{"Ajax", "Dynamo"}));
    Click(F.lbxAllTeams, "Ajax", true);
    EXPECT_EQ(Texts(F.lbxTeamsIncluded), (V{"Eagles", "Celtic", "Ajax"}));

    Click(F.btSort);
    EXPECT_EQ(Texts(F.lbxTeamsIncluded), (V{"Ajax", "Celtic", "Eagles"}));
    std::vector<int> Asked;
    F.Random = [&](int Range) {
        Asked.push_back(Range);
        return 0;
    };
    Click(F.btRandomize);
    EXPECT_EQ(Asked, (std::vector<int>{2, 3}));
    EXPECT_EQ(Texts(F.lbxTeamsIncluded), (V{"Eagles", "Ajax", "Celtic"}));

    // Dropping the selected team over another puts it there.
    Click(F.lbxTeamsIncluded, "Eagles");
    QListWidget* Box = F.lbxTeamsIncluded;
    QMimeData Data;
    Data.setData("application/x-qabstractitemmodeldatalist", QByteArray());
    const QPoint Over = Box->visualItemRect(Box->item(2)).center();
    QDragEnterEvent Enter(Over, Qt::MoveAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Box->viewport(), &Enter);
    QDragMoveEvent Move(Over, Qt::MoveAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Box->viewport(), &Move);
    QDropEvent Drop(QPointF(Over), Qt::MoveAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Box->viewport(), &Drop);
    EXPECT_EQ(Texts(F.lbxTeamsIncluded), (V{"Ajax", "Celtic", "Eagles"}));
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(F.IncludedTeams().Item(I)->ShortName(), Texts(F.lbxTeamsIncluded)[I]);

    Click(F.btExcludeAll);
    EXPECT_EQ(Texts(F.lbxAllTeams), (V{"Ajax", "Celtic", "Dynamo", "Eagles"}));
    EXPECT_EQ(F.IncludedTeams().Count(), 0);
}

TEST_F(FixtureMakerTest, OnlyRoundRobinsAreOfferedAndTheirRoundsDecideTheDays) {
    TfrmFixtureMaker& F = OpenMaker();
    std::vector<std::string> Stages;
    for (int I = 0; I < F.cbxStage->count(); ++I)
        Stages.push_back(FromQString(F.cbxStage->itemText(I)));
    EXPECT_EQ(Stages, (std::vector<std::string>{"League", "Group B"}));
    EXPECT_EQ(F.DayCount(), 0);
    Click(F.lbxAllTeams, "Ajax", true);
    EXPECT_EQ(F.DayCount(), 0) << "one team plays nobody";
    Click(F.lbxAllTeams, "Celtic", true);
    EXPECT_EQ(F.DayCount(), 2); // League: two rounds of one day
    Click(F.lbxAllTeams, "Dynamo", true);
    EXPECT_EQ(F.DayCount(), 6); // three teams: three days a round
    Click(F.btIncludeAll);
    ShowPage(F.tsDates);
    ChooseStage("Group B");
    EXPECT_EQ(F.DayCount(), 3);
}

TEST_F(FixtureMakerTest, MatchDaysAreSetFromTheChosenDayAndKeptToTheDaysNeeded) {
    PrepareDays("League");
    TfrmFixtureMaker& F = *Maker;
    using V = std::vector<std::string>;
    EXPECT_EQ(Texts(F.lbxDates),
              (V{"03.08.2024   19:30", "10.08.2024   19:30", "17.08.2024   19:30",
                 "24.08.2024   19:30", "31.08.2024   19:30", "07.09.2024   19:30"}));
    EXPECT_EQ(F.lbDates->text(), "6 match days");

    // Day 3 chosen: its date and time shown; setting dates keeps days 1 and 2.
    Click(F.lbxDates, "17.08.2024   19:30");
    EXPECT_EQ(F.gbCurrentDay->title(), "Day 3");
    EXPECT_EQ(F.dtpDate->GetDate(), (TPackedDate{2024, 8, 17}));
    EXPECT_EQ(F.edTime->text(), "19:30");
    EXPECT_TRUE(F.btReplace->isEnabled());
    F.dtpDate->Select(TPackedDate{2024, 8, 20});
    F.udIntDays->setFocus();
    QTest::keyClick(F.udIntDays, Qt::Key_Down);
    TypeTime("?");
    Click(F.btSetDates);
    EXPECT_EQ(Texts(F.lbxDates), (V{"03.08.2024   19:30", "10.08.2024   19:30", "20.08.2024",
                                    "26.08.2024", "01.09.2024", "07.09.2024"}));
    EXPECT_TRUE(F.gbCurrentDay->title().isEmpty());
    EXPECT_FALSE(F.btReplace->isEnabled());

    // A time that does not convert leaves the days as they were.
    TypeTime("25:99");
    Click(F.btSetDates);
    EXPECT_EQ(Ui.Errors, V{"Invalid time: 25:99"});
    EXPECT_EQ(F.lbxDates->count(), 6);
    EXPECT_EQ(Texts(F.lbxDates)[0], "03.08.2024   19:30");

    // Replace rewrites the chosen day only; an interval of 0 gives every day the same date.
    Click(F.lbxDates, "10.08.2024   19:30");
    TypeTime("15:00");
    Click(F.btReplace);
    EXPECT_EQ(Texts(F.lbxDates)[1], "10.08.2024   15:00");
    F.udIntDays->setFocus();
    for (int I = 0; I < 7; ++I)
        QTest::keyClick(F.udIntDays, Qt::Key_Down);
    EXPECT_EQ(F.udIntDays->value(), 0);
    // Without a chosen day (Ctrl and a click take the choice back) the days start from day 1,
    // at the date in the picker, the chosen day's.
    QTest::mouseClick(F.lbxDates->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      F.lbxDates->visualItemRect(F.lbxDates->item(1)).center());
    ASSERT_TRUE(F.lbxDates->selectedItems().isEmpty());
    TypeTime("20:00");
    Click(F.btSetDates);
    EXPECT_EQ(Texts(F.lbxDates), V(6, "10.08.2024   20:00"));

    // Fewer days needed: the surplus goes when the dates page is shown again.
    ShowPage(F.tsTeams);
    Click(F.lbxTeamsIncluded, "Eagles", true);
    ShowPage(F.tsDates);
    EXPECT_EQ(F.lbxDates->count(), 6) << "three teams in two rounds need six days as well";
    ChooseStage("Group B");
    ShowPage(F.tsTeams);
    ShowPage(F.tsDates);
    EXPECT_EQ(F.lbxDates->count(), 3);
    EXPECT_EQ(F.lbDates->text(), "3 match days");
}

TEST_F(FixtureMakerTest, ThePreviewListsTheRotationWithALineUnderEachDay) {
    PrepareDays("Group B");
    TfrmFixtureMaker& F = *Maker;
    ShowPage(F.tsPreview);
    EXPECT_EQ(PreviewRows(), (std::vector<std::string>{
                                 "Date | Match",
                                 "03.08.2024 | Ajax - Eagles",
                                 "03.08.2024 | Dynamo - Celtic",
                                 "10.08.2024 | Celtic - Ajax",
                                 "10.08.2024 | Eagles - Dynamo",
                                 "17.08.2024 | Ajax - Dynamo",
                                 "17.08.2024 | Celtic - Eagles",
                             }));
    EXPECT_TRUE(F.sgPreview->isVisible());
    EXPECT_TRUE(F.sgPreview->isEnabled());
    EXPECT_FALSE(F.lbNoPreview->isVisible());
    EXPECT_TRUE(F.btMake->isEnabled());
    EXPECT_GE(F.sgPreview->ColWidths(0),
              F.sgPreview->fontMetrics().horizontalAdvance("03.08.2024") + 12);
    EXPECT_GE(F.sgPreview->ColWidths(0) + F.sgPreview->ColWidths(1) + 1,
              F.sgPreview->viewport()->width())
        << "the matches fill the rest of the grid";

    // The last match of a day is underlined in the grid line colour, the others in the grid's.
    const QImage Image = F.sgPreview->viewport()->grab().toImage();
    auto Underline = [&](int Row) {
        const QRect R = F.sgPreview->CellRect(1, Row);
        return Image.pixelColor(R.center().x(), R.bottom());
    };
    EXPECT_EQ(Underline(2), F.sgPreview->VarVarLineColor());
    EXPECT_EQ(Underline(3), F.sgPreview->Color());
    EXPECT_EQ(Underline(4), F.sgPreview->VarVarLineColor());

    // More days needed than set: no preview and no Make.
    ShowPage(F.tsDates);
    ChooseStage("League");
    ShowPage(F.tsPreview);
    EXPECT_FALSE(F.sgPreview->isVisible());
    EXPECT_TRUE(F.lbNoPreview->isVisible());
    EXPECT_EQ(FromQString(F.lbNoPreview->text()), "Not enough match days. No preview available");
    EXPECT_FALSE(F.btMake->isEnabled());

    // One team: an empty, disabled row and still no Make.
    ShowPage(F.tsTeams);
    Click(F.btExcludeAll);
    Click(F.lbxAllTeams, "Ajax", true);
    ShowPage(F.tsPreview);
    EXPECT_EQ(PreviewRows(), (std::vector<std::string>{"Date | Match", " | "}));
    EXPECT_FALSE(F.sgPreview->isEnabled());
    EXPECT_FALSE(F.btMake->isEnabled());
}

TEST_F(FixtureMakerTest, MakeAddsTheScheduledMatchesCommitsAndStaysOpen) {
    PrepareDays("Group B");
    TfrmFixtureMaker& F = *Maker;
    ShowPage(F.tsPreview);
    Click(F.btMake);
    EXPECT_EQ(Ui.Infos, std::vector<std::string>{"6 matches added"});
    EXPECT_EQ(Ui.Refreshes, 1);
    EXPECT_TRUE(F.isVisible());
    EXPECT_EQ(Tournament.Matches().Count(), 7);

    const std::unique_ptr<TTournament> T = Reloaded();
    std::vector<std::string> Scheduled;
    for (int I = 0; I < T->Matches().Count(); ++I) {
        const TMatch* M = T->Matches().Match(I);
        if (M->State != msScheduled)
            continue;
        EXPECT_EQ(M->Stage->ShortName(), "Group B");
        EXPECT_EQ(M->Score, 0);
        Scheduled.push_back(DateToText(M->Date) + " " + TimeToText(M->Time) + " " +
                            M->HostTeam->ShortName() + " - " + M->GuestTeam->ShortName());
    }
    EXPECT_EQ(Scheduled, (std::vector<std::string>{
                             "03.08.2024 19:30 Ajax - Eagles",
                             "03.08.2024 19:30 Dynamo - Celtic",
                             "10.08.2024 19:30 Celtic - Ajax",
                             "10.08.2024 19:30 Eagles - Dynamo",
                             "17.08.2024 19:30 Ajax - Dynamo",
                             "17.08.2024 19:30 Celtic - Eagles",
                         }));
    EXPECT_EQ(T->Matches().Match(0)->State, msPlayed) << "the played match of March first";
}

// A second click, or the Enter that follows a keyboard Make, must not add the fixture again.
TEST_F(FixtureMakerTest, MakeAddsTheFixtureOnceByMouseAndByKeyboard) {
    const struct {
        const char* Way;
        bool Keys;
    } Cases[] = {{"two clicks", false}, {"Enter twice", true}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Way);
        Ui.Infos.clear();
        const int Before = Tournament.Matches().Count();
        PrepareDays("Group B");
        TfrmFixtureMaker& F = *Maker;
        ShowPage(F.tsPreview);
        if (C.Keys) {
            F.btMake->setFocus();
            QTest::keyClick(F.btMake, Qt::Key_Return);
            EXPECT_NE(QApplication::focusWidget(), F.btMake);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            Click(F.btMake);
            QTest::mouseClick(F.btMake, Qt::LeftButton);
        }
        EXPECT_FALSE(F.btMake->isEnabled());
        EXPECT_EQ(Ui.Infos, std::vector<std::string>{"6 matches added"});
        EXPECT_EQ(Tournament.Matches().Count(), Before + 6);
        EXPECT_EQ(Reloaded()->Matches().Count(), Before + 6);
    }
}

// The match days outlive the window, so reopening the maker and pressing Make would add a
// fixture the stage already holds. Make asks first, with No as the default, whenever the stage
// holds matches between two of the included teams.
struct TStageHeld {
    const char* What;
    std::string Stage;
    std::vector<std::string> Teams; // none: all four
    bool MadeBefore;                // the same fixture made in an earlier showing
    bool Yes;                       // the question answered Yes, else by Return alone
    std::vector<std::string> Boxes;
    int Added;
};

void PrintTo(const TStageHeld& Case, std::ostream* Out) {
    *Out << Case.What;
}

class FixtureMakerStageHeld : public FixtureMakerTest,
                              public ::testing::WithParamInterface<TStageHeld> {};

TEST_P(FixtureMakerStageHeld, MakeAsksBeforeAddingToMatchesTheStageHolds) {
    const TStageHeld& C = GetParam();
    if (C.MadeBefore) {
        PrepareDays(C.Stage, C.Teams);
        ShowPage(Maker->tsPreview);
        Click(Maker->btMake);
        Maker->reject();
    }
    const int Before = Tournament.Matches().Count();
    PrepareDays(C.Stage, C.Teams);
    TfrmFixtureMaker& F = *Maker;
    ShowPage(F.tsPreview);
    const std::size_t Previewed = F.Preview().size();
    F.btMake->setFocus();
    const auto Make = [&] { Click(F.btMake); };
    const std::vector<std::string> Boxes =
        C.Yes ? AnsweredByYes(Make, Ui) : AnsweredByReturn(Make, Ui);
    EXPECT_EQ(Boxes, C.Boxes);
    EXPECT_EQ(Tournament.Matches().Count(), Before + C.Added);
    EXPECT_EQ(Reloaded()->Matches().Count(), Before + C.Added);
    // Refused, the dialog is as it was: the same preview, Make still on.
    EXPECT_TRUE(F.isVisible());
    EXPECT_EQ(F.pcMaker->currentWidget(), F.tsPreview);
    EXPECT_EQ(F.Preview().size(), Previewed);
    EXPECT_TRUE(F.sgPreview->isVisible());
    EXPECT_EQ(F.btMake->isEnabled(), C.Added == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixtureMakerStageHeld,
    ::testing::Values(
        TStageHeld{"EmptyStage", "Group B", {}, false, false, {"6 matches added"}, 6},
        TStageHeld{"OtherTeamsOnly",
                   "League",
                   {"Dynamo", "Eagles"},
                   false,
                   false,
                   {"2 matches added"},
                   2},
        TStageHeld{"OneMatchOfTheFixture",
                   "League",
                   {},
                   false,
                   false,
                   {"The stage \"League\" already holds 1 match between these teams. Add 12 "
                    "more?"},
                   0},
        TStageHeld{"FixtureMadeBeforeReturn",
                   "Group B",
                   {},
                   true,
                   false,
                   {"The stage \"Group B\" already holds 6 matches between these teams. Add 6 "
                    "more?"},
                   0},
        TStageHeld{"FixtureMadeBeforeYes",
                   "Group B",
                   {},
                   true,
                   true,
                   {"The stage \"Group B\" already holds 6 matches between these teams. Add 6 "
                    "more?",
                    "6 matches added"},
                   6}),
    [](const ::testing::TestParamInfo<TStageHeld>& Info) { return Info.param.What; });

// The matches of a Make whose save failed are in the tournament: the user reads that once, Make
// stays off for that fixture, and the next commit writes every match once.
TEST_F(FixtureMakerTest, AFailedSaveSaysTheMatchesAreInTheTournamentAndMakeDoesNotAddThemAgain) {
    PrepareDays("Group B");
    TfrmFixtureMaker& F = *Maker;
    ShowPage(F.tsPreview);
    Tournament.SetFileName(Folder.filePath("gone/league.kvt").toStdString());
    Click(F.btMake);
    ASSERT_EQ(Ui.Errors.size(), 1u);
    EXPECT_EQ(Ui.Errors[0].rfind("The 6 matches are in the tournament, but the file could not "
                                 "be written.\n\nCannot write the file ",
                                 0),
              0u)
        << Ui.Errors[0];
    EXPECT_EQ(Ui.Infos, std::vector<std::string>{});
    EXPECT_FALSE(F.btMake->isEnabled());
    EXPECT_EQ(Tournament.Matches().Count(), 7);

    // The preview built again for the same fixture leaves Make off.
    ShowPage(F.tsTeams);
    ShowPage(F.tsPreview);
    EXPECT_FALSE(F.btMake->isEnabled());
    EXPECT_EQ(Tournament.Matches().Count(), 7);

    // Other dates make another fixture; its commit writes the first one too.
    Tournament.SetFileName(FileName());
    ShowPage(F.tsDates);
    F.dtpDate->Select(TPackedDate{2024, 9, 7});
    Click(F.btSetDates);
    ShowPage(F.tsPreview);
    Click(F.btMake);
    EXPECT_EQ(Ui.Infos, std::vector<std::string>{"6 matches added"});
    EXPECT_EQ(Ui.Errors.size(), 1u);
    const std::unique_ptr<TTournament> T = Reloaded();
    ASSERT_EQ(T->Matches().Count(), 13);
    std::set<std::string> Distinct;
    for (int I = 0; I < T->Matches().Count(); ++I) {
        const TMatch* M = T->Matches().Match(I);
        Distinct.insert(DateToText(M->Date) + " " + M->HostTeam->ShortName() + " - " +
                        M->GuestTeam->ShortName());
    }
    EXPECT_EQ(Distinct.size(), 13u);
}

// Team names, dates and counts are shown as they are: none of them is looked up as a label key.
TEST_F(FixtureMakerTest, NoTextOfTheMakerIsLookedUpAsAMissingLabelKey) {
    TTextManager::ClearMissingKeys();
    PrepareDays("Group B");
    Click(Maker->lbxDates, "10.08.2024   19:30");
    ShowPage(Maker->tsPreview);
    Click(Maker->btMake);
    Maker->reject();
    OpenMaker();
    EXPECT_EQ(TTextManager::MissingKeys(), std::vector<std::string>{});
}

TEST_F(FixtureMakerTest, EveryShowingStartsWithoutTeamsAndWithoutAPreview) {
    PrepareDays("Group B");
    ShowPage(Maker->tsPreview);
    ASSERT_TRUE(Maker->btMake->isEnabled());
    Maker->reject();

    TfrmFixtureMaker& F = OpenMaker();
    EXPECT_EQ(F.pcMaker->currentWidget(), F.tsTeams);
    EXPECT_EQ(F.IncludedTeams().Count(), 0);
    EXPECT_EQ(F.AvailableTeams().Count(), 4);
    EXPECT_TRUE(F.Preview().empty());
    EXPECT_FALSE(F.btMake->isEnabled());
    EXPECT_EQ(F.edTime->text(), "?");
    EXPECT_EQ(F.dtpDate->GetDate(), TodayPacked());
    ShowPage(F.tsPreview);
    EXPECT_FALSE(F.btMake->isEnabled());
    EXPECT_TRUE(F.Preview().empty());
}

// Each opening is a window of its own; the days set in one are there in the next.
TEST_F(FixtureMakerTest, TheMatchDaysOutliveTheWindow) {
    std::vector<std::string> Seen;
    QTimer::singleShot(0, [&] {
        auto* F = qobject_cast<TfrmFixtureMaker*>(QApplication::activeModalWidget());
        if (!F)
            return;
        // The helpers drive Maker; the window itself stays the opener's.
        Maker.reset(F);
        Click(F->btIncludeAll);
        ShowPage(F->tsDates);
        ChooseStage("Group B");
        F->dtpDate->Select(TPackedDate{2024, 8, 3});
        TypeTime("19:30");
        Click(F->btSetDates);
        Seen = Texts(F->lbxDates);
        (void)Maker.release();
        F->reject();
    });
    ShowFixtureMaker(Tournament, nullptr);
    ASSERT_EQ(Seen.size(), 3u);

    std::vector<std::string> Kept;
    QTimer::singleShot(0, [&] {
        auto* F = qobject_cast<TfrmFixtureMaker*>(QApplication::activeModalWidget());
        if (!F)
            return;
        EXPECT_EQ(F->IncludedTeams().Count(), 0);
        Kept = Texts(F->lbxDates);
        Kept.push_back(F->lbDates->text().toStdString());
        F->reject();
    });
    ShowFixtureMaker(Tournament, nullptr);
    Seen.push_back("3 match days");
    EXPECT_EQ(Kept, Seen);
}

TEST_F(FixtureMakerTest, TabWalksEachPageInReadingOrderAndEscapeCloses) {
    PrepareDays("Group B");
    TfrmFixtureMaker& F = *Maker;
    Click(F.lbxDates, "10.08.2024   19:30");
    const struct {
        QWidget* Page;
        std::vector<std::string> Order;
    } Cases[] = {
        {F.tsTeams,
         {"qt_tabwidget_tabbar", "lbxAllTeams", "btInclude", "btIncludeAll", "btExclude",
          "btExcludeAll", "lbxTeamsIncluded", "btSort", "btRandomize", "btClose"}},
        {F.tsDates,
         {"qt_tabwidget_tabbar", "cbxStage", "lbxDates", "udIntDays", "btSetDates", "edDateTime",
          "edTime", "btReplace", "btClose"}},
        {F.tsPreview, {"qt_tabwidget_tabbar", "sgPreview", "btMake", "btClose"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Page->objectName().toStdString());
        ShowPage(C.Page);
        if (C.Page == F.tsDates)
            Click(F.lbxDates, "10.08.2024   19:30");
        F.pcMaker->tabBar()->setFocus();
        std::vector<std::string> Walked;
        for (std::size_t I = 0; I < C.Order.size(); ++I) {
            Walked.push_back(FocusName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(Walked, C.Order);
    }
    for (const char* Name : {"lbxDates", "edTime", "udIntDays", "cbxStage"}) {
        PrepareDays("Group B");
        auto* Field = F.findChild<QWidget*>(Name);
        ASSERT_NE(Field, nullptr);
        Field->setFocus();
        QTest::keyClick(Field, Qt::Key_Escape);
        EXPECT_FALSE(F.isVisible()) << Name;
    }
}
