/*
 * Tests the TKVTFileStream_15 layer for minutes, item records and whole files. Byte-level cases
 * write one record with PlainRecord or read given bytes with PlainReader. Whole-file cases go
 * through WriteTournamentFile and ReadTournamentFile in a scratch folder, with hand-built records
 * wrapped by WholeFileOf. FillItems sets every item field away from its default, and ResolveItems
 * runs the after-load steps a loaded document needs before its references can be compared with the
 * written ones.
 */
#include <gtest/gtest.h>

#include "File15TestUtils.h"
#include "fileformat/FileErrors.h"
#include "fileformat/TournamentFile.h"
#include "model/ItemContextFake.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Stages.h"
#include "model/TourOptions.h"
#include "model/UserStats.h"

namespace {

// Creates a T, gives it Id and Name, then hands ownership to List through release. The returned
// pointer stays valid only while the list holds the item.
template <class T> T* AddTo(TItemList& List, std::int16_t Id, const std::string& Name) {
    auto Item = MakeKVT<T>(&List);
    Item->SetId(Id);
    Item->SetShortName(Name);
    T* Added = Item.get();
    List.Add(TKVTOwner<TKVTObject>(Item.release()));
    return Added;
}

// Every place a location may lie in, and the lists its references resolve against.
struct TPlaces {
    TCountryList Countries{nullptr};
    // Countries is declared before Home, so it already exists when Home's initializer adds country
    // 7 to it.
    TCountry* Home = AddTo<TCountry>(Countries, 7, "Land");
    TFakeItemContext Context;
};

// Resolves what the document's after-load pass resolves for items.
void ResolveItems(TDocument& D, TPlaces& P) {
    // Loaded parents and locations are raw references until these after-load passes run, with the
    // context pointing at this document's lists and P's countries. Only then can a test compare
    // them with real objects such as P.Home.
    P.Context.CityList = &D.Cities;
    P.Context.StadiumList = &D.Stadiums;
    P.Context.CountryList = &P.Countries;
    P.Countries.BuildIdHash();
    D.Cities.AfterLoad();
    D.Stadiums.AfterLoad();
    D.Teams.AfterLoad();
    D.Referees.AfterLoad();
}

// Every field of every item record set away from its default.
void FillItems(TDocument& D, TPlaces& P) {
    D.Name = "Cup 2003";
    // 300 characters exceed a one-byte length, so the information needs the long string form.
    D.Information = std::string(300, 'i');
    auto* P1 = AddTo<TPlayer>(D.Players, 0, "Adam");
    P1->SetFirstName("Adam");
    P1->SetLastName("Alpha");
    P1->SetDate({1980, 5, 17});
    P1->SetText("note");
    AddTo<TPlayer>(D.Players, 12, "Bert");
    auto* City = AddTo<TCity>(D.Cities, 4096, "Town");
    City->SetParent(P.Home);
    AddTo<TCity>(D.Cities, 4100, "Nowhere");
    auto* Stadium = AddTo<TStadium>(D.Stadiums, 3, "Arena");
    Stadium->SetLongName("Big Arena");
    Stadium->SetParent(City);
    Stadium->Capacity = 40000;
    auto* Team = AddTo<TTeam>(D.Teams, 1, "FC");
    Team->SetFullName("Football Club");
    Team->SetLocation(City);
    // Team 1 sits in a city, team 2 directly in a country and the referee in a stadium, so every
    // kind of location reference gets written.
    AddTo<TTeam>(D.Teams, 2, "SC")->SetLocation(P.Home);
    auto* Ref = AddTo<TReferee>(D.Referees, 5, "Ref");
    Ref->SetLastName("Whistle");
    Ref->SetLocation(Stadium);
}

TBytes SaveToBytes(TDocument& D, const std::string& FileName) {
    WriteTournamentFile(FileName, D.Parts());
    return FileBytes(FileName);
}

} // namespace

TEST(File15Minutes, EscapeCodecBytes) {
    struct Case {
        TMinute Minute;
        TBytes Bytes;
    };
    // MakeMinute(45, 2) takes the escape form: 253, then 45 = 0x2D, then the added 2; a plain
    // minute such as 90 is a single byte. An added-time byte of 0xFF means unknown and 0xFE means
    // atWholeMinute.
    const std::vector<Case> Cases = {
        {MakeMinute(45, 2), {253, 0x2D, 0x02}},
        {MakeMinute(90, 0), {90}},
        {MatchStartMinute, {0}},
        {MatchEndMinute, {252}},
        {UnknownMinute, {255}},
        {MakeMinute(45, atUnknown), {253, 0x2D, 0xFF}},
        {MakeMinute(90, atWholeMinute), {253, 90, 0xFE}},
        {MakeOpenPeriodMinute(3), {253, 251, 3}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Minute);
        EXPECT_EQ(PlainRecord([&](TKVTFileStream_15& S) { S.WriteMinute(C.Minute); }), C.Bytes);
        auto R = PlainReader(C.Bytes);
        EXPECT_EQ(R->ReadMinute(), C.Minute);
        EXPECT_TRUE(R->Eof());
    }
}

TEST(File15Minutes, ValuesThatAreNoMinuteAreDamage) {
    struct Case {
        const char* Name;
        TBytes Bytes;
        bool IntervalList;
    };
    // IntervalList picks the reader. The first five cases are single minutes; the escape 253 needs
    // two more bytes, so {253, 0x2D} is cut. The last four are interval lists, refused for a bad
    // flag, a reversed or overlapping interval, or a cut.
    const std::vector<Case> Cases = {
        {"above the last regular minute", {241}, false},
        {"open period without its number", {251}, false},
        {"added time on the kick-off", {253, 0, 5}, false},
        {"more added time than any period", {253, 46, 21}, false},
        {"cut off inside the escape", {253, 0x2D}, false},
        {"unknown flag neither 0 nor 1", {2}, true},
        {"interval ending before it starts", {0, 1, 60, 30}, true},
        {"overlapping intervals", {0, 2, 0, 60, 50, 252}, true},
        {"interval cut off", {0, 2, 0, 60}, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto R = PlainReader(C.Bytes);
        if (C.IntervalList)
            EXPECT_THROW(R->ReadIntervalList(), EKVTDamagedFile);
        else
            EXPECT_THROW(R->ReadMinute(), EKVTDamagedFile);
    }
}

TEST(File15Items, RecordBytes) {
    TPlaces P;
    TDocument D;
    // Each vector is the exact plain record: the birth year 1980 = 0x07BC is written 0xBC 0x07,
    // the capacity 40000 = 0x9C40 is written 0x40 0x9C 0 0, and the city id 4096 is written 0x00
    // 0x10.
    FillItems(D, P);
    // Player: id, short name, text, first name, last name, birth date, position (none).
    EXPECT_EQ(PlainRecord([&](TKVTFileStream_15& S) { D.Players.Item(0)->WriteToStream(S); }),
              (TBytes{0,   0,   4,   'A', 'd', 'a', 'm',  4,    0,   0,   0,    'n', 'o',
                      't', 'e', 4,   0,   0,   0,   'A',  'd',  'a', 'm', 5,    0,   0,
                      0,   'A', 'l', 'p', 'h', 'a', 0xBC, 0x07, 5,   17,  0xFF, 0xFF}));
    // City: its country's id as a plain two-byte reference.
    EXPECT_EQ(PlainRecord([&](TKVTFileStream_15& S) { D.Cities.Item(0)->WriteToStream(S); }),
              (TBytes{0x00, 0x10, 4, 'T', 'o', 'w', 'n', 0, 0, 0, 0, 7, 0}));
    // Team: no tracking record, full name, location as id and list kind.
    EXPECT_EQ(PlainRecord([&](TKVTFileStream_15& S) { D.Teams.Item(1)->WriteToStream(S); }),
              (TBytes{2, 0, 2, 'S', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 3, 0}));
    // Stadium: second name, location, capacity.
    EXPECT_EQ(
        PlainRecord([&](TKVTFileStream_15& S) { D.Stadiums.Item(0)->WriteToStream(S); }),
        (TBytes{3,   0,   5,   'A', 'r', 'e', 'n', 'a', 0,    0,    0, 0, 9,    0,    0, 0, 'B',
                'i', 'g', ' ', 'A', 'r', 'e', 'n', 'a', 0x00, 0x10, 2, 0, 0x40, 0x9C, 0, 0}));
}

TEST(File15Items, AClassWithoutARecordOfItsOwnIsNeitherWrittenNorRead) {
    // Plain TItem objects have no record layout, so both writing and reading them must raise the
    // internal error.
    TItemList Plain(nullptr);
    AddTo<TItem>(Plain, 0, "Item");
    EXPECT_THROW(PlainRecord([&](TKVTFileStream_15& S) { S.WriteItemList(Plain); }),
                 EKVTInternalError);
    TItemList Read(nullptr);
    const TBytes OneItem = {1, 0, 0, 0, 0, 0, 1, 'I', 0, 0, 0, 0};
    EXPECT_THROW(PlainReader(OneItem)->ReadItemList(Read), EKVTInternalError);
}

TEST(File15Items, CityParentIdChoosesTheList) {
    struct Case {
        std::int16_t Parent;
        std::uint32_t Ref;
    };
    const std::vector<Case> Cases = {
        {7, MakeLocationRef(lrCountries, 7)},
        {4095, MakeLocationRef(lrCountries, 4095)},
        {4096, MakeLocationRef(lrCities, 4096)},
        {-1, MakeLocationRef(lrCountries, -1)},
    };
    for (const Case& C : Cases) {
        // Id 4096 as 0x00 0x10, a one-letter name, an empty long string, then the parent id as a
        // little-endian word.
        TBytes Bytes = {0,
                        0x10,
                        1,
                        'C',
                        0,
                        0,
                        0,
                        0,
                        static_cast<std::uint8_t>(C.Parent),
                        static_cast<std::uint8_t>(static_cast<std::uint16_t>(C.Parent) >> 8)};
        TCity City;
        PlainReader(Bytes)->ReadCity(City);
        // Ids up to 4095, and -1, read as a country reference; 4096 reads as a city reference.
        EXPECT_EQ(City.ParentRef, C.Ref) << C.Parent;
    }
    // So a country whose id would read back as a city is never written.
    TCountry Country;
    Country.SetId(4096);
    TCity City;
    City.SetParent(&Country);
    ASSERT_EQ(City.Parent(), &Country);
    EXPECT_THROW(PlainRecord([&](TKVTFileStream_15& S) { S.WriteCity(City); }), ERangeError);
}

TEST(File15File, ItemsRoundTripByteIdentically) {
    TScratchFolder Folder;
    TPlaces P;
    TInstalledContext Installed(P.Context);
    TDocument D;
    FillItems(D, P);
    const TBytes First = SaveToBytes(D, Folder / "a.kvt");
    // The signature is a length byte of 9 followed by nine characters.
    ASSERT_EQ(TBytes(First.begin(), First.begin() + 10),
              (TBytes{9, 'K', 'V', 'T', ' ', 'v', '1', '.', '5', 'p'}));

    TDocument L;
    EXPECT_EQ(ReadTournamentFile(Folder / "a.kvt", L.Parts(), nullptr), NewestDataFileVersion);
    ResolveItems(L, P);
    EXPECT_EQ(L.Name, D.Name);
    EXPECT_EQ(L.Information, D.Information);
    ASSERT_EQ(L.Players.Count(), 2);
    EXPECT_EQ(L.Players.Player(1)->Id(), 12);
    EXPECT_EQ(L.Players.Player(0)->LastName(), "Alpha");
    EXPECT_EQ(L.Players.Player(0)->Date(), (TPackedDate{1980, 5, 17}));
    EXPECT_EQ(L.Stadiums.Location(0)->Parent(), L.Cities.Item(0));
    EXPECT_EQ(L.Cities.Location(0)->Parent(), P.Home);
    EXPECT_EQ(L.Referees.Referee(0)->Location(), L.Stadiums.Item(0));
    EXPECT_EQ(L.Players.PlayerById(12), L.Players.Item(1));

    // Saving the loaded document must reproduce the first file exactly, so nothing may be lost,
    // reordered or renumbered on the way through.
    EXPECT_EQ(SaveToBytes(L, Folder / "b.kvt"), First);
}

TEST(File15File, PositionsResolveAgainstTheFixedList) {
    TItemList Positions(nullptr);
    AddTo<TItem>(Positions, 3, "Goalkeeper");
    TItem* Forward = AddTo<TItem>(Positions, 21, "Forward");
    TDocument D;
    AddTo<TPlayer>(D.Players, 0, "A")->SetPosition(Forward);
    AddTo<TPlayer>(D.Players, 1, "B");
    TScratchFolder Folder;
    WriteTournamentFile(Folder / "p.kvt", D.Parts());
    TDocument L;
    // The third argument is the fixed list that player position ids resolve against; id 21 must
    // give the very Forward object.
    ReadTournamentFile(Folder / "p.kvt", L.Parts(), &Positions);
    EXPECT_EQ(L.Players.Player(0)->Position(), Forward);
    // A player without a position gets an invalid item rather than a null pointer, since
    // Position() is dereferenced here.
    EXPECT_FALSE(L.Players.Player(1)->Position()->IsValid());
}

TEST(File15File, SectionsInAnyOrderRepeatedAndUnknownTagsSkipped) {
    auto Player = [](std::int16_t Id, const char* Name) {
        return PlainRecord([&](TKVTFileStream_15& S) {
            TPlayer P;
            P.SetId(Id);
            P.SetShortName(Name);
            S.WritePlayer(P);
        });
    };
    // Each section starts with a two-byte tag, and a player section follows it with a four-byte
    // count of 1. Tag 99 is unknown and has nothing after it, the second player section adds to
    // the list instead of replacing it, and the header placed last sets the name.
    const TBytes Plain = Concat({
        {tsPlayers, 0, 1, 0, 0, 0},
        Player(4, "D"),
        {99, 0},
        {tsPlayers, 0, 1, 0, 0, 0},
        Player(2, "B"),
        {tsHeader, 0, 1, 'N', 0, 0, 0, 0},
    });
    TScratchFolder Folder;
    PutFile(Folder / "s.kvt", WholeFileOf(Plain));
    TDocument L;
    ReadTournamentFile(Folder / "s.kvt", L.Parts(), nullptr);
    ASSERT_EQ(L.Players.Count(), 2);
    EXPECT_EQ(L.Players.Item(0)->ShortName(), "D");
    EXPECT_EQ(L.Players.Item(1)->ShortName(), "B");
    EXPECT_EQ(L.Players.Item(1)->ListIndex(), 1);
    EXPECT_EQ(L.Name, "N");
}

TEST(File15File, DamagedFilesGiveOneClearError) {
    // Writes a player section by hand so that the count and the ids can disagree with the items;
    // each item is an id, the short name P, four zero long words and -1 as the item reference.
    auto PlayerList = [](std::uint32_t Count, std::vector<std::int16_t> Ids) {
        return PlainRecord([&](TKVTFileStream_15& S) {
            S.WriteSmallInt(tsPlayers);
            S.WriteLongWord(Count);
            for (std::int16_t Id : Ids) {
                S.WriteSmallInt(Id);
                S.WriteShortString("P");
                for (int I = 0; I < 4; ++I)
                    S.WriteLongWord(0);
                S.WriteItemRef(-1);
            }
        });
    };
    const TBytes Header = {tsHeader, 0, 1, 'N', 3, 0, 0, 0, 'a', 'b', 'c'};
    struct Case {
        const char* Name;
        TBytes Plain;
    };
    // Each case has a cut, an impossible length or count, or an invalid id or kind. A repeated id
    // is refused even across two sections, since sections add to one list; a count of 0xFFFFFFFF
    // has only one item behind it.
    const std::vector<Case> Cases = {
        {"half a tag at the end", Concat({Header, {7}})},
        {"header cut inside its text", TBytes(Header.begin(), Header.end() - 1)},
        {"text longer than the file", {tsHeader, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"negative text length", {tsHeader, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"item count beyond the bytes", PlayerList(0xFFFFFFFF, {0})},
        {"item cut off",
         [&] {
             TBytes B = PlayerList(1, {0});
             B.pop_back();
             return B;
         }()},
        {"repeated id", PlayerList(2, {4, 4})},
        {"repeated id across sections", Concat({PlayerList(1, {4}), PlayerList(1, {4})})},
        {"negative id", PlayerList(1, {-2})},
        {"name longer than 30",
         Concat({{tsCities, 0, 1, 0, 0, 0, 0, 0x10, 31}, TBytes(31, 'x'), {0, 0, 0, 0, 7, 0}})},
        {"location kind",
         {tsTeams, 0, 1, 0, 0, 0, 1, 0, 1, 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 9, 0}},
        {"tracking presence 2", {tsTeams, 0, 1, 0, 0, 0, 1, 0, 1, 'T', 0, 0, 0, 0, 2}},
    };
    TScratchFolder Folder;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::string FileName = Folder / "d.kvt";
        PutFile(FileName, WholeFileOf(C.Plain));
        TDocument L;
        try {
            // The load must end in the damaged-file error naming the file; any other exception
            // propagates and fails the test, and a load that returns is reported.
            ReadTournamentFile(FileName, L.Parts(), nullptr);
            ADD_FAILURE() << "loaded";
        } catch (const EKVTDamagedFile& E) {
            EXPECT_EQ(E.LText().Param1, FileName);
        }
    }
}

TEST(File15File, UnknownVersionsAreRefused) {
    TScratchFolder Folder;
    // An empty file, a signature cut after three characters, a well-formed version-6 signature and
    // a signature naming an unknown version must all end in the unknown-version error.
    const std::vector<TBytes> Files = {
        {},
        {9, 'K', 'V', 'T'},
        FileOf({}, 6), // "KVT  v1.5": no reader
        {9, 'K', 'V', 'T', ' ', 'v', '1', '.', '6', 'p'},
    };
    for (const TBytes& File : Files) {
        PutFile(Folder / "u.kvt", File);
        TDocument L;
        try {
            ReadTournamentFile(Folder / "u.kvt", L.Parts(), nullptr);
            ADD_FAILURE() << "loaded";
        } catch (const EKVTUnknownFileVersion& E) {
            EXPECT_EQ(E.LText().Key, "msgUnknownFileVersion");
            EXPECT_EQ(E.LText().Param1, Folder / "u.kvt");
        }
    }
}

TEST(File15File, FailedSaveLeavesTheFileAsItWas) {
    TScratchFolder Folder;
    const std::string FileName = Folder / "keep.kvt";
    PutFile(FileName, {1, 2, 3});
    TDocument D;
    D.Name = std::string(256, 'n'); // no short string holds it
    EXPECT_THROW(WriteTournamentFile(FileName, D.Parts()), std::exception);
    // The write fails without touching the existing file, so its three bytes remain.
    EXPECT_EQ(FileBytes(FileName), (TBytes{1, 2, 3}));
}
