#pragma once
// The tournament document: one tournament, read from and saved to one data file. It owns every
// list of the model, resolves the ids of a file once it is read, recalculates the derived data,
// commits changes and offers the tree of its content as plain data.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/DataFileVersion.h"
#include "model/KVTObject.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/MatchFilter.h"
#include "model/Persons.h"
#include "model/SafeFile.h"
#include "model/Stages.h"
#include "model/TournamentRef.h"
#include "model/TourOptions.h"
#include "model/UserStats.h"

class TTournament;

// The data-file layer as the document sees it. The versioned readers and writers implement it;
// the program installs one implementation at start-up.
class TTournamentFileFormat {
public:
    virtual ~TTournamentFileFormat() = default;
    // Reads the whole file into the empty tournament: its data file version and every section,
    // references as raw ids (the document resolves them afterwards). Any failure is thrown;
    // an unknown version raises EKVTUnknownFileVersion.
    virtual void Read(const std::string& FileName, TTournament& Into) = 0;
    // Writes the tournament in the newest format version, replacing the file atomically; a
    // failure is thrown and leaves the old file as it was.
    virtual void Write(const TTournament& Tournament, const std::string& FileName) = 0;
};

// Not owned; nullptr uninstalls. Installed once at start-up, read-only afterwards.
void SetTournamentFileFormat(TTournamentFileFormat* Format);
// EKVTInternalError when none is installed.
TTournamentFileFormat& TournamentFileFormat();

constexpr std::size_t MaxTournamentNameLength = 255; // bytes

// Parts of the tournament tree.
constexpr unsigned tpTeams = 1;
constexpr unsigned tpPlayers = 2;
constexpr unsigned tpStages = 4;
constexpr unsigned tpMatches = 8;
constexpr unsigned tpStageMatches = 16; // with tpStages: each stage lists its matches

// One node of the tournament tree. Nodes come parents first; Parent is the index of the
// parent node, -1 for the root.
struct TTreeEntry {
    std::string Text;
    TKVTObject* Object = nullptr;
    int Parent = -1;
    int Level = 0;
    int ImageIndex = -1; // also the selected index
    bool Expanded = false;
};

// The runs whose results a table may take over from the last run instead of walking the
// matches again.
enum class TStatsRun : std::uint8_t { None, TourByP, TeamByP, TourByT };
// Whose statistics a run fills.
enum class TStatsHolder : std::uint8_t { Players, Teams };

// Everything the statistics a run leaves in the players or teams depend on, compared as a
// whole: equal keys mean equal statistics, so a table may take over the last run. Whatever a
// run comes to read belongs here.
struct TStatsRunKey {
    TStatsRun Run = TStatsRun::None;
    std::uint64_t ChangeCount = 0;
    int Items = 0;
    int Matches = 0;
    // The part of the filter that chooses the matches, their sides and how technical results
    // count; the position and the minimum of games only choose the rows listed afterwards.
    TMatchSelection Selection;
    // The options a run reads: the layout of the user statistics and the points for a win.
    std::vector<std::uint8_t> PlayerPrecisions;
    std::vector<std::uint8_t> TeamPrecisions;
    std::uint8_t PointsForWin = 0;

    bool operator==(const TStatsRunKey&) const = default;
};

// The object the date nodes of the match tree refer to.
TKVTObject* MatchDateMarker();

// Whether a document reads the settings' list of user formula statistics. The list is the GUI
// thread's: a document made on any other thread goes without.
enum class TUserStatsLink : std::uint8_t { Settings, None };

class TTournament : public TKVTObject {
public:
    // The country list is the program's; the document reads it and never owns it.
    explicit TTournament(const TCountryList* Countries = nullptr,
                         TUserStatsLink UserStats = TUserStatsLink::Settings);
    ~TTournament() override;

    std::string GetCaption() const override { return Name(); }
    int GetImageIndex() const override { return 4; }
    // Resolves every raw id, repairs the stage tree, sorts the matches, derives their data and
    // frees the id hashes.
    void AfterLoad() override;

    const std::string& FileName() const { return FContent->FileName; }
    // What the document knew of its file before is forgotten: the first store under the new
    // name replaces whatever is there without asking.
    void SetFileName(const std::string& FileName);
    bool HasFileName() const { return !FContent->FileName.empty(); }
    // The last store failed or was refused: the document holds changes its file lacks. A store
    // that succeeds clears it; a load brings a document without it.
    bool HasUnsavedChanges() const { return FContent->Unsaved; }
    const std::string& Name() const { return FContent->Name; }
    // Cut to 255 bytes.
    void SetName(const std::string& Name);
    const std::string& Information() const { return FContent->Information; }
    void SetInformation(const std::string& Text) { FContent->Information = Text; }
    std::uint8_t DataFileVersion() const { return FContent->DataFileVersion; }
    void SetDataFileVersion(std::uint8_t Version) { FContent->DataFileVersion = Version; }

    TPlayerList& Players() const { return FContent->Players; }
    TTeamList& Teams() const { return FContent->Teams; }
    TMatchList& Matches() const { return FContent->Matches; }
    TCityList& Cities() const { return FContent->Cities; }
    TStadiumList& Stadiums() const { return FContent->Stadiums; }
    TRefereeList& Referees() const { return FContent->Referees; }
    TTourOptions& Options() const { return FContent->Options; }
    // The stage tree, in tree order.
    TStageList& Stages() const { return FContent->Stages; }
    TMediaSourceList& MediaSources() const { return FContent->MediaSources; }
    const TCountryList* Countries() const { return FCountries; }
    // The matches at each country, as of the last recalculation.
    const TCountryUsage& CountryUsage() const { return FContent->CountryUsage; }
    // The rows of player and team tables that stand for the whole tournament.
    TPlayer& TotalPlayer() const { return *FContent->TotalPlayer; }
    TTeam& TotalTeam() const { return *FContent->TotalTeam; }

    // Frees every item, match, stage and media source; name, information and version stay.
    void Clear();
    // Clear, the options' defaults and the one stage of a new tournament: a round robin
    // "DEFAULT" of two rounds.
    void NewTournament();
    void ReindexLists();
    // Every match of the old stage and every round robin that borrows its results turn to the
    // new stage, and the open views of the old stage show the new one.
    void ReplaceStage(TStage* Old, TStage* New);

    // A new document read from the file, references resolved. Any failure is thrown and
    // nothing is left behind.
    static std::unique_ptr<TTournament>
    LoadFromFile(const std::string& FileName, const TCountryList* Countries,
                 TUserStatsLink UserStats = TUserStatsLink::Settings);
    // Reads the file into a fresh document and takes its content over only when the whole load
    // succeeded: a failed load leaves this document and its file name as they were.
    void Load(const std::string& FileName);
    // Writes the file, always in the newest version (a file read in an older one is upgraded);
    // the version is taken over once the file is written. EKVTError when the document has no
    // file name. When the file on disk is no longer the one the document last read or wrote
    // (another program, or another copy of this one, wrote it), the user is asked first
    // (TUiServices::ConfirmReplaceChangedFile); a No writes nothing and throws nothing. A failed
    // or refused store leaves the document with unsaved changes.
    void Save();
    void SaveNewest() { Save(); }
    // Writes the document to another file and goes on there. The document takes the name only
    // once the file is written: a failure is thrown and leaves the name and what the document
    // knows of its file as they were. Nothing is asked; the user chose the name.
    void SaveAs(const std::string& FileName);

    // Recomputes what is derived from the matches.
    void Recalculate();
    // The tournament-by-player walk over the filter fills the statistics of every player, and
    // the document remembers that it did. Defined beside the walks, in stats/ModelWalks.cpp.
    void RecalculateItemStats(const TMatchFilter& Filter);
    // Saves in the newest version, recalculates and refreshes every view. The recalculation and
    // the refresh run even when the save fails; the failure is thrown afterwards.
    void Commit();

    // Every change of the document and every processor run over its lists moves this count.
    // Whoever changes a match or an item directly, without a commit or a recalculation, calls
    // NoteChange, or the tables may show the statistics from before the change.
    void NoteChange() { FChangeCount.fetch_add(1, std::memory_order_relaxed); }
    std::uint64_t ChangeCount() const { return FChangeCount.load(std::memory_order_relaxed); }
    // Records that the holder's statistics now hold exactly what the run over the filter
    // leaves in them.
    void RememberStatsRun(TStatsHolder Holder, TStatsRun Run, const TMatchFilter& Filter);
    // Whether they still do: the same run over a filter that takes the same matches in the
    // same way, and no change since. A run over another filter counts as a change.
    bool StatsHoldRun(TStatsHolder Holder, TStatsRun Run, const TMatchFilter& Filter) const;
    // The key of the run over the filter as the document stands now.
    TStatsRunKey StatsRunKey(TStatsHolder Holder, TStatsRun Run, const TMatchFilter& Filter) const;

    // The nodes of the tree of the parts (tp... flags).
    std::vector<TTreeEntry> BuildTree(unsigned Parts) const;

    // What the items of the document's lists read from it.
    const TItemContext& ItemContext() const { return FItemContext; }
    const TMatchRefResolver& RefResolver() const { return FResolver; }

private:
    // Everything a load replaces, kept together so that taking over a loaded document is one
    // exchange.
    struct TContent {
        explicit TContent(TTournament* Owner);
        std::string FileName;
        // The file as the document last read or wrote it; none while it has done neither under
        // this name.
        std::optional<TFileIdentity> FileIdentity;
        bool Unsaved = false;
        std::string Name;
        std::string Information;
        std::uint8_t DataFileVersion = NewestDataFileVersion;
        TPlayerList Players;
        TTeamList Teams;
        TMatchList Matches;
        TCityList Cities;
        TStadiumList Stadiums;
        TRefereeList Referees;
        TTourOptions Options;
        TStageList Stages;
        TMediaSourceList MediaSources;
        std::unique_ptr<TPlayer> TotalPlayer;
        std::unique_ptr<TTeam> TotalTeam;
        TCountryUsage CountryUsage;
    };

    class TContext : public TItemContext {
    public:
        explicit TContext(const TTournament& T) : FT(T) {}
        std::uint8_t PersonNameStyle() const override { return FT.Options().PersonNameStyle; }
        std::uint8_t TeamNameStyle() const override { return FT.Options().TeamNameStyle; }
        std::uint8_t StadiumNameStyle() const override { return FT.Options().StadiumNameStyle; }
        TUserStatPrecisions PlayerStatPrecisions() const override;
        TUserStatPrecisions TeamStatPrecisions() const override;
        const TTeamList* Teams() const override { return &FT.Teams(); }
        const TRefereeList* Referees() const override { return &FT.Referees(); }
        const TStadiumList* Stadiums() const override { return &FT.Stadiums(); }
        const TCityList* Cities() const override { return &FT.Cities(); }
        const TCountryList* Countries() const override { return FT.Countries(); }
        bool AnyMatch(const std::function<bool(const TMatchRefs&)>& Visit) const override;
        bool AnyStageUsesTeam(const TItem* Team) const override;
        const TKVTObject* TrackingHolder() const override { return &FT.Options(); }
        TPlayer* TotalPlayer() const override { return &FT.TotalPlayer(); }
        TTeam* TotalTeam() const override { return &FT.TotalTeam(); }

    private:
        const TTournament& FT;
        // The spans handed out point into these; refilled in place on every call.
        mutable std::vector<std::uint8_t> FPlayerPrecisions;
        mutable std::vector<std::uint8_t> FTeamPrecisions;
    };

    class TResolver : public TMatchRefResolver {
    public:
        explicit TResolver(const TTournament& T) : FT(T) {}
        TPlayer* Player(std::int16_t Id) const override;
        TTeam* Team(std::int16_t Id) const override;
        TReferee* Referee(std::int16_t Id) const override;
        TStage* Stage(std::int16_t Id) const override;
        TLocation* Location(std::int32_t RawRef) const override;

    private:
        const TTournament& FT;
    };

    // Points the content's lists and hooks at this document.
    void AttachContent();
    void TakeOver(TTournament& Loaded);
    // False when the file on disk changed since the document last read or wrote it and the
    // user keeps it.
    bool MayReplaceFileOnDisk() const;
    void FreeIdHashes();
    // Every place of the document that stores an index of a user statistic.
    void CollectUserStatRefs(TUserStatRefs& Refs) const;
    void CountLocationUsage();
    void DetachMatch(TMatch& Match);

    TStatsRunKey& MemoOf(TStatsHolder Holder);
    const TStatsRunKey& MemoOf(TStatsHolder Holder) const;

    const TCountryList* FCountries;
    TUserStatsLink FUserStats;
    std::unique_ptr<TContent> FContent;
    std::atomic<std::uint64_t> FChangeCount{0};
    TStatsRunKey FPlayerStatsMemo;
    TStatsRunKey FTeamStatsMemo;
    TContext FItemContext{*this};
    TResolver FResolver{*this};
};

// The references of the match, role by role.
TMatchRefs MatchRefsOf(const TMatch& Match);

// The standings of a round robin at the date. The stage's stored table stands when the stage
// has one and the date is the open end or unknown: its comment becomes the corrections text
// and each row with a valid team puts its totals into the team's summary and the team into
// Teams, in row order; the answer is false. Otherwise the table is computed from the matches
// (true); Matches, when given, receives the matches the computation counted. Defined beside
// the walks, in stats/ModelWalks.cpp.
bool ComputeRoundRobinTable(TTournament& Tournament, TRoundRobinStage& Stage,
                            const TPackedDate& Date, std::string& CorrectionsText,
                            TMatchList* Matches, TKVTList& Teams);

// The window caption: the program name, the file name without its folder and the tournament
// name, joined by " - ".
std::string TournamentCaption(const TTournament& Tournament);
