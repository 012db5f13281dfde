/*
 * Implements a tournament's stages and the list that holds them. Stages form a tree through
 * FParent; a stage without a parent reports the shared stage from Null(), so callers walk upwards
 * and test IsValid instead of testing for null. A match tracking record and a game structure are
 * found on the stage first, then on its nearest ancestor, then on what the list inherits from its
 * holder, so each lookup always yields a value. Changing a stage's kind builds an object of the
 * new class, hands it the old stage's content through the MoveContentTo family and repoints the
 * children. After loading, raw parent ids and borrowed stage ids become stages, and RepairTree
 * removes foreign parents, breaks cycles and orders the list parents-first, the order the tree and
 * combo-box fills expect.
 */
#include "model/Stages.h"

#include <algorithm>
#include <utility>

#include "model/Errors.h"
#include "model/GameStructure.h"
#include "model/LText.h"
#include "model/Match.h"
#include "model/UiServices.h"

// Each stage gets its own match list, and the flag lets a tracking record be set on it.
TStage::TStage(TItemList* Owner) : TItem(Owner), FMatches(std::make_unique<TMatchList>(nullptr)) {
    Flags |= kvtfCanHaveMaintenance;
}

TStage::TStage(TItemList* Owner, std::int16_t Id, const std::string& Name)
    : TItem(Owner, Id, Name), FMatches(std::make_unique<TMatchList>(nullptr)) {
    Flags |= kvtfCanHaveMaintenance;
}

TStage::~TStage() = default;

// One play-off stage with id -1 and name "?" stands for "no stage"; it is built once, on the first
// call.
TStage* TStage::Null() {
    static TPlayOffStage Stage(nullptr, -1, "?");
    return &Stage;
}

bool TStage::Edit() {
    return UiServices().EditStage(this);
}

// A subclass can override the overload for a target kind to carry its own fields; these base
// versions move only the common content.
void TStage::MoveContentToPlayOff(TPlayOffStage& Target) {
    MoveContentTo(Target);
}
void TStage::MoveContentToRoundRobin(TRoundRobinStage& Target) {
    MoveContentTo(Target);
}
void TStage::MoveContentToKnockoutRound(TKnockoutRoundStage& Target) {
    MoveContentTo(Target);
}
void TStage::MoveContentToVirtual(TVirtualStage& Target) {
    MoveContentTo(Target);
}
void TStage::MoveContentToMatchDay(TMatchDayStage& Target) {
    MoveContentTo(Target);
}

// Moving to itself does nothing. Otherwise the tracking record moves first: it is copied into a
// new record on the target and cleared here, or, when there is none, the target's record is
// cleared, so the target never keeps a record of its own. The game structure is moved rather than
// copied, so this stage loses it; the matches are copied.
void TStage::MoveContentTo(TStage& Target) {
    if (&Target == this)
        return;
    // The record goes over whole: Assign copies every field of its class.
    if (const TMaintenance* Own = Maintenance()) {
        auto Record = std::make_unique<TStageMaintenance>();
        Record->Assign(*Own);
        Target.SetMaintenance(std::move(Record));
        SetMaintenance<TStageMaintenance>(nullptr);
    } else {
        Target.SetMaintenance<TStageMaintenance>(nullptr);
    }
    Target.SetOwner(Owner());
    Target.Assign(*this); // short name, id, text
    Target.SetListIndex(ListIndex());
    Target.Secondary = Secondary;
    Target.FParent = FParent;
    Target.RawParentId = RawParentId;
    Target.OwnGameStructure = std::move(OwnGameStructure);
    Target.FMatches->Assign(*FMatches);
}

TStageList* TStage::StageList() const {
    return dynamic_cast<TStageList*>(Owner());
}

TStage* TStage::Parent() const {
    return FParent ? FParent : Null();
}

// An invalid parent, such as the Null() stage, is stored as nullptr, so FParent is only ever null
// or a valid stage.
void TStage::SetParent(TStage* Parent) {
    FParent = Parent && Parent->IsValid() ? Parent : nullptr;
}

// Only RawParentId is known after loading. A stage naming itself gets no parent, which rules out
// the shortest cycle; without a list, or when the lookup yields an invalid stage, it also gets
// none.
void TStage::AfterLoad() {
    TItem::AfterLoad();
    const TStageList* List = StageList();
    TStage* P = List ? List->StageById(RawParentId) : Null();
    SetParent(P == this ? Null() : P);
}

void TStage::CreateMaintenance() {
    SetMaintenance(std::make_unique<TStageMaintenance>());
}

void TStage::ShowMaintenance() {
    UiServices().OpenView(vkTracking, this);
}

void TStage::ShowMatches() {
    UiServices().OpenView(vkMatchList, this);
}

void TStage::FreeOwned() {
    TItem::FreeOwned();
    OwnGameStructure.reset();
}

// Nearest parent first. The walk also stops on coming back to this stage, and the bound (the
// list's count, else a fixed limit) ends it inside a cycle that does not pass through this stage.
std::vector<const TStage*> TStage::Ancestors() const {
    std::vector<const TStage*> Result;
    const TStageList* List = StageList();
    // A tree of n stages has at most n - 1 ancestors above any of them.
    const std::size_t Bound = List ? static_cast<std::size_t>(List->Count()) : 0x8000;
    for (const TStage* P = FParent; P && P != this && Result.size() < Bound; P = P->FParent)
        Result.push_back(P);
    return Result;
}

// Ancestors come nearest first, so they are read backwards: root "A", parent "B" and this stage
// "C" give "A. B. C".
std::string TStage::GetPath() const {
    std::string Path;
    const std::vector<const TStage*> Up = Ancestors();
    for (auto It = Up.rbegin(); It != Up.rend(); ++It)
        Path += (*It)->ShortName() + ". ";
    return Path + ShortName();
}

int TStage::GetDepth() const {
    return static_cast<int>(Ancestors().size());
}

// SetSingleton replaces what Set held. One pass in list order adds a stage once its parent is in
// the set, so it reaches every descendant only when parents precede their children, the order
// RepairTree leaves.
void TStage::AddWithDescendants(TSet& Set) const {
    SetSingleton(Id(), Set);
    const TStageList* List = StageList();
    if (!List)
        return;
    for (int I = 0; I < List->Count(); ++I) {
        const TStage* S = List->Stage(I);
        if (S != this && S->FParent && SetContains(S->FParent->Id(), Set))
            SetInclude(S->Id(), Set);
    }
}

// Returns the nearest match tracking record: this stage's own, then the nearest ancestor's, then
// the one held for the list's tracking holder; the result is never null.
TMatchMaintenance* TStage::GetMatchMaintenance() const {
    if (auto* Own = dynamic_cast<TMatchMaintenance*>(Maintenance()))
        return Own;
    for (const TStage* P : Ancestors())
        if (auto* Held = dynamic_cast<TMatchMaintenance*>(P->Maintenance()))
            return Held;
    const TStageList* List = StageList();
    return &HeldMatchMaintenance(List ? List->TrackingHolder() : nullptr);
}

namespace {

// The fallback structure, made once on first use, for stages whose tree and list give none.
const TGameStructure* StandardGameStructure() {
    static const TGameStructure Standard = [] {
        TGameStructure G;
        G.SetText("45:45");
        return G;
    }();
    return &Standard;
}

} // namespace

// Same search order as GetMatchMaintenance; the result is never null.
const TGameStructure* TStage::GetGameStructure() const {
    if (OwnGameStructure)
        return OwnGameStructure.get();
    for (const TStage* P : Ancestors())
        if (P->OwnGameStructure)
            return P->OwnGameStructure.get();
    const TStageList* List = StageList();
    if (List && List->DefaultGameStructure())
        return List->DefaultGameStructure();
    return StandardGameStructure();
}

// Kinds 1..4 have their own image and any other kind image 0; a selected image is 5 further on, so
// kind 2 selected gives 7.
int TStage::GetTreeImageIndex(bool Selected) const {
    const std::uint8_t Kind = GetKind();
    const int Base = Kind >= 1 && Kind <= 4 ? Kind : 0;
    return Selected ? Base + 5 : Base;
}

// Throws on an empty source or on taking over from itself, before any content moves.
void TStage::TakeOverFrom(TKVTOwner<TStage> Source) {
    if (!Source || Source.get() == this)
        throw EKVTInternalError();
    TakeContent(*Source);
}

// ---------------------------------------------------------------------------------------------

TRoundRobinStage::~TRoundRobinStage() = default;

// The base move runs first and returns early on itself, hence the check here. Table and
// Corrections are moved out, so this stage loses them.
void TRoundRobinStage::MoveContentToRoundRobin(TRoundRobinStage& Target) {
    MoveContentTo(Target);
    if (&Target == this)
        return;
    Target.Rounds = Rounds;
    Target.HighlightTop = HighlightTop;
    Target.HighlightNext = HighlightNext;
    Target.HighlightBottom = HighlightBottom;
    Target.BorrowedStages = BorrowedStages;
    Target.Table = std::move(Table);
    Target.Corrections.TakeFrom(Corrections);
}

// A round-robin's Rounds becomes the knockout round's MatchesPerTie; the reverse move below maps
// them back.
void TRoundRobinStage::MoveContentToKnockoutRound(TKnockoutRoundStage& Target) {
    MoveContentTo(Target);
    Target.MatchesPerTie = Rounds;
}

// Borrowed ids read from file are kept only inside the int16 range and when they name a valid
// stage of the list; the set is rebuilt, so unknown ids disappear, and without a list every id is
// dropped.
void TRoundRobinStage::AfterLoad() {
    TStage::AfterLoad();
    const TStageList* List = StageList();
    TSet Resolved;
    for (std::int32_t Id : BorrowedStages) {
        if (!List || Id < 0 || Id > 0x7FFF)
            continue;
        const TStage* S = List->StageById(static_cast<std::int16_t>(Id));
        if (S->IsValid())
            SetInclude(S->Id(), Resolved);
    }
    BorrowedStages = std::move(Resolved);
}

void TRoundRobinStage::ResolveTeams(const TTeamList& Teams) {
    if (Table)
        ResolveTableTeams(*Table, Teams);
    Corrections.ResolveTeams(Teams);
}

void TRoundRobinStage::FreeOwned() {
    TStage::FreeOwned();
    Corrections.Clear();
    Table.reset();
}

// A team is in use when a table row or a correction refers to it.
bool TRoundRobinStage::UsesTeam(const TTeam* Team) const {
    if (Table && std::any_of(Table->Rows.begin(), Table->Rows.end(),
                             [Team](const TTableRow& Row) { return Row.Team == Team; }))
        return true;
    return Corrections.HasTeam(Team);
}

bool TRoundRobinStage::IncludesStage(const TStage* Stage) const {
    return Stage->IsValid() && SetContains(Stage->Id(), BorrowedStages);
}

void TRoundRobinStage::ShowStandings() {
    UiServices().OpenView(vkStandings, this);
}

void TKnockoutRoundStage::MoveContentToRoundRobin(TRoundRobinStage& Target) {
    MoveContentTo(Target);
    Target.Rounds = MatchesPerTie;
}

void TKnockoutRoundStage::MoveContentToKnockoutRound(TKnockoutRoundStage& Target) {
    MoveContentTo(Target);
    Target.MatchesPerTie = MatchesPerTie;
}

// ---------------------------------------------------------------------------------------------

TStage* AllStagesItem() {
    // The shared "all stages" item, id -1; TranslateStageItems sets its name again from the
    // current translation.
    static TRoundRobinStage Item(nullptr, -1, TranslateKey("itmAllStages"));
    return &Item;
}

void TranslateStageItems() {
    AllStagesItem()->SetShortName(TranslateKey("itmAllStages"));
}

// ---------------------------------------------------------------------------------------------

TStageList::TStageList(TTournament* Tournament) : TItemList(Tournament) {}

// Stages are made only by NewStage with a kind, so the generic creation path throws.
TKVTOwner<TItem> TStageList::CreateItem() {
    throw EKVTInternalError();
}

// A stage is in use when it has matches or another stage of the list borrows it.
bool TStageList::IsUsed(const TItem* Item) const {
    const auto* Used = dynamic_cast<const TStage*>(Item);
    if (!Used || !Used->IsValid())
        return false;
    if (Used->Matches().Count() > 0)
        return true;
    for (int I = 0; I < Count(); ++I)
        if (Stage(I)->IncludesStage(Used))
            return true;
    return false;
}

// An unknown kind gives nullptr; CreateStage passes that on, ChangeKind throws.
TKVTOwner<TStage> TStageList::NewStage(std::uint8_t Kind) {
    switch (Kind) {
    case skPlayOff:
        return MakeKVT<TPlayOffStage>(this);
    case skRoundRobin:
        return MakeKVT<TRoundRobinStage>(this);
    case skKnockoutRound:
        return MakeKVT<TKnockoutRoundStage>(this);
    case skVirtual:
        return MakeKVT<TVirtualStage>(this);
    case skMatchDay:
        return MakeKVT<TMatchDayStage>(this);
    default:
        return nullptr;
    }
}

TStage* TStageList::CreateStage(std::uint8_t Kind) {
    TKVTOwner<TStage> Stage = NewStage(Kind);
    return Stage ? AppendStage(std::move(Stage)) : nullptr;
}

// The list assigns a fresh id, so any id the stage held is replaced.
TStage* TStageList::AppendStage(TKVTOwner<TStage> Stage) {
    if (!Stage)
        throw EKVTInternalError();
    TStage* S = Stage.get();
    S->SetOwner(this);
    S->SetId(NewId());
    Add(TKVTOwner<TKVTObject>(Stage.release()));
    Reindex();
    return S;
}

// The new stage takes Old's index; after extraction Old is only compared, as children are
// repointed and then Replace updates references elsewhere. Throws when Old is not in the list or
// the kind is unknown, before anything changes.
TStage* TStageList::ChangeKind(TStage* Old, std::uint8_t Kind,
                               const std::function<void(TStage*, TStage*)>& Replace) {
    const int Index = IndexOfItem(Old);
    if (Index < 0)
        throw EKVTInternalError();
    TKVTOwner<TStage> New = NewStage(Kind);
    if (!New)
        throw EKVTInternalError();
    TStage* Result = New.get();
    TKVTOwner<TStage> Taken(static_cast<TStage*>(Extract(Index).release()));
    Insert(Index, std::move(New));
    Result->TakeContent(*Taken);
    // Children and every other reference must never keep pointing at the stage that goes.
    for (int I = 0; I < Count(); ++I)
        if (Stage(I)->Parent() == Old)
            Stage(I)->SetParent(Result);
    if (Replace)
        Replace(Old, Result);
    return Result;
}

// Stages of another list, invalid stages and matches without a stage are left out.
void TStageList::RebuildMatchLists(const TMatchList& AllMatches) {
    for (int I = 0; I < Count(); ++I)
        Stage(I)->Matches().Clear();
    for (int I = 0; I < AllMatches.Count(); ++I) {
        TMatch* M = AllMatches.Match(I);
        TStage* S = M->Stage;
        if (S && S->IsValid() && S->Owner() == this)
            S->Matches().Add(M);
    }
}

int TStageList::CountRoundRobinStages() const {
    int N = 0;
    for (int I = 0; I < Count(); ++I)
        N += Stage(I)->IsRoundRobin() ? 1 : 0;
    return N;
}

// A valid stage gives itself and its descendants; a null or invalid one gives every stage whose
// Secondary is 0.
void TStageList::GetStageSet(const TStage* Stage, TSet& Set) const {
    // A stage of another document would hand out ids that mean other stages here.
    if (Stage && Stage->IsValid() && IndexOfItem(Stage) < 0)
        throw EKVTInternalError();
    if (Stage && Stage->IsValid()) {
        Stage->AddWithDescendants(Set);
        return;
    }
    SetClear(Set);
    for (int I = 0; I < Count(); ++I)
        if (this->Stage(I)->Secondary == 0)
            SetInclude(this->Stage(I)->Id(), Set);
}

// First pass: a parent that is valid but not in this list is dropped.
void TStageList::RepairTree() {
    const int N = Count();
    for (int I = 0; I < N; ++I) {
        TStage* S = Stage(I);
        if (S->Parent()->IsValid() && IndexOfItem(S->Parent()) < 0)
            S->SetParent(nullptr);
    }
    // A stage that meets itself within N steps up is in a cycle: it goes to the top, which
    // opens the cycle for the others.
    for (int I = 0; I < N; ++I) {
        TStage* S = Stage(I);
        const TStage* P = S->Parent();
        // At most N steps, so a walk from a stage hanging below a cycle it is not part of still
        // ends.
        for (int Step = 0; Step < N && P->IsValid(); ++Step, P = P->Parent())
            if (P == S) {
                S->SetParent(nullptr);
                break;
            }
    }
    // Parents first; among the stages ready at a time the earliest in the list goes first.
    std::vector<TStage*> Order;
    std::vector<bool> Placed(N, false);
    // Each round places the earliest unplaced stage whose parent is placed or invalid. For [C
    // (parent A), A, B (parent A)] the order is A, C, B. A round that places nothing means a cycle
    // remains, which throws.
    while (static_cast<int>(Order.size()) < N) {
        const std::size_t Before = Order.size();
        for (int I = 0; I < N; ++I) {
            if (Placed[I])
                continue;
            TStage* S = Stage(I);
            const TStage* P = S->Parent();
            if (P->IsValid() && !Placed[IndexOfItem(P)])
                continue;
            Placed[I] = true;
            Order.push_back(S);
            break;
        }
        if (Order.size() == Before)
            throw EKVTInternalError();
    }
    for (int I = 0; I < N; ++I)
        Move(IndexOf(Order[I]), I);
    Reindex();
}

void TStageList::ResolveTeams(const TTeamList& Teams) {
    for (int I = 0; I < Count(); ++I)
        if (auto* R = dynamic_cast<TRoundRobinStage*>(Stage(I)))
            R->ResolveTeams(Teams);
}

void TStageList::SetInherited(const TKVTObject* TrackingHolder,
                              const TGameStructure* GameStructure) {
    FTrackingHolder = TrackingHolder;
    FGameStructure = GameStructure;
}

// A parent later in the list yields -1, so that stage's node sits at the top level.
std::vector<TStageTreeEntry> TStageList::FillTreeNodes() const {
    std::vector<TStageTreeEntry> Entries;
    for (int I = 0; I < Count(); ++I) {
        TStage* S = Stage(I);
        int ParentIndex = -1;
        if (S->Parent()->IsValid()) {
            const int P = IndexOfItem(S->Parent());
            ParentIndex = P < I ? P : -1; // a parent later in the list has no node yet
        }
        Entries.push_back({S, ParentIndex, S->GetTreeImageIndex(false)});
    }
    return Entries;
}

// Every stage must appear exactly once; this is checked before anything moves, so a bad list
// leaves order and parents unchanged.
void TStageList::ReadTreeNodes(const std::vector<std::pair<TStage*, TStage*>>& StagesAndParents) {
    if (static_cast<int>(StagesAndParents.size()) != Count())
        throw EKVTInternalError();
    std::vector<bool> Seen(Count(), false);
    for (const auto& [S, Parent] : StagesAndParents) {
        const int Index = IndexOfItem(S);
        if (Index < 0 || Seen[Index])
            throw EKVTInternalError();
        Seen[Index] = true;
    }
    for (int I = 0; I < Count(); ++I) {
        Move(IndexOfItem(StagesAndParents[I].first), I);
        StagesAndParents[I].first->SetParent(StagesAndParents[I].second);
    }
    Reindex();
}

// A missing or null selection picks the first entry; an empty list leaves Selected as TListFill
// starts it.
TListFill TStageList::FillComboBox(const TStage* Selected) const {
    TListFill Fill;
    for (int I = 0; I < Count(); ++I) {
        Fill.Entries.push_back({Stage(I)->GetPath(), Stage(I), 0});
        if (Stage(I) == Selected)
            Fill.Selected = I;
    }
    if (Fill.Selected < 0 && !Fill.Entries.empty())
        Fill.Selected = 0;
    return Fill;
}

TListFill TStageList::FillComboBoxWithFirst(TItem* First, const TStage* Selected) const {
    TListFill Fill;
    Fill.Entries.push_back({First->ShortName(), First, 0});
    Fill.Selected = 0;
    for (int I = 0; I < Count(); ++I) {
        Fill.Entries.push_back({Stage(I)->GetPath(), Stage(I), 0});
        if (Stage(I) == Selected)
            Fill.Selected = I + 1;
    }
    return Fill;
}

// Clears Set first, so it ends holding exactly the list's ids.
void ItemListToSet(const TItemList& List, TSet& Set) {
    SetClear(Set);
    for (int I = 0; I < List.Count(); ++I)
        SetInclude(List.Item(I)->Id(), Set);
}
