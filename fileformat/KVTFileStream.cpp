#include "fileformat/KVTFileStream.h"

#include <array>
#include <bitset>
#include <tuple>

#include "fileformat/FileErrors.h"
#include "fileformat/RecordChecks.h"
#include "fileformat/Signature.h"
#include "model/Checked.h"
#include "model/Errors.h"
#include "model/EventKinds.h"
#include "model/Items.h"
#include "model/Locations.h"
#include "model/Maintenance.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatList.h"
#include "model/Tables.h"
#include "model/TourOptions.h"
#include "model/UserStats.h"

namespace {

// The fewest bytes a record can take, so that a count can be checked before anything is made.
constexpr std::size_t MinItemRecordSize = 2 + 1 + 4;
constexpr std::size_t MinMatchRecordSize =
    6 + 2 + 2 + 2 + 1 + 1 + 1 + 2 + 4 + 4 + 6 + 4 + 4 + 1 + 1 + 2 + 2 + 1 + 1 + 1;

constexpr std::uint8_t LineUpEntryFlagsMask = psfStateGiven | psfTimeOnPitchGiven |
                                              psfTimeInGoalGiven | psfMinutesPlayedGiven |
                                              psfPlusMinusGiven;
constexpr std::uint8_t mhNeutralGround = 0x01;
constexpr std::uint8_t mhOwnGameStructure = 0x02;

constexpr std::uint8_t MinuteEscape = 253;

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

std::int16_t AsTeamId(const TTeam* Team) {
    return Team ? Team->Id() : std::int16_t{-1};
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
void TMatch::ReadFromStream(TKVTStream& S) {
    S.ReadMatch(*this);
}
void TMatch::WriteToStream(TKVTStream& S) const {
    S.WriteMatch(*this);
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

#define KVT_OLD_PAIR(Read, Write, Type)                                                           \
    void TKVTFileStream_10::Read(Type&) {                                                         \
        RaiseUnsupported();                                                                       \
    }                                                                                             \
    void TKVTFileStream_10::Write(const Type&) {                                                  \
        throw EKVTInternalError();                                                                \
    }
KVT_OLD_PAIR(ReadStageList, WriteStageList, TStageList)
KVT_OLD_PAIR(ReadStage, WriteStage, TStage)
KVT_OLD_PAIR(ReadTable, WriteTable, TTable)
KVT_OLD_PAIR(ReadCorrections, WriteCorrections, TCorrectionList)
KVT_OLD_PAIR(ReadStatList, WriteStatList, TStatList)
KVT_OLD_PAIR(ReadPlayerStatsTracking, WritePlayerStatsTracking, TPlayerStatsMaintenance)
KVT_OLD_PAIR(ReadMatchTracking, WriteMatchTracking, TMatchMaintenance)
KVT_OLD_PAIR(ReadTeamTracking, WriteTeamTracking, TTeamMaintenance)
KVT_OLD_PAIR(ReadTournamentTracking, WriteTournamentTracking, TTournamentMaintenance)
#undef KVT_OLD_PAIR
void TKVTFileStream_10::ReadOptions(TTourOptions&, TStageList&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteOptions(const TTourOptions&, const TStageList&) {
    throw EKVTInternalError();
}

// Media sources are stored alike in every version that has them.
void TKVTFileStream_10::ReadMediaSources(TMediaSourceList& List) {
    std::uint32_t N = ReadLongWord();
    CheckCount(N, 12);
    for (std::uint32_t K = 0; K < N; ++K) {
        TMediaSource Source;
        Source.URL = ReadString();
        Source.Name = ReadString();
        Source.Comment = ReadString();
        List.Add(Source);
    }
}

void TKVTFileStream_10::WriteMediaSources(const TMediaSourceList& List) {
    WriteLongWord(CheckedCast<std::uint32_t>(List.Count()));
    for (int I = 0; I < List.Count(); ++I) {
        const TMediaSource& Source = List.Items(I);
        WriteString(Source.URL);
        WriteString(Source.Name);
        WriteString(Source.Comment);
    }
}

bool TKVTFileStream_10::ReadFlag() {
    return ReadCode(1) == 1;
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

void TKVTFileStream_10::AfterLoad() {
    CheckReferences(FReadParts);
    // The position list is short and fixed: one table by id, made once per load.
    if (FPendingPositions.empty())
        return;
    // Without a list of its own the load uses the program's, so no position is lost.
    const TItemList& Positions = FPositions ? *FPositions : ProgramPositions();
    std::vector<TItem*> ById;
    for (int I = 0; I < Positions.Count(); ++I) {
        TItem* P = Positions.Item(I);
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

void TKVTFileStream_10::CheckReferences(const TTournamentParts& Parts) const {
    // A place lies only in a place of a wider kind: stadiums in cities or countries, cities in
    // countries.
    if (Parts.Stadiums && Parts.Cities) {
        for (int I = 0; I < Parts.Stadiums->Count(); ++I) {
            const std::uint32_t Ref = Parts.Stadiums->Location(I)->ParentRef;
            const auto Id = static_cast<std::int16_t>(Ref & 0xFFFF);
            if (Ref >> 16 == lrStadiums && Parts.Stadiums->ItemById(Id)->IsValid())
                RaiseDamaged();
        }
        for (int I = 0; I < Parts.Cities->Count(); ++I) {
            const std::uint32_t Ref = Parts.Cities->Location(I)->ParentRef;
            const auto Id = static_cast<std::int16_t>(Ref & 0xFFFF);
            if (Ref >> 16 == lrCities && Parts.Cities->ItemById(Id)->IsValid())
                RaiseDamaged();
        }
    }
    // Parents come before their children, which also keeps the tree free of cycles.
    if (Parts.Stages) {
        const TStageList& Stages = *Parts.Stages;
        for (int I = 0; I < Stages.Count(); ++I) {
            const TItem* Parent = Stages.ItemById(Stages.Stage(I)->RawParentId);
            if (Parent->IsValid() && Parent->ListIndex() >= I)
                RaiseDamaged();
        }
    }
    // Every match belongs to a stage.
    if (Parts.Matches && Parts.Matches->Count() > 0) {
        if (!Parts.Stages)
            RaiseDamaged();
        for (int I = 0; I < Parts.Matches->Count(); ++I)
            if (!Parts.Stages->ItemById(Parts.Matches->Match(I)->RawStageId)->IsValid())
                RaiseDamaged();
    }
}

// ---- Tournament record ------------------------------------------------------------------------

void TKVTFileStream_10::ReadTournament(const TTournamentParts& Parts) {
    FReadParts = Parts;
    std::uint32_t Seen = 0;
    while (!Eof()) {
        const std::int16_t Tag = ReadSmallInt();
        if (ReadSection(Tag, Parts))
            Seen |= SectionBit(Tag);
    }
    // A file cut at a section boundary reads to its end without a fault: only the sections its
    // writer always wrote tell it from a whole one.
    if ((Seen & RequiredSections()) != RequiredSections())
        RaiseDamaged();
}

std::uint32_t TKVTFileStream_10::RequiredSections() const {
    return SectionsUpTo(tsMatches);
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
    const std::int16_t Parent = City.Parent()->IsValid() ? City.Parent()->Id() : std::int16_t{-1};
    // A higher id would be read back as a city.
    Require(Parent <= LastCountryId);
    WriteItemBase(City);
    WriteItemRef(Parent);
}

// ---- Matches ----------------------------------------------------------------------------------

void TKVTFileStream_10::ReadMatchList(TMatchList& List) {
    std::uint32_t N = ReadLongWord();
    CheckCount(N, MinMatchRecordSize);
    List.SetCapacity(CheckedAdd(List.Count(), CheckedCast<int>(N)));
    for (std::uint32_t K = 0; K < N; ++K) {
        TKVTOwner<TMatch> Match = MakeKVT<TMatch>(&List);
        Match->ReadFromStream(*this);
        List.Add(TKVTOwner<TKVTObject>(Match.release()));
    }
}

void TKVTFileStream_10::WriteMatchList(const TMatchList& List) {
    WriteLongWord(CheckedCast<std::uint32_t>(List.Count()));
    for (int I = 0; I < List.Count(); ++I)
        List.Match(I)->WriteToStream(*this);
}

// ---- TKVTFileStream_15 ------------------------------------------------------------------------

TMinute TKVTFileStream_14::ReadMinute() {
    std::uint8_t B = ReadByte();
    TMinute M = B;
    if (B == MinuteEscape) {
        std::uint8_t Low = ReadByte();
        M = MakeBytePair(Low, ReadByte());
    }
    CheckMinuteValue(M);
    return M;
}

void TKVTFileStream_14::WriteMinute(TMinute M) {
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

void TKVTFileStream_14::ReadPlayer(TPlayer& Player) {
    ReadPerson(Player);
    DeferPosition(Player, ReadItemRef());
}

void TKVTFileStream_14::WritePlayer(const TPlayer& Player) {
    WritePerson(Player);
    WriteItemRef(Player.Position()->IsValid() ? Player.Position()->Id() : std::int16_t{-1});
}

void TKVTFileStream_14::ReadReferee(TReferee& Referee) {
    ReadPerson(Referee);
    Referee.LocationRef = PackLocationRef(ReadCheckedLocationRef());
}

void TKVTFileStream_14::WriteReferee(const TReferee& Referee) {
    WritePerson(Referee);
    WriteLocationRef(LocationRefOf(Referee.Location()));
}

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
    Stadium.Capacity = ReadInteger();
}

void TKVTFileStream_14::WriteStadium(const TStadium& Stadium) {
    WriteItemBase(Stadium);
    WriteString(Stadium.LongName());
    WriteLocationRef(LocationRefOf(Stadium.Parent()));
    WriteInteger(Stadium.Capacity);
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

void TKVTFileStream_15::WriteTournament(const TTournamentParts& Parts) {
    TKVTFileStream_14::WriteTournament(Parts);
    WriteSmallInt(tsOptions);
    WriteOptions(*Parts.Options, *Parts.Stages);
    WriteSmallInt(tsMediaSources);
    WriteMediaSources(*Parts.MediaSources);
}

// ---- 1.5p stages and options ------------------------------------------------------------------

namespace {
// Item base, tracking presence, secondary, parent, own game structure presence.
constexpr std::size_t MinStageRecordSize = 1 + MinItemRecordSize + 1 + 1 + 2 + 1;
} // namespace

void TKVTFileStream_15::ReadStageList(TStageList& List) {
    std::uint32_t N = ReadLongWord();
    CheckCount(N, MinStageRecordSize);
    auto Taken = std::make_unique<std::bitset<32768>>();
    for (int I = 0; I < List.Count(); ++I)
        if (List.Item(I)->Id() >= 0)
            Taken->set(static_cast<std::size_t>(List.Item(I)->Id()));
    List.SetCapacity(CheckedAdd(List.Count(), CheckedCast<int>(N)));
    for (std::uint32_t K = 0; K < N; ++K) {
        TKVTOwner<TStage> Stage = List.NewStage(ReadCode(skMatchDay));
        if (!Stage)
            throw EKVTInternalError();
        ReadStage(*Stage);
        const auto Id = static_cast<std::size_t>(Stage->Id());
        if (Taken->test(Id))
            RaiseDamaged();
        Taken->set(Id);
        List.Add(TKVTOwner<TKVTObject>(Stage.release()));
    }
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

void TKVTFileStream_15::ReadStage(TStage& Stage) {
    ReadItemBase(Stage);
    if (ReadTrackingPresence()) {
        auto M = std::make_unique<TStageMaintenance>();
        ReadMatchTracking(*M);
        Stage.SetMaintenance(std::move(M));
    } else {
        Stage.SetMaintenance<TStageMaintenance>(nullptr);
    }
    Stage.Secondary = ReadCode(1);
    Stage.RawParentId = ReadItemRef();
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
    const auto* Tracking = dynamic_cast<const TMatchMaintenance*>(Stage.Maintenance());
    Require(Tracking || !Stage.HasMaintenance());
    WriteTrackingPresence(Tracking != nullptr);
    if (Tracking)
        WriteMatchTracking(*Tracking);
    WriteByte(Stage.Secondary);
    const TStage* Parent = Stage.Parent();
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
    std::int16_t N = ReadSmallInt();
    if (N < 0)
        RaiseDamaged();
    CheckCount(static_cast<std::uint64_t>(N), 16);
    Table.Rows.assign(static_cast<std::size_t>(N), TTableRow());
    for (TTableRow& Row : Table.Rows) {
        Row.RawTeamId = ReadItemRef();
        Row.Played = ReadWord();
        Row.Won = ReadWord();
        Row.Drawn = ReadWord();
        Row.Lost = ReadWord();
        Row.Points = ReadSmallInt();
        Row.GoalsScored = ReadWord();
        Row.GoalsConceded = ReadWord();
    }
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

void TKVTFileStream_14::ReadStatList(TStatList& List) {
    std::uint32_t N = ReadLongWord();
    if (N > MaxUserStats)
        RaiseDamaged();
    List.Clear();
    for (std::uint32_t K = 0; K < N; ++K) {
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

// ---- 1.5p tracking records --------------------------------------------------------------------

namespace {

// The flags of one group, one byte each in the order given.
template <std::size_t N> using TFlagRefs = std::array<std::uint8_t*, N>;
template <std::size_t N> using TConstFlagRefs = std::array<const std::uint8_t*, N>;

TFlagRefs<5> GoalFlags(TTrackGoals& G) {
    return {&G.Minute, &G.Score, &G.Scorer, &G.Assistants, &G.KindOfGoal};
}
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

template <class T, class F> auto ConstFlags(const T& Group, F Flags) {
    T Copy = Group;
    auto Refs = Flags(Copy);
    std::array<std::uint8_t, std::tuple_size_v<decltype(Refs)>> Values{};
    for (std::size_t I = 0; I < Refs.size(); ++I)
        Values[I] = *Refs[I] != 0 ? 1 : 0;
    return Values;
}

} // namespace

void TKVTFileStream_14::ReadPlayerStatsTracking(TPlayerStatsMaintenance& M) {
    auto Group = [this](std::uint8_t& Tracked, auto Flags) {
        Tracked = ReadCode(1);
        for (std::uint8_t* F : Flags)
            *F = Tracked ? ReadCode(1) : 0;
    };
    Group(M.TrackGoals, GoalFlags(M.Goals));
    Group(M.TrackYellowCards, CardFlags(M.YellowCards));
    Group(M.TrackRedCards, CardFlags(M.RedCards));
    Group(M.TrackMissedPenalties, MissedFlags(M.MissedPenalties));
    M.TrackPenaltyGainers = ReadCode(1);
    Group(M.TrackPenaltyShootout, ShootoutFlags(M.PenaltyShootout));
    Group(M.TrackLineUps, LineUpFlags(M.LineUps));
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
            Require(Index >= 0 && Index < MaxStatColumns);
            Indexes.push_back(static_cast<std::uint8_t>(Index));
        }
        WriteByteArray(Indexes);
    }
}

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
    Require(IsStatColumns(M.TeamStats));
    WritePlayerStatsTracking(M);
    for (std::uint8_t F : {M.TrackTime, M.TrackMainReferee, M.TrackAssistantReferee1,
                           M.TrackAssistantReferee2, M.TrackAttendance, M.TrackCapacity})
        WriteByte(F ? 1 : 0);
    WriteByteArray(M.TeamStats);
}

void TKVTFileStream_14::ReadTeamTracking(TTeamMaintenance& M) {
    ReadMatchTracking(M);
    M.UseForOpponent = ReadCode(1);
}

void TKVTFileStream_14::WriteTeamTracking(const TTeamMaintenance& M) {
    WriteMatchTracking(M);
    WriteByte(M.UseForOpponent ? 1 : 0);
}

void TKVTFileStream_14::ReadTournamentTracking(TTournamentMaintenance& M) {
    ReadMatchTracking(M.Match);
    M.TrackPlayerPositions = ReadCode(1);
}

void TKVTFileStream_14::WriteTournamentTracking(const TTournamentMaintenance& M) {
    WriteMatchTracking(M.Match);
    WriteByte(M.TrackPlayerPositions ? 1 : 0);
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

void TKVTFileStream_14::ReadParticipants(TMatch& Match) {
    Match.Attendance = ReadInteger();
    Match.Capacity = ReadInteger();
    for (std::int16_t& Id : Match.RawRefereeIds)
        Id = ReadItemRef();
    Match.RawVenueRef = static_cast<std::int32_t>(PackLocationRef(ReadCheckedLocationRef()));
}

void TKVTFileStream_14::WriteParticipants(const TMatch& Match) {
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

void TKVTFileStream_14::ReadTeamStats(TMatch& Match) {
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

void TKVTFileStream_14::WriteTeamStats(const TMatch& Match) {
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
    case NewestDataFileVersion:
        return std::make_unique<TKVTFileStream_15>(std::move(Stream), true);
    default:
        return nullptr;
    }
}
