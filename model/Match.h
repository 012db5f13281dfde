#pragma once
// One match of a tournament with its events and line-ups, and the tournament's match list.
// Sides of events, the playing times of line-ups and each entry's plus and minus are derived
// data: UpdateDerivedData recomputes them after every load and every edit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/GameStructure.h"
#include "model/Intervals.h"
#include "model/KVTObject.h"
#include "model/Locations.h"
#include "model/Logic.h"
#include "model/MatchStorage.h"
#include "model/Minutes.h"
#include "model/PackedDate.h"
#include "model/Scores.h"
#include "model/StatInfo.h"

class TInspector;
class TItemList;
class TLocation;
class TMaintenance;
class TMatchList;
class TPlayer;
class TProcessor;
class TReferee;
class TStage;
class TTeam;

// Event flags bit: the side was entered, not derived.
constexpr std::uint8_t efSideFixed = 0x01;

// Match states.
constexpr std::uint8_t msPlayed = 0;
constexpr std::uint8_t msAnnulled = 1;
constexpr std::uint8_t msTechnical = 2;
constexpr std::uint8_t msScheduled = 3;
constexpr std::uint8_t msPlayedOther = 4; // counts with the played matches; not offered to edit

// Score modes of GetScore and GetScoreTextForMode.
constexpr std::uint8_t smActual = 0;
constexpr std::uint8_t smOfficial = 1; // a technical result replaces the score

constexpr std::uint8_t UnknownPlayingTime = 255;
constexpr int MaxGoalPersons = 4;
// A match that is not played has no kick-off: attendance and capacity are counts, -1 unknown.
constexpr std::int32_t UnknownCount = -1;
constexpr std::int16_t UnknownTeamStatValue = -1;

// The null player, whom every new event record and line-up entry names: asked of its class
// once, as a file makes these records by the hundred thousand.
TPlayer* FindNullPlayer();
inline TPlayer* NullRecordPlayer() {
    static TPlayer* const Null = FindNullPlayer();
    return Null;
}

struct TGoal {
    TGoal() { Persons.fill(NullRecordPlayer()); }
    std::uint8_t Flags = 0;
    TSide Side = sdNone;
    std::uint8_t PersonCount = 1; // 1..4: the scorer, then assistants
    TScore Score = 0;             // running score after the goal
    TMinute Minute = UnknownMinute;
    // Slots from PersonCount on hold the null player.
    std::array<TPlayer*, MaxGoalPersons> Persons;
    std::uint8_t Kind = 0; // goal kind
    // Ids as read from a file, until the references are resolved.
    std::array<std::int16_t, MaxGoalPersons> RawPersonIds{-1, -1, -1, -1};

    TPlayer* Scorer() const { return Persons[0]; }
};
using TGoals = std::vector<TGoal, TMatchAllocator<TGoal>>;

struct TMissedPenalty {
    TMissedPenalty();
    std::uint8_t Flags = 0;
    TSide Side = sdNone;
    TMinute Minute = UnknownMinute;
    TPlayer* Taker;
    TPlayer* Gainer; // the special player when nobody is named
    std::uint8_t Kind = 0;
    std::int16_t RawTakerId = -1;
    std::int16_t RawGainerId = -1;
};
using TMissedPenalties = std::vector<TMissedPenalty, TMatchAllocator<TMissedPenalty>>;

struct TBooking {
    TBooking() : Person(NullRecordPlayer()) {}
    std::uint8_t Flags = 0;
    TSide Side = sdNone;
    TMinute Minute = UnknownMinute;
    TPlayer* Person;
    std::uint8_t Reason = 0;
    std::uint8_t Card = 0; // 0 yellow, 1 red
    std::int16_t RawPersonId = -1;
};
using TBookings = std::vector<TBooking, TMatchAllocator<TBooking>>;

// A player's second yellow card ends his stay, which the statistics only see in a red card: every
// yellow card of a valid player who had a yellow card before it (an earlier minute, or the same
// minute and an earlier place in the list) becomes red.
void RecordSecondYellowsAsRed(TBookings& Bookings);

struct TPenalty {
    TPenalty() : Kicker(NullRecordPlayer()) {}
    std::uint8_t Flags = 0;
    TSide Side = sdNone;
    TScore Score = 0; // running shoot-out score after the kick
    TPlayer* Kicker;
    std::uint8_t Result = 1; // kick result: 0 scored, 255 missed, 6..8 missed that way, 1 unknown
    std::int16_t RawKickerId = -1;
};
using TPenalties = std::vector<TPenalty, TMatchAllocator<TPenalty>>;

struct TPenShootout {
    TScore Score = MakeScore(UnknownGoals, UnknownGoals);
    TPenalties Kicks;
};

struct TTeamStat {
    std::uint8_t Index = 0; // entry of the tournament's team statistic list
    std::int16_t HostValue = UnknownTeamStatValue;
    std::int16_t GuestValue = UnknownTeamStatValue;
};
using TTeamStats = std::vector<TTeamStat, TMatchAllocator<TTeamStat>>;

// One manual plus/minus value: whether the player was on the pitch at the goal of that number.
struct TManualPlusMinus {
    std::uint16_t GoalNumber = 0;
    std::uint8_t OnPitch = 0;
};
// The manual plus/minus values of one line-up entry, with the interface of the vector they
// replace, in the room of one pointer: hardly any entry has values.
class TManualPlusMinusArray {
public:
    TManualPlusMinusArray() = default;
    TManualPlusMinusArray(std::initializer_list<TManualPlusMinus> Items) {
        if (Items.size() > 0)
            FItems = std::make_unique<std::vector<TManualPlusMinus>>(Items);
    }
    TManualPlusMinusArray(const TManualPlusMinusArray& Other) { *this = Other; }
    TManualPlusMinusArray(TManualPlusMinusArray&&) noexcept = default;
    TManualPlusMinusArray& operator=(const TManualPlusMinusArray& Other) {
        if (this != &Other)
            FItems = Other.empty()
                         ? nullptr
                         : std::make_unique<std::vector<TManualPlusMinus>>(*Other.FItems);
        return *this;
    }
    TManualPlusMinusArray& operator=(TManualPlusMinusArray&&) noexcept = default;

    std::size_t size() const { return FItems ? FItems->size() : 0; }
    bool empty() const { return size() == 0; }
    const TManualPlusMinus* begin() const { return FItems ? FItems->data() : nullptr; }
    const TManualPlusMinus* end() const { return begin() + size(); }
    TManualPlusMinus* begin() { return FItems ? FItems->data() : nullptr; }
    TManualPlusMinus* end() { return begin() + size(); }
    const TManualPlusMinus& operator[](std::size_t I) const { return (*FItems)[I]; }
    TManualPlusMinus& operator[](std::size_t I) { return (*FItems)[I]; }
    void resize(std::size_t N) {
        if (N == 0) {
            FItems.reset();
            return;
        }
        if (!FItems)
            FItems = std::make_unique<std::vector<TManualPlusMinus>>();
        FItems->resize(N);
    }
    void push_back(const TManualPlusMinus& Item) {
        resize(size() + 1);
        (*FItems)[size() - 1] = Item;
    }
    void clear() { FItems.reset(); }

private:
    std::unique_ptr<std::vector<TManualPlusMinus>> FItems; // null when empty
};

// Flags of a line-up entry: what was given, not derived.
constexpr std::uint8_t psfStateGiven = 0x01; // clear: the entry is taken as a starter
constexpr std::uint8_t psfTimeOnPitchGiven = 0x02;
constexpr std::uint8_t psfTimeInGoalGiven = 0x04;
constexpr std::uint8_t psfMinutesPlayedGiven = 0x08;
constexpr std::uint8_t psfPlusMinusGiven = 0x10;

// The goals of a match that a line-up entry's player saw on the pitch, for and against his
// side: his plus and minus. A goal conceded on the pitch is one counted against.
struct TPlusMinusCount {
    std::uint16_t For = 0;
    std::uint16_t Against = 0;
    bool operator==(const TPlusMinusCount&) const = default;
};

// One entry of a line-up. A player may have several entries (he came back on); the first
// one carries his times, later ones only point back at it. Its place in the line-up's chains
// (see TLineUp) says whom a substitute replaced. The fields are ordered by size, so that an
// entry packs into 64 bytes.
struct TPlayerStat {
    TPlayerStat() : Player(NullRecordPlayer()) {}
    TPlayer* Player;
    TIntervalList TimeOnPitch;
    TIntervalList TimeInGoal;
    TManualPlusMinusArray PlusMinus;
    // Index of the first earlier entry of the same player, -1 for his first entry (derived).
    int EarlierEntry = -1;
    TLineUpTime Entry;
    std::uint8_t Flags = 0;
    std::uint8_t MinutesPlayed = UnknownMinutesPlayed;
    std::int16_t RawPlayerId = -1;

    // Derived with the times, so that a walk reads it instead of going over the goals.
    const TPlusMinusCount& PlusMinusCount() const { return FPlusMinusCount; }
    bool IsFirstEntry() const { return EarlierEntry < 0; }
    // The appeared flag: set for a player's first entry in the line-up only.
    bool Appeared() const { return IsFirstEntry(); }
    bool DidNotPlay() const { return Entry.State == lsDidNotPlay; }
    // What the processors count: a player's first entry, unless he did not play.
    bool IsAppearance() const { return IsFirstEntry() && !DidNotPlay(); }

private:
    friend class TMatch;
    TPlusMinusCount FPlusMinusCount;
};
static_assert(sizeof(TPlayerStat) <= 64);

// Whether a line-up entry's player was on the pitch at each goal of the match, asked for the
// goals in their order: what the entry's manual values say of a goal, else whether his time on
// the pitch holds its minute.
class TGoalOnPitchTest {
public:
    explicit TGoalOnPitchTest(const TPlayerStat& Entry);
    bool operator()(std::size_t GoalNumber, TMinute Minute);

private:
    const TManualPlusMinusArray& FPairs;
    const TIntervalList& FStay;
    bool FWholeMatch;
    bool FPlainStay;
    std::size_t FNext = 0;
};

// The plus and minus of the entry as the line-up of Side sees the goals.
TPlusMinusCount PlusMinusOnPitch(const TPlayerStat& Entry, TSide Side, const TGoals& Goals);
using TPlayerStats = std::vector<TPlayerStat, TMatchAllocator<TPlayerStat>>;

// The entries form chains, in order: a starter, then the substitutes who came on one after the
// other in his place; the next entry that is not a substitute starts the next chain. The first
// chain is the goalkeeper's. The times derived for the entries read them this way.
struct TLineUp {
    TStatIndexArray Columns;
    // Entry I's value of column C at I * Columns.size() + C.
    std::vector<std::uint8_t, TMatchAllocator<std::uint8_t>> Values;
    TPlayerStats Entries;
    // Set only by the older file formats: the line-up serves only to give events their side.
    std::uint8_t OneSided = 0;

    std::uint8_t Value(int Entry, int Column) const;
    void Clear();
};

// What a match needs to turn the raw ids of a file into references; the document implements
// it over its lists. A lookup that misses gives the class's null object, except Stage, which
// gives nullptr for an id that names no stage.
// Players by id from FirstId on, each what the resolver's Player gives for its id.
struct TPlayerIdTable {
    TPlayer* const* Items = nullptr;
    std::size_t Count = 0;
    int FirstId = 0;
};

class TMatchRefResolver {
public:
    virtual ~TMatchRefResolver() = default;
    // A resolver that keeps a table of the players gives it here, so that the line-ups' many
    // references need no call each; the default has none.
    virtual TPlayerIdTable PlayerIdTable() const { return {}; }
    virtual TPlayer* Player(std::int16_t Id) const = 0;
    virtual TTeam* Team(std::int16_t Id) const = 0;
    virtual TReferee* Referee(std::int16_t Id) const = 0;
    virtual TStage* Stage(std::int16_t Id) const = 0;
    virtual TLocation* Location(std::int32_t RawRef) const = 0;
};

class TMatch : public TKVTObject {
public:
    // Empty match for the file readers: the readers fill every field.
    explicit TMatch(TMatchList* Owner);
    // A new match with the defaults of a new match in the stage.
    static TKVTOwner<TMatch> CreateForStage(TMatchList* Owner, TStage* Stage);
    ~TMatch() override;
    // A file's matches lie in the blocks of their vectors.
    static void* operator new(std::size_t Bytes) { return AllocateMatchStorage(Bytes); }
    static void operator delete(void* Storage) noexcept { FreeMatchStorage(Storage); }

    void FreeOwned() override;
    std::string GetCaption() const override;
    int GetImageIndex() const override { return 13; }
    void ReadFromStream(TKVTStream& S) override;
    void WriteToStream(TKVTStream& S) const override;

    // The document's after-load pass. A stage id that names no stage raises
    // EKVTInternalError: a match is never left without its stage.
    void ResolveReferences(const TMatchRefResolver& R);

    TMatchList* Owner() const { return FOwner; }
    std::uint8_t GetState() const { return State; }
    TTeam* GetHostTeam() const { return HostTeam; }
    TTeam* GetGuestTeam() const { return GuestTeam; }
    // Side 1 host, 2 guest, anything else the null team.
    TTeam* GetTeam(TSide Side) const;
    TStage* GetStage() const;
    // The own game structure, else the stage's.
    const TGameStructure& GetGameStructure() const;
    TMaintenance* GetMatchMaintenance() const;
    bool WasPlayed() const;
    TLocation* GetStadium() const;
    TLocation* GetCity() const;
    // 1 host line-up, 2 guest line-up (host first), 0 neither or not a valid player.
    TSide GetSideOfPlayer(const TPlayer* Player) const;
    TLogic IsMinutePossible(TMinute M) const;
    TScore GetScore(std::uint8_t Mode, TSide Side, std::uint8_t& Result) const;
    const TLineUp& GetLineUp(TSide Side) const {
        return Side == sdGuest ? GuestLineUp : HostLineUp;
    }
    TLineUp& GetLineUp(TSide Side) { return Side == sdGuest ? GuestLineUp : HostLineUp; }
    // States 0 and 4 need Mask[0], 1 Mask[1], 2 Mask[2], 3 Mask[3].
    bool IsStateAccepted(const std::array<bool, 4>& Mask) const;

    std::string GetPlainScoreText(TSide Side) const;
    std::string GetScoreWithShootoutText(TSide Side, bool LongForm) const;
    std::string GetTechnicalScoreText(TSide Side) const;
    std::string GetScoreText(TSide Side, bool LongForm) const;
    std::string GetScoreTextTechnicalView(TSide Side, bool LongForm) const;
    std::string GetScoreTextShort(TSide Side) const { return GetScoreText(Side, false); }
    std::string GetScoreTextLong(TSide Side) const { return GetScoreText(Side, true); }
    std::string GetScoreTextForMode(std::uint8_t Mode, TSide Side) const;
    std::string GetAnnulledSuffix() const;
    std::string GetAnnulledSuffixShort() const;
    std::string GetTeamNames(bool LineBreak, TSide Side) const;
    std::string GetTeamShortNames(TSide Side) const;
    std::string GetCaptionPattern() const;
    std::string GetCaptionLong(bool LineBreak, TSide Side) const;
    std::string GetCaptionShort(TSide Side) const;
    std::string GetOpponentCaption(TSide Side) const;

    // The consistency check, then the missing-data check, of this match alone; every finding
    // goes to the inspector. Defined beside the walks, in stats/ModelWalks.cpp.
    void Validate(TInspector& Inspector);
    // The missing-data check of this match alone. Defined in stats/ModelWalks.cpp.
    void Maintain(TInspector& Inspector);
    // The processor's accept step (which takes the sides), then its match step, on this match.
    // Defined in stats/ModelWalks.cpp.
    void ProcessWith(TProcessor& Processor);

    // -1/0/1: date, time, the stage's list position, then the host's, then the guest's.
    static int Compare(const TMatch& A, const TMatch& B);

    void UpdateDerivedData() { UpdateDerivedData(GetGameStructure()); }
    // With the match's game structure, as GetGameStructure gives it, already at hand.
    void UpdateDerivedData(const TGameStructure& GS);
    void DeriveGoalSides();
    void DeriveBookingSides();
    void DeriveMissedPenaltySides();
    void DeriveShootoutSides();
    void FixOneSidedLineUps();

    TPackedDate Date = UnknownDate;
    TPackedTime Time = UnknownTime;
    TTeam* HostTeam;
    TTeam* GuestTeam;
    TScore Score = 0;
    std::uint8_t HostResult = 0; // result signs of the technical result
    std::uint8_t GuestResult = 0;
    TScore HostTechScore = 0;  // technical score seen from the host
    TScore GuestTechScore = 0; // technical score seen from the guest
    std::uint8_t State = msPlayed;
    bool NeutralGround = false;
    std::uint8_t PlayingTime = 0;
    std::unique_ptr<TGameStructure> OwnGameStructure;
    TStage* Stage = nullptr; // set for every match once it is made or resolved
    std::int32_t Attendance = UnknownCount;
    std::int32_t Capacity = UnknownCount;
    TReferee* MainReferee;
    TReferee* AssistantReferee1;
    TReferee* AssistantReferee2;
    TLocation* Venue;
    bool Shootout = false;
    std::string Comment;
    TGoals Goals;
    TMissedPenalties MissedPenalties;
    TLineUp HostLineUp;
    TLineUp GuestLineUp;
    TBookings Bookings;
    TTeamStats TeamStats;
    TPenShootout PenShootout;

    // Ids as read from a file, until the references are resolved.
    std::int16_t RawHostId = -1;
    std::int16_t RawGuestId = -1;
    std::int16_t RawStageId = -1;
    std::array<std::int16_t, 3> RawRefereeIds{-1, -1, -1};
    std::int32_t RawVenueRef = -1;

    // The steps of UpdateDerivedData, each a fast way for the common line-up and the general
    // way for any; both give the same, which a test compares. Public for that test only.
    //
    // Derives each entry's times from the chains of the line-up (see TLineUp): a substitute
    // takes over from the entry before him at his minute; the first chain keeps the goal.
    void ComputeLineUpTimes(TLineUp& LineUp, const TGameStructure& GS);
    // The times of a line-up whose every entry has one stay at most: no red card, no repeated
    // player, nothing given by hand. False for any other line-up, whose entries may then be
    // left half derived.
    bool ComputeOneStayTimes(TLineUp& LineUp, const TGameStructure& GS) const;
    // Each entry's plus and minus; needs the times of the entries and the sides of the goals.
    void ComputePlusMinus(TLineUp& LineUp, TSide Side);
    // The same with the goals prepared once for the line-up; false, and nothing changed, for a
    // match of more goals than it has room for.
    bool ComputePreparedPlusMinus(TLineUp& LineUp, TSide Side);

private:
    TMatchList* FOwner;
};

// What deleting a match needs of the document that owns the list. Each hook may be empty.
struct TMatchDeleteHooks {
    // Before the match is freed: close its views and take it out of its stage's list.
    std::function<void(TMatch&)> Detach;
    // Saves the tournament; a failure is thrown.
    std::function<void()> Save;
    // Recalculates the tournament after the change.
    std::function<void()> Recalculate;
};

class TMatchList : public TTourKVTList {
public:
    explicit TMatchList(TTournament* Tournament, TListOwnership Ownership = TListOwnership::Shares)
        : TTourKVTList(Tournament, Ownership) {}

    TMatch* Match(int Index) const { return static_cast<TMatch*>(Items(Index)); }
    int AddSorted(TKVTOwner<TMatch> Match);
    int AddSorted(TMatch* Match);
    // The line-up of the team in its last match dated on or before Date; null for none.
    const TLineUp* GetLastLineUp(const TTeam* Team, const TPackedDate& Date) const;
    // Asks, then detaches, frees and removes the match and commits: the save failing does not
    // stop the recalculation and the refresh of the views, and is reported afterwards.
    bool DeleteWithConfirmation(int Index);
    // Clears the usage counters of every location of the lists, then counts each match at its
    // venue and every valid location that contains it; the shared countries are counted in
    // CountryUsage, which is cleared first.
    void CountLocationUsage(const std::vector<TItemList*>& LocationLists,
                            TCountryUsage& CountryUsage) const;
    void UpdateDerivedData();

    TMatchDeleteHooks DeleteHooks;
};

int CompareMatches(const TKVTObject* A, const TKVTObject* B);
