/*
 * Builds standings tables from rows the user typed and keeps dated points corrections that adjust
 * the standings. Typed rows pass through ReadRows. FindTableError uses it only to find the first
 * faulty row, and MakeTable uses it to fill a new table, throwing when any row fails. Rows and
 * corrections read from a file hold only a raw team id until ResolveTableTeams or ResolveTeams
 * looks it up in the team list. TCorrectionList owns and sorts its corrections, and
 * ApplyCorrections walks them to add points and build the explanatory text.
 */
#include "model/Tables.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <utility>

#include "model/Conversions.h"
#include "model/Errors.h"
#include "model/LText.h"
#include "model/Persons.h"
#include "model/StrUtils.h"

TTableRow::TTableRow() : Team(TTeam::Null()) {}

// A negative count is clamped to zero; passed to the vector it would convert to a huge size.
TTable::TTable(int RowCount) : Rows(RowCount > 0 ? RowCount : 0) {}

void ResolveTableTeams(TTable& Table, const TTeamList& Teams) {
    for (TTableRow& Row : Table.Rows)
        Row.Team = Teams.TeamById(Row.RawTeamId);
}

namespace {

// The text is trimmed and parsed in 64 bits, then checked against the range of T. For example,
// "70000" fails for a uint16_t field and "-1" fails for any unsigned one. Value is written only on
// success.
template <class T> bool ReadNumber(const std::string& Text, T& Value) {
    long long V = 0;
    if (!TryStrToInt64(Trim(Text), V) || V < std::numeric_limits<T>::min() ||
        V > std::numeric_limits<T>::max())
        return false;
    Value = static_cast<T>(V);
    return true;
}

bool ReadGoals(const std::string& Text, TTableRow& Row) {
    // The split is at the first dash. Example: " 3 - 1" gives scored 3 and conceded 1, since
    // ReadNumber trims each side.
    const std::size_t Dash = Text.find('-');
    return Dash != std::string::npos && ReadNumber(Text.substr(0, Dash), Row.GoalsScored) &&
           ReadNumber(Text.substr(Dash + 1), Row.GoalsConceded);
}

// The row's numbers and its team; false when a text does not read.
bool ReadRow(const TTableRowTexts& Texts, const TTeamList& Teams, TTableRow& Row) {
    // Team is stored before any number is checked. Because of short-circuiting, the fields after
    // the first failing one keep their defaults.
    Row.Team = Teams.FindTeam(Texts.Team);
    return IsValidTeam(Row.Team) && ReadNumber(Texts.Played, Row.Played) &&
           ReadNumber(Texts.Won, Row.Won) && ReadNumber(Texts.Drawn, Row.Drawn) &&
           ReadNumber(Texts.Lost, Row.Lost) && ReadGoals(Texts.Goals, Row) &&
           ReadNumber(Texts.Points, Row.Points);
}

// Reads every row into Rows; the number of the first faulty row, 0 when none is.
int ReadRows(const std::vector<TTableRowTexts>& Texts, const TTeamList& Teams,
             std::vector<TTableRow>& Rows) {
    // Rows are reset to defaults first. On failure the earlier rows are read and the later ones
    // untouched, and no caller keeps the rows in that case.
    Rows.assign(Texts.size(), TTableRow());
    // A team on two rows would count twice in the standings.
    std::unordered_set<const TTeam*> Named;
    // insert returns false for a second row naming the same team, which makes that row faulty. The
    // result counts from 1, so a bad third row gives 3.
    for (std::size_t I = 0; I < Texts.size(); ++I)
        if (!ReadRow(Texts[I], Teams, Rows[I]) || !Named.insert(Rows[I].Team).second)
            return static_cast<int>(I) + 1;
    return 0;
}

} // namespace

int FindTableError(const std::vector<TTableRowTexts>& Rows, const TTeamList& Teams) {
    std::vector<TTableRow> Read;
    return ReadRows(Rows, Teams, Read);
}

std::unique_ptr<TTable> MakeTable(const std::vector<TTableRowTexts>& Rows, const TTeamList& Teams,
                                  const std::string& Comment) {
    // The table starts empty because ReadRows resizes its rows to match the texts.
    auto Table = std::make_unique<TTable>(0);
    // If this throws, the unique_ptr frees the partly filled table.
    if (ReadRows(Rows, Teams, Table->Rows) != 0)
        throw EKVTConvertError();
    Table->Comment = Comment;
    return Table;
}

// ---------------------------------------------------------------------------------------------

TTableCorrection::TTableCorrection() : Team(TTeam::Null()) {}

std::string TTableCorrection::GetListText() const {
    return DateToTextOrUnknown(Date) + ", " + Team->ShortName() + ", " + SignedIntToText(Points);
}

std::string TTableCorrection::GetDescription() const {
    // Negated in 64 bits: the lowest 32-bit value has no positive counterpart there.
    const std::int64_t Value = Points;
    // Zero takes the deducted wording with "0" shown. Example: -3 gives the deducted text with
    // "3", and 2 gives the added text with "2".
    const bool Deducted = Value < 1;
    const TLText Line{Deducted ? "cntTeamDeductedPoints" : "cntTeamAddedPoints",
                      std::to_string(Deducted ? -Value : Value), Team->GetDisplayName(), ""};
    return DateToTextOrUnknown(Date) + ": " + TranslateLText(Line);
}

void ResolveCorrectionTeam(TTableCorrection& Correction, const TTeamList& Teams) {
    Correction.Team = Teams.TeamById(Correction.RawTeamId);
}

// Corrections equal on both date and team id keep their arrival order, because SortCorrections
// uses stable_sort.
int CompareCorrections(const TTableCorrection& A, const TTableCorrection& B) {
    const int ByDate = CompareDates(A.Date, B.Date);
    if (ByDate != 0)
        return ByDate;
    return CompareInt(A.Team->Id(), B.Team->Id());
}

// ---------------------------------------------------------------------------------------------

TTableCorrection* TCorrectionList::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        throw ERangeError();
    return FItems[Index].get();
}

void TCorrectionList::ResolveTeams(const TTeamList& Teams) {
    for (auto& C : FItems)
        ResolveCorrectionTeam(*C, Teams);
    SortCorrections();
}

bool TCorrectionList::HasTeam(const TTeam* Team) const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [Team](const auto& C) { return C->Team == Team; });
}

void TCorrectionList::DeleteCorrection(int Index) {
    // Called only for its range check, so a bad index throws ERangeError before erase runs.
    Items(Index);
    FItems.erase(FItems.begin() + Index);
}

void TCorrectionList::AddCorrection(std::unique_ptr<TTableCorrection> Correction) {
    // Each addition re-sorts the whole list to keep the order.
    AppendUnsorted(std::move(Correction));
    SortCorrections();
}

void TCorrectionList::AppendUnsorted(std::unique_ptr<TTableCorrection> Correction) {
    // A null pointer is refused, so every stored item can be dereferenced without a check.
    if (!Correction)
        throw EKVTInternalError();
    FItems.push_back(std::move(Correction));
}

void TCorrectionList::SortCorrections() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& A, const auto& B) { return CompareCorrections(*A, *B) < 0; });
}

void TCorrectionList::TakeFrom(TCorrectionList& Source) {
    // The early return on self-transfer matters because the clear below would otherwise empty this
    // list.
    if (&Source == this)
        return;
    // Assigning frees the corrections held before. The clear leaves Source surely empty, since a
    // moved-from vector is only guaranteed to be valid.
    FItems = std::move(Source.FItems);
    Source.FItems.clear();
}

void ApplyCorrections(const TCorrectionList& List, const TPackedDate& Date,
                      const std::function<bool(const TTeam*)>& IsMember,
                      const std::function<void(TTeam*, std::int32_t)>& AddPoints,
                      std::string& Text) {
    // The walk follows the sorted order, so Text lists corrections by date, then by team id. The
    // date is only compared for teams that IsMember accepts.
    for (int I = 0; I < List.Count(); ++I) {
        const TTableCorrection& C = *List.Items(I);
        if (!IsMember(C.Team) || !LogicIsTrue(DateAtMost(C.Date, Date)))
            continue;
        AddPoints(C.Team, C.Points);
        Text += C.GetDescription();
        if (!C.Comment.empty())
            Text += " (" + C.Comment + ")";
        // Each description ends with CR LF, the same line end that TTextFileStream::WriteLine
        // writes.
        Text += "\r\n";
    }
}
