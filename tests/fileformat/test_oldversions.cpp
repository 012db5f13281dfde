/*
 * Checks that files of the three older versions load into the document with the values each
 * version stores, that saving them writes the newest version and survives a second round trip byte
 * for byte, how the older streams decode a one-byte minute, that one changed byte in an older
 * fixture gives EKVTDamagedFile, and that the newest version skips the older section tags. TLoaded
 * owns the whole setup for one file: a positions list, a file format bound to it, and the globals
 * that format and the item context need, which it installs before loading and clears on
 * destruction. ExpectCommonParts holds the checks shared by all three versions, and each test adds
 * the version-specific ones.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "OldFileFixtures.h"
#include "fileformat/FileErrors.h"
#include "fileformat/TournamentFile.h"
#include "model/EventKinds.h"
#include "model/Locations.h"
#include "model/Maintenance.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/StatList.h"
#include "model/Tables.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"

namespace {

// Members are initialised in declaration order, so Positions must stay above Format, which is
// built with its address.
struct TLoaded {
    TItemList Positions{nullptr};
    // Points into Positions, which owns the item; valid only as long as this object lives.
    TItem* Keeper;
    TKVTTournamentFileFormat Format{&Positions};
    TScratchFolder Folder;
    TTournament T;
    TTournament Again; // T saved as the newest version and loaded from there

    // The single position gets id 3, so a player whose stored position is 3 resolves to Keeper;
    // ExpectCommonParts relies on this for player 40. Both globals are set before T.Load, so the
    // load sees this Format and can reach item contexts.
    explicit TLoaded(const TBytes& File) {
        auto P = MakeKVT<TItem>(&Positions);
        P->SetId(3);
        P->SetShortName("Keeper");
        Keeper = P.get();
        Positions.Add(TKVTOwner<TKVTObject>(P.release()));
        SetTournamentFileFormat(&Format);
        // A null tournament gives a null context instead of being dereferenced.
        SetItemContextFunc([](const TTournament* T) -> const TItemContext* {
            return T ? &T->ItemContext() : nullptr;
        });
        PutFile(Folder / "old.kvt", File);
        T.Load(Folder / "old.kvt");
    }
    // Clears both globals so no later test reaches this Format or lambda after this object is
    // gone.
    ~TLoaded() {
        SetTournamentFileFormat(nullptr);
        SetItemContextFunc(nullptr);
    }

    // Saved, loaded again and saved again: the newest version, and nothing lost on the way.
    void ExpectSavedAsNewest() {
        // Saving under a new name leaves the loaded old file untouched for comparison.
        T.SetFileName(Folder / "new.kvt");
        T.SaveNewest();
        const TBytes Saved = FileBytes(Folder / "new.kvt");
        // Stops here before the prefix comparison could read past the end of a short file.
        ASSERT_GE(Saved.size(), 10u);
        // A length byte of 9 followed by the nine signature characters, so a file saved in any
        // other version fails here.
        EXPECT_EQ(TBytes(Saved.begin(), Saved.begin() + 10),
                  (TBytes{9, 'K', 'V', 'T', ' ', 'v', '1', '.', '5', 'p'}));
        // Loading the newest file and saving it again must give the same bytes, so any field the
        // newest reader drops or changes shows up as a difference.
        Again.Load(Folder / "new.kvt");
        Again.SetFileName(Folder / "again.kvt");
        Again.SaveNewest();
        EXPECT_EQ(FileBytes(Folder / "again.kvt"), Saved);
    }
};

// The id hashes are gone once a load is done.
template <class T = TItem> T* ById(const TItemList& List, std::int16_t Id) {
    // A linear scan by id. The dynamic_cast answers null both for a missing id and for an item of
    // another type.
    for (int I = 0; I < List.Count(); ++I)
        if (List.Item(I)->Id() == Id)
            return dynamic_cast<T*>(List.Item(I));
    return nullptr;
}

// The round-robin group has id 0 in every fixture; the result is dereferenced unchecked, so a
// missing group crashes rather than fails.
TRoundRobinStage& Group(TTournament& T) {
    return *ById<TRoundRobinStage>(T.Stages(), 0);
}

// Taker, gainer and kind of every missed penalty of the first match.
std::string MissedPenalties(const TTournament& T) {
    std::string S;
    // Each penalty becomes "Taker>Gainer:Kind;", with unknown people shown by their short names,
    // for example "Adam>*:7;" when the special player gained it.
    for (const TMissedPenalty& P : T.Matches().Match(0)->MissedPenalties)
        S += P.Taker->ShortName() + ">" + P.Gainer->ShortName() + ":" + std::to_string(P.Kind) +
             ";";
    return S;
}

// What the three versions store alike.
void ExpectCommonParts(TLoaded& D, std::uint8_t Version) {
    TTournament& T = D.T;
    EXPECT_EQ(T.DataFileVersion(), Version);
    EXPECT_EQ(T.Name(), "Cup");
    ASSERT_EQ(T.Players().Count(), 3);
    // Player 40's stored position resolves to the Keeper item from TLoaded's list.
    EXPECT_EQ(ById<TPlayer>(T.Players(), 40)->Position(), D.Keeper);
    // Player 41 gets an invalid position object instead of a null pointer.
    EXPECT_FALSE(ById<TPlayer>(T.Players(), 41)->Position()->IsValid());
    EXPECT_EQ(ById<TTeam>(T.Teams(), 0)->Location(), T.Cities().Item(0));
    EXPECT_EQ(T.Stadiums().Location(0)->Parent(), T.Cities().Item(0));

    ASSERT_EQ(T.Stages().Count(), 2);
    TRoundRobinStage& G = Group(T);
    EXPECT_EQ(G.Rounds, 2);
    EXPECT_EQ(G.HighlightNext, 2);
    // ASSERT_NE stops the test before the null result of a failed cast is dereferenced below.
    auto* Final = ById<TKnockoutRoundStage>(T.Stages(), 1);
    ASSERT_NE(Final, nullptr);
    EXPECT_EQ(Final->MatchesPerTie, 2);
    EXPECT_EQ(Final->ShortName(), "Final");

    // The knockout round's table and correction are dropped.
    ASSERT_TRUE(G.Table);
    // The group keeps its hand-made table with one row at -7 points.
    EXPECT_EQ(G.Table->Comment, "by hand");
    ASSERT_EQ(G.Table->Rows.size(), 1u);
    EXPECT_EQ(G.Table->Rows[0].Team, ById(T.Teams(), 1));
    EXPECT_EQ(G.Table->Rows[0].Points, -7);
    // The 1.2p fixture stores no correction; the other two store one of -2 points with no date.
    EXPECT_EQ(G.Corrections.Count(), Version == V12 ? 0 : 1);
    if (Version != V12) {
        EXPECT_EQ(G.Corrections.Items(0)->Points, -2);
        EXPECT_EQ(G.Corrections.Items(0)->Date, UnknownDate);
    }

    const TTourOptions& O = T.Options();
    EXPECT_EQ(O.PointsForWin, 2);
    ASSERT_EQ(O.PlayerStats().Count(), 1);
    EXPECT_EQ(O.PlayerStats().Items(0).Name, "Shots");
    EXPECT_EQ(O.ActiveRules, 4);
    EXPECT_EQ(O.TieBreakRules[0], 3);
    EXPECT_EQ(O.TeamNameStyle, 1);
    ASSERT_EQ(T.Matches().Count(), 1);
}

} // namespace

TEST(OldVersions, File14LoadsIntoTheDocument) {
    // The 1.4p fixture carries its own game structures, borrowed stages, time-on-pitch intervals
    // and a penalty shootout.
    TLoaded D(OldFile(V14));
    ExpectCommonParts(D, V14);
    TTournament& T = D.T;
    EXPECT_EQ(T.Options().StartingLineUpSize, 16);
    EXPECT_EQ(T.Stages().Stage(1)->OwnGameStructure->GetText(), "40:40");
    EXPECT_EQ(Group(T).BorrowedStages.size(), 1u);

    const TMatch& M = *T.Matches().Match(0);
    EXPECT_EQ(M.State, msAnnulled);
    EXPECT_FALSE(M.NeutralGround);
    EXPECT_EQ(M.Stage, ById(T.Stages(), 1));
    ASSERT_TRUE(M.OwnGameStructure);
    EXPECT_EQ(M.Venue, T.Cities().Item(0));
    ASSERT_EQ(M.Goals.size(), 1u);
    // The scorer slot holds an invalid player while the second person slot holds player 40.
    EXPECT_FALSE(M.Goals[0].Scorer()->IsValid());
    EXPECT_EQ(M.Goals[0].Persons[1], ById<TPlayer>(T.Players(), 40));
    EXPECT_EQ(M.Goals[0].Side, sdGuest);
    EXPECT_EQ(M.Goals[0].Minute, MakeMinute(45, 2));
    ASSERT_EQ(M.MissedPenalties.size(), 1u);
    EXPECT_EQ(M.MissedPenalties[0].Side, sdHost);
    // Nobody gained the penalty: the special player, also in the newest version.
    EXPECT_EQ(M.MissedPenalties[0].Gainer, TPlayer::Special());
    EXPECT_EQ(MissedPenalties(T), "Adam>*:7;");

    ASSERT_EQ(M.HostLineUp.Entries.size(), 2u);
    const TPlayerStat& Starter = M.HostLineUp.Entries[0];
    EXPECT_EQ(Starter.Entry.State, lsStarter);
    ASSERT_EQ(Starter.TimeOnPitch.Intervals.size(), 1u);
    EXPECT_EQ(Starter.TimeOnPitch.Intervals[0].From, MatchStartMinute);
    EXPECT_EQ(Starter.TimeOnPitch.Intervals[0].To, 60);
    EXPECT_EQ(Starter.MinutesPlayed, 58);
    // The substitute's entry holds only its state and the minute 61.
    EXPECT_EQ(M.HostLineUp.Entries[1].Entry, (TLineUpTime{lsSubstitute, 61}));
    EXPECT_EQ(M.HostLineUp.Value(0, 0), 7);
    EXPECT_EQ(M.HostLineUp.Columns, (TStatIndexArray{1}));

    ASSERT_EQ(M.Bookings.size(), 1u);
    EXPECT_EQ(M.Bookings[0].Side, sdHost);
    EXPECT_FALSE(M.Bookings[0].Person->IsValid());
    EXPECT_TRUE(M.Shootout);
    EXPECT_EQ(M.PenShootout.Kicks.size(), 1u);
    // The missed penalty and its special gainer must come back unchanged after the newest save and
    // reload.
    D.ExpectSavedAsNewest();
    EXPECT_EQ(MissedPenalties(D.Again), "Adam>*:7;");
}

TEST(OldVersions, File13And12LoadIntoTheDocument) {
    // Both fixtures are built from the same writer; CameOn decides whether the substitute's
    // came-on minute is stored, which the 1.2p fixture never does.
    for (auto [Version, CameOn] : {std::pair{V13, true}, std::pair{V12, false}}) {
        SCOPED_TRACE(Version);
        TLoaded D(OldFile(Version, CameOn));
        ExpectCommonParts(D, Version);
        TTournament& T = D.T;
        const TTourOptions& O = T.Options();
        EXPECT_EQ(O.StartingLineUpSize, 11);
        EXPECT_EQ(O.MaxSubstitutes, 3);
        EXPECT_EQ(O.DefaultGameStructure.GetText(), "45:45");
        // Only the 1.3p fixture stores a borrowed stage.
        EXPECT_EQ(Group(T).BorrowedStages.size(), Version == V13 ? 1u : 0u);
        // Older files give their match-tracking settings as a TTournamentMaintenance; a different
        // maintenance type fails the ASSERT.
        const auto* Tracking = dynamic_cast<const TTournamentMaintenance*>(O.Maintenance());
        ASSERT_NE(Tracking, nullptr);
        EXPECT_EQ(Tracking->Match.TrackLineUps, 1);
        EXPECT_EQ(Tracking->Match.LineUps.MinutesPlayed, 1);
        EXPECT_EQ(Tracking->Match.Goals.Scorer, 1);
        EXPECT_EQ(Tracking->Match.Goals.Assistants, 0);
        EXPECT_EQ(Tracking->Match.TrackRedCards, 1);
        EXPECT_EQ(Tracking->Match.TrackYellowCards, 0);
        EXPECT_EQ(Tracking->TrackPlayerPositions, 1);

        const TMatch& M = *T.Matches().Match(0);
        EXPECT_EQ(M.Stage, ById(T.Stages(), 0));
        EXPECT_TRUE(M.NeutralGround);
        EXPECT_EQ(M.Venue, T.Stadiums().Item(0));
        EXPECT_EQ(M.Comment, "comment");
        // A technical result is the final score.
        EXPECT_EQ(M.State, msTechnical);
        EXPECT_EQ(M.HostTechScore, MakeScore(2, 1));
        EXPECT_EQ(M.GuestTechScore, MakeScore(1, 2));
        EXPECT_EQ(M.HostResult, rsWon);
        EXPECT_EQ(M.GuestResult, rsLost);

        ASSERT_EQ(M.Goals.size(), 3u);
        EXPECT_EQ(M.Goals[0].Minute, MakeMinute(45, 3));
        EXPECT_EQ(M.Goals[0].PersonCount, 2);
        EXPECT_EQ(M.Goals[0].Persons[1], ById<TPlayer>(T.Players(), 41));
        EXPECT_EQ(M.Goals[0].Kind, gkFromPenalty);
        EXPECT_FALSE(M.Goals[1].Scorer()->IsValid());
        EXPECT_EQ(M.Goals[1].Side, sdGuest);
        EXPECT_EQ(M.Goals[1].Kind, gkPlain);
        EXPECT_EQ(M.Goals[2].Scorer(), ById<TPlayer>(T.Players(), 40));
        ASSERT_EQ(M.MissedPenalties.size(), 3u);
        const TMissedPenalty& P = M.MissedPenalties[0];
        EXPECT_EQ(P.Minute, MakeBytePair(90, atUnknown));
        EXPECT_EQ(P.Side, sdGuest);
        EXPECT_EQ(P.Gainer, ById<TPlayer>(T.Players(), 41));
        EXPECT_EQ(P.Kind, mpWide);
        EXPECT_EQ(M.MissedPenalties[2].Gainer, TPlayer::Special());
        // The first penalty has no known taker, shown as "?".
        EXPECT_EQ(MissedPenalties(T), "?>Bert:8;Adam>Carl:0;Bert>*:0;");

        ASSERT_EQ(M.HostLineUp.Entries.size(), 2u);
        EXPECT_EQ(M.HostLineUp.Columns, (TStatIndexArray{2}));
        const TPlayerStat& Starter = M.HostLineUp.Entries[0];
        const TPlayerStat& Sub = M.HostLineUp.Entries[1];
        EXPECT_EQ(Starter.Entry.State, lsStarter);
        EXPECT_EQ(Starter.MinutesPlayed, 70);
        EXPECT_EQ(M.HostLineUp.Value(0, 0), 3);
        EXPECT_EQ(M.HostLineUp.Value(1, 0), 255);
        // Stored came-on minute 45+1, or the running count of minutes played plus one.
        EXPECT_EQ(Sub.Entry,
                  (TLineUpTime{lsSubstitute, CameOn ? MakeMinute(45, 1) : MakeMinute(71, 0)}));
        // 15 minutes played where the states give 20: kept as stored.
        EXPECT_EQ(Sub.MinutesPlayed, 15);
        EXPECT_TRUE(Sub.Flags & psfMinutesPlayedGiven);
        // The stored 45+1 gives the starter 45 minutes, not his 70.
        EXPECT_EQ((Starter.Flags & psfMinutesPlayedGiven) != 0, CameOn);
        EXPECT_TRUE(M.GuestLineUp.Entries.empty());

        ASSERT_EQ(M.Bookings.size(), 1u);
        EXPECT_EQ(M.Bookings[0].Card, cdRedCard);
        EXPECT_EQ(M.Bookings[0].Reason, brHolding);
        EXPECT_EQ(M.Bookings[0].Minute, 88);
        ASSERT_EQ(M.TeamStats.size(), 1u);
        EXPECT_EQ(M.TeamStats[0].HostValue, 5);
        EXPECT_EQ(M.TeamStats[0].GuestValue, 3);
        EXPECT_TRUE(M.Shootout);
        EXPECT_EQ(M.PenShootout.Score, MakeScore(3, 4));
        ASSERT_EQ(M.PenShootout.Kicks.size(), 1u);
        EXPECT_EQ(M.PenShootout.Kicks[0].Kicker, ById<TPlayer>(T.Players(), 40));
        D.ExpectSavedAsNewest();
        EXPECT_EQ(MissedPenalties(D.Again), MissedPenalties(T));
    }
}

// The byte ranges map as the table shows: 1 to 160 are plain minutes, 161 to 180 are 45 plus 1 to
// 20, and 181 starts 90 plus 1. Byte 205 decodes to 105 plus 5 and 240 to 120 plus 20. 241 and 244
// give 45 and 120 with unknown added time, and 255 is the unknown minute.
TEST(OldVersions, OneByteMinuteCodec) {
    struct Case {
        std::uint8_t Byte;
        TMinute Minute;
    };
    const Case Cases[] = {
        {1, 1},
        {160, 160},
        {161, MakeMinute(45, 1)},
        {180, MakeMinute(45, 20)},
        {181, MakeMinute(90, 1)},
        {205, MakeMinute(105, 5)},
        {240, MakeMinute(120, 20)},
        {241, MakeBytePair(45, atUnknown)},
        {244, MakeBytePair(120, atUnknown)},
        {255, UnknownMinute},
    };
    for (const Case& C : Cases) {
        // The byte is written, then the position is reset to 0 so the stream reads it back from
        // the start.
        auto Mem = std::make_unique<TKVTMemoryStream>(TestFileName, TKVTStreamMode::smWrite);
        Mem->Write(&C.Byte, 1);
        Mem->SetPosition(0);
        TKVTFileStream_13 S(std::move(Mem), false);
        EXPECT_EQ(S.ReadMinute(), C.Minute) << int(C.Byte);
    }
    // The 1.2p stream refuses 0 and bytes past the 241 to 244 group up to 254.
    for (std::uint8_t Bad : {0, 245, 254}) {
        auto Mem = std::make_unique<TKVTMemoryStream>(TestFileName, TKVTStreamMode::smWrite);
        Mem->Write(&Bad, 1);
        Mem->SetPosition(0);
        TKVTFileStream_12 S(std::move(Mem), false);
        EXPECT_THROW(S.ReadMinute(), EKVTDamagedFile) << int(Bad);
    }
}

TEST(OldVersions, DamagedOldFilesGiveOneClearError) {
    // Each case changes one byte of a good fixture, found by its neighbours.
    struct Case {
        const char* Name;
        std::uint8_t Version;
        TBytes Find;
        std::size_t Offset;
        std::uint8_t Value;
    };
    const std::vector<Case> Cases = {
        {"minute byte 0", V13, {163, 40, 0, 41, 0}, 0, 0},
        {"minute byte 250", V12, {163, 40, 0, 41, 0}, 0, 250},
        {"packed line-up size byte too large", V12, {251, 10, 0, 0, 0, 4}, 5, 200},
        {"packed line-up column index too large", V12, {251, 10, 0, 0, 0, 4}, 1, 136},
        {"event entry longer than its block", V13, {9, 1, 0, 163}, 0, 60},
        {"booking reason out of range", V12, {88, 41, 0, (brHolding << 1) | 1}, 3, 0xFE},
        {"state code 4", V14, {61, 0, 3}, 2, 4},
        {"stage count beyond the file", V13, {8, 0, 2, 2}, 3, 200},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The fixture body is rebuilt for each case, so each change starts from clean bytes.
        TOld F{C.Version, {}};
        WriteItems(F);
        WriteOptions(F);
        if (C.Version == V14)
            WriteMatch14(F);
        else
            WriteOldMatch(F, C.Version == V13);
        WriteTablesAndCorrections(F);
        // std::search returns the first match only, so each pattern must occur first at the byte
        // to change.
        auto At = std::search(F.Bytes.begin(), F.Bytes.end(), C.Find.begin(), C.Find.end());
        ASSERT_NE(At, F.Bytes.end());
        // The cast gives the signed offset that iterator arithmetic expects.
        At[static_cast<long>(C.Offset)] = C.Value;
        TScratchFolder Folder;
        PutFile(Folder / "bad.kvt", FileOf(F.Bytes, C.Version));
        TTournament T;
        TKVTTournamentFileFormat Format;
        // Installed per case and cleared after the check, so no case leaks the format into the
        // next.
        SetTournamentFileFormat(&Format);
        EXPECT_THROW(T.Load(Folder / "bad.kvt"), EKVTDamagedFile);
        SetTournamentFileFormat(nullptr);
    }
}

TEST(OldVersions, NewestFilesIgnoreTheOldSectionTags) {
    // Tag 9 held corrections before; in the newest version it is an unknown tag without body.
    const TBytes Plain = {9, 0, tsHeader, 0, 1, 'N', 0, 0, 0, 0};
    TScratchFolder Folder;
    PutFile(Folder / "n.kvt", WholeFileOf(Plain));
    TTournament T;
    TKVTTournamentFileFormat Format;
    SetTournamentFileFormat(&Format);
    T.Load(Folder / "n.kvt");
    EXPECT_EQ(T.Name(), "N");
    SetTournamentFileFormat(nullptr);
}
