#include "fileformat/KVTFileStream.h"

#include <bitset>

// The match classes are complete only once the stage classes are in the tree.
#if __has_include("model/Stages.h")
#define KVT_HAVE_MATCHES 1
#else
#define KVT_HAVE_MATCHES 0
#endif

#include "fileformat/FileErrors.h"
#include "fileformat/Signature.h"
#include "model/Checked.h"
#include "model/Errors.h"
#include "model/EventKinds.h"
#include "model/Items.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Persons.h"
#if KVT_HAVE_MATCHES
#include "model/Stages.h"
#endif

namespace {

// The fewest bytes a record can take, so that a count can be checked before anything is made.
constexpr std::size_t MinItemRecordSize = 2 + 1 + 4;
constexpr std::size_t MinMatchRecordSize =
    6 + 2 + 2 + 2 + 1 + 1 + 1 + 2 + 4 + 4 + 6 + 4 + 4 + 1 + 1 + 2 + 2 + 1 + 1 + 1;

constexpr std::uint8_t MaxStatColumns = 15;
constexpr std::uint8_t LineUpEntryFlagsMask = psfStateGiven | psfTimeOnPitchGiven |
                                              psfTimeInGoalGiven | psfMinutesPlayedGiven |
                                              psfPlusMinusGiven;
constexpr std::uint8_t mhNeutralGround = 0x01;
constexpr std::uint8_t mhOwnGameStructure = 0x02;

constexpr std::uint8_t MinuteEscape = 253;

bool IsGoalsValue(std::uint8_t G) {
    return G <= MaxGoals || G == UnknownGoals;
}
bool IsScoreValue(TScore S) {
    return IsGoalsValue(FirstGoals(S)) && IsGoalsValue(SecondGoals(S));
}
bool IsMinuteValue(TMinute M) {
    return M == UnknownMinute || IsValidMinute(M);
}
bool IsMinutesPlayedValue(std::uint8_t B) {
    return B <= MaxMinutesPlayed || B == UnknownMinutesPlayed;
}
[[maybe_unused]] bool IsGoalKind(std::uint8_t K) {
    return K <= gkOwnGoal || K == gkUnknown;
}
[[maybe_unused]] bool IsMissedPenaltyKind(std::uint8_t K) {
    return K == mpUnknown || (K >= mpSavedByGoalkeeper && K <= mpWide);
}
[[maybe_unused]] bool IsKickResult(std::uint8_t R) {
    return R == prScored || R == prUnknown || R == prMissed ||
           (R >= mpSavedByGoalkeeper && R <= mpWide);
}
[[maybe_unused]] bool IsBookingReason(std::uint8_t R) {
    return R == brUnknown || (R >= brRoughPlay && R <= brBrushingAway);
}
[[maybe_unused]] bool IsSide(std::uint8_t S) {
    return S <= sdGuest;
}
[[maybe_unused]] bool IsStatColumns(const TStatIndexArray& Columns) {
    if (Columns.size() > MaxStatColumns)
        return false;
    for (std::uint8_t C : Columns)
        if (C >= MaxStatColumns)
            return false;
    return true;
}
bool IsIntervalListValue(const TIntervalList& L) {
    if (L.Unknown > 1 || (L.Unknown == 1 && !L.Intervals.empty()))
        return false;
    for (const TInterval& I : L.Intervals)
        if (!IsMinuteValue(I.From) || !IsMinuteValue(I.To))
            return false;
    return IntervalListIsValid(L);
}

// The writer refuses what the reader would refuse, so that a save never leaves a file that
// cannot be opened again; the file on disk stays as it was.
void Require(bool Condition) {
    if (!Condition)
        throw ERangeError();
}

TRawLocationRef LocationRefOf(const TLocation* Location) {
    if (!Location->IsValid())
        return {-1, 0};
    return {Location->Id(), Location->Level()};
}

std::uint32_t PackLocationRef(const TRawLocationRef& Ref) {
    return MakeLocationRef(Ref.Kind, Ref.Id);
}

std::uint8_t ByteCount(std::size_t N) {
    return CheckedCast<std::uint8_t>(N);
}

} // namespace

// ---- Double dispatch of the model classes -----------------------------------------------------

void TPlayer::ReadFromStream(TKVTStream& S) {
    S.ReadPlayer(*this);
}
void TPlayer::WriteToStream(TKVTStream& S) const {
    S.WritePlayer(*this);
}
void TTeam::ReadFromStream(TKVTStream& S) {
    S.ReadTeam(*this);
}
void TTeam::WriteToStream(TKVTStream& S) const {
    S.WriteTeam(*this);
}
void TReferee::ReadFromStream(TKVTStream& S) {
    S.ReadReferee(*this);
}
void TReferee::WriteToStream(TKVTStream& S) const {
    S.WriteReferee(*this);
}
void TStadium::ReadFromStream(TKVTStream& S) {
    S.ReadStadium(*this);
}
void TStadium::WriteToStream(TKVTStream& S) const {
    S.WriteStadium(*this);
}
void TCity::ReadFromStream(TKVTStream& S) {
    S.ReadCity(*this);
}
void TCity::WriteToStream(TKVTStream& S) const {
    S.WriteCity(*this);
}

// ---- TKVTFileStream_10 ------------------------------------------------------------------------

void TKVTFileStream_10::RaiseUnsupported() const {
    throw EKVTUnknownFileVersion(FileName());
}

TMinute TKVTFileStream_10::ReadMinute() {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteMinute(TMinute) {
    throw EKVTInternalError();
}
TIntervalList TKVTFileStream_10::ReadIntervalList() {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteIntervalList(const TIntervalList&) {
    throw EKVTInternalError();
}
TLineUpTime TKVTFileStream_10::ReadLineUpTime() {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteLineUpTime(const TLineUpTime&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadPlayer(TPlayer&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WritePlayer(const TPlayer&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadReferee(TReferee&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteReferee(const TReferee&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadTeam(TTeam&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteTeam(const TTeam&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadStadium(TStadium&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteStadium(const TStadium&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadMatch(TMatch&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteMatch(const TMatch&) {
    throw EKVTInternalError();
}

std::uint8_t TKVTFileStream_10::ReadCode(std::uint8_t Last) {
    std::uint8_t B = ReadByte();
    if (B > Last)
        RaiseDamaged();
    return B;
}

TSide TKVTFileStream_10::ReadFixedSide() {
    return ReadCode(sdGuest);
}

TScore TKVTFileStream_10::ReadScore() {
    TScore S = ReadWord();
    if (!IsScoreValue(S))
        RaiseDamaged();
    return S;
}

std::uint8_t TKVTFileStream_10::ReadMinutesPlayedValue() {
    std::uint8_t B = ReadByte();
    if (!IsMinutesPlayedValue(B))
        RaiseDamaged();
    return B;
}

std::int16_t TKVTFileStream_10::ReadStoredId() {
    std::int16_t Id = ReadSmallInt();
    if (Id < 0)
        RaiseDamaged();
    return Id;
}

TRawLocationRef TKVTFileStream_10::ReadCheckedLocationRef() {
    TRawLocationRef Ref = ReadLocationRef();
    if (Ref.Kind > lrCountries)
        RaiseDamaged();
    return Ref;
}

void TKVTFileStream_10::CheckMinuteValue(TMinute M) const {
    if (!IsMinuteValue(M))
        RaiseDamaged();
}

void TKVTFileStream_10::SetPositions(const TItemList* Positions) {
    FPositions = Positions;
}

void TKVTFileStream_10::DeferPosition(TPlayer& Player, std::int16_t Id) {
    Player.SetPosition(nullptr);
    if (Id >= 0)
        FPendingPositions.emplace_back(&Player, Id);
}

// The position list is short and fixed: one table by id, made once per load.
void TKVTFileStream_10::AfterLoad() {
    if (FPendingPositions.empty() || !FPositions)
        return;
    std::vector<TItem*> ById;
    for (int I = 0; I < FPositions->Count(); ++I) {
        TItem* P = FPositions->Item(I);
        if (P->Id() < 0)
            continue;
        if (ById.size() <= static_cast<std::size_t>(P->Id()))
            ById.resize(static_cast<std::size_t>(P->Id()) + 1, nullptr);
        ById[static_cast<std::size_t>(P->Id())] = P;
    }
    for (auto& [Player, Id] : FPendingPositions)
        if (static_cast<std::size_t>(Id) < ById.size())
            Player->SetPosition(ById[static_cast<std::size_t>(Id)]);
    FPendingPositions.clear();
}

// ---- Tournament record ------------------------------------------------------------------------

void TKVTFileStream_10::ReadTournament(const TTournamentParts& Parts) {
    while (!Eof()) {
        std::int16_t Tag = ReadSmallInt();
        ReadSection(Tag, Parts);
    }
}

bool TKVTFileStream_10::ReadSection(std::int16_t Tag, const TTournamentParts& Parts) {
    switch (Tag) {
    case tsHeader:
        *Parts.Name = ReadShortString();
        *Parts.Information = ReadString();
        return true;
    case tsPlayers:
        ReadItemList(*Parts.Players);
        return true;
    case tsTeams:
        ReadItemList(*Parts.Teams);
        return true;
    case tsCities:
        ReadItemList(*Parts.Cities);
        return true;
    case tsStadiums:
        ReadItemList(*Parts.Stadiums);
        return true;
    case tsReferees:
        ReadItemList(*Parts.Referees);
        return true;
    case tsMatches:
        ReadMatchList(*Parts.Matches);
        return true;
    default:
        return false;
    }
}

void TKVTFileStream_10::WriteTournament(const TTournamentParts& Parts) {
    WriteSmallInt(tsHeader);
    WriteShortString(*Parts.Name);
    WriteString(*Parts.Information);
    const std::pair<std::int16_t, const TItemList*> Lists[] = {
        {tsPlayers, Parts.Players},   {tsTeams, Parts.Teams},       {tsCities, Parts.Cities},
        {tsStadiums, Parts.Stadiums}, {tsReferees, Parts.Referees},
    };
    for (const auto& [Tag, List] : Lists) {
        WriteSmallInt(Tag);
        WriteItemList(*List);
    }
    WriteSmallInt(tsMatches);
    WriteMatchList(*Parts.Matches);
}

// ---- Items ------------------------------------------------------------------------------------

void TKVTFileStream_10::ReadItemList(TItemList& List) {
    std::uint32_t N = ReadLongWord();
    CheckCount(N, MinItemRecordSize);
    // Ids are unique within a list, also across repeated sections.
    auto Taken = std::make_unique<std::bitset<32768>>();
    for (int I = 0; I < List.Count(); ++I)
        if (List.Item(I)->Id() >= 0)
            Taken->set(static_cast<std::size_t>(List.Item(I)->Id()));
    List.SetCapacity(CheckedAdd(List.Count(), CheckedCast<int>(N)));
    for (std::uint32_t K = 0; K < N; ++K) {
        TKVTOwner<TItem> Item = List.CreateItem();
        const std::size_t Start = Stream().Position();
        Item->ReadFromStream(*this);
        // An item class without its record would leave the stream where it was.
        if (Stream().Position() == Start)
            throw EKVTInternalError();
        const auto Id = static_cast<std::size_t>(Item->Id());
        if (Taken->test(Id))
            RaiseDamaged();
        Taken->set(Id);
        List.Add(TKVTOwner<TKVTObject>(Item.release()));
    }
    List.BuildIdHash();
    List.Reindex();
}

void TKVTFileStream_10::WriteItemList(const TItemList& List) {
    WriteLongWord(CheckedCast<std::uint32_t>(List.Count()));
    for (int I = 0; I < List.Count(); ++I)
        List.Item(I)->WriteToStream(*this);
}

void TKVTFileStream_10::ReadItemBase(TItem& Item) {
    Item.SetId(ReadStoredId());
    Item.SetShortName(ReadShortString(MaxItemNameLength));
    Item.SetText(ReadString());
}

void TKVTFileStream_10::WriteItemBase(const TItem& Item) {
    Require(Item.Id() >= 0);
    WriteSmallInt(Item.Id());
    WriteShortString(Item.ShortName());
    WriteString(Item.Text());
}

void TKVTFileStream_10::ReadPerson(TPerson& Person) {
    ReadItemBase(Person);
    Person.SetFirstName(ReadString());
    Person.SetLastName(ReadString());
    Person.SetDate(TPackedDate::FromWord(ReadLongWord()));
}

void TKVTFileStream_10::WritePerson(const TPerson& Person) {
    WriteItemBase(Person);
    WriteString(Person.FirstName());
    WriteString(Person.LastName());
    WriteLongWord(Person.Date().ToWord());
}

void TKVTFileStream_10::ReadCity(TCity& City) {
    ReadItemBase(City);
    std::int16_t Parent = ReadItemRef();
    City.ParentRef = MakeLocationRef(Parent > LastCountryId ? lrCities : lrCountries, Parent);
}

void TKVTFileStream_10::WriteCity(const TCity& City) {
    WriteItemBase(City);
    WriteItemRef(City.Parent()->IsValid() ? City.Parent()->Id() : std::int16_t{-1});
}

// ---- Matches ----------------------------------------------------------------------------------

void TKVTFileStream_10::ReadMatchList(TMatchList& List) {
    std::uint32_t N = ReadLongWord();
    CheckCount(N, MinMatchRecordSize);
#if KVT_HAVE_MATCHES
    List.SetCapacity(CheckedAdd(List.Count(), CheckedCast<int>(N)));
    for (std::uint32_t K = 0; K < N; ++K) {
        TKVTOwner<TMatch> Match = MakeKVT<TMatch>(&List);
        Match->ReadFromStream(*this);
        List.Add(TKVTOwner<TKVTObject>(Match.release()));
    }
#else
    (void)List;
    if (N > 0)
        throw EKVTInternalError();
#endif
}

void TKVTFileStream_10::WriteMatchList(const TMatchList& List) {
    WriteLongWord(CheckedCast<std::uint32_t>(List.Count()));
#if KVT_HAVE_MATCHES
    for (int I = 0; I < List.Count(); ++I)
        List.Match(I)->WriteToStream(*this);
#else
    if (List.Count() > 0)
        throw EKVTInternalError();
#endif
}

// ---- TKVTFileStream_15 ------------------------------------------------------------------------

TMinute TKVTFileStream_15::ReadMinute() {
    std::uint8_t B = ReadByte();
    TMinute M = B;
    if (B == MinuteEscape) {
        std::uint8_t Low = ReadByte();
        M = MakeBytePair(Low, ReadByte());
    }
    CheckMinuteValue(M);
    return M;
}

void TKVTFileStream_15::WriteMinute(TMinute M) {
    Require(IsMinuteValue(M));
    if (M < 256) {
        WriteByte(static_cast<std::uint8_t>(M));
        return;
    }
    const std::uint8_t B[3] = {MinuteEscape, MinuteByte(M), AddedTimeByte(M)};
    WriteBuffer(B, 3);
}

TIntervalList TKVTFileStream_15::ReadIntervalList() {
    TIntervalList L;
    L.Unknown = ReadCode(1);
    if (L.Unknown)
        return L;
    std::uint8_t N = ReadByte();
    CheckCount(N, 2);
    L.Intervals.resize(N);
    for (TInterval& I : L.Intervals) {
        I.From = ReadMinute();
        I.To = ReadMinute();
    }
    if (!IntervalListIsValid(L))
        RaiseDamaged();
    return L;
}

void TKVTFileStream_15::WriteIntervalList(const TIntervalList& L) {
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
    TLineUpTime T;
    T.State = ReadCode(lsDidNotPlay);
    if (T.State == lsSubstitute)
        T.Minute = ReadMinute();
    return T;
}

void TKVTFileStream_15::WriteLineUpTime(const TLineUpTime& T) {
    Require(T.State <= lsDidNotPlay);
    WriteByte(T.State);
    if (T.State == lsSubstitute)
        WriteMinute(T.Minute);
}

void TKVTFileStream_15::ReadPlayer(TPlayer& Player) {
    ReadPerson(Player);
    DeferPosition(Player, ReadItemRef());
}

void TKVTFileStream_15::WritePlayer(const TPlayer& Player) {
    WritePerson(Player);
    WriteItemRef(Player.Position()->IsValid() ? Player.Position()->Id() : std::int16_t{-1});
}

void TKVTFileStream_15::ReadReferee(TReferee& Referee) {
    ReadPerson(Referee);
    Referee.LocationRef = PackLocationRef(ReadCheckedLocationRef());
}

void TKVTFileStream_15::WriteReferee(const TReferee& Referee) {
    WritePerson(Referee);
    WriteLocationRef(LocationRefOf(Referee.Location()));
}

void TKVTFileStream_15::ReadTeam(TTeam& Team) {
    ReadItemBase(Team);
    // Tracking records of teams are read once their classes are in the tree.
    if (ReadTrackingPresence())
        RaiseDamaged();
    Team.SetFullName(ReadString());
    Team.LocationRef = PackLocationRef(ReadCheckedLocationRef());
}

void TKVTFileStream_15::WriteTeam(const TTeam& Team) {
    WriteItemBase(Team);
    if (Team.HasMaintenance())
        throw EKVTInternalError();
    WriteTrackingPresence(false);
    WriteString(Team.FullName());
    WriteLocationRef(LocationRefOf(Team.Location()));
}

void TKVTFileStream_15::ReadStadium(TStadium& Stadium) {
    ReadItemBase(Stadium);
    Stadium.SetLongName(ReadString());
    Stadium.ParentRef = PackLocationRef(ReadCheckedLocationRef());
    Stadium.Capacity = ReadInteger();
}

void TKVTFileStream_15::WriteStadium(const TStadium& Stadium) {
    WriteItemBase(Stadium);
    WriteString(Stadium.LongName());
    WriteLocationRef(LocationRefOf(Stadium.Parent()));
    WriteInteger(Stadium.Capacity);
}

bool TKVTFileStream_15::ReadSection(std::int16_t Tag, const TTournamentParts& Parts) {
    // The options and the media sources are read once their classes are in the tree.
    if (Tag == tsOptions || Tag == tsMediaSources)
        RaiseUnsupported();
    return TKVTFileStream_14::ReadSection(Tag, Parts);
}

#if KVT_HAVE_MATCHES

void TMatch::ReadFromStream(TKVTStream& S) {
    S.ReadMatch(*this);
}
void TMatch::WriteToStream(TKVTStream& S) const {
    S.WriteMatch(*this);
}

// ---- 1.5p match record ------------------------------------------------------------------------

void TKVTFileStream_15::ReadMatch(TMatch& Match) {
    TPackedDateTime DT = ReadDateTime();
    Match.Date = DT.Date;
    Match.Time = DT.Time;
    ReadMatchHeader(Match);
    ReadParticipants(Match);
    Match.Comment = ReadString();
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

void TKVTFileStream_15::ReadMatchHeader(TMatch& Match) {
    Match.RawHostId = ReadItemRef();
    Match.RawGuestId = ReadItemRef();
    Match.Score = ReadScore();
    Match.PlayingTime = ReadMinutesPlayedValue();
    Match.State = ReadCode(msPlayedOther);
    std::uint8_t Flags = ReadCode(mhNeutralGround | mhOwnGameStructure);
    Match.NeutralGround = (Flags & mhNeutralGround) != 0;
    Match.OwnGameStructure.reset();
    if (Flags & mhOwnGameStructure)
        Match.OwnGameStructure = std::make_unique<TGameStructure>(ReadGameStructure());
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

void TKVTFileStream_15::ReadParticipants(TMatch& Match) {
    Match.Attendance = ReadInteger();
    Match.Capacity = ReadInteger();
    for (std::int16_t& Id : Match.RawRefereeIds)
        Id = ReadItemRef();
    Match.RawVenueRef = static_cast<std::int32_t>(PackLocationRef(ReadCheckedLocationRef()));
}

void TKVTFileStream_15::WriteParticipants(const TMatch& Match) {
    WriteInteger(Match.Attendance);
    WriteInteger(Match.Capacity);
    WriteItemRef(Match.MainReferee->Id());
    WriteItemRef(Match.AssistantReferee1->Id());
    WriteItemRef(Match.AssistantReferee2->Id());
    WriteLocationRef(LocationRefOf(Match.Venue));
}

void TKVTFileStream_15::ReadEventFlags(std::uint8_t& Flags, TSide& Side) {
    Flags = ReadCode(efSideFixed);
    Side = (Flags & efSideFixed) ? ReadFixedSide() : sdNone;
}

void TKVTFileStream_15::WriteEventFlags(std::uint8_t Flags, TSide Side) {
    Require(Flags <= efSideFixed && IsSide(Side));
    WriteByte(Flags);
    if (Flags & efSideFixed)
        WriteByte(Side);
}

void TKVTFileStream_15::ReadGoals(TMatch& Match) {
    std::uint8_t N = ReadByte();
    Match.Goals.assign(N, TGoal());
    for (TGoal& G : Match.Goals) {
        ReadEventFlags(G.Flags, G.Side);
        G.PersonCount = ReadByte();
        if (G.PersonCount < 1 || G.PersonCount > MaxGoalPersons)
            RaiseDamaged();
        G.Score = ReadScore();
        G.Minute = ReadMinute();
        for (int I = 0; I < G.PersonCount; ++I)
            G.RawPersonIds[static_cast<std::size_t>(I)] = ReadItemRef();
        G.Kind = ReadByte();
        if (!IsGoalKind(G.Kind))
            RaiseDamaged();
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
    std::uint8_t N = ReadByte();
    Match.MissedPenalties.assign(N, TMissedPenalty());
    for (TMissedPenalty& P : Match.MissedPenalties) {
        ReadEventFlags(P.Flags, P.Side);
        P.Minute = ReadMinute();
        P.RawTakerId = ReadItemRef();
        P.RawGainerId = ReadItemRef();
        P.Kind = ReadByte();
        if (!IsMissedPenaltyKind(P.Kind))
            RaiseDamaged();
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

void TKVTFileStream_15::ReadLineUp(TLineUp& LineUp) {
    LineUp.Clear();
    LineUp.Columns = ReadByteArray();
    if (!IsStatColumns(LineUp.Columns))
        RaiseDamaged();
    const std::size_t K = LineUp.Columns.size();
    std::uint8_t M = ReadByte();
    CheckCount(M, 3 + K);
    LineUp.Entries.assign(M, TPlayerStat());
    LineUp.Values.assign(M * K, 0);
    std::uint8_t* Value = LineUp.Values.data();
    for (TPlayerStat& E : LineUp.Entries) {
        E.RawPlayerId = ReadItemRef();
        E.Flags = ReadCode(LineUpEntryFlagsMask);
        if (E.Flags & psfStateGiven)
            E.Entry = ReadLineUpTime();
        if (E.Flags & psfTimeOnPitchGiven)
            E.TimeOnPitch = ReadIntervalList();
        if (E.Flags & psfTimeInGoalGiven)
            E.TimeInGoal = ReadIntervalList();
        if (E.Flags & psfMinutesPlayedGiven)
            E.MinutesPlayed = ReadMinutesPlayedValue();
        if (E.Flags & psfPlusMinusGiven) {
            TRawManualPlusMinusArray Raw = ReadManualPlusMinus();
            E.PlusMinus.resize(Raw.size());
            for (std::size_t I = 0; I < Raw.size(); ++I)
                E.PlusMinus[I] = {MakeBytePair(Raw[I].Bytes[0], Raw[I].Bytes[1]), Raw[I].Bytes[2]};
        }
        if (K > 0) {
            ReadBuffer(Value, K);
            Value += K;
        }
    }
}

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
            TRawManualPlusMinusArray Raw(E.PlusMinus.size());
            for (std::size_t I = 0; I < Raw.size(); ++I)
                Raw[I].Bytes = {FirstGoals(E.PlusMinus[I].GoalNumber),
                                SecondGoals(E.PlusMinus[I].GoalNumber), E.PlusMinus[I].OnPitch};
            WriteManualPlusMinus(Raw);
        }
        if (K > 0) {
            WriteBuffer(Value, K);
            Value += K;
        }
    }
}

void TKVTFileStream_15::ReadBookings(TMatch& Match) {
    std::uint8_t N = ReadByte();
    Match.Bookings.assign(N, TBooking());
    for (TBooking& B : Match.Bookings) {
        ReadEventFlags(B.Flags, B.Side);
        B.Minute = ReadMinute();
        B.RawPersonId = ReadItemRef();
        B.Reason = ReadByte();
        if (!IsBookingReason(B.Reason))
            RaiseDamaged();
        B.Card = ReadCode(cdRedCard);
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

void TKVTFileStream_15::ReadTeamStats(TMatch& Match) {
    std::uint8_t N = ReadByte();
    CheckCount(N, 5);
    Match.TeamStats.assign(N, TTeamStat());
    for (TTeamStat& T : Match.TeamStats) {
        T.Index = ReadByte();
        if (T.Index >= MaxStatColumns)
            RaiseDamaged();
        T.HostValue = ReadSmallInt();
        T.GuestValue = ReadSmallInt();
    }
}

void TKVTFileStream_15::WriteTeamStats(const TMatch& Match) {
    WriteByte(ByteCount(Match.TeamStats.size()));
    for (const TTeamStat& T : Match.TeamStats) {
        Require(T.Index < MaxStatColumns);
        WriteByte(T.Index);
        WriteSmallInt(T.HostValue);
        WriteSmallInt(T.GuestValue);
    }
}

void TKVTFileStream_15::ReadShootout(TMatch& Match) {
    Match.Shootout = ReadCode(1) == 1;
    Match.PenShootout = TPenShootout();
    if (!Match.Shootout)
        return;
    Match.PenShootout.Score = ReadScore();
    std::uint8_t N = ReadByte();
    Match.PenShootout.Kicks.assign(N, TPenalty());
    for (TPenalty& K : Match.PenShootout.Kicks) {
        ReadEventFlags(K.Flags, K.Side);
        K.Score = ReadScore();
        K.RawKickerId = ReadItemRef();
        K.Result = ReadByte();
        if (!IsKickResult(K.Result))
            RaiseDamaged();
    }
}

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

#else

// Until then a match record can be neither read nor written.
#define KVT_NO_MATCH_PAIR(Part, Type)                                                             \
    void TKVTFileStream_15::Read##Part(Type&) {                                                   \
        throw EKVTInternalError();                                                                \
    }                                                                                             \
    void TKVTFileStream_15::Write##Part(const Type&) {                                            \
        throw EKVTInternalError();                                                                \
    }
KVT_NO_MATCH_PAIR(Match, TMatch)
KVT_NO_MATCH_PAIR(MatchHeader, TMatch)
KVT_NO_MATCH_PAIR(Participants, TMatch)
KVT_NO_MATCH_PAIR(Goals, TMatch)
KVT_NO_MATCH_PAIR(MissedPenalties, TMatch)
KVT_NO_MATCH_PAIR(LineUp, TLineUp)
KVT_NO_MATCH_PAIR(Bookings, TMatch)
KVT_NO_MATCH_PAIR(TeamStats, TMatch)
KVT_NO_MATCH_PAIR(Shootout, TMatch)
#undef KVT_NO_MATCH_PAIR
void TKVTFileStream_15::ReadEventFlags(std::uint8_t&, TSide&) {
    throw EKVTInternalError();
}
void TKVTFileStream_15::WriteEventFlags(std::uint8_t, TSide) {
    throw EKVTInternalError();
}

#endif

// ---- Versions ---------------------------------------------------------------------------------

std::unique_ptr<TKVTStream> CreateFileStreamForVersion(std::unique_ptr<TKVTMemoryStream> Stream,
                                                       std::uint8_t Version) {
    switch (Version) {
    case 7:
        return std::make_unique<TKVTFileStream_12>(std::move(Stream), true);
    case 8:
        return std::make_unique<TKVTFileStream_13>(std::move(Stream), true);
    case 9:
        return std::make_unique<TKVTFileStream_14>(std::move(Stream), true);
    case NewestFileVersion:
        return std::make_unique<TKVTFileStream_15>(std::move(Stream), true);
    default:
        return nullptr;
    }
}
