/*
 * Gives the tournament's items, with names cut to 30 bytes and 16-bit ids, and keeps them in lists
 * sorted by short name. A new item gets the lowest free id from a per-list base and goes in after
 * any items of equal name. Lookups return an item in every case: a miss by id goes to the list's
 * null or special item, and a miss by name to the global null item; the global items are
 * function-local statics. While a file loads, BuildIdHash fills the id table that ItemById reads,
 * and Clear or FreeIdHash empty it again. The Fill routines turn a list into control entries, and
 * the free functions compare, format and test items, treating id -1 as unknown.
 */
#include "model/Items.h"

#include <algorithm>
#include <bitset>

#include "model/Errors.h"
#include "model/LText.h"
#include "model/UiServices.h"

std::string CutItemName(const std::string& Name) {
    // Cuts by bytes: a 40-byte name keeps its first 30 bytes, and a shorter one comes back whole.
    return Name.substr(0, MaxItemNameLength);
}

TItem::TItem(TItemList* Owner) : FOwner(Owner) {}

TItem::TItem(TItemList* Owner, std::int16_t Id, const std::string& Name)
    : FOwner(Owner), FShortName(CutItemName(Name)), FId(Id) {}

void TItem::CreateForList(TItemList* Owner) {
    // Reset sets the owner to null, so the owner can only be set after it.
    Reset();
    FOwner = Owner;
}

void TItem::Reset() {
    TKVTObject::Reset();
    FOwner = nullptr;
    FShortName.clear();
    FId = 0;
    FListIndex = 0;
    FText.clear();
}

void TItem::ResetStats() {
    WorkValue = nullptr;
}

void TItem::AddStats(const TItem&) {}

// Owner and list index stay as they are: they belong to the list the item sits in, not to the
// copied data.
void TItem::Assign(const TItem& Source) {
    FShortName = Source.FShortName;
    FId = Source.FId;
    FText = Source.FText;
}

void TItem::SumStatsOf(const TItemList& Items) {
    // The base AddStats adds nothing, so for a plain TItem this only clears WorkValue; the summing
    // comes from classes that override AddStats.
    ResetStats();
    for (int I = 0; I < Items.Count(); ++I)
        AddStats(*Items.Item(I));
}

// ---------------------------------------------------------------------------------------------

TItem* GlobalNullItem() {
    // Function-local statics are built on the first call and live until the program ends.
    static TItem Item(nullptr, -1, "?");
    return &Item;
}

TItem* GlobalSpecialItem() {
    static TItem Item(nullptr, -2, "*");
    return &Item;
}

TItem* GlobalAllItem() {
    // Named with whatever the translation gives at the first call; TranslateGlobalItems names it
    // again once translations are loaded. Its id is -1, like the null item, so every check by id
    // treats it as null.
    static TItem Item(nullptr, -1, TranslateKey("itmAll"));
    return &Item;
}

void TranslateGlobalItems() {
    GlobalAllItem()->SetShortName(TranslateKey("itmAll"));
}

// ---------------------------------------------------------------------------------------------

TItemList::TItemList(TTournament* Tournament) : TTourKVTList(Tournament, TListOwnership::Owns) {}

TItemList::TItemList(TTournament* Tournament, TListOwnership Ownership)
    : TTourKVTList(Tournament, Ownership) {}

TKVTOwner<TItem> TItemList::CreateItem() {
    return MakeKVT<TItem>(this);
}

void TItemList::Reindex() {
    for (int I = 0; I < Count(); ++I)
        Item(I)->SetListIndex(I);
}

TItem* TItemList::SpecialItem(std::int16_t Id) const {
    return Id == -2 ? GlobalSpecialItem() : NullItem();
}

void TItemList::ResetStats() {
    for (int I = 0; I < Count(); ++I)
        Item(I)->ResetStats();
}

void TItemList::Clear() {
    // The table must not outlive the items it points to.
    FById = {};
    TTourKVTList::Clear();
}

TItem* TItemList::ItemByIdMissed(std::int16_t Id) const {
    // Only negative ids reach SpecialItem: -2 gives the special item and -1 goes on to NullItem. A
    // non-negative id that missed the table, such as 5 outside loading, gives NullItem.
    return Id < 0 ? SpecialItem(Id) : NullItem();
}

std::int16_t TItemList::NewId() const {
    // Indexed by id + 32768, so that every 16-bit id has its bit.
    auto Taken = std::make_unique<std::bitset<65536>>();
    for (int I = 0; I < Count(); ++I)
        Taken->set(Item(I)->Id() + 32768);
    // Ids below the base are not handed out even when free. With ids {0, 1, 3}, a base of 0 gives
    // 2 and a base of 5 gives 5.
    for (int Id = FFirstFreeIdBase; Id <= 32767; ++Id)
        if (!Taken->test(Id + 32768))
            return static_cast<std::int16_t>(Id);
    throw EIntOverflow();
}

TItem* TItemList::AddItem(TKVTOwner<TItem> Item) {
    // The id is set before the insert, and the pointer is taken before release hands the item to
    // the list. The insert needs an owning list; a sharing one raises EKVTInternalError.
    Item->SetId(NewId());
    TItem* Added = Item.get();
    InsertSorted(TKVTOwner<TKVTObject>(Item.release()), CompareItemsByName);
    return Added;
}

TItem* TItemList::AddNew(const std::string& Name) {
    // CreateItem is virtual, so a derived list adds items of its own class; SetShortName cuts the
    // name to 30 bytes.
    TKVTOwner<TItem> Item = CreateItem();
    Item->SetShortName(Name);
    return AddItem(std::move(Item));
}

TItem* TItemList::FindByName(const std::string& Name) const {
    // A key of its own per search: a shared scratch item would race with the search thread.
    TItem Key;
    // The key's name is cut like the stored names, so a query longer than 30 bytes finds the item
    // named by its first 30 bytes. Find gives the first of several equal names and needs the list
    // sorted by CompareItemsByName, as AddItem keeps it.
    Key.SetShortName(Name);
    int Index;
    if (Find(&Key, Index, CompareItemsByName))
        return Item(Index);
    return GlobalNullItem();
}

void TItemList::BuildIdHash() {
    // Ids are 16-bit, so the table stays small even for a list of few items with high ids.
    std::int16_t Highest = -1;
    for (int I = 0; I < Count(); ++I)
        Highest = std::max(Highest, Item(I)->Id());
    // The table has the highest id plus one slots: ids {0, 7} give 8 slots, with slots 1 to 6
    // empty. A list that is empty or holds only negative ids gives an empty table, so every lookup
    // misses.
    FById.assign(static_cast<std::size_t>(Highest + 1), nullptr);
    for (int I = 0; I < Count(); ++I) {
        TItem* It = Item(I);
        // Items with negative ids get no slot; ItemById sends those ids to ItemByIdMissed.
        if (It->Id() >= 0)
            FById[static_cast<std::size_t>(It->Id())] = It;
    }
}

TListFill TItemList::FillStrings() const {
    TListFill Fill;
    Fill.Entries.reserve(Count());
    for (int I = 0; I < Count(); ++I)
        Fill.Entries.push_back({Item(I)->ShortName(), Item(I), 0});
    return Fill;
}

TListFill TItemList::FillSelect(const TItem* Selected) const {
    TListFill Fill = FillStrings();
    int Index = IndexOfItem(Selected);
    // An item that is absent, such as the null item, selects entry 0, or -1 on an empty list
    // because there is no entry to select.
    Fill.Selected = Index >= 0 ? Index : (Fill.Entries.empty() ? -1 : 0);
    return Fill;
}

TListFill TItemList::FillLead(TItem* Lead) const {
    TListFill Fill = FillStrings();
    // The lead entry goes first, so every list entry moves down by one.
    Fill.Entries.insert(Fill.Entries.begin(), {Lead->ShortName(), Lead, 0});
    Fill.Selected = 0;
    return Fill;
}

TListFill TItemList::FillLeadSelect(TItem* Lead, const TItem* Selected) const {
    TListFill Fill = FillLead(Lead);
    int Index = IndexOfItem(Selected);
    // One is added for the leading entry: an item at list index 2 is entry 3, and an absent item
    // selects the lead at 0.
    Fill.Selected = Index >= 0 ? Index + 1 : 0;
    return Fill;
}

// ---------------------------------------------------------------------------------------------

bool IsValidItemName(const std::string& Text) {
    return !Text.empty() && Text.find_first_of("?*|") == std::string::npos;
}

void CheckItemName(const std::string& Text) {
    if (!IsValidItemName(Text))
        throw EKVTInvalidShortname(Text);
}

std::string FormatItemUrl(const TItem& Item, const std::string& Template) {
    std::string Result;
    const std::string Name = Item.GetFullName();
    for (std::size_t I = 0; I < Template.size(); ++I) {
        // A '%' at the end, or followed by anything but 's' or '%', is copied as it is. With the
        // name Ann, "q=%s&r=%d%" gives "q=Ann&r=%d%".
        if (Template[I] == '%' && I + 1 < Template.size()) {
            if (Template[I + 1] == 's') {
                Result += Name;
                ++I;
                continue;
            }
            if (Template[I + 1] == '%') {
                Result += '%';
                ++I;
                continue;
            }
        }
        Result += Template[I];
    }
    return Result;
}

void OpenItemUrl(const TItem& Item, const std::string& Template) {
    UiServices().OpenURL(FormatItemUrl(Item, Template));
}

int CompareItemsByName(const TKVTObject* A, const TKVTObject* B) {
    return static_cast<const TItem*>(A)->ShortName().compare(
        static_cast<const TItem*>(B)->ShortName());
}

int CompareItemsBySortName(const TKVTObject* A, const TKVTObject* B) {
    return static_cast<const TItem*>(A)->GetSortName().compare(
        static_cast<const TItem*>(B)->GetSortName());
}

int ComparePackedKeys(std::uint32_t A, std::uint32_t B) {
    // Example: A = 0x00020105 and B = 0x00010203 differ in the high half, 2 against 1, so A comes
    // first (-1). With equal halves, a low byte of 0x05 against 0x03 puts the 0x03 key first. Bits
    // 8 to 15 decide only when both of those match.
    if ((A >> 16) != (B >> 16))
        return (A >> 16) > (B >> 16) ? -1 : 1;
    if ((A & 0xFF) != (B & 0xFF))
        return (A & 0xFF) < (B & 0xFF) ? -1 : 1;
    if (((A >> 8) & 0xFF) != ((B >> 8) & 0xFF))
        return ((A >> 8) & 0xFF) < ((B >> 8) & 0xFF) ? -1 : 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------

TItem* ResolvePlayerRef(std::int16_t RawId, const TItemList& Players) {
    // Outside loading the id table is empty, so the result comes from ItemByIdMissed: the null
    // item, or the special item for -2.
    return Players.ItemById(RawId);
}
TItem* ResolveTeamRef(std::int16_t RawId, const TItemList& Teams) {
    return Teams.ItemById(RawId);
}
TItem* ResolveRefereeRef(std::int16_t RawId, const TItemList& Referees) {
    return Referees.ItemById(RawId);
}

std::string GetPlayerName(const TItem* Player) {
    return Player->ShortName();
}
std::string GetTeamName(const TItem* Team) {
    return Team->ShortName();
}
std::string GetRefereeName(const TItem* Referee) {
    return Referee->ShortName();
}
std::string PlayerCaption(const TItem* Player) {
    return Player->GetDisplayName();
}
std::string TeamCaption(const TItem* Team) {
    return Team->GetDisplayName();
}
std::string RefereeCaption(const TItem* Referee) {
    return Referee->GetDisplayName();
}
std::string LocationCaption(const TItem* Location) {
    return Location->GetDisplayName();
}

bool IsNullPlayer(const TItem* Player) {
    // Id -1 covers the all item too, since it carries the same id.
    return Player->Id() == -1;
}
bool IsNullTeam(const TItem* Team) {
    return Team->Id() == -1;
}
bool IsNullReferee(const TItem* Referee) {
    return Referee->Id() == -1;
}

bool SamePlayer(const TItem* A, const TItem* B) {
    // Compares pointers: two different items with the same name are not the same.
    return A == B;
}
bool SameTeam(const TItem* A, const TItem* B) {
    return A == B;
}
bool SameReferee(const TItem* A, const TItem* B) {
    return A == B;
}
bool SameLocation(const TItem* A, const TItem* B) {
    return A == B;
}

bool IsValidPlayer(const TItem* Player) {
    // Only non-negative ids are valid, so the null, all and special items are not.
    return Player->IsValid();
}
bool IsValidTeam(const TItem* Team) {
    return Team->IsValid();
}
bool IsValidLocation(const TItem* Location) {
    return Location->IsValid();
}

namespace {
// Each item class has its own null object, so "null" is told by the id, not by identity.
bool IsNullId(const TItem* Item) {
    return Item->Id() == -1;
}

TLogic LogicSameItem(const TItem* A, const TItem* B) {
    // The special item (-2) is not null here: two references to it compare by identity and give
    // true.
    if (IsNullId(A) || IsNullId(B))
        return lUnknown;
    return LogicFromBoolean(A == B);
}
} // namespace

TLogic LogicSamePlayer(const TItem* A, const TItem* B) {
    return LogicSameItem(A, B);
}
TLogic LogicSameTeam(const TItem* A, const TItem* B) {
    return LogicSameItem(A, B);
}

TLogic LogicIsPlayer(const TItem* Player, const TItem* Other) {
    // Only Player is checked for null. An Other with id -1 gives false unless Player is that same
    // object.
    if (IsNullId(Player))
        return lUnknown;
    return LogicFromBoolean(Player == Other);
}

TLogic LogicIsUnknownPlayer(const TItem* Player) {
    if (IsNullId(Player))
        return lUnknown;
    // Id -1 gives unknown, -2 gives true and any other id gives false.
    return LogicFromBoolean(Player->Id() == -2);
}
