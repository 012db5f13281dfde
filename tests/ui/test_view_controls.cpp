// The controls of the table views over the hand-built cup: the statistic chooser's one change
// signal, and each view's window (the folder searches' too) walked with Tab, Shift+Tab, Escape
// and the arrow keys.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <functional>

#include "KeyboardWalk.h"
#include "ViewTablesFixture.h"
#include "model/Locations.h"
#include "model/StatList.h"
#include "model/TourOptions.h"
#include "ui/forms/UpDown.h"
#include "ui/views/GoalStatisticsFrame.h"
#include "ui/views/MatchListFrames.h"
#include "ui/views/PersonByMatchFrames.h"
#include "ui/views/SearchViews.h"
#include "ui/views/StatChooser.h"
#include "ui/views/StreakFrames.h"
#include "ui/views/TByPByMFrame.h"
#include "ui/views/TeamByPlayerFrame.h"
#include "ui/views/TourByPlayerFrame.h"
#include "ui/views/TourByTeamFrame.h"

namespace {

// Counts the Escape presses that arrive at the watched window itself.
class TEscapeCounter : public QObject {
public:
    // Installs itself as an event filter on Window as soon as it is built, so it counts only the
    // presses that arrive after construction.
    explicit TEscapeCounter(QWidget* Window) : FWindow(Window) { Window->installEventFilter(this); }
    int Count = 0;

protected:
    // A key press reaches the window's filter only when it is sent to the window itself, which
    // includes a press that a focused child ignores and passes up. A press that a field consumes
    // never gets here. Returning false lets the window handle every event as usual.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == FWindow && Event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape)
            ++Count;
        return false;
    }

private:
    QWidget* FWindow;
};

// Forward declaration: TKeyboardCase::Open takes a ViewKeyboard before the fixture is defined.
class ViewKeyboard;

struct TKeyboardCase {
    const char* Name;
    // Opens the view in the fixture's window, prepared as the case says.
    std::function<TGridFrame*(ViewKeyboard&)> Open;
    // From the panel's first field round the window.
    std::vector<std::string> Order;
};

// Lets googletest print a case by its Name in failure messages and parameter listings, instead of
// dumping the struct's bytes.
void PrintTo(const TKeyboardCase& Case, std::ostream* Os) {
    *Os << Case.Name;
}

// Parameterised over KeyboardCases. The using declarations make the base fixture's protected
// helpers public, so the case lambdas, which live outside the class, can call them.
class ViewKeyboard : public ViewTablesTest, public ::testing::WithParamInterface<TKeyboardCase> {
protected:
    // Sends the key to whichever widget holds focus at the moment, so the press follows focus
    // wherever Tab or the test last put it.
    static void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Key), Modifiers);
    }

public:
    using ViewTablesTest::Choose;
    using ViewTablesTest::Open;
    using ViewTablesTest::OpenOnTeam;
    using ViewTablesTest::Tournament;
};

// Each Order names widgets by object name, starting with the first field of the view's pnMain
// panel and going once round the window in Tab order.
const std::vector<TKeyboardCase> KeyboardCases = {
    {"TourByPlayer", [](ViewKeyboard& T) { return T.Open<TTourByPFrame>(); },
     {"cbxStat", "cbxMode", "cbxTeam", "cbxPosition", "udMatchLimit", "Grid", "btSaveTable"}},
    {"TourByPlayerPerMatch",
     [](ViewKeyboard& T) {
         auto* Frame = T.Open<TTourByPFrame>();
         // Index 1 of the mode box is the per-match mode, which shows the precision field, so this
         // case's order has edPrecision right after cbxMode.
         ViewKeyboard::Choose(Frame->Chooser->ModeBox(), 1);
         return Frame;
     },
     {"cbxStat", "cbxMode", "edPrecision", "cbxTeam", "cbxPosition", "udMatchLimit", "Grid",
      "btSaveTable"}},
    {"TourByTeam", [](ViewKeyboard& T) { return T.Open<TTourByTFrame>(); },
     {"cbxStat", "cbxMode", "chbWide", "Grid", "btSaveTable"}},
    {"TeamByPlayer", [](ViewKeyboard& T) { return T.OpenOnTeam<TTbyPFrame>("Ajax"); },
     {"cbxTeam", "cbxPosition", "Grid", "btSaveTable"}},
    {"TeamByPlayerByMatch", [](ViewKeyboard& T) { return T.OpenOnTeam<TTByPByMFrame>("Ajax"); },
     {"cbxTeam", "cbxStat", "Grid", "btSaveTable"}},
    {"MatchFilter", [](ViewKeyboard& T) { return T.Open<TMatchFilterFrame>(); },
     {"cbxFirstTeam", "cbxSecondTeam", "cbxLocation", "Grid", "btSaveTable"}},
    {"SearchPlayer", [](ViewKeyboard& T) { return T.Open<TSearchPlayerFrame>(); },
     {"edSearchDir", "btBrowse", "edSearchShortname", "edSearchFirstName", "edSearchSurname",
      "edDateTime", "btSearch", "Grid", "btSaveTable"}},
    {"SearchTeam", [](ViewKeyboard& T) { return T.Open<TSearchTeamFrame>(); },
     {"edSearchDir", "btBrowse", "edSearchShortname", "btSearch", "Grid", "btSaveTable"}},
    {"SummarizePlayers", [](ViewKeyboard& T) { return T.Open<TSummarizePlayersFrame>(); },
     {"edSearchDir", "btBrowse", "btSummarize", "Grid", "btSaveTable"}},
    {"PlayerByMatch", [](ViewKeyboard& T) { return T.Open<TPByMFrame>(); },
     {"cbxPlayer", "Grid", "btSaveTable"}},
    {"RefereeByMatch",
     [](ViewKeyboard& T) {
         // The referee is added and made main referee of the first match before Open, so the view
         // is built with him already in the tournament.
         auto* Rossi = static_cast<TReferee*>(T.Tournament.Referees().AddNew("Rossi"));
         T.Tournament.Matches().Match(0)->MainReferee = Rossi;
         return T.Open<TRbyMFrame>();
     },
     {"cbxReferee", "chbMainOnly", "Grid", "btSaveTable"}},
    {"TeamStreaks", [](ViewKeyboard& T) { return T.Open<TTStreaksFrame>(); },
     {"sbAll", "chbWin", "chbDraw", "chbLoss", "chbNoGoalsScored", "chbGoalsScored",
      "chbNoGoalsConceded", "chbGoalsConceded", "chbCurrent", "Grid", "btSaveTable"}},
    {"PlayerStreaks", [](ViewKeyboard& T) { return T.Open<TPStreaksFrame>(); },
     {"rbStreakType0", "cbxPosition", "chbCurrent", "Grid", "btSaveTable"}},
    {"GoalStatistics", [](ViewKeyboard& T) { return T.Open<TGoalStatisticsFrame>(); },
     {"cbxTeam", "sbAll", "chbCommon", "chbPenalty", "chbFreeKick", "chbCorner", "chbOut",
      "chbOwnGoal", "Grid", "btSaveTable"}},
};

} // namespace

// Runs for each case: it opens the view, checks one full Tab round from the first field, then
// checks that Escape pressed in each field reaches the window and leaves focus where it was.
TEST_P(ViewKeyboard, TabWalksTheWindowInReadingOrderAndEscapeReachesIt) {
    const TKeyboardCase& Case = GetParam();
    TGridFrame* Frame = Case.Open(*this);
    // Focus and key clicks need an active window. If the window never becomes active, the
    // assertion ends the test rather than letting it check focus that cannot move.
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    const std::vector<std::string>& Order = Case.Order;
    // The first field is looked up by name under pnMain. A name missing from the view fails here,
    // before any key is sent.
    auto* First = Frame->pnMain()->findChild<QWidget*>(QString::fromStdString(Order.front()));
    ASSERT_NE(First, nullptr);
    First->setFocus(Qt::TabFocusReason);
    ExpectTabRound(Order);

    // A view window does nothing with Escape, but no field of the view keeps it from the
    // window.
    const TEscapeCounter Escapes(Form.get());
    // Fields counts only the widgets that were found, so Count can be compared with it after each
    // press. For example, after the third found field both should be 3.
    int Fields = 0;
    for (const std::string& Name : Order) {
        auto* Field = Frame->pnMain()->findChild<QWidget*>(QString::fromStdString(Name));
        // Names that are not found under pnMain are skipped, and the expected count does not rise
        // for them.
        if (!Field)
            continue;
        Field->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Escape);
        ++Fields;
        EXPECT_EQ(Escapes.Count, Fields) << Name;
        // Escape must not move focus: the field that had focus before the press still has it.
        EXPECT_EQ(FocusName(), Name);
    }
    // Escape did not close or hide the window.
    EXPECT_TRUE(Form->isVisible());
}

// Names each instance after its case, for example Views/ViewKeyboard.TourByPlayer.
INSTANTIATE_TEST_SUITE_P(Views, ViewKeyboard, ::testing::ValuesIn(KeyboardCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class StatChooserTest : public ViewTablesTest {};
class TourByPlayerKeys : public ViewTablesTest {};

// Changes made by code, namely Fill, SetCurrentIndex and SetMode, happen before the panel is shown
// and must emit no Changed. After that, three user actions must emit exactly three.
TEST_F(StatChooserTest, OneChangeForEachChangeOfTheUserAndNoneForCode) {
    QWidget Panel;
    // Panel is the parent, so Panel frees the chooser when the test ends.
    auto* Chooser = new TStatChooser(&Panel, 25, 24, dm90minAverage);
    const QSignalSpy Changed(Chooser, &TStatChooser::Changed);
    TStatChoices Choices;
    Tournament.Options().PlayerStats().FillComboBox(Choices);
    // The number of choices the player statistics offer, taken before Fill, is compared with the
    // chooser's Count afterwards.
    const int Offered = static_cast<int>(Choices.Items.size());
    Chooser->Fill(Choices);
    Chooser->SetCurrentIndex(1);
    Chooser->SetMode(dmMatchAverage);
    ASSERT_EQ(Chooser->Count(), Offered);
    EXPECT_EQ(Chooser->Selected()->Mode, dmMatchAverage);
    EXPECT_EQ(Changed.count(), 0);

    Panel.show();
    Choose(Chooser->StatBox(), 2);
    Choose(Chooser->ModeBox(), 1);
    // One click on the up button of the precision control counts as the third user change.
    QTest::mouseClick(Chooser->PrecisionUpDown()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Changed.count(), 3);
    // The selected statistic's Decimals follows the precision the chooser now holds.
    EXPECT_EQ(Chooser->Selected()->Decimals, Chooser->Decimals());
}

TEST_F(TourByPlayerKeys, TheMatchLimitAndThePrecisionStepWithTheArrowKeys) {
    auto* Frame = Open<TTourByPFrame>();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    // Focus is put on the match-limit control so the key clicks below step its value.
    Frame->udMatchLimit->setFocus(Qt::TabFocusReason);
    for (int Key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(Frame->udMatchLimit, Qt::Key(Key));
    // After three Ups and one Down the label reads 2. Column 1, the player names, then lists only
    // the five players who played at least two matches.
    EXPECT_EQ(Frame->lbMatchLimit->text().toStdString(), "At least 2 matches played");
    EXPECT_EQ(Column(*Frame, 1),
              (std::vector<std::string>{"Anders", "Bart", "Ben", "Carl", "Aaron"}));

    // Per match, Goals show two decimals; one more from the keyboard.
    Choose(Frame->Chooser->ModeBox(), 1);
    // Worked steps: the precision starts at 2. One Up gives 3, and the first value of column 3
    // shows as "1.500". Two Downs then give 1, and the same value shows as "1.5".
    QLineEdit* Precision = Frame->Chooser->PrecisionEdit();
    Precision->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Precision, Qt::Key_Up);
    EXPECT_EQ(Precision->text().toStdString(), "3");
    EXPECT_EQ(Column(*Frame, 3)[0], "1.500");
    QTest::keyClick(Precision, Qt::Key_Down);
    QTest::keyClick(Precision, Qt::Key_Down);
    EXPECT_EQ(Precision->text().toStdString(), "1");
    EXPECT_EQ(Column(*Frame, 3)[0], "1.5");
}
