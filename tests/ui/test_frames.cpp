// The update cycle, the host window and the frame collection, driven by small recording frames.
#include <QPointer>
#include <stdexcept>

#include "FramesTestSupport.h"
#include "model/TextManager.h"
#include "ui/frames/FrameHost.h"

namespace {

// Records every step of its cycles; a step named in FailAt throws.
class TRecordingFrame : public TStatFrame {
public:
    using TStatFrame::TStatFrame;

    // The overridden cycle steps in the order they ran; the full-update test compares this with
    // FullCycle.
    std::vector<std::string> Steps;
    // Only steps that go through Step can throw. The value "empty" instead makes IsNotEmpty return
    // false.
    std::string FailAt;
    // Left empty, the base ReportDetails is used; anything else replaces it whole.
    std::string Details = "";
    // Returned by TableStatus; the window shows it translated in its status line.
    TLText Status;
    // Reported by ClassAvailable; RefreshAll closes a frame whose value is false.
    bool Available = true;
    // Asks its own window to close from inside the cycle.
    bool CloseDuringCycle = false;
    // When set, each ItemRemoved appends the frame's title here, so one shared log shows which
    // frames were reached and in what order.
    std::vector<std::string>* RemovedLog = nullptr;
    // Runs after the log entry, so a frame can delete its own window or another frame's window
    // from inside ItemRemoved.
    std::function<void()> OnRemoved;

    // Records first and throws after, so the failing step is the last real entry before
    // CycleAborted.
    void Step(const std::string& Name) {
        Steps.push_back(Name);
        if (Name == FailAt)
            throw std::runtime_error("failed in " + Name);
    }
    void SetUpFilter() override {
        Step("SetUpFilter");
        TStatFrame::SetUpFilter();
    }
    void BeforeUpdate() override {
        TStatFrame::BeforeUpdate();
        Step("BeforeUpdate");
    }
    void LockReports() override { Step("LockReports"); }
    void FreeObjects() override { Step("FreeObjects"); }
    void FreeReportObjects() override { Step("FreeReportObjects"); }
    void Calculate() override {
        Step("Calculate");
        if (CloseDuringCycle)
            Host()->CloseFrame(this);
    }
    void CreateReportObjects() override { Step("CreateReportObjects"); }
    void Sort() override { Step("Sort"); }
    void UpdateReports() override {
        Step("UpdateReports");
        TStatFrame::UpdateReports();
    }
    // These steps record with push_back and not with Step, so FailAt can never make them throw.
    void UpdateHeaders() override { Steps.push_back("UpdateHeaders"); }
    void UpdateContent() override { Steps.push_back("UpdateContent"); }
    void EmptyTable() override { Steps.push_back("EmptyTable"); }
    void ResizeGrid() override { Steps.push_back("ResizeGrid"); }
    // Reports empty before any step has been recorded or when FailAt is "empty".
    bool IsNotEmpty() override { return !Steps.empty() && FailAt != "empty"; }
    void UnlockReports() override { Step("UnlockReports"); }
    void AfterUpdate() override {
        Step("AfterUpdate");
        TStatFrame::AfterUpdate();
    }
    void UpdateComponents() override {
        Steps.push_back("UpdateComponents");
        TStatFrame::UpdateComponents();
    }
    // Recorded with push_back, so the recovery step itself cannot throw whatever FailAt holds.
    void CycleAborted() override {
        Steps.push_back("CycleAborted");
        TStatFrame::CycleAborted();
    }
    bool ClassAvailable() const override { return Available; }
    void ItemRemoved(TKVTObject* Item) override {
        TStatFrame::ItemRemoved(Item);
        if (RemovedLog)
            RemovedLog->push_back(Title());
        if (OnRemoved)
            OnRemoved();
    }
    std::string ReportDetails(const std::string& Separator) const override {
        return Details.empty() ? TStatFrame::ReportDetails(Separator) : Details;
    }
    TLText TableStatus() const override { return Status; }
    // Sets the title that the caption and RemovedLog use.
    void Name(const std::string& Title) { SetTitle(Title); }
};

// A view window around a recording frame, shown.
TRecordingFrame* OpenRecording(const std::string& Title, bool Show = true) {
    TStdForm* Form = NewFrameForm();
    // The host made here is given nullptr, so it names no selector.
    auto* Frame = new TRecordingFrame(Form, std::make_unique<TSelectorFormParent>(Form, nullptr));
    Frame->Name(Title);
    Frame->AfterConstruction();
    PlaceFrameForm(Form, Frame);
    // With Show false the window stays hidden, and RefreshAll passes such frames by.
    if (Show)
        Form->show();
    // Tests end by deleting the frame's window, which takes the frame with it.
    return Frame;
}

// Order of a full update as the recording frame records it. EmptyTable is not expected, because
// IsNotEmpty is true once any step has been recorded.
const std::vector<std::string> FullCycle = {
    "SetUpFilter",   "BeforeUpdate",        "LockReports",   "FreeObjects",   "FreeReportObjects",
    "Calculate",     "CreateReportObjects", "Sort",          "UpdateReports", "UpdateHeaders",
    "UpdateContent", "ResizeGrid",          "UnlockReports", "AfterUpdate"};

} // namespace

TEST_F(FramesTest, FullAndSortUpdateRunTheirStepsInOrder) {
    TRecordingFrame* F = OpenRecording("capTest");
    F->FullUpdate();
    EXPECT_EQ(F->Steps, FullCycle);
    // Once FullUpdate has returned the frame is no longer busy.
    EXPECT_FALSE(F->Busy());

    F->Steps.clear();
    // SortUpdate leaves out the filter set-up, freeing, calculation and report creation, and runs
    // from BeforeUpdate with Sort in place of those steps.
    F->SortUpdate();
    const std::vector<std::string> SortCycle = {"BeforeUpdate",  "LockReports",   "Sort",
                                                "UpdateReports", "UpdateHeaders", "UpdateContent",
                                                "ResizeGrid",    "UnlockReports", "AfterUpdate"};
    EXPECT_EQ(F->Steps, SortCycle);
    delete F->window();
}

TEST_F(FramesTest, CaptionAndStatusOfTheCycleReachTheWindow) {
    TRecordingFrame* F = OpenRecording("capTest");
    // The expected captions fit the title, one space, then the details with outer spaces removed.
    // An empty Details gives "capTest ", and " / A / B " gives "capTest / A / B".
    struct TCase {
        std::string Details;
        std::string Caption;
    } Cases[] = {{"", "capTest "}, {" / A / B ", "capTest / A / B"}};
    auto* Form = static_cast<TStdForm*>(F->window());
    for (const TCase& C : Cases) {
        F->Details = C.Details;
        F->FullUpdate();
        EXPECT_EQ(F->Caption(), C.Caption);
        EXPECT_EQ(Form->windowTitle().toStdString(), C.Caption);
        // While TableStatus returns a default TLText, the status line stays empty.
        EXPECT_EQ(Form->StatusText().toStdString(), "");
    }
    // The status line shows the view's table status, translated.
    F->Status = MakeLTextNumber("msgRowsShown", 3);
    F->FullUpdate();
    EXPECT_EQ(Form->StatusText().toStdString(), TranslateLText(F->Status));
    // Rules out both sides being empty, which would let the comparison above pass.
    EXPECT_FALSE(Form->StatusText().isEmpty());
    delete Form;
}

TEST_F(FramesTest, AFailingStepEndsTheCycleCleanlyAndIsReported) {
    // One step from the calculation, one from the report update and the last step of the cycle;
    // each gets a fresh frame.
    for (const std::string Step : {"Calculate", "UpdateReports", "AfterUpdate"}) {
        TRecordingFrame* F = OpenRecording("capTest");
        F->FailAt = Step;
        // FullUpdate throws EViewUpdateFailed, and by then Busy is cleared and CycleAborted has
        // run as the last step.
        EXPECT_THROW(F->FullUpdate(), EViewUpdateFailed) << Step;
        EXPECT_FALSE(F->Busy());
        EXPECT_EQ(F->Steps.back(), "CycleAborted");

        // One message: the update named, the cause's own text after it.
        Ui.Errors.clear();
        // FailAt is still set, so the guarded update fails at the same step. It returns false and
        // reports the error through Ui.Errors instead of throwing.
        EXPECT_FALSE(F->GuardedFullUpdate());
        // The expected message is built the same way, from a cause whose text matches the one Step
        // throws.
        const std::runtime_error Cause("failed in " + Step);
        EXPECT_EQ(Ui.Errors, std::vector<std::string>{EViewUpdateFailed(Cause).what()});

        // The window can always be closed afterwards.
        QPointer<QWidget> Window = F->window();
        EXPECT_TRUE(Window->close());
        // The window is only gone once pending deletions have run, as the null QPointer shows.
        DeletePending();
        EXPECT_TRUE(Window.isNull());
    }
}

TEST_F(FramesTest, TheWindowRefusesToCloseWhileItsViewIsBusy) {
    TRecordingFrame* F = OpenRecording("capTest");
    F->CloseDuringCycle = true;
    // Calculate asks the host to close the frame mid-cycle. The window is still visible after the
    // cycle, so the request was not carried out while the frame was busy.
    F->FullUpdate();
    EXPECT_TRUE(F->window()->isVisible());
    QPointer<QWidget> Window = F->window();
    // Closed once idle, the window goes and Frames holds no frame at all.
    EXPECT_TRUE(Window->close());
    DeletePending();
    EXPECT_TRUE(Window.isNull());
    EXPECT_EQ(Frames.Count(), 0);
}

TEST_F(FramesTest, RefreshAllTakesOnlyVisibleFramesThatTakePartAndClosesUnavailableOnes) {
    TRecordingFrame* Shown = OpenRecording("shown");
    TRecordingFrame* Hidden = OpenRecording("hidden", false);
    TRecordingFrame* Apart = OpenRecording("apart");
    // ffCloseOnChange keeps this frame out of RefreshAll.
    Apart->SetFrameFlags(ffCloseOnChange);
    TRecordingFrame* Gone = OpenRecording("gone");
    Gone->Available = false;
    QPointer<QWidget> GoneWindow = Gone->window();

    // Shown runs UpdateComponents and then its cycle, while Hidden, Apart and Gone run no step.
    // Gone's window is deleted once pending deletions run, which leaves three frames.
    Frames.RefreshAll();
    EXPECT_EQ(Shown->Steps.front(), "UpdateComponents");
    EXPECT_EQ(Shown->Steps.back(), "AfterUpdate");
    EXPECT_TRUE(Hidden->Steps.empty());
    EXPECT_TRUE(Apart->Steps.empty());
    EXPECT_TRUE(Gone->Steps.empty());
    DeletePending();
    EXPECT_TRUE(GoneWindow.isNull());
    EXPECT_EQ(Frames.Count(), 3);

    // One failing view neither stops the others nor stays busy; the failure comes afterwards.
    Shown->Steps.clear();
    Shown->FailAt = "Calculate";
    // Its full cycle up to AfterUpdate shows the refresh went on past the failing view.
    TRecordingFrame* Later = OpenRecording("later");
    EXPECT_THROW(Frames.RefreshAll(), EViewUpdateFailed);
    EXPECT_FALSE(Shown->Busy());
    EXPECT_EQ(Later->Steps.back(), "AfterUpdate");
    // Iterates over a copy, because deleting a window removes its frame from Frames during the
    // loop.
    for (TObjectFrame* F : std::vector<TObjectFrame*>(Frames.Frames()))
        delete F->window();
}

TEST_F(FramesTest, CloseAllClosesOnlyFramesThatCloseWithTheTournament) {
    TRecordingFrame* View = OpenRecording("view");
    TRecordingFrame* Search = OpenRecording("search");
    // ffRefreshAll keeps Search open through CloseAll, while View, with no flags set here, is
    // closed.
    Search->SetFrameFlags(ffRefreshAll);
    QPointer<QWidget> ViewWindow = View->window();
    Frames.CloseAll();
    DeletePending();
    EXPECT_TRUE(ViewWindow.isNull());
    ASSERT_EQ(Frames.Count(), 1);
    EXPECT_EQ(Frames.Frames()[0], Search);
    delete Search->window();
}

TEST_F(FramesTest, ItemRemovedReachesEveryFrameEvenWhenOneGoesInResponse) {
    std::vector<std::string> Log;
    TRecordingFrame* A = OpenRecording("A");
    TRecordingFrame* B = OpenRecording("B");
    TRecordingFrame* C = OpenRecording("C");
    for (TRecordingFrame* F : {A, B, C})
        F->RemovedLog = &Log;
    // A frees itself at once, C is freed by B: neither may be called afterwards.
    A->OnRemoved = [A] { delete A->window(); };
    B->OnRemoved = [C] { delete C->window(); };
    // A logs and deletes itself, then B logs and deletes C. C is never called, so the log holds A
    // and B and only B's frame is left.
    Frames.ItemRemoved(nullptr);
    EXPECT_EQ(Log, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(Frames.Count(), 1);
    delete B->window();
}

TEST_F(FramesTest, TheFilterStageFollowsARemovedOrReplacedStage) {
    TStageList& Stages = Tournament.Stages();
    ASSERT_GE(Stages.Count(), 1);
    TStage* Stage = Stages.Stage(0);
    TStage* Other = Stages.CreateStage(skPlayOff);
    TRecordingFrame* F = OpenRecording("view");
    TRecordingFrame* Unrelated = OpenRecording("unrelated");
    F->Filter().Selection.Stage = Stage;
    Unrelated->Filter().Selection.Stage = Other;

    // ItemReplaced moves F's stage to Other. The removal then resets every frame whose stage is
    // Other to AllStagesItem, Unrelated included.
    Frames.ItemReplaced(Stage, Other);
    EXPECT_EQ(F->Filter().Selection.Stage, Other);
    Frames.ItemRemoved(Other);
    EXPECT_EQ(F->Filter().Selection.Stage, AllStagesItem());
    EXPECT_EQ(Unrelated->Filter().Selection.Stage, AllStagesItem());
    delete F->window();
    delete Unrelated->window();
}

TEST_F(FramesTest, ReportDetailsNameEveryPartOfTheFilterInOrder) {
    TStage* Stage = Tournament.Stages().Stage(0);
    const std::string Path = Stage->GetPath();
    const std::string From = TranslateKey("capFrom ");
    const std::string To = TranslateKey("capTo ");
    const std::string Played = TranslateKey("capPlayedMatches");
    const std::string Annulled = TranslateKey("capAnnuledMatches");
    const std::string Technical = TranslateKey("capTechnicalMatches");
    const std::string Scheduled = TranslateKey("capScheduledMatches");
    const std::string Official = TranslateKey("capOfficialStats");
    const std::string Actual = TranslateKey("capActualStats");
    // Set changes the filter and the selector mask; Details is the expected ReportDetails with " /
    // " as separator.
    struct TCase {
        const char* Name;
        std::function<void(TMatchFilter&, std::uint16_t&)> Set;
        std::string Details;
    };
    // In the state cases each of the first three mask flags gives + or - before its caption. With
    // the mask 255 - 32 the parenthesised Official or Actual part is left out; ResultMode 0 gives
    // Actual where scDefault's case gives Official.
    const std::vector<TCase> Cases = {
        {"defaults", [](TMatchFilter&, std::uint16_t&) {}, ""},
        {"stage", [&](TMatchFilter& F, std::uint16_t&) { F.Selection.Stage = Stage; },
         " / " + Path},
        {"home", [](TMatchFilter& F, std::uint16_t&) { F.Selection.VenueSides = vsHome; },
         " / capHomeMatches"},
        {"away", [](TMatchFilter& F, std::uint16_t&) { F.Selection.VenueSides = vsAway; },
         " / capAwayMatches"},
        {"dates",
         [](TMatchFilter& F, std::uint16_t&) {
             // Dates come out as day.month.year, with day and month padded to two digits, after
             // the translated From and To captions.
             F.Selection.DateFrom = {2024, 3, 5};
             F.Selection.DateTo = {2024, 4, 1};
         },
         " / " + From + "05.03.2024 / " + To + "01.04.2024"},
        {"annulled too",
         [](TMatchFilter& F, std::uint16_t&) {
             F.Selection.StateMask = {true, true, false, false};
         },
         " /  +" + Played + " +" + Annulled + " -" + Technical},
        {"technical official",
         [](TMatchFilter& F, std::uint16_t&) {
             F.Selection.StateMask = {true, false, true, false};
         },
         " /  +" + Played + " -" + Annulled + " +" + Technical + " (" + Official + ")"},
        {"technical actual, scheduled shown",
         [](TMatchFilter& F, std::uint16_t& Mask) {
             F.Selection.StateMask = {false, false, true, true};
             F.Selection.ResultMode = 0;
             Mask = 511;
         },
         " /  -" + Played + " -" + Annulled + " +" + Technical + " (" + Actual + ") +" +
             Scheduled},
        {"technical without the statistics choice",
         [](TMatchFilter& F, std::uint16_t& Mask) {
             F.Selection.StateMask = {true, false, true, false};
             Mask = 255 - 32;
         },
         " /  +" + Played + " -" + Annulled + " +" + Technical},
    };
    TRecordingFrame* F = OpenRecording("view");
    for (const TCase& C : Cases) {
        TMatchFilter Filter;
        // Each case starts from a default filter and scDefault, so nothing carries over from the
        // case before.
        std::uint16_t Mask = scDefault;
        C.Set(Filter, Mask);
        F->Filter() = Filter;
        F->SetSelectorMask(Mask);
        EXPECT_EQ(F->ReportDetails(" / "), C.Details) << C.Name;
    }
    delete F->window();
}

TEST_F(FramesTest, TheSelectorHostDrivesTheSelectorForItsView) {
    TRecordingSelector Selector;
    // Registers the recording selector; it is reset to nullptr at the end so later tests do not
    // see it.
    SetSelectorFrame(&Selector);
    TStdForm* Form = NewFrameForm();
    // Unlike OpenRecording's host, this one is given the selector.
    auto* F = new TRecordingFrame(Form, std::make_unique<TSelectorFormParent>(Form, &Selector));
    F->Name("V");
    F->AfterConstruction();
    PlaceFrameForm(Form, F);

    Form->show();
    F->Host()->AddSelectorOwner(F);
    F->UpdateComponents();
    F->FullUpdate();
    Form->hide();
    // Loading asks the selector only while the view is its current owner.
    F->UpdateComponents();
    delete Form;
    // Seven calls in this order, with only one Load V, since the second UpdateComponents comes
    // after hide.
    const std::vector<std::string> Expected = {"Show",     "Add V",  "Load V",  "Update V",
                                               "Update V", "Drop V", "Forget V"};
    EXPECT_EQ(Selector.Calls, Expected);
    SetSelectorFrame(nullptr);
}
