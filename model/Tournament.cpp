/*
 * Implements the tournament document: its content (people, teams, matches, places, options and
 * stages) lives in one swappable TContent, whose back-pointers and hooks AttachContent sets. A
 * load reads through the registered file format into a new document, then AfterLoad finishes the
 * item lists, resolves every match's references through the table-based TFlatResolver, repairs the
 * stage tree and sorts the matches; TakeOver then swaps that content in. Saving checks first that
 * the file on disk is the one last read or written. Statistics runs are remembered by a key of
 * everything they depend on, and BuildTree flattens the document into parent-indexed entries for
 * the navigation tree.
 */
#include "model/Tournament.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/Checked.h"
#include "model/Errors.h"
#include "model/LText.h"
#include "model/MatchFilter.h"
#include "model/MatchStorage.h"
#include "model/PackedDate.h"
#include "model/Settings.h"
#include "model/StatList.h"
#include "model/UiServices.h"

namespace {

// Set once through SetTournamentFileFormat; TournamentFileFormat throws when nothing has been
// registered.
std::atomic<TTournamentFileFormat*> GFileFormat{nullptr};

// Installed as the item context function; a null tournament gives a null context.
const TItemContext* ContextOfTournament(const TTournament* Tournament) {
    return Tournament ? &Tournament->ItemContext() : nullptr;
}

// The references of a file's matches, resolved through tables indexed by id that hold each
// item already typed, the null and special items of the negative ids included: a file names
// several hundred thousand of them, and the lists' look-up checks the class of each. Every
// entry is what the document's own resolver answers for the id.
// One thread only: the resolver is const to its users but fills its venue cache as it answers,
// so it lives on the stack of the load that made it and is never handed to another thread.
class TFlatResolver : public TMatchRefResolver {
public:
    // All four tables are filled up front by asking the slow resolver once for each id, from
    // LowestId to the highest id in the list.
    TFlatResolver(const TMatchRefResolver& Slow, const TItemList& Players, const TItemList& Teams,
                  const TItemList& Referees, const TItemList& Stages)
        : FSlow(Slow), FPlayers(Table(Players, &TMatchRefResolver::Player)),
          FTeams(Table(Teams, &TMatchRefResolver::Team)),
          FReferees(Table(Referees, &TMatchRefResolver::Referee)),
          FStages(Table(Stages, &TMatchRefResolver::Stage)) {}

    // Callers can index the table directly: the entry for id i sits at position i - LowestId.
    TPlayerIdTable PlayerIdTable() const override {
        return {FPlayers.data(), FPlayers.size(), LowestId};
    }
    // Found ids come from the table; any other id is passed to the slow resolver, so answers match
    // it either way.
    TPlayer* Player(std::int16_t Id) const override {
        return Find(FPlayers, Id, &TMatchRefResolver::Player);
    }
    TTeam* Team(std::int16_t Id) const override {
        return Find(FTeams, Id, &TMatchRefResolver::Team);
    }
    TReferee* Referee(std::int16_t Id) const override {
        return Find(FReferees, Id, &TMatchRefResolver::Referee);
    }
    TStage* Stage(std::int16_t Id) const override {
        return Find(FStages, Id, &TMatchRefResolver::Stage);
    }
    // A file names few venues for many matches: the answers are kept in a small cache keyed by
    // the reference.
    TLocation* Location(std::int32_t RawRef) const override {
        const auto Key = static_cast<std::uint32_t>(RawRef);
        // The reference is hashed down to its top LocationCacheBits bits, giving one of 64 slots,
        // and a different reference in the same slot replaces it. Because an empty slot is
        // detected by a null location, a reference the resolver answers with null is asked again
        // on every call.
        TLocationSlot& Slot = FLocations[(Key * 0x9E3779B1u) >> (32 - LocationCacheBits)];
        if (!Slot.Location || Slot.RawRef != RawRef)
            Slot = {RawRef, FSlow.Location(RawRef)};
        return Slot.Location;
    }

private:
    template <class T> using TLookup = T* (TMatchRefResolver::*)(std::int16_t) const;
    // The special item's id; below it every id is a plain miss.
    static constexpr int LowestId = -2;

    // Highest starts at -1, so an empty list still gets entries for ids -2 and -1. With ids up to
    // 40, the table has 40 - (-2) + 1 = 43 entries and id 40 sits at index 42.
    template <class T> std::vector<T*> Table(const TItemList& List, TLookup<T> Lookup) const {
        int Highest = -1;
        for (int I = 0; I < List.Count(); ++I)
            Highest = std::max<int>(Highest, List.Item(I)->Id());
        std::vector<T*> Items;
        Items.reserve(static_cast<std::size_t>(Highest - LowestId + 1));
        for (int Id = LowestId; Id <= Highest; ++Id)
            Items.push_back((FSlow.*Lookup)(static_cast<std::int16_t>(Id)));
        return Items;
    }

    template <class T>
    T* Find(const std::vector<T*>& Items, std::int16_t Id, TLookup<T> Lookup) const {
        // The Id >= LowestId test keeps lower ids, whose index would wrap around, from reaching
        // the table; they go to the slow resolver instead.
        const auto Index = static_cast<std::size_t>(Id - LowestId);
        if (Id >= LowestId && Index < Items.size())
            return Items[Index];
        return (FSlow.*Lookup)(Id);
    }

    static constexpr int LocationCacheBits = 6;
    struct TLocationSlot {
        std::int32_t RawRef = 0;
        TLocation* Location = nullptr;
    };

    const TMatchRefResolver& FSlow;
    // Mutable because Location is a const override that still fills the cache.
    mutable std::array<TLocationSlot, std::size_t{1} << LocationCacheBits> FLocations{};
    std::vector<TPlayer*> FPlayers;
    std::vector<TTeam*> FTeams;
    std::vector<TReferee*> FReferees;
    std::vector<TStage*> FStages;
};

std::string FileNameWithoutFolder(const std::string& Path) {
    // Both separators are accepted, so "a/b\\c.x" gives "c.x"; a name without one is returned
    // whole.
    const std::size_t Slash = Path.find_last_of("/\\");
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// The precision of each entry of the catalogue, written over the buffer in place.
TUserStatPrecisions PrecisionsOf(const TStatList& Stats, std::vector<std::uint8_t>& Buffer) {
    // Resizing to the catalogue's count drops entries left over from a longer catalogue read
    // earlier.
    Buffer.resize(static_cast<std::size_t>(Stats.Count()));
    for (int I = 0; I < Stats.Count(); ++I)
        Buffer[static_cast<std::size_t>(I)] = Stats.Items(I).Precision;
    return Buffer;
}

} // namespace

void SetTournamentFileFormat(TTournamentFileFormat* Format) {
    GFileFormat.store(Format);
}

// Throws EKVTInternalError when no format has been registered.
TTournamentFileFormat& TournamentFileFormat() {
    TTournamentFileFormat* Format = GFileFormat.load();
    if (!Format)
        throw EKVTInternalError();
    return *Format;
}

namespace {
class TMatchDateMarker : public TKVTObject {
public:
    // Gives date nodes in the tree their own image.
    int GetImageIndex() const override { return 46; }
};
} // namespace

TKVTObject* MatchDateMarker() {
    // One shared instance serves as the object of every date node BuildTree adds.
    static TMatchDateMarker Marker;
    return &Marker;
}

// ---------------------------------------------------------------------------------------------
// What a match refers to

TMatchRefs MatchRefsOf(const TMatch& Match) {
    TMatchRefs R;
    R.Host = Match.HostTeam;
    R.Guest = Match.GuestTeam;
    R.Referees = {Match.MainReferee, Match.AssistantReferee1, Match.AssistantReferee2};
    R.Venue = Match.Venue;
    for (const TGoal& Goal : Match.Goals) {
        TMatchRefs::TGoal G;
        // A person count outside 0 to MaxGoalPersons is clamped, so the copy never reads past the
        // goal's Persons array.
        G.Count = std::clamp(static_cast<int>(Goal.PersonCount), 0, MaxGoalPersons);
        for (int I = 0; I < G.Count; ++I)
            G.Persons[I] = Goal.Persons[I];
        R.Goals.push_back(G);
    }
    for (const TMissedPenalty& P : Match.MissedPenalties)
        R.MissedPenalties.push_back({P.Taker, P.Gainer});
    for (const TBooking& B : Match.Bookings)
        R.Booked.push_back(B.Person);
    // Host line-up entries come first, then guest entries, all in one list.
    for (const TLineUp* L : {&Match.HostLineUp, &Match.GuestLineUp})
        for (const TPlayerStat& E : L->Entries)
            R.LineUps.push_back(E.Player);
    R.DecidedOnPenalties = Match.Shootout;
    for (const TPenalty& K : Match.PenShootout.Kicks)
        R.Kickers.push_back(K.Kicker);
    return R;
}

// ---------------------------------------------------------------------------------------------
// Context and resolver

TUserStatPrecisions TTournament::TContext::PlayerStatPrecisions() const {
    // The precision buffers live in the context and are overwritten on each call.
    return PrecisionsOf(FT.Options().PlayerStats(), FPlayerPrecisions);
}

TUserStatPrecisions TTournament::TContext::TeamStatPrecisions() const {
    return PrecisionsOf(FT.Options().TeamStats(), FTeamPrecisions);
}

// A fresh reference summary is built for each match in turn, and the scan stops at the first one
// Visit accepts.
bool TTournament::TContext::AnyMatch(const std::function<bool(const TMatchRefs&)>& Visit) const {
    const TMatchList& Matches = FT.Matches();
    for (int I = 0; I < Matches.Count(); ++I)
        if (Visit(MatchRefsOf(*Matches.Match(I))))
            return true;
    return false;
}

// An item that is not a team never counts as used.
bool TTournament::TContext::AnyStageUsesTeam(const TItem* Team) const {
    const auto* T = dynamic_cast<const TTeam*>(Team);
    if (!T)
        return false;
    const TStageList& Stages = FT.Stages();
    for (int I = 0; I < Stages.Count(); ++I)
        if (Stages.Stage(I)->UsesTeam(T))
            return true;
    return false;
}

TPlayer* TTournament::TResolver::Player(std::int16_t Id) const {
    return FT.Players().PlayerById(Id);
}

TTeam* TTournament::TResolver::Team(std::int16_t Id) const {
    return FT.Teams().TeamById(Id);
}

TReferee* TTournament::TResolver::Referee(std::int16_t Id) const {
    return FT.Referees().RefereeById(Id);
}

TStage* TTournament::TResolver::Stage(std::int16_t Id) const {
    TStage* S = FT.Stages().StageById(Id);
    // A stage that is not valid resolves to null, just like a missing one.
    return S->IsValid() ? S : nullptr;
}

TLocation* TTournament::TResolver::Location(std::int32_t RawRef) const {
    return ResolveLocationRef(static_cast<std::uint32_t>(RawRef), &FT);
}

// ---------------------------------------------------------------------------------------------
// TTournament

TTournament::TContent::TContent(TTournament* Owner)
    : Players(Owner), Teams(Owner), Matches(Owner, TListOwnership::Owns), Cities(Owner),
      Stadiums(Owner), Referees(Owner), Options(Owner), Stages(Owner),
      TotalPlayer(std::make_unique<TPlayer>(&Players, -1, "?")),
      TotalTeam(std::make_unique<TTeam>(&Teams, -1, "?")) {}

TTournament::TTournament(const TCountryList* Countries, TUserStatsLink UserStats)
    : FCountries(Countries), FUserStats(UserStats), FContent(std::make_unique<TContent>(this)) {
    // The context function is installed before AttachContent wires the lists to this document.
    SetItemContextFunc(ContextOfTournament);
    AttachContent();
}

TTournament::~TTournament() {
    // The matches go first: the stages' lists only share them.
    FContent->Matches.FreeAll();
}

// Must be run again whenever content changes owner: the lists, options and stages point back at
// the document, and the lambdas below capture this.
void TTournament::AttachContent() {
    TContent& C = *FContent;
    for (TTourKVTList* L : std::initializer_list<TTourKVTList*>{
             &C.Players, &C.Teams, &C.Matches, &C.Cities, &C.Stadiums, &C.Referees})
        L->SetTournament(this);
    C.Options.SetTournament(this);
    C.Stages.SetTournament(this);
    // Stages take inherited settings, such as the default game structure, from the options.
    C.Stages.SetInherited(&C.Options, &C.Options.DefaultGameStructure);
    // The settings' formula list belongs to the GUI thread, whose dialog edits it in place at
    // any time, a folder search running or not; so only the documents of that thread read it,
    // and a document loaded on a search worker has none (the search shows no formula).
    const bool Linked = FUserStats == TUserStatsLink::Settings && GlobalSettings();
    C.Options.MyStats = Linked ? &GlobalSettings()->MyStats() : nullptr;
    C.Options.UserStatRefsSource = [this](TUserStatRefs& Refs) { CollectUserStatRefs(Refs); };
    C.Matches.DeleteHooks.Detach = [this](TMatch& Match) { DetachMatch(Match); };
    C.Matches.DeleteHooks.Save = [this] { SaveNewest(); };
    C.Matches.DeleteHooks.Recalculate = [this] { Recalculate(); };
}

// Collects user statistic references from every match, then from the tracking records of the
// options, each stage and each team. Records of any other type add nothing.
void TTournament::CollectUserStatRefs(TUserStatRefs& Refs) const {
    TContent& C = *FContent;
    for (int I = 0; I < C.Matches.Count(); ++I)
        AddMatchUserStatRefs(*C.Matches.Match(I), Refs);
    auto AddTracked = [&Refs](const TKVTObject& Holder) {
        TMaintenance* Record = Holder.Maintenance();
        if (auto* Match = dynamic_cast<TMatchMaintenance*>(Record)) {
            Refs.TrackedPlayerStats.push_back(&Match->LineUps.PlayerStats);
            Refs.TrackedTeamStats.push_back(&Match->TeamStats);
        } else if (auto* Tour = dynamic_cast<TTournamentMaintenance*>(Record)) {
            Refs.TrackedPlayerStats.push_back(&Tour->Match.LineUps.PlayerStats);
            Refs.TrackedTeamStats.push_back(&Tour->Match.TeamStats);
        }
    };
    AddTracked(C.Options);
    for (int I = 0; I < C.Stages.Count(); ++I)
        AddTracked(*C.Stages.Stage(I));
    for (int I = 0; I < C.Teams.Count(); ++I)
        AddTracked(*C.Teams.Item(I));
}

void TTournament::SetFileName(const std::string& FileName) {
    FContent->FileName = FileName;
    // A new name drops the remembered identity, so the next save does not compare against a
    // different file.
    FContent->FileIdentity.reset();
}

void TTournament::SetName(const std::string& Name) {
    // Names longer than MaxTournamentNameLength are cut; shorter ones are kept whole.
    FContent->Name = Name.substr(0, MaxTournamentNameLength);
}

void TTournament::Clear() {
    NoteChange();
    TContent& C = *FContent;
    // The matches are freed before the lists they refer to. The options are left alone;
    // NewTournament resets them afterwards.
    C.Matches.FreeAll();
    C.Players.FreeAll();
    C.Teams.FreeAll();
    C.Cities.FreeAll();
    C.Stadiums.FreeAll();
    C.Referees.FreeAll();
    C.Stages.FreeAll();
    C.MediaSources.Clear();
}

void TTournament::NewTournament() {
    Clear();
    Options().SetDefaults();
    // A new document starts with one round-robin stage of two rounds.
    auto* Stage = static_cast<TRoundRobinStage*>(Stages().CreateStage(skRoundRobin));
    Stage->SetShortName("DEFAULT");
    Stage->Rounds = 2;
    ReindexLists();
}

void TTournament::ReindexLists() {
    TContent& C = *FContent;
    C.Players.Reindex();
    C.Teams.Reindex();
    C.Cities.Reindex();
    C.Stadiums.Reindex();
    C.Referees.Reindex();
    C.Stages.Reindex();
}

// Matches on Old are moved to New, Old's id is replaced by New's in every round-robin stage's
// borrowed stages, and open views follow. Old itself is not freed here.
void TTournament::ReplaceStage(TStage* Old, TStage* New) {
    NoteChange();
    TContent& C = *FContent;
    for (int I = 0; I < C.Matches.Count(); ++I)
        if (C.Matches.Match(I)->Stage == Old)
            C.Matches.Match(I)->Stage = New;
    for (int I = 0; I < C.Stages.Count(); ++I)
        if (auto* R = dynamic_cast<TRoundRobinStage*>(C.Stages.Stage(I)))
            SetReplace(Old->Id(), New->Id(), R->BorrowedStages);
    UiServices().MoveViews(Old, New);
}

void TTournament::AfterLoad() {
    // The item lists finish first, so the resolver's tables see their final ids. The id hashes are
    // needed only while resolving and are freed at the end.
    NoteChange();
    TContent& C = *FContent;
    C.Players.AfterLoad();
    C.Teams.AfterLoad();
    C.Referees.AfterLoad();
    C.Stadiums.AfterLoad();
    C.Cities.AfterLoad();
    // Built here, after the item lists are ready, and kept on this stack frame for the whole
    // resolve loop.
    const TFlatResolver Resolver(FResolver, C.Players, C.Teams, C.Referees, C.Stages);
    for (int I = 0; I < C.Matches.Count(); ++I)
        C.Matches.Match(I)->ResolveReferences(Resolver);
    C.Options.AfterLoad();
    C.Stages.AfterLoad();
    C.Stages.ResolveTeams(C.Teams);
    // Match order reads the stages' list positions, so the tree is put right first.
    C.Stages.RepairTree();
    // Matches that compare equal stay in file order, so that a load and a save change nothing.
    C.Matches.StableSort(CompareMatches);
    C.Matches.UpdateDerivedData();
    FreeIdHashes();
}

void TTournament::FreeIdHashes() {
    TContent& C = *FContent;
    C.Players.FreeIdHash();
    C.Teams.FreeIdHash();
    C.Referees.FreeIdHash();
    C.Stadiums.FreeIdHash();
    C.Cities.FreeIdHash();
    C.Stages.FreeIdHash();
}

std::unique_ptr<TTournament> TTournament::LoadFromFile(const std::string& FileName,
                                                       const TCountryList* Countries,
                                                       TUserStatsLink UserStats) {
    auto Loaded = std::make_unique<TTournament>(Countries, UserStats);
    const TMatchStorageScope Storage;
    // Taken before the bytes are read: a write by another program in between then shows as a
    // change at the next store, never the other way round.
    const TFileIdentity Identity = FileIdentityOf(FileName);
    // Errors from the reader pass through unchanged. Only failures in AfterLoad become
    // EKVTDamagedFile, except bad_alloc, which is rethrown as it is; exceptions not derived from
    // std::exception also pass through.
    TournamentFileFormat().Read(FileName, *Loaded);
    // The reader checked what it could; whatever the document still cannot make of the content
    // is damage of the file.
    try {
        Loaded->AfterLoad();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        throw EKVTDamagedFile(FileName);
    }
    // SetFileName clears the identity, so the identity taken before reading is stored afterwards.
    Loaded->SetFileName(FileName);
    Loaded->FContent->FileIdentity = Identity;
    return Loaded;
}

void TTournament::Load(const std::string& FileName) {
    // Loading into a separate document means a failed load leaves this one untouched.
    std::unique_ptr<TTournament> Loaded = LoadFromFile(FileName, FCountries);
    TakeOver(*Loaded);
}

void TTournament::TakeOver(TTournament& Loaded) {
    // Swapping puts this document's old content into Loaded, to be freed with it. Both sides are
    // reattached so their back-pointers and hooks name their new owner.
    std::swap(FContent, Loaded.FContent);
    AttachContent();
    Loaded.AttachContent();
    NoteChange();
    Loaded.NoteChange();
}

void TTournament::Save() {
    // Without a file name, saving throws; a name is needed first.
    if (!HasFileName())
        throw EKVTError(MakeLTextParams("msgCannotWriteFile", std::string()));
    TContent& C = *FContent;
    try {
        // If the user declines to overwrite a file that changed on disk, the document stays
        // unsaved and no error is raised.
        if (!MayReplaceFileOnDisk()) {
            C.Unsaved = true;
            return;
        }
        TournamentFileFormat().Write(*this, C.FileName);
    } catch (...) {
        C.Unsaved = true;
        throw;
    }
    C.Unsaved = false;
    // The identity is taken from the file just written, so the next save compares against this
    // version.
    C.FileIdentity = FileIdentityOf(C.FileName);
    SetDataFileVersion(NewestDataFileVersion);
}

bool TTournament::MayReplaceFileOnDisk() const {
    const TContent& C = *FContent;
    // A document never tied to a file identity may always write.
    if (!C.FileIdentity)
        return true;
    const TFileIdentity OnDisk = FileIdentityOf(C.FileName);
    // A file that went away holds nothing to lose: it is simply written again.
    if (!OnDisk.Exists || OnDisk == *C.FileIdentity)
        return true;
    return UiServices().ConfirmReplaceChangedFile(C.FileName);
}

void TTournament::SaveAs(const std::string& FileName) {
    TContent& C = *FContent;
    const std::string OldName = C.FileName;
    // Kept because SetFileName drops the identity. Any failure restores the name, identity and
    // unsaved state; a declined overwrite returns normally and keeps the new name, marked unsaved.
    const std::optional<TFileIdentity> OldIdentity = C.FileIdentity;
    const bool OldUnsaved = C.Unsaved;
    SetFileName(FileName);
    try {
        Save();
    } catch (...) {
        C.FileName = OldName;
        C.FileIdentity = OldIdentity;
        C.Unsaved = OldUnsaved;
        throw;
    }
}

TStatsRunKey& TTournament::MemoOf(TStatsHolder Holder) {
    return Holder == TStatsHolder::Players ? FPlayerStatsMemo : FTeamStatsMemo;
}

const TStatsRunKey& TTournament::MemoOf(TStatsHolder Holder) const {
    return Holder == TStatsHolder::Players ? FPlayerStatsMemo : FTeamStatsMemo;
}

// Records everything a run's results depend on: the change count, the item and match counts, the
// filter's selection, both catalogues' precisions and the points for a win. A change to any of
// these makes StatsHoldRun false.
TStatsRunKey TTournament::StatsRunKey(TStatsHolder Holder, TStatsRun Run,
                                      const TMatchFilter& Filter) const {
    TStatsRunKey Key;
    Key.Run = Run;
    Key.ChangeCount = ChangeCount();
    Key.Items = Holder == TStatsHolder::Players ? Players().Count() : Teams().Count();
    Key.Matches = Matches().Count();
    Key.Selection = Filter.Selection;
    PrecisionsOf(Options().PlayerStats(), Key.PlayerPrecisions);
    PrecisionsOf(Options().TeamStats(), Key.TeamPrecisions);
    Key.PointsForWin = Options().PointsForWin;
    return Key;
}

void TTournament::RememberStatsRun(TStatsHolder Holder, TStatsRun Run,
                                   const TMatchFilter& Filter) {
    MemoOf(Holder) = StatsRunKey(Holder, Run, Filter);
}

bool TTournament::StatsHoldRun(TStatsHolder Holder, TStatsRun Run,
                               const TMatchFilter& Filter) const {
    // TStatsRun::None never counts as held.
    return Run != TStatsRun::None && MemoOf(Holder) == StatsRunKey(Holder, Run, Filter);
}

void TTournament::CountLocationUsage() {
    TContent& C = *FContent;
    C.Matches.CountLocationUsage({&C.Stadiums, &C.Cities}, C.CountryUsage);
}

// The default filter comes from the stages; the item statistics are recalculated, then the stages'
// match lists are rebuilt and location usage is counted.
void TTournament::Recalculate() {
    NoteChange();
    TMatchFilter Filter;
    GetDefaultMatchFilter(Stages(), Filter);
    RecalculateItemStats(Filter);
    Stages().RebuildMatchLists(Matches());
    CountLocationUsage();
}

void TTournament::Commit() {
    NoteChange();
    // A failed save is held back so that the recalculation and view refresh still run; it is
    // rethrown at the end.
    std::exception_ptr SaveFailure;
    try {
        SaveNewest();
    } catch (...) {
        SaveFailure = std::current_exception();
    }
    Recalculate();
    UiServices().RefreshViews();
    if (SaveFailure)
        std::rethrow_exception(SaveFailure);
}

void TTournament::DetachMatch(TMatch& Match) {
    NoteChange();
    // Closes the match's views and removes it from its stage's list; the match itself is not freed
    // here.
    UiServices().CloseViews(&Match);
    if (Match.Stage)
        Match.Stage->Matches().Remove(&Match);
}

std::vector<TTreeEntry> TTournament::BuildTree(unsigned Parts) const {
    std::vector<TTreeEntry> Tree;
    auto Add = [&Tree](const std::string& Text, TKVTObject* Object, int Parent) {
        TTreeEntry E;
        E.Text = Text;
        E.Object = Object;
        E.Parent = Parent;
        // The root has level 0 and each child is one level below its parent; every section node
        // hangs under the root at index 0.
        E.Level = Parent < 0 ? 0 : Tree[static_cast<std::size_t>(Parent)].Level + 1;
        E.ImageIndex = Object ? Object->GetImageIndex() : -1;
        E.Expanded = Object && (Object->TreeFlags & kvttfExpanded);
        Tree.push_back(E);
        return static_cast<int>(Tree.size()) - 1;
    };
    auto AddItems = [&](const std::string& Key, TItemList& List) {
        const int Node = Add(TranslateKey(Key), &List, 0);
        for (int I = 0; I < List.Count(); ++I)
            Add(List.Item(I)->ShortName(), List.Item(I), Node);
    };

    Add(Name(), const_cast<TTournament*>(this), -1);
    if (Parts & tpPlayers)
        AddItems("capPlayerList", Players());
    if (Parts & tpTeams)
        AddItems("capTeamList", Teams());
    if (Parts & tpStages) {
        const int Node = Add(TranslateKey("capStages"), &Stages(), 0);
        // Parents come before their children in the list, so a parent's node is always there.
        std::unordered_map<const TStage*, int> StageNodes;
        for (int I = 0; I < Stages().Count(); ++I) {
            TStage* S = Stages().Stage(I);
            const auto Parent = StageNodes.find(S->Parent());
            // A stage whose parent has no node yet, including a top-level stage, goes directly
            // under the stages node.
            const int Under = Parent == StageNodes.end() ? Node : Parent->second;
            const int Own = Add(S->ShortName(), S, Under);
            StageNodes[S] = Own;
            if (!(Parts & tpStageMatches))
                continue;
            for (int J = 0; J < S->Matches().Count(); ++J)
                Add(S->Matches().Match(J)->GetCaptionShort(sdHost), S->Matches().Match(J), Own);
        }
    }
    if (Parts & tpMatches) {
        const int Node = Add(TranslateKey("capAllMatches"), &Matches(), 0);
        int DateNode = -1;
        const TMatch* Previous = nullptr;
        for (int I = 0; I < Matches().Count(); ++I) {
            TMatch* M = Matches().Match(I);
            // A new date node starts whenever a match's date differs from the previous match's, so
            // one date reappears if its matches are not adjacent in list order.
            if (!Previous || !SameDate(Previous->Date, M->Date)) {
                DateNode = Add(DateToTextOrUnknown(M->Date), MatchDateMarker(), Node);
            }
            Add(M->GetCaptionShort(sdHost), M, DateNode);
            Previous = M;
        }
    }
    return Tree;
}

std::string TournamentCaption(const TTournament& Tournament) {
    // Reads as program name, file name without folder, and tournament name, joined by " - ".
    return TranslateKey("capProgramName") + " - " + FileNameWithoutFolder(Tournament.FileName()) +
           " - " + Tournament.Name();
}

void TTournamentRef::OpenInFrame(TObjectFrame*) {
    // The frame argument is ignored; the file is opened through the UI services.
    UiServices().OpenTournamentFile(FFileName);
}
