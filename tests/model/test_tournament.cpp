/*
 * Tests the tournament document against a fake file format and a recording UI. The fixture
 * installs both as global services in its constructor and removes them in its destructor, so each
 * test sees only its own writes, errors, refreshes and view moves. FillCup plays the part of a
 * file reader, leaving raw ids and id hashes for the load to resolve. The tests cover loading and
 * failed loads, saving and the data file version, commits and the unsaved-changes flag, match
 * deletion, stage replacement, the tree, the caption, stored tables and user statistic deletion.
 */
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "fileformat/FileErrors.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "stats/Standings.h"

namespace {

// Reads "files" made by functions and records every write.
struct TFakeFormat : TTournamentFileFormat {
    // A snapshot of one Write call, taken before any failure is thrown, so failed writes are
    // listed too.
    struct TWrite {
        std::string FileName;
        std::string Name;
        int StageMatches; // entries of the first stage's match list when written
    };
    // Maps a file name to the function that fills the document; any name not in the map throws
    // EKVTUnknownFileVersion, which is how "missing.kvt" fails.
    std::map<std::string, std::function<void(TTournament&)>> Files;
    std::vector<TWrite> Writes;
    bool FailWrites = false;

    void Read(const std::string& FileName, TTournament& Into) override {
        auto File = Files.find(FileName);
        if (File == Files.end())
            throw EKVTUnknownFileVersion(FileName);
        File->second(Into);
    }
    void Write(const TTournament& T, const std::string& FileName) override {
        // -1 marks a document without stages; otherwise the count shows whether a match was
        // detached from its stage before the write.
        const int StageMatches = T.Stages().Count() ? T.Stages().Stage(0)->Matches().Count() : -1;
        Writes.push_back({FileName, T.Name(), StageMatches});
        // Recording comes first so a failing write still shows what the document tried to store.
        if (FailWrites)
            throw EKVTError(MakeLTextParams("msgCannotWriteFile", FileName));
    }
};

// Answers every confirmation with yes, so DeleteWithConfirmation goes ahead, and counts or records
// every other call for the tests to check.
struct TRecordingUi : TSilentUiServices {
    int Refreshes = 0;
    std::vector<std::string> Errors;
    std::vector<TKVTObject*> Closed;
    std::vector<std::pair<TKVTObject*, TKVTObject*>> Moved;

    bool Confirm(const std::string&) override { return true; }
    void ShowError(const std::string& Text) override { Errors.push_back(Text); }
    void RefreshViews() override { ++Refreshes; }
    void CloseViews(TKVTObject* Obj) override { Closed.push_back(Obj); }
    void MoveViews(TKVTObject* From, TKVTObject* To) override { Moved.push_back({From, To}); }
};

// What a reader leaves behind: items with their ids and hashes, matches with raw ids.
// Two matches, entered latest first, both at the stadium "Arena" in the city "Town".
void FillCup(TTournament& T) {
    T.SetName("Cup");
    // Version 8 lets the save tests see the version move to NewestDataFileVersion, or stay put
    // when the write fails.
    T.SetDataFileVersion(8);
    auto* Smith = static_cast<TPlayer*>(T.Players().AddNew("Smith"));
    Smith->SetFirstName("John");
    Smith->SetLastName("Smith");
    T.Players().AddNew("Jones");
    T.Teams().AddNew("Lions");
    T.Teams().AddNew("Tigers");
    T.Teams().AddNew("Bears");
    T.Referees().AddNew("Ref");
    T.Cities().AddNew("Town");
    auto* Arena = static_cast<TStadium*>(T.Stadiums().AddNew("Arena"));
    // The stadium's parent is city index 0, which the load turns into a pointer to "Town".
    Arena->ParentRef = MakeLocationRef(lrCities, 0);
    auto* Group = static_cast<TRoundRobinStage*>(T.Stages().CreateStage(skRoundRobin));
    Group->SetShortName("Group");
    Group->Table = std::make_unique<TTable>(1);
    Group->Table->Rows[0].RawTeamId = 2; // "Bears" plays no match
    // Each list builds its id hash as a reader would, so the load can map the raw ids; the load
    // frees these hashes again when it is done.
    for (TItemList* L : std::initializer_list<TItemList*>{&T.Players(), &T.Teams(), &T.Referees(),
                                                          &T.Cities(), &T.Stadiums(), &T.Stages()})
        L->BuildIdHash();

    // The days are entered as 20 and then 10, so only the load's sort by date can put the 10th
    // first.
    for (int Day : {20, 10}) {
        auto M = MakeKVT<TMatch>(&T.Matches());
        M->Date = TPackedDate{2004, 5, static_cast<std::uint8_t>(Day)};
        M->RawStageId = 0;
        M->RawHostId = 0;
        M->RawGuestId = 1;
        M->RawRefereeIds[0] = 0;
        // The venue is stored as a location reference into the stadium list, index 0, i.e.
        // "Arena".
        M->RawVenueRef = static_cast<std::int32_t>(MakeLocationRef(lrStadiums, 0));
        M->PlayingTime = 90;
        TPlayerStat Entry;
        Entry.RawPlayerId = 0;
        M->HostLineUp.Entries.push_back(Entry);
        TGoal Goal;
        // Person id 0 is Smith; the goal's side is left unset for the load to derive from the host
        // line-up.
        Goal.RawPersonIds[0] = 0;
        Goal.Minute = MakeMinute(10, 0);
        Goal.Score = MakeScore(1, 0);
        M->Goals.push_back(Goal);
        M->Score = MakeScore(1, 0);
        // The list takes ownership through TKVTOwner, so the unique pointer gives it up with
        // release.
        T.Matches().Add(TKVTOwner<TKVTObject>(M.release()));
    }
}

class Tournament : public ::testing::Test {
protected:
    Tournament() {
        Format.Files["cup.kvt"] = FillCup;
        // Fills the document fully and then fails, so the load must throw away a complete but
        // rejected document.
        Format.Files["damaged.kvt"] = [](TTournament& T) {
            FillCup(T);
            throw EKVTDamagedFile("damaged.kvt");
        };
        // These services are global; the destructor resets them to nullptr so no later test
        // reaches this fixture's members.
        SetTournamentFileFormat(&Format);
        SetUiServices(&Ui);
    }
    ~Tournament() override {
        SetUiServices(nullptr);
        SetTournamentFileFormat(nullptr);
    }

    TFakeFormat Format;
    TRecordingUi Ui;
};

TEST_F(Tournament, NewTournamentHasOneDefaultRoundRobinAndSavesInTheNewestVersion) {
    TTournament T;
    T.NewTournament();
    ASSERT_EQ(T.Stages().Count(), 1);
    auto* Stage = dynamic_cast<TRoundRobinStage*>(T.Stages().Stage(0));
    ASSERT_NE(Stage, nullptr);
    EXPECT_EQ(Stage->ShortName(), "DEFAULT");
    EXPECT_EQ(Stage->Rounds, 2);
    EXPECT_EQ(Stage->Id(), 0);
    EXPECT_EQ(Stage->Secondary, 0);
    EXPECT_FALSE(Stage->Parent()->IsValid());
    EXPECT_EQ(Stage->GetGameStructure(), &T.Options().DefaultGameStructure);

    EXPECT_THROW(T.Commit(), EKVTError); // no file name yet: nothing to write to
    EXPECT_TRUE(Format.Writes.empty());
    T.SetFileName("new.kvt");
    T.Commit();
    ASSERT_EQ(Format.Writes.size(), 1u);
    // A successful commit of a new document also sets the version to the newest.
    EXPECT_EQ(T.DataFileVersion(), NewestDataFileVersion);
}

TEST_F(Tournament, EverySaveWritesTheNewestVersionEvenOfAnOlderFile) {
    TTournament T;
    T.Load("cup.kvt");
    EXPECT_EQ(T.DataFileVersion(), 8);
    T.Save();
    EXPECT_EQ(Format.Writes.size(), 1u);
    EXPECT_EQ(T.DataFileVersion(), NewestDataFileVersion);

    Format.FailWrites = true;
    TTournament Old;
    Old.Load("cup.kvt");
    // The failed write leaves the version at 8, matching the file still on disk.
    EXPECT_THROW(Old.SaveNewest(), EKVTError);
    EXPECT_EQ(Old.DataFileVersion(), 8); // the file on disk is still the old version
}

TEST_F(Tournament, LoadResolvesEveryReferenceSortsTheMatchesAndFreesTheIdHashes) {
    TTournament T;
    T.Load("cup.kvt");
    EXPECT_EQ(T.FileName(), "cup.kvt");
    ASSERT_EQ(T.Matches().Count(), 2);
    // Sorted by date ascending: the match of the 10th, entered second, now comes first.
    EXPECT_EQ(T.Matches().Match(0)->Date.Day, 10);
    EXPECT_EQ(T.Matches().Match(1)->Date.Day, 20);

    TPlayer* Smith = T.Players().FindPlayer("Smith");
    TTeam* Lions = T.Teams().FindTeam("Lions");
    TStage* Group = T.Stages().Stage(0);
    for (int I = 0; I < 2; ++I) {
        const TMatch& M = *T.Matches().Match(I);
        EXPECT_EQ(M.Stage, Group);
        EXPECT_EQ(M.HostTeam, Lions);
        EXPECT_EQ(M.GuestTeam, T.Teams().FindTeam("Tigers"));
        EXPECT_EQ(M.MainReferee, T.Referees().Referee(0));
        EXPECT_EQ(M.Venue, T.Stadiums().Location(0));
        EXPECT_EQ(M.HostLineUp.Entries[0].Player, Smith);
        EXPECT_EQ(M.Goals[0].Scorer(), Smith);
        EXPECT_EQ(M.Goals[0].Side, sdHost); // derived from the line-up
    }
    EXPECT_EQ(T.Stadiums().Location(0)->Parent(), T.Cities().Location(0));
    auto* RoundRobin = static_cast<TRoundRobinStage*>(Group);
    EXPECT_EQ(RoundRobin->Table->Rows[0].Team, T.Teams().FindTeam("Bears"));

    // No id finds anything once loading is over.
    EXPECT_FALSE(T.Players().ItemById(0)->IsValid());
    EXPECT_FALSE(T.Teams().ItemById(0)->IsValid());
    EXPECT_FALSE(T.Referees().ItemById(0)->IsValid());
    EXPECT_FALSE(T.Stadiums().ItemById(0)->IsValid());
    EXPECT_FALSE(T.Cities().ItemById(0)->IsValid());
    EXPECT_FALSE(T.Stages().ItemById(0)->IsValid());

    // Recalculating fills the players' tables from the matches.
    T.Recalculate();
    // Smith scores one goal in each of the two matches, so his goal total is 2.
    EXPECT_EQ(Smith->Events().Goals.AsFloat(), 2);
}

TEST_F(Tournament, LoadRepairsTheStageTreeBeforeOrderingTheMatches) {
    Format.Files["tree.kvt"] = [](TTournament& T) {
        TStage* Child = T.Stages().CreateStage(skMatchDay); // id 0, listed before its parent
        Child->SetShortName("Day 1");
        Child->RawParentId = 1;
        T.Stages().CreateStage(skRoundRobin)->SetShortName("Group"); // id 1
        TStage* A = T.Stages().CreateStage(skVirtual);               // id 2, cycle with B
        A->SetShortName("A");
        A->RawParentId = 3;
        TStage* B = T.Stages().CreateStage(skVirtual); // id 3
        B->SetShortName("B");
        B->RawParentId = 2;
        T.Stages().BuildIdHash();
        // Same day: the order falls to the stages' positions.
        for (std::int16_t Stage : {1, 0}) {
            auto M = MakeKVT<TMatch>(&T.Matches());
            M->Date = TPackedDate{2004, 5, 1};
            M->RawStageId = Stage;
            T.Matches().Add(TKVTOwner<TKVTObject>(M.release()));
        }
    };
    TTournament T;
    T.Load("tree.kvt");
    const TStageList& S = T.Stages();
    ASSERT_EQ(S.Count(), 4);
    // The repair moves the parent "Group" ahead of its child "Day 1", which was listed first.
    EXPECT_EQ(S.Stage(0)->ShortName(), "Group");
    EXPECT_EQ(S.Stage(1)->ShortName(), "Day 1");
    EXPECT_EQ(S.Stage(1)->Parent(), S.Stage(0));
    // The cycle is opened at its first stage.
    EXPECT_EQ(S.Stage(2)->ShortName(), "A");
    EXPECT_FALSE(S.Stage(2)->Parent()->IsValid());
    EXPECT_EQ(S.Stage(3)->Parent(), S.Stage(2));
    // Both matches fall on the same day, so they are ordered by their stages' new positions:
    // Group, at 0, before Day 1, at 1.
    EXPECT_EQ(T.Matches().Match(0)->Stage->ShortName(), "Group");
    EXPECT_EQ(T.Matches().Match(1)->Stage->ShortName(), "Day 1");
}

TEST_F(Tournament, AFailedLoadLeavesTheOpenDocumentAndItsFile) {
    // Two ways to fail: the fake Read throws for an unknown name, and "damaged.kvt" throws after
    // filling.
    for (const std::string File : {"missing.kvt", "damaged.kvt"}) {
        SCOPED_TRACE(File);
        TTournament T;
        T.Load("cup.kvt");
        T.SetName("Edited");
        TPlayer* Smith = T.Players().FindPlayer("Smith");

        EXPECT_THROW(T.Load(File), EKVTError);
        EXPECT_EQ(T.FileName(), "cup.kvt");
        EXPECT_EQ(T.Players().FindPlayer("Smith"), Smith);
        EXPECT_EQ(T.Matches().Count(), 2);

        Format.Writes.clear();
        // The commit still goes to the old file and carries the edit made before the failed load.
        T.Commit();
        ASSERT_EQ(Format.Writes.size(), 1u);
        EXPECT_EQ(Format.Writes[0].FileName, "cup.kvt");
        EXPECT_EQ(Format.Writes[0].Name, "Edited");
    }
}

TEST_F(Tournament, WhatTheDocumentCannotMakeOfAFileIsReportedAsDamageOfThatFile) {
    // A match of a stage the file does not hold: the after-load pass cannot place it.
    Format.Files["stageless.kvt"] = [](TTournament& T) {
        FillCup(T);
        // The file holds one stage, so stage id 5 cannot be resolved and the load must fail.
        T.Matches().Match(0)->RawStageId = 5;
    };
    TTournament T;
    T.Load("cup.kvt");
    try {
        T.Load("stageless.kvt");
        ADD_FAILURE() << "loaded";
    } catch (const EKVTDamagedFile& E) {
        // The damage is reported against the file that failed to load, not against the open one.
        EXPECT_EQ(E.LText().Param1, "stageless.kvt");
    }
    EXPECT_EQ(T.FileName(), "cup.kvt");
}

TEST_F(Tournament, ALoadedDocumentAnswersForItsItems) {
    TTournament T;
    T.NewTournament();
    // Loading over a new tournament; the lists and options of the loaded document must answer with
    // T.
    T.Load("cup.kvt");
    EXPECT_EQ(T.Players().Tournament(), &T);
    EXPECT_EQ(T.Stages().Tournament(), &T);
    EXPECT_EQ(T.Options().Tournament(), &T);

    TPlayer* Smith = T.Players().FindPlayer("Smith");
    // Style 1 shows first name then last name, "John Smith".
    T.Options().PersonNameStyle = 1;
    EXPECT_EQ(Smith->GetDisplayName(), "John Smith");

    EXPECT_TRUE(T.Teams().IsUsed(T.Teams().FindTeam("Lions")));
    EXPECT_TRUE(T.Teams().IsUsed(T.Teams().FindTeam("Bears"))); // only in the stored table
    EXPECT_FALSE(T.Teams().IsUsed(T.Teams().AddNew("Wolves")));
    EXPECT_TRUE(T.Players().IsUsed(Smith));
    EXPECT_FALSE(T.Players().IsUsed(T.Players().FindPlayer("Jones")));
    EXPECT_TRUE(T.Referees().IsUsed(T.Referees().Referee(0)));
    EXPECT_TRUE(T.Stadiums().IsUsed(T.Stadiums().Location(0)));
}

TEST_F(Tournament, ItemsReachTheTournamentsTrackingRecordAndTotalRows) {
    TTournament T;
    T.NewTournament();
    T.Teams().AddNew("Wolves");
    const TTeam* Wolves = T.Teams().FindTeam("Wolves");
    // A team without a record of its own follows the tournament's, not the built-in defaults.
    EXPECT_EQ(&Wolves->GetMaintenance(), &T.Options().TourMaintenance().Match);

    const TItemContext& Context = T.ItemContext();
    EXPECT_EQ(Context.TotalPlayer(), &T.TotalPlayer());
    EXPECT_EQ(Context.TotalTeam(), &T.TotalTeam());
}

TEST_F(Tournament, CommitRecalculatesAndRefreshesEvenWhenTheSaveFails) {
    TTournament T;
    T.Load("cup.kvt");
    Format.FailWrites = true;
    // The commit throws, yet it has refreshed once and recalculated before trying to write.
    EXPECT_THROW(T.Commit(), EKVTError);
    EXPECT_EQ(Ui.Refreshes, 1);
    // The recalculation rebuilds the stage's match list, holding both matches.
    EXPECT_EQ(T.Stages().Stage(0)->Matches().Count(), 2);
    // Each match at "Arena" counts once for the stadium and once for its city "Town", so two
    // matches give 2 each.
    EXPECT_EQ(T.Stadiums().Location(0)->UsageCount, 2);
    EXPECT_EQ(T.Cities().Location(0)->UsageCount, 2);
}

// The document holds changes its file lacks from a failed store until a store succeeds, and
// only a successful load replaces it with a document that holds none.
TEST_F(Tournament, AFailedStoreIsRememberedUntilAStoreSucceeds) {
    // Store is the action expected to clear the flag; FileName is the document's file name after
    // it.
    struct TCase {
        const char* Name;
        std::function<void(TTournament&)> Store;
        std::string FileName; // afterwards
    };
    // Each case stores in a different way; deleting a match counts because the deletion itself
    // writes the file.
    const std::vector<TCase> Cases = {
        {"the store again", [](TTournament& T) { T.Save(); }, "cup.kvt"},
        {"the next commit", [](TTournament& T) { T.Commit(); }, "cup.kvt"},
        {"Save As", [](TTournament& T) { T.SaveAs("copy.kvt"); }, "copy.kvt"},
        {"a match deleted", [](TTournament& T) { T.Matches().DeleteWithConfirmation(0); },
         "cup.kvt"},
        {"a load", [](TTournament& T) { T.Load("cup.kvt"); }, "cup.kvt"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TTournament T;
        T.Load("cup.kvt");
        EXPECT_FALSE(T.HasUnsavedChanges());
        Format.FailWrites = true;
        EXPECT_THROW(T.Commit(), EKVTError);
        EXPECT_TRUE(T.HasUnsavedChanges());
        // Nothing that fails clears it: a failed Save As keeps the name, a failed load the
        // document.
        EXPECT_THROW(T.SaveAs("copy.kvt"), EKVTError);
        EXPECT_THROW(T.Load("missing.kvt"), EKVTError);
        EXPECT_EQ(T.FileName(), "cup.kvt");
        EXPECT_TRUE(T.HasUnsavedChanges());

        Format.FailWrites = false;
        C.Store(T);
        EXPECT_FALSE(T.HasUnsavedChanges());
        EXPECT_EQ(T.FileName(), C.FileName);
    }
    // A failed Save As of a document without unsaved changes leaves it without.
    TTournament T;
    T.Load("cup.kvt");
    Format.FailWrites = true;
    // The write fails, but there was nothing unsaved beforehand, so the flag stays clear.
    EXPECT_THROW(T.SaveAs("copy.kvt"), EKVTError);
    EXPECT_FALSE(T.HasUnsavedChanges());
}

TEST_F(Tournament, DeletingAMatchDetachesItBeforeSavingAndRecalculatesAfterAFailedSave) {
    TTournament T;
    T.Load("cup.kvt");
    T.Recalculate();
    TMatch* Doomed = T.Matches().Match(0);
    Format.FailWrites = true;

    // The deletion returns true even though its write fails; the failure goes to ShowError, not to
    // the caller.
    ASSERT_TRUE(T.Matches().DeleteWithConfirmation(0));
    ASSERT_EQ(Format.Writes.size(), 1u);
    // One match left in the stage's list at the time of writing shows the doomed match was
    // detached before the save.
    EXPECT_EQ(Format.Writes[0].StageMatches, 1);
    EXPECT_EQ(Ui.Closed, std::vector<TKVTObject*>{Doomed});
    EXPECT_EQ(Ui.Errors.size(), 1u);
    EXPECT_EQ(Ui.Refreshes, 1);
    EXPECT_EQ(T.Matches().Count(), 1);
    // After the failed save, the recalculation leaves the stadium counted by the remaining match
    // only.
    EXPECT_EQ(T.Stadiums().Location(0)->UsageCount, 1);
}

TEST_F(Tournament, ReplacingAStageMovesItsMatchesBorrowersAndViews) {
    TTournament T;
    T.Load("cup.kvt");
    auto* Final = static_cast<TRoundRobinStage*>(T.Stages().CreateStage(skRoundRobin));
    // Final borrows stage id 0, the stage about to be replaced.
    SetInclude(0, Final->BorrowedStages);
    TStage* Old = T.Stages().Stage(0);
    TKVTOwner<TStage> New = T.Stages().NewStage(skKnockoutRound);
    // Id 5 lets the test see the borrower's set follow the replacement's id.
    New->SetId(5);

    T.ReplaceStage(Old, New.get());
    EXPECT_EQ(T.Matches().Match(0)->Stage, New.get());
    EXPECT_EQ(T.Matches().Match(1)->Stage, New.get());
    // The borrowed set now names the new stage's id instead of 0.
    EXPECT_EQ(Final->BorrowedStages, TSet{5});
    ASSERT_EQ(Ui.Moved.size(), 1u);
    EXPECT_EQ(Ui.Moved[0].first, Old);
    EXPECT_EQ(Ui.Moved[0].second, New.get());
}

// "text" indented by two blanks per level.
std::vector<std::string> TreeTexts(const std::vector<TTreeEntry>& Tree) {
    // Each entry's text is prefixed with two spaces for every level, so one string shows both text
    // and depth.
    std::vector<std::string> Texts;
    for (const TTreeEntry& E : Tree)
        Texts.push_back(std::string(static_cast<std::size_t>(E.Level) * 2, ' ') + E.Text);
    return Texts;
}

TEST_F(Tournament, TreeShowsThePartsAskedFor) {
    TTournament T;
    T.Load("cup.kvt");
    TStage* Day = T.Stages().CreateStage(skMatchDay);
    Day->SetShortName("Day");
    Day->SetParent(T.Stages().Stage(0));
    T.Recalculate();
    // Only Group is marked expanded; the loop below expects Expanded on exactly the entries for
    // that stage.
    T.Stages().Stage(0)->TreeFlags = kvttfExpanded;
    const std::string Match1 = T.Matches().Match(0)->GetCaptionShort(sdHost);
    const std::string Match2 = T.Matches().Match(1)->GetCaptionShort(sdHost);

    struct TCase {
        unsigned Parts;
        std::vector<std::string> Texts;
    };
    // Captions appear as their resource keys; items are listed by name, and all matches are
    // grouped under date headers in ascending order.
    const std::vector<TCase> Cases = {
        {tpPlayers | tpTeams,
         {"Cup", "  capPlayerList", "    Jones", "    Smith", "  capTeamList", "    Bears",
          "    Lions", "    Tigers"}},
        {tpStages, {"Cup", "  capStages", "    Group", "      Day"}},
        {tpStages | tpStageMatches,
         {"Cup", "  capStages", "    Group", "      " + Match1, "      " + Match2, "      Day"}},
        {tpMatches,
         {"Cup", "  capAllMatches", "    10.05.2004", "      " + Match1, "    20.05.2004",
          "      " + Match2}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Parts);
        const std::vector<TTreeEntry> Tree = T.BuildTree(C.Parts);
        EXPECT_EQ(TreeTexts(Tree), C.Texts);
        EXPECT_EQ(Tree[0].Object, &T);
        // The root is the tournament itself, with image index 4.
        EXPECT_EQ(Tree[0].ImageIndex, 4);
        for (const TTreeEntry& E : Tree) {
            // The root's Parent is negative; every other entry's parent sits one level higher.
            if (E.Parent >= 0) {
                EXPECT_EQ(Tree[static_cast<std::size_t>(E.Parent)].Level, E.Level - 1);
            }
            EXPECT_EQ(E.Expanded, E.Object == T.Stages().Stage(0)) << E.Text;
            // Date header entries use MatchDateMarker as their object and image index 46.
            if (E.Object == MatchDateMarker()) {
                EXPECT_EQ(E.ImageIndex, 46);
            }
        }
    }
}

TEST_F(Tournament, CaptionLeavesTheFilePartEmptyUntilSaved) {
    TTournament T;
    T.SetName("Cup");
    // Without a file name, the middle part of the caption stays empty between the separators.
    EXPECT_EQ(TournamentCaption(T), "capProgramName -  - Cup");
    T.SetFileName("/data/2004/cup.kvt");
    // Only the file's base name is shown, without its folder.
    EXPECT_EQ(TournamentCaption(T), "capProgramName - cup.kvt - Cup");
}

TEST_F(Tournament, StoredTableStandsAtTheOpenEndAndAtAnUnknownDate) {
    TTournament T;
    T.Load("cup.kvt");
    auto& Group = static_cast<TRoundRobinStage&>(*T.Stages().Stage(0));
    // Three rows replace the single raw row left by the load; each is filled by hand below.
    Group.Table = std::make_unique<TTable>(3);
    Group.Table->Comment = "Bears lost 3 points";
    TTeam* Bears = T.Teams().FindTeam("Bears");
    TTeam* Lions = T.Teams().FindTeam("Lions");
    Group.Table->Rows[0].Team = Bears;
    Group.Table->Rows[0].Played = 2;
    Group.Table->Rows[0].Won = 2;
    Group.Table->Rows[0].Points = 3;
    Group.Table->Rows[1].Team = TTeam::Null(); // a row without a team is left out
    Group.Table->Rows[2].Team = Lions;
    Group.Table->Rows[2].Played = 2;
    Group.Table->Rows[2].Lost = 2;

    // Both dates must give the same result from the stored table.
    for (const TPackedDate& Date : {OpenUpperDate, UnknownDate}) {
        std::string Corrections;
        TKVTList Teams;
        // The call returns false, copies the table's comment into Corrections, skips the row
        // without a team, and sets the teams' summaries from the rows.
        EXPECT_FALSE(ComputeRoundRobinTable(T, Group, Date, Corrections, nullptr, Teams));
        EXPECT_EQ(Corrections, "Bears lost 3 points");
        ASSERT_EQ(Teams.Count(), 2);
        EXPECT_EQ(Teams.Items(0), Bears);
        EXPECT_EQ(Teams.Items(1), Lions);
        EXPECT_EQ(Bears->Summary().Points.AsFloat(), 3);
        EXPECT_EQ(Bears->Summary().Wins.AsFloat(), 2);
        EXPECT_EQ(Lions->Summary().Losses.AsFloat(), 2);
    }
}

} // namespace

// Runs without the fixture, so no file format or UI services are installed here.
TEST(TournamentUserStats, DeletingAUserStatisticRenumbersTheTrackingOfStagesTeamsAndOptions) {
    TTournament T;
    T.NewTournament();
    TPlayerStatList& Stats = T.Options().PlayerStats();
    for (const char* Name : {"Shots", "Passes", "Saves"}) {
        TUserStat S;
        S.Name = Name;
        Stats.AddUserStat(S);
    }
    T.Stages().Stage(0)->CreateMaintenance();
    auto& Stage = dynamic_cast<TMatchMaintenance&>(*T.Stages().Stage(0)->Maintenance());
    // Index 2 is the third statistic, "Saves", tracked by the stage.
    Stage.LineUps.PlayerStats = {2};
    auto TeamRecord = std::make_unique<TTeamMaintenance>();
    TeamRecord->LineUps.PlayerStats = {2};
    // The pointer is taken before the record moves into the team, so the test can still read the
    // set afterwards.
    TSet* Team = &TeamRecord->LineUps.PlayerStats;
    T.Teams().AddNew("Lions")->SetMaintenance(std::move(TeamRecord));
    auto OptionsRecord = std::make_unique<TTournamentMaintenance>();
    OptionsRecord->Match.LineUps.PlayerStats = {1, 2};
    TSet* Options = &OptionsRecord->Match.LineUps.PlayerStats;
    T.Options().SetMaintenance(std::move(OptionsRecord));

    // Deleting a tracked statistic throws and leaves all three in place.
    EXPECT_THROW(Stats.DeleteUserStat(2), EKVTError); // tracked: it stays
    // Deleting index 0 shifts every higher index down by one: {2} becomes {1}, and {1, 2} becomes
    // {0, 1}.
    Stats.DeleteUserStat(0);
    EXPECT_EQ(Stage.LineUps.PlayerStats, TSet{1});
    EXPECT_EQ(*Team, TSet{1});
    EXPECT_EQ(*Options, (TSet{0, 1}));
}
