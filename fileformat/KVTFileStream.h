#pragma once
// The versioned readers and writers of tournament files. Model objects never write their own
// bytes: their ReadFromStream and WriteToStream call the operation of the stream for their
// class, so that one stream class per format version decides every byte.
//
// TKVTFileStream_10 holds what every version stores alike; each newer class overrides what
// its version stores differently. Only the newest version is ever written.
//
// Reading checks every count, length, code and id against the bytes left and the field's
// range; anything that cannot be what the writer produced raises EKVTDamagedFile.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fileformat/KVTBaseStream.h"
#include "fileformat/RecordChecks.h"
#include "model/Intervals.h"
#include "model/Minutes.h"
#include "model/Scores.h"
#include "model/Tables.h"

class TCity;
class TCityList;
class TItem;
class TItemList;
class TLocation;
class TMatch;
class TMatchList;
class TMatchMaintenance;
class TMediaSourceList;
class TPlayerStatsMaintenance;
class TRoundRobinStage;
class TStage;
class TStageList;
class TStatList;
struct TUserStat;
class TTable;
class TTableCorrection;
class TCorrectionList;
class TTeamMaintenance;
class TTourOptions;
class TTournamentMaintenance;
class TPerson;
class TPlayer;
class TPlayerList;
class TReferee;
class TRefereeList;
class TStadium;
class TStadiumList;
class TTeam;
class TTeamList;
struct TBooking;
struct TGoal;
struct TLineUp;
struct TMissedPenalty;
struct TPenShootout;
struct TPlayerStat;
struct TTeamStat;

// The parts of a tournament document that its file holds.
struct TTournamentParts {
    std::string* Name = nullptr;
    std::string* Information = nullptr;
    TPlayerList* Players = nullptr;
    TTeamList* Teams = nullptr;
    TCityList* Cities = nullptr;
    TStadiumList* Stadiums = nullptr;
    TRefereeList* Referees = nullptr;
    TMatchList* Matches = nullptr;
    TTourOptions* Options = nullptr;
    TStageList* Stages = nullptr; // written inside the options
    TMediaSourceList* MediaSources = nullptr;
};

// Section tags of the tournament record.
constexpr std::int16_t tsHeader = 0;
constexpr std::int16_t tsPlayers = 1;
constexpr std::int16_t tsTeams = 2;
constexpr std::int16_t tsCities = 3;
constexpr std::int16_t tsStadiums = 4;
constexpr std::int16_t tsReferees = 5;
constexpr std::int16_t tsMatches = 6;
constexpr std::int16_t tsOptions = 7;
constexpr std::int16_t tsMediaSources = 8;

// Sections of the older versions only.
constexpr std::int16_t tsOldTables = 7;
constexpr std::int16_t tsOldOptions = 8;
constexpr std::int16_t tsOldCorrections = 9;

// The set of sections a reader has met, one bit per known tag.
constexpr std::uint32_t SectionBit(std::int16_t Tag) {
    return std::uint32_t{1} << Tag;
}
// Every tag from the header up to Last.
constexpr std::uint32_t SectionsUpTo(std::int16_t Last) {
    return (SectionBit(Last) << 1) - 1;
}

// A parent id of a city above this names a city, any other a country.
constexpr std::int16_t LastCountryId = 4095;

// ==== The abstract reader and writer (every record kind) ========================================

class TKVTStream : public TKVTBaseStream {
public:
    using TKVTBaseStream::TKVTBaseStream;

    // Values of match records.
    virtual TMinute ReadMinute() = 0;
    virtual void WriteMinute(TMinute M) = 0;
    virtual TIntervalList ReadIntervalList() = 0;
    virtual void WriteIntervalList(const TIntervalList& L) = 0;
    virtual TLineUpTime ReadLineUpTime() = 0;
    virtual void WriteLineUpTime(const TLineUpTime& T) = 0;

    // The tournament record, section by section.
    virtual void ReadTournament(const TTournamentParts& Parts) = 0;
    virtual void WriteTournament(const TTournamentParts& Parts) = 0;
    // What the reader leaves to be done once the whole record is read.
    virtual void AfterLoad() {}
    // The fixed list that player positions refer to; without one every position reads as none.
    virtual void SetPositions(const TItemList* Positions) { (void)Positions; }

    // Item records.
    virtual void ReadItemList(TItemList& List) = 0;
    virtual void WriteItemList(const TItemList& List) = 0;
    virtual void ReadItemBase(TItem& Item) = 0;
    virtual void WriteItemBase(const TItem& Item) = 0;
    virtual void ReadPerson(TPerson& Person) = 0;
    virtual void WritePerson(const TPerson& Person) = 0;
    virtual void ReadPlayer(TPlayer& Player) = 0;
    virtual void WritePlayer(const TPlayer& Player) = 0;
    virtual void ReadReferee(TReferee& Referee) = 0;
    virtual void WriteReferee(const TReferee& Referee) = 0;
    virtual void ReadTeam(TTeam& Team) = 0;
    virtual void WriteTeam(const TTeam& Team) = 0;
    virtual void ReadStadium(TStadium& Stadium) = 0;
    virtual void WriteStadium(const TStadium& Stadium) = 0;
    virtual void ReadCity(TCity& City) = 0;
    virtual void WriteCity(const TCity& City) = 0;

    // Stages, options and what they hold.
    virtual void ReadStageList(TStageList& List) = 0;
    virtual void WriteStageList(const TStageList& List) = 0;
    virtual void ReadStage(TStage& Stage) = 0;
    virtual void WriteStage(const TStage& Stage) = 0;
    virtual void ReadTable(TTable& Table) = 0;
    virtual void WriteTable(const TTable& Table) = 0;
    virtual void ReadCorrections(TCorrectionList& List) = 0;
    virtual void WriteCorrections(const TCorrectionList& List) = 0;
    virtual void ReadOptions(TTourOptions& Options, TStageList& Stages) = 0;
    virtual void WriteOptions(const TTourOptions& Options, const TStageList& Stages) = 0;
    virtual void ReadStatList(TStatList& List) = 0;
    virtual void WriteStatList(const TStatList& List) = 0;
    virtual void ReadMediaSources(TMediaSourceList& List) = 0;
    virtual void WriteMediaSources(const TMediaSourceList& List) = 0;

    // Tracking records.
    virtual void ReadPlayerStatsTracking(TPlayerStatsMaintenance& M) = 0;
    virtual void WritePlayerStatsTracking(const TPlayerStatsMaintenance& M) = 0;
    virtual void ReadMatchTracking(TMatchMaintenance& M) = 0;
    virtual void WriteMatchTracking(const TMatchMaintenance& M) = 0;
    virtual void ReadTeamTracking(TTeamMaintenance& M) = 0;
    virtual void WriteTeamTracking(const TTeamMaintenance& M) = 0;
    virtual void ReadTournamentTracking(TTournamentMaintenance& M) = 0;
    virtual void WriteTournamentTracking(const TTournamentMaintenance& M) = 0;

    // Match records.
    virtual void ReadMatchList(TMatchList& List) = 0;
    virtual void WriteMatchList(const TMatchList& List) = 0;
    virtual void ReadMatch(TMatch& Match) = 0;
    virtual void WriteMatch(const TMatch& Match) = 0;
};

// ==== TKVTFileStream_10: what every version shares ==============================================
// Defined in KVTFileStream.cpp.

class TKVTFileStream_10 : public TKVTStream {
public:
    using TKVTStream::TKVTStream;

    // Versions without an override of their own cannot be read yet.
    TMinute ReadMinute() override;
    void WriteMinute(TMinute M) override;
    TIntervalList ReadIntervalList() override;
    void WriteIntervalList(const TIntervalList& L) override;
    TLineUpTime ReadLineUpTime() override;
    void WriteLineUpTime(const TLineUpTime& T) override;

    void ReadTournament(const TTournamentParts& Parts) override;
    void WriteTournament(const TTournamentParts& Parts) override;

    void ReadItemList(TItemList& List) override;
    void WriteItemList(const TItemList& List) override;
    void ReadItemBase(TItem& Item) override;
    void WriteItemBase(const TItem& Item) override;
    void ReadPerson(TPerson& Person) override;
    void WritePerson(const TPerson& Person) override;
    void ReadPlayer(TPlayer& Player) override;
    void WritePlayer(const TPlayer& Player) override;
    void ReadReferee(TReferee& Referee) override;
    void WriteReferee(const TReferee& Referee) override;
    void ReadTeam(TTeam& Team) override;
    void WriteTeam(const TTeam& Team) override;
    void ReadStadium(TStadium& Stadium) override;
    void WriteStadium(const TStadium& Stadium) override;
    void ReadCity(TCity& City) override;
    void WriteCity(const TCity& City) override;

    void ReadMatchList(TMatchList& List) override;
    void WriteMatchList(const TMatchList& List) override;
    void ReadMatch(TMatch& Match) override;
    void WriteMatch(const TMatch& Match) override;

    void ReadStageList(TStageList& List) override;
    void WriteStageList(const TStageList& List) override;
    void ReadStage(TStage& Stage) override;
    void WriteStage(const TStage& Stage) override;
    void ReadTable(TTable& Table) override;
    void WriteTable(const TTable& Table) override;
    void ReadCorrections(TCorrectionList& List) override;
    void WriteCorrections(const TCorrectionList& List) override;
    void ReadOptions(TTourOptions& Options, TStageList& Stages) override;
    void WriteOptions(const TTourOptions& Options, const TStageList& Stages) override;
    void ReadStatList(TStatList& List) override;
    void WriteStatList(const TStatList& List) override;
    void ReadMediaSources(TMediaSourceList& List) override;
    void WriteMediaSources(const TMediaSourceList& List) override;

    void ReadPlayerStatsTracking(TPlayerStatsMaintenance& M) override;
    void WritePlayerStatsTracking(const TPlayerStatsMaintenance& M) override;
    void ReadMatchTracking(TMatchMaintenance& M) override;
    void WriteMatchTracking(const TMatchMaintenance& M) override;
    void ReadTeamTracking(TTeamMaintenance& M) override;
    void WriteTeamTracking(const TTeamMaintenance& M) override;
    void ReadTournamentTracking(TTournamentMaintenance& M) override;
    void WriteTournamentTracking(const TTournamentMaintenance& M) override;

    void SetPositions(const TItemList* Positions) override;

protected:
    // One section of the tournament record; false for a tag this version does not know.
    virtual bool ReadSection(std::int16_t Tag, const TTournamentParts& Parts);
    // The sections (SectionBit) the version's writer always wrote; a file without one of them
    // was cut short.
    virtual std::uint32_t RequiredSections() const;
    // A version that cannot be read: the file is refused as of an unknown version.
    [[noreturn]] void RaiseUnsupported() const;
    // Keeps the raw position id of a player until AfterLoad resolves it.
    void DeferPosition(TPlayer& Player, std::int16_t Id);
    // Checks what can be checked once the whole record is read, before the document resolves
    // the references: location parents, the stage tree and every match's stage.
    void AfterLoad() override;
    void CheckReferences(const TTournamentParts& Parts) const;

    // Checked readers of codes.
    bool ReadFlag();
    // A byte of at most Last; read for nearly every field of a match, so inline.
    std::uint8_t ReadCode(std::uint8_t Last) {
        const std::uint8_t B = ReadByte();
        if (B > Last)
            RaiseDamaged();
        return B;
    }
    TSide ReadFixedSide();
    TScore ReadScore();
    static TScore ReadScore(TByteCursor& C) {
        const TScore S = C.Word();
        if (!IsScoreValue(S))
            C.Fail();
        return S;
    }
    std::uint8_t ReadMinutesPlayedValue();
    static std::uint8_t ReadMinutesPlayedValue(TByteCursor& C) {
        const std::uint8_t B = C.Byte();
        if (!IsMinutesPlayedValue(B))
            C.Fail();
        return B;
    }
    std::int16_t ReadStoredId();
    TRawLocationRef ReadCheckedLocationRef();
    void CheckMinuteValue(TMinute M) const;

private:
    const TItemList* FPositions = nullptr;
    TTournamentParts FReadParts; // what ReadTournament filled, for the checks of AfterLoad
    std::vector<std::pair<TPlayer*, std::int16_t>> FPendingPositions;
};

// ==== TKVTFileStream_11: a layer without changes of its own =====================================

class TKVTFileStream_11 : public TKVTFileStream_10 {
public:
    using TKVTFileStream_10::TKVTFileStream_10;
};

// ==== TKVTFileStream_12: 1.2p ===================================================================
// Defined in KVTFileStream12.cpp.

// The older versions are read only. Standings tables and points corrections sit in sections
// of their own there and are attached to their stages once the whole record is read; stages
// are read as round robins and turned into knockout rounds by their kind flag.
class TKVTFileStream_12 : public TKVTFileStream_11 {
public:
    using TKVTFileStream_11::TKVTFileStream_11;

    void ReadTournament(const TTournamentParts& Parts) override;
    // One byte per minute.
    TMinute ReadMinute() override;

    void ReadPlayer(TPlayer& Player) override;
    void ReadReferee(TReferee& Referee) override;
    void ReadTeam(TTeam& Team) override;
    void ReadStadium(TStadium& Stadium) override;

    void ReadStageList(TStageList& List) override;
    void ReadStage(TStage& Stage) override;
    void ReadOptions(TTourOptions& Options, TStageList& Stages) override;
    void ReadStatList(TStatList& List) override;
    void ReadMatch(TMatch& Match) override;

protected:
    bool ReadSection(std::int16_t Tag, const TTournamentParts& Parts) override;
    std::uint32_t RequiredSections() const override { return SectionsUpTo(tsOldOptions); }
    void AfterLoad() override;

    virtual std::uint32_t ReadStageCount();
    virtual void ReadBorrowedStages(TRoundRobinStage&) {}
    void ReadOldCorrections();
    // The part of a statistic-list entry that every version stores alike.
    TUserStat ReadUserStatHead();
    // The rows of a standings table, stored alike wherever the table itself stands.
    void ReadTableRows(std::vector<TTableRow>& Rows, std::int16_t Count);

    // A person of an event; the ids -3 and -4 name an unknown player of the host or the guest,
    // which fixes the event's side.
    std::int16_t ReadEventPerson(std::uint8_t& Flags, TSide& Side);
    std::int16_t EventPerson(std::int16_t Id, std::uint8_t& Flags, TSide& Side) const;
    // The header flags: neutral ground, state, the one-sided line-ups; returns the flags.
    std::uint8_t ReadOldHeaderFlags(TMatch& Match, std::uint8_t Mask);
    // A technical result is the final score itself in these versions.
    static void DeriveTechnicalResult(TMatch& Match);

    // The kind flag of the stage record read last: 1 a round robin, else a knockout round.
    std::uint8_t FStageKindFlag = 1;

private:
    struct TPendingTable {
        std::int16_t StageId;
        std::unique_ptr<TTable> Table;
    };
    struct TPendingCorrection {
        std::int16_t StageId;
        std::unique_ptr<TTableCorrection> Correction;
    };

    void ReadOldTables();
    void ReadOldStatList(TStatList& List, std::uint32_t Dropped);
    TRawLocationRef ReadShortLocation();
    void ReadEventBlock(TMatch& Match);
    void ReadPackedLineUp(TMatch& Match, TLineUp& LineUp);
    void ReadPackedBookings(TMatch& Match);
    void ReadPackedTeamStats(TMatch& Match);
    void ReadPackedShootout(TMatch& Match);
    // A stored minutes-played value that the states do not give is kept as entered.
    void MarkStoredMinutesPlayed(TMatch& Match);
    // The length word of a packed block, checked against the bytes left.
    std::size_t ReadBlockLength();

    TStageList* FStages = nullptr;
    std::vector<TPendingTable> FTables;
    std::vector<TPendingCorrection> FCorrections;
};

// ==== TKVTFileStream_13: 1.3p ===================================================================
// Defined in KVTFileStream13.cpp.

class TKVTFileStream_13 : public TKVTFileStream_12 {
public:
    using TKVTFileStream_12::TKVTFileStream_12;

protected:
    bool ReadSection(std::int16_t Tag, const TTournamentParts& Parts) override;
    std::uint32_t RequiredSections() const override { return SectionsUpTo(tsOldCorrections); }
    void ReadBorrowedStages(TRoundRobinStage& Stage) override;
};

// ==== TKVTFileStream_14: 1.4p ===================================================================
// Defined in KVTFileStream14.cpp.

class TKVTFileStream_14 : public TKVTFileStream_13 {
public:
    using TKVTFileStream_13::TKVTFileStream_13;

    // Stored alike in 1.4p and 1.5p.
    TMinute ReadMinute() override;
    void WriteMinute(TMinute M) override;
    void ReadPlayer(TPlayer& Player) override;
    void WritePlayer(const TPlayer& Player) override;
    void ReadReferee(TReferee& Referee) override;
    void WriteReferee(const TReferee& Referee) override;
    void ReadTeam(TTeam& Team) override;
    void WriteTeam(const TTeam& Team) override;
    void ReadStadium(TStadium& Stadium) override;
    void WriteStadium(const TStadium& Stadium) override;
    void ReadOptions(TTourOptions& Options, TStageList& Stages) override;
    void WriteOptions(const TTourOptions& Options, const TStageList& Stages) override;
    void ReadStatList(TStatList& List) override;
    void WriteStatList(const TStatList& List) override;
    void ReadPlayerStatsTracking(TPlayerStatsMaintenance& M) override;
    void WritePlayerStatsTracking(const TPlayerStatsMaintenance& M) override;
    void ReadMatchTracking(TMatchMaintenance& M) override;
    void WriteMatchTracking(const TMatchMaintenance& M) override;
    void ReadTeamTracking(TTeamMaintenance& M) override;
    void WriteTeamTracking(const TTeamMaintenance& M) override;
    void ReadTournamentTracking(TTournamentMaintenance& M) override;
    void WriteTournamentTracking(const TTournamentMaintenance& M) override;

    // The 1.4p layout.
    void ReadStage(TStage& Stage) override;
    void ReadMatch(TMatch& Match) override;

protected:
    // A minute is one byte, or this byte and then the minute's two bytes.
    static constexpr std::uint8_t MinuteEscape = 253;
    // The same minute read through a cursor over the record; inline, as it comes with nearly
    // every event and substitution.
    static TMinute ReadMinute(TByteCursor& C) {
        const std::uint8_t B = C.Byte();
        TMinute M = B;
        if (B == MinuteEscape) {
            const std::uint8_t Low = C.Byte();
            M = MakeBytePair(Low, C.Byte());
        }
        if (!IsMinuteValue(M))
            C.Fail();
        return M;
    }
    virtual void ReadParticipants(TMatch& Match);
    virtual void WriteParticipants(const TMatch& Match);
    virtual void ReadTeamStats(TMatch& Match);
    virtual void WriteTeamStats(const TMatch& Match);
    std::uint32_t ReadStageCount() override;
    void ReadStageMaintenance(TStage& Stage);

private:
    void ReadGoals14(TMatch& Match);
    void ReadMissedPenalties14(TMatch& Match);
    void ReadLineUp14(TLineUp& LineUp);
    void ReadBookings14(TMatch& Match);
    void ReadShootout14(TMatch& Match);
};

// ==== TKVTFileStream_15: 1.5p, the newest =======================================================
// Defined in KVTFileStream15.cpp.

class TKVTFileStream_15 : public TKVTFileStream_14 {
public:
    using TKVTFileStream_14::TKVTFileStream_14;

    TIntervalList ReadIntervalList() override;
    void WriteIntervalList(const TIntervalList& L) override;
    TLineUpTime ReadLineUpTime() override;
    void WriteLineUpTime(const TLineUpTime& T) override;

    void ReadMatch(TMatch& Match) override;
    void WriteMatch(const TMatch& Match) override;

    void WriteTournament(const TTournamentParts& Parts) override;
    void ReadStageList(TStageList& List) override;
    void WriteStageList(const TStageList& List) override;
    void ReadStage(TStage& Stage) override;
    void WriteStage(const TStage& Stage) override;
    void ReadTable(TTable& Table) override;
    void WriteTable(const TTable& Table) override;
    void ReadCorrections(TCorrectionList& List) override;
    void WriteCorrections(const TCorrectionList& List) override;

protected:
    bool ReadSection(std::int16_t Tag, const TTournamentParts& Parts) override;
    std::uint32_t RequiredSections() const override { return SectionsUpTo(tsMediaSources); }

    // The values of a line-up entry read through a cursor over the record.
    static TIntervalList ReadIntervalList(TByteCursor& C) {
        TIntervalList L;
        L.Unknown = C.Code(1);
        if (L.Unknown)
            return L;
        const std::uint8_t N = C.Byte();
        C.CheckCount(N, 2);
        L.Intervals.resize(N);
        for (TInterval& I : L.Intervals) {
            I.From = ReadMinute(C);
            I.To = ReadMinute(C);
        }
        if (!IntervalListIsValid(L))
            C.Fail();
        return L;
    }
    static void ReadEntryParts(TByteCursor& C, TPlayerStat& E);
    static TLineUpTime ReadLineUpTime(TByteCursor& C) {
        TLineUpTime T;
        T.State = C.Code(lsDidNotPlay);
        if (T.State == lsSubstitute)
            T.Minute = ReadMinute(C);
        return T;
    }

    virtual void ReadMatchHeader(TMatch& Match);
    virtual void WriteMatchHeader(const TMatch& Match);
    virtual void ReadGoals(TMatch& Match);
    virtual void WriteGoals(const TMatch& Match);
    virtual void ReadMissedPenalties(TMatch& Match);
    virtual void WriteMissedPenalties(const TMatch& Match);
    virtual void ReadLineUp(TLineUp& LineUp);
    virtual void WriteLineUp(const TLineUp& LineUp);
    virtual void ReadBookings(TMatch& Match);
    virtual void WriteBookings(const TMatch& Match);
    virtual void ReadShootout(TMatch& Match);
    virtual void WriteShootout(const TMatch& Match);
    // Runs after each match record; the newest version has nothing to fix.
    virtual void AfterReadMatch(TMatch&) {}
    virtual void ReadRoundRobin(TRoundRobinStage& Stage);
    virtual void WriteRoundRobin(const TRoundRobinStage& Stage);

private:
    // The flags byte of an event and, when its side is fixed, the side.
    static void ReadEventFlags(TByteCursor& C, std::uint8_t& Flags, TSide& Side);
    void WriteEventFlags(std::uint8_t Flags, TSide Side);
};

// A new reader or writer of the version (an index of the signature table) over the memory
// stream, scrambled; nullptr for a version that has none.
std::unique_ptr<TKVTStream> CreateFileStreamForVersion(std::unique_ptr<TKVTMemoryStream> Stream,
                                                       std::uint8_t Version);
