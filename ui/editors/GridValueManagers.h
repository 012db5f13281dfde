#pragma once
// The value managers of the match editor's grids. Each maps the rows of its grid to the events
// (or line-up entries) of the compiled match, the match rebuilt from the editor after every
// change, and decides from that how a cell is drawn, whether it can be typed in and how rows
// are ordered.

#include <functional>
#include <string>
#include <vector>

#include "model/Match.h"

class TKVTObject;
class TKVTStringGrid;
class TDefinition;

// How a data cell is drawn.
enum TCellState : int {
    csNoEvent = 0,     // the row produced no event: drawn as typed
    csTyped = 1,       // the cell holds text
    csPlaceholder = 2, // empty: the column's placeholder in silver
    csSuggestion = 3,  // empty: what the model derived, in silver
    csComputed = 4,    // a repeated player's row: white on grey, not editable
};

// Where a manager finds the compiled match; it may be rebuilt or replaced between calls.
using TCompiledMatchSource = std::function<const TMatch*()>;

class TGridValueManager {
public:
    TGridValueManager(TCompiledMatchSource Match, TKVTStringGrid* Grid);
    virtual ~TGridValueManager() = default;
    TGridValueManager(const TGridValueManager&) = delete;
    TGridValueManager& operator=(const TGridValueManager&) = delete;

    virtual std::string GetComputedText(int ACol, int ARow) const;
    virtual std::string GetSuggestion(int ACol, int ARow) const;
    virtual bool HasSuggestion(int ACol, int ARow) const;
    virtual bool IsComputed(int ACol, int ARow) const;
    virtual bool IsEditable(int ACol, int ARow) const;
    // -1, 0 or 1 for two event indexes of the compiled match.
    virtual int CompareEvents(int A, int B) const;
    // Exchanges the rows' texts, objects and row-map entries; the current row follows.
    virtual void SwapRows(int A, int B);

    TCellState GetCellState(int ACol, int ARow) const;
    // What a cell shows: the computed text, the placeholder or suggestion of an empty cell,
    // else its text.
    std::string GetDisplayText(int ACol, int ARow) const;
    // The suggestion when there is one, else the column's placeholder.
    std::string GetPlaceholderText(int ACol, int ARow) const;
    // The placeholder of the column's definition; empty without one.
    std::string ColumnPlaceholder(int ACol) const;
    const TDefinition* ColumnDefinition(int ACol) const;

    void ClearRowMap();
    void SetRowEvent(int ARow, int Index);
    // The event index the row produced at the last build; -1 for none.
    int RowEvent(int ARow) const;
    // Rows without an event sink below the others, which are ordered by CompareEvents; true
    // when any row moved.
    bool SortRows();

    TKVTStringGrid* Grid() const { return FGrid; }
    const TMatch* Match() const { return FMatch(); }

protected:
    std::vector<int> FRowMap;
    TKVTStringGrid* FGrid;
    TCompiledMatchSource FMatch;
};

// Goals, bookings, missed penalties and kicks: the side column is never typed in and shows the
// derived side while it is empty.
class TEventGridValueManager : public TGridValueManager {
public:
    using TGridValueManager::TGridValueManager;
    bool HasSuggestion(int ACol, int ARow) const override;
    bool IsEditable(int ACol, int ARow) const override;
    std::string GetSuggestion(int ACol, int ARow) const override;

protected:
    // The side of the row's event in the compiled match; 0 without one.
    virtual TSide EventSide(int Index) const = 0;
};

class TGoalGridValueManager : public TEventGridValueManager {
public:
    TGoalGridValueManager(TCompiledMatchSource Match, TKVTStringGrid* GoalGrid,
                          TKVTStringGrid* HostPlayingTime, TKVTStringGrid* GuestPlayingTime);
    int CompareEvents(int A, int B) const override;
    // The goal's plus/minus columns in both playing-time grids move with it.
    void SwapRows(int A, int B) override;

protected:
    TSide EventSide(int Index) const override;

private:
    TKVTStringGrid* FHostPlayingTime;
    TKVTStringGrid* FGuestPlayingTime;
};

class TBookingsGridValueManager : public TEventGridValueManager {
public:
    using TEventGridValueManager::TEventGridValueManager;
    int CompareEvents(int A, int B) const override;

protected:
    TSide EventSide(int Index) const override;
};

class TMPGridValueManager : public TEventGridValueManager {
public:
    using TEventGridValueManager::TEventGridValueManager;
    int CompareEvents(int A, int B) const override;

protected:
    TSide EventSide(int Index) const override;
};

class TPenaltyGridValueManager : public TEventGridValueManager {
public:
    using TEventGridValueManager::TEventGridValueManager;
    int CompareEvents(int A, int B) const override;

protected:
    TSide EventSide(int Index) const override;
};

// Grids whose rows are the entries of one side's line-up.
class THostGuestValueManager : public TGridValueManager {
public:
    THostGuestValueManager(TCompiledMatchSource Match, TSide Side, TKVTStringGrid* Grid);
    TSide Side() const { return FSide; }
    // A copy of the line-up entry the row maps to; false when it maps to none.
    bool GetEntry(int ARow, TPlayerStat& Entry) const;

protected:
    TSide FSide;
};

class TLineUpGridValueManager : public THostGuestValueManager {
public:
    using THostGuestValueManager::THostGuestValueManager;
    std::string GetSuggestion(int ACol, int ARow) const override;
    bool HasSuggestion(int ACol, int ARow) const override;
};

// A player listed again has his values in the row of his first entry: the later rows show
// them and cannot be typed in.
class TPlayerGridValueManager : public THostGuestValueManager {
public:
    using THostGuestValueManager::THostGuestValueManager;
    bool IsComputed(int ACol, int ARow) const override;
    std::string GetComputedText(int ACol, int ARow) const override;
    bool IsEditable(int ACol, int ARow) const override;
};

class TPlayingTimeGridValueManager : public TPlayerGridValueManager {
public:
    // The markers are the cell objects of the plus/minus columns: on the pitch, off it.
    TPlayingTimeGridValueManager(TCompiledMatchSource Match, TSide Side, TKVTStringGrid* Grid,
                                 const TKVTObject* OnPitchMarker,
                                 const TKVTObject* OffPitchMarker);
    std::string GetSuggestion(int ACol, int ARow) const override;
    bool HasSuggestion(int ACol, int ARow) const override;
    bool IsEditable(int ACol, int ARow) const override;

private:
    const TKVTObject* FOnPitch;
    const TKVTObject* FOffPitch;
};

class TPlayerStatsGridValueManager : public TPlayerGridValueManager {
public:
    using TPlayerGridValueManager::TPlayerGridValueManager;
};

class TTeamStatsGridValueManager : public TGridValueManager {
public:
    using TGridValueManager::TGridValueManager;
};
