/*
 * Implements the typed header fields of the match editor and the inspectors they report to. Texts
 * pass through ReadFieldText or one of the Parse...Field converters, which turn an EKVTError into
 * a syntax-error message through ReportSyntaxError and give a fallback. TCompileInspector keeps
 * each message as a line and may rewrite the last shown line with the text as typed. FindItemField
 * resolves item names; in compile mode, after TNewItemLists::Create, unknown names go to a
 * temporary list reached through the tournament list's WorkValue instead of the tournament list.
 */
#include "ui/editors/TypedFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "model/Locations.h"
#include "model/ParseOptions.h"
#include "model/Persons.h"
#include "model/StatSums.h"
#include "ui/base/QtText.h"

// ---- Inspectors -------------------------------------------------------------------------------

void TCompileInspector::Clear() {
    // FLines and FShownLines are pushed together and cleared together, so QuoteTypedText's back()
    // of each refers to the same message.
    TEditInspector::Clear();
    FLines.clear();
    FShownLines.clear();
}

void TCompileInspector::AddMessage(std::uint8_t Kind, int Code, TKVTObject* Obj,
                                   const std::string& Text, const std::string& Subject) {
    TEditInspector::AddMessage(Kind, Code, Obj, Text, Subject);
    std::string KindText;
    InspectorKindToText(Kind, KindText);
    // With a kind text K, subject "Date" and text "abc", the line reads "[K] Date: abc"; the shown
    // copy starts equal.
    FLines.push_back("[" + KindText + "] " + Subject + ": " + Text);
    FShownLines.push_back(ToQString(FLines.back()));
}

void TCompileInspector::QuoteTypedText(const std::string& Marked, const std::string& Typed) {
    if (FLines.empty())
        return;
    const std::string& Line = FLines.back();
    // Only a last line that ends with Marked is changed: for "[K] Date: abc" and Marked "abc" the
    // shown line becomes "[K] Date: " followed by Typed, while FLines keeps the stored bytes.
    if (Line.size() < Marked.size() ||
        Line.compare(Line.size() - Marked.size(), Marked.size(), Marked) != 0)
        return;
    FShownLines.back() =
        ToQString(Line.substr(0, Line.size() - Marked.size())) + QString::fromStdString(Typed);
}

QString TCompileInspector::Text() const {
    QString Result;
    for (const QString& Line : FShownLines) {
        if (!Result.isEmpty())
            Result += '\n';
        Result += Line;
    }
    return Result;
}

// ---- Field texts ------------------------------------------------------------------------------

std::optional<std::string> ReadFieldText(TInspector& Inspector, const std::string& CaptionKey,
                                         const QString& Text) {
    try {
        // An EKVTError from FromQString becomes a syntax error, and the empty optional lets the
        // caller tell a failed read from an empty text.
        return FromQString(Text);
    } catch (const EKVTError& E) {
        ReportSyntaxError(Inspector, CaptionKey, E);
    }
    return std::nullopt;
}

std::string FieldValueText(const std::string& Text, const TDefinition* Definition) {
    // FieldValueText and StoredText undo each other: with a placeholder "home", an empty text
    // reads as "home", and a printed "home" is stored empty so the edit shows the placeholder;
    // without a definition both pass the text through.
    if (Text.empty() && Definition)
        return Definition->Placeholder;
    return Text;
}

std::string StoredText(const std::string& Printed, const TDefinition* Definition) {
    if (Definition && Printed == Definition->Placeholder)
        return {};
    return Printed;
}

namespace {

void SetPlaceholderPalette(QLineEdit* Edit) {
    QPalette P = Edit->palette();
    P.setColor(QPalette::PlaceholderText, QColor(0xC0, 0xC0, 0xC0));
    Edit->setPalette(P);
}

} // namespace

void ShowPlaceholder(QLineEdit* Edit, const TDefinition* Definition) {
    SetPlaceholderPalette(Edit);
    Edit->setPlaceholderText(Definition ? ToQString(Definition->Placeholder) : QString());
}

void ShowPlaceholder(QComboBox* Combo, const TDefinition* Definition) {
    if (Combo->lineEdit())
        ShowPlaceholder(Combo->lineEdit(), Definition);
}

void SetFieldText(QLineEdit* Edit, const std::string& Printed, const TDefinition* Definition) {
    // Blocking keeps setText from emitting textChanged, so loading a value is not taken as a user
    // edit.
    const QSignalBlocker Block(Edit);
    Edit->setText(ToQString(StoredText(Printed, Definition)));
}

void SetFieldText(QComboBox* Combo, const std::string& Printed, const TDefinition* Definition) {
    const QSignalBlocker Block(Combo);
    // The line edit sends its own signals and is blocked too; the index is reset to -1 first so no
    // list item stays selected beside the stored text.
    if (Combo->lineEdit()) {
        const QSignalBlocker BlockEdit(Combo->lineEdit());
        Combo->setCurrentIndex(-1);
        Combo->setEditText(ToQString(StoredText(Printed, Definition)));
        return;
    }
    // A non-editable combo looks up the printed text itself, without the placeholder rule;
    // findText gives -1 when nothing matches, leaving no item selected.
    Combo->setCurrentIndex(Combo->findText(ToQString(Printed)));
}

// ---- Conversions ------------------------------------------------------------------------------

void ReportSyntaxError(TInspector& Inspector, const std::string& CaptionKey,
                       const std::string& Message) {
    Inspector.AddKeyMessage(ikSyntaxError, 0, nullptr, Message, CaptionKey);
}

void ReportSyntaxError(TInspector& Inspector, const std::string& CaptionKey, const EKVTError& E) {
    // The message must be added before quoting, since QuoteTypedText rewrites the last line; it is
    // quoted only for a refused typed text sent to a TCompileInspector.
    ReportSyntaxError(Inspector, CaptionKey, E.Message());
    const auto* Typed = dynamic_cast<const ETypedTextRefused*>(&E);
    auto* Compile = dynamic_cast<TCompileInspector*>(&Inspector);
    if (Typed && Compile)
        Compile->QuoteTypedText(E.Message(), Typed->TypedMessage());
}

std::int32_t ParseStatValue32Field(TInspector& I, const std::string& Key, const std::string& Text,
                                   std::uint8_t HalfUnits, std::uint8_t Flags) {
    return ConvertField<std::int32_t>(
        I, Key, [&] { return ParseStatValue32(Text, HalfUnits, Flags); }, -1);
}

TPackedTime ParseTimeField(TInspector& I, const std::string& Key, const std::string& Text,
                           std::uint8_t Options) {
    return ConvertField<TPackedTime>(
        I, Key, [&] { return ParseTimeOrUnknown(Text, Options); }, UnknownTime);
}

std::unique_ptr<TGameStructure> ParseGameStructureField(TInspector& I, const std::string& Key,
                                                        const std::string& Text) {
    // An empty text gives no structure and no message.
    if (Text.empty())
        return nullptr;
    try {
        return GameStructureFromText(Text);
    } catch (const EKVTError& E) {
        ReportSyntaxError(I, Key, E);
    }
    return nullptr;
}

// ---- Items ------------------------------------------------------------------------------------

namespace {

TKVTOwner<TItemList> MakeEmptyListLike(TItemList& List) {
    TTournament* Tour = List.Tournament();
    TKVTOwner<TItemList> Result;
    // The list kinds are tried in turn; the new list owns what is added to it, and any other kind
    // throws EKVTInternalError.
    if (dynamic_cast<TPlayerList*>(&List))
        Result.reset(new TPlayerList(Tour, TListOwnership::Owns));
    else if (dynamic_cast<TTeamList*>(&List))
        Result.reset(new TTeamList(Tour, TListOwnership::Owns));
    else if (dynamic_cast<TStadiumList*>(&List))
        Result.reset(new TStadiumList(Tour, TListOwnership::Owns));
    else if (dynamic_cast<TCityList*>(&List))
        Result.reset(new TCityList(Tour, TListOwnership::Owns));
    else if (dynamic_cast<TRefereeList*>(&List))
        Result.reset(new TRefereeList(Tour, TListOwnership::Owns));
    else
        throw EKVTInternalError();
    return Result;
}

TItemList* NewItemsOf(const TItemList& List) {
    // Null unless Create has set this list's work value and Free has not yet cleared it.
    return static_cast<TItemList*>(List.WorkValue);
}

} // namespace

TNewItemLists::~TNewItemLists() {
    Free();
}

void TNewItemLists::Create(const std::vector<TItemList*>& Lists) {
    // Freeing first drops the lists and work values of an earlier Create.
    Free();
    for (TItemList* List : Lists) {
        TKVTOwner<TItemList> Temporary = MakeEmptyListLike(*List);
        // The pointer goes into WorkValue before release hands ownership to FLists, which holds it
        // until Free.
        List->WorkValue = Temporary.get();
        FLists.emplace_back(List, Temporary.release());
    }
}

void TNewItemLists::Empty() {
    for (auto& [List, Temporary] : FLists)
        Temporary->FreeAll();
}

void TNewItemLists::Free() {
    for (auto& [List, Temporary] : FLists) {
        // The work value is cleared before Owned deletes the temporary list at the end of the loop
        // body, so the tournament list never points at a freed list.
        List->WorkValue = nullptr;
        TKVTOwner<TItemList> Owned(Temporary);
    }
    FLists.clear();
}

namespace {

TItem* InsertItem(TEditInspector& Inspector, const std::string& CaptionKey,
                  const std::string& Name, TItemList& List) {
    CheckItemName(Name);
    TItem* Item = List.FindByName(Name);
    if (Item->IsValid())
        return Item;
    TItemList* NewItems = NewItemsOf(List);
    // Outside compile mode, or without a temporary list, a new name goes straight into the
    // tournament list.
    if (!Inspector.Compile() || !NewItems)
        return List.AddNew(Name);
    // Searching the temporary list first means a new name typed in several fields gives one item
    // and one hint.
    Item = NewItems->FindByName(Name);
    if (Item->IsValid())
        return Item;
    Item = NewItems->AddNew(Name);
    Inspector.AddKeyMessage(ikHint, 0, nullptr, "New item in item list: " + Name, CaptionKey);
    return Item;
}

} // namespace

TItem* FindItemField(TEditInspector& Inspector, const std::string& CaptionKey,
                     const std::string& Placeholder, std::uint8_t Options, const std::string& Name,
                     TItemList& List) {
    std::string Cut = CutItemName(Name);
    // An empty name takes the placeholder's name.
    if (Cut.empty())
        Cut = CutItemName(Placeholder);
    // "?" and "*" are special only with their option bit; otherwise they go on to InsertItem as
    // ordinary names.
    if (Cut == "?" && (Options & poAllowUnknown))
        return List.NullItem();
    if (Cut == "*" && (Options & poAllowNone))
        return List.SpecialItem(-2);
    try {
        return InsertItem(Inspector, CaptionKey, Cut, List);
    } catch (const EKVTError& E) {
        ReportSyntaxError(Inspector, CaptionKey, E);
    }
    return List.NullItem();
}
