// TKVTFileStream_14, the reader of 1.4p files. What 1.4p and 1.5p store alike (escape-coded
// minutes, item records, options, statistic lists and tracking records) is read and written
// here for both; the stage and match records are 1.4p's own.

#include <array>
#include <tuple>

#include "fileformat/FileErrors.h"
#include "fileformat/KVTFileStream.h"
#include "fileformat/RecordChecks.h"
#include "fileformat/RecordLayout.h"
#include "model/Checked.h"
#include "model/Errors.h"
#include "model/EventKinds.h"
#include "model/Items.h"
#include "model/Locations.h"
#include "model/Maintenance.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/StatList.h"
#include "model/Tables.h"
#include "model/TourOptions.h"

namespace {

// The flags of one group, one byte each in the order given.
template <std::size_t N> using TFlagRefs = std::array<std::uint8_t*, N>;
template <std::size_t N> using TConstFlagRefs = std::array<const std::uint8_t*, N>;

// The pointer order is the byte order of the group in the file. ReadPlayerStatsTracking reads
// through these pointers, and WritePlayerStatsTracking writes through ConstFlags in the same
// order, so reordering them changes the format on both sides.
TFlagRefs<5> GoalFlags(TTrackGoals& G) {
    return {&G.Minute, &G.Score, &G.Scorer, &G.Assistants, &G.KindOfGoal};
}

// Serves both the yellow-card and the red-card group, so both store the same three flags in the
// same order.
TFlagRefs<3> CardFlags(TTrackCards& C) {
    return {&C.Minute, &C.Player, &C.WhatFor};
}

TFlagRefs<3> MissedFlags(TTrackMissedPenalties& M) {
    return {&M.Minute, &M.Player, &M.WhyMissed};
}

TFlagRefs<3> ShootoutFlags(TTrackPenaltyShootout& P) {
    return {&P.Score, &P.Shooter, &P.PenaltyResult};
}

TFlagRefs<4> LineUpFlags(TTrackLineUps& L) {
    return {&L.AppearanceAs, &L.OnThePitch, &L.InGoal, &L.MinutesPlayed};
}

// Works on a copy because the accessors take non-const references. Each flag is reduced to 0 or 1.
// For example, goal flags {5, 0, 1, 0, 2} become {1, 0, 1, 0, 1}, ready to write as one buffer.
template <class T, class F> auto ConstFlags(const T& Group, F Flags) {
    T Copy = Group;
    auto Refs = Flags(Copy);
    std::array<std::uint8_t, std::tuple_size_v<decltype(Refs)>> Values{};
    for (std::size_t I = 0; I < Refs.size(); ++I)
        Values[I] = *Refs[I] != 0 ? 1 : 0;
    return Values;
}

// Presence flags of a 1.4p line-up entry.
constexpr std::uint8_t olState = 1;
// Each presence flag is its own bit, so any mix fits in one byte. ReadLineUp14 passes their union,
// 15, to ReadCode.
constexpr std::uint8_t olLeaving = 2;
constexpr std::uint8_t olMinutesPlayed = 4;
constexpr std::uint8_t olPlusMinus = 8;

} // namespace

// Wraps the stream in a TByteCursor and lets the cursor overload decode the minute, so minutes
// read inside and outside cursor-based records share one decoder.
TMinute TKVTFileStream_14::ReadMinute() {
    TByteCursor C(*this);
    return ReadMinute(C);
}

// Minutes below 256 take a single byte. Larger values take three bytes: MinuteEscape, then
// MinuteByte(M) and AddedTimeByte(M). For example, M = 300 passes the first test as false and
// writes three bytes. IsMinuteValue is required before either branch.
void TKVTFileStream_14::WriteMinute(TMinute M) {
    Require(IsMinuteValue(M));
    if (M < 256) {
        WriteByte(static_cast<std::uint8_t>(M));
        return;
    }
    const std::uint8_t B[3] = {MinuteEscape, MinuteByte(M), AddedTimeByte(M)};
    WriteBuffer(B, 3);
}

// The position is not resolved here; its raw item reference goes to DeferPosition.
void TKVTFileStream_14::ReadPlayer(TPlayer& Player) {
    ReadPerson(Player);
    DeferPosition(Player, ReadItemRef());
}

void TKVTFileStream_14::WritePlayer(const TPlayer& Player) {
    WritePerson(Player);
    // A player whose position is not valid stores -1 as the reference.
    WriteItemRef(Player.Position()->IsValid() ? Player.Position()->Id() : std::int16_t{-1});
}

void TKVTFileStream_14::ReadReferee(TReferee& Referee) {
    ReadPerson(Referee);
    // The location reference is checked on reading, then packed into the referee's raw field.
    Referee.LocationRef = PackLocationRef(ReadCheckedLocationRef());
}

void TKVTFileStream_14::WriteReferee(const TReferee& Referee) {
    WritePerson(Referee);
    WriteLocationRef(LocationRefOf(Referee.Location()));
}

// The field order must match WriteTeam: item base, tracking presence, tracking record when
// present, full name, location. Without a record the maintenance is set to null explicitly, so a
// team being reread keeps no earlier record.
void TKVTFileStream_14::ReadTeam(TTeam& Team) {
    ReadItemBase(Team);
    if (ReadTrackingPresence()) {
        auto M = std::make_unique<TTeamMaintenance>();
        ReadTeamTracking(*M);
        Team.SetMaintenance(std::move(M));
    } else {
        Team.SetMaintenance<TTeamMaintenance>(nullptr);
    }
    Team.SetFullName(ReadString());
    Team.LocationRef = PackLocationRef(ReadCheckedLocationRef());
}

void TKVTFileStream_14::WriteTeam(const TTeam& Team) {
    WriteItemBase(Team);
    const auto* Tracking = dynamic_cast<const TTeamMaintenance*>(Team.Maintenance());
    // A team may have a TTeamMaintenance or no maintenance at all. Any other kind of record would
    // be dropped by the presence flag, so it is refused.
    Require(Tracking || !Team.HasMaintenance());
    WriteTrackingPresence(Tracking != nullptr);
    if (Tracking)
        WriteTeamTracking(*Tracking);
    WriteString(Team.FullName());
    WriteLocationRef(LocationRefOf(Team.Location()));
}

void TKVTFileStream_14::ReadStadium(TStadium& Stadium) {
    ReadItemBase(Stadium);
    Stadium.SetLongName(ReadString());
    Stadium.ParentRef = PackLocationRef(ReadCheckedLocationRef());
    // Capacity is the last field, written by WriteInteger in WriteStadium.
    Stadium.Capacity = ReadInteger();
}

void TKVTFileStream_14::WriteStadium(const TStadium& Stadium) {
    WriteItemBase(Stadium);
    WriteString(Stadium.LongName());
    WriteLocationRef(LocationRefOf(Stadium.Parent()));
    WriteInteger(Stadium.Capacity);
}

// Unlike teams and stages, the tournament tracking record has no presence flag; it is always
// stored. The stage list sits between the substitute count and the two stat lists, so stage
// reading is part of options reading.
void TKVTFileStream_14::ReadOptions(TTourOptions& Options, TStageList& Stages) {
    Options.PointsForWin = ReadByte();
    Options.StartingLineUpSize = ReadByte();
    Options.MaxSubstitutes = ReadByte();
    ReadStageList(Stages);
    ReadStatList(Options.PlayerStats());
    ReadStatList(Options.TeamStats());
    Options.ActiveRules = ReadByte();
    ReadBuffer(Options.TieBreakRules.data(), TieBreakRuleCount);
    // Broken rules cost the user no more than the rules: the defaults stand in, and the
    // options remember it so that opening the file can say so.
    Options.TieBreakRulesReplaced = Options.EnsureValidTieBreakRules();
    auto Tracking = std::make_unique<TTournamentMaintenance>();
    ReadTournamentTracking(*Tracking);
    Options.SetMaintenance(std::move(Tracking));
    // The limits 2, 1 and 2 match those WriteOptions requires for the three name styles.
    Options.PersonNameStyle = ReadCode(2);
    Options.TeamNameStyle = ReadCode(1);
    Options.StadiumNameStyle = ReadCode(2);
    Options.DefaultGameStructure = ReadGameStructure();
}

void TKVTFileStream_14::WriteOptions(const TTourOptions& Options, const TStageList& Stages) {
    Require(Options.ActiveRules <= TieBreakRuleCount && Options.PersonNameStyle <= 2 &&
            Options.TeamNameStyle <= 1 && Options.StadiumNameStyle <= 2);
    WriteByte(Options.PointsForWin);
    WriteByte(Options.StartingLineUpSize);
    WriteByte(Options.MaxSubstitutes);
    WriteStageList(Stages);
    WriteStatList(Options.PlayerStats());
    WriteStatList(Options.TeamStats());
    WriteByte(Options.ActiveRules);
    // Seen is a bit mask of the rules met so far, so every rule must be below TieBreakRuleCount
    // and none may repeat. For example, rules {0, 2, 1} set Seen to 1, 5, then 7. A second 2 would
    // find bit 4 already set and fail the Require.
    unsigned Seen = 0;
    for (std::uint8_t Rule : Options.TieBreakRules) {
        Require(Rule < TieBreakRuleCount && !(Seen & (1u << Rule)));
        Seen |= 1u << Rule;
    }
    WriteBuffer(Options.TieBreakRules.data(), TieBreakRuleCount);
    // An options object without a record of its own stores the defaults.
    if (const auto* Tracking =
            dynamic_cast<const TTournamentMaintenance*>(Options.Maintenance())) {
        WriteTournamentTracking(*Tracking);
    } else {
        TTournamentMaintenance Defaults;
        Defaults.SetDefault();
        WriteTournamentTracking(Defaults);
    }
    WriteByte(Options.PersonNameStyle);
    WriteByte(Options.TeamNameStyle);
    WriteByte(Options.StadiumNameStyle);
    Require(Options.DefaultGameStructure.IsValid());
    WriteGameStructure(Options.DefaultGameStructure);
}

// The count is checked against MaxUserStats before the list is cleared or any stat is read.
void TKVTFileStream_14::ReadStatList(TStatList& List) {
    std::uint32_t N = ReadLongWord();
    if (N > MaxUserStats)
        RaiseDamaged();
    List.Clear();
    for (std::uint32_t K = 0; K < N; ++K) {
        // WriteStatList stores precision, completeness, the average flag and three names before
        // the default value. The head covers those six fields, and the default value is read on
        // its own with a length limit.
        TUserStat Stat = ReadUserStatHead();
        Stat.DefaultValue = ReadShortString(UserStatDefaultValueLength);
        List.AddUserStat(Stat);
    }
}

void TKVTFileStream_14::WriteStatList(const TStatList& List) {
    Require(List.Count() <= MaxUserStats);
    WriteLongWord(static_cast<std::uint32_t>(List.Count()));
    for (int I = 0; I < List.Count(); ++I) {
        const TUserStat& Stat = List.Items(I);
        WriteByte(Stat.Precision);
        WriteByte(Stat.Completeness);
        WriteByte(Stat.AverageByDefault);
        WriteShortString(Stat.Name);
        WriteShortString(Stat.FullName);
        WriteShortString(Stat.ShortName);
        WriteShortString(Stat.DefaultValue);
    }
}

void TKVTFileStream_14::ReadPlayerStatsTracking(TPlayerStatsMaintenance& M) {
    // Reads the tracked code first. The group's flag bytes are read only when it is tracked; an
    // untracked group stores just that one byte and its flags become 0. For example, tracked goals
    // take six bytes, untracked goals take one.
    auto Group = [this](std::uint8_t& Tracked, auto Flags) {
        Tracked = ReadCode(1);
        for (std::uint8_t* F : Flags)
            *F = Tracked ? ReadCode(1) : 0;
    };
    Group(M.TrackGoals, GoalFlags(M.Goals));
    Group(M.TrackYellowCards, CardFlags(M.YellowCards));
    Group(M.TrackRedCards, CardFlags(M.RedCards));
    Group(M.TrackMissedPenalties, MissedFlags(M.MissedPenalties));
    // Penalty gainers have a single tracked byte and no flags, placed between the missed-penalty
    // and shootout groups.
    M.TrackPenaltyGainers = ReadCode(1);
    Group(M.TrackPenaltyShootout, ShootoutFlags(M.PenaltyShootout));
    Group(M.TrackLineUps, LineUpFlags(M.LineUps));
    // Cleared first so a reread record keeps no old indexes. Indexes are stored only when line-ups
    // are tracked, and each must be below MaxStatColumns.
    M.LineUps.PlayerStats.clear();
    if (M.TrackLineUps) {
        for (std::uint8_t Index : ReadByteArray()) {
            if (Index >= MaxStatColumns)
                RaiseDamaged();
            SetInclude(Index, M.LineUps.PlayerStats);
        }
    }
}

void TKVTFileStream_14::WritePlayerStatsTracking(const TPlayerStatsMaintenance& M) {
    // Writes the tracked byte as 0 or 1, then the flag values only when tracked, mirroring the
    // reader's lambda byte for byte.
    auto Group = [this](std::uint8_t Tracked, const auto& Values) {
        WriteByte(Tracked ? 1 : 0);
        if (Tracked)
            WriteBuffer(Values.data(), Values.size());
    };
    Group(M.TrackGoals, ConstFlags(M.Goals, GoalFlags));
    Group(M.TrackYellowCards, ConstFlags(M.YellowCards, CardFlags));
    Group(M.TrackRedCards, ConstFlags(M.RedCards, CardFlags));
    Group(M.TrackMissedPenalties, ConstFlags(M.MissedPenalties, MissedFlags));
    WriteByte(M.TrackPenaltyGainers ? 1 : 0);
    Group(M.TrackPenaltyShootout, ConstFlags(M.PenaltyShootout, ShootoutFlags));
    Group(M.TrackLineUps, ConstFlags(M.LineUps, LineUpFlags));
    if (M.TrackLineUps) {
        std::vector<std::uint8_t> Indexes;
        for (std::int32_t Index : M.LineUps.PlayerStats) {
            // The range check comes before the cast, so no index is cut to a byte without warning.
            Require(Index >= 0 && Index < MaxStatColumns);
            Indexes.push_back(static_cast<std::uint8_t>(Index));
        }
        WriteByteArray(Indexes);
    }
}

// A match record is the player-stats record followed by six single-byte flags in the order listed,
// then the team stat columns, which must pass IsStatColumns.
void TKVTFileStream_14::ReadMatchTracking(TMatchMaintenance& M) {
    ReadPlayerStatsTracking(M);
    for (std::uint8_t* F : {&M.TrackTime, &M.TrackMainReferee, &M.TrackAssistantReferee1,
                            &M.TrackAssistantReferee2, &M.TrackAttendance, &M.TrackCapacity})
        *F = ReadCode(1);
    M.TeamStats = ReadByteArray();
    if (!IsStatColumns(M.TeamStats))
        RaiseDamaged();
}

void TKVTFileStream_14::WriteMatchTracking(const TMatchMaintenance& M) {
    // Checked before anything is written, so a bad column list leaves no partial record in the
    // stream.
    Require(IsStatColumns(M.TeamStats));
    WritePlayerStatsTracking(M);
    for (std::uint8_t F : {M.TrackTime, M.TrackMainReferee, M.TrackAssistantReferee1,
                           M.TrackAssistantReferee2, M.TrackAttendance, M.TrackCapacity})
        WriteByte(F ? 1 : 0);
    WriteByteArray(M.TeamStats);
}

// A team record is a match record plus one byte for UseForOpponent.
void TKVTFileStream_14::ReadTeamTracking(TTeamMaintenance& M) {
    ReadMatchTracking(M);
    M.UseForOpponent = ReadCode(1);
}

void TKVTFileStream_14::WriteTeamTracking(const TTeamMaintenance& M) {
    WriteMatchTracking(M);
    WriteByte(M.UseForOpponent ? 1 : 0);
}

// The tournament record holds its match part in the Match member, not as a base, and adds one byte
// for TrackPlayerPositions.
void TKVTFileStream_14::ReadTournamentTracking(TTournamentMaintenance& M) {
    ReadMatchTracking(M.Match);
    M.TrackPlayerPositions = ReadCode(1);
}

void TKVTFileStream_14::WriteTournamentTracking(const TTournamentMaintenance& M) {
    WriteMatchTracking(M.Match);
    WriteByte(M.TrackPlayerPositions ? 1 : 0);
}

void TKVTFileStream_14::ReadParticipants(TMatch& Match) {
    TByteCursor C(*this);
    // 18 bytes in total: attendance 4, capacity 4, three referee ids of 2 each, and a 4-byte
    // venue. They are demanded at once, so the Next calls need no checks of their own.
    C.Need(4 + 4 + 3 * 2 + 4);
    Match.Attendance = static_cast<std::int32_t>(C.NextLongWord());
    Match.Capacity = static_cast<std::int32_t>(C.NextLongWord());
    for (std::int16_t& Id : Match.RawRefereeIds)
        Id = static_cast<std::int16_t>(C.NextWord());
    // The venue's low 16 bits hold the id and its high 16 bits hold the kind. For example,
    // 0x00020007 gives id 7 and kind 2. Any kind beyond lrCountries fails the cursor.
    const std::uint32_t Venue = C.NextLongWord();
    const TRawLocationRef Ref{static_cast<std::int16_t>(Venue & 0xFFFF),
                              static_cast<std::uint16_t>(Venue >> 16)};
    if (Ref.Kind > lrCountries)
        C.Fail();
    Match.RawVenueRef = static_cast<std::int32_t>(PackLocationRef(Ref));
}

void TKVTFileStream_14::WriteParticipants(const TMatch& Match) {
    WriteInteger(Match.Attendance);
    WriteInteger(Match.Capacity);
    WriteItemRef(Match.MainReferee->Id());
    WriteItemRef(Match.AssistantReferee1->Id());
    WriteItemRef(Match.AssistantReferee2->Id());
    WriteLocationRef(LocationRefOf(Match.Venue));
}

void TKVTFileStream_14::ReadTeamStats(TMatch& Match) {
    TByteCursor C(*this);
    // Each entry takes exactly 5 bytes: the stat index, then host and guest values as two-byte
    // words. That is the size given to CheckCount and to each Need.
    std::uint8_t N = C.Byte();
    C.CheckCount(N, 5);
    Match.TeamStats.assign(N, TTeamStat());
    for (TTeamStat& T : Match.TeamStats) {
        C.Need(5);
        T.Index = C.NextByte();
        if (T.Index >= MaxStatColumns)
            C.Fail();
        T.HostValue = static_cast<std::int16_t>(C.NextWord());
        T.GuestValue = static_cast<std::int16_t>(C.NextWord());
    }
}

void TKVTFileStream_14::WriteTeamStats(const TMatch& Match) {
    WriteByte(ByteCount(Match.TeamStats.size()));
    for (const TTeamStat& T : Match.TeamStats) {
        Require(T.Index < MaxStatColumns);
        WriteByte(T.Index);
        WriteSmallInt(T.HostValue);
        WriteSmallInt(T.GuestValue);
    }
}

// In 1.4p the stage count is a four-byte long word.
std::uint32_t TKVTFileStream_14::ReadStageCount() {
    return ReadLongWord();
}

// A stage tracking record is a plain match record behind a presence flag. Absence sets null
// maintenance, so nothing stale remains.
void TKVTFileStream_14::ReadStageMaintenance(TStage& Stage) {
    if (ReadTrackingPresence()) {
        auto M = std::make_unique<TStageMaintenance>();
        ReadMatchTracking(*M);
        Stage.SetMaintenance(std::move(M));
    } else {
        Stage.SetMaintenance<TStageMaintenance>(nullptr);
    }
}

void TKVTFileStream_14::ReadStage(TStage& Stage) {
    // Only round-robin stages can be read; for any other stage the reference dynamic_cast throws
    // std::bad_cast before a byte is consumed.
    auto& RoundRobin = dynamic_cast<TRoundRobinStage&>(Stage);
    ReadItemBase(Stage);
    ReadStageMaintenance(Stage);
    // The stage kind byte is kept on the stream in FStageKindFlag, not on the stage.
    FStageKindFlag = ReadByte();
    RoundRobin.Rounds = ReadByte();
    Stage.Secondary = ReadCode(1);
    RoundRobin.HighlightTop = ReadByte();
    RoundRobin.HighlightNext = ReadByte();
    RoundRobin.HighlightBottom = ReadByte();
    Stage.RawParentId = ReadItemRef();
    // Each borrowed stage is a two-byte item reference, hence 2 per entry in CheckCount. The list
    // is cleared so rereading does not append to old entries.
    const std::uint8_t N = ReadByte();
    CheckCount(N, 2);
    RoundRobin.BorrowedStages.clear();
    for (int I = 0; I < N; ++I)
        RoundRobin.BorrowedStages.push_back(ReadItemRef());
    // Reset first, so a stage with the flag clear drops any earlier structure.
    Stage.OwnGameStructure.reset();
    if (ReadFlag())
        Stage.OwnGameStructure = std::make_unique<TGameStructure>(ReadGameStructure());
}

void TKVTFileStream_14::ReadMatch(TMatch& Match) {
    const TPackedDateTime DT = ReadDateTime();
    Match.Date = DT.Date;
    Match.Time = DT.Time;
    Match.RawHostId = ReadItemRef();
    Match.RawGuestId = ReadItemRef();
    Match.Score = ReadScore();
    Match.PlayingTime = ReadMinutesPlayedValue();
    // The mask lists the header flags 1.4p allows. Only ohOwnGameStructure is tested here, to
    // decide whether a game structure follows.
    const std::uint8_t Flags = ReadOldHeaderFlags(
        Match, ohNeutralGround | ohStates | ohHostOneSided | ohGuestOneSided | ohOwnGameStructure);
    Match.OwnGameStructure.reset();
    if (Flags & ohOwnGameStructure)
        Match.OwnGameStructure = std::make_unique<TGameStructure>(ReadGameStructure());
    Match.RawStageId = ReadItemRef();
    // The sections after the stage id must be read in exactly this order, since no section carries
    // its own tag or length.
    ReadParticipants(Match);
    Match.Comment = ReadString();
    ReadGoals14(Match);
    ReadMissedPenalties14(Match);
    ReadLineUp14(Match.HostLineUp);
    ReadLineUp14(Match.GuestLineUp);
    ReadBookings14(Match);
    ReadTeamStats(Match);
    ReadShootout14(Match);
    // Runs last, after every section of the match is in place.
    DeriveTechnicalResult(Match);
}

void TKVTFileStream_14::ReadGoals14(TMatch& Match) {
    const std::uint8_t N = ReadByte();
    // The least a goal can take is 7 bytes: person count, two-byte score, one-byte minute, one
    // two-byte person and the kind byte. The check uses that minimum.
    CheckCount(N, 1 + 2 + 1 + 2 + 1);
    Match.Goals.assign(N, TGoal());
    for (TGoal& G : Match.Goals) {
        G.PersonCount = ReadByte();
        // The range check comes before the loop that indexes RawPersonIds, so a count of 0 or
        // above MaxGoalPersons never reaches the array.
        if (G.PersonCount < 1 || G.PersonCount > MaxGoalPersons)
            RaiseDamaged();
        G.Score = ReadScore();
        G.Minute = ReadMinute();
        for (int I = 0; I < G.PersonCount; ++I)
            G.RawPersonIds[static_cast<std::size_t>(I)] = ReadEventPerson(G.Flags, G.Side);
        G.Kind = ReadByte();
        if (!IsGoalKind(G.Kind))
            RaiseDamaged();
    }
}

void TKVTFileStream_14::ReadMissedPenalties14(TMatch& Match) {
    const std::uint8_t N = ReadByte();
    // The minimum per entry is 6 bytes: a one-byte minute, two two-byte persons and the kind byte.
    // Taker and gainer both update the same Flags and Side.
    CheckCount(N, 1 + 2 + 2 + 1);
    Match.MissedPenalties.assign(N, TMissedPenalty());
    for (TMissedPenalty& P : Match.MissedPenalties) {
        P.Minute = ReadMinute();
        P.RawTakerId = ReadEventPerson(P.Flags, P.Side);
        P.RawGainerId = ReadEventPerson(P.Flags, P.Side);
        P.Kind = ReadByte();
        if (!IsMissedPenaltyKind(P.Kind))
            RaiseDamaged();
    }
}

void TKVTFileStream_14::ReadLineUp14(TLineUp& LineUp) {
    // Clear resets OneSided too, so the value held on entry is saved and put back.
    const bool OneSided = LineUp.OneSided;
    LineUp.Clear();
    LineUp.OneSided = OneSided;
    LineUp.Columns = ReadByteArray();
    if (!IsStatColumns(LineUp.Columns))
        RaiseDamaged();
    const std::size_t K = LineUp.Columns.size();
    const std::uint8_t M = ReadByte();
    // Each entry takes at least 3 + K bytes: a two-byte player reference, the flag byte and K stat
    // values.
    CheckCount(M, 3 + K);
    LineUp.Entries.assign(M, TPlayerStat());
    // Values is one flat table, K values per entry in entry order. For example, K = 2 and M = 3
    // gives 6 bytes, and entry 1 owns bytes 2 and 3. The table is sized before Value points into
    // it and never resized in the loop.
    LineUp.Values.assign(M * K, 0);
    std::uint8_t* Value = LineUp.Values.data();
    for (TPlayerStat& E : LineUp.Entries) {
        E.RawPlayerId = ReadItemRef();
        const std::uint8_t Flags = ReadCode(olState | olLeaving | olMinutesPlayed | olPlusMinus);
        // Without a state, an entry counts as a starter with an unknown minute.
        E.Entry = {lsStarter, UnknownMinute};
        if (Flags & olState) {
            const TMinute Minute = ReadWord();
            const std::uint8_t Code = ReadByte();
            if (Code < 1 || Code > 3)
                RaiseDamaged();
            // Code 1 means unknown, 2 means starter and 3 means substitute. Only a substitute
            // keeps the stored minute, so only then is the minute checked.
            E.Entry = Code == 1   ? TLineUpTime{lsUnknown, UnknownMinute}
                      : Code == 2 ? TLineUpTime{lsStarter, UnknownMinute}
                                  : TLineUpTime{lsSubstitute, Minute};
            if (Code == 3)
                CheckMinuteValue(Minute);
            E.Flags |= psfStateGiven;
        }
        if (Flags & olLeaving) {
            // The byte after the leaving minute is read and discarded.
            const TMinute Leaving = ReadWord();
            ReadByte();
            CheckMinuteValue(Leaving);
            // The single interval on the pitch runs from kick-off for starters, from the entry
            // minute for substitutes, and from UnknownMinute otherwise. It must then pass
            // IntervalListIsValid.
            const TMinute From = E.Entry.State == lsStarter      ? MatchStartMinute
                                 : E.Entry.State == lsSubstitute ? E.Entry.Minute
                                                                 : UnknownMinute;
            E.TimeOnPitch = TIntervalList();
            E.TimeOnPitch.Intervals.push_back(MakeInterval(From, Leaving));
            if (!IntervalListIsValid(E.TimeOnPitch))
                RaiseDamaged();
            E.Flags |= psfTimeOnPitchGiven;
        }
        if (Flags & olMinutesPlayed) {
            E.MinutesPlayed = ReadMinutesPlayedValue();
            E.Flags |= psfMinutesPlayedGiven;
        }
        if (Flags & olPlusMinus) {
            const TRawManualPlusMinusArray Raw = ReadManualPlusMinus();
            E.PlusMinus.resize(Raw.size());
            for (std::size_t I = 0; I < Raw.size(); ++I)
                E.PlusMinus[I] = {MakeBytePair(Raw[I].Bytes[0], Raw[I].Bytes[1]), Raw[I].Bytes[2]};
            E.Flags |= psfPlusMinusGiven;
        }
        // Values are read only when columns exist, so a line-up without stat columns stores no
        // value bytes.
        if (K > 0) {
            ReadBuffer(Value, K);
            Value += K;
        }
    }
}

void TKVTFileStream_14::ReadBookings14(TMatch& Match) {
    const std::uint8_t N = ReadByte();
    // The minimum per booking is 5 bytes: minute, two-byte person, reason and card.
    CheckCount(N, 1 + 2 + 1 + 1);
    Match.Bookings.assign(N, TBooking());
    for (TBooking& B : Match.Bookings) {
        B.Minute = ReadMinute();
        B.RawPersonId = ReadEventPerson(B.Flags, B.Side);
        B.Reason = ReadByte();
        if (!IsBookingReason(B.Reason))
            RaiseDamaged();
        B.Card = ReadCode(cdRedCard);
    }
}

void TKVTFileStream_14::ReadShootout14(TMatch& Match) {
    Match.Shootout = ReadFlag();
    // Reset before the flag is tested, so a match without a shootout keeps no kicks from earlier.
    Match.PenShootout = TPenShootout();
    if (!Match.Shootout)
        return;
    Match.PenShootout.Score = ReadScore();
    const std::uint8_t N = ReadByte();
    // Each kick takes 5 bytes: a two-byte score, a two-byte kicker and the result byte.
    CheckCount(N, 5);
    Match.PenShootout.Kicks.assign(N, TPenalty());
    for (TPenalty& K : Match.PenShootout.Kicks) {
        K.Score = ReadScore();
        K.RawKickerId = ReadEventPerson(K.Flags, K.Side);
        K.Result = ReadByte();
        if (!IsKickResult(K.Result))
            RaiseDamaged();
    }
}
