#pragma once
// The stage tree of a tournament: play-offs, round robins, knockout rounds, virtual stages
// and match days, nested; every match belongs to one stage.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/IntSet.h"
#include "model/Items.h"
#include "model/Maintenance.h"
#include "model/Tables.h"

class TGameStructure;
class TMatchList;
class TStageList;
class TTeam;
class TTeamList;

constexpr std::uint8_t skPlayOff = 0;
constexpr std::uint8_t skRoundRobin = 1;
constexpr std::uint8_t skKnockoutRound = 2;
constexpr std::uint8_t skVirtual = 3;
constexpr std::uint8_t skMatchDay = 4;

class TPlayOffStage;
class TRoundRobinStage;
class TKnockoutRoundStage;
class TVirtualStage;
class TMatchDayStage;

class TStage : public TItem {
public:
    explicit TStage(TItemList* Owner = nullptr);
    TStage(TItemList* Owner, std::int16_t Id, const std::string& Name);
    ~TStage() override;

    // The typed null stage (id -1, "?"): the parent of every top-level stage.
    static TStage* Null();

    virtual std::uint8_t GetKind() const = 0;
    virtual bool UsesTeam(const TTeam*) const { return false; }
    virtual bool IncludesStage(const TStage*) const { return false; }
    // Opens the stage's editor; true when it closed with the changes accepted.
    virtual bool Edit();
    virtual void ShowStandings() {}
    // This stage takes over the whole content of Source (double dispatch on both kinds).
    virtual void TakeContent(TStage& Source) = 0;
    virtual void MoveContentToPlayOff(TPlayOffStage& Target);
    virtual void MoveContentToRoundRobin(TRoundRobinStage& Target);
    virtual void MoveContentToKnockoutRound(TKnockoutRoundStage& Target);
    virtual void MoveContentToVirtual(TVirtualStage& Target);
    virtual void MoveContentToMatchDay(TMatchDayStage& Target);

    // Turns the raw parent id into a reference through the owning stage list.
    void AfterLoad() override;
    void CreateMaintenance() override;
    void ShowMaintenance() override;
    void FreeOwned() override;
    // The match list view preset to the stage.
    void ShowMatches();

    TStageList* StageList() const;
    // The null stage for a top-level stage.
    TStage* Parent() const;
    // Null or the null stage make the stage top-level.
    void SetParent(TStage* Parent);
    // The path from the outermost ancestor down: "A. B. C".
    std::string GetPath() const;
    // The number of valid ancestors.
    int GetDepth() const;
    // Set := the stage and every stage of the owning list below it.
    void AddWithDescendants(TSet& Set) const;
    // The nearest tracking record up the path, else the tournament's match record.
    TMatchMaintenance* GetMatchMaintenance() const;
    // The nearest own game structure up the path, else the tournament's default; never null.
    const TGameStructure* GetGameStructure() const;
    // Kinds 1..4 give 1..4, any other 0; selected adds 5.
    int GetTreeImageIndex(bool Selected) const;
    bool IsRoundRobin() const { return GetKind() == skRoundRobin; }
    // TakeContent(Source), then Source is freed.
    void TakeOverFrom(TKVTOwner<TStage> Source);

    // This stage's matches, listed not owned; rebuilt by TStageList::RebuildMatchLists.
    TMatchList& Matches() const { return *FMatches; }

    std::uint8_t Secondary = 0;
    std::int16_t RawParentId = -1; // the parent's id read from a file, until resolved
    std::unique_ptr<TGameStructure> OwnGameStructure;

protected:
    // The content every kind has.
    void MoveContentTo(TStage& Target);

private:
    // The valid ancestors, nearest first; bounded, so a damaged tree cannot loop.
    std::vector<const TStage*> Ancestors() const;

    TStage* FParent = nullptr; // null for a top-level stage
    std::unique_ptr<TMatchList> FMatches;
};

class TPlayOffStage : public TStage {
public:
    using TStage::TStage;
    std::uint8_t GetKind() const override { return skPlayOff; }
    int GetImageIndex() const override { return 31; }
    void TakeContent(TStage& Source) override { Source.MoveContentToPlayOff(*this); }
};

class TRoundRobinStage : public TStage {
public:
    using TStage::TStage;
    ~TRoundRobinStage() override;

    std::uint8_t GetKind() const override { return skRoundRobin; }
    int GetImageIndex() const override { return 32; }
    void TakeContent(TStage& Source) override { Source.MoveContentToRoundRobin(*this); }
    void MoveContentToRoundRobin(TRoundRobinStage& Target) override;
    void MoveContentToKnockoutRound(TKnockoutRoundStage& Target) override;
    // Resolves the parent and the borrowed stages; ids that name no stage are dropped.
    void AfterLoad() override;
    void FreeOwned() override;
    bool UsesTeam(const TTeam* Team) const override;
    bool IncludesStage(const TStage* Stage) const override;
    void ShowStandings() override;

    // The teams of the stored table and of the corrections; runs after the team list is read.
    void ResolveTeams(const TTeamList& Teams);

    std::uint8_t Rounds = 1; // meetings of each pair
    std::uint8_t HighlightTop = 0;
    std::uint8_t HighlightNext = 0;
    std::uint8_t HighlightBottom = 0;
    TSet BorrowedStages;           // ids of the stages whose results count here too
    std::unique_ptr<TTable> Table; // the table entered by hand, null when none
    TCorrectionList Corrections;
};

class TKnockoutRoundStage : public TStage {
public:
    using TStage::TStage;
    std::uint8_t GetKind() const override { return skKnockoutRound; }
    int GetImageIndex() const override { return 50; }
    void TakeContent(TStage& Source) override { Source.MoveContentToKnockoutRound(*this); }
    void MoveContentToRoundRobin(TRoundRobinStage& Target) override;
    void MoveContentToKnockoutRound(TKnockoutRoundStage& Target) override;

    std::uint8_t MatchesPerTie = 1;
};

class TVirtualStage : public TStage {
public:
    using TStage::TStage;
    std::uint8_t GetKind() const override { return skVirtual; }
    int GetImageIndex() const override { return 51; }
    void TakeContent(TStage& Source) override { Source.MoveContentToVirtual(*this); }
};

class TMatchDayStage : public TStage {
public:
    using TStage::TStage;
    std::uint8_t GetKind() const override { return skMatchDay; }
    int GetImageIndex() const override { return 52; }
    void TakeContent(TStage& Source) override { Source.MoveContentToMatchDay(*this); }
};

// The item standing for every stage in filters and selectors (id -1, "itmAllStages").
TStage* AllStagesItem();
// Names the all-stages item once the translations are loaded.
void TranslateStageItems();

// One entry of the stage tree as a tree control shows it.
struct TStageTreeEntry {
    TStage* Stage = nullptr;
    int ParentIndex = -1; // index of the parent's entry, -1 at the top
    int ImageIndex = 0;
};

// The stages of a tournament in tree order: every parent before its children.
class TStageList : public TItemList {
public:
    explicit TStageList(TTournament* Tournament);

    // Stages are made by kind; this raises EKVTInternalError.
    TKVTOwner<TItem> CreateItem() override;
    TItem* NullItem() const override { return TStage::Null(); }
    // There is no "nobody" stage: every negative id gives the null stage.
    TItem* SpecialItem(std::int16_t) const override { return TStage::Null(); }
    // A match lies in the stage, or some stage borrows its results.
    bool IsUsed(const TItem* Item) const override;

    TStage* Stage(int Index) const { return static_cast<TStage*>(Item(Index)); }
    // A stage found by id; the null stage for an id that names none (while loading only).
    TStage* StageById(std::int16_t Id) const { return static_cast<TStage*>(ItemById(Id)); }

    // A new stage of the kind for this list, not added to it; null for an unknown kind.
    TKVTOwner<TStage> NewStage(std::uint8_t Kind);
    // A new stage of the kind appended to the list with a new id; null for an unknown kind.
    TStage* CreateStage(std::uint8_t Kind);
    // Appends a stage at the end of the tree order with a new id.
    TStage* AppendStage(TKVTOwner<TStage> Stage);
    // Replaces the stage by a new one of the kind that takes over its whole content (id
    // included), in its place in the list; children follow. Replace runs once the new stage
    // holds the content and before the old one is freed: it moves every other reference of
    // the document to the new stage. Returns the new stage.
    TStage* ChangeKind(TStage* Old, std::uint8_t Kind,
                       const std::function<void(TStage* Old, TStage* New)>& Replace = {});

    // Clears every stage's match list, then lists every match in its stage, in list order.
    void RebuildMatchLists(const TMatchList& AllMatches);
    int CountRoundRobinStages() const;
    // For a valid stage the stage and its descendants; otherwise every stage not marked
    // secondary. EKVTInternalError for a valid stage that is not in this list.
    void GetStageSet(const TStage* Stage, TSet& Set) const;
    // After a load: parents in a cycle become top-level, then the list is put in tree order
    // (parents first, otherwise keeping the order) and reindexed.
    void RepairTree();
    void ResolveTeams(const TTeamList& Teams);

    // What the stages inherit when neither they nor their ancestors carry their own: the
    // tracking record the options object holds and the options' default game structure.
    void SetInherited(const TKVTObject* TrackingHolder, const TGameStructure* GameStructure);
    const TKVTObject* TrackingHolder() const { return FTrackingHolder; }
    const TGameStructure* DefaultGameStructure() const { return FGameStructure; }

    // Tree control content in list order.
    std::vector<TStageTreeEntry> FillTreeNodes() const;
    // The list refilled in the given order after the user rearranged the tree; each stage
    // gets the given parent (null: top level). Every stage of the list must be given once.
    void ReadTreeNodes(const std::vector<std::pair<TStage*, TStage*>>& StagesAndParents);
    // Combo box content: every stage's path, the stage selected (else entry 0).
    TListFill FillComboBox(const TStage* Selected) const;
    TListFill FillComboBoxWithFirst(TItem* First, const TStage* Selected) const;

private:
    const TKVTObject* FTrackingHolder = nullptr;
    const TGameStructure* FGameStructure = nullptr;
};

// The ids of every item of the list.
void ItemListToSet(const TItemList& List, TSet& Set);
