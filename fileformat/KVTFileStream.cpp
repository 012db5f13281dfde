// What every version shares: the double dispatch of the model classes, the common base
// TKVTFileStream_10 and the choice of the reader or writer by version.

#include "fileformat/KVTFileStream.h"

#include <memory>

#include "fileformat/FileErrors.h"
#include "fileformat/RecordChecks.h"
#include "fileformat/RecordLayout.h"
#include "model/Checked.h"
#include "model/DataFileVersion.h"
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

// The fewest bytes a match record can take, so that a count can be checked before anything is
// made.
constexpr std::size_t MinMatchRecordSize =
    6 + 2 + 2 + 2 + 1 + 1 + 1 + 2 + 4 + 4 + 6 + 4 + 4 + 1 + 1 + 2 + 2 + 1 + 1 + 1;

} // namespace

// ---- Double dispatch of the model classes --------------------------------------------------

void TPlayer::ReadFromStream(TKVTStream& S) {
    // Double dispatch: the item calls back into the stream, whose virtual ReadPlayer gives the
    // layout of the file's version. TKVTFileStream_10's own ReadPlayer raises
    // EKVTUnknownFileVersion.
    S.ReadPlayer(*this);
}

void TPlayer::WriteToStream(TKVTStream& S) const {
    // The writer is picked by the stream in the same way. The base's WritePlayer throws
    // EKVTInternalError.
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

// Matches come here from ReadMatchList, not ReadItemList, so the id and stream-position checks
// that ReadItemList makes do not apply to them.
void TMatch::ReadFromStream(TKVTStream& S) {
    S.ReadMatch(*this);
}

void TMatch::WriteToStream(TKVTStream& S) const {
    S.WriteMatch(*this);
}

// ---- TKVTFileStream_10: records without a common layout ------------------------------------

// Reading one of them means a version without a reader of its own; writing one is a
// programming error, since only the newest version is written.

TMinute TKVTFileStream_10::ReadMinute() {
    // RaiseUnsupported throws EKVTUnknownFileVersion naming the file, so a version without this
    // reader refuses the file rather than reading its bytes by another layout.
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteMinute(TMinute) {
    // Unlike the readers, this throws EKVTInternalError and not a file error: no file contents
    // lead here, only a call on a stream that cannot write.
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
void TKVTFileStream_10::ReadStageList(TStageList&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteStageList(const TStageList&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadStage(TStage&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteStage(const TStage&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadTable(TTable&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteTable(const TTable&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadCorrections(TCorrectionList&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteCorrections(const TCorrectionList&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadStatList(TStatList&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteStatList(const TStatList&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadOptions(TTourOptions&, TStageList&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteOptions(const TTourOptions&, const TStageList&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadPlayerStatsTracking(TPlayerStatsMaintenance&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WritePlayerStatsTracking(const TPlayerStatsMaintenance&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadMatchTracking(TMatchMaintenance&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteMatchTracking(const TMatchMaintenance&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadTeamTracking(TTeamMaintenance&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteTeamTracking(const TTeamMaintenance&) {
    throw EKVTInternalError();
}
void TKVTFileStream_10::ReadTournamentTracking(TTournamentMaintenance&) {
    RaiseUnsupported();
}
void TKVTFileStream_10::WriteTournamentTracking(const TTournamentMaintenance&) {
    throw EKVTInternalError();
}

// ---- TKVTFileStream_10: what every version stores alike ------------------------------------

void TKVTFileStream_10::RaiseUnsupported() const {
    throw EKVTUnknownFileVersion(FileName());
}

// Media sources are stored alike in every version that has them.
void TKVTFileStream_10::ReadMediaSources(TMediaSourceList& List) {
    // Each source is three long strings, and each string takes at least its 4-byte length, so a
    // source takes at least 12 bytes. With 100 bytes left, a count of 9 needs 108 and is refused
    // before any source is made.
    std::uint32_t N = ReadLongWord();
    CheckCount(N, 12);
    for (std::uint32_t K = 0; K < N; ++K) {
        TMediaSource Source;
        Source.URL = ReadString();
        Source.Name = ReadString();
        Source.Comment = ReadString();
        // Sources are added after what List already holds; nothing here empties it first.
        List.Add(Source);
    }
}

void TKVTFileStream_10::WriteMediaSources(const TMediaSourceList& List) {
    // This mirrors ReadMediaSources: a 32-bit count, then URL, name and comment, in that order.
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

TSide TKVTFileStream_10::ReadFixedSide() {
    return ReadCode(sdGuest);
}

TScore TKVTFileStream_10::ReadScore() {
    // The cursor is local to this call, so its destructor writes the position back before the
    // caller reads the stream again. A cursor kept past the call would leave stream reads starting
    // from a stale position.
    TByteCursor C(*this);
    return ReadScore(C);
}

std::uint8_t TKVTFileStream_10::ReadMinutesPlayedValue() {
    TByteCursor C(*this);
    return ReadMinutesPlayedValue(C);
}

std::int16_t TKVTFileStream_10::ReadStoredId() {
    // A stored item's own id is never negative. The word 0xFFFF reads as -1, the empty reference,
    // and as an id it is damage.
    std::int16_t Id = ReadSmallInt();
    if (Id < 0)
        RaiseDamaged();
    return Id;
}

TRawLocationRef TKVTFileStream_10::ReadCheckedLocationRef() {
    TRawLocationRef Ref = ReadLocationRef();
    // Kinds above lrCountries are refused as damage before the reference reaches the model.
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
    // The position is cleared first, so a player whose id finds no position in AfterLoad is left
    // without one. A negative id means no position and is not queued. The player's address is kept
    // until AfterLoad, so the player must stay in place until then.
    Player.SetPosition(nullptr);
    if (Id >= 0)
        FPendingPositions.emplace_back(&Player, Id);
}

// Run after the whole tournament is read. CheckReferences uses the parts ReadTournament kept in
// FReadParts, and queued positions resolve here in one pass.
void TKVTFileStream_10::AfterLoad() {
    CheckReferences(FReadParts);
    // The position list is short and fixed: one table by id, made once per load.
    if (FPendingPositions.empty())
        return;
    // Without a list of its own the load uses the program's, so no position is lost.
    const TItemList& Positions = FPositions ? *FPositions : ProgramPositions();
    // ById is indexed by id and grows to the highest id plus one. Ids 0 and 3 give four slots,
    // with slots 1 and 2 left null. Negative ids are skipped, and a repeated id keeps its last
    // item.
    std::vector<TItem*> ById;
    for (int I = 0; I < Positions.Count(); ++I) {
        TItem* P = Positions.Item(I);
        if (P->Id() < 0)
            continue;
        if (ById.size() <= static_cast<std::size_t>(P->Id()))
            ById.resize(static_cast<std::size_t>(P->Id()) + 1, nullptr);
        ById[static_cast<std::size_t>(P->Id())] = P;
    }
    // An id beyond the table sets nothing, and an id in an empty slot sets nullptr. Either way the
    // player keeps the null position DeferPosition gave it.
    for (auto& [Player, Id] : FPendingPositions)
        if (static_cast<std::size_t>(Id) < ById.size())
            Player->SetPosition(ById[static_cast<std::size_t>(Id)]);
    // Cleared so that a later AfterLoad does not resolve the same players again.
    FPendingPositions.clear();
}

void TKVTFileStream_10::CheckReferences(const TTournamentParts& Parts) const {
    // A place lies only in a place of a wider kind: stadiums in cities or countries, cities in
    // countries.
    if (Parts.Stadiums && Parts.Cities) {
        for (int I = 0; I < Parts.Stadiums->Count(); ++I) {
            // ParentRef holds the kind in its high 16 bits and the id in its low 16. A stadium
            // with the reference (lrStadiums << 16) | 5 fails only if ItemById(5) gives a valid
            // stadium, that is, a stadium inside a stadium.
            const std::uint32_t Ref = Parts.Stadiums->Location(I)->ParentRef;
            const auto Id = static_cast<std::int16_t>(Ref & 0xFFFF);
            if (Ref >> 16 == lrStadiums && Parts.Stadiums->ItemById(Id)->IsValid())
                RaiseDamaged();
        }
        for (int I = 0; I < Parts.Cities->Count(); ++I) {
            // The same check for cities: ReadCity gives the kind lrCities to a parent id above
            // LastCountryId, and a city inside a valid city is refused.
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
        // Without a stage list no match can belong to a stage, so any match is then damage. An
        // empty match list needs no stages.
        if (!Parts.Stages)
            RaiseDamaged();
        for (int I = 0; I < Parts.Matches->Count(); ++I)
            if (!Parts.Stages->ItemById(Parts.Matches->Match(I)->RawStageId)->IsValid())
                RaiseDamaged();
    }
}

void TKVTFileStream_10::ReadTournament(const TTournamentParts& Parts) {
    // Kept for AfterLoad, which checks references once every section is in.
    FReadParts = Parts;
    std::uint32_t Seen = 0;
    // Sections run to the end of the data, each a 16-bit tag read here followed by its body. A tag
    // that ReadSection does not take adds nothing to Seen.
    while (!Eof()) {
        const std::int16_t Tag = ReadSmallInt();
        // Seen holds one bit per section read, so a section read twice only sets its bit again.
        if (ReadSection(Tag, Parts))
            Seen |= SectionBit(Tag);
    }
    // A file cut at a section boundary reads to its end without a fault: only the sections its
    // writer always wrote tell it from a whole one.
    if ((Seen & RequiredSections()) != RequiredSections())
        RaiseDamaged();
}

std::uint32_t TKVTFileStream_10::RequiredSections() const {
    // Every section that SectionsUpTo gives up to tsMatches must be seen for the file to count as
    // whole.
    return SectionsUpTo(tsMatches);
}

bool TKVTFileStream_10::ReadSection(std::int16_t Tag, const TTournamentParts& Parts) {
    switch (Tag) {
    // The header holds the name as a short string, at most 255 bytes, then the information as a
    // long string.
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
    // An unknown tag is not an error here; ReadTournament only leaves it out of Seen.
    default:
        return false;
    }
}

// Sections go out in a fixed order: header, players, teams, cities, stadiums, referees, matches.
// Each is written as its tag, then its body. Every pointer in Parts is dereferenced, so none may
// be null.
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

void TKVTFileStream_10::ReadItemList(TItemList& List) {
    std::uint32_t N = ReadLongWord();
    // MinItemRecordSize bounds the count before SetCapacity reserves room, so a damaged count
    // cannot reserve more than the bytes left could fill.
    CheckCount(N, MinItemRecordSize);
    TTakenIds Taken(List);
    // Room is made for the items already present plus N, both carried through the checked helpers
    // into the list's int count.
    List.SetCapacity(CheckedAdd(List.Count(), CheckedCast<int>(N)));
    for (std::uint32_t K = 0; K < N; ++K) {
        TKVTOwner<TItem> Item = List.CreateItem();
        // Start lets the next check see whether the record took any bytes at all. If the position
        // did not move, that is a fault of the program, not of the file.
        const std::size_t Start = Stream().Position();
        Item->ReadFromStream(*this);
        // An item class without its record would leave the stream where it was.
        if (Stream().Position() == Start)
            throw EKVTInternalError();
        // If Take refuses the id, the read raises damage before the item is added, and Item still
        // owns it.
        if (!Taken.Take(Item->Id()))
            RaiseDamaged();
        List.Add(TKVTOwner<TKVTObject>(Item.release()));
    }
    // The id hash and the indexes are built once, after every item is in.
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
    // A short name longer than MaxItemNameLength is damage.
    Item.SetShortName(ReadShortString(MaxItemNameLength));
    Item.SetText(ReadString());
}

void TKVTFileStream_10::WriteItemBase(const TItem& Item) {
    // This mirrors ReadStoredId, which refuses a negative id on reading.
    Require(Item.Id() >= 0);
    WriteSmallInt(Item.Id());
    WriteShortString(Item.ShortName());
    WriteString(Item.Text());
}

void TKVTFileStream_10::ReadPerson(TPerson& Person) {
    ReadItemBase(Person);
    Person.SetFirstName(ReadString());
    Person.SetLastName(ReadString());
    // The date is a 32-bit word that TPackedDate::FromWord unpacks. WritePerson stores ToWord's
    // result in the same place.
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
    // The id alone tells the kind. Above LastCountryId the parent is a city; otherwise it is a
    // country, including -1 for no parent, which gets the kind lrCountries.
    City.ParentRef = MakeLocationRef(Parent > LastCountryId ? lrCities : lrCountries, Parent);
}

void TKVTFileStream_10::WriteCity(const TCity& City) {
    // A parent that is not valid is written as -1.
    const std::int16_t Parent = City.Parent()->IsValid() ? City.Parent()->Id() : std::int16_t{-1};
    // A higher id would be read back as a city.
    Require(Parent <= LastCountryId);
    WriteItemBase(City);
    WriteItemRef(Parent);
}

void TKVTFileStream_10::ReadMatchList(TMatchList& List) {
    std::uint32_t N = ReadLongWord();
    // A match record takes at least 48 bytes, the sum in MinMatchRecordSize. So 1000 bytes left
    // hold at most 20 matches, and a count of 21 is refused before SetCapacity.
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

// ---- Versions ------------------------------------------------------------------------------

std::unique_ptr<TKVTStream> CreateFileStreamForVersion(std::unique_ptr<TKVTMemoryStream> Stream,
                                                       std::uint8_t Version) {
    // Each known version byte gets the stream class of its layout, and all of them are scrambled.
    // Any other byte returns nullptr rather than throwing, so the caller decides how to refuse the
    // file.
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
