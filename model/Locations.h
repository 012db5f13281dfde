#pragma once
// Places and referees. Places form a tree of at most three levels: a stadium lies in a city,
// a city in a country. Stadiums and cities belong to the tournament, countries to the
// program-wide country list.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "model/Persons.h"

constexpr std::uint16_t llStadium = 1;
constexpr std::uint16_t llCity = 2;
constexpr std::uint16_t llCountry = 3;

// Kinds of list in the high half of a raw location reference.
constexpr std::uint16_t lrStadiums = 1;
constexpr std::uint16_t lrCities = 2;
constexpr std::uint16_t lrCountries = 3;

constexpr std::uint32_t MakeLocationRef(std::uint16_t Kind, std::int16_t Id) {
    return static_cast<std::uint16_t>(Id) | (std::uint32_t{Kind} << 16);
}

class TLocation : public TItem {
public:
    explicit TLocation(std::uint16_t Level = 0);
    explicit TLocation(TItemList* Owner, std::uint16_t Level = 0);
    TLocation(TItemList* Owner, std::int16_t Id, const std::string& Name, std::uint16_t Level = 0);

    // The null location (id -1, "?"), whose parent is itself.
    static TLocation* Null();

    void Reset() override;
    void AfterLoad() override;

    virtual TLocation* GetStadium() const { return Null(); }
    virtual TLocation* GetCity() const { return Null(); }
    virtual TLocation* GetCountry() const { return Null(); }

    std::uint16_t Level() const { return FLevel; }
    TLocation* Parent() const { return FParent; }
    // A parent is accepted only when its level is above the location's, so that walking up
    // always ends; anything else makes the parent the null location. False when refused.
    bool SetParent(TLocation* Parent);
    // The raw reference read from a file, resolved by AfterLoad.
    std::uint32_t ParentRef = 0;
    // Matches played at the location or inside it.
    std::int32_t UsageCount = 0;

    // The short name, then the qualified name of a valid parent, joined by ", ".
    std::string GetQualifiedName() const;
    // True when walking up from the location reaches the area, else Unknown (never False).
    static TLogic Contains(const TLocation* Area, const TLocation* Location);
    // How far the location is indented under its shown ancestors in the location chooser.
    static int GetIndentLevel(const TLocation* Location, int BroadestLevelShown);

private:
    struct TNullTag {};
    explicit TLocation(TNullTag);

    TLocation* FParent;
    std::uint16_t FLevel;
};

class TStadium : public TLocation {
public:
    TStadium() : TLocation(llStadium) {}
    explicit TStadium(TItemList* Owner) : TLocation(Owner, llStadium) {}
    TStadium(TItemList* Owner, std::int16_t Id, const std::string& Name)
        : TLocation(Owner, Id, Name, llStadium) {}
    static TStadium* Null();

    void ReadFromStream(TKVTStream& S) override;
    void WriteToStream(TKVTStream& S) const override;
    void Reset() override;
    TLocation* GetStadium() const override { return const_cast<TStadium*>(this); }
    TLocation* GetCity() const override { return Parent()->GetCity(); }
    TLocation* GetCountry() const override { return Parent()->GetCountry(); }
    int GetImageIndex() const override { return 49; }
    std::string GetDisplayName() const override;
    std::string GetFullName() const override;

    const std::string& LongName() const { return FLongName; }
    void SetLongName(const std::string& Name) { FLongName = Name; }
    std::int32_t Capacity = -1; // unknown

private:
    std::string FLongName;
};

class TCity : public TLocation {
public:
    TCity() : TLocation(llCity) {}
    explicit TCity(TItemList* Owner) : TLocation(Owner, llCity) {}
    TCity(TItemList* Owner, std::int16_t Id, const std::string& Name)
        : TLocation(Owner, Id, Name, llCity) {}
    static TCity* Null();

    void ReadFromStream(TKVTStream& S) override;
    void WriteToStream(TKVTStream& S) const override;
    TLocation* GetCity() const override { return const_cast<TCity*>(this); }
    TLocation* GetCountry() const override { return Parent()->GetCountry(); }
    int GetImageIndex() const override { return 48; }
};

class TCountry : public TLocation {
public:
    TCountry() : TLocation(llCountry) {}
    explicit TCountry(TItemList* Owner) : TLocation(Owner, llCountry) {}
    TCountry(TItemList* Owner, std::int16_t Id, const std::string& Name)
        : TLocation(Owner, Id, Name, llCountry) {}
    static TCountry* Null();

    void Reset() override {
        TLocation::Reset();
        FSecondName.clear();
    }
    TLocation* GetCountry() const override { return const_cast<TCountry*>(this); }
    int GetImageIndex() const override { return 47; }

    // The country's name in a second language; only the country list file carries it.
    const std::string& SecondName() const { return FSecondName; }
    void SetSecondName(const std::string& Name) { FSecondName = Name; }

private:
    std::string FSecondName;
};

// Stands for any location in filters and leads the location chooser (id -1, "itmAll").
TLocation* AllLocationsItem();
// Names the all-locations item once the translations are loaded.
void TranslateLocationItems();

// The location of a raw reference (list kind in the high half, id in the low half) in the
// tournament's stadium or city list or the country list; anything else, and every location
// that is not valid, gives the null location.
TLocation* ResolveLocationRef(std::uint32_t RawRef, const TTournament* Tournament);
bool IsNullLocation(const TItem* Location);
// The qualified name of a location, the short name of any other item.
std::string LocationFullName(const TItem* Location);

// Usage counter 0 for every location of the list.
void ClearLocationUsage(const TItemList& Locations);

// ---- Referees --------------------------------------------------------------------------------

class TReferee : public TPerson {
public:
    TReferee();
    explicit TReferee(TItemList* Owner) : TReferee() { SetOwner(Owner); }
    TReferee(TItemList* Owner, std::int16_t Id, const std::string& Name);
    ~TReferee() override;

    static TReferee* Null();    // id -1, "?"
    static TReferee* Special(); // id -2, "*": nobody

    void ReadFromStream(TKVTStream& S) override;
    void WriteToStream(TKVTStream& S) const override;
    void Reset() override;
    void AfterLoad() override;
    void ResetStats() override;
    std::string GetDisplayName() const override;
    void SelectStat(TStatCode Code) override;

    TLocation* Location() const { return FLocation; }
    void SetLocation(TLocation* Location) { FLocation = Location ? Location : TLocation::Null(); }
    std::uint32_t LocationRef = 0; // raw, resolved by AfterLoad

    TTimePlayed& GetTimePlayed() { return FTimePlayed; }
    TEventInterface& Events() { return FEvents; }

private:
    TLocation* FLocation;
    TTimePlayed FTimePlayed;
    TEventInterface FEvents{&FTimePlayed};
};

struct TRefereeObjectManager : TObjectManagerOf<TReferee> {};

// ---- Lists -----------------------------------------------------------------------------------

// Locations have no "nobody": every negative id gives the list's null location.
class TLocationList : public TItemList {
public:
    using TItemList::TItemList;
    TItem* SpecialItem(std::int16_t) const override { return NullItem(); }
    TLocation* Location(int Index) const;
    // The location of the id, or the null location of the list's class.
    TLocation* LocationById(std::int16_t Id) const;
};

class TStadiumList : public TLocationList {
public:
    using TLocationList::TLocationList;
    TKVTOwner<TItem> CreateItem() override { return MakeKVT<TStadium>(this); }
    TItem* NullItem() const override { return TStadium::Null(); }
    bool IsUsed(const TItem* Item) const override;
};

class TCityList : public TLocationList {
public:
    using TLocationList::TLocationList;
    TKVTOwner<TItem> CreateItem() override { return MakeKVT<TCity>(this); }
    TItem* NullItem() const override { return TCity::Null(); }
    bool IsUsed(const TItem* Item) const override;
};

class TCountryList : public TLocationList {
public:
    using TLocationList::TLocationList;
    TKVTOwner<TItem> CreateItem() override { return MakeKVT<TCountry>(this); }
    TItem* NullItem() const override { return TCountry::Null(); }
};

class TRefereeList : public TItemList {
public:
    using TItemList::TItemList;
    TKVTOwner<TItem> CreateItem() override;
    TItem* NullItem() const override { return TReferee::Null(); }
    TItem* SpecialItem(std::int16_t Id) const override;
    bool IsUsed(const TItem* Item) const override;

    TReferee* Referee(int Index) const;
    TReferee* RefereeById(std::int16_t Id) const;
};

// Matches played at each country of the program's list, kept by each tournament for itself:
// the list is shared by every document, the folder search's on its worker thread too.
using TCountryUsage = std::unordered_map<const TLocation*, std::int32_t>;

// ---- Location chooser ------------------------------------------------------------------------

// 3 when countries are shown, else 2 when cities are, else 1.
int BroadestLevelShown(bool Stadiums, bool Cities, bool Countries);

// The entries of the location chooser: First (an all-locations item or the null location),
// then the locations of the shown lists (a null list is not shown). In the tree style a
// location follows its parent when the parent is shown, indented one step further; in the
// list style every location stands flat under the root. Locations without matches are left
// out, with what lies in them, unless ShowUnused; a country's matches are its UsageCount and
// its count in CountryUsage (the document's counts, may be null). Selects Selected's entry,
// else entry 0.
TListFill FillLocations(TLocation* First, const TStadiumList* Stadiums, const TCityList* Cities,
                        const TCountryList* Countries, bool ShowUnused, bool Tree,
                        const TLocation* Selected, const TCountryUsage* CountryUsage = nullptr);
