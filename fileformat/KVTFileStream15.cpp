// TKVTFileStream_15, the reader and writer of 1.5p files, the newest version.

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

// Reads and writes the 1.5 record layout of stages, round-robin tables, table corrections and
// matches, and adds the options and media-source sections to what the 1.4 and 1.1 streams handle.
// Each reader checks a count against the bytes left before it makes anything, and fails through
// the cursor or RaiseDamaged on an out-of-range code. Each writer checks the same ranges with
// Require before it writes, so a saved file reads back. A match record has its date and time,
// header, participants, comment, goals, missed penalties, host and guest line-ups, bookings, team
// stats and shootout, in that order on both sides.
constexpr std::uint8_t LineUpEntryFlagsMask = psfStateGiven | psfTimeOnPitchGiven |
                                              psfTimeInGoalGiven | psfMinutesPlayedGiven |
                                              psfPlusMinusGiven;

// These are the two bits of the match-header flag byte. The reader reads that byte with these two
// bits as its upper bound, and the writer sets only these two.
constexpr std::uint8_t mhNeutralGround = 0x01;
constexpr std::uint8_t mhOwnGameStructure = 0x02;

// Item base, tracking presence, secondary, parent, own game structure presence.
constexpr std::size_t MinStageRecordSize = 1 + MinItemRecordSize + 1 + 1 + 2 + 1;

// A line-up entry's manual plus/minus values: a count, then the goal number's two bytes and the
// on-pitch byte of each.
inline void ReadPlusMinusValues(TByteCursor& C, TManualPlusMinusArray& Values) {
    // The count is a signed 16-bit value, so a negative count is refused before it could turn into
    // a huge size.
    const std::int16_t N = C.SmallInt();
    if (N < 0)
        C.Fail();
    // Each value takes exactly 3 bytes, so N = 4 needs 12 bytes left before the vector is resized.
    C.CheckCount(static_cast<std::uint64_t>(N), 3);
    Values.resize(static_cast<std::size_t>(N));
    for (TManualPlusMinus& V : Values) {
        const std::uint8_t* B = C.Take(3);
        V = {MakeBytePair(B[0], B[1]), B[2]};
    }
}

} // namespace

// The parts of a line-up entry that its flags say are given.
void TKVTFileStream_15::ReadEntryParts(TByteCursor& C, TPlayerStat& E) {
    // The writer refuses the same flags values, so the reader and the writer agree on which
    // entries exist.
    if (E.Flags > LineUpEntryFlagsMask)
        C.Fail();
    if (E.Flags & psfStateGiven)
        E.Entry = ReadLineUpTime(C);
    if (E.Flags & psfTimeOnPitchGiven)
        E.TimeOnPitch = ReadIntervalList(C);
    if (E.Flags & psfTimeInGoalGiven)
        E.TimeInGoal = ReadIntervalList(C);
    if (E.Flags & psfMinutesPlayedGiven)
        E.MinutesPlayed = ReadMinutesPlayedValue(C);
    if (E.Flags & psfPlusMinusGiven)
        ReadPlusMinusValues(C, E.PlusMinus);
}

// Opens a cursor on this stream and hands over to the cursor overload, for callers that work on
// the stream rather than on a cursor.
TIntervalList TKVTFileStream_15::ReadIntervalList() {
    TByteCursor C(*this);
    return ReadIntervalList(C);
}

void TKVTFileStream_15::WriteIntervalList(const TIntervalList& L) {
    // The Unknown byte comes first. When it is 1 nothing follows, because IsIntervalListValue
    // refuses an unknown list that has intervals. Otherwise a count byte follows, then a From/To
    // minute pair for each interval.
    Require(IsIntervalListValue(L));
    WriteByte(L.Unknown);
    if (L.Unknown)
        return;
    WriteByte(ByteCount(L.Intervals.size()));
    for (const TInterval& I : L.Intervals) {
        WriteMinute(I.From);
        WriteMinute(I.To);
    }
}

TLineUpTime TKVTFileStream_15::ReadLineUpTime() {
    TByteCursor C(*this);
    return ReadLineUpTime(C);
}

void TKVTFileStream_15::WriteLineUpTime(const TLineUpTime& T) {
    // Only a substitute carries a minute. Every other state up to lsDidNotPlay is the state byte
    // alone.
    Require(T.State <= lsDidNotPlay);
    WriteByte(T.State);
    if (T.State == lsSubstitute)
        WriteMinute(T.Minute);
}

bool TKVTFileStream_15::ReadSection(std::int16_t Tag, const TTournamentParts& Parts) {
    if (Tag == tsOptions) {
        ReadOptions(*Parts.Options, *Parts.Stages);
        return true;
    }
    if (Tag == tsMediaSources) {
        ReadMediaSources(*Parts.MediaSources);
        return true;
    }
    // Tags of the older versions' sections mean nothing here.
    return TKVTFileStream_11::ReadSection(Tag, Parts);
}

// The order here decides the section order on disk: the older sections first, then the options,
// then the media sources.
void TKVTFileStream_15::WriteTournament(const TTournamentParts& Parts) {
    TKVTFileStream_14::WriteTournament(Parts);
    WriteSmallInt(tsOptions);
    WriteOptions(*Parts.Options, *Parts.Stages);
    WriteSmallInt(tsMediaSources);
    WriteMediaSources(*Parts.MediaSources);
}

void TKVTFileStream_15::ReadStageList(TStageList& List) {
    // The stage count is a 32-bit word from the file, so it is checked against the bytes left at
    // 13 bytes per stage (kind byte, 7-byte item base, and 5 more). For example, N = 1000 needs
    // 13000 bytes.
    std::uint32_t N = ReadLongWord();
    CheckCount(N, MinStageRecordSize);
    // The taken set starts with the ids already in the list, so a stage repeating an id from an
    // earlier section is refused as well.
    TTakenIds Taken(List);
    // The new capacity is computed with checked arithmetic, so a count too large for an int raises
    // an error instead of wrapping.
    List.SetCapacity(CheckedAdd(List.Count(), CheckedCast<int>(N)));
    for (std::uint32_t K = 0; K < N; ++K) {
        // The kind byte is checked against skMatchDay. A null stage for a kind that passed this
        // check is an internal error, not a damaged file.
        TKVTOwner<TStage> Stage = List.NewStage(ReadCode(skMatchDay));
        if (!Stage)
            throw EKVTInternalError();
        ReadStage(*Stage);
        if (!Taken.Take(Stage->Id()))
            RaiseDamaged();
        List.Add(TKVTOwner<TKVTObject>(Stage.release()));
    }
    // The id hash and the index are rebuilt once, after every stage has been added.
    List.BuildIdHash();
    List.Reindex();
}

void TKVTFileStream_15::WriteStageList(const TStageList& List) {
    WriteLongWord(CheckedCast<std::uint32_t>(List.Count()));
    for (int I = 0; I < List.Count(); ++I) {
        const TStage& Stage = *List.Stage(I);
        WriteByte(Stage.GetKind());
        WriteStage(Stage);
    }
}

// The read order mirrors WriteStage: item base, tracking, Secondary, parent ref, own game
// structure flag, then the tail for the kind.
void TKVTFileStream_15::ReadStage(TStage& Stage) {
    ReadItemBase(Stage);
    ReadStageMaintenance(Stage);
    Stage.Secondary = ReadCode(1);
    Stage.RawParentId = ReadItemRef();
    // The structure is reset first, so a stage without the flag does not keep a structure it had
    // before.
    Stage.OwnGameStructure.reset();
    if (ReadFlag())
        Stage.OwnGameStructure = std::make_unique<TGameStructure>(ReadGameStructure());
    switch (Stage.GetKind()) {
    case skRoundRobin:
        ReadRoundRobin(static_cast<TRoundRobinStage&>(Stage));
        break;
    case skKnockoutRound:
        static_cast<TKnockoutRoundStage&>(Stage).MatchesPerTie = ReadByte();
        break;
    default:
        break;
    }
}

void TKVTFileStream_15::WriteStage(const TStage& Stage) {
    Require(Stage.Secondary <= 1);
    WriteItemBase(Stage);
    // Only match maintenance has a file form. A stage with maintenance of another kind is refused.
    const auto* Tracking = dynamic_cast<const TMatchMaintenance*>(Stage.Maintenance());
    Require(Tracking || !Stage.HasMaintenance());
    WriteTrackingPresence(Tracking != nullptr);
    if (Tracking)
        WriteMatchTracking(*Tracking);
    WriteByte(Stage.Secondary);
    const TStage* Parent = Stage.Parent();
    // A missing or invalid parent is stored as -1.
    WriteItemRef(Parent && Parent->IsValid() ? Parent->Id() : std::int16_t{-1});
    WriteByte(Stage.OwnGameStructure ? 1 : 0);
    if (Stage.OwnGameStructure) {
        Require(Stage.OwnGameStructure->IsValid());
        WriteGameStructure(*Stage.OwnGameStructure);
    }
    switch (Stage.GetKind()) {
    case skRoundRobin:
        WriteRoundRobin(static_cast<const TRoundRobinStage&>(Stage));
        break;
    case skKnockoutRound:
        WriteByte(static_cast<const TKnockoutRoundStage&>(Stage).MatchesPerTie);
        break;
    default:
        break;
    }
}

// Borrowed stages are checked at 2 bytes each. The table and the corrections are cleared first, so
// the stage holds only what this record gives.
void TKVTFileStream_15::ReadRoundRobin(TRoundRobinStage& Stage) {
    Stage.Rounds = ReadByte();
    Stage.HighlightTop = ReadByte();
    Stage.HighlightNext = ReadByte();
    Stage.HighlightBottom = ReadByte();
    std::uint8_t N = ReadByte();
    CheckCount(N, 2);
    Stage.BorrowedStages.clear();
    for (int I = 0; I < N; ++I)
        Stage.BorrowedStages.push_back(ReadItemRef());
    Stage.Table.reset();
    if (ReadFlag()) {
        // The table starts with no rows. ReadTable fills it.
        Stage.Table = std::make_unique<TTable>(0);
        ReadTable(*Stage.Table);
    }
    Stage.Corrections.Clear();
    ReadCorrections(Stage.Corrections);
}

void TKVTFileStream_15::WriteRoundRobin(const TRoundRobinStage& Stage) {
    WriteByte(Stage.Rounds);
    WriteByte(Stage.HighlightTop);
    WriteByte(Stage.HighlightNext);
    WriteByte(Stage.HighlightBottom);
    WriteByte(ByteCount(Stage.BorrowedStages.size()));
    for (std::int32_t Id : Stage.BorrowedStages)
        WriteItemRef(CheckedCast<std::int16_t>(Id));
    WriteByte(Stage.Table ? 1 : 0);
    if (Stage.Table)
        WriteTable(*Stage.Table);
    WriteCorrections(Stage.Corrections);
}

void TKVTFileStream_15::ReadTable(TTable& Table) {
    // Each row is written as a team ref, four words, the points and two more words, so the reader
    // must take them in this order.
    std::int16_t N = ReadSmallInt();
    if (N < 0)
        RaiseDamaged();
    ReadTableRows(Table.Rows, N);
    Table.Comment = ReadString();
}

void TKVTFileStream_15::WriteTable(const TTable& Table) {
    WriteSmallInt(CheckedCast<std::int16_t>(Table.Rows.size()));
    for (const TTableRow& Row : Table.Rows) {
        WriteItemRef(AsTeamId(Row.Team));
        WriteWord(Row.Played);
        WriteWord(Row.Won);
        WriteWord(Row.Drawn);
        WriteWord(Row.Lost);
        WriteSmallInt(Row.Points);
        WriteWord(Row.GoalsScored);
        WriteWord(Row.GoalsConceded);
    }
    WriteString(Table.Comment);
}

void TKVTFileStream_15::ReadCorrections(TCorrectionList& List) {
    std::int16_t N = ReadSmallInt();
    if (N < 0)
        RaiseDamaged();
    // Each correction is checked at 12 bytes before any is made, so a count of 100 needs 1200
    // bytes left.
    CheckCount(static_cast<std::uint64_t>(N), 12);
    for (int I = 0; I < N; ++I) {
        auto C = std::make_unique<TTableCorrection>();
        C->Date = TPackedDate::FromWord(ReadLongWord());
        C->RawTeamId = ReadItemRef();
        C->Points = ReadSmallInt();
        C->Comment = ReadString();
        List.AppendUnsorted(std::move(C));
    }
}

void TKVTFileStream_15::WriteCorrections(const TCorrectionList& List) {
    WriteSmallInt(CheckedCast<std::int16_t>(List.Count()));
    for (int I = 0; I < List.Count(); ++I) {
        const TTableCorrection& C = *List.Items(I);
        WriteLongWord(C.Date.ToWord());
        WriteItemRef(AsTeamId(C.Team));
        WriteSmallInt(CheckedCast<std::int16_t>(C.Points));
        WriteString(C.Comment);
    }
}

void TKVTFileStream_15::ReadMatch(TMatch& Match) {
    {
        TByteCursor C(*this);
        // One Need covers the 4-byte date and the 2-byte time, which the Next calls then take
        // unchecked. The writer writes them as one packed date-time in the same 6 bytes.
        C.Need(4 + 2);
        Match.Date = TPackedDate::FromWord(C.NextLongWord());
        Match.Time = TPackedTime::FromWord(C.NextWord());
    }
    ReadMatchHeader(Match);
    ReadParticipants(Match);
    ReadString(Match.Comment);
    ReadGoals(Match);
    ReadMissedPenalties(Match);
    ReadLineUp(Match.HostLineUp);
    ReadLineUp(Match.GuestLineUp);
    ReadBookings(Match);
    ReadTeamStats(Match);
    ReadShootout(Match);
    AfterReadMatch(Match);
}

void TKVTFileStream_15::WriteMatch(const TMatch& Match) {
    WriteDateTime(MakePackedDateTime(Match.Date, Match.Time));
    WriteMatchHeader(Match);
    WriteParticipants(Match);
    WriteString(Match.Comment);
    WriteGoals(Match);
    WriteMissedPenalties(Match);
    WriteLineUp(Match.HostLineUp);
    WriteLineUp(Match.GuestLineUp);
    WriteBookings(Match);
    WriteTeamStats(Match);
    WriteShootout(Match);
}

// The header layout is host ref, guest ref, score, playing time, state, flags, then an optional
// game structure, a technical score only for msTechnical, and finally the stage ref.
void TKVTFileStream_15::ReadMatchHeader(TMatch& Match) {
    std::uint8_t Flags = 0;
    {
        TByteCursor C(*this);
        // Need covers only the two ids read with NextWord. The calls after it take their bytes
        // through the cursor.
        C.Need(2 + 2);
        Match.RawHostId = static_cast<std::int16_t>(C.NextWord());
        Match.RawGuestId = static_cast<std::int16_t>(C.NextWord());
        Match.Score = ReadScore(C);
        Match.PlayingTime = ReadMinutesPlayedValue(C);
        Match.State = C.Code(msPlayedOther);
        Flags = C.Code(mhNeutralGround | mhOwnGameStructure);
    }
    Match.NeutralGround = (Flags & mhNeutralGround) != 0;
    Match.OwnGameStructure.reset();
    if (Flags & mhOwnGameStructure)
        Match.OwnGameStructure = std::make_unique<TGameStructure>(ReadGameStructure());
    // Each of the four technical values is range-checked here, matching the writer's Require.
    if (Match.State == msTechnical) {
        TRawTechnicalScore T = ReadTechnicalScore();
        if (!IsScoreValue(T.Score) || !IsScoreValue(T.GuestScore) || T.HostSign > rsLost ||
            T.GuestSign > rsLost)
            RaiseDamaged();
        Match.HostTechScore = T.Score;
        Match.GuestTechScore = T.GuestScore;
        Match.HostResult = T.HostSign;
        Match.GuestResult = T.GuestSign;
    }
    Match.RawStageId = ReadItemRef();
}

void TKVTFileStream_15::WriteMatchHeader(const TMatch& Match) {
    Require(IsScoreValue(Match.Score) && IsMinutesPlayedValue(Match.PlayingTime) &&
            Match.State <= msPlayedOther);
    // The host team, the guest team and the stage are dereferenced, so all three must be set
    // before a match is written.
    WriteItemRef(Match.HostTeam->Id());
    WriteItemRef(Match.GuestTeam->Id());
    WriteWord(Match.Score);
    WriteByte(Match.PlayingTime);
    WriteByte(Match.State);
    std::uint8_t Flags = (Match.NeutralGround ? mhNeutralGround : 0) |
                         (Match.OwnGameStructure ? mhOwnGameStructure : 0);
    WriteByte(Flags);
    if (Match.OwnGameStructure) {
        Require(Match.OwnGameStructure->IsValid());
        WriteGameStructure(*Match.OwnGameStructure);
    }
    if (Match.State == msTechnical) {
        Require(IsScoreValue(Match.HostTechScore) && IsScoreValue(Match.GuestTechScore) &&
                Match.HostResult <= rsLost && Match.GuestResult <= rsLost);
        WriteTechnicalScore(
            {Match.HostTechScore, Match.GuestTechScore, Match.HostResult, Match.GuestResult});
    }
    WriteItemRef(Match.Stage->Id());
}

// A side byte follows only when efSideFixed is set. Otherwise the side is sdNone, and the writer
// then writes no side byte either.
void TKVTFileStream_15::ReadEventFlags(TByteCursor& C, std::uint8_t& Flags, TSide& Side) {
    Flags = C.Code(efSideFixed);
    Side = (Flags & efSideFixed) ? C.Code(sdGuest) : sdNone;
}

void TKVTFileStream_15::WriteEventFlags(std::uint8_t Flags, TSide Side) {
    Require(Flags <= efSideFixed && IsSide(Side));
    WriteByte(Flags);
    if (Flags & efSideFixed)
        WriteByte(Side);
}

void TKVTFileStream_15::ReadGoals(TMatch& Match) {
    TByteCursor C(*this);
    // Each goal has its flags, a person count from 1 to MaxGoalPersons, the score, the minute,
    // that many raw person ids and the kind.
    std::uint8_t N = C.Byte();
    Match.Goals.assign(N, TGoal());
    for (TGoal& G : Match.Goals) {
        ReadEventFlags(C, G.Flags, G.Side);
        G.PersonCount = C.Byte();
        if (G.PersonCount < 1 || G.PersonCount > MaxGoalPersons)
            C.Fail();
        G.Score = ReadScore(C);
        G.Minute = ReadMinute(C);
        for (int I = 0; I < G.PersonCount; ++I)
            G.RawPersonIds[static_cast<std::size_t>(I)] = C.SmallInt();
        G.Kind = C.Byte();
        if (!IsGoalKind(G.Kind))
            C.Fail();
    }
}

void TKVTFileStream_15::WriteGoals(const TMatch& Match) {
    WriteByte(ByteCount(Match.Goals.size()));
    for (const TGoal& G : Match.Goals) {
        Require(G.PersonCount >= 1 && G.PersonCount <= MaxGoalPersons && IsScoreValue(G.Score) &&
                IsGoalKind(G.Kind));
        WriteEventFlags(G.Flags, G.Side);
        WriteByte(G.PersonCount);
        WriteWord(G.Score);
        WriteMinute(G.Minute);
        for (int I = 0; I < G.PersonCount; ++I)
            WriteItemRef(G.Persons[static_cast<std::size_t>(I)]->Id());
        WriteByte(G.Kind);
    }
}

void TKVTFileStream_15::ReadMissedPenalties(TMatch& Match) {
    TByteCursor C(*this);
    std::uint8_t N = C.Byte();
    // Made one by one: most matches have none, and the prototype of assign would cost a call.
    Match.MissedPenalties.clear();
    // The list is cleared before resizing, so every penalty is freshly constructed and then filled
    // in place.
    Match.MissedPenalties.resize(N);
    for (TMissedPenalty& P : Match.MissedPenalties) {
        ReadEventFlags(C, P.Flags, P.Side);
        P.Minute = ReadMinute(C);
        P.RawTakerId = C.SmallInt();
        P.RawGainerId = C.SmallInt();
        P.Kind = C.Byte();
        if (!IsMissedPenaltyKind(P.Kind))
            C.Fail();
    }
}

void TKVTFileStream_15::WriteMissedPenalties(const TMatch& Match) {
    WriteByte(ByteCount(Match.MissedPenalties.size()));
    for (const TMissedPenalty& P : Match.MissedPenalties) {
        Require(IsMissedPenaltyKind(P.Kind));
        WriteEventFlags(P.Flags, P.Side);
        WriteMinute(P.Minute);
        WriteItemRef(P.Taker->Id());
        WriteItemRef(P.Gainer->Id());
        WriteByte(P.Kind);
    }
}

// The layout is a column count K, K column indexes each below 15, an entry count M, then each
// entry followed by its K values.
void TKVTFileStream_15::ReadLineUp(TLineUp& LineUp) {
    TByteCursor C(*this);
    LineUp.Columns.clear();
    LineUp.Values.clear();
    LineUp.Entries.clear();
    const std::uint8_t K = C.Byte();
    const std::uint8_t* Columns = C.Take(K);
    LineUp.Columns.assign(Columns, Columns + K);
    if (!IsStatColumns(LineUp.Columns))
        C.Fail();
    const std::uint8_t M = C.Byte();
    // Each entry takes at least its 2-byte id, 1 flags byte and K values. With K = 4 and M = 11,
    // that is 11 × 7 = 77 bytes.
    C.CheckCount(M, 3 + std::size_t{K});
    // Each entry is made where it is read, in one pass.
    LineUp.Entries.reserve(M);
    // The values lie in one flat array, row by row, so entry N's values start at N × K.
    LineUp.Values.assign(std::size_t{M} * K, 0);
    std::uint8_t* Value = LineUp.Values.data();
    for (int N = 0; N < M; ++N) {
        // Entries were reserved above, so emplace_back never reallocates and E stays valid.
        TPlayerStat& E = LineUp.Entries.emplace_back();
        // Need covers the id word and the flags byte read with the Next calls.
        C.Need(3);
        E.RawPlayerId = static_cast<std::int16_t>(C.NextWord());
        E.Flags = C.NextByte();
        // Most entries give their state and nothing else.
        if (E.Flags == psfStateGiven)
            E.Entry = ReadLineUpTime(C);
        else
            ReadEntryParts(C, E);
        // A few bytes each: a loop costs less than a call.
        const std::uint8_t* Values = C.Take(K);
        for (std::uint8_t I = 0; I < K; ++I)
            *Value++ = Values[I];
    }
}

// Values must hold at least one row of K values per entry. The writer steps through them in entry
// order, as the reader fills them.
void TKVTFileStream_15::WriteLineUp(const TLineUp& LineUp) {
    const std::size_t K = LineUp.Columns.size();
    Require(IsStatColumns(LineUp.Columns) && LineUp.Entries.size() <= 255 &&
            LineUp.Values.size() >= LineUp.Entries.size() * K);
    WriteByteArray(LineUp.Columns);
    WriteByte(ByteCount(LineUp.Entries.size()));
    const std::uint8_t* Value = LineUp.Values.data();
    for (const TPlayerStat& E : LineUp.Entries) {
        Require(E.Flags <= LineUpEntryFlagsMask);
        WriteItemRef(E.Player->Id());
        WriteByte(E.Flags);
        if (E.Flags & psfStateGiven)
            WriteLineUpTime(E.Entry);
        if (E.Flags & psfTimeOnPitchGiven)
            WriteIntervalList(E.TimeOnPitch);
        if (E.Flags & psfTimeInGoalGiven)
            WriteIntervalList(E.TimeInGoal);
        if (E.Flags & psfMinutesPlayedGiven) {
            Require(IsMinutesPlayedValue(E.MinutesPlayed));
            WriteByte(E.MinutesPlayed);
        }
        if (E.Flags & psfPlusMinusGiven) {
            // Each plus/minus value is split into the goal number's two bytes and the on-pitch
            // byte, the 3-byte form that ReadPlusMinusValues reads back.
            TRawManualPlusMinusArray Raw(E.PlusMinus.size());
            for (std::size_t I = 0; I < Raw.size(); ++I)
                Raw[I].Bytes = {FirstGoals(E.PlusMinus[I].GoalNumber),
                                SecondGoals(E.PlusMinus[I].GoalNumber), E.PlusMinus[I].OnPitch};
            WriteManualPlusMinus(Raw);
        }
        // With no columns nothing follows an entry, and WriteBuffer is not called.
        if (K > 0) {
            WriteBuffer(Value, K);
            Value += K;
        }
    }
}

void TKVTFileStream_15::ReadBookings(TMatch& Match) {
    TByteCursor C(*this);
    std::uint8_t N = C.Byte();
    // Each booking has its flags, minute, raw person id, reason and a card code up to cdRedCard.
    Match.Bookings.assign(N, TBooking());
    for (TBooking& B : Match.Bookings) {
        ReadEventFlags(C, B.Flags, B.Side);
        B.Minute = ReadMinute(C);
        B.RawPersonId = C.SmallInt();
        B.Reason = C.Byte();
        if (!IsBookingReason(B.Reason))
            C.Fail();
        B.Card = C.Code(cdRedCard);
    }
}

void TKVTFileStream_15::WriteBookings(const TMatch& Match) {
    WriteByte(ByteCount(Match.Bookings.size()));
    for (const TBooking& B : Match.Bookings) {
        Require(IsBookingReason(B.Reason) && B.Card <= cdRedCard);
        WriteEventFlags(B.Flags, B.Side);
        WriteMinute(B.Minute);
        WriteItemRef(B.Person->Id());
        WriteByte(B.Reason);
        WriteByte(B.Card);
    }
}

void TKVTFileStream_15::ReadShootout(TMatch& Match) {
    TByteCursor C(*this);
    // The flag byte is checked up to 1. The shootout is reset either way, so a match without one
    // keeps no old kicks.
    Match.Shootout = C.Code(1) == 1;
    Match.PenShootout = TPenShootout();
    if (!Match.Shootout)
        return;
    Match.PenShootout.Score = ReadScore(C);
    std::uint8_t N = C.Byte();
    Match.PenShootout.Kicks.assign(N, TPenalty());
    for (TPenalty& K : Match.PenShootout.Kicks) {
        ReadEventFlags(C, K.Flags, K.Side);
        K.Score = ReadScore(C);
        K.RawKickerId = C.SmallInt();
        K.Result = C.Byte();
        if (!IsKickResult(K.Result))
            C.Fail();
    }
}

// The flag byte is written first. The score, the kick count and the kicks follow only when there
// is a shootout, mirroring ReadShootout.
void TKVTFileStream_15::WriteShootout(const TMatch& Match) {
    WriteByte(Match.Shootout ? 1 : 0);
    if (!Match.Shootout)
        return;
    Require(IsScoreValue(Match.PenShootout.Score));
    WriteWord(Match.PenShootout.Score);
    WriteByte(ByteCount(Match.PenShootout.Kicks.size()));
    for (const TPenalty& K : Match.PenShootout.Kicks) {
        Require(IsScoreValue(K.Score) && IsKickResult(K.Result));
        WriteEventFlags(K.Flags, K.Side);
        WriteWord(K.Score);
        WriteItemRef(K.Kicker->Id());
        WriteByte(K.Result);
    }
}
