// The selector driven as a user drives it: its owner list (activate brings to front, hide
// drops, the last one gone hides it and disables its action, freed views leave), the filter
// record it writes, the controls each view's mask allows, and silent loading.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "KeyboardWalk.h"
#include "model/Stages.h"
#include "model/Tournament.h"
#include "ui/app/Selector.h"
#include "ui/forms/DatePicker.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/ObjectFrame.h"

namespace {

// A statistics view that only counts its updates.
class TCountingFrame : public TStatFrame {
public:
    explicit TCountingFrame(QWidget* Owner)
        : TStatFrame(Owner, std::make_unique<TDummyParent>()) {}
    // Counting replaces the recompute, so a test can tell a change that reached the view (one more
    // update) from a load that must not reach it (none).
    void FullUpdate() override { ++Updates; }
    int Updates = 0;
};

class TSelectorTest : public ::testing::Test {
protected:
    // The Cup stage gives the stage box a second entry, which Key_End reaches in the controls
    // test. ActionStates records every enable and disable of the selector's action. The form is
    // shown so that dropping the last owner can be seen hiding it.
    void SetUp() override {
        Tournament.NewTournament();
        Cup = Tournament.Stages().CreateStage(skKnockoutRound);
        Cup->SetShortName("Cup");
        SetFrameTournament(&Tournament);
        Form = std::make_unique<TfrmSelector2>();
        Form->AfterConstruction();
        Selector = Form->SelectorFrame();
        Selector->SetTournament(&Tournament);
        Selector->SetEnableSelectorAction([this](bool On) { ActionStates.push_back(On); });
        Selector->UpdateForm();
        SetSelectorFrame(Selector);
        Form->show();
    }
    void TearDown() override {
        // Frames go first: freeing a frame takes it off the owner list, as the freed-view test
        // shows, so the selector must still exist when they do.
        Frames.clear();
        Form.reset();
        SetSelectorFrame(nullptr);
        SetFrameTournament(nullptr);
    }

    // Each frame gets its own QWidget as owner; Windows is declared before Frames, so the frames
    // are destroyed before their owners.
    TCountingFrame* NewFrame() {
        Windows.push_back(std::make_unique<QWidget>());
        Frames.push_back(std::make_unique<TCountingFrame>(Windows.back().get()));
        return Frames.back().get();
    }
    // The point sits 4 px in from the left edge at half height, inside the button whatever its
    // width or text.
    static void Click(QAbstractButton* Button) {
        QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(4, Button->height() / 2));
    }

    TTournament Tournament;
    TStage* Cup = nullptr;
    std::unique_ptr<TfrmSelector2> Form;
    TSelectorFrame* Selector = nullptr;
    std::vector<bool> ActionStates;
    std::vector<std::unique_ptr<QWidget>> Windows;
    std::vector<std::unique_ptr<TCountingFrame>> Frames;
};

} // namespace

TEST_F(TSelectorTest, ActivatingBringsToFrontAndHidingTheCurrentOneLoadsTheNext) {
    TCountingFrame* A = NewFrame();
    TCountingFrame* B = NewFrame();
    A->Filter().Selection.VenueSides = vsHome;
    B->Filter().Selection.VenueSides = vsAway;

    Selector->AddSelectorOwner(A);
    Selector->AddSelectorOwner(B);
    // The newest owner is the current one and its filter is loaded: vsAway checks button 2.
    EXPECT_EQ(Selector->GetSelectorOwner(), B);
    EXPECT_TRUE(Selector->HomeAwayButtons[2]->isChecked());
    Selector->AddSelectorOwner(A);
    // Re-adding A moves it from second place to the front, so B, A becomes A, B with no duplicate.
    EXPECT_EQ(Selector->Owners(), (std::vector<TStatFrame*>{A, B}));
    Selector->AddSelectorOwner(B);

    // Dropping the current owner loads the next one: A's vsHome checks button 1, and the form
    // stays visible while any owner remains.
    Selector->DropSelectorOwner(B);
    EXPECT_EQ(Selector->Owners(), std::vector<TStatFrame*>{A});
    EXPECT_TRUE(Selector->HomeAwayButtons[1]->isChecked());
    EXPECT_TRUE(Form->isVisible());

    Selector->DropSelectorOwner(A);
    EXPECT_EQ(Selector->GetSelectorOwner(), nullptr);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(ActionStates.back(), false);
    EXPECT_EQ(ActionStates.front(), true);
    // Loading an owner is no change of the user's: no view recomputed.
    EXPECT_EQ(A->Updates + B->Updates, 0);
}

TEST_F(TSelectorTest, AFreedViewLeavesTheListAndTheNextOneIsLoaded) {
    TCountingFrame* A = NewFrame();
    TCountingFrame* B = NewFrame();
    // Only A checks annulled, index 1 of the state mask; B, added last, keeps the default and
    // loads it unchecked.
    A->Filter().Selection.StateMask = {true, true, false, false};
    Selector->AddSelectorOwner(A);
    Selector->AddSelectorOwner(B);
    EXPECT_FALSE(Selector->chbAnnuled->isChecked());
    // Destroying B, the current owner, removes it and loads A without any Drop call.
    Frames.pop_back(); // B is freed
    EXPECT_EQ(Selector->Owners(), std::vector<TStatFrame*>{A});
    EXPECT_TRUE(Selector->chbAnnuled->isChecked());
    Frames.pop_back();
    EXPECT_TRUE(Selector->Owners().empty());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(ActionStates.back(), false);
}

TEST_F(TSelectorTest, SidesAreStoredAsOneTwoAndSeven) {
    TCountingFrame* A = NewFrame();
    Selector->AddSelectorOwner(A);
    // Each pair is a button index and the VenueSides value it stores: button 1 stores 1, 2 stores
    // 2, 0 stores 7. Each click differs from the one before, so each adds exactly one update.
    const std::vector<std::pair<int, std::uint8_t>> Cases = {{1, 1}, {2, 2}, {0, 7}, {2, 2}};
    int Updates = 0;
    for (const auto& [Button, Sides] : Cases) {
        Click(Selector->HomeAwayButtons[static_cast<std::size_t>(Button)]);
        EXPECT_EQ(A->Filter().Selection.VenueSides, Sides) << Button;
        EXPECT_EQ(A->Updates, ++Updates);
    }
}

TEST_F(TSelectorTest, ControlsWriteTheFilterAndRecomputeOnlyAViewThatTakesPartInRefreshes) {
    TCountingFrame* A = NewFrame();
    // 0x1FF enables every control, scheduled included, which the default mask leaves disabled.
    A->SetSelectorMask(0x1FF);
    Selector->AddSelectorOwner(A);
    EXPECT_FALSE(Selector->chbScheduled->isChecked()); // off by default

    Click(Selector->chbScheduled);
    Click(Selector->chbAnnuled);
    Click(Selector->chbPlayed);
    // Traced from the defaults (played on, the rest off): scheduled sets index 3, annulled sets
    // index 1, played clears index 0.
    EXPECT_EQ(A->Filter().Selection.StateMask, (TStateMask{false, true, false, true}));
    QTest::keyClick(Selector->cbxStage, Qt::Key_End);
    EXPECT_EQ(A->Filter().Selection.Stage, Cup);
    QTest::keyClick(Selector->cbxStage, Qt::Key_Home);
    EXPECT_EQ(A->Filter().Selection.Stage, AllStagesItem());
    Selector->dtpFrom->Select(TPackedDate{2024, 3, 2});
    EXPECT_EQ(A->Filter().Selection.DateFrom, (TPackedDate{2024, 3, 2}));
    // Three clicks, two key presses on the stage box and one date make six changes, each
    // recomputing once.
    EXPECT_EQ(A->Updates, 6);

    // With ffCloseOnChange as its only flag the view no longer takes part in refreshes: the click
    // still writes the filter but does not recompute.
    A->SetFrameFlags(ffCloseOnChange);
    Click(Selector->chbPlayed);
    EXPECT_TRUE(A->Filter().Selection.StateMask[0]);
    EXPECT_EQ(A->Updates, 6);
}

TEST_F(TSelectorTest, LoadingAViewSelectsItsStageAndFiresNoChange) {
    TCountingFrame* A = NewFrame();
    A->Filter().Selection.Stage = Cup;
    A->Filter().Selection.DateTo = TPackedDate{2024, 5, 1};
    // ResultMode 0 is shown by rbActualStats, as the mode test confirms by clicking it.
    A->Filter().Selection.ResultMode = 0;
    Selector->AddSelectorOwner(A);
    EXPECT_EQ(Selector->cbxStage->currentText().toStdString(), "Cup");
    EXPECT_EQ(Selector->dtpTo->GetDate(), (TPackedDate{2024, 5, 1}));
    EXPECT_TRUE(Selector->rbActualStats->isChecked());
    // Loading sets the controls from the filter without treating their changes as the user's: no
    // update, and the stage stays Cup.
    EXPECT_EQ(A->Updates, 0);
    EXPECT_EQ(A->Filter().Selection.Stage, Cup);
}

TEST_F(TSelectorTest, StatisticsModeOnlyWithTechnicalCheckedAndMaskBitEight) {
    TCountingFrame* A = NewFrame();
    A->SetSelectorMask(0x1FF);
    Selector->AddSelectorOwner(A);
    // Official statistics stay disabled until technical is checked, and then only for a mask with
    // bit 0x100: 0x1FF has it, B's 0xFF lacks it.
    EXPECT_FALSE(Selector->rbOfficialStats->isEnabled());
    Click(Selector->chbTechnical);
    EXPECT_TRUE(Selector->rbOfficialStats->isEnabled());
    EXPECT_TRUE(Selector->rbActualStats->isEnabled());
    Click(Selector->rbActualStats);
    EXPECT_EQ(A->Filter().Selection.ResultMode, 0);
    Click(Selector->rbOfficialStats);
    EXPECT_EQ(A->Filter().Selection.ResultMode, 1);
    Click(Selector->chbTechnical);
    EXPECT_FALSE(Selector->rbOfficialStats->isEnabled());

    TCountingFrame* B = NewFrame();
    B->SetSelectorMask(0xFF);
    // Index 2 of the state mask is the technical box, so loading B checks it, yet 0xFF keeps the
    // statistics buttons disabled.
    B->Filter().Selection.StateMask[2] = true;
    Selector->AddSelectorOwner(B);
    EXPECT_TRUE(Selector->chbTechnical->isChecked());
    EXPECT_FALSE(Selector->rbOfficialStats->isEnabled());
}

TEST_F(TSelectorTest, TheMaskDecidesWhichControlsAViewAllows) {
    TCountingFrame* A = NewFrame();
    A->Filter().Selection.StateMask[3] = true;
    Selector->AddSelectorOwner(A); // the default mask: everything but "scheduled"
    // A control the mask disables still shows the filter's value: scheduled is disabled but
    // checked from index 3.
    EXPECT_FALSE(Selector->chbScheduled->isEnabled());
    EXPECT_TRUE(Selector->chbScheduled->isChecked());
    EXPECT_TRUE(Selector->chbPlayed->isEnabled());

    const std::vector<std::pair<std::uint16_t, QWidget*>> Bits = {
        {scStage, Selector->cbxStage},
        {scHomeAway, Selector->rgHomeAway},
        {scFromDate, Selector->dtpFrom->edDateTime},
        {scToDate, Selector->dtpTo->edDateTime},
        {scPlayed, Selector->chbPlayed},
        {scScheduled, Selector->chbScheduled},
        {scAnnulled, Selector->chbAnnuled},
        {scTechnical, Selector->chbTechnical}};
    // Each mask of one bit enables exactly its own control and disables the seven others;
    // UpdateSelectorOwner reapplies the mask after SetSelectorMask.
    for (const auto& [Bit, Control] : Bits) {
        A->SetSelectorMask(Bit);
        Selector->UpdateSelectorOwner(A);
        for (const auto& [Other, OtherControl] : Bits)
            EXPECT_EQ(OtherControl->isEnabled(), Other == Bit) << Bit << " " << Other;
    }
}

TEST_F(TSelectorTest, ABusyViewOutsideRefreshesSeesEveryControlDisabled) {
    TCountingFrame* A = NewFrame();
    A->SetSelectorMask(0x1FF);
    // Flags 0 takes the view out of refreshes; between BeforeUpdate and AfterUpdate such a view is
    // busy, and the selector then disables every control, the statistics buttons too.
    A->SetFrameFlags(0);
    A->Filter().Selection.StateMask[2] = true;
    Selector->AddSelectorOwner(A);
    A->BeforeUpdate();
    Selector->UpdateSelectorOwner(A);
    for (QWidget* W : std::initializer_list<QWidget*>{
             Selector->cbxStage, Selector->rgHomeAway, Selector->dtpFrom->edDateTime,
             Selector->dtpTo->sbSpecial, Selector->chbPlayed, Selector->chbScheduled,
             Selector->chbAnnuled, Selector->chbTechnical, Selector->rbActualStats,
             Selector->rbOfficialStats})
        EXPECT_FALSE(W->isEnabled()) << W->objectName().toStdString();
    A->AfterUpdate();
    // After AfterUpdate the mask and the checked technical box decide again, so both are enabled.
    Selector->UpdateSelectorOwner(A);
    EXPECT_TRUE(Selector->chbPlayed->isEnabled());
    EXPECT_TRUE(Selector->rbOfficialStats->isEnabled());
}

// Tab walks the selector in reading order, passing over what the view's mask or the state of
// the controls disables; Escape from any field closes the tool window.
TEST_F(TSelectorTest, TabWalksInReadingOrderAndEscapeClosesFromAnyField) {
    TCountingFrame* A = NewFrame();
    A->SetSelectorMask(0x1FF);
    A->Filter().Selection.VenueSides = vsHome;
    A->Filter().Selection.StateMask[2] = true;
    Selector->AddSelectorOwner(A);
    // Tab and key presses act on the active window, so the walk waits until the form is active.
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    struct TCase {
        std::uint16_t Mask;
        std::vector<std::string> Fields;
    };
    // Of the home/away group only rbHomeMatches, checked by vsHome, is a stop. The second mask
    // leaves out annulled, technical and scheduled, and with technical gone the official
    // statistics button too.
    const std::vector<TCase> Cases = {
        {0x1FF,
         {"cbxStage", "rbHomeMatches", "chbPlayed", "chbAnnuled", "chbTechnical",
          "rbOfficialStats", "chbScheduled", "dtpFrom", "dtpTo"}},
        {scStage | scHomeAway | scPlayed | scFromDate | scToDate,
         {"cbxStage", "rbHomeMatches", "chbPlayed", "dtpFrom", "dtpTo"}},
    };
    for (const TCase& C : Cases) {
        A->SetSelectorMask(C.Mask);
        Selector->UpdateSelectorOwner(A);
        EXPECT_EQ(TabWalk(Form.get(), C.Fields), WalkedFrom(C.Fields)) << C.Mask;
    }
    A->SetSelectorMask(Cases.front().Mask);
    Selector->UpdateSelectorOwner(A);
    for (const std::string& Field : Cases.front().Fields) {
        // Each Escape hides the form, so it is shown again before the next field gets focus.
        Form->show();
        FocusField(Form.get(), Field);
        PressKey(Form.get(), Qt::Key_Escape);
        EXPECT_FALSE(Form->isVisible()) << Field;
    }
    // Neither the walk nor Escape caused a recompute.
    EXPECT_EQ(A->Updates, 0);
}
