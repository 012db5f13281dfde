/*
 * Builds the selector: a tool window whose frame edits the match filter of whichever statistics
 * view owns it at the moment. Owners are kept most recent first. The front owner's filter is
 * loaded into the controls with their signals blocked (LoadSelector), and each change the user
 * makes writes every control back into that filter (UpdateFormFilter). The owner is redrawn only
 * when its flags ask for it. When the current owner leaves, the next one is loaded, and the window
 * hides once no owner remains. FEnableSelectorAction reports to the main window whether any owner
 * is left. TfrmSelector2 wraps the frame in a tool window of fixed height and places it each time
 * it is about to appear.
 */
#include "ui/app/Selector.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "model/Items.h"
#include "model/LText.h"
#include "model/Stages.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/ComboDrawers.h"
#include "ui/forms/DatePicker.h"
#include "ui/forms/ViewArea.h"
#include "ui/frames/FramePlacement.h"
#include "ui/frames/ObjectFrame.h"

namespace {

// Combo entries carry their model object.
QVariant ObjectData(TKVTObject* Object) {
    // The object is stored as an untyped pointer; EntryObject casts it back, and UpdateFormFilter
    // checks it is a TStage before using it.
    return QVariant::fromValue<void*>(Object);
}

TKVTObject* EntryObject(const QVariant& Data) {
    return static_cast<TKVTObject*>(Data.value<void*>());
}

// The window translates these keys once it is built.
QString Key(const char* Key) {
    return QString::fromLatin1(Key);
}

} // namespace

TSelectorFrame::TSelectorFrame(QWidget* Parent) : QWidget(Parent) {
    setObjectName("SelectorFrame");
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->setSpacing(3);

    pnStage = new QWidget(this);
    pnStage->setObjectName("pnStage");
    auto* StageLayout = new QHBoxLayout(pnStage);
    StageLayout->setContentsMargins(0, 0, 0, 0);
    cbxStage = new QComboBox(pnStage);
    cbxStage->setObjectName("cbxStage");
    cbxStage->setMaxVisibleItems(16);
    cbxStage->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxStage->setMinimumContentsLength(8);
    cbxStageAltDrawItem(cbxStage);
    StageLayout->addWidget(cbxStage);
    Layout->addWidget(pnStage);

    rgHomeAway = new QGroupBox(Key("capHomeAway"), this);
    rgHomeAway->setObjectName("rgHomeAway");
    auto* HomeAwayLayout = new QVBoxLayout(rgHomeAway);
    HomeAwayLayout->setContentsMargins(6, 2, 6, 2);
    HomeAwayLayout->setSpacing(0);
    FHomeAwayGroup = new QButtonGroup(this);
    // The two arrays and the loop share index I, which also becomes the button's group id: 0 all,
    // 1 home, 2 away. HomeAwayIndex and SetHomeAwayIndex depend on these ids.
    const char* HomeAwayKeys[] = {"capAllMatches", "capHomeMatches", "capAwayMatches"};
    const char* HomeAwayNames[] = {"rbAllMatches", "rbHomeMatches", "rbAwayMatches"};
    for (int I = 0; I < 3; ++I) {
        HomeAwayButtons[I] = new QRadioButton(Key(HomeAwayKeys[I]), rgHomeAway);
        HomeAwayButtons[I]->setObjectName(QString::fromLatin1(HomeAwayNames[I]));
        HomeAwayLayout->addWidget(HomeAwayButtons[I]);
        FHomeAwayGroup->addButton(HomeAwayButtons[I], I);
    }
    HomeAwayButtons[0]->setChecked(true);
    Layout->addWidget(rgHomeAway);

    gbMatches = new QGroupBox(Key("capMatches"), this);
    gbMatches->setObjectName("gbMatches");
    auto* MatchesLayout = new QVBoxLayout(gbMatches);
    MatchesLayout->setContentsMargins(6, 2, 6, 2);
    MatchesLayout->setSpacing(0);
    chbPlayed = new QCheckBox(Key("capPlayedMatches"), gbMatches);
    chbAnnuled = new QCheckBox(Key("capAnnuledMatches"), gbMatches);
    chbTechnical = new QCheckBox(Key("capTechnicalMatches"), gbMatches);
    chbScheduled = new QCheckBox(Key("capScheduledMatches"), gbMatches);
    // The starting state is played matches only, with actual stats. LoadSelector overwrites every
    // control once an owner arrives.
    chbPlayed->setChecked(true);
    rbActualStats = new QRadioButton(Key("capActualStats"), gbMatches);
    rbOfficialStats = new QRadioButton(Key("capOfficialStats"), gbMatches);
    for (const auto& [Button, Name] :
         std::initializer_list<std::pair<QAbstractButton*, const char*>>{
             {chbPlayed, "chbPlayed"},
             {chbAnnuled, "chbAnnuled"},
             {chbTechnical, "chbTechnical"},
             {chbScheduled, "chbScheduled"},
             {rbActualStats, "rbActualStats"},
             {rbOfficialStats, "rbOfficialStats"}})
        Button->setObjectName(QString::fromLatin1(Name));
    rbActualStats->setChecked(true);
    FStatsModeGroup = new QButtonGroup(this);
    // The ids 0 and 1 match the values of ResultMode, though the filter reads rbOfficialStats
    // directly.
    FStatsModeGroup->addButton(rbActualStats, 0);
    FStatsModeGroup->addButton(rbOfficialStats, 1);
    // The stats radios are indented under chbTechnical, because that checkbox decides whether they
    // can be used (EnableStatsMode).
    auto* StatsLayout = new QVBoxLayout();
    StatsLayout->setContentsMargins(18, 0, 0, 0);
    StatsLayout->setSpacing(0);
    StatsLayout->addWidget(rbActualStats);
    StatsLayout->addWidget(rbOfficialStats);
    MatchesLayout->addWidget(chbPlayed);
    MatchesLayout->addWidget(chbAnnuled);
    MatchesLayout->addWidget(chbTechnical);
    MatchesLayout->addLayout(StatsLayout);
    MatchesLayout->addWidget(chbScheduled);
    Layout->addWidget(gbMatches);

    pnDates = new QWidget(this);
    pnDates->setObjectName("pnDates");
    auto* DatesLayout = new QGridLayout(pnDates);
    DatesLayout->setContentsMargins(0, 0, 0, 0);
    DatesLayout->setVerticalSpacing(2);
    FFromLabel = new QLabel(Key("capFrom:"), pnDates);
    dtpFrom = new TKVTDatePicker(pnDates);
    dtpFrom->setObjectName("dtpFrom");
    dtpFrom->SetButtons(dbLowerOpen);
    dtpFrom->SetDate(OpenLowerDate);
    FToLabel = new QLabel(Key("capTo:"), pnDates);
    dtpTo = new TKVTDatePicker(pnDates);
    dtpTo->setObjectName("dtpTo");
    dtpTo->SetButtons(dbUpperOpen);
    dtpTo->SetDate(OpenUpperDate);
    DatesLayout->addWidget(FFromLabel, 0, 0);
    DatesLayout->addWidget(dtpFrom, 0, 1);
    DatesLayout->addWidget(FToLabel, 1, 0);
    DatesLayout->addWidget(dtpTo, 1, 1);
    DatesLayout->setColumnStretch(1, 1);
    Layout->addWidget(pnDates);
    Layout->addStretch(1);

    // Tab walks the controls in reading order.
    SetTabOrder({cbxStage, HomeAwayButtons[0], HomeAwayButtons[1], HomeAwayButtons[2], chbPlayed,
                 chbAnnuled, chbTechnical, rbActualStats, rbOfficialStats, chbScheduled, dtpFrom,
                 dtpTo});
    TabToCheckedButton(FHomeAwayGroup);
    TabToCheckedButton(FStatsModeGroup);

    // Only the user's changes reach the views: programmatic ones do not fire these signals.
    auto Change = [this] { Guarded(this, [this] { SelectorChange(); }); };
    connect(cbxStage, &QComboBox::activated, this, Change);
    connect(FHomeAwayGroup, &QButtonGroup::idClicked, this, Change);
    connect(chbPlayed, &QCheckBox::clicked, this, Change);
    connect(chbAnnuled, &QCheckBox::clicked, this, Change);
    connect(chbScheduled, &QCheckBox::clicked, this, Change);
    connect(FStatsModeGroup, &QButtonGroup::idClicked, this, Change);
    // chbTechnical has its own handler. It first sets whether the stats radios are enabled, then
    // applies the change.
    connect(chbTechnical, &QCheckBox::clicked, this,
            [this] { Guarded(this, [this] { chbTechnicalClick(); }); });
    connect(dtpFrom, &TKVTDatePicker::Changed, this, Change);
    connect(dtpTo, &TKVTDatePicker::Changed, this, Change);

    // The stage list holds data, not label keys: it is filled once the window has translated
    // its captions (UpdateForm).
    EnableStatsMode(false);
}

TSelectorFrame::~TSelectorFrame() {
    // The shared selector frame is cleared only while it still points here, so destroying another
    // frame leaves the registration alone.
    if (::SelectorFrame() == this)
        SetSelectorFrame(nullptr);
}

TStatFrame* TSelectorFrame::GetSelectorOwner() const {
    return FOwners.empty() ? nullptr : FOwners.front();
}

void TSelectorFrame::ShowSelector() {
    // window() returns the frame itself when it has no window around it; the frame is then neither
    // shown nor hidden here.
    if (QWidget* W = window(); W && W != this)
        W->show();
}

void TSelectorFrame::AddSelectorOwner(TStatFrame* Frame) {
    // Null is ignored, and adding the current owner again does nothing, with no reload. Any other
    // frame is erased first and then put in front, so no frame is listed twice: [A, B] plus B
    // gives [B, A].
    if (!Frame || GetSelectorOwner() == Frame)
        return;
    std::erase(FOwners, Frame);
    FOwners.insert(FOwners.begin(), Frame);
    LoadSelector(Frame);
    if (FEnableSelectorAction)
        FEnableSelectorAction(true);
}

void TSelectorFrame::DropSelectorOwner(TStatFrame* Frame) {
    // Losing the current owner loads the next one and gives it focus. A frame that is not listed
    // still reaches OwnersChanged, which hides the window if the list is empty.
    const bool WasCurrent = GetSelectorOwner() == Frame;
    std::erase(FOwners, Frame);
    OwnersChanged(WasCurrent, WasCurrent);
}

void TSelectorFrame::ForgetSelectorOwner(TStatFrame* Frame) {
    // Unlike DropSelectorOwner, an unknown frame does nothing here, and the next owner is loaded
    // without taking focus.
    if (std::find(FOwners.begin(), FOwners.end(), Frame) == FOwners.end())
        return;
    const bool WasCurrent = GetSelectorOwner() == Frame;
    std::erase(FOwners, Frame);
    OwnersChanged(WasCurrent, false);
}

void TSelectorFrame::OwnersChanged(bool LoadNext, bool FocusNext) {
    if (LoadNext && !FOwners.empty()) {
        LoadSelector(FOwners.front());
        if (FocusNext) {
            FOwners.front()->window()->activateWindow();
            FOwners.front()->setFocus();
        }
    }
    // With no owner left the window hides, and the action below is reported as unavailable.
    if (FOwners.empty())
        DoHide();
    if (FEnableSelectorAction)
        FEnableSelectorAction(!FOwners.empty());
}

void TSelectorFrame::UpdateSelectorOwner(TStatFrame* Frame) {
    // Only the current owner's state decides which controls are enabled; calls for any other frame
    // are ignored.
    if (Frame && GetSelectorOwner() == Frame)
        EnableControls(Frame);
}

void TSelectorFrame::DoHide() {
    if (QWidget* W = window(); W && W != this)
        W->hide();
}

void TSelectorFrame::FillStages(const TStage* Selected) {
    // Clearing and refilling the combo must not look like a change of stage, so its signals are
    // blocked.
    const QSignalBlocker Block(cbxStage);
    cbxStage->clear();
    TStage* All = AllStagesItem();
    TListFill Fill;
    // Without a tournament the list holds only the all-stages item.
    if (FTournament)
        Fill = FTournament->Stages().FillComboBoxWithFirst(All, Selected);
    else
        Fill.Entries.push_back({All->ShortName(), All, 0});
    for (const TListEntry& E : Fill.Entries)
        cbxStage->addItem(ToQString(E.Text), ObjectData(E.Object));
    // A Selected value below 0 selects the first entry; -1 gives index 0.
    cbxStage->setCurrentIndex(std::max(0, Fill.Selected));
}

void TSelectorFrame::UpdateForm() {
    TStatFrame* Owner = GetSelectorOwner();
    FillStages(Owner ? Owner->Filter().Selection.Stage : nullptr);
    // The default dates come from the first and last match only when a tournament is open.
    if (!FTournament)
        return;
    dtpFrom->SetDefaultDate(GetFirstMatchDate(FTournament->Matches()));
    dtpTo->SetDefaultDate(GetLastMatchDate(FTournament->Matches()));
}

int TSelectorFrame::HomeAwayIndex() const {
    // checkedId is -1 while no button is checked, and max turns that into 0, all matches.
    return std::max(0, FHomeAwayGroup->checkedId());
}

void TSelectorFrame::SetHomeAwayIndex(int Index) {
    // Indexes out of range are clamped: 5 selects away (2), and -1 selects all (0).
    HomeAwayButtons[static_cast<std::size_t>(std::clamp(Index, 0, 2))]->setChecked(true);
}

void TSelectorFrame::LoadSelector(TStatFrame* Frame) {
    if (!Frame)
        return;
    const TMatchSelection& F = Frame->Filter().Selection;
    // Nothing set here may reach the views as the user's change.
    const QSignalBlocker B1(cbxStage), B2(FHomeAwayGroup), B3(chbPlayed), B4(chbAnnuled),
        B5(chbTechnical), B6(chbScheduled), B7(FStatsModeGroup), B8(dtpFrom), B9(dtpTo);
    int StageIndex = 0;
    // A stage with a negative Id, or one not found in the list (findData gives -1), shows the
    // first entry.
    if (F.Stage && F.Stage->Id() >= 0)
        StageIndex = std::max(0, cbxStage->findData(ObjectData(F.Stage)));
    cbxStage->setCurrentIndex(StageIndex);
    SetHomeAwayIndex(F.VenueSides == vsHome ? 1 : F.VenueSides == vsAway ? 2 : 0);
    dtpFrom->SetDate(F.DateFrom);
    dtpTo->SetDate(F.DateTo);
    // StateMask order is 0 played, 1 annulled, 2 technical, 3 scheduled, the same order
    // UpdateFormFilter writes.
    chbPlayed->setChecked(F.StateMask[0]);
    chbTechnical->setChecked(F.StateMask[2]);
    // This must come after chbTechnical is set, because EnableStatsMode reads that checkbox. Frame
    // is already at the front of FOwners when this runs, so the owner check succeeds.
    EnableStatsMode(true);
    chbAnnuled->setChecked(F.StateMask[1]);
    chbScheduled->setChecked(F.StateMask[3]);
    (F.ResultMode == 1 ? rbOfficialStats : rbActualStats)->setChecked(true);
    SetCaptions(Frame);
}

void TSelectorFrame::SetCaptions(TStatFrame* Frame) {
    if (!Frame)
        return;
    rgHomeAway->setTitle(ToQString(Frame->HomeAwayCaption()));
    HomeAwayButtons[0]->setText(ToQString(Frame->AllMatchesCaption()));
    HomeAwayButtons[1]->setText(ToQString(Frame->HomeMatchesCaption()));
    HomeAwayButtons[2]->setText(ToQString(Frame->AwayMatchesCaption()));
    EnableControls(Frame);
}

void TSelectorFrame::EnableControls(TStatFrame* Frame) {
    if (!Frame)
        return;
    // Controls are usable while the owner is not busy, or at all times when it refreshes fully
    // (ffRefreshAll). Each control also needs its own bit in SelectorMask: a mask with only
    // scStage enables only the stage list.
    const bool E = (Frame->FrameFlags() & ffRefreshAll) || !Frame->Busy();
    const unsigned Mask = Frame->SelectorMask();
    cbxStage->setEnabled(E && (Mask & scStage));
    rgHomeAway->setEnabled(E && (Mask & scHomeAway));
    dtpFrom->Enable(E && (Mask & scFromDate));
    FFromLabel->setEnabled(E && (Mask & scFromDate));
    dtpTo->Enable(E && (Mask & scToDate));
    FToLabel->setEnabled(E && (Mask & scToDate));
    chbPlayed->setEnabled(E && (Mask & scPlayed));
    chbScheduled->setEnabled(E && (Mask & scScheduled));
    chbAnnuled->setEnabled(E && (Mask & scAnnulled));
    chbTechnical->setEnabled(E && (Mask & scTechnical));
    EnableStatsMode(E);
}

void TSelectorFrame::EnableStatsMode(bool Enabled) {
    const TStatFrame* Owner = GetSelectorOwner();
    // Both radios are enabled only if the caller allows it, an owner exists, its mask has
    // scStatsMode, and technical matches are checked.
    const bool On =
        Enabled && Owner && (Owner->SelectorMask() & scStatsMode) && chbTechnical->isChecked();
    rbActualStats->setEnabled(On);
    rbOfficialStats->setEnabled(On);
}

void TSelectorFrame::UpdateFormFilter(TMatchFilter& Filter) {
    TMatchSelection& S = Filter.Selection;
    // An entry holding null or a non-stage object falls back to AllStagesItem.
    auto* Stage = dynamic_cast<TStage*>(EntryObject(cbxStage->currentData()));
    S.Stage = Stage ? Stage : AllStagesItem();
    const int Sides = HomeAwayIndex();
    S.VenueSides = Sides == 1 ? vsHome : Sides == 2 ? vsAway : vsAll;
    S.DateFrom = dtpFrom->GetDate();
    S.DateTo = dtpTo->GetDate();
    S.StateMask[0] = chbPlayed->isChecked();
    S.StateMask[1] = chbAnnuled->isChecked();
    S.StateMask[2] = chbTechnical->isChecked();
    S.StateMask[3] = chbScheduled->isChecked();
    S.ResultMode = rbOfficialStats->isChecked() ? 1 : 0;
}

void TSelectorFrame::SelectorChange() {
    TStatFrame* Owner = GetSelectorOwner();
    if (!Owner)
        return;
    UpdateFormFilter(Owner->Filter());
    // The filter is always updated. Only owners flagged ffRefreshAll are redrawn here.
    if (Owner->FrameFlags() & ffRefreshAll)
        Owner->FullUpdate();
}

void TSelectorFrame::chbTechnicalClick() {
    // The stats radios follow the checkbox's new state before the filter is read from the
    // controls.
    EnableStatsMode(true);
    SelectorChange();
}

// ---------------------------------------------------------------------------------------------

TfrmSelector2::TfrmSelector2(QWidget* Owner) : TKVTForm(Owner, Qt::Tool) {
    setObjectName("frmSelector2");
    setWindowTitle(Key("capSelector"));
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    FFrame = new TSelectorFrame(this);
    Layout->addWidget(FFrame);
    setMinimumWidth(SelectorMinWidth);
    setMaximumWidth(SelectorMaxWidth);
    // The height is fixed, but never below what the controls need in the user's font.
    const int Height = std::max(SelectorHeight, Layout->totalMinimumSize().height());
    setFixedHeight(Height);
    // The window starts at its minimum width.
    resize(SelectorMinWidth, Height);
}

TfrmSelector2::~TfrmSelector2() = default;

void TfrmSelector2::LoadSize() {
    TKVTForm::LoadSize();
    // The size restored by the base class is passed through SelectorSizeFor before it is applied.
    resize(SelectorSizeFor(size()));
}

// Placed before it is shown: a window not shown yet is placed by the frame it will get.
void TfrmSelector2::setVisible(bool Visible) {
    // The window is moved only on the step from hidden to shown. Showing an already visible
    // window, or hiding it, leaves its position alone.
    if (Visible && !isVisible())
        move(SelectorGeometry(ViewArea(), size()).topLeft());
    TKVTForm::setVisible(Visible);
}
