/*
 * Implements the stadium, city and country tree and the referees. Every location's parent pointer
 * falls back to a shared null location whose parent is itself, so upward walks need no null
 * checks; each walk is capped by MaxLocationWalk. Files store parents and referee locations as raw
 * references, with the list kind in the high 16 bits and the id in the low 16 bits. AfterLoad
 * resolves these through the tournament's item context. The list classes turn indexes and ids into
 * typed items and decide whether an item is still in use. FillLocations builds the chooser's
 * entries from a private parent-to-children map.
 */
#include "model/Locations.h"

#include <unordered_map>
#include <vector>

#include "model/Errors.h"
#include "model/LText.h"

namespace {

// More steps than a tree of stadium, city and country can take: a walk up that goes on
// longer meets damaged data and stops.
constexpr int MaxLocationWalk = 4;

} // namespace

TLocation::TLocation(std::uint16_t Level) : FParent(Null()), FLevel(Level) {}

TLocation::TLocation(TItemList* Owner, std::uint16_t Level) : TLocation(Level) {
    SetOwner(Owner);
}

TLocation::TLocation(TItemList* Owner, std::int16_t Id, const std::string& Name,
                     std::uint16_t Level)
    : TItem(Owner, Id, Name), FParent(Null()), FLevel(Level) {}

// The null location is its own parent, so following Parent() from it yields it again rather than a
// null pointer; the step caps below keep such walks finite.
TLocation::TLocation(TNullTag) : TItem(nullptr, -1, "?"), FParent(this), FLevel(0) {}

TLocation* TLocation::Null() {
    static TLocation Location{TNullTag{}};
    return &Location;
}

void TLocation::Reset() {
    TItem::Reset();
    FParent = Null();
    ParentRef = 0;
    UsageCount = 0;
}

void TLocation::AfterLoad() {
    // ParentRef may name a location in another list, so it is resolved only after loading. An item
    // without an owner passes a null tournament.
    SetParent(ResolveLocationRef(ParentRef, Owner() ? Owner()->Tournament() : nullptr));
}

bool TLocation::SetParent(TLocation* Parent) {
    // The old parent is dropped first, so a refused parent leaves the null location and not the
    // previous one.
    FParent = Null();
    if (!Parent || !Parent->IsValid())
        return true;
    // Levels must strictly increase. A city (2) refuses a stadium (1) or another city (2) and
    // accepts only a country (3), so no chain runs longer than three levels.
    if (Parent->Level() <= FLevel)
        return false;
    FParent = Parent;
    return true;
}

std::string TLocation::GetQualifiedName() const {
    std::string Name = ShortName();
    const TLocation* L = this;
    // A stadium "Arena" in "Oslo" in "Norway" gives "Arena, Oslo, Norway". The walk stops at the
    // first parent that is not valid.
    for (int Step = 0; Step < MaxLocationWalk && L->Parent()->IsValid(); ++Step) {
        L = L->Parent();
        Name += ", " + L->ShortName();
    }
    return Name;
}

TLogic TLocation::Contains(const TLocation* Area, const TLocation* Location) {
    const TLocation* L = Location;
    // The <= bound tests the location itself plus MaxLocationWalk ancestors. Equality is tested
    // before the null check, so when Area is the null location, any chain that ends there gives
    // True.
    for (int Step = 0; Step <= MaxLocationWalk; ++Step) {
        if (L == Area)
            return lTrue;
        if (IsNullLocation(L))
            return lUnknown;
        L = L->Parent();
    }
    return lUnknown;
}

int TLocation::GetIndentLevel(const TLocation* Location, int BroadestLevelShown) {
    int Indent = 0;
    const TLocation* L = Location;
    for (int Step = 0; Step < MaxLocationWalk; ++Step) {
        const TLocation* Parent = L->Parent();
        // With countries hidden (broadest level 2), a stadium in a city in a country gets indent
        // 1. The city counts, while the country (3 > 2) ends the walk.
        if (!Parent->IsValid() || Parent->Level() > BroadestLevelShown)
            break;
        ++Indent;
        L = Parent;
    }
    return Indent;
}

// ---------------------------------------------------------------------------------------------

TStadium* TStadium::Null() {
    static TStadium Stadium(nullptr, -1, "?");
    return &Stadium;
}

void TStadium::Reset() {
    TLocation::Reset();
    FLongName.clear();
    Capacity = -1;
}

std::string TStadium::GetDisplayName() const {
    // Style 1 prefers the long name and falls back to the short one. Style 2 gives the full name
    // with its places, and any other value gives the short name.
    switch (ItemContextOf(*this).StadiumNameStyle()) {
    case 1:
        return FLongName.empty() ? ShortName() : FLongName;
    case 2:
        return GetFullName();
    default:
        return ShortName();
    }
}

std::string TStadium::GetFullName() const {
    std::string Name = FLongName.empty() ? ShortName() : FLongName;
    // With no long name, short name "Arena" and parent city "Oslo" in "Norway", the result is
    // "Arena (Oslo, Norway)".
    if (Parent()->IsValid())
        Name += " (" + Parent()->GetQualifiedName() + ")";
    return Name;
}

TCity* TCity::Null() {
    static TCity City(nullptr, -1, "?");
    return &City;
}

TCountry* TCountry::Null() {
    static TCountry Country(nullptr, -1, "?");
    return &Country;
}

TLocation* AllLocationsItem() {
    // Built on the first call with whichever translator is active then, so the name may be the
    // bare key until TranslateLocationItems renames it.
    static TLocation Location(nullptr, -1, TranslateKey("itmAll"));
    return &Location;
}

void TranslateLocationItems() {
    AllLocationsItem()->SetShortName(TranslateKey("itmAll"));
}

// ---------------------------------------------------------------------------------------------

TLocation* ResolveLocationRef(std::uint32_t RawRef, const TTournament* Tournament) {
    const TItemContext& Context = ItemContext(Tournament);
    // The low half is read as a signed id, so 0xFFFF becomes -1. MakeLocationRef(lrCities, 5) =
    // 0x00020005 gives kind 2 and id 5.
    const auto Id = static_cast<std::int16_t>(RawRef & 0xFFFF);
    const TLocationList* List = nullptr;
    switch (RawRef >> 16) {
    case lrStadiums:
        List = Context.Stadiums();
        break;
    case lrCities:
        List = Context.Cities();
        break;
    case lrCountries:
        List = Context.Countries();
        break;
    default:
        break;
    }
    // An unknown kind, such as the default reference 0, or a list the context does not have, gives
    // the null location.
    if (!List)
        return TLocation::Null();
    TLocation* Location = List->LocationById(Id);
    // Anything not valid is replaced by the one shared TLocation::Null().
    return Location->IsValid() ? Location : TLocation::Null();
}

bool IsNullLocation(const TItem* Location) {
    // Only the id is tested, so the null item of every location class counts as null. So does
    // AllLocationsItem, which also has id -1. Location must not be a null pointer.
    return Location->Id() == -1;
}

std::string LocationFullName(const TItem* Location) {
    // Location is dereferenced on either path, so it must not be a null pointer.
    if (const auto* L = dynamic_cast<const TLocation*>(Location))
        return L->GetQualifiedName();
    return Location->ShortName();
}

void ClearLocationUsage(const TItemList& Locations) {
    for (int I = 0; I < Locations.Count(); ++I)
        if (auto* L = dynamic_cast<TLocation*>(Locations.Item(I)))
            L->UsageCount = 0;
}

// ---------------------------------------------------------------------------------------------

TReferee::TReferee() : FLocation(TLocation::Null()) {}

// Delegating first sets FLocation to the null location, so the referee never holds a null location
// pointer.
TReferee::TReferee(TItemList* Owner, std::int16_t Id, const std::string& Name) : TReferee() {
    SetOwner(Owner);
    SetId(Id);
    SetShortName(Name);
}

TReferee::~TReferee() = default;

TReferee* TReferee::Null() {
    static TReferee Referee(nullptr, -1, "?");
    return &Referee;
}

TReferee* TReferee::Special() {
    static TReferee Referee(nullptr, -2, "*");
    return &Referee;
}

void TReferee::Reset() {
    TPerson::Reset();
    FLocation = TLocation::Null();
    LocationRef = 0;
    FTimePlayed.Reset();
    FEvents.Reset();
}

void TReferee::AfterLoad() {
    SetLocation(ResolveLocationRef(LocationRef, Owner() ? Owner()->Tournament() : nullptr));
}

void TReferee::ResetStats() {
    TPerson::ResetStats();
    FTimePlayed.Reset();
    FEvents.Reset();
}

std::string TReferee::GetDisplayName() const {
    std::string Name = TPerson::GetDisplayName();
    // Only a referee with a real location gets it in brackets, as "Name (Oslo, Norway)".
    if (!IsNullLocation(FLocation))
        Name += " (" + FLocation->GetQualifiedName() + ")";
    return Name;
}

void TReferee::SelectStat(TStatCode Code) {
    // Codes with no case here select nothing.
    switch (StatCodeIndex(Code)) {
    case siGames:
        Select(FTimePlayed.GetGames());
        break;
    case siGoals:
        Select(FEvents.Goals);
        break;
    case siPenaltyGoals:
        Select(FEvents.PenaltyGoals);
        break;
    case siYellowCards:
        Select(FEvents.YellowCards);
        break;
    case siRedCards:
        Select(FEvents.RedCards);
        break;
    case siPenalties:
        Select(FEvents.Penalties);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------

TLocation* TLocationList::Location(int Index) const {
    auto* L = dynamic_cast<TLocation*>(Item(Index));
    // An item that is not a location throws EKVTInternalError instead of coming back as null.
    if (!L)
        throw EKVTInternalError();
    return L;
}

TLocation* TLocationList::LocationById(std::int16_t Id) const {
    TItem* Item = ItemById(Id);
    if (auto* L = dynamic_cast<TLocation*>(Item))
        return L;
    return TLocation::Null();
}

bool TStadiumList::IsUsed(const TItem* Item) const {
    return ItemContext(Tournament()).AnyMatch([Item](const TMatchRefs& Match) {
        return MatchUsesVenue(Match, Item);
    });
}

bool TCityList::IsUsed(const TItem* Item) const {
    const TItemContext& Context = ItemContext(Tournament());
    // A city is used when a match is held at it, when a team or referee is located in it, or when
    // a stadium's parent is it. The checks run in that order, and the first hit ends the search.
    if (Context.AnyMatch([Item](const TMatchRefs& Match) { return MatchUsesVenue(Match, Item); }))
        return true;
    if (const TTeamList* Teams = Context.Teams())
        for (int I = 0; I < Teams->Count(); ++I)
            if (Teams->Team(I)->Location() == Item)
                return true;
    if (const TRefereeList* Referees = Context.Referees())
        for (int I = 0; I < Referees->Count(); ++I)
            if (Referees->Referee(I)->Location() == Item)
                return true;
    if (const TStadiumList* Stadiums = Context.Stadiums())
        for (int I = 0; I < Stadiums->Count(); ++I)
            if (Stadiums->Location(I)->Parent() == Item)
                return true;
    return false;
}

TKVTOwner<TItem> TRefereeList::CreateItem() {
    // Referees come from this thread's object manager instead of MakeKVT. release() moves
    // ownership into the TItem owner that is returned.
    TKVTOwner<TReferee> Referee = ThreadObjectManager<TRefereeObjectManager>().AcquireObject();
    Referee->CreateForList(this);
    return TKVTOwner<TItem>(Referee.release());
}

bool TRefereeList::IsUsed(const TItem* Item) const {
    return ItemContext(Tournament()).AnyMatch([Item](const TMatchRefs& Match) {
        return MatchUsesReferee(Match, Item);
    });
}

TItem* TRefereeList::SpecialItem(std::int16_t Id) const {
    // Only -2 gives the "nobody" referee; every other id gives the null referee.
    return Id == -2 ? TReferee::Special() : NullItem();
}

TReferee* TRefereeList::Referee(int Index) const {
    auto* R = dynamic_cast<TReferee*>(Item(Index));
    if (!R)
        throw EKVTInternalError();
    return R;
}

TReferee* TRefereeList::RefereeById(std::int16_t Id) const {
    if (auto* R = dynamic_cast<TReferee*>(ItemById(Id)))
        return R;
    return TReferee::Null();
}

// ---------------------------------------------------------------------------------------------

int BroadestLevelShown(bool Stadiums, bool Cities, bool Countries) {
    (void)Stadiums;
    // The stadium flag plays no part, because stadium level is the fallback.
    if (Countries)
        return llCountry;
    if (Cities)
        return llCity;
    return llStadium;
}

namespace {

using TChildMap = std::unordered_map<const TLocation*, std::vector<TLocation*>>;

// Writes entries depth-first, so each location is followed at once by those filed under it in
// Children.
struct TLocationWriter {
    const TChildMap& Children;
    const TCountryUsage* CountryUsage;
    bool ShowUnused;
    bool Tree;
    int Broadest;
    TListFill& Fill;

    bool IsUsed(const TLocation* L) const {
        // With no CountryUsage map, only a location's own count decides whether it is used.
        if (L->UsageCount != 0)
            return true;
        if (!CountryUsage)
            return false;
        auto It = CountryUsage->find(L);
        return It != CountryUsage->end() && It->second != 0;
    }

    void Write(const TLocation* Parent, int Depth) {
        auto It = Children.find(Parent);
        // A location with nothing filed under it ends the branch, and the depth cap bounds the
        // recursion.
        if (It == Children.end() || Depth > MaxLocationWalk)
            return;
        for (TLocation* L : It->second) {
            // An unused location is skipped together with everything filed under it, since Write
            // is not called for it.
            if (!ShowUnused && !IsUsed(L))
                continue;
            // The indent comes from the parent chain and the broadest shown level, not from the
            // recursion depth. In list style it is always 0.
            const int Indent = Tree ? TLocation::GetIndentLevel(L, Broadest) : 0;
            Fill.Entries.push_back({L->ShortName(), L, Indent});
            Write(L, Depth + 1);
        }
    }
};

} // namespace

TListFill FillLocations(TLocation* First, const TStadiumList* Stadiums, const TCityList* Cities,
                        const TCountryList* Countries, bool ShowUnused, bool Tree,
                        const TLocation* Selected, const TCountryUsage* CountryUsage) {
    const TLocationList* Shown[] = {Stadiums, Cities, Countries};
    const TLocation* Root = TLocation::Null();
    // Child lists of our own rather than in the locations' work values: the country list is
    // shared by every tournament and must stay untouched.
    TChildMap Children;
    // The root and every shown location get an entry here, so the contains() test below recognises
    // exactly the shown parents.
    Children[Root];
    for (const TLocationList* List : Shown)
        if (List)
            for (int I = 0; I < List->Count(); ++I)
                Children[List->Location(I)];
    // Children keep list order, stadiums then cities then countries, so under the root, unparented
    // stadiums come first.
    for (const TLocationList* List : Shown) {
        if (!List)
            continue;
        for (int I = 0; I < List->Count(); ++I) {
            TLocation* L = List->Location(I);
            const TLocation* Parent = L->Parent();
            // A location goes under the root in list style, when it is its own parent (as only the
            // null location is), or when its parent is not shown, such as a city whose country
            // list is null.
            if (!Tree || Parent == L || !Children.contains(Parent))
                Parent = Root;
            Children[Parent].push_back(L);
        }
    }

    TListFill Fill;
    // First always takes entry 0 with no indent, which is also the default selection.
    Fill.Entries.push_back({First->ShortName(), First, 0});
    TLocationWriter{
        Children, CountryUsage, ShowUnused, Tree, BroadestLevelShown(Stadiums, Cities, Countries),
        Fill}
        .Write(Root, 0);
    Fill.Selected = 0;
    // The first entry whose object is Selected wins. A null or unlisted Selected leaves entry 0
    // selected.
    for (int I = 0; I < static_cast<int>(Fill.Entries.size()); ++I)
        if (Fill.Entries[I].Object == Selected) {
            Fill.Selected = I;
            break;
        }
    return Fill;
}
