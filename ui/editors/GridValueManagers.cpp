/*
 * Manages what the match editor's event and line-up grids show and how their rows are ordered,
 * using a compiled match. Each manager keeps a row map from grid rows to indices into one event or
 * line-up list of the match; a row mapped to -1 has no event. GetCellState and GetDisplayText
 * combine the stored cell, computed text, suggestion and column placeholder, and subclasses decide
 * which columns are computed, suggested or editable. SortRows bubble-sorts rows with the
 * subclass's CompareEvents, and SwapRows moves cell texts, cell objects and row-map entries
 * together.
 */
#include "ui/editors/GridValueManagers.h"

#include <utility>

#include "model/Settings.h"
#include "ui/editors/FieldDefinitions.h"
#include "ui/grid/StringGrid.h"

namespace {

// The size is cast to int so that a negative index fails the lower bound instead of being compared
// as a huge unsigned value.
template <class T, class A> bool ValidIndex(const std::vector<T, A>& V, int Index) {
    return Index >= 0 && Index < static_cast<int>(V.size());
}

int Sign(int V) {
    // Folds any comparison result to -1, 0 or 1; for example, Sign(-7) is -1.
    return (V > 0) - (V < 0);
}

// The side of an event of the compiled match; none when the match or the event is missing.
template <class TEvents> TSide SideAt(const TEvents* Events, int Index) {
    return Events && ValidIndex(*Events, Index) ? (*Events)[static_cast<std::size_t>(Index)].Side
                                                : sdNone;
}

// Events that are missing compare equal, so that sorting leaves their rows in place.
template <class TEvents, class TCompare>
int CompareAt(const TEvents* Events, int A, int B, TCompare Compare) {
    if (!Events || !ValidIndex(*Events, A) || !ValidIndex(*Events, B))
        return 0;
    return Compare((*Events)[static_cast<std::size_t>(A)], (*Events)[static_cast<std::size_t>(B)]);
}

int ByMinute(const auto& X, const auto& Y) {
    // Works on any event type with a Minute member.
    return Sign(CompareMinutes(X.Minute, Y.Minute));
}

} // namespace

// ---- TGridValueManager -------------------------------------------------------------------------

TGridValueManager::TGridValueManager(TCompiledMatchSource Match, TKVTStringGrid* Grid)
    : FRowMap(static_cast<std::size_t>(Grid->RowCount()), -1), FGrid(Grid),
      FMatch(std::move(Match)) {}

// These defaults describe a grid with no computed cells and no suggestions, where every cell is
// editable and all events compare equal; subclasses override what their columns need.
std::string TGridValueManager::GetComputedText(int, int) const {
    return {};
}

std::string TGridValueManager::GetSuggestion(int, int) const {
    return {};
}

bool TGridValueManager::HasSuggestion(int, int) const {
    return false;
}

bool TGridValueManager::IsComputed(int, int) const {
    return false;
}

bool TGridValueManager::IsEditable(int, int) const {
    return true;
}

int TGridValueManager::CompareEvents(int, int) const {
    return 0;
}

void TGridValueManager::SwapRows(int A, int B) {
    if (A == B)
        return;
    // Both the text and the object of each cell move, so objects attached to cells stay with their
    // row.
    for (int C = 0; C < FGrid->ColCount(); ++C) {
        const QString TextA = FGrid->CellText(C, A);
        TKVTObject* ObjectA = FGrid->Objects(C, A);
        FGrid->SetCellText(C, A, FGrid->CellText(C, B));
        FGrid->SetObjects(C, A, FGrid->Objects(C, B));
        FGrid->SetCellText(C, B, TextA);
        FGrid->SetObjects(C, B, ObjectA);
    }
    // The row-map entries swap as well, so each row keeps pointing at the event its cells show.
    const int EventA = RowEvent(A);
    SetRowEvent(A, RowEvent(B));
    SetRowEvent(B, EventA);
    // The grid's current row follows the moved content: if the cursor was on A, it ends on B.
    if (FGrid->Row() == A)
        FGrid->SetRow(B);
    else if (FGrid->Row() == B)
        FGrid->SetRow(A);
}

TCellState TGridValueManager::GetCellState(int ACol, int ARow) const {
    // The checks run in priority order. A row without an event is csNoEvent whatever its text, a
    // computed cell beats typed text, typed text beats a suggestion, and only an empty cell
    // without a suggestion is csPlaceholder.
    if (RowEvent(ARow) < 0)
        return csNoEvent;
    if (IsComputed(ACol, ARow))
        return csComputed;
    if (!FGrid->Cells(ACol, ARow).empty())
        return csTyped;
    if (HasSuggestion(ACol, ARow))
        return csSuggestion;
    return csPlaceholder;
}

std::string TGridValueManager::GetDisplayText(int ACol, int ARow) const {
    // Computed text is shown only for rows with an event; otherwise the stored text is used, or
    // the suggestion or column placeholder when it is empty.
    if (IsComputed(ACol, ARow) && RowEvent(ARow) >= 0)
        return GetComputedText(ACol, ARow);
    const std::string& Text = FGrid->Cells(ACol, ARow);
    if (Text.empty())
        return GetPlaceholderText(ACol, ARow);
    return Text;
}

std::string TGridValueManager::GetPlaceholderText(int ACol, int ARow) const {
    if (HasSuggestion(ACol, ARow))
        return GetSuggestion(ACol, ARow);
    return ColumnPlaceholder(ACol);
}

const TDefinition* TGridValueManager::ColumnDefinition(int ACol) const {
    return FGrid->GetColObject<TDefinition>(ACol);
}

std::string TGridValueManager::ColumnPlaceholder(int ACol) const {
    const TDefinition* D = ColumnDefinition(ACol);
    return D ? D->Placeholder : std::string();
}

void TGridValueManager::ClearRowMap() {
    FRowMap.assign(static_cast<std::size_t>(FGrid->RowCount()), -1);
}

void TGridValueManager::SetRowEvent(int ARow, int Index) {
    if (ARow < 0)
        return;
    // A row past the map's end grows the map and pads the new rows with -1, so rows added after
    // construction can still be mapped.
    if (ARow >= static_cast<int>(FRowMap.size()))
        FRowMap.resize(static_cast<std::size_t>(ARow) + 1, -1);
    FRowMap[static_cast<std::size_t>(ARow)] = Index;
}

int TGridValueManager::RowEvent(int ARow) const {
    // Rows outside the map read as -1, meaning no event.
    return ValidIndex(FRowMap, ARow) ? FRowMap[static_cast<std::size_t>(ARow)] : -1;
}

bool TGridValueManager::SortRows() {
    bool Moved = false;
    // Row 0 never takes part. For example, with RowCount 5 the passes are 3, 2 and 1, and the
    // first pass compares the row pairs (1,2), (2,3) and (3,4).
    for (int Pass = FGrid->RowCount() - 2; Pass >= 1; --Pass)
        for (int I = 1; I <= Pass; ++I) {
            const int A = RowEvent(I);
            const int B = RowEvent(I + 1);
            // A row without an event sinks below one with an event, and two mapped rows swap only
            // when the first event compares greater. Two unmapped rows, equal indices and equal
            // events stay put.
            const bool Swap =
                (A < 0 && B >= 0) || (A >= 0 && B >= 0 && A != B && CompareEvents(A, B) > 0);
            if (Swap) {
                SwapRows(I, I + 1);
                Moved = true;
            }
        }
    return Moved;
}

// ---- event grids -------------------------------------------------------------------------------

bool TEventGridValueManager::HasSuggestion(int ACol, int) const {
    // Only column 0 has a suggestion: the side of the row's event.
    return ACol == 0;
}

bool TEventGridValueManager::IsEditable(int ACol, int) const {
    // Column 0 is not editable; its text comes from the suggestion.
    return ACol > 0;
}

std::string TEventGridValueManager::GetSuggestion(int ACol, int ARow) const {
    if (ACol != 0)
        return {};
    const int Index = RowEvent(ARow);
    // Rows without an event, and a missing compiled match, give an empty suggestion.
    if (Index < 0 || !Match())
        return {};
    return EventTerms().GetSideText(EventSide(Index));
}

TGoalGridValueManager::TGoalGridValueManager(TCompiledMatchSource Match, TKVTStringGrid* GoalGrid,
                                             TKVTStringGrid* HostPlayingTime,
                                             TKVTStringGrid* GuestPlayingTime)
    : TEventGridValueManager(std::move(Match), GoalGrid), FHostPlayingTime(HostPlayingTime),
      FGuestPlayingTime(GuestPlayingTime) {}

TSide TGoalGridValueManager::EventSide(int Index) const {
    const TMatch* M = Match();
    return SideAt(M ? &M->Goals : nullptr, Index);
}

int TGoalGridValueManager::CompareEvents(int A, int B) const {
    const TMatch* M = Match();
    return CompareAt(M ? &M->Goals : nullptr, A, B, [](const TGoal& GA, const TGoal& GB) {
        // Goals are ordered by score first, and by minute only when the scores compare equal.
        if (const int R = Sign(CompareScores(GA.Score, GB.Score)))
            return R;
        return ByMinute(GA, GB);
    });
}

void TGoalGridValueManager::SwapRows(int A, int B) {
    TGridValueManager::SwapRows(A, B);
    for (TKVTStringGrid* G : {FHostPlayingTime, FGuestPlayingTime}) {
        // The goal in row A has its column at 3 + A in each playing-time grid, so swapping goal
        // rows 2 and 3 swaps columns 5 and 6 there. A missing grid, or a column past its end, is
        // skipped.
        const int CA = 3 + A;
        const int CB = 3 + B;
        if (!G || CA >= G->ColCount() || CB >= G->ColCount())
            continue;
        for (int R = 0; R < G->RowCount(); ++R) {
            // The headers stay: they count the goals in order.
            if (R == 0)
                continue;
            const QString Text = G->CellText(CA, R);
            TKVTObject* Object = G->Objects(CA, R);
            G->SetCellText(CA, R, G->CellText(CB, R));
            G->SetObjects(CA, R, G->Objects(CB, R));
            G->SetCellText(CB, R, Text);
            G->SetObjects(CB, R, Object);
        }
    }
}

TSide TBookingsGridValueManager::EventSide(int Index) const {
    const TMatch* M = Match();
    return SideAt(M ? &M->Bookings : nullptr, Index);
}

int TBookingsGridValueManager::CompareEvents(int A, int B) const {
    const TMatch* M = Match();
    return CompareAt(M ? &M->Bookings : nullptr, A, B,
                     [](const TBooking& X, const TBooking& Y) { return ByMinute(X, Y); });
}

TSide TMPGridValueManager::EventSide(int Index) const {
    const TMatch* M = Match();
    return SideAt(M ? &M->MissedPenalties : nullptr, Index);
}

int TMPGridValueManager::CompareEvents(int A, int B) const {
    const TMatch* M = Match();
    return CompareAt(
        M ? &M->MissedPenalties : nullptr, A, B,
        [](const TMissedPenalty& X, const TMissedPenalty& Y) { return ByMinute(X, Y); });
}

TSide TPenaltyGridValueManager::EventSide(int Index) const {
    const TMatch* M = Match();
    return SideAt(M ? &M->PenShootout.Kicks : nullptr, Index);
}

int TPenaltyGridValueManager::CompareEvents(int A, int B) const {
    const TMatch* M = Match();
    // Shootout kicks are ordered by score alone.
    return CompareAt(M ? &M->PenShootout.Kicks : nullptr, A, B,
                     [](const TPenalty& X, const TPenalty& Y) {
                         return Sign(CompareScores(X.Score, Y.Score));
                     });
}

// ---- line-up grids -----------------------------------------------------------------------------

THostGuestValueManager::THostGuestValueManager(TCompiledMatchSource Match, TSide Side,
                                               TKVTStringGrid* Grid)
    : TGridValueManager(std::move(Match), Grid), FSide(Side) {}

// Copies the line-up entry of the row's event for FSide into Entry. Returns false, with Entry
// unchanged, when there is no match or no event, or when the index falls outside the line-up.
bool THostGuestValueManager::GetEntry(int ARow, TPlayerStat& Entry) const {
    const TMatch* M = Match();
    const int Index = RowEvent(ARow);
    if (!M || Index < 0)
        return false;
    const TPlayerStats& Entries = M->GetLineUp(FSide).Entries;
    if (!ValidIndex(Entries, Index))
        return false;
    Entry = Entries[static_cast<std::size_t>(Index)];
    return true;
}

std::string TLineUpGridValueManager::GetSuggestion(int ACol, int ARow) const {
    TPlayerStat Entry;
    // Only column 1 gets text. Because HasSuggestion answers true for every column past 0, the
    // other columns show this empty suggestion instead of the column placeholder.
    if (ACol != 1 || !GetEntry(ARow, Entry))
        return {};
    return LineUpEntryToText(Entry.Entry);
}

bool TLineUpGridValueManager::HasSuggestion(int ACol, int) const {
    return ACol > 0;
}

bool TPlayerGridValueManager::IsComputed(int, int ARow) const {
    TPlayerStat Entry;
    // A row whose entry refers to an earlier entry is computed, and its cells show what another
    // row shows.
    return GetEntry(ARow, Entry) && Entry.EarlierEntry >= 0;
}

std::string TPlayerGridValueManager::GetComputedText(int ACol, int ARow) const {
    TPlayerStat Entry;
    if (!GetEntry(ARow, Entry) || Entry.EarlierEntry < 0)
        return {};
    // The row shown is EarlierEntry + 1; for EarlierEntry 2, the display text of row 3 is used.
    // When that is the row itself, empty is returned so that the lookup does not call itself.
    const int First = Entry.EarlierEntry + 1;
    if (First == ARow)
        return {};
    return GetDisplayText(ACol, First);
}

bool TPlayerGridValueManager::IsEditable(int ACol, int ARow) const {
    return !IsComputed(ACol, ARow);
}

TPlayingTimeGridValueManager::TPlayingTimeGridValueManager(TCompiledMatchSource Match, TSide Side,
                                                           TKVTStringGrid* Grid,
                                                           const TKVTObject* OnPitchMarker,
                                                           const TKVTObject* OffPitchMarker)
    : TPlayerGridValueManager(std::move(Match), Side, Grid), FOnPitch(OnPitchMarker),
      FOffPitch(OffPitchMarker) {}

std::string TPlayingTimeGridValueManager::GetSuggestion(int ACol, int ARow) const {
    TPlayerStat Entry;
    if (ACol >= 4) {
        // Columns 4 and up show a mark chosen by comparing the cell's object pointer: "o" for the
        // on-pitch marker and "x" for the off-pitch marker.
        const TKVTObject* Marker = FGrid->Objects(ACol, ARow);
        if (Marker && Marker == FOnPitch)
            return "o";
        if (Marker && Marker == FOffPitch)
            return "x";
        return {};
    }
    if (!GetEntry(ARow, Entry))
        return {};
    // Columns 1 to 3 show, from the compiled entry, the time on the pitch, the time in goal and
    // the minutes played.
    switch (ACol) {
    case 1:
        return IntervalListToText(Entry.TimeOnPitch);
    case 2:
        return IntervalListToText(Entry.TimeInGoal);
    case 3:
        return MinutesPlayedToTextOrUnknown(Entry.MinutesPlayed);
    default:
        return {};
    }
}

bool TPlayingTimeGridValueManager::HasSuggestion(int ACol, int) const {
    return ACol > 0;
}

bool TPlayingTimeGridValueManager::IsEditable(int ACol, int ARow) const {
    // Columns from 4 on are never editable; their text comes from the marker objects.
    return TPlayerGridValueManager::IsEditable(ACol, ARow) && ACol < 4;
}
