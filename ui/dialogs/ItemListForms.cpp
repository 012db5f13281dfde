/*
 * Implements the list dialogs for players, teams, cities, stadiums and referees. TItemListForm
 * builds the shared layout (the list, the short name, the info memo and Add/Replace/Delete), and
 * each subclass adds its own fields through AddField and overrides ListOf, PrepareFields,
 * ClearItem, ShowItem, SetItem and SplitName. Prepare binds the form to one list of the tournament
 * and fills the fields and the list. Selecting an entry shows it, the buttons write the fields
 * into an item through SetItem and mark a change, and done reindexes and commits that change once.
 * F9 splits a typed name into its parts, and the entry points build the right form for a kind and
 * register the player and team forms as view openers.
 */
#include "ui/dialogs/ItemListForms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "model/Errors.h"
#include "model/Locations.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/StatSums.h"
#include "model/StrUtils.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/ComboDrawers.h"
#include "ui/forms/DatePicker.h"
#include "ui/forms/ItemCombos.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/frames/ViewRegistry.h"

namespace {

// Longest text the name fields accept: the short name, first name, surname and full name; the
// capacity field has its own limit.
constexpr int MaxNameLength = 30;
constexpr int MaxCapacityLength = 20;

QLineEdit* NewEdit(QWidget* Parent, const char* Name, int MaxLength) {
    auto* Edit = new QLineEdit(Parent);
    Edit->setObjectName(Name);
    Edit->setMaxLength(MaxLength);
    return Edit;
}

QComboBox* NewCombo(QWidget* Parent, const char* Name) {
    auto* Combo = new QComboBox(Parent);
    Combo->setObjectName(Name);
    return Combo;
}

// The picker starts on UnknownDate, with today as its default date; Buttons chooses its buttons,
// and the forms here pass dbUnknown.
TKVTDatePicker* NewDatePicker(QWidget* Parent, const char* Name, int Buttons) {
    auto* Picker = new TKVTDatePicker(Parent);
    Picker->setObjectName(Name);
    Picker->SetButtons(Buttons);
    Picker->SetDefaultDate(TodayPacked());
    Picker->SetDate(UnknownDate);
    return Picker;
}

// The field's text converted with FromQString, blanks kept.
std::string EditText(const QLineEdit* Edit) {
    return FromQString(Edit->text());
}

// A name as it is stored: the blanks before and after it are no part of it, since they are
// invisible in every list and a lookup by name would miss it.
std::string NameText(const QLineEdit* Edit) {
    return Trim(EditText(Edit));
}

// The name typed into the short name field; nothing when it holds a character outside the
// code page.
std::optional<std::string> TypedName(const QLineEdit* Edit) {
    // TryFromQString gives nothing when the text can't be converted; only a converted name is
    // trimmed.
    std::optional<std::string> Name = TryFromQString(Edit->text());
    if (Name)
        *Name = Trim(*Name);
    return Name;
}

// The entry whose object is Object; entry 0 when none is.
void SelectComboObject(QComboBox* Combo, const TKVTObject* Object) {
    int Index = 0;
    // Entries are matched by the object pointer stored as each entry's item data.
    for (int I = 0; I < Combo->count(); ++I)
        if (Combo->itemData(I).value<void*>() == Object) {
            Index = I;
            break;
        }
    // An empty combo gets -1, so no entry is shown.
    SetComboIndexSilently(Combo, Combo->count() > 0 ? Index : -1);
}

TLocation* SelectedLocation(const QComboBox* Combo) {
    // An entry without a TLocation object gives TLocation::Null(), so callers never get a null
    // pointer.
    auto* Location = dynamic_cast<TLocation*>(SelectedComboObject(Combo));
    return Location ? Location : TLocation::Null();
}

} // namespace

// ---- Name splitting ---------------------------------------------------------------------------

TSplitName SplitTeamName(const std::string& Text) {
    // Example: "Lions (Oak)" has Open = 6, so the name is built from "Lions " and the city is the
    // 3 characters from index 7, "Oak".
    const std::string S = CollapseBlanks(Text);
    const std::size_t Open = S.find('(');
    // Only text that ends in ')' and has a '(' is split; otherwise the whole collapsed text is the
    // name and the city is empty.
    if (Open == std::string::npos || S.empty() || S.back() != ')')
        return {S, {}};
    TSplitName Result;
    Result.Name = CollapseBlanks(S.substr(0, Open));
    // Double quotes around the name are dropped; the size check keeps a lone quote as it is.
    if (Result.Name.size() > 1 && Result.Name.front() == '"' && Result.Name.back() == '"')
        Result.Name = Result.Name.substr(1, Result.Name.size() - 2);
    Result.City = CollapseBlanks(S.substr(Open + 1, S.size() - Open - 2));
    return Result;
}

TSplitName SplitStadiumName(const std::string& Text) {
    // The second part of the pair becomes the name, with its blanks collapsed; the first part
    // becomes the city unchanged.
    const TStringPair Parts = SplitPair(Text, "/");
    // Without a "/" the pair gives the text as it was typed; its blanks go all the same.
    return {CollapseBlanks(Parts.Second), Parts.First};
}

TSplitName SplitRefereeName(const std::string& Text) {
    // Everything up to and including the first '.' is dropped, and the rest is split like a
    // stadium name; with no '.', the whole text is split.
    const std::size_t Dot = Text.find('.');
    return SplitStadiumName(Dot == std::string::npos ? Text : Text.substr(Dot + 1));
}

// ---- TItemListForm ----------------------------------------------------------------------------

TItemListForm::TItemListForm(QWidget* Owner) : TKVTForm(Owner) {
    lbxItems = new QListWidget(this);
    lbxItems->setObjectName("lbxItems");
    lbxItems->setUniformItemSizes(true);
    // The filter lets F9 on the list run SplitName (see eventFilter).
    lbxItems->installEventFilter(this);
    auto* ListLabel = new QLabel("capList:", this);
    ListLabel->setBuddy(lbxItems);

    gbItem = new QGroupBox(this);
    gbItem->setObjectName("gbItem");
    // The form layout ends with the info memo and the button row; AddField inserts each subclass
    // field above those two rows.
    FFields = new QFormLayout(gbItem);
    edShortname = NewEdit(gbItem, "edShortname", MaxNameLength);
    edShortname->installEventFilter(this);
    FFields->addRow("capShortname:", edShortname);
    meInfo = new QPlainTextEdit(gbItem);
    meInfo->setObjectName("meInfo");
    meInfo->setTabChangesFocus(true);
    FFields->addRow("capInfo:", meInfo);
    // Pairs each field with its caption key, so that CheckTypedTexts can name the field whose text
    // it checks.
    FCaptions = {{edShortname, "capShortname:"}};

    btAdd = new QPushButton("capAdd", gbItem);
    btAdd->setObjectName("btAdd");
    // Add is the default button, so Enter in a field adds the item.
    btAdd->setDefault(true);
    btReplace = new QPushButton("capReplace", gbItem);
    btReplace->setObjectName("btReplace");
    btDelete = new QPushButton("capDelete", gbItem);
    btDelete->setObjectName("btDelete");
    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(btAdd);
    Buttons->addWidget(btReplace);
    Buttons->addWidget(btDelete);
    FFields->addRow(Buttons);

    btOK = new QPushButton("capOK", this);
    btOK->setObjectName("btOK");

    auto* ListColumn = new QVBoxLayout;
    ListColumn->addWidget(ListLabel);
    ListColumn->addWidget(lbxItems, 1);
    auto* Top = new QHBoxLayout;
    Top->addLayout(ListColumn, 1);
    Top->addWidget(gbItem, 2);
    auto* Bottom = new QHBoxLayout;
    Bottom->addStretch(1);
    Bottom->addWidget(btOK);
    auto* Main = new QVBoxLayout(this);
    Main->addLayout(Top, 1);
    Main->addLayout(Bottom);
    resize(620, 420);

    // Each handler runs inside Guarded, which reports a failure instead of letting it leave the
    // slot.
    connect(btAdd, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btAddClick(); }); });
    connect(btReplace, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btReplaceClick(); }); });
    connect(btDelete, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btDeleteClick(); }); });
    connect(btOK, &QPushButton::clicked, this, [this] { accept(); });
    // textEdited fires only on the user's edits, so the silent setters used by ShowItem and
    // ClearItem don't re-run UpdateButtons.
    connect(edShortname, &QLineEdit::textEdited, this,
            [this] { Guarded(this, [this] { UpdateButtons(); }); });
    connect(lbxItems, &QListWidget::itemSelectionChanged, this,
            [this] { Guarded(this, [this] { lbxItemsClick(); }); });
}

// The subclass constructors call AddField before this runs, so FOwnFields is complete when the tab
// order is set.
void TItemListForm::AfterConstruction() {
    // Reading order: the list, the item's fields from the top, the buttons, OK.
    std::vector<QWidget*> Order = {lbxItems, edShortname};
    Order.insert(Order.end(), FOwnFields.begin(), FOwnFields.end());
    Order.insert(Order.end(), {meInfo, btAdd, btReplace, btDelete, btOK});
    SetTabOrder(Order);
    TKVTForm::AfterConstruction();
}

void TItemListForm::AddField(const char* LabelKey, QWidget* Field) {
    // Above the item's text and the buttons.
    FFields->insertRow(FFields->rowCount() - 2, LabelKey, Field);
    FOwnFields.push_back(Field);
    FCaptions.emplace_back(Field, LabelKey);
}

int TItemListForm::ShowModal(TTournament& T, const std::string& ShortName) {
    Prepare(T, ShortName);
    return exec();
}

void TItemListForm::Prepare(TTournament& T, const std::string& ShortName) {
    FTournament = &T;
    // ListOf picks the subclass's list; all later lookups, adds and deletes work on FItems.
    FItems = &ListOf(T);
    PrepareFields(T);
    // The result of FindByName is never checked for null; IsValid says whether the name was found.
    TItem* Found = FItems->FindByName(ShortName);
    FillListBox(Found->IsValid() ? Found : nullptr);
    if (Found->IsValid())
        lbxItemsClick();
    else
        ClearItem();
    edShortname->setFocus();
    // Cleared last, so that only the user's edits in this showing make done commit.
    FChanged = false;
}

TItem* TItemListForm::SelectedItem() const {
    // Entering the list makes an entry current without selecting it; only a selected entry
    // counts, so that the fields typed so far stay.
    const QList<QListWidgetItem*> Selected = lbxItems->selectedItems();
    if (Selected.isEmpty())
        return nullptr;
    const QListWidgetItem* Entry = Selected.first();
    // The pointer that FillListBox stored in Qt::UserRole for this entry.
    return static_cast<TItem*>(Entry->data(Qt::UserRole).value<void*>());
}

void TItemListForm::FillListBox(const TItem* Selected) {
    // Signals are blocked so that rebuilding the list doesn't run lbxItemsClick and overwrite the
    // fields.
    const QSignalBlocker Block(lbxItems);
    lbxItems->clear();
    int Row = -1;
    for (int I = 0; I < FItems->Count(); ++I) {
        TItem* Item = FItems->Item(I);
        auto* Entry = new QListWidgetItem(ToQString(Item->ShortName()));
        Entry->setData(Qt::UserRole, QVariant::fromValue<void*>(Item));
        lbxItems->addItem(Entry);
        if (Item == Selected)
            Row = I;
    }
    // Row stays -1 when Selected is null or not in the list, which leaves no current entry and no
    // selection.
    lbxItems->setCurrentRow(Row);
    if (Row < 0)
        lbxItems->clearSelection();
    if (Row >= 0)
        lbxItems->scrollToItem(lbxItems->item(Row));
}

std::string TItemListForm::ShortNameText() const {
    // An empty string when the typed text can't be converted.
    return TypedName(edShortname).value_or(std::string());
}

void TItemListForm::SetShortNameSilently(const std::string& Name) {
    SetEditTextSilently(edShortname, Name);
}

bool TItemListForm::ValidItem() const {
    const std::optional<std::string> Name = TypedName(edShortname);
    // A character outside the code page is refused with its message when the item is stored.
    if (!Name)
        return !edShortname->text().isEmpty();
    return IsValidItemName(*Name);
}

void TItemListForm::UpdateButtons() {
    // Add is enabled only for a free name; Replace needs a selection and a name that is free or
    // already the selected item's own; Delete needs a selection. Example: with "Oak" selected and
    // "Oak" typed, Add is off and Replace is on.
    TItem* Selected = SelectedItem();
    if (!ValidItem()) {
        btAdd->setEnabled(false);
        btReplace->setEnabled(false);
    } else {
        const std::optional<std::string> Name = TypedName(edShortname);
        // Named stays null when the text can't be converted, which counts as a free name.
        TItem* Named = Name ? FItems->FindByName(*Name) : nullptr;
        const bool Free = !Named || !Named->IsValid();
        btAdd->setEnabled(Free);
        btReplace->setEnabled(Selected && (Free || Named == Selected));
    }
    btDelete->setEnabled(Selected != nullptr);
}

void TItemListForm::ClearItem() {
    SetEditTextSilently(edShortname, QString());
    SetMemoTextSilently(meInfo, QString());
    UpdateButtons();
}

void TItemListForm::ShowItem(const TItem& Item) {
    SetEditTextSilently(edShortname, Item.ShortName());
    SetMemoTextSilently(meInfo, Item.Text());
}

void TItemListForm::SetItem(TItem& Item) {
    // The memo's text goes into the item together with the trimmed short name.
    QString Info = meInfo->toPlainText();
    // The text keeps the CR LF line ends it is stored with.
    Info.replace('\n', QStringLiteral("\r\n"));
    const std::string Text = FromQString(Info);
    Item.SetShortName(NameText(edShortname));
    Item.SetText(Text);
}

void TItemListForm::CheckTypedTexts() const {
    // Runs ahead of SetItem in Add and Replace, giving FieldBytes each line edit with its caption
    // key, then the memo.
    for (const auto& [Field, CaptionKey] : FCaptions)
        if (auto* Edit = qobject_cast<QLineEdit*>(Field))
            FieldBytes(Edit, CaptionKey);
    FieldBytes(meInfo, "capInfo:");
}

void TItemListForm::NoteChanged() {
    FChanged = true;
    FTournament->NoteChange();
}

void TItemListForm::btAddClick() {
    // The handler returns at once while the button is disabled, so the rules of UpdateButtons hold
    // for every way in, the default button included.
    if (!btAdd->isEnabled())
        return;
    CheckTypedTexts();
    TKVTOwner<TItem> New = FItems->CreateItem();
    SetItem(*New);
    TItem* Added = FItems->AddItem(std::move(New));
    NoteChanged();
    // The new entry is selected, then the fields are emptied for the next item.
    FillListBox(Added);
    ClearItem();
    edShortname->setFocus();
}

void TItemListForm::btReplaceClick() {
    TItem* Item = SelectedItem();
    if (!Item || !btReplace->isEnabled())
        return;
    CheckTypedTexts();
    SetItem(*Item);
    // A changed name can move the item; StableSort keeps items with equal names in their order.
    FItems->StableSort(CompareItemsByName);
    NoteChanged();
    FillListBox(Item);
    UpdateButtons();
    edShortname->setFocus();
}

void TItemListForm::btDeleteClick() {
    TItem* Item = SelectedItem();
    if (!Item)
        return;
    // An item still in use is refused before the user is asked to confirm.
    if (FItems->IsUsed(Item)) {
        ShowErrorLText(MakeLTextParams("capCannotDelete. msgItemIsInUse", Item->ShortName()));
        return;
    }
    if (!ConfirmLText(MakeLTextParams("msgReallyDeleteItem", Item->ShortName())))
        return;
    const int Index = FItems->IndexOfItem(Item);
    if (Index < 0)
        return;
    // The open views let the item go while it still exists.
    UiServices().CloseViews(Item);
    // After this the item is freed; the list is rebuilt with no selection, so no entry keeps its
    // pointer.
    FItems->DeleteAndFree(Index);
    NoteChanged();
    FillListBox(nullptr);
    UpdateButtons();
}

void TItemListForm::lbxItemsClick() {
    if (TItem* Item = SelectedItem())
        ShowItem(*Item);
    UpdateButtons();
}

void TItemListForm::done(int Result) {
    // Commits only when this showing changed the list; FChanged is cleared first, so the commit
    // runs once even if done is reached again.
    if (FChanged && FItems && FTournament) {
        FChanged = false;
        // A failed save is reported; the dialog closes all the same, since the change is in
        // the tournament already and the commit has recalculated and refreshed it.
        Guarded(this, [this] {
            // The list is reindexed before the tournament commits.
            FItems->Reindex();
            FTournament->Commit();
        });
    }
    TKVTForm::done(Result);
}

bool TItemListForm::eventFilter(QObject* Watched, QEvent* Event) {
    // F9 in the short name or the list splits the typed name and is consumed; other events go on
    // to the base filter.
    if ((Watched == edShortname || Watched == lbxItems) && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F9) {
        Guarded(this, [this] {
            SplitName();
            UpdateButtons();
        });
        return true;
    }
    return TKVTForm::eventFilter(Watched, Event);
}

void TItemListForm::FillLocationCombo(QComboBox* Combo) {
    const TSettings* Settings = GlobalSettings();
    // Without settings the location list is flat.
    const bool Tree = Settings && Settings->TreeLocationList();
    FillItemCombo(Combo, FillLocations(TLocation::Null(), nullptr, &Tournament().Cities(),
                                       Tournament().Countries(), true, Tree, nullptr));
    // The combo's Tag property keeps the BroadestLevelShown value for this list.
    Combo->setProperty("Tag", BroadestLevelShown(false, true, true));
}

void TItemListForm::SelectCity(QComboBox* Combo, const std::string& Name) {
    TItem* City = Tournament().Cities().FindByName(Name);
    // A city name that isn't in the tournament selects entry 0.
    SelectComboObject(Combo, City->IsValid() ? City : nullptr);
}

// ---- The five forms ---------------------------------------------------------------------------

TfrmPlayers::TfrmPlayers(QWidget* Owner) : TItemListForm(Owner) {
    setObjectName("frmPlayers");
    setWindowTitle("capPlayerList");
    edFirstName = NewEdit(gbItem, "edFirstName", MaxNameLength);
    AddField("capFirstName:", edFirstName);
    edSurname = NewEdit(gbItem, "edSurname", MaxNameLength);
    AddField("capSurname:", edSurname);
    cbxPosition = NewCombo(gbItem, "cbxPosition");
    AddField("capPosition:", cbxPosition);
    dtpDateOfBirth = NewDatePicker(gbItem, "dtpDateOfBirth", dbUnknown);
    AddField("capDateOfBirth:", dtpDateOfBirth);
}

TItemList& TfrmPlayers::ListOf(TTournament& T) const {
    return T.Players();
}

void TfrmPlayers::PrepareFields(TTournament&) {
    // The positions combo has a lead entry at index 0 ahead of the program positions.
    FillItemCombo(cbxPosition, ProgramPositions().FillLeadSelect(GlobalNullItem(), nullptr));
    dtpDateOfBirth->SetDefaultDate(TodayPacked());
}

void TfrmPlayers::ClearItem() {
    SetEditTextSilently(edFirstName, QString());
    SetEditTextSilently(edSurname, QString());
    dtpDateOfBirth->SetDate(UnknownDate);
    SetComboIndexSilently(cbxPosition, 0);
    TItemListForm::ClearItem();
}

void TfrmPlayers::ShowItem(const TItem& Item) {
    TItemListForm::ShowItem(Item);
    const auto& P = static_cast<const TPlayer&>(Item);
    SetEditTextSilently(edFirstName, P.FirstName());
    SetEditTextSilently(edSurname, P.LastName());
    dtpDateOfBirth->SetDate(P.Date());
    const int Index = ProgramPositions().IndexOfItem(P.Position());
    // The combo row is the position's index plus one for the lead entry, and a position that isn't
    // found shows entry 0. Example: index 2 gives row 3.
    SetComboIndexSilently(cbxPosition, Index >= 0 ? Index + 1 : 0);
}

void TfrmPlayers::SetItem(TItem& Item) {
    TItemListForm::SetItem(Item);
    auto& P = static_cast<TPlayer&>(Item);
    P.SetFirstName(NameText(edFirstName));
    P.SetLastName(NameText(edSurname));
    P.SetDate(dtpDateOfBirth->GetDate());
    P.SetPosition(SelectedComboItem(cbxPosition));
}

TfrmTeams::TfrmTeams(QWidget* Owner) : TItemListForm(Owner) {
    setObjectName("frmTeams");
    setWindowTitle("capTeamList");
    edFullName = NewEdit(gbItem, "edFullName", MaxNameLength);
    AddField("capFullName:", edFullName);
    cbxLocation = NewCombo(gbItem, "cbxLocation");
    cbxLocationAltDrawItem(cbxLocation);
    AddField("capLocation:", cbxLocation);
}

TItemList& TfrmTeams::ListOf(TTournament& T) const {
    return T.Teams();
}

void TfrmTeams::PrepareFields(TTournament&) {
    FillLocationCombo(cbxLocation);
}

void TfrmTeams::ClearItem() {
    SetEditTextSilently(edFullName, QString());
    SetComboIndexSilently(cbxLocation, 0);
    TItemListForm::ClearItem();
}

void TfrmTeams::ShowItem(const TItem& Item) {
    TItemListForm::ShowItem(Item);
    const auto& Team = static_cast<const TTeam&>(Item);
    SetEditTextSilently(edFullName, Team.FullName());
    SelectComboObject(cbxLocation, Team.Location());
}

void TfrmTeams::SetItem(TItem& Item) {
    TItemListForm::SetItem(Item);
    auto& Team = static_cast<TTeam&>(Item);
    Team.SetFullName(NameText(edFullName));
    Team.SetLocation(SelectedLocation(cbxLocation));
}

void TfrmTeams::SplitName() {
    // The full name gets the same text as the short name, and the city part only selects a
    // matching city.
    const TSplitName Split = SplitTeamName(FieldBytes(edShortname, "capShortname:"));
    SetShortNameSilently(Split.Name);
    SetEditTextSilently(edFullName, Split.Name);
    SelectCity(cbxLocation, Split.City);
}

TfrmCities::TfrmCities(QWidget* Owner) : TItemListForm(Owner) {
    setObjectName("frmCities");
    setWindowTitle("capCityList");
    cbxCountry = NewCombo(gbItem, "cbxCountry");
    cbxLocationAltDrawItem(cbxCountry);
    AddField("capCountry:", cbxCountry);
}

TItemList& TfrmCities::ListOf(TTournament& T) const {
    return T.Cities();
}

void TfrmCities::PrepareFields(TTournament& T) {
    // Without a country list, the combo holds only the null location.
    if (const TCountryList* Countries = T.Countries())
        FillItemCombo(cbxCountry, Countries->FillLead(TLocation::Null()));
    else
        FillItemCombo(cbxCountry,
                      TListFill{{{TLocation::Null()->ShortName(), TLocation::Null()}}, 0});
    cbxCountry->setProperty("Tag", BroadestLevelShown(false, false, true));
}

void TfrmCities::ClearItem() {
    SetComboIndexSilently(cbxCountry, 0);
    TItemListForm::ClearItem();
}

void TfrmCities::ShowItem(const TItem& Item) {
    TItemListForm::ShowItem(Item);
    SelectComboObject(cbxCountry, static_cast<const TCity&>(Item).Parent());
}

void TfrmCities::SetItem(TItem& Item) {
    TItemListForm::SetItem(Item);
    static_cast<TCity&>(Item).SetParent(SelectedLocation(cbxCountry));
}

TfrmStadiums::TfrmStadiums(QWidget* Owner) : TItemListForm(Owner) {
    setObjectName("frmStadiums");
    setWindowTitle("capStadiumList");
    edFullName = NewEdit(gbItem, "edFullName", MaxNameLength);
    AddField("capFullName:", edFullName);
    cbxLocation = NewCombo(gbItem, "cbxLocation");
    cbxLocationAltDrawItem(cbxLocation);
    AddField("capLocation:", cbxLocation);
    edCapacity = NewEdit(gbItem, "edCapacity", MaxCapacityLength);
    AddField("capCapacity:", edCapacity);
    connect(edCapacity, &QLineEdit::textEdited, this,
            [this] { Guarded(this, [this] { UpdateButtons(); }); });
}

TItemList& TfrmStadiums::ListOf(TTournament& T) const {
    return T.Stadiums();
}

void TfrmStadiums::PrepareFields(TTournament&) {
    FillLocationCombo(cbxLocation);
}

bool TfrmStadiums::ValidItem() const {
    if (!TItemListForm::ValidItem())
        return false;
    // The capacity must convert and parse; ParseStatValue32 throwing makes the item invalid, which
    // turns Add and Replace off.
    const std::optional<std::string> Capacity = TryFromQString(edCapacity->text());
    if (!Capacity)
        return false;
    try {
        ParseStatValue32(*Capacity, 0, 1);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TfrmStadiums::ClearItem() {
    SetEditTextSilently(edFullName, QString());
    SetComboIndexSilently(cbxLocation, 0);
    SetEditTextSilently(edCapacity, QStringLiteral("?"));
    TItemListForm::ClearItem();
}

void TfrmStadiums::ShowItem(const TItem& Item) {
    TItemListForm::ShowItem(Item);
    const auto& Stadium = static_cast<const TStadium&>(Item);
    SetEditTextSilently(edFullName, Stadium.LongName());
    SelectComboObject(cbxLocation, Stadium.Parent());
    SetEditTextSilently(edCapacity, FormatStatValue32(Stadium.Capacity, 0));
}

void TfrmStadiums::SetItem(TItem& Item) {
    // Parsed before any field is written, so a capacity that throws leaves the item untouched.
    const std::int32_t Capacity = ParseStatValue32(EditText(edCapacity), 0, 1);
    TItemListForm::SetItem(Item);
    auto& Stadium = static_cast<TStadium&>(Item);
    Stadium.SetLongName(NameText(edFullName));
    Stadium.SetParent(SelectedLocation(cbxLocation));
    Stadium.Capacity = Capacity;
}

void TfrmStadiums::SplitName() {
    // Stadiums don't take the split name into the full name field; only the short name and the
    // city are set.
    const TSplitName Split = SplitStadiumName(FieldBytes(edShortname, "capShortname:"));
    SetShortNameSilently(Split.Name);
    SelectCity(cbxLocation, Split.City);
}

TfrmReferees::TfrmReferees(QWidget* Owner) : TItemListForm(Owner) {
    setObjectName("frmReferees");
    setWindowTitle("capRefereeList");
    edFirstName = NewEdit(gbItem, "edFirstName", MaxNameLength);
    AddField("capFirstName:", edFirstName);
    edSurname = NewEdit(gbItem, "edSurname", MaxNameLength);
    AddField("capSurname:", edSurname);
    cbxLocation = NewCombo(gbItem, "cbxLocation");
    cbxLocationAltDrawItem(cbxLocation);
    AddField("capLocation:", cbxLocation);
    dtpDateOfBirth = NewDatePicker(gbItem, "dtpDateOfBirth", dbUnknown);
    AddField("capDateOfBirth:", dtpDateOfBirth);
}

TItemList& TfrmReferees::ListOf(TTournament& T) const {
    return T.Referees();
}

void TfrmReferees::PrepareFields(TTournament&) {
    FillLocationCombo(cbxLocation);
    dtpDateOfBirth->SetDefaultDate(TodayPacked());
}

void TfrmReferees::ClearItem() {
    SetEditTextSilently(edFirstName, QString());
    SetEditTextSilently(edSurname, QString());
    dtpDateOfBirth->SetDate(UnknownDate);
    SetComboIndexSilently(cbxLocation, 0);
    TItemListForm::ClearItem();
}

void TfrmReferees::ShowItem(const TItem& Item) {
    TItemListForm::ShowItem(Item);
    const auto& R = static_cast<const TReferee&>(Item);
    SetEditTextSilently(edFirstName, R.FirstName());
    SetEditTextSilently(edSurname, R.LastName());
    SelectComboObject(cbxLocation, R.Location());
    dtpDateOfBirth->SetDate(R.Date());
}

void TfrmReferees::SetItem(TItem& Item) {
    TItemListForm::SetItem(Item);
    auto& R = static_cast<TReferee&>(Item);
    R.SetFirstName(NameText(edFirstName));
    R.SetLastName(NameText(edSurname));
    R.SetLocation(SelectedLocation(cbxLocation));
    R.SetDate(dtpDateOfBirth->GetDate());
}

void TfrmReferees::SplitName() {
    const TSplitName Split = SplitRefereeName(FieldBytes(edShortname, "capShortname:"));
    SetShortNameSilently(Split.Name);
    SelectCity(cbxLocation, Split.City);
}

// ---- Entry points -----------------------------------------------------------------------------

namespace {

// The item the view of a player or a team asks for, on the frames' tournament.
void OpenFormOnItem(TItemListKind Kind, TKVTObject* Obj) {
    // With no tournament in the frames, nothing opens.
    TTournament* T = FrameTournament();
    if (!T)
        return;
    const auto* Item = dynamic_cast<const TItem*>(Obj);
    // A null object, or one that isn't a TItem, gives an empty short name.
    ShowItemListForm(Kind, *T, Item ? Item->ShortName() : std::string(), nullptr);
}

bool TournamentOpen() {
    const TTournament* T = FrameTournament();
    return T && T->HasFileName();
}

} // namespace

std::unique_ptr<TItemListForm> MakeItemListForm(TItemListKind Kind, QWidget* Owner) {
    switch (Kind) {
    case TItemListKind::Players:
        return std::unique_ptr<TItemListForm>(CreateForm<TfrmPlayers>(Owner));
    case TItemListKind::Teams:
        return std::unique_ptr<TItemListForm>(CreateForm<TfrmTeams>(Owner));
    case TItemListKind::Cities:
        return std::unique_ptr<TItemListForm>(CreateForm<TfrmCities>(Owner));
    case TItemListKind::Stadiums:
        return std::unique_ptr<TItemListForm>(CreateForm<TfrmStadiums>(Owner));
    case TItemListKind::Referees:
        return std::unique_ptr<TItemListForm>(CreateForm<TfrmReferees>(Owner));
    }
    // Reached only for a value outside the listed kinds.
    throw EKVTInternalError();
}

void ShowItemListForm(TItemListKind Kind, TTournament& Tournament, const std::string& ShortName,
                      QWidget* Owner) {
    // The form is destroyed when the modal loop returns.
    const std::unique_ptr<TItemListForm> Form = MakeItemListForm(Kind, Owner);
    Form->ShowModal(Tournament, ShortName);
}

void RegisterItemListForms() {
    // Only the player and team forms are view openers, each gated by TournamentOpen, which asks
    // for a tournament that has a file name.
    RegisterViewOpener(
        vkPlayersForm,
        [](TKVTObject* Obj, const TViewParams&) { OpenFormOnItem(TItemListKind::Players, Obj); },
        TournamentOpen);
    RegisterViewOpener(
        vkTeamsForm,
        [](TKVTObject* Obj, const TViewParams&) { OpenFormOnItem(TItemListKind::Teams, Obj); },
        TournamentOpen);
}
