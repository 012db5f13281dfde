#include "ui/app/Selector.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "model/Items.h"
#include "model/LText.h"
#include "model/Stages.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "ui/app/AppObjects.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"

namespace {

QString Caption(const char* Key, int Flags = tfShowKeyIfEmpty) {
    return ToQString(TranslateKey(Key, Flags));
}

// "d.m.yyyy", "<" or ">"; nothing for any other text.
std::optional<TPackedDate> ParseDateText(const std::string& Text) {
    if (Text == "<")
        return OpenLowerDate;
    if (Text == ">")
        return OpenUpperDate;
    int Parts[3] = {0, 0, 0};
    const char* P = Text.data();
    const char* End = P + Text.size();
    for (int I = 0; I < 3; ++I) {
        const auto [Next, Ec] = std::from_chars(P, End, Parts[I]);
        if (Ec != std::errc() || Next == P)
            return std::nullopt;
        P = Next;
        if (I < 2) {
            if (P == End || *P != '.')
                return std::nullopt;
            ++P;
        }
    }
    if (P != End || Parts[2] < 1 || Parts[2] > 9999 || Parts[1] < 1 || Parts[1] > 12 ||
        Parts[0] < 1 || Parts[0] > 31)
        return std::nullopt;
    const TPackedDate D{static_cast<std::uint16_t>(Parts[2]), static_cast<std::uint8_t>(Parts[1]),
                        static_cast<std::uint8_t>(Parts[0])};
    try {
        // Refuses days that the month does not have.
        if (DateTimeToPackedDate(PackedDateToDateTime(D)) != D)
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return D;
}

// Combo entries carry their model object.
QVariant ObjectData(TKVTObject* Object) {
    return QVariant::fromValue<void*>(Object);
}

} // namespace

std::array<std::string, 4> DefaultHomeAwayCaptions() {
    return {TranslateKey("capHomeAway", tfShowKeyIfEmpty),
            TranslateKey("capAllMatches", tfMessage), TranslateKey("capHomeMatches", tfMessage),
            TranslateKey("capAwayMatches", tfMessage)};
}

std::array<std::string, 4> TSelectorOwner::HomeAwayCaptions() const {
    return DefaultHomeAwayCaptions();
}

// ---------------------------------------------------------------------------------------------

TSelectorDateField::TSelectorDateField(QWidget* Parent) : QWidget(Parent) {
    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    FEdit = new QLineEdit(this);
    Layout->addWidget(FEdit);
    connect(FEdit, &QLineEdit::editingFinished, this, [this] { TakeTypedText(); });
    SetDate(FDate);
}

void TSelectorDateField::SetDate(const TPackedDate& Date) {
    FDate = Date;
    const QSignalBlocker Block(FEdit);
    FEdit->setText(ToQString(DateToText(Date)));
}

void TSelectorDateField::TakeTypedText() {
    const std::optional<std::string> Text = TryFromQString(FEdit->text().trimmed());
    const std::optional<TPackedDate> D = Text ? ParseDateText(*Text) : std::nullopt;
    if (!D || *D == FDate) {
        SetDate(FDate);
        return;
    }
    SetDate(*D);
    emit dateSelected();
}

// ---------------------------------------------------------------------------------------------

TSelectorFrame::TSelectorFrame(QWidget* Parent) : QWidget(Parent) {
    setObjectName("SelectorFrame");
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->setSpacing(4);

    cbxStage = new QComboBox(this);
    cbxStage->setObjectName("cbxStage");
    cbxStage->setMaxVisibleItems(16);
    cbxStage->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxStage->setMinimumContentsLength(8);
    Layout->addWidget(cbxStage);

    rgHomeAway = new QGroupBox(this);
    rgHomeAway->setObjectName("rgHomeAway");
    auto* HomeAwayLayout = new QVBoxLayout(rgHomeAway);
    HomeAwayLayout->setContentsMargins(6, 2, 6, 2);
    HomeAwayLayout->setSpacing(0);
    FHomeAwayGroup = new QButtonGroup(this);
    for (int I = 0; I < 3; ++I) {
        HomeAwayButtons[I] = new QRadioButton(rgHomeAway);
        HomeAwayLayout->addWidget(HomeAwayButtons[I]);
        FHomeAwayGroup->addButton(HomeAwayButtons[I], I);
    }
    HomeAwayButtons[0]->setChecked(true);
    Layout->addWidget(rgHomeAway);

    gbMatches = new QGroupBox(Caption("capMatches"), this);
    gbMatches->setObjectName("gbMatches");
    auto* MatchesLayout = new QVBoxLayout(gbMatches);
    MatchesLayout->setContentsMargins(6, 2, 6, 2);
    MatchesLayout->setSpacing(0);
    chbPlayed = new QCheckBox(Caption("capPlayedMatches"), gbMatches);
    chbAnnuled = new QCheckBox(Caption("capAnnuledMatches"), gbMatches);
    chbTechnical = new QCheckBox(Caption("capTechnicalMatches"), gbMatches);
    chbScheduled = new QCheckBox(Caption("capScheduledMatches"), gbMatches);
    chbPlayed->setChecked(true);
    auto* StatsLayout = new QVBoxLayout();
    StatsLayout->setContentsMargins(16, 0, 0, 0);
    StatsLayout->setSpacing(0);
    rbActualStats = new QRadioButton(Caption("capActualStats"), gbMatches);
    rbOfficialStats = new QRadioButton(Caption("capOfficialStats"), gbMatches);
    rbActualStats->setChecked(true);
    FStatsModeGroup = new QButtonGroup(this);
    FStatsModeGroup->addButton(rbActualStats, 0);
    FStatsModeGroup->addButton(rbOfficialStats, 1);
    StatsLayout->addWidget(rbActualStats);
    StatsLayout->addWidget(rbOfficialStats);
    MatchesLayout->addWidget(chbPlayed);
    MatchesLayout->addWidget(chbAnnuled);
    MatchesLayout->addWidget(chbTechnical);
    MatchesLayout->addLayout(StatsLayout);
    MatchesLayout->addWidget(chbScheduled);
    Layout->addWidget(gbMatches);

    auto* Dates = new QWidget(this);
    Dates->setObjectName("pnDates");
    auto* DatesLayout = new QHBoxLayout(Dates);
    DatesLayout->setContentsMargins(0, 0, 0, 0);
    FFromLabel = new QLabel(Caption("capFrom:"), Dates);
    dtpFrom = new TSelectorDateField(Dates);
    FToLabel = new QLabel(Caption("capTo:"), Dates);
    dtpTo = new TSelectorDateField(Dates);
    dtpTo->SetDate(OpenUpperDate);
    DatesLayout->addWidget(FFromLabel);
    DatesLayout->addWidget(dtpFrom, 1);
    DatesLayout->addWidget(FToLabel);
    DatesLayout->addWidget(dtpTo, 1);
    Layout->addWidget(Dates);
    Layout->addStretch(1);

    // Only the user's changes reach the views: programmatic ones do not fire these signals.
    auto Change = [this] { Guarded(this, [this] { SelectorChange(); }); };
    connect(cbxStage, &QComboBox::activated, this, Change);
    connect(FHomeAwayGroup, &QButtonGroup::idClicked, this, Change);
    connect(chbPlayed, &QCheckBox::clicked, this, Change);
    connect(chbAnnuled, &QCheckBox::clicked, this, Change);
    connect(chbScheduled, &QCheckBox::clicked, this, Change);
    connect(FStatsModeGroup, &QButtonGroup::idClicked, this, Change);
    connect(chbTechnical, &QCheckBox::clicked, this,
            [this] { Guarded(this, [this] { chbTechnicalClick(); }); });
    connect(dtpFrom, &TSelectorDateField::dateSelected, this, Change);
    connect(dtpTo, &TSelectorDateField::dateSelected, this, Change);

    SetCaptions(nullptr);
    FillStages(nullptr);
}

TSelectorFrame::~TSelectorFrame() = default;

TSelectorOwner* TSelectorFrame::GetSelectorOwner() const {
    return FOwners.empty() ? nullptr : FOwners.front();
}

void TSelectorFrame::AddSelectorOwner(TSelectorOwner* Owner) {
    if (!Owner || GetSelectorOwner() == Owner)
        return;
    std::erase(FOwners, Owner);
    FOwners.insert(FOwners.begin(), Owner);
    LoadSelector(Owner);
    if (FEnableSelectorAction)
        FEnableSelectorAction(true);
}

void TSelectorFrame::DropSelectorOwner(TSelectorOwner* Owner) {
    const bool WasCurrent = GetSelectorOwner() == Owner;
    std::erase(FOwners, Owner);
    if (WasCurrent && !FOwners.empty()) {
        LoadSelector(FOwners.front());
        FOwners.front()->FocusOwner();
    }
    if (FOwners.empty())
        DoHide();
    if (FEnableSelectorAction)
        FEnableSelectorAction(!FOwners.empty());
}

void TSelectorFrame::ForgetSelectorOwner(TSelectorOwner* Owner) {
    if (std::find(FOwners.begin(), FOwners.end(), Owner) == FOwners.end())
        return;
    const bool WasCurrent = GetSelectorOwner() == Owner;
    std::erase(FOwners, Owner);
    if (WasCurrent && !FOwners.empty())
        LoadSelector(FOwners.front());
    if (FOwners.empty())
        DoHide();
    if (FEnableSelectorAction)
        FEnableSelectorAction(!FOwners.empty());
}

void TSelectorFrame::UpdateSelectorOwner(TSelectorOwner* Owner) {
    if (Owner && GetSelectorOwner() == Owner)
        EnableControls(Owner);
}

void TSelectorFrame::DoHide() {
    if (QWidget* W = window(); W && W != this)
        W->hide();
}

void TSelectorFrame::FillStages(const TItem* Selected) {
    const QSignalBlocker Block(cbxStage);
    cbxStage->clear();
    TStage* All = AllStagesItem();
    if (!FTournament) {
        cbxStage->addItem(ToQString(All->ShortName()));
        cbxStage->setItemData(0, ObjectData(All));
        cbxStage->setCurrentIndex(0);
        return;
    }
    const TListFill Fill =
        FTournament->Stages().FillComboBoxWithFirst(All, dynamic_cast<const TStage*>(Selected));
    for (const TListEntry& E : Fill.Entries) {
        cbxStage->addItem(ToQString(E.Text));
        cbxStage->setItemData(cbxStage->count() - 1, ObjectData(E.Object));
    }
    cbxStage->setCurrentIndex(std::max(0, Fill.Selected));
}

void TSelectorFrame::UpdateForm() {
    TSelectorOwner* Owner = GetSelectorOwner();
    FillStages(Owner ? Owner->SelectorFilter().Stage : nullptr);
    if (!FTournament)
        return;
    dtpFrom->SetDefaultDate(GetFirstMatchDate(FTournament->Matches()));
    dtpTo->SetDefaultDate(GetLastMatchDate(FTournament->Matches()));
}

int TSelectorFrame::HomeAwayIndex() const {
    return std::max(0, FHomeAwayGroup->checkedId());
}

void TSelectorFrame::SetHomeAwayIndex(int Index) {
    HomeAwayButtons[static_cast<std::size_t>(std::clamp(Index, 0, 2))]->setChecked(true);
}

void TSelectorFrame::LoadSelector(TSelectorOwner* Owner) {
    if (!Owner)
        return;
    const TMatchFilter& F = Owner->SelectorFilter();
    // Nothing set here may reach the views as the user's change.
    const QSignalBlocker B1(cbxStage), B2(FHomeAwayGroup), B3(chbPlayed), B4(chbAnnuled),
        B5(chbTechnical), B6(chbScheduled), B7(FStatsModeGroup), B8(dtpFrom), B9(dtpTo);
    int StageIndex = 0;
    if (F.Stage && F.Stage->Id() >= 0) {
        const int Found = cbxStage->findData(ObjectData(F.Stage));
        StageIndex = std::max(0, Found);
    }
    cbxStage->setCurrentIndex(StageIndex);
    SetHomeAwayIndex(F.VenueSides == vsHome ? 1 : F.VenueSides == vsAway ? 2 : 0);
    dtpFrom->SetDate(F.DateFrom);
    dtpTo->SetDate(F.DateTo);
    chbPlayed->setChecked(F.StateMask[0]);
    chbTechnical->setChecked(F.StateMask[2]);
    EnableStatsMode(true);
    chbAnnuled->setChecked(F.StateMask[1]);
    chbScheduled->setChecked(F.StateMask[3]);
    (F.ResultMode == 1 ? rbOfficialStats : rbActualStats)->setChecked(true);
    SetCaptions(Owner);
}

void TSelectorFrame::SetCaptions(TSelectorOwner* Owner) {
    const std::array<std::string, 4> Texts =
        Owner ? Owner->HomeAwayCaptions() : DefaultHomeAwayCaptions();
    rgHomeAway->setTitle(ToQString(Texts[0]));
    for (std::size_t I = 0; I < 3; ++I)
        HomeAwayButtons[I]->setText(ToQString(Texts[I + 1]));
    if (Owner)
        EnableControls(Owner);
}

void TSelectorFrame::EnableControls(TSelectorOwner* Owner) {
    if (!Owner)
        return;
    const bool E = (Owner->FrameFlags() & 1) || !Owner->Busy();
    const unsigned Mask = Owner->SelectorMask();
    cbxStage->setEnabled(E && (Mask & scmStage));
    rgHomeAway->setEnabled(E && (Mask & scmHomeAway));
    dtpFrom->setEnabled(E && (Mask & scmFrom));
    FFromLabel->setEnabled(dtpFrom->isEnabled());
    dtpTo->setEnabled(E && (Mask & scmTo));
    FToLabel->setEnabled(dtpTo->isEnabled());
    chbPlayed->setEnabled(E && (Mask & scmPlayed));
    chbScheduled->setEnabled(E && (Mask & scmScheduled));
    chbAnnuled->setEnabled(E && (Mask & scmAnnuled));
    chbTechnical->setEnabled(E && (Mask & scmTechnical));
    EnableStatsMode(E);
}

void TSelectorFrame::EnableStatsMode(bool Enabled) {
    const TSelectorOwner* Owner = GetSelectorOwner();
    const bool On =
        Enabled && Owner && (Owner->SelectorMask() & scmStatsMode) && chbTechnical->isChecked();
    rbActualStats->setEnabled(On);
    rbOfficialStats->setEnabled(On);
}

void TSelectorFrame::UpdateFormFilter(TMatchFilter& Filter) const {
    auto* Stage =
        dynamic_cast<TStage*>(static_cast<TKVTObject*>(cbxStage->currentData().value<void*>()));
    Filter.Stage = Stage ? Stage : AllStagesItem();
    const int Sides = HomeAwayIndex();
    Filter.VenueSides = Sides == 1 ? vsHome : Sides == 2 ? vsAway : vsAll;
    Filter.DateFrom = dtpFrom->Date();
    Filter.DateTo = dtpTo->Date();
    Filter.StateMask[0] = chbPlayed->isChecked();
    Filter.StateMask[1] = chbAnnuled->isChecked();
    Filter.StateMask[2] = chbTechnical->isChecked();
    Filter.StateMask[3] = chbScheduled->isChecked();
    Filter.ResultMode = rbOfficialStats->isChecked() ? 1 : 0;
}

void TSelectorFrame::SelectorChange() {
    TSelectorOwner* Owner = GetSelectorOwner();
    if (!Owner)
        return;
    UpdateFormFilter(Owner->SelectorFilter());
    if (Owner->FrameFlags() & 1)
        Owner->SelectorChanged();
}

void TSelectorFrame::chbTechnicalClick() {
    EnableStatsMode(true);
    SelectorChange();
}

// ---------------------------------------------------------------------------------------------

TfrmSelector2::TfrmSelector2(QWidget* Parent) : QWidget(Parent, Qt::Tool) {
    setObjectName("frmSelector2");
    setWindowTitle(ToQString(TranslateKey("capSelector", tfMessage)));
    setMinimumWidth(196);
    setMaximumWidth(300);
    setFixedHeight(295);
    resize(196, 295);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    FFrame = new TSelectorFrame(this);
    Layout->addWidget(FFrame);
    LoadWindowSize(this, "Selector");
}

TfrmSelector2::~TfrmSelector2() = default;

void TfrmSelector2::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (FViewArea)
        move(FViewArea().topLeft());
}
