/*
 * Tests the stage list: tree paths and depths, stage sets, inherited game structure and
 * maintenance, kind changes that keep a stage's content, use by matches and borrowers, repair
 * after loading, tree rearranging with list fills, and editing through the UI services. Each test
 * fills the fixture's list with the Add helpers. It then checks results as strings from Names and
 * Order, or by comparing pointers directly.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "model/Errors.h"
#include "model/GameStructure.h"
#include "model/Maintenance.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/UiServices.h"

namespace {

// Each test gets a fresh fixture, so the stage and team lists, created with null owners, start
// empty.
struct TStagesTest : ::testing::Test {
    // Kind must be one that CreateStage accepts, because the result is dereferenced straight away.
    TStage* Add(std::uint8_t Kind, const std::string& Name, TStage* Parent = nullptr) {
        TStage* S = Stages.CreateStage(Kind);
        S->SetShortName(Name);
        S->SetParent(Parent);
        return S;
    }
    // The cast relies on CreateStage(skRoundRobin) returning a TRoundRobinStage.
    TRoundRobinStage* AddRoundRobin(const std::string& Name, TStage* Parent = nullptr) {
        return static_cast<TRoundRobinStage*>(Add(skRoundRobin, Name, Parent));
    }
    // Names follows the set's own iteration order, not list order, and finds each id's stage by a
    // linear scan; ids with no stage add nothing.
    std::string Names(const TSet& Set) const {
        std::string S;
        for (std::int32_t Id : Set)
            for (int I = 0; I < Stages.Count(); ++I)
                if (Stages.Stage(I)->Id() == Id)
                    S += Stages.Stage(I)->ShortName() + " ";
        return S;
    }
    // A "!" follows any stage whose stored ListIndex differs from its position, so each expected
    // string also checks the indices.
    std::string Order() const {
        std::string S;
        for (int I = 0; I < Stages.Count(); ++I)
            S += Stages.Stage(I)->ShortName() + (Stages.Stage(I)->ListIndex() == I ? " " : "! ");
        return S;
    }

    TStageList Stages{nullptr};
    TTeamList Teams{nullptr};
};

} // namespace

TEST_F(TStagesTest, PathsDepthsAndDescendants) {
    TStage* A = Add(skPlayOff, "A");
    TStage* B = Add(skRoundRobin, "B", A);
    TStage* C = Add(skMatchDay, "C", B);
    TStage* D = Add(skVirtual, "D");
    Add(skMatchDay, "E", A);
    EXPECT_EQ(C->GetPath(), "A. B. C");
    EXPECT_EQ(D->GetPath(), "D");
    EXPECT_EQ(C->GetDepth(), 2);
    EXPECT_EQ(A->GetDepth(), 0);
    // A top-level stage's parent is the TStage::Null() sentinel, not nullptr.
    EXPECT_EQ(A->Parent(), TStage::Null());

    TSet Set;
    Stages.GetStageSet(A, Set);
    EXPECT_EQ(Names(Set), "A B C E ");
    // The second call yields only "B C ", so GetStageSet replaces the set's content rather than
    // adding to it.
    Stages.GetStageSet(B, Set);
    EXPECT_EQ(Names(Set), "B C ");

    // The all-stages item and the null stage take every stage not marked itself.
    A->Secondary = 1;
    C->Secondary = 1;
    // Both arguments give B, D and E: every stage except A and C, whose Secondary is 1.
    for (const TStage* All : {AllStagesItem(), TStage::Null()}) {
        Stages.GetStageSet(All, Set);
        EXPECT_EQ(Names(Set), "B D E ");
    }
    EXPECT_EQ(AllStagesItem()->Id(), -1);
    EXPECT_EQ(Stages.CountRoundRobinStages(), 1);
}

TEST_F(TStagesTest, InheritedGameStructureAndTracking) {
    TStage* A = Add(skPlayOff, "A");
    TStage* B = Add(skRoundRobin, "B", A);
    TStage* C = Add(skMatchDay, "C", B);
    // With nothing inherited set up, a stage with no own structure reports "45:45".
    EXPECT_EQ(C->GetGameStructure()->GetText(), "45:45");

    TGameStructure Default;
    Default.SetText("40:40");
    TKVTObject Options;
    auto Tour = std::make_unique<TTournamentMaintenance>();
    const TMatchMaintenance* TourMatch = &Tour->Match;
    Options.SetMaintenance(std::move(Tour));
    // None of A, B or C has its own structure or maintenance yet, so C falls back to Default and
    // to the tournament's match maintenance.
    Stages.SetInherited(&Options, &Default);
    EXPECT_EQ(C->GetGameStructure(), &Default);
    EXPECT_EQ(C->GetMatchMaintenance(), TourMatch);

    // Once ancestor A owns both, descendants resolve to A's before reaching the inherited
    // defaults.
    A->OwnGameStructure = std::make_unique<TGameStructure>();
    A->OwnGameStructure->SetText("45:45+15:15+%");
    A->CreateMaintenance();
    EXPECT_EQ(C->GetGameStructure(), A->OwnGameStructure.get());
    EXPECT_EQ(C->GetMatchMaintenance(), A->Maintenance());
    // C's own maintenance applies only to C; B still resolves to A's.
    C->CreateMaintenance();
    EXPECT_EQ(C->GetMatchMaintenance(), C->Maintenance());
    EXPECT_EQ(B->GetMatchMaintenance(), A->Maintenance());
}

TEST_F(TStagesTest, KindChangeMovesTheContent) {
    struct Case {
        std::uint8_t From, To;
        int Rounds, PerTie; // expected in the new stage, -1 where the kind has no such field
    } Cases[] = {
        {skRoundRobin, skRoundRobin, 3, -1},       {skRoundRobin, skKnockoutRound, -1, 3},
        {skKnockoutRound, skKnockoutRound, -1, 2}, {skKnockoutRound, skRoundRobin, 2, -1},
        {skRoundRobin, skVirtual, -1, -1},         {skMatchDay, skRoundRobin, 1, -1},
    };
    // The round-robin correction below needs Teams.Team(0) to exist.
    Teams.AddNew("Alpha");
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.From) + " -> " + std::to_string(C.To));
        // Clearing the list makes every case start from the same four stages.
        Stages.FreeAll();
        TStage* Top = Add(skPlayOff, "Top");
        TStage* Old = Add(C.From, "Old", Top);
        TStage* Child = Add(skMatchDay, "Child", Old);
        TRoundRobinStage* Borrower = AddRoundRobin("Borrower");
        // Borrower's reference to Old checks that the borrowed set follows the replacement stage.
        SetInclude(Old->Id(), Borrower->BorrowedStages);
        Old->SetText("note");
        Old->Secondary = 1;
        Old->OwnGameStructure = std::make_unique<TGameStructure>();
        Old->OwnGameStructure->SetText("40:40");
        Old->CreateMaintenance();
        static_cast<TStageMaintenance*>(Old->Maintenance())->TrackTime = 1;
        // The match lives on the stack, so New's match list is cleared at the end of each pass
        // before Match goes out of scope.
        TMatch Match(nullptr);
        Old->Matches().Add(&Match);
        if (auto* R = dynamic_cast<TRoundRobinStage*>(Old)) {
            R->Rounds = 3;
            R->HighlightTop = 2;
            R->BorrowedStages = {Top->Id()};
            R->Table = std::make_unique<TTable>(1);
            auto Correction = std::make_unique<TTableCorrection>();
            Correction->Team = Teams.Team(0);
            R->Corrections.AddCorrection(std::move(Correction));
        }
        if (auto* K = dynamic_cast<TKnockoutRoundStage*>(Old))
            K->MatchesPerTie = 2;
        const std::int16_t Id = Old->Id();

        TStage* Replaced = nullptr;
        // ChangeKind passes the old and new stage to the callback; the test records the new one to
        // compare with the return value.
        TStage* New = Stages.ChangeKind(Old, C.To, [&](TStage* From, TStage* To) {
            EXPECT_EQ(From, Old);
            Replaced = To;
        });
        EXPECT_EQ(Replaced, New);
        EXPECT_EQ(New->GetKind(), C.To);
        // The replacement takes Old's slot, and the lack of any "!" shows its ListIndex is kept.
        EXPECT_EQ(Order(), "Top Old Child Borrower ");
        EXPECT_EQ(New->Id(), Id);
        EXPECT_EQ(New->Text(), "note");
        EXPECT_EQ(New->Secondary, 1);
        EXPECT_EQ(New->Parent(), Top);
        EXPECT_EQ(Child->Parent(), New);
        // Child's path now passes through New, which kept the name "Old".
        EXPECT_EQ(Child->GetPath(), "Top. Old. Child");
        ASSERT_TRUE(New->OwnGameStructure);
        EXPECT_EQ(New->OwnGameStructure->GetText(), "40:40");
        auto* Tracking = dynamic_cast<const TStageMaintenance*>(New->Maintenance());
        ASSERT_NE(Tracking, nullptr);
        EXPECT_EQ(Tracking->TrackTime, 1);
        ASSERT_EQ(New->Matches().Count(), 1);
        EXPECT_EQ(New->Matches().Items(0), &Match);
        EXPECT_TRUE(Borrower->IncludesStage(New));

        auto* R = dynamic_cast<TRoundRobinStage*>(New);
        auto* K = dynamic_cast<TKnockoutRoundStage*>(New);
        // Counts carry across kinds: round-robin Rounds 3 becomes MatchesPerTie 3, MatchesPerTie 2
        // becomes Rounds 2, and a match day turned into a round-robin gets Rounds 1.
        EXPECT_EQ(R ? R->Rounds : -1, C.Rounds);
        EXPECT_EQ(K ? K->MatchesPerTie : -1, C.PerTie);
        // Round-robin-only fields are checked only when the source was a round-robin too.
        if (R && C.From == skRoundRobin) {
            EXPECT_EQ(R->HighlightTop, 2);
            EXPECT_EQ(R->BorrowedStages, TSet{Top->Id()});
            EXPECT_NE(R->Table, nullptr);
            EXPECT_EQ(R->Corrections.Count(), 1);
            EXPECT_TRUE(R->UsesTeam(Teams.Team(0)));
        }
        New->Matches().Clear();
    }
    // An unknown kind throws in ChangeKind. CreateStage(5) and NewStage(255) return nullptr, and
    // CreateItem throws.
    EXPECT_THROW(Stages.ChangeKind(Stages.Stage(0), 9), EKVTInternalError);
    EXPECT_EQ(Stages.CreateStage(5), nullptr);
    EXPECT_EQ(Stages.NewStage(255), nullptr);
    EXPECT_THROW(Stages.CreateItem(), EKVTInternalError);
}

TEST_F(TStagesTest, UseByMatchesAndBorrowers) {
    TStage* A = Add(skMatchDay, "A");
    TStage* B = Add(skMatchDay, "B");
    TRoundRobinStage* R = AddRoundRobin("R");
    // A stage counts as used once a round-robin borrows it or it holds matches.
    EXPECT_FALSE(Stages.IsUsed(A));
    SetInclude(A->Id(), R->BorrowedStages);
    EXPECT_TRUE(Stages.IsUsed(A));
    EXPECT_FALSE(Stages.IsUsed(TStage::Null()));

    // Shares ownership keeps the list from owning the stack-allocated matches.
    TMatchList All(nullptr, TListOwnership::Shares);
    TMatch M1(nullptr), M2(nullptr), Loose(nullptr);
    M1.Stage = B;
    M2.Stage = B;
    Loose.Stage = TStage::Null();
    for (TMatch* M : {&M1, &Loose, &M2})
        All.Add(M);
    // Matches are spread by their Stage field and keep their list order, so M2 lands second in B.
    // Loose, tied to the null stage, goes to no listed stage.
    Stages.RebuildMatchLists(All);
    EXPECT_TRUE(Stages.IsUsed(B));
    ASSERT_EQ(B->Matches().Count(), 2);
    EXPECT_EQ(B->Matches().Items(1), &M2);
    EXPECT_EQ(R->Matches().Count(), 0);
}

TEST_F(TStagesTest, LoadResolvesAndRepairsTheTree) {
    // As read from a file: children before parents, a cycle, a missing parent and a
    // borrowed stage that does not exist.
    TStage* Child = Add(skMatchDay, "Child");
    TStage* Top = Add(skPlayOff, "Top");
    TStage* X = Add(skVirtual, "X");
    TStage* Y = Add(skVirtual, "Y");
    TStage* Lost = Add(skVirtual, "Lost");
    TRoundRobinStage* R = AddRoundRobin("R");
    // RawParentId holds ids as read from a file; AfterLoad resolves them, which needs the id hash
    // built before the call and freed after it.
    Child->RawParentId = Top->Id();
    X->RawParentId = Y->Id();
    Y->RawParentId = X->Id();
    Lost->RawParentId = 77;
    R->RawParentId = R->Id();
    R->BorrowedStages = {77, X->Id(), -5};
    Stages.BuildIdHash();
    Stages.AfterLoad();
    Stages.FreeIdHash();
    Stages.RepairTree();

    // Repair puts Top before its child Child and breaks the X/Y cycle by making X top-level. Lost,
    // with unknown parent 77, and R, its own parent, also become top-level.
    EXPECT_EQ(Order(), "Top Child X Y Lost R ");
    EXPECT_EQ(X->Parent(), TStage::Null());
    EXPECT_EQ(Y->Parent(), X);
    EXPECT_EQ(Child->Parent(), Top);
    EXPECT_EQ(Lost->Parent(), TStage::Null());
    EXPECT_EQ(R->Parent(), TStage::Null());
    // The unknown ids 77 and -5 are dropped; only the existing X remains.
    EXPECT_EQ(R->BorrowedStages, TSet{X->Id()});
    TSet Set;
    Stages.GetStageSet(Top, Set);
    EXPECT_EQ(Names(Set), "Child Top ");
    Stages.GetStageSet(X, Set);
    EXPECT_EQ(Names(Set), "X Y ");
}

TEST_F(TStagesTest, RearrangedTreeAndControlContent) {
    TStage* A = Add(skPlayOff, "A");
    TStage* B = Add(skRoundRobin, "B");
    TStage* C = Add(skKnockoutRound, "C");
    // Each pair is a stage and its new parent, listed in the new order; both list order and
    // parents are rewritten.
    Stages.ReadTreeNodes({{B, nullptr}, {C, B}, {A, C}});
    EXPECT_EQ(Order(), "B C A ");
    EXPECT_EQ(A->GetPath(), "B. C. A");
    const auto Tree = Stages.FillTreeNodes();
    ASSERT_EQ(Tree.size(), 3u);
    // A, at index 2, records its parent C by C's index, 1.
    EXPECT_EQ(Tree[2].ParentIndex, 1);
    EXPECT_EQ(Tree[1].ImageIndex, 2);
    EXPECT_EQ(B->GetTreeImageIndex(true), 6);
    EXPECT_EQ(A->GetTreeImageIndex(true), 5);

    // A stage listed twice throws, and the next check shows the earlier order was left unchanged.
    EXPECT_THROW(Stages.ReadTreeNodes({{B, nullptr}, {B, nullptr}, {A, nullptr}}),
                 EKVTInternalError);
    EXPECT_EQ(Order(), "B C A ");

    // The first item takes entry 0 and the three stages follow with full paths, so A at list index
    // 2 is entry 3 and selected.
    const TListFill Fill = Stages.FillComboBoxWithFirst(AllStagesItem(), A);
    ASSERT_EQ(Fill.Entries.size(), 4u);
    EXPECT_EQ(Fill.Entries[3].Text, "B. C. A");
    EXPECT_EQ(Fill.Selected, 3);
    EXPECT_EQ(Stages.FillComboBox(TStage::Null()).Selected, 0);
}

TEST_F(TStagesTest, EditGoesThroughTheUiServices) {
    // The recorder overrides only EditStage, capturing the object passed and reporting success.
    struct TRecorder : TSilentUiServices {
        bool EditStage(TKVTObject* Stage) override {
            Edited = Stage;
            return true;
        }
        TKVTObject* Edited = nullptr;
    } Recorder;
    // The services are reset after Edit so that nothing keeps pointing at Recorder once it goes
    // out of scope.
    SetUiServices(&Recorder);
    TStage* A = Add(skVirtual, "A");
    EXPECT_TRUE(A->Edit());
    SetUiServices(nullptr);
    EXPECT_EQ(Recorder.Edited, A);
}
