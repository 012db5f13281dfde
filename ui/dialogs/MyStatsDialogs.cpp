/*
 * Lets the user keep their own player statistics, each with a short name, full name, formula,
 * optional game condition, comment, default precision and sign flag. TfrmMyStats lists them and,
 * for Add and Edit, runs TfrmEditMyStat on one record. The editor copies its fields into a local
 * copy and parses the formula as an aggregate and a non-blank condition as a boolean, with
 * standard statistic names looked up in the known list. It writes the record back only when both
 * checks pass, so a failed check leaves the stored statistic untouched and the editor open. List
 * changes go straight into the TMyStatList after CheckChangeable, and errors are thrown as
 * EKVTError inside Guarded handlers.
 */
#include "ui/dialogs/MyStatsDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string>

#include "model/Errors.h"
#include "model/Formula.h"
#include "model/LText.h"
#include "model/StatList.h"
#include "model/StrUtils.h"
#include "model/UiServices.h"
#include "model/UserStats.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/dialogs/StageEditors.h"
#include "ui/forms/DialogButtons.h"

namespace {

// The upper bound of the default precision spin box, which therefore ranges from 0 to 3.
constexpr int MaxPrecision = 3;

QPlainTextEdit* Memo(QWidget* Parent, const char* Name) {
    auto* M = new QPlainTextEdit(Parent);
    M->setObjectName(Name);
    // Tab moves on to the next field, as in every other field of the program.
    M->setTabChangesFocus(true);
    return M;
}

// Text holds CR LF line ends, the memo plain line feeds: a position in Text counted from 0
// loses one for every CR before it.
int MemoPosition(const std::string& Text, int TextIndex) {
    // For example, with Text "a\r\nb" and TextIndex 3 (the 'b'), 'a' and '\n' are counted and the
    // CR is skipped, giving 2, the index of 'b' in the memo's "a\nb". A TextIndex past the end
    // stops at the text's end.
    int Index = 0;
    for (int I = 0; I < TextIndex && I < static_cast<int>(Text.size()); ++I)
        if (Text[static_cast<std::size_t>(I)] != '\r')
            ++Index;
    return Index;
}

} // namespace

TfrmEditMyStat::TfrmEditMyStat(const TStatList& Known, QWidget* Owner)
    : TKVTForm(Owner), FKnown(Known) {
    setObjectName("frmEditMyStat");
    setWindowTitle("capEditStat");
    auto* Layout = new QVBoxLayout(this);
    auto* Fields = new QFormLayout;
    Layout->addLayout(Fields);
    edShortname = new QLineEdit(this);
    edShortname->setObjectName("edShortname");
    // The maximum length counts characters; btOKClick additionally cuts the converted bytes to the
    // same length.
    edShortname->setMaxLength(static_cast<int>(MyStatShortNameLength));
    AddFieldRow(Fields, this, "capAbbreviation:", edShortname);
    edFullName = new QLineEdit(this);
    edFullName->setObjectName("edFullName");
    AddFieldRow(Fields, this, "capFullName:", edFullName);
    meFormula = Memo(this, "meFormula");
    AddFieldRow(Fields, this, "capFormula:", meFormula);
    meGameCondition = Memo(this, "meGameCondition");
    AddFieldRow(Fields, this, "capFormulaCondition:", meGameCondition);
    meComment = Memo(this, "meComment");
    AddFieldRow(Fields, this, "capComment:", meComment);
    edPrecision = new TByteSpinBox(0, MaxPrecision, this);
    edPrecision->setObjectName("edPrecision");
    AddFieldRow(Fields, this, "capDefaultPrecision:", edPrecision);
    chbAlwaysSigned = new QCheckBox("capAlwaysSigned", this);
    chbAlwaysSigned->setObjectName("chbAlwaysSigned");
    Fields->addRow(chbAlwaysSigned);

    btOK = NewButton(this, "btOK", "capOK");
    btOK->setDefault(true);
    btCancel = NewButton(this, "btCancel", "capCancel");
    Layout->addLayout(ButtonRow({btOK, btCancel}));
    // OK goes through btOKClick, which accepts only when every conversion and check passes; Cancel
    // rejects directly.
    connect(btOK, &QPushButton::clicked, this, [this] { Guarded(this, [this] { btOKClick(); }); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmEditMyStat::Execute(bool IsNew, TMyStat& Stat) {
    Prepare(IsNew, Stat);
    return exec();
}

void TfrmEditMyStat::Prepare(bool IsNew, TMyStat& Stat) {
    AfterConstruction();
    // This is the caller's record, written only by btOKClick on success.
    FStat = &Stat;
    setWindowTitle(TranslateQText(IsNew ? "capNewStat" : "capEditStat", tfMessage));
    // A new statistic shows a default TMyStat rather than Stat's contents. btOKClick still starts
    // from *FStat, so members of Stat that no field shows keep their values.
    const TMyStat Shown = IsNew ? TMyStat() : Stat;
    SetEditTextSilently(edShortname, Shown.ShortName);
    SetEditTextSilently(edFullName, Shown.FullName);
    SetMemoTextSilently(meFormula, Shown.Formula);
    SetMemoTextSilently(meGameCondition, Shown.Condition);
    SetMemoTextSilently(meComment, Shown.Comment);
    edPrecision->SetByte(Shown.DefaultPrecision);
    SetCheckedSilently(chbAlwaysSigned, Shown.AlwaysSigned);
    edShortname->setFocus();
}

void TfrmEditMyStat::CheckFormula(QPlainTextEdit* Memo, const std::string& Text, int ExpectedType,
                                  const char* WrongTypeKey) {
    TExpressionParser Parser;
    std::unique_ptr<TExpression> Tree;
    // PlaceCaret treats ErrorPos as counted from 1 in Text. Left at 1, it puts the caret at the
    // memo's start; an ErrorPos of 4 in "a\r\nb" gives index 3 and memo position 2.
    int ErrorPos = 1;
    const auto PlaceCaret = [&] {
        Memo->setFocus();
        QTextCursor Caret = Memo->textCursor();
        // The clamp keeps the caret within the memo's text even for a position past its end.
        Caret.setPosition(std::clamp(MemoPosition(Text, ErrorPos - 1), 0,
                                     static_cast<int>(Memo->toPlainText().size())));
        Memo->setTextCursor(Caret);
    };
    try {
        Parser.Parse(Tree, Text, ErrorPos);
    } catch (const EKVTError&) {
        PlaceCaret();
        // The parser's own error propagates after the caret is placed, so btOKClick stops before
        // writing the record.
        throw;
    }
    // A formula of another type compiles, but no table could ever show it.
    if (Tree && Tree->ResultType != ExpectedType) {
        PlaceCaret();
        throw EKVTError(WrongTypeKey);
    }
    // Each standard statistic name in the tree is looked up in FKnown through the callback, which
    // answers whether the name is known; the looked-up code is discarded.
    TExpressionParser::CheckStandardStats(Tree.get(), [this](const std::string& Name) {
        TStatCode Code;
        return FKnown.LookupStatName(Name, Code);
    });
}

void TfrmEditMyStat::btOKClick() {
    if (!FStat)
        return;
    // Result starts as a copy of *FStat and is written back only after every FieldBytes conversion
    // and both CheckFormula calls succeed. Any throw leaves the caller's record and the open
    // dialog as they were.
    TMyStat Result = *FStat;
    Result.ShortName =
        FieldBytes(edShortname, "capAbbreviation:").substr(0, MyStatShortNameLength);
    Result.FullName = FieldBytes(edFullName, "capFullName:");
    Result.Formula = FieldBytes(meFormula, "capFormula:");
    Result.Condition = FieldBytes(meGameCondition, "capFormulaCondition:");
    Result.Comment = FieldBytes(meComment, "capComment:");
    Result.DefaultPrecision = edPrecision->Byte();
    Result.AlwaysSigned = chbAlwaysSigned->isChecked();
    CheckFormula(meFormula, Result.Formula, rtAggregate, "msgFormulaNotAggregate");
    // A blank condition is not parsed and is stored as typed, blanks included.
    if (!Trim(Result.Condition).empty())
        CheckFormula(meGameCondition, Result.Condition, rtBoolean, "msgConditionNotBoolean");
    *FStat = Result;
    accept();
}

// ---------------------------------------------------------------------------------------------

TfrmMyStats::TfrmMyStats(TMyStatList& List, const TStatList& Known, QWidget* Owner)
    : TKVTForm(Owner), FList(List), FKnown(Known) {
    setObjectName("frmMyStats");
    setWindowTitle("capMyStats");
    auto* Layout = new QVBoxLayout(this);
    pcMyStats = new QTabWidget(this);
    pcMyStats->setObjectName("pcMyStats");
    Layout->addWidget(pcMyStats);
    auto* tsPlayer = new QWidget(pcMyStats);
    tsPlayer->setObjectName("tsPlayer");
    pcMyStats->addTab(tsPlayer, "capPlayer");
    auto* Page = new QHBoxLayout(tsPlayer);
    lbxMyPlayerStatList = new QListWidget(tsPlayer);
    lbxMyPlayerStatList->setObjectName("lbxMyPlayerStatList");
    Page->addWidget(lbxMyPlayerStatList);
    auto* Buttons = new QVBoxLayout;
    btPlayerStatEdit = NewButton(tsPlayer, "btPlayerStatEdit", "capEdit");
    btPlayerStatAdd = NewButton(tsPlayer, "btPlayerStatAdd", "capAdd");
    btPlayerStatDelete = NewButton(tsPlayer, "btPlayerStatDelete", "capDelete");
    for (QPushButton* B : {btPlayerStatEdit, btPlayerStatAdd, btPlayerStatDelete})
        Buttons->addWidget(B);
    Buttons->addStretch();
    Page->addLayout(Buttons);

    btOK = NewButton(this, "btOK", "capOK");
    btOK->setDefault(true);
    Layout->addLayout(ButtonRow({btOK}));
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btPlayerStatAdd, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btPlayerStatAddClick(); }); });
    connect(btPlayerStatEdit, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btPlayerStatEditClick(); }); });
    connect(btPlayerStatDelete, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btPlayerStatDeleteClick(); }); });
}

void TfrmMyStats::Prepare() {
    AfterConstruction();
    FillListBox(lbxMyPlayerStatList, FList.FillListBox());
}

void TfrmMyStats::btPlayerStatAddClick() {
    // Told before the user writes a statistic that could not be kept.
    FList.CheckChangeable();
    // With MaxMyStatCount statistics already in the list, the add is refused before the editor
    // opens.
    if (FList.Count() >= MaxMyStatCount)
        throw EKVTError(MakeLTextNumber("msgTooManyMyStats", MaxMyStatCount));
    // The new record is owned here and moved into the list only on acceptance; otherwise it is
    // freed on return.
    auto Stat = std::make_unique<TMyStat>();
    TfrmEditMyStat Editor(FKnown, this);
    if (Editor.Execute(true, *Stat) != QDialog::Accepted)
        return;
    FList.Add(std::move(Stat));
    FillListBox(lbxMyPlayerStatList, FList.FillListBox());
}

void TfrmMyStats::btPlayerStatEditClick() {
    const int Index = lbxMyPlayerStatList->currentRow();
    if (Index < 0 || Index >= FList.Count())
        return;
    FList.CheckChangeable();
    TfrmEditMyStat Editor(FKnown, this);
    // The editor writes straight into the list's item on OK, so only a refill follows; a cancel
    // leaves the item unchanged.
    if (Editor.Execute(false, FList.Items(Index)) != QDialog::Accepted)
        return;
    FillListBox(lbxMyPlayerStatList, FList.FillListBox());
}

void TfrmMyStats::btPlayerStatDeleteClick() {
    const int Index = lbxMyPlayerStatList->currentRow();
    if (Index < 0 || Index >= FList.Count())
        return;
    FList.CheckChangeable();
    // The confirmation names the statistic by its full name; declining leaves the list as it was.
    if (!ConfirmLText(MakeLTextParams("msgReallyDeleteItem", FList.Items(Index).FullName)))
        return;
    FList.Delete(Index);
    FillListBox(lbxMyPlayerStatList, FList.FillListBox());
}

void ExecuteMyStatsDialog(TMyStatList& List, const TStatList& Known, QWidget* Owner) {
    // With a null Owner, the active window parents the dialog; Prepare fills the list box before
    // the modal loop.
    TfrmMyStats Form(List, Known, Owner ? Owner : QApplication::activeWindow());
    Form.Prepare();
    Form.exec();
}
