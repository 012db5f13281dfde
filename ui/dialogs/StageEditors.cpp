/*
 * Provides the stage editors: a base form with the name, game structure and secondary flag, and
 * two subclasses that add rows for round-robin and knockout-round stages. CreateStageEditor picks
 * the editor by the stage's kind, ShowModal loads the stage through Prepare and SetStage, and
 * btOKClick writes the common fields and then the kind's fields back, only on OK. TByteSpinBox
 * keeps a byte that lies outside its range until the user changes the value, so an untouched
 * out-of-range value is written back as it was.
 */
#include "ui/dialogs/StageEditors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "model/Errors.h"
#include "model/GameStructure.h"
#include "model/LText.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/TourOptions.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/DialogButtons.h"

namespace {

// The item role that holds each clbStages entry's TStage pointer, read back in GetStage.
constexpr int StageRole = Qt::UserRole;

QComboBox* EditableCombo(QWidget* Parent, const char* Name) {
    auto* Combo = new QComboBox(Parent);
    Combo->setObjectName(Name);
    Combo->setEditable(true);
    // Editable so any name can be typed; NoInsert keeps typed text out of the suggestion list.
    Combo->setInsertPolicy(QComboBox::NoInsert);
    return Combo;
}

const std::vector<std::string>& StageNameSuggestions() {
    // Returned by reference, so the empty fallback is static to stay valid after the call when
    // there are no global settings.
    static const std::vector<std::string> None;
    const TSettings* Settings = GlobalSettings();
    return Settings ? Settings->StageNameSuggestions() : None;
}

std::vector<std::string> GameStructurePresets() {
    std::vector<std::string> Presets;
    FillGameStructurePresets(Presets);
    return Presets;
}

void SetComboTextSilently(QComboBox* Combo, const std::string& Text) {
    // Blocked so loading a name does not reach editTextChanged; Prepare calls UpdateOK itself
    // afterwards.
    const QSignalBlocker Block(Combo);
    Combo->setEditText(ToQString(Text));
}

} // namespace

// ---------------------------------------------------------------------------------------------

TByteSpinBox::TByteSpinBox(int Minimum, int Maximum, QWidget* Parent) : QSpinBox(Parent) {
    setRange(Minimum, Maximum);
    // Any value change that is not blocked drops the kept byte, so Byte then reports the shown
    // value.
    connect(this, &QSpinBox::valueChanged, this, [this] { FKept.reset(); });
}

void TByteSpinBox::SetByte(std::uint8_t Value) {
    // The blocker stops setValue below from emitting valueChanged, which would reset the FKept
    // just set.
    const QSignalBlocker Block(this);
    // A byte outside the range is kept while the box shows the nearest limit: with range 1 to 8,
    // SetByte(12) shows 8 and Byte returns 12 until the user changes the value.
    if (Value < minimum() || Value > maximum())
        FKept = Value;
    else
        FKept.reset();
    setValue(std::clamp<int>(Value, minimum(), maximum()));
}

std::uint8_t TByteSpinBox::Byte() const {
    // Without a kept byte the shown value is returned; the ranges used in this file, 1 to 8 and 0
    // to 20, fit in a byte.
    return FKept ? *FKept : static_cast<std::uint8_t>(value());
}

// ---------------------------------------------------------------------------------------------

TEditStageForm::TEditStageForm(QWidget* Owner) : TKVTForm(Owner) {
    setObjectName("EditStageForm");
    setWindowTitle("capEditStage");
    auto* Layout = new QVBoxLayout(this);
    auto* Common = new QFormLayout;
    Layout->addLayout(Common);

    cbxStageName = EditableCombo(this, "cbxStageName");
    auto* lbName = new QLabel("capName:", this);
    lbName->setBuddy(cbxStageName);
    Common->addRow(lbName, cbxStageName);

    cbxGameStructure = EditableCombo(this, "cbxGameStructure");
    auto* lbGameStructure = new QLabel("capGameStructure:", this);
    lbGameStructure->setBuddy(cbxGameStructure);
    Common->addRow(lbGameStructure, cbxGameStructure);

    chbSecondary = new QCheckBox("capSecondaryStage", this);
    chbSecondary->setObjectName("chbSecondary");
    Common->addRow(chbSecondary);

    // Holds the rows of the stage kind; it sits above the stretch and the buttons, so rows added
    // to it later still appear between the common fields and OK.
    FKindFields = new QFormLayout;
    Layout->addLayout(FKindFields);
    Layout->addStretch();

    const TOKCancel Buttons = NewOKCancel(this);
    btOK = Buttons.OK;
    btCancel = Buttons.Cancel;
    AddButtonRow(Layout, {}, {btOK, btCancel});

    // OK is enabled only while the name is not empty.
    connect(cbxStageName, &QComboBox::editTextChanged, this, [this] { UpdateOK(); });
    connect(btOK, &QPushButton::clicked, this, [this] { Guarded(this, [this] { btOKClick(); }); });
}

int TEditStageForm::ShowModal(TStage& Stage) {
    Prepare(Stage);
    return exec();
}

void TEditStageForm::Prepare(TStage& Stage) {
    AfterConstruction();
    FStage = &Stage;
    setWindowTitle(TranslateQText("capEditStage", tfMessage));
    SetSuggestions(cbxStageName, StageNameSuggestions());
    SetSuggestions(cbxGameStructure, GameStructurePresets());
    // SetStage loads with signals blocked, so UpdateOK runs afterwards to match the loaded name.
    SetStage(Stage);
    UpdateOK();
    cbxStageName->setFocus();
}

void TEditStageForm::SetStage(const TStage& Stage) {
    SetComboTextSilently(cbxStageName, Stage.ShortName());
    SetCheckedSilently(chbSecondary, Stage.Secondary != 0);
    SetComboTextSilently(cbxGameStructure,
                         Stage.OwnGameStructure ? Stage.OwnGameStructure->GetText() : "");
}

void TEditStageForm::UpdateOK() {
    btOK->setEnabled(!cbxStageName->currentText().isEmpty());
}

void TEditStageForm::btOKClick() {
    // Without a stage from Prepare, or with OK disabled for an empty name, it returns without
    // writing.
    if (!FStage || !btOK->isEnabled())
        return;
    // In reading order, so the message names the first field that cannot be stored.
    const std::string Name = FieldBytes(cbxStageName, "capName:");
    // Both fields are turned into values before the first write to FStage, so if either step
    // throws the stage is left unchanged.
    std::unique_ptr<TGameStructure> GameStructure =
        GameStructureFromText(FieldBytes(cbxGameStructure, "capGameStructure:"));
    FStage->SetShortName(Name);
    FStage->Secondary = chbSecondary->isChecked() ? 1 : 0;
    // The stage takes the new game structure, replacing the one it held.
    FStage->OwnGameStructure = std::move(GameStructure);
    // The kind's own fields are stored after the common ones.
    GetStage(*FStage);
    accept();
}

// ---------------------------------------------------------------------------------------------

TfrmEditKnockoutRoundStage::TfrmEditKnockoutRoundStage(QWidget* Owner) : TEditStageForm(Owner) {
    setObjectName("frmEditKnockoutRoundStage");
    // Range 1 to 8; a stored count outside it is kept by TByteSpinBox rather than clamped on save.
    edMatches = new TByteSpinBox(1, 8, this);
    edMatches->setObjectName("edMatches");
    auto* lbMatches = new QLabel("capMatches:", this);
    lbMatches->setBuddy(edMatches);
    KindFields()->addRow(lbMatches, edMatches);
    SetTabOrder({chbSecondary, edMatches, btOK});
}

void TfrmEditKnockoutRoundStage::SetStage(const TStage& Stage) {
    TEditStageForm::SetStage(Stage);
    if (const auto* KO = dynamic_cast<const TKnockoutRoundStage*>(&Stage))
        edMatches->SetByte(KO->MatchesPerTie);
}

void TfrmEditKnockoutRoundStage::GetStage(TStage& Stage) {
    if (auto* KO = dynamic_cast<TKnockoutRoundStage*>(&Stage))
        KO->MatchesPerTie = edMatches->Byte();
}

// ---------------------------------------------------------------------------------------------

TfrmEditRoundRobinStage::TfrmEditRoundRobinStage(QWidget* Owner) : TEditStageForm(Owner) {
    setObjectName("frmEditRoundRobinStage");
    edRounds = new TByteSpinBox(1, 8, this);
    edRounds->setObjectName("edRounds");
    auto* lbRounds = new QLabel("capRounds:", this);
    lbRounds->setBuddy(edRounds);
    KindFields()->addRow(lbRounds, edRounds);

    gbHighlightTeams = new QGroupBox("capHighlightTeams", this);
    gbHighlightTeams->setObjectName("gbHighlightTeams");
    auto* Highlights = new QFormLayout(gbHighlightTeams);
    const auto AddCount = [&](TByteSpinBox*& Box, const char* Name, const char* Caption) {
        // Each highlight count allows 0 to 20.
        Box = new TByteSpinBox(0, 20, gbHighlightTeams);
        Box->setObjectName(Name);
        auto* Label = new QLabel(Caption, gbHighlightTeams);
        Label->setBuddy(Box);
        Highlights->addRow(Label, Box);
    };
    AddCount(udFirst, "udFirst", "capTopTeams:");
    AddCount(udNext, "udNext", "capNextTeams:");
    AddCount(udLast, "udLast", "capBottomTeams:");
    KindFields()->addRow(gbHighlightTeams);

    clbStages = new QListWidget(this);
    clbStages->setObjectName("clbStages");
    auto* lbStages = new QLabel("capCheckStagesToBorrowResults:", this);
    lbStages->setBuddy(clbStages);
    KindFields()->addRow(lbStages);
    KindFields()->addRow(clbStages);
    lbCheckedCount = new QLabel(this);
    lbCheckedCount->setObjectName("lbCheckedCount");
    KindFields()->addRow(lbCheckedCount);

    SetTabOrder({chbSecondary, edRounds, udFirst, udNext, udLast, clbStages, btOK});

    // Loading the list blocks the list's signals, so this runs for the user's checks only.
    connect(clbStages, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* Item) { Guarded(this, [&] { StageChecked(Item); }); });
}

int TfrmEditRoundRobinStage::CheckedCount() const {
    int Count = 0;
    for (int I = 0; I < clbStages->count(); ++I)
        if (clbStages->item(I)->checkState() == Qt::Checked)
            ++Count;
    return Count;
}

void TfrmEditRoundRobinStage::SetStage(const TStage& Stage) {
    TEditStageForm::SetStage(Stage);
    const auto* RR = dynamic_cast<const TRoundRobinStage*>(&Stage);
    if (!RR)
        return;
    edRounds->SetByte(RR->Rounds);
    udFirst->SetByte(RR->HighlightTop);
    udNext->SetByte(RR->HighlightNext);
    udLast->SetByte(RR->HighlightBottom);
    {
        const QSignalBlocker Block(clbStages);
        // Rebuilt from the stage's own list on every load, leaving out the edited stage, so a
        // stage is never offered its own results.
        clbStages->clear();
        if (const TStageList* Stages = Stage.StageList())
            for (int I = 0; I < Stages->Count(); ++I) {
                TStage* Other = Stages->Stage(I);
                if (Other == &Stage)
                    continue;
                auto* Item = new QListWidgetItem(ToQString(Other->GetPath()), clbStages);
                // The stage pointer is kept in the item so GetStage can take its Id without
                // searching the list.
                Item->setData(StageRole, QVariant::fromValue<void*>(Other));
                Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
                Item->setCheckState(RR->IncludesStage(Other) ? Qt::Checked : Qt::Unchecked);
            }
    }
    // Called after the blocker's scope because the loading emitted no itemChanged to update the
    // label.
    UpdateCheckedCount();
}

void TfrmEditRoundRobinStage::StageChecked(QListWidgetItem* Item) {
    // Only a new check can go over the limit: with MaxBorrowedStages already checked, checking one
    // more is undone.
    if (Item->checkState() == Qt::Checked && CheckedCount() > MaxBorrowedStages) {
        {
            const QSignalBlocker Block(clbStages);
            Item->setCheckState(Qt::Unchecked);
        }
        // The check was undone with signals blocked so this handler is not re-entered, and the
        // label is updated before the throw so it shows the count after the undo.
        UpdateCheckedCount();
        throw EKVTError(std::string("capTooManyStagesChecked"));
    }
    UpdateCheckedCount();
}

void TfrmEditRoundRobinStage::UpdateCheckedCount() {
    lbCheckedCount->setText(
        ToQString(TranslateLText(MakeLTextNumber("cntStagesChecked", CheckedCount()))));
}

void TfrmEditRoundRobinStage::GetStage(TStage& Stage) {
    auto* RR = dynamic_cast<TRoundRobinStage*>(&Stage);
    if (!RR)
        return;
    RR->Rounds = edRounds->Byte();
    RR->HighlightTop = udFirst->Byte();
    RR->HighlightNext = udNext->Byte();
    RR->HighlightBottom = udLast->Byte();
    // Built fresh from the checked items, so stages the user unchecked drop out when
    // BorrowedStages is replaced.
    TSet Borrowed;
    for (int I = 0; I < clbStages->count(); ++I) {
        const QListWidgetItem* Item = clbStages->item(I);
        if (Item->checkState() == Qt::Checked)
            SetInclude(static_cast<TStage*>(Item->data(StageRole).value<void*>())->Id(), Borrowed);
    }
    RR->BorrowedStages = std::move(Borrowed);
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<TEditStageForm> CreateStageEditor(const TStage& Stage, QWidget* Owner) {
    // Chooses the editor by kind; any other kind gets the common editor, which has no kind fields.
    switch (Stage.GetKind()) {
    case skRoundRobin:
        return std::make_unique<TfrmEditRoundRobinStage>(Owner);
    case skKnockoutRound:
        return std::make_unique<TfrmEditKnockoutRoundStage>(Owner);
    default:
        return std::make_unique<TfrmEditCommonStage>(Owner);
    }
}

bool EditStageWithEditor(TKVTObject* Object, QWidget* Owner) {
    auto* Stage = dynamic_cast<TStage*>(Object);
    // Returns false without showing a form for an object that is not a stage or a stage that is
    // not valid.
    if (!Stage || !Stage->IsValid())
        return false;
    const std::unique_ptr<TEditStageForm> Form =
        CreateStageEditor(*Stage, Owner ? Owner : QApplication::activeWindow());
    // True only when the editor closed through accept, which btOKClick calls after writing.
    return Form->ShowModal(*Stage) == QDialog::Accepted;
}
