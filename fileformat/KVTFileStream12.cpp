// TKVTFileStream_12, the reader of 1.2p files. Standings tables (and from 1.3p points
// corrections) sit in sections of their own and are attached to their stages once the whole
// record is read; stages are read as round robins and turned into knockout rounds by their
// kind flag. Files are never written in this version.

#include <algorithm>
#include <vector>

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

// Person ids that stand for an unknown player of the host and of the guest.
constexpr std::int16_t UnknownHostPlayerId = -3;
constexpr std::int16_t UnknownGuestPlayerId = -4;

// Built-in player statistics that 1.2p and 1.3p store before the user entries.
constexpr std::uint32_t OldBuiltInPlayerStats = 3;
// The old tracking block is read whole; only bytes 1 to 3 and 5 to 9 are checked as flags and
// used, and bytes 11 to 19 are skipped.
constexpr std::size_t OldTrackingBlockSize = 20;

// Statistic values from this on mean an unknown value in the packed line-ups.
constexpr std::uint8_t FirstOldUnknownValue = 250;
// Every old unknown value (250 to 255) is kept as this one value, so a stored 251 reads back as
// 255.
constexpr std::uint8_t UnknownStatValue = 255;

// An item of the combined goal block that is the last one and this small is a kind.
constexpr std::int16_t LastOldKindItem = 31;

// The game structure under which the older versions counted minutes played.
constexpr const char* OldMinutesStructure = "45:45+15!+15!+%";

// The one-byte minute of 1.2p and 1.3p; false for a byte that no minute was written as.
bool DecodeOldMinute(std::uint8_t B, TMinute& M) {
    // The bases that bytes 161 to 244 count from. Byte 165 gives step (165-161)/20 = 0, so the
    // pair of 45 and 165-160 = 5. Byte 181 gives step 1, so the pair of 90 and 181-160-20 = 1.
    // Each step covers 20 bytes, with added minutes 1 to 20.
    static constexpr std::uint8_t Bases[] = {45, 90, 105, 120};
    // Tested before the ranges, so the unknown-minute byte wins over any range it might fall in.
    if (B == mbUnknown) {
        M = UnknownMinute;
        return true;
    }
    // A plain minute. Byte 0 (unless it is mbUnknown) and bytes 245 and up fall through to false.
    if (B >= 1 && B <= 160) {
        M = B;
        return true;
    }
    if (B >= 161 && B <= 240) {
        const int Step = (B - 161) / 20;
        M = MakeBytePair(Bases[Step], static_cast<std::uint8_t>(B - 160 - 20 * Step));
        return true;
    }
    // A half whose added time is unknown: byte 242 gives the pair of 90 and atUnknown.
    if (B >= 241 && B <= 244) {
        M = MakeBytePair(Bases[B - 241], atUnknown);
        return true;
    }
    return false;
}

// Two bytes of a block already read into memory, with the byte at Pos as MakeBytePair's first
// argument. The caller keeps Pos + 1 inside the block; in ReadPackedLineUp every entry is at least
// five bytes long.
std::int16_t SmallIntAt(const std::vector<std::uint8_t>& Bytes, std::size_t Pos) {
    return static_cast<std::int16_t>(MakeBytePair(Bytes[Pos], Bytes[Pos + 1]));
}

// A stage of another kind gives nullptr, so AfterLoad drops a table or correction that names a
// knockout round.
TRoundRobinStage* RoundRobinById(const TStageList& Stages, std::int16_t Id) {
    return dynamic_cast<TRoundRobinStage*>(Stages.ItemById(Id));
}

} // namespace

// One byte, decoded by DecodeOldMinute; a byte that no minute was written as makes the file
// damaged.
TMinute TKVTFileStream_12::ReadMinute() {
    TMinute M = UnknownMinute;
    if (!DecodeOldMinute(ReadByte(), M))
        RaiseDamaged();
    return M;
}

// Ids above LastCountryId name a city, the rest a country: 5000 becomes a city, 12 a country, and
// a negative id a country as well.
TRawLocationRef TKVTFileStream_12::ReadShortLocation() {
    const std::int16_t Id = ReadItemRef();
    return {Id, Id > LastCountryId ? lrCities : lrCountries};
}

// The position id stays raw until AfterLoad, because the position list is set apart from reading
// the player.
void TKVTFileStream_12::ReadPlayer(TPlayer& Player) {
    ReadPerson(Player);
    // Two bytes that no later version keeps.
    ReadByte();
    ReadByte();
    DeferPosition(Player, ReadByteRef());
}

void TKVTFileStream_12::ReadReferee(TReferee& Referee) {
    ReadPerson(Referee);
    const TRawLocationRef Ref = ReadShortLocation();
    Referee.LocationRef = MakeLocationRef(Ref.Kind, Ref.Id);
}

void TKVTFileStream_12::ReadTeam(TTeam& Team) {
    ReadItemBase(Team);
    // This version stores no team tracking, so the team gets none.
    Team.SetMaintenance<TTeamMaintenance>(nullptr);
    Team.SetFullName(ReadString());
    const TRawLocationRef Ref = ReadShortLocation();
    Team.LocationRef = MakeLocationRef(Ref.Kind, Ref.Id);
}

void TKVTFileStream_12::ReadStadium(TStadium& Stadium) {
    ReadItemBase(Stadium);
    Stadium.SetLongName(ReadString());
    const TRawLocationRef Ref = ReadShortLocation();
    Stadium.ParentRef = MakeLocationRef(Ref.Kind, Ref.Id);
    Stadium.Capacity = ReadInteger();
}

// Tags 7 and 8 mean the tables and the options here, but the newest version uses them for options
// and media sources. They have to be handled before the base class sees them.
bool TKVTFileStream_12::ReadSection(std::int16_t Tag, const TTournamentParts& Parts) {
    if (Tag == tsOldTables) {
        ReadOldTables();
        return true;
    }
    if (Tag == tsOldOptions) {
        ReadOptions(*Parts.Options, *Parts.Stages);
        return true;
    }
    return TKVTFileStream_11::ReadSection(Tag, Parts);
}

// Stages are read inside the options section, so each table waits in FTables with its stage id
// until AfterLoad attaches it.
void TKVTFileStream_12::ReadOldTables() {
    const std::int16_t N = ReadSmallInt();
    if (N < 0)
        RaiseDamaged();
    // Row count, stage, comment length.
    CheckCount(static_cast<std::uint64_t>(N), 2 + 1 + 4);
    for (int I = 0; I < N; ++I) {
        const std::int16_t Rows = ReadSmallInt();
        if (Rows < 0)
            RaiseDamaged();
        // The row count is read first and the rows last, after the stage and the comment; the
        // braced initialiser reads the stage before the comment.
        TPendingTable Pending{ReadByteRef(), std::make_unique<TTable>(0)};
        Pending.Table->Comment = ReadString();
        ReadTableRows(Pending.Table->Rows, Rows);
        FTables.push_back(std::move(Pending));
    }
}

void TKVTFileStream_12::ReadOldCorrections() {
    const std::int16_t N = ReadSmallInt();
    if (N < 0)
        RaiseDamaged();
    // Nine bytes at least per correction: stage 1, team 2, points 2, comment length 4.
    CheckCount(static_cast<std::uint64_t>(N), 1 + 2 + 2 + 4);
    for (int I = 0; I < N; ++I) {
        TPendingCorrection Pending{ReadByteRef(), std::make_unique<TTableCorrection>()};
        Pending.Correction->RawTeamId = ReadItemRef();
        Pending.Correction->Points = ReadSmallInt();
        Pending.Correction->Comment = ReadString();
        FCorrections.push_back(std::move(Pending));
    }
}

void TKVTFileStream_12::ReadTournament(const TTournamentParts& Parts) {
    // Kept for AfterLoad, which runs only once the options section has filled the stage list.
    FStages = Parts.Stages;
    TKVTFileStream_11::ReadTournament(Parts);
}

// Pending tables and corrections are attached before the base checks run, so those checks see the
// stages complete. A second table for the same stage replaces the first. A pending entry with no
// round robin to go to is freed when the vectors are cleared.
void TKVTFileStream_12::AfterLoad() {
    const TStageList* Stages = FStages;
    for (TPendingTable& T : FTables)
        if (TRoundRobinStage* Stage = Stages ? RoundRobinById(*Stages, T.StageId) : nullptr)
            Stage->Table = std::move(T.Table);
    for (TPendingCorrection& C : FCorrections)
        if (TRoundRobinStage* Stage = Stages ? RoundRobinById(*Stages, C.StageId) : nullptr)
            Stage->Corrections.AppendUnsorted(std::move(C.Correction));
    FTables.clear();
    FCorrections.clear();
    TKVTFileStream_11::AfterLoad();
}

std::uint32_t TKVTFileStream_12::ReadStageCount() {
    // One byte here, so at most 255 stages.
    return ReadByte();
}

void TKVTFileStream_12::ReadStageList(TStageList& List) {
    const std::uint32_t N = ReadStageCount();
    // Item base, kind flag, rounds, secondary, highlights, parent.
    CheckCount(N, 7 + 1 + 1 + 1 + 3 + 1);
    TTakenIds Taken(List);
    List.SetCapacity(CheckedAdd(List.Count(), CheckedCast<int>(N)));
    for (std::uint32_t K = 0; K < N; ++K) {
        // The kind flag sits inside the record, so every stage is read as a round robin first. A
        // flag other than 1 moves what was read into a new knockout round. The flag is reset to 1
        // first, so a ReadStage that reads no flag keeps the round robin.
        TKVTOwner<TStage> Stage = List.NewStage(skRoundRobin);
        FStageKindFlag = 1;
        ReadStage(*Stage);
        if (FStageKindFlag != 1) {
            TKVTOwner<TStage> Knockout = List.NewStage(skKnockoutRound);
            Knockout->TakeOverFrom(std::move(Stage));
            Stage = std::move(Knockout);
        }
        // Two stages with the same id make the file damaged.
        if (!Taken.Take(Stage->Id()))
            RaiseDamaged();
        List.Add(TKVTOwner<TKVTObject>(Stage.release()));
    }
    // Both run once, after every stage is added.
    List.BuildIdHash();
    List.Reindex();
}

void TKVTFileStream_12::ReadStage(TStage& Stage) {
    // ReadStageList always passes a round robin here; any other kind makes the reference cast
    // throw std::bad_cast.
    auto& RoundRobin = dynamic_cast<TRoundRobinStage&>(Stage);
    ReadItemBase(Stage);
    Stage.SetMaintenance<TStageMaintenance>(nullptr);
    FStageKindFlag = ReadByte();
    RoundRobin.Rounds = ReadByte();
    Stage.Secondary = ReadCode(1);
    RoundRobin.HighlightTop = ReadByte();
    RoundRobin.HighlightNext = ReadByte();
    RoundRobin.HighlightBottom = ReadByte();
    // The parent stays a raw id; the stage tree is checked and resolved after the whole record is
    // read.
    Stage.RawParentId = ReadByteRef();
    Stage.OwnGameStructure.reset();
    // Nothing is borrowed in 1.2p, so the hook reads nothing here; a later version reads the
    // borrowed stages through it.
    RoundRobin.BorrowedStages.clear();
    ReadBorrowedStages(RoundRobin);
}

// The first Dropped entries are read and thrown away. With Dropped 3 and N 5, entries 3 and 4 are
// kept. N below Dropped is damage.
void TKVTFileStream_12::ReadOldStatList(TStatList& List, std::uint32_t Dropped) {
    const std::uint32_t N = ReadLongWord();
    if (N < Dropped || N - Dropped > MaxUserStats)
        RaiseDamaged();
    List.Clear();
    for (std::uint32_t K = 0; K < N; ++K) {
        TUserStat Stat = ReadUserStatHead();
        if (K >= Dropped)
            List.AddUserStat(Stat);
    }
}

TUserStat TKVTFileStream_12::ReadUserStatHead() {
    TUserStat Stat;
    Stat.Precision = ReadByte();
    Stat.Completeness = ReadByte();
    Stat.AverageByDefault = ReadByte();
    Stat.Name = ReadShortString(UserStatNameLength);
    Stat.FullName = ReadShortString(UserStatFullNameLength);
    Stat.ShortName = ReadShortString(UserStatShortNameLength);
    return Stat;
}

void TKVTFileStream_12::ReadStatList(TStatList& List) {
    ReadOldStatList(List, 0);
}

void TKVTFileStream_12::ReadOptions(TTourOptions& Options, TStageList& Stages) {
    Options.PointsForWin = ReadByte();
    ReadStageList(Stages);
    // The three built-in player statistics stored first are dropped; team statistics keep every
    // entry.
    ReadOldStatList(Options.PlayerStats(), OldBuiltInPlayerStats);
    ReadOldStatList(Options.TeamStats(), 0);
    Options.ActiveRules = ReadByte();
    ReadBuffer(Options.TieBreakRules.data(), TieBreakRuleCount);
    // Broken rules cost the user no more than the rules: the defaults stand in, and the
    // options remember it so that opening the file can say so.
    Options.TieBreakRulesReplaced = Options.EnsureValidTieBreakRules();

    // Each flag of the block switches a whole group; the rest keeps the defaults.
    std::uint8_t Block[OldTrackingBlockSize];
    ReadBuffer(Block, OldTrackingBlockSize);
    // Bytes 0, 4 and 10 belong to the tracking object itself and are no flags.
    for (int I : {1, 2, 3, 5, 6, 7, 8, 9})
        if (Block[I] > 1)
            RaiseDamaged();
    auto Tracking = std::make_unique<TTournamentMaintenance>();
    Tracking->SetDefault();
    TMatchMaintenance& M = Tracking->Match;
    // Each flag byte has been checked to be 0 or 1. It sets the group's switch and, through the
    // Fill helper, every setting of the group.
    M.TrackLineUps = Block[1];
    FillTrackLineUps(M.LineUps, Block[1]);
    // Old line-ups track no per-player statistics.
    M.LineUps.PlayerStats.clear();
    M.TrackGoals = Block[2];
    FillTrackGoals(M.Goals, Block[2]);
    M.Goals.Assistants = Block[3];
    M.TrackMissedPenalties = Block[5];
    FillTrackMissedPenalties(M.MissedPenalties, Block[5]);
    M.TrackPenaltyGainers = Block[6];
    M.TrackYellowCards = Block[7];
    FillTrackCards(M.YellowCards, Block[7]);
    M.TrackRedCards = Block[8];
    FillTrackCards(M.RedCards, Block[8]);
    Tracking->TrackPlayerPositions = Block[9];
    Options.SetMaintenance(std::move(Tracking));

    // Person and stadium name styles take 0 to 2, team name styles 0 or 1; anything above raises.
    Options.PersonNameStyle = ReadCode(2);
    Options.TeamNameStyle = ReadCode(1);
    Options.StadiumNameStyle = ReadCode(2);
    // An option byte that no later version keeps.
    ReadByte();
    // Old files store none of these, so the values the old versions used are set.
    Options.StartingLineUpSize = 11;
    Options.MaxSubstitutes = 3;
    Options.DefaultGameStructure = *GameStructureFromText("45:45");
}

std::int16_t TKVTFileStream_12::EventPerson(std::int16_t Id, std::uint8_t& Flags,
                                            TSide& Side) const {
    // Every id other than -3 and -4 passes unchanged, including -1 and -2.
    if (Id != UnknownHostPlayerId && Id != UnknownGuestPlayerId)
        return Id;
    Flags |= efSideFixed;
    Side = Id == UnknownHostPlayerId ? sdHost : sdGuest;
    return -1;
}

std::int16_t TKVTFileStream_12::ReadEventPerson(std::uint8_t& Flags, TSide& Side) {
    return EventPerson(ReadItemRef(), Flags, Side);
}

std::uint8_t TKVTFileStream_12::ReadOldHeaderFlags(TMatch& Match, std::uint8_t Mask) {
    // The byte is checked against Mask as a largest value.
    const std::uint8_t Flags = ReadCode(Mask);
    const std::uint8_t States = Flags & ohStates;
    // At most one state bit.
    if (States & (States - 1))
        RaiseDamaged();
    Match.NeutralGround = (Flags & ohNeutralGround) != 0;
    Match.State = States == 0x02   ? msAnnulled
                  : States == 0x04 ? msTechnical
                  : States == 0x08 ? msScheduled
                                   : msPlayed;
    Match.HostLineUp.OneSided = (Flags & ohHostOneSided) ? 1 : 0;
    Match.GuestLineUp.OneSided = (Flags & ohGuestOneSided) ? 1 : 0;
    return Flags;
}

void TKVTFileStream_12::DeriveTechnicalResult(TMatch& Match) {
    // In these versions the final score is the technical score itself. The host gets it as stored
    // (3:0, say), and the guest gets it swapped (0:3).
    if (Match.State != msTechnical)
        return;
    Match.HostTechScore = Match.Score;
    Match.GuestTechScore = SwapScore(Match.Score);
    Match.HostResult = ScoreResultSign(Match.HostTechScore);
    Match.GuestResult = ScoreResultSign(Match.GuestTechScore);
}

std::size_t TKVTFileStream_12::ReadBlockLength() {
    const std::int16_t N = ReadSmallInt();
    if (N < 0)
        RaiseDamaged();
    // A block of N bytes needs N bytes left.
    CheckCount(static_cast<std::uint64_t>(N), 1);
    return static_cast<std::size_t>(N);
}

void TKVTFileStream_12::ReadMatch(TMatch& Match) {
    const TPackedDateTime DT = ReadDateTime();
    Match.Date = DT.Date;
    Match.Time = DT.Time;
    Match.RawHostId = ReadItemRef();
    Match.RawGuestId = ReadItemRef();
    Match.Score = ReadScore();
    Match.PlayingTime = ReadMinutesPlayedValue();
    // The flags set OneSided on both line-ups, and ReadPackedLineUp keeps it.
    ReadOldHeaderFlags(Match, ohNeutralGround | ohStates | ohHostOneSided | ohGuestOneSided);
    Match.OwnGameStructure.reset();
    Match.RawStageId = ReadByteRef();

    Match.Attendance = ReadInteger();
    Match.Capacity = ReadInteger();
    for (std::int16_t& Id : Match.RawRefereeIds)
        Id = ReadItemRef();
    // A stadium and a word nobody reads, or -1 and a city.
    const std::int16_t Stadium = ReadItemRef();
    const std::int16_t Second = ReadItemRef();
    Match.RawVenueRef = static_cast<std::int32_t>(
        Stadium >= 0 ? MakeLocationRef(lrStadiums, Stadium) : MakeLocationRef(lrCities, Second));
    Match.Comment = ReadString();

    ReadEventBlock(Match);
    ReadPackedLineUp(Match, Match.HostLineUp);
    ReadPackedLineUp(Match, Match.GuestLineUp);
    ReadPackedBookings(Match);
    ReadPackedTeamStats(Match);
    ReadPackedShootout(Match);

    // Needs both line-ups and PlayingTime, so it runs after the packed blocks.
    MarkStoredMinutesPlayed(Match);
    // Needs the state from the header flags and the final score.
    DeriveTechnicalResult(Match);
}

// Each event is a length byte L, then a value word, a one-byte minute and (L-3)/2 item words. L =
// 7 holds two items. An event that runs past the block is damage. A value of 0 marks a missed
// penalty; any other value is the goal's score.
void TKVTFileStream_12::ReadEventBlock(TMatch& Match) {
    const std::size_t Length = ReadBlockLength();
    std::size_t Used = 0;
    Match.Goals.clear();
    Match.MissedPenalties.clear();
    while (Used < Length) {
        const std::uint8_t L = ReadByte();
        if (L < 3 || (L - 3) % 2 != 0 || Used + 1 + L > Length)
            RaiseDamaged();
        Used += 1 + L;
        const std::uint16_t Value = ReadWord();
        const TMinute Minute = ReadMinute();
        std::vector<std::int16_t> Items((L - 3) / 2);
        for (std::int16_t& Item : Items)
            Item = ReadItemRef();
        // A small last item is the kind, but only a code of the event's kinds: the writer
        // never stored any other code, so anything else there is a person.
        std::int16_t Kind = -1;
        if (!Items.empty() && Items.back() >= 0 && Items.back() <= LastOldKindItem) {
            const auto Code = static_cast<std::uint8_t>(Items.back());
            if (Value == 0 ? IsMissedPenaltyKind(Code) : IsGoalKind(Code)) {
                Kind = Code;
                Items.pop_back();
            }
        }
        if (Value == 0) {
            if (Items.size() > 2)
                RaiseDamaged();
            TMissedPenalty P;
            P.Minute = Minute;
            // Left as -2 when the record names no gainer.
            P.RawGainerId = -2;
            if (Items.size() > 0)
                P.RawTakerId = EventPerson(Items[0], P.Flags, P.Side);
            if (Items.size() > 1)
                P.RawGainerId = EventPerson(Items[1], P.Flags, P.Side);
            if (Kind >= 0)
                P.Kind = static_cast<std::uint8_t>(Kind);
            Match.MissedPenalties.push_back(P);
            continue;
        }
        if (!IsScoreValue(Value) || Items.size() > MaxGoalPersons)
            RaiseDamaged();
        TGoal G;
        G.Score = Value;
        G.Minute = Minute;
        // A goal always counts at least one person, even with no items stored.
        G.PersonCount = static_cast<std::uint8_t>(std::max<std::size_t>(Items.size(), 1));
        for (std::size_t I = 0; I < Items.size(); ++I)
            G.RawPersonIds[I] = EventPerson(Items[I], G.Flags, G.Side);
        if (Kind >= 0)
            G.Kind = static_cast<std::uint8_t>(Kind);
        Match.Goals.push_back(G);
    }
}

void TKVTFileStream_12::ReadPackedLineUp(TMatch& Match, TLineUp& LineUp) {
    // Kept across Clear, since the header flags set it before the line-up is read.
    const bool OneSided = LineUp.OneSided;
    LineUp.Clear();
    LineUp.OneSided = OneSided;
    const std::size_t N = ReadBlockLength();
    if (N == 0)
        return;
    std::vector<std::uint8_t> Block(N);
    ReadBuffer(Block.data(), N);
    // The last byte C is the trailer length. An entry is C + 2 bytes: id 2, minutes played 1, two
    // unkept bytes, K values, and one minute byte when the trailer starts with 255. With C = 5, no
    // minutes and N = 20, K is 2, entries are 7 bytes and Trailer is 14, so there are 2 entries.
    const std::size_t C = Block[N - 1];
    if (C >= 128 || C < 3 || C + 1 > N)
        RaiseDamaged();
    const std::size_t EntrySize = C + 2;
    const std::size_t Trailer = N - 1 - C;
    const bool HasMinutes = Block[Trailer] == 255;
    const std::size_t K = HasMinutes ? C - 4 : C - 3;
    if ((HasMinutes && C < 4) || K > MaxStatColumns || Trailer % EntrySize != 0)
        RaiseDamaged();
    for (std::size_t I = 0; I < K; ++I) {
        // Column codes are read backwards from byte N-5, each 8 plus the column index; in the
        // example above they are bytes 15 and 14.
        const std::uint8_t B = Block[N - 5 - I];
        if (B < 8 || B - 8 >= MaxStatColumns)
            RaiseDamaged();
        LineUp.Columns.push_back(static_cast<std::uint8_t>(B - 8));
    }
    const std::size_t Count = Trailer / EntrySize;
    if (Count > 255)
        RaiseDamaged();
    LineUp.Entries.assign(Count, TPlayerStat());
    LineUp.Values.assign(Count * K, 0);
    int Running = 0;
    for (std::size_t E = 0; E < Count; ++E) {
        const std::size_t At = E * EntrySize;
        TPlayerStat& Entry = LineUp.Entries[E];
        Entry.RawPlayerId = SmallIntAt(Block, At);
        const bool Starter = (Block[At + 2] & 0x80) != 0;
        Entry.MinutesPlayed = Block[At + 2] & 0x7F;
        // Bytes At + 3 and At + 4 are not kept by any later version.
        for (std::size_t V = 0; V < K; ++V) {
            const std::uint8_t Value = Block[At + 5 + V];
            LineUp.Values[E * K + V] = Value >= FirstOldUnknownValue ? UnknownStatValue : Value;
        }
        // A starter's minutes start the running count. A later substitute with no stored minute
        // comes on one minute after it: after a starter with 60, at 61.
        if (Starter) {
            Entry.Entry = {lsStarter, UnknownMinute};
            Running = Entry.MinutesPlayed;
            continue;
        }
        TMinute CameOn = UnknownMinute;
        if (HasMinutes) {
            if (!DecodeOldMinute(Block[At + 5 + K], CameOn))
                RaiseDamaged();
        } else if (Running < Match.PlayingTime) {
            if (!DecodeOldMinute(static_cast<std::uint8_t>(Running + 1), CameOn))
                RaiseDamaged();
        }
        Entry.Entry = {lsSubstitute, CameOn};
        Entry.Flags |= psfStateGiven;
        Running += Entry.MinutesPlayed;
    }
}

void TKVTFileStream_12::ReadPackedBookings(TMatch& Match) {
    const std::size_t Length = ReadBlockLength();
    // Four bytes per booking: minute 1, person 2, code 1.
    if (Length % 4 != 0 || Length / 4 > 255)
        RaiseDamaged();
    Match.Bookings.assign(Length / 4, TBooking());
    for (TBooking& B : Match.Bookings) {
        B.Minute = ReadMinute();
        B.RawPersonId = ReadEventPerson(B.Flags, B.Side);
        const std::uint8_t Code = ReadByte();
        // The low bit is the card, the rest the reason: code 5 is card 1 with reason 2.
        B.Card = Code & 1;
        B.Reason = static_cast<std::uint8_t>(Code >> 1);
        if (!IsBookingReason(B.Reason))
            RaiseDamaged();
    }
}

void TKVTFileStream_12::ReadPackedTeamStats(TMatch& Match) {
    const std::size_t Length = ReadBlockLength();
    // Five bytes per statistic: index 1, host value 2, guest value 2.
    if (Length % 5 != 0 || Length / 5 > 255)
        RaiseDamaged();
    Match.TeamStats.assign(Length / 5, TTeamStat());
    for (TTeamStat& T : Match.TeamStats) {
        T.Index = ReadByte();
        if (T.Index >= MaxStatColumns)
            RaiseDamaged();
        T.HostValue = ReadSmallInt();
        T.GuestValue = ReadSmallInt();
    }
}

void TKVTFileStream_12::ReadPackedShootout(TMatch& Match) {
    // Zero or a negative length means no shootout. Otherwise the length counts an unkept byte, the
    // score word and the count byte (4 bytes), then five bytes per kick: 10 kicks give 54.
    const std::int16_t Length = ReadSmallInt();
    Match.PenShootout = TPenShootout();
    Match.Shootout = Length > 0;
    if (!Match.Shootout)
        return;
    ReadByte();
    Match.PenShootout.Score = ReadScore();
    const std::uint8_t N = ReadByte();
    if (Length != 4 + 5 * N)
        RaiseDamaged();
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

// The minutes played are derived again from the states alone, under the old structure, on a copy
// that keeps only psfStateGiven. An entry whose stored minutes differ from the derived ones, such
// as 70 stored against 90 derived, is marked as entered.
void TKVTFileStream_12::MarkStoredMinutesPlayed(TMatch& Match) {
    // The states alone, under the structure the minutes were counted with.
    TMatch Derived(nullptr);
    Derived.PlayingTime = Match.PlayingTime;
    Derived.OwnGameStructure = GameStructureFromText(OldMinutesStructure);
    for (const TLineUp* L : {&Match.HostLineUp, &Match.GuestLineUp}) {
        TLineUp& Copy = L == &Match.HostLineUp ? Derived.HostLineUp : Derived.GuestLineUp;
        Copy.Entries = L->Entries;
        for (TPlayerStat& E : Copy.Entries)
            E.Flags &= psfStateGiven;
    }
    Derived.UpdateDerivedData();
    for (TLineUp* L : {&Match.HostLineUp, &Match.GuestLineUp}) {
        const TLineUp& Copy = L == &Match.HostLineUp ? Derived.HostLineUp : Derived.GuestLineUp;
        for (std::size_t I = 0; I < L->Entries.size(); ++I)
            if (Copy.Entries[I].MinutesPlayed != L->Entries[I].MinutesPlayed)
                L->Entries[I].Flags |= psfMinutesPlayedGiven;
    }
}

void TKVTFileStream_12::ReadTableRows(std::vector<TTableRow>& Rows, std::int16_t Count) {
    // Sixteen bytes per row: the team and seven words.
    CheckCount(static_cast<std::uint64_t>(Count), 16);
    Rows.assign(static_cast<std::size_t>(Count), TTableRow());
    for (TTableRow& Row : Rows) {
        Row.RawTeamId = ReadItemRef();
        Row.Played = ReadWord();
        Row.Won = ReadWord();
        Row.Drawn = ReadWord();
        Row.Lost = ReadWord();
        Row.Points = ReadSmallInt();
        Row.GoalsScored = ReadWord();
        Row.GoalsConceded = ReadWord();
    }
}
