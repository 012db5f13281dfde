#pragma once
// Items (players, teams, referees, locations, stages, positions...) and the lists that hold
// them sorted by name. A lookup never gives "nothing": a miss yields the global null item.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/KVTObject.h"
#include "model/Logic.h"

class TItemList;

constexpr std::size_t MaxItemNameLength = 30; // bytes

// The first 30 bytes of the name.
std::string CutItemName(const std::string& Name);

class TItem : public TKVTObject {
public:
    explicit TItem(TItemList* Owner = nullptr);
    TItem(TItemList* Owner, std::int16_t Id, const std::string& Name);

    // Starts a new use for the given list: owner set, name and text empty, list index 0.
    void CreateForList(TItemList* Owner);
    void Reset() override;

    virtual void ResetStats();
    virtual void AddStats(const TItem& Other);
    virtual void Assign(const TItem& Source);
    virtual std::string GetDisplayName() const { return FShortName; }
    virtual std::string GetSortName() const { return FShortName; }
    virtual std::string GetFullName() const { return FShortName; }

    TItemList* Owner() const { return FOwner; }
    void SetOwner(TItemList* Owner) { FOwner = Owner; }
    const std::string& ShortName() const { return FShortName; }
    void SetShortName(const std::string& Name) { FShortName = CutItemName(Name); }
    std::int16_t Id() const { return FId; }
    void SetId(std::int16_t Id) { FId = Id; }
    int ListIndex() const { return FListIndex; }
    void SetListIndex(int Index) { FListIndex = Index; }
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Text) { FText = Text; }

    bool IsValid() const { return FId >= 0; }
    // An item that is not valid (the null item, an all item) stands for any item.
    bool Accepts(const TItem* Item) const { return !IsValid() || Item == this; }
    // ResetStats, then the statistics of every item of the list (all of this item's class).
    void SumStatsOf(const TItemList& Items);

private:
    TItemList* FOwner = nullptr;
    std::string FShortName;
    std::int16_t FId = 0;
    int FListIndex = 0;
    std::string FText;
};

// The process-wide items; never in a list, never freed. They are read-only once start-up has
// named them, so the folder search thread may read them too.
TItem* GlobalNullItem();    // id -1, "?"
TItem* GlobalSpecialItem(); // id -2, "*"
TItem* GlobalAllItem();     // id -1, the label "itmAll"
// Names the items whose names are label texts; runs once the translations are loaded.
void TranslateGlobalItems();

// One entry of a list or combo box as the model offers it.
struct TListEntry {
    std::string Text;
    TKVTObject* Object = nullptr;
    int Indent = 0;
};

// The entries of a control and the entry to select (-1: none).
struct TListFill {
    std::vector<TListEntry> Entries;
    int Selected = -1;
};

class TItemList : public TTourKVTList {
public:
    explicit TItemList(TTournament* Tournament);
    // A sharing list holds items of another list, as the result lists of statistics do.
    TItemList(TTournament* Tournament, TListOwnership Ownership);

    virtual TKVTOwner<TItem> CreateItem();
    virtual void Reindex();
    virtual TItem* NullItem() const { return GlobalNullItem(); }
    // -2 gives the special item, any other id NullItem.
    virtual TItem* SpecialItem(std::int16_t Id) const;
    virtual void ResetStats();
    // Whether any match or stage refers to the item.
    virtual bool IsUsed(const TItem*) const { return false; }
    void Clear() override;

    TItem* Item(int Index) const { return static_cast<TItem*>(Items(Index)); }

    // Outside loading (no id hash) every id misses and gives NullItem.
    TItem* ItemById(std::int16_t Id) const {
        const auto Index = static_cast<std::size_t>(Id);
        if (Id >= 0 && Index < FById.size() && FById[Index])
            return FById[Index];
        return ItemByIdMissed(Id);
    }
    // The lowest id from the first-free-id base on that no item carries; EIntOverflow when
    // every id up to 32767 is taken.
    std::int16_t NewId() const;
    std::int16_t FirstFreeIdBase() const { return FFirstFreeIdBase; }
    void SetFirstFreeIdBase(std::int16_t Base) { FFirstFreeIdBase = Base; }
    // Gives the item a new id and inserts it after the items of equal name.
    TItem* AddItem(TKVTOwner<TItem> Item);
    // Does not check the name: the editors do (IsValidItemName).
    TItem* AddNew(const std::string& Name);
    // A miss gives the global null item, whatever the kind of list.
    TItem* FindByName(const std::string& Name) const;
    int IndexOfItem(const TItem* Item) const { return IndexOf(Item); }

    // The id -> item table that ItemById reads while a file is loaded; where a damaged file
    // repeats an id, the item later in the list wins.
    void BuildIdHash();
    void FreeIdHash() { FById = {}; }

    // The short names and items in list order, for list and combo boxes.
    TListFill FillStrings() const;
    // Selects the item's entry, entry 0 when it is absent.
    TListFill FillSelect(const TItem* Selected) const;
    // The leading item (an all item) first, selected.
    TListFill FillLead(TItem* Lead) const;
    // The leading item first; selects the item's entry, the leading entry when absent.
    TListFill FillLeadSelect(TItem* Lead, const TItem* Selected) const;

private:
    TItem* ItemByIdMissed(std::int16_t Id) const;

    std::vector<TItem*> FById; // indexed by id; empty outside loading
    std::int16_t FFirstFreeIdBase = 0;
};

// Not empty, and none of "?", "*" (the names of the global items) and "|" (the separator of
// the program's list texts).
bool IsValidItemName(const std::string& Text);
// Raises EKVTInvalidShortname when the name breaks the name rules.
void CheckItemName(const std::string& Text);

// The template with the item's full name in place of its "%s".
std::string FormatItemUrl(const TItem& Item, const std::string& Template);
// Opens the formatted address with the program registered for web pages.
void OpenItemUrl(const TItem& Item, const std::string& Template);

// Compare routines: negative, zero or positive. Names compare byte-wise.
int CompareItemsByName(const TKVTObject* A, const TKVTObject* B);
int CompareItemsBySortName(const TKVTObject* A, const TKVTObject* B);
// High 16 bits larger first, then the low byte, then the second byte, each smaller first.
int ComparePackedKeys(std::uint32_t A, std::uint32_t B);

// Reference helpers. They take the item base, so that a reference that holds the global
// null item (a plain TItem) can be asked without a cast.
TItem* ResolvePlayerRef(std::int16_t RawId, const TItemList& Players);
TItem* ResolveTeamRef(std::int16_t RawId, const TItemList& Teams);
TItem* ResolveRefereeRef(std::int16_t RawId, const TItemList& Referees);

std::string GetPlayerName(const TItem* Player);
std::string GetTeamName(const TItem* Team);
std::string GetRefereeName(const TItem* Referee);
std::string PlayerCaption(const TItem* Player);
std::string TeamCaption(const TItem* Team);
std::string RefereeCaption(const TItem* Referee);
std::string LocationCaption(const TItem* Location);

bool IsNullPlayer(const TItem* Player);
bool IsNullTeam(const TItem* Team);
bool IsNullReferee(const TItem* Referee);

bool SamePlayer(const TItem* A, const TItem* B);
bool SameTeam(const TItem* A, const TItem* B);
bool SameReferee(const TItem* A, const TItem* B);
bool SameLocation(const TItem* A, const TItem* B);

bool IsValidPlayer(const TItem* Player);
bool IsValidTeam(const TItem* Team);
bool IsValidLocation(const TItem* Location);

// Unknown when either is the global null item, else by identity.
TLogic LogicSamePlayer(const TItem* A, const TItem* B);
TLogic LogicSameTeam(const TItem* A, const TItem* B);
// Unknown when the player is the global null item, else whether it is Other.
TLogic LogicIsPlayer(const TItem* Player, const TItem* Other);
// Whether the player is the special item ("nobody").
TLogic LogicIsUnknownPlayer(const TItem* Player);
