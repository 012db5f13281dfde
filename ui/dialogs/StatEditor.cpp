/*
 * Edits one user statistic in a modal form. Prepare loads either the given entry or a blank one
 * into FShown and fills the controls without firing their signals. UpdateOK keeps OK enabled only
 * while the name, full name and abbreviation are all non-empty. btOKClick builds the result from
 * FShown plus every control, then makes a single assignment to the caller's entry. Radio groups
 * that show no checked button keep their stored byte, so such values survive a confirm.
 * EditStatDefinition is the entry point: it keeps the form on the stack for one modal run and
 * reports whether OK was taken.
 */
#include "ui/dialogs/StatEditor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "model/LText.h"
#include "model/Settings.h"
#include "model/StatList.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/forms/DialogButtons.h"

namespace {

// A stored value that no button stands for stays until the user checks a button.
std::uint8_t CheckedByte(const QButtonGroup* Buttons, std::uint8_t Stored) {
    // With no checked button the index is below zero and Stored comes back unchanged; with one
    // checked, its position is the byte, e.g. the second button gives 1.
    const int Index = CheckedIndex(Buttons);
    return Index < 0 ? Stored : static_cast<std::uint8_t>(Index);
}

// The limit is in characters as the edit counts them; the texts are cut to their stored limits
// again on OK by CutUserStatTexts.
QLineEdit* LimitedEdit(QWidget* Parent, const char* Name, std::size_t Limit) {
    auto* Edit = new QLineEdit(Parent);
    Edit->setObjectName(Name);
    Edit->setMaxLength(static_cast<int>(Limit));
    return Edit;
}

} // namespace

TfrmEditStat::TfrmEditStat(QWidget* Owner) : TKVTForm(Owner) {
    setObjectName("frmEditStat");
    setWindowTitle("capEditStat");
    auto* Layout = new QVBoxLayout(this);
    auto* Fields = new QFormLayout;
    Layout->addLayout(Fields);

    cbxStatName = new QComboBox(this);
    cbxStatName->setObjectName("cbxStatName");
    cbxStatName->setEditable(true);
    // NoInsert: pressing Enter in the editable combo never adds the typed name to the suggestions;
    // only the edit text is read on OK.
    cbxStatName->setInsertPolicy(QComboBox::NoInsert);
    edStatFull = LimitedEdit(this, "edStatFull", UserStatFullNameLength);
    edStatShort = LimitedEdit(this, "edStatShort", UserStatShortNameLength);
    // The default value is not among the texts UpdateOK watches, so it may be left empty.
    edDefaultValue = LimitedEdit(this, "edDefaultValue", UserStatDefaultValueLength);
    AddFieldRow(Fields, this, "capName:", cbxStatName);
    AddFieldRow(Fields, this, "capFullName:", edStatFull);
    AddFieldRow(Fields, this, "capAbbreviation:", edStatShort);
    AddFieldRow(Fields, this, "capDefaultValue:", edDefaultValue);

    auto* Groups = new QHBoxLayout;
    rgType = RadioGroup(this, "rgType", "capType", {"capInteger", "capSemiInteger"}, TypeButtons);
    rgCompleteness = RadioGroup(this, "rgCompleteness", "capCompleteness",
                                {"capNatural", "capArtificial"}, CompletenessButtons);
    TabToCheckedButton(TypeButtons);
    TabToCheckedButton(CompletenessButtons);
    Groups->addWidget(rgType);
    Groups->addWidget(rgCompleteness);
    Layout->addLayout(Groups);
    chbMark = new QCheckBox("capMark", this);
    chbMark->setObjectName("chbMark");
    Layout->addWidget(chbMark);
    Layout->addStretch();

    const TOKCancel Buttons = NewOKCancel(this);
    btOK = Buttons.OK;
    btCancel = Buttons.Cancel;
    AddButtonRow(Layout, {}, {btOK, btCancel});

    connect(cbxStatName, &QComboBox::editTextChanged, this, [this] { UpdateOK(); });
    for (QLineEdit* Edit : {edStatFull, edStatShort})
        connect(Edit, &QLineEdit::textChanged, this, [this] { UpdateOK(); });
    connect(btOK, &QPushButton::clicked, this, [this] { Guarded(this, [this] { btOKClick(); }); });
}

int TfrmEditStat::ShowModal(TUserStat& Stat, bool NewStat, bool InUse) {
    Prepare(Stat, NewStat, InUse);
    return exec();
}

void TfrmEditStat::Prepare(TUserStat& Stat, bool NewStat, bool InUse) {
    AfterConstruction();
    FStat = &Stat;
    // A new stat starts from a default TUserStat, not from what Stat held; FShown is what OK
    // builds on, so members with no control pass through from it.
    FShown = NewStat ? TUserStat() : Stat;
    const TUserStat& Shown = FShown;
    setWindowTitle(TranslateQText(NewStat ? "capNewStat" : "capEditStat", tfMessage));
    if (const TSettings* Settings = GlobalSettings())
        SetSuggestions(cbxStatName, Settings->StatNameSuggestions());
    {
        // The blocker keeps editTextChanged from calling UpdateOK on a half-loaded form; UpdateOK
        // runs once at the end instead.
        const QSignalBlocker Block(cbxStatName);
        cbxStatName->setEditText(ToQString(Shown.Name));
    }
    SetEditTextSilently(edStatFull, Shown.FullName);
    SetEditTextSilently(edStatShort, Shown.ShortName);
    SetEditTextSilently(edDefaultValue, Shown.DefaultValue);
    SetRadioGroupIndexSilently(TypeButtons, Shown.Precision);
    SetRadioGroupIndexSilently(CompletenessButtons, Shown.Completeness);
    SetCheckedSilently(chbMark, Shown.AverageByDefault != 0);
    // Type and completeness stay editable for a new stat or one not in use; for a stat in use the
    // groups are disabled, so CheckedByte returns whatever they show.
    const bool DefinitionFree = NewStat || !InUse;
    rgType->setEnabled(DefinitionFree);
    rgCompleteness->setEnabled(DefinitionFree);
    UpdateOK();
    cbxStatName->setFocus();
}

void TfrmEditStat::UpdateOK() {
    btOK->setEnabled(!cbxStatName->currentText().isEmpty() && !edStatFull->text().isEmpty() &&
                     !edStatShort->text().isEmpty());
}

void TfrmEditStat::btOKClick() {
    // Besides the click path, this guard makes a direct call after no Prepare, or with a required
    // text empty, do nothing.
    if (!FStat || !btOK->isEnabled())
        return;
    // Every text is read into Result first; the caller's entry changes only in the one assignment
    // after all reads, so a read that stops the click leaves it as it was.
    TUserStat Result = FShown;
    Result.Name = FieldBytes(cbxStatName, "capName:");
    Result.FullName = FieldBytes(edStatFull, "capFullName:");
    Result.ShortName = FieldBytes(edStatShort, "capAbbreviation:");
    Result.DefaultValue = FieldBytes(edDefaultValue, "capDefaultValue:");
    Result.Precision = CheckedByte(TypeButtons, FShown.Precision);
    Result.Completeness = CheckedByte(CompletenessButtons, FShown.Completeness);
    // The flag is stored as 0 or 1, whatever nonzero value it held before.
    Result.AverageByDefault = chbMark->isChecked() ? 1 : 0;
    *FStat = CutUserStatTexts(Result);
    accept();
}

bool EditStatDefinition(TUserStat& Stat, bool NewStat, bool InUse, QWidget* Owner) {
    // With no Owner the form is parented to the active window, which may itself be null.
    TfrmEditStat Form(Owner ? Owner : QApplication::activeWindow());
    return Form.ShowModal(Stat, NewStat, InUse) == QDialog::Accepted;
}
