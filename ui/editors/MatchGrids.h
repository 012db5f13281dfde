#pragma once
// The event grids of the match editor: goals, bookings, missed penalties, the shoot-out, both
// line-ups with their playing times and player statistics, and the team statistics. They are
// the master copy of a match's events: the form builds the match from them after every change
// (the compiled match) and the grids show what the model derived from it as suggestions.

#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/KVTObject.h"
#include "model/Match.h"
#include "model/PackedDate.h"
#include "ui/grid/HookedGrids.h"

class QPainter;
class QRect;
class QWidget;
class TDefinition;
class TGridValueManager;
class TInspector;
class TKVTCustomGrid;
class TKVTStringGrid;
class TListReference;
class TPlayer;
class TPlayingTimeGridValueManager;
class TSettings;
class TTourOptions;
class TTournament;

// What the grids ask of the form that holds them.
class TMatchGridsHost {
public:
    virtual ~TMatchGridsHost() = default;
    virtual TTournament& Tournament() const = 0;
    // The match rebuilt from the editor at the last change.
    virtual TMatch* CompiledMatch() const = 0;
    // The user changed a grid: the match is modified and is rebuilt (which ends in
    // TMatchGrids::RefreshAfterBuild).
    virtual void GridModified(TKVTStringGrid* Grid) = 0;
    // The form's item lookup in the players list: "?" and "*" by the definition's options, new
    // names as the inspector's compile flag says.
    virtual TPlayer* FindPlayer(TInspector& Inspector, const std::string& CaptionKey,
                                const TDefinition& Definition, const std::string& Name) = 0;
    // A grid was entered, or its editor opened on a cell: the list panel follows the column.
    virtual void GridEntered(TKVTStringGrid* Grid, const TDefinition* Definition) = 0;
};

// The pages of the form's list panel that the grid columns offer values from.
struct TMatchGridLists {
    TListReference* Players = nullptr;
    TListReference* GoalKinds = nullptr;
    TListReference* MissedPenaltyKinds = nullptr; // also the results of shoot-out kicks
    TListReference* BookingReasons = nullptr;
};

// The setting [MatchGrid] "EditorSuggestions", by index.
enum TEditorSuggestions : int { esOff = 0, esAutoComplete = 1, esList = 2 };

class TMatchGrids {
public:
    // Data rows of the grids.
    static constexpr int EventRows = 29;
    static constexpr int MissedPenaltyRows = 7;

    // The grids are made as children of Parent; the form lays them out. Their hooks reach the
    // host, so the host destroys this object before anything of its own goes.
    TMatchGrids(QWidget* Parent, TMatchGridsHost& Host, const TMatchGridLists& Lists);
    ~TMatchGrids();

    TKVTStringGrid* sgGoalGrid;
    TKVTStringGrid* sgBookings;
    TKVTStringGrid* sgMPGrid;
    TKVTStringGrid* sgPenaltyGrid;
    TKVTStringGrid* sgHostLineUp;
    TKVTStringGrid* sgGuestLineUp;
    TKVTStringGrid* sgHostPlayingTime;
    TKVTStringGrid* sgGuestPlayingTime;
    TKVTStringGrid* sgHostStats;
    TKVTStringGrid* sgGuestStats;
    TKVTStringGrid* sgTeamStats;

    // The grids of one side.
    TKVTStringGrid* LineUpGrid(TSide Side) const;
    TKVTStringGrid* PlayingTimeGrid(TSide Side) const;
    TKVTStringGrid* StatsGrid(TSide Side) const;

    TGridValueManager* ValueManager(const TKVTCustomGrid* Grid) const;
    // The definition of the grid's current column.
    const TDefinition* CurrentDefinition(const TKVTStringGrid* Grid) const;

    // ---- each showing
    // The editing directions of [MatchEditor]; the playing-time grids keep theirs.
    void ReadEditingDirections(const TSettings& Settings);
    void SetSuggestionMode(TEditorSuggestions Mode) { FSuggestions = Mode; }
    TEditorSuggestions SuggestionMode() const { return FSuggestions; }
    // Every grid emptied below its header with the cursor on its first editable cell; the
    // team statistics rows and the player statistics columns made for the options.
    void ClearAll(const TTourOptions& Options);
    // Whether the options define player statistics (the statistics grids are offered).
    bool PlayerStatsVisible() const { return FPlayerStatsVisible; }
    // Whether the options define team statistics (the team statistics grid is enabled).
    bool TeamStatsEnabled() const { return FTeamStatsEnabled; }

    // ---- building the match: each reader rewrites its grid's row map
    void GetGoals(TInspector& Inspector, const std::string& CaptionKey, TGoals& Goals);
    void GetBookings(TInspector& Inspector, const std::string& CaptionKey, TBookings& Bookings);
    void GetMissedPenalties(TInspector& Inspector, const std::string& CaptionKey,
                            TMissedPenalties& MissedPenalties);
    void GetPenaltyShootout(TInspector& Inspector, const std::string& CaptionKey,
                            TPenalties& Kicks);
    // Without a shoot-out no row of its grid produced a kick.
    void ClearShootoutRowMap();
    void GetTeamStats(TInspector& Inspector, const std::string& CaptionKey,
                      const TTourOptions& Options, TTeamStats& Stats);
    // Rows 1 .. n of the side's line-up, n the last row not at its placeholders; the marks of
    // the plus/minus columns for Goals.
    void GetLineUp(TSide Side, TInspector& Inspector, const std::string& CaptionKey,
                   const TGoals& Goals, const TTourOptions& Options, TLineUp& LineUp);

    // ---- loading a match: record i into row i + 1
    void SetGoals(const TGoals& Goals);
    void SetBookings(const TBookings& Bookings);
    void SetMissedPenalties(const TMissedPenalties& MissedPenalties);
    void SetPenaltyShootout(const TPenalties& Kicks);
    void SetTeamStats(const TTeamStats& Stats, const TTourOptions& Options);
    void SetLineUp(TSide Side, const TLineUp& LineUp, const TTourOptions& Options);

    // After every build of the compiled match: names copied to the playing-time and
    // statistics grids, the "G#" headers set and the plus/minus marks suggested.
    void RefreshAfterBuild();

    // Orders the rows of an event grid (done when the user leaves it); true when any moved.
    bool SortRows(TKVTStringGrid* Grid);

    // ---- commands
    // Exchanges the texts of the host and guest grids.
    void SwapLineUps();
    // The starters of the team's last line-up on or before Date into the side's line-up;
    // "msgPreviousLineUpNotFound" when the team has none. True when a line-up was loaded.
    bool LoadLastLineUp(TSide Side, const std::string& TeamName, const TPackedDate& Date);
    // An entry clicked in the list panel: stored in the grid's current cell, the cursor moved
    // one row down unless it is on the last row.
    void StoreListEntry(TKVTStringGrid* Grid, const std::string& Text);
    // Pushing a statistic's header fills its empty cells of rows that hold an entry with the
    // statistic's default value.
    void PushStatDefaults(TKVTStringGrid* Grid, int ACol);
    // The row commands of Ctrl+Insert and Ctrl+Delete.
    void InsertEmptyRow(TKVTStringGrid* Grid, int Row);
    void DeleteRow(TKVTStringGrid* Grid, int Row);

    // The plus/minus cell objects.
    const TKVTObject* OnPitchMarker() const { return &FOnPitch; }
    const TKVTObject* OffPitchMarker() const { return &FOffPitch; }

private:
    using TGridLineCommand = void (*)(TKVTStringGrid* Grid, int Index);
    // A line-up row goes with its statistics and playing-time rows; a goal row with its column
    // in both playing-time grids.
    void ChangeRow(TKVTStringGrid* Grid, int Row, TGridLineCommand RowCommand,
                   TGridLineCommand GoalColumnCommand);
    TKVTStringGrid* MakeGrid(QWidget* Parent, const char* Name, int Cols, int DataRows,
                             int FixedCols);
    void SetUpColumns(const TMatchGridLists& Lists);
    void ConnectGrid(TKVTStringGrid* Grid);
    void RebuildPlayerStatsColumns(const TTourOptions& Options);
    void RebuildTeamStatsRows(const TTourOptions& Options);
    void DrawCell(TKVTStringGrid* Grid, QPainter& Painter, int ACol, int ARow, const QRect& Rect,
                  unsigned State);
    void KeyDown(TKVTStringGrid* Grid, int& Key, Qt::KeyboardModifiers Shift);
    void DblClick(TKVTStringGrid* Grid);
    void CellCommand(TKVTStringGrid* Grid, const std::string& Text);
    void PickListItems(TKVTStringGrid* Grid, int ACol, int ARow, std::vector<std::string>& Items);
    void PatternText(TKVTStringGrid* Grid, int ACol, const std::string& Typed,
                     std::string& SelText);
    bool IsEventGrid(const TKVTStringGrid* Grid) const;
    TPlayer* PlayerAt(TInspector& Inspector, const std::string& CaptionKey,
                      const TKVTStringGrid* Grid, int ACol, int ARow);
    void RunPlusMinus();

    TMatchGridsHost& FHost;
    TEditorSuggestions FSuggestions = esAutoComplete;
    bool FPlayerStatsVisible = false;
    bool FTeamStatsEnabled = false;
    TKVTObject FOnPitch;
    TKVTObject FOffPitch;
    std::vector<std::unique_ptr<TDefinition>> FDefinitions;
    std::vector<std::unique_ptr<TDefinition>> FStatDefinitions; // rebuilt by ClearAll
    std::vector<std::unique_ptr<TGridValueManager>> FManagers;
    // The grids are the parent's children; one that is gone reads as null.
    std::vector<QPointer<TKVTStringGrid>> FGrids;
    // Last, so that no grid calls back into what the members above hold once they go.
    THookedGrids FHookedGrids;
};
