/*
 * Builds the two dialogs for a round robin stage's points corrections. The list form shows one
 * line per correction of a TCorrectionList. Add and Edit open the single-correction dialog on a
 * new or the selected correction, and Delete removes the current row after a confirmation. The
 * single dialog writes into its correction only in btOKClick, so a cancelled edit leaves it
 * unchanged. EditCorrections shows the list and then commits the tournament, whatever the list's
 * modal result.
 */
#include "ui/editors/CorrectionEditors.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <utility>

#include "model/LText.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tables.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/DatePicker.h"
#include "ui/forms/DialogButtons.h"
#include "ui/forms/ItemCombos.h"
#include "ui/forms/UpDown.h"
#include "ui/frames/ObjectFrame.h"

namespace {

// Range of the up-down, -30 to 30; a stored value the up-down does not take is held in FKeptPoints
// instead.
constexpr int MaxCorrection = 30;
constexpr int TeamComboRows = 20;
constexpr int CommentLines = 3;

} // namespace

// ---- TfrmTableCorrection ---------------------------------------------------------------------

TfrmTableCorrection::TfrmTableCorrection(QWidget* Owner) : TKVTForm(Owner, FixedDialogFlags()) {
    setObjectName("frmTableCorrection");
    setWindowTitle("capTableCorrection");

    gbCorrection = new QGroupBox(this);
    gbCorrection->setObjectName("gbCorrection");
    lbTeam = new QLabel("capPointsFor:", gbCorrection);
    cbxTeam = new QComboBox(gbCorrection);
    cbxTeam->setObjectName("cbxTeam");
    cbxTeam->setMaxVisibleItems(TeamComboRows);
    cbxTeam->setMinimumContentsLength(20);
    lbTeam->setBuddy(cbxTeam);
    lbCorrection = new QLabel("capCorrectBy:", gbCorrection);
    edCorrection = new QLineEdit(gbCorrection);
    edCorrection->setObjectName("edCorrection");
    // The points change only through the up-down; ShowPoints writes the text silently.
    edCorrection->setReadOnly(true);
    edCorrection->setFixedWidth(56);
    lbCorrection->setBuddy(edCorrection);
    udCorrection = new TUpDown(gbCorrection, -MaxCorrection, MaxCorrection);
    udCorrection->setObjectName("udCorrection");
    udCorrection->SetBuddy(edCorrection);
    lbDate = new QLabel("capDate:", gbCorrection);
    dtpDate = new TKVTDatePicker(gbCorrection);
    dtpDate->setObjectName("dtpDate");
    dtpDate->SetButtons(dbUnknown);
    lbDate->setBuddy(dtpDate->edDateTime);
    lbComment = new QLabel("capComment:", gbCorrection);
    meComment = new QPlainTextEdit(gbCorrection);
    meComment->setObjectName("meComment");
    meComment->setTabChangesFocus(true);
    SetMemoHeightInLines(meComment, CommentLines);
    lbComment->setBuddy(meComment);

    auto* PointsLine = new QHBoxLayout;
    PointsLine->addWidget(edCorrection);
    PointsLine->addWidget(udCorrection);
    PointsLine->addStretch(1);
    auto* Fields = new QGridLayout(gbCorrection);
    Fields->addWidget(lbTeam, 0, 0);
    Fields->addWidget(cbxTeam, 0, 1);
    Fields->addWidget(lbCorrection, 1, 0);
    Fields->addLayout(PointsLine, 1, 1);
    Fields->addWidget(lbDate, 2, 0);
    Fields->addWidget(dtpDate, 2, 1, Qt::AlignLeft);
    Fields->addWidget(lbComment, 3, 0, Qt::AlignTop);
    Fields->addWidget(meComment, 3, 1);

    const TOKCancel Buttons = NewOKCancel(this);
    btOK = Buttons.OK;
    btCancel = Buttons.Cancel;
    auto* Main = new QVBoxLayout(this);
    Main->addWidget(gbCorrection);
    AddButtonRow(Main, {}, {btOK, btCancel});
    Main->setSizeConstraint(QLayout::SetFixedSize);

    connect(udCorrection, &TUpDown::Changed, this, [this] {
        // A user step drops any kept value, so from then on Points follows the up-down.
        FKeptPoints.reset();
        ShowPoints();
    });
    // Only a choice by the user fires activated; UpdateOK then re-checks that a valid team is
    // chosen.
    connect(cbxTeam, &QComboBox::activated, this, [this] { UpdateOK(); });
    connect(btOK, &QPushButton::clicked, this, [this] { Guarded(this, [this] { btOKClick(); }); });

    AfterConstruction();
}

int TfrmTableCorrection::ShowModal(TTableCorrection& Correction) {
    Prepare(Correction);
    return exec();
}

// The team combo is filled before ShowPoints, because ShowPoints calls UpdateOK, which reads the
// chosen team.
void TfrmTableCorrection::Prepare(TTableCorrection& Correction) {
    FCorrection = &Correction;
    const TTournament& T = RequireFrameTournament();
    FillItemCombo(cbxTeam, T.Teams().FillSelect(Correction.Team));
    // The tournament's last match date becomes the picker's default before the correction's own
    // date is set.
    dtpDate->SetDefaultDate(GetLastMatchDate(T.Matches()));
    dtpDate->SetDate(Correction.Date);
    udCorrection->SetPosition(Correction.Points);
    // A value the up-down did not take as its position is kept. Example: stored 45, position not
    // 45, so FKeptPoints is 45 and the edit shows 45 until the user steps.
    if (Correction.Points == udCorrection->Position())
        FKeptPoints.reset();
    else
        FKeptPoints = Correction.Points;
    SetMemoTextSilently(meComment, Correction.Comment);
    ShowPoints();
    cbxTeam->setFocus();
}

// A kept value wins over the up-down, so an out-of-range value is stored back unchanged when the
// user accepts without stepping.
std::int32_t TfrmTableCorrection::Points() const {
    return FKeptPoints ? *FKeptPoints : udCorrection->Position();
}

void TfrmTableCorrection::ShowPoints() {
    SetEditTextSilently(edCorrection, std::to_string(Points()));
    UpdateOK();
}

void TfrmTableCorrection::UpdateOK() {
    // Both a team and points other than 0 are needed, so a correction of 0 cannot be stored.
    btOK->setEnabled(Points() != 0 && SelectedComboTeam(cbxTeam)->IsValid());
}

void TfrmTableCorrection::btOKClick() {
    // Returns when no correction is bound or OK is disabled, so a direct call cannot store a
    // team-less or zero correction.
    if (!FCorrection || !btOK->isEnabled())
        return;
    // The comment first: a text the code page cannot hold leaves the correction untouched.
    std::string Comment = FieldBytes(meComment, "capComment:");
    // The remaining fields are written only after the comment was read without failing.
    FCorrection->Team = SelectedComboTeam(cbxTeam);
    FCorrection->Points = Points();
    FCorrection->Comment = std::move(Comment);
    FCorrection->Date = dtpDate->GetDate();
    accept();
}

// ---- TfrmTableCorrectionList -----------------------------------------------------------------

TfrmTableCorrectionList::TfrmTableCorrectionList(QWidget* Owner) : TKVTForm(Owner) {
    setObjectName("frmTableCorrectionList");
    setWindowTitle("capTableCorrectionList");

    lbxCorrections = new QListWidget(this);
    lbxCorrections->setObjectName("lbxCorrections");
    lbxCorrections->setMinimumSize(320, 200);
    btOK = NewButton(this, "btOK", "capOK");
    btOK->setDefault(true);
    btAdd = NewButton(this, "btAdd", "capAdd");
    btEdit = NewButton(this, "btEdit", "capEdit");
    btDelete = NewButton(this, "btDelete", "capDelete");
    for (QPushButton* B : {btAdd, btEdit, btDelete})
        B->setAutoDefault(false);

    auto* Buttons = new QVBoxLayout;
    for (QPushButton* B : {btOK, btAdd, btEdit, btDelete})
        Buttons->addWidget(B);
    Buttons->addStretch(1);
    auto* Main = new QHBoxLayout(this);
    Main->addWidget(lbxCorrections, 1);
    Main->addLayout(Buttons);

    connect(lbxCorrections, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(btOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(btAdd, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btAddClick(); }); });
    connect(btEdit, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btEditClick(); }); });
    connect(btDelete, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btDeleteClick(); }); });

    AfterConstruction();
}

int TfrmTableCorrectionList::ShowModal(TCorrectionList& Corrections) {
    Prepare(Corrections);
    return exec();
}

void TfrmTableCorrectionList::Prepare(TCorrectionList& Corrections) {
    FCorrections = &Corrections;
    FillList(nullptr);
    lbxCorrections->setFocus();
}

// The list is rebuilt from scratch and the row to select is found by pointer; with null or no
// match the row is -1, and UpdateButtons then disables Edit and Delete.
void TfrmTableCorrectionList::FillList(const TTableCorrection* Selected) {
    lbxCorrections->clear();
    int SelectedRow = -1;
    for (int I = 0; I < FCorrections->Count(); ++I) {
        const TTableCorrection* C = FCorrections->Items(I);
        lbxCorrections->addItem(ToQString(C->GetListText()));
        if (C == Selected)
            SelectedRow = I;
    }
    lbxCorrections->setCurrentRow(SelectedRow);
    UpdateButtons();
}

TTableCorrection* TfrmTableCorrectionList::SelectedCorrection() const {
    const int Row = lbxCorrections->currentRow();
    // The row is checked against the list's count, so an empty list or no current row gives null.
    if (!FCorrections || Row < 0 || Row >= FCorrections->Count())
        return nullptr;
    return FCorrections->Items(Row);
}

void TfrmTableCorrectionList::UpdateButtons() {
    const bool Selected = lbxCorrections->currentRow() >= 0;
    btEdit->setEnabled(Selected);
    btDelete->setEnabled(Selected);
}

void TfrmTableCorrectionList::btAddClick() {
    if (!FCorrections)
        return;
    // The new correction stays owned here until OK; on Cancel the unique_ptr destroys it and the
    // list is untouched.
    auto Correction = std::make_unique<TTableCorrection>();
    TfrmTableCorrection Editor(this);
    if (Editor.ShowModal(*Correction) != QDialog::Accepted)
        return;
    // The address is taken before the move, so FillList can select the new item wherever
    // AddCorrection places it.
    const TTableCorrection* Added = Correction.get();
    FCorrections->AddCorrection(std::move(Correction));
    FillList(Added);
}

void TfrmTableCorrectionList::btEditClick() {
    TTableCorrection* Correction = SelectedCorrection();
    if (!Correction)
        return;
    TfrmTableCorrection Editor(this);
    if (Editor.ShowModal(*Correction) != QDialog::Accepted)
        return;
    // Edited points, team or date may change the order, so the list is re-sorted before it is
    // refilled with the edited item selected.
    FCorrections->SortCorrections();
    FillList(Correction);
}

void TfrmTableCorrectionList::btDeleteClick() {
    const TTableCorrection* Correction = SelectedCorrection();
    if (!Correction ||
        !ConfirmLText(MakeLTextParams("msgReallyDeleteItem", Correction->GetListText())))
        return;
    // The current row is the correction's index, because FillList adds one line per correction in
    // list order.
    FCorrections->DeleteCorrection(lbxCorrections->currentRow());
    FillList(nullptr);
}

// ---------------------------------------------------------------------------------------------

void EditCorrections(QWidget* Parent, TTournament& Tournament, TRoundRobinStage& Stage) {
    {
        // The inner block destroys the form before Commit, which runs for OK and for the close box
        // alike.
        TfrmTableCorrectionList Form(Parent);
        Form.ShowModal(Stage.Corrections);
    }
    Tournament.Commit();
}
