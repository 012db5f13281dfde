/*
 * Edits a list of address, name and comment records in place through a list dialog whose Edit and
 * Add buttons open an entry editor made by a factory, so one list dialog serves both links and
 * sources. The entry editor loads a record in Prepare and re-enables OK after every field change
 * according to its subclass's CanConfirm. Only when the editor is accepted does the list read the
 * fields back with GetSource, store them and refill the list box. RunSourceList snapshots every
 * record's texts before the dialog and compares them afterwards, so the caller learns whether
 * anything changed without the dialog tracking edits itself.
 */
#include "ui/dialogs/MediaSourceDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <string>
#include <tuple>
#include <vector>

#include "model/LText.h"
#include "model/StrUtils.h"
#include "model/UiServices.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/forms/DialogButtons.h"

namespace {

using TSourceTexts = std::vector<std::tuple<std::string, std::string, std::string>>;

// The URL, name and comment of each record, in list order. Comparing two of these vectors catches
// a change in count, in order or in any text.
TSourceTexts Texts(const TMediaSourceList& Sources) {
    TSourceTexts Result;
    for (int I = 0; I < Sources.Count(); ++I) {
        const TMediaSource& S = Sources.Items(I);
        Result.emplace_back(S.URL, S.Name, S.Comment);
    }
    return Result;
}

// Runs the list dialog and answers whether the list is other than before.
bool RunSourceList(const char* CaptionKey, TMediaSourceList& Sources,
                   TMediaSourceEditorFactory Factory, QWidget* Owner) {
    // The snapshot is taken before the dialog edits Sources in place. An edit that stores the same
    // three texts back compares equal, so the answer is false.
    const TSourceTexts Before = Texts(Sources);
    // With a null Owner, the active window parents the dialog.
    TfrmMediaSourceList Form(Owner ? Owner : QApplication::activeWindow());
    Form.ShowModal(CaptionKey, Sources, std::move(Factory));
    return Texts(Sources) != Before;
}

} // namespace

TfrmEditMediaSource::TfrmEditMediaSource(QWidget* Owner) : TKVTForm(Owner) {
    auto* Layout = new QVBoxLayout(this);
    auto* Fields = new QFormLayout;
    Layout->addLayout(Fields);
    cbxURL = new QComboBox(this);
    cbxURL->setObjectName("cbxURL");
    cbxURL->setEditable(true);
    cbxURL->setInsertPolicy(QComboBox::NoInsert);
    cbxURL->setMinimumContentsLength(40);
    AddFieldRow(Fields, this, "capURL:", cbxURL);
    edName = new QLineEdit(this);
    edName->setObjectName("edName");
    AddFieldRow(Fields, this, "capName:", edName);
    edComment = new QLineEdit(this);
    edComment->setObjectName("edComment");
    AddFieldRow(Fields, this, "capComment:", edComment);
    btOK = NewButton(this, "btOK", "capOK");
    btOK->setDefault(true);
    btCancel = NewButton(this, "btCancel", "capCancel");
    Layout->addLayout(ButtonRow({btOK, btCancel}));

    // An edit of any of the three fields re-evaluates whether OK is enabled.
    connect(cbxURL, &QComboBox::editTextChanged, this, [this] { SourceChanged(); });
    for (QLineEdit* Edit : {edName, edComment})
        connect(Edit, &QLineEdit::textChanged, this, [this] { SourceChanged(); });
    // A text that the code page cannot hold is refused here, before the dialog closes.
    connect(btOK, &QPushButton::clicked, this, [this] {
        // GetSource into a discarded record only runs each field's conversion. If a conversion
        // throws, accept is not reached and the dialog stays open.
        Guarded(this, [this] {
            TMediaSource Checked;
            GetSource(Checked);
            if (btOK->isEnabled())
                accept();
        });
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmEditMediaSource::ShowModal(bool IsNew, const TMediaSource& Source) {
    Prepare(IsNew, Source);
    return exec();
}

void TfrmEditMediaSource::Prepare(bool IsNew, const TMediaSource& Source) {
    // The title set below replaces the label key that the subclass constructor put in the title,
    // with the translated caption for a new or an existing entry.
    AfterConstruction();
    setWindowTitle(TranslateQText(GetCaption(IsNew), tfMessage));
    {
        // The blocker keeps editTextChanged from running SourceChanged halfway through loading.
        // SourceChanged then runs once, below, after all three fields hold the record, so OK
        // matches the loaded record.
        const QSignalBlocker Block(cbxURL);
        cbxURL->setEditText(ToQString(Source.URL));
    }
    SetEditTextSilently(edName, Source.Name);
    SetEditTextSilently(edComment, Source.Comment);
    SourceChanged();
    cbxURL->setFocus();
}

void TfrmEditMediaSource::GetSource(TMediaSource& Source) const {
    // Only the address is trimmed; blanks around the name or the comment are kept.
    Source.URL = Trim(FieldBytes(cbxURL, "capURL:"));
    Source.Name = FieldBytes(edName, "capName:");
    Source.Comment = FieldBytes(edComment, "capComment:");
}

void TfrmEditMediaSource::SourceChanged() {
    btOK->setEnabled(CanConfirm());
}

// ---------------------------------------------------------------------------------------------

TfrmEditLink::TfrmEditLink(QWidget* Owner) : TfrmEditMediaSource(Owner) {
    setObjectName("frmEditLink");
    // This is a label key; Prepare later replaces it with the translated caption from GetCaption.
    setWindowTitle("capEditLink");
}

const char* TfrmEditLink::GetCaption(bool IsNew) const {
    return IsNew ? "capNewLink" : "capEditLink";
}

// This matches GetSource's trimming. For example, an address of three blanks trims to empty, so OK
// stays disabled, while a name of blanks counts as a name.
bool TfrmEditLink::CanConfirm() const {
    // An address of blanks is stored trimmed, as none.
    return !cbxURL->currentText().trimmed().isEmpty() && !edName->text().isEmpty();
}

TfrmEditSource::TfrmEditSource(const TLinkList& Links, QWidget* Owner)
    : TfrmEditMediaSource(Owner), FLinks(Links) {
    setObjectName("frmEditSource");
    setWindowTitle("capEditSource");
    // The addresses are the user's data, no label keys: they come after the translation.
    AfterConstruction();
    {
        // Adding the first item to an editable combo would change its edit text and run
        // SourceChanged. Blocking avoids that, and index -1 leaves no item current until Prepare
        // sets the edit text.
        const QSignalBlocker Block(cbxURL);
        for (int I = 0; I < Links.Count(); ++I)
            cbxURL->addItem(ToQString(Links.Items(I).URL));
        // No link is chosen at first: the first arrow key then picks the first one.
        cbxURL->setCurrentIndex(-1);
    }
    // activated fires only when the user picks an item, not for setEditText in Prepare. So loading
    // a source never overwrites its name and comment.
    connect(cbxURL, &QComboBox::activated, this,
            [this](int Index) { Guarded(this, [this, Index] { LinkChosen(Index); }); });
}

const char* TfrmEditSource::GetCaption(bool IsNew) const {
    return IsNew ? "capNewSource" : "capEditSource";
}

bool TfrmEditSource::CanConfirm() const {
    return !edName->text().isEmpty();
}

void TfrmEditSource::LinkChosen(int Index) {
    // An index outside the links, such as -1, changes nothing.
    if (Index < 0 || Index >= FLinks.Count())
        return;
    const TMediaSource& Link = FLinks.Items(Index);
    // setText is not silent here, so textChanged runs SourceChanged and OK follows the new name.
    edName->setText(ToQString(Link.Name));
    edComment->setText(ToQString(Link.Comment));
}

// ---------------------------------------------------------------------------------------------

TfrmMediaSourceList::TfrmMediaSourceList(QWidget* Owner) : TKVTForm(Owner) {
    setObjectName("frmMediaSourceList");
    auto* Layout = new QHBoxLayout(this);
    lbxSources = new QListWidget(this);
    lbxSources->setObjectName("lbxSources");
    lbxSources->setMinimumWidth(360);
    Layout->addWidget(lbxSources);
    auto* Buttons = new QVBoxLayout;
    btOK = NewButton(this, "btOK", "capOK");
    btOK->setDefault(true);
    btEdit = NewButton(this, "btEdit", "capEdit");
    btAdd = NewButton(this, "btAdd", "capAdd");
    btDelete = NewButton(this, "btDelete", "capDelete");
    for (QPushButton* B : {btOK, btEdit, btAdd, btDelete})
        Buttons->addWidget(B);
    Buttons->addStretch();
    Layout->addLayout(Buttons);
    // There is no Cancel: every Edit, Add and Delete has already changed Sources by the time the
    // dialog closes. That is why RunSourceList compares texts instead of using the modal result.
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btEdit, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btEditClick(); }); });
    connect(btAdd, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btAddClick(); }); });
    connect(btDelete, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btDeleteClick(); }); });
}

int TfrmMediaSourceList::ShowModal(const char* CaptionKey, TMediaSourceList& Sources,
                                   TMediaSourceEditorFactory EditorFactory) {
    Prepare(CaptionKey, Sources, std::move(EditorFactory));
    return exec();
}

void TfrmMediaSourceList::Prepare(const char* CaptionKey, TMediaSourceList& Sources,
                                  TMediaSourceEditorFactory EditorFactory) {
    AfterConstruction();
    setWindowTitle(TranslateQText(CaptionKey, tfMessage));
    // FSources is set here; the button handlers return early while it is still null.
    FSources = &Sources;
    FEditorFactory = std::move(EditorFactory);
    Refill();
}

void TfrmMediaSourceList::Refill() {
    FillListBox(lbxSources, FSources->FillListBox());
}

void TfrmMediaSourceList::btEditClick() {
    // With no selection currentRow is -1, and a row beyond the list is refused as well.
    const int Index = lbxSources->currentRow();
    if (!FSources || Index < 0 || Index >= FSources->Count())
        return;
    // Each click gets a fresh editor from the factory, parented to this dialog and destroyed when
    // the handler returns. It is still alive for GetSource below.
    const std::unique_ptr<TfrmEditMediaSource> Editor = FEditorFactory(this);
    // A rejected editor leaves the record untouched; the fields are read back only after Accepted.
    if (Editor->ShowModal(false, FSources->Items(Index)) != QDialog::Accepted)
        return;
    TMediaSource Source;
    Editor->GetSource(Source);
    FSources->SetItem(Index, Source);
    Refill();
}

void TfrmMediaSourceList::btAddClick() {
    if (!FSources)
        return;
    const std::unique_ptr<TfrmEditMediaSource> Editor = FEditorFactory(this);
    // A new record starts from EmptySource, and IsNew selects the caption for a new entry.
    if (Editor->ShowModal(true, TMediaSourceList::EmptySource()) != QDialog::Accepted)
        return;
    TMediaSource Source;
    Editor->GetSource(Source);
    FSources->Add(Source);
    Refill();
}

void TfrmMediaSourceList::btDeleteClick() {
    const int Index = lbxSources->currentRow();
    if (!FSources || Index < 0 || Index >= FSources->Count())
        return;
    // The confirmation names the record through MediaSourceText; declining leaves the list as it
    // was.
    if (!ConfirmLText(
            MakeLTextParams("msgReallyDeleteSource", MediaSourceText(FSources->Items(Index)))))
        return;
    FSources->Delete(Index);
    Refill();
}

bool EditLinkList(TLinkList& Links, QWidget* Owner) {
    return RunSourceList(
        "capLinkList", Links,
        [](QWidget* Parent) { return std::make_unique<TfrmEditLink>(Parent); }, Owner);
}

// Links is captured by reference, and each TfrmEditSource keeps a reference to it. Both are used
// only within this call.
bool EditSourceList(TMediaSourceList& Sources, const TLinkList& Links, QWidget* Owner) {
    return RunSourceList(
        "capSources", Sources,
        [&Links](QWidget* Parent) { return std::make_unique<TfrmEditSource>(Links, Parent); },
        Owner);
}
