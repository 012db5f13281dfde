/*
 * Converts between the match editor's grid cells and typed match values, steered by the definition
 * object attached to each column. Most getters read the cell through Text, so an empty cell is
 * parsed as the column's placeholder, and run the type's parser with the option byte of the
 * column's definition. An EKVTError, whether from parsing or from the code-page check, is reported
 * against the caption key, and the getter returns the type's fallback value. Each setter prints
 * the value and stores it through SetText, which turns a text equal to the placeholder back into
 * an empty cell.
 */
#include "ui/editors/GridFields.h"

#include "model/Errors.h"
#include "model/EventKinds.h"
#include "model/Inspector.h"
#include "model/Match.h"
#include "model/Settings.h"
#include "model/StatSums.h"
#include "ui/base/QtText.h"
#include "ui/editors/TypedFields.h"
#include "ui/editors/FieldDefinitions.h"
#include "ui/grid/StringGrid.h"

namespace {

// The option byte of a column's definition; 0 when it has none.
std::uint8_t ColumnOptions(const TKVTStringGrid* Grid, int ACol) {
    // The definition kinds share no options member, so each kind that carries one is tried in
    // turn. A column with no definition, or with a definition of another kind such as
    // TStatDefinition, yields 0, the byte with no option bits set.
    const TDefinition* D = TGridFields::Definition(Grid, ACol);
    if (auto* C = dynamic_cast<const TCommonDefinition*>(D))
        return C->Options;
    if (auto* G = dynamic_cast<const TGoalsScoredDefinition*>(D))
        return G->Options;
    if (auto* M = dynamic_cast<const TMinuteDefinition*>(D))
        return M->Options;
    if (auto* P = dynamic_cast<const TMinutesPlayedDefinition*>(D))
        return P->Options;
    if (auto* T = dynamic_cast<const TTimeDefinition*>(D))
        return T->Options;
    return 0;
}

// Statistic columns choose between two flag sets by completeness. A column without a
// TStatDefinition gets the same pair a fresh TStatDefinition holds: poAllowUnknown for
// completeness 0, and poAllowUnknown | poAllowNone for any other value.
std::uint8_t StatFlags(const TKVTStringGrid* Grid, int ACol, std::uint8_t Completeness) {
    if (auto* S = dynamic_cast<const TStatDefinition*>(TGridFields::Definition(Grid, ACol)))
        return S->Flags(Completeness);
    return Completeness ? poAllowUnknown | poAllowNone : poAllowUnknown;
}

// The cell's text parsed; a text that does not convert is a syntax error for the field, and
// the fallback stands in for the value.
template <class T, class F>
T Convert(TInspector& Inspector, const std::string& CaptionKey, const TKVTStringGrid* Grid,
          int ACol, int ARow, T Fallback, F&& Parse) {
    // Text itself may throw the code-page error, so it runs inside the try as well; that case is
    // reported like any parse error.
    try {
        return Parse(TGridFields::Text(Grid, ACol, ARow));
    } catch (const EKVTError& E) {
        // Only EKVTError is caught. The report names the field by CaptionKey, and control falls
        // through to return the fallback.
        ReportSyntaxError(Inspector, CaptionKey, E);
    }
    return Fallback;
}

} // namespace

const TDefinition* TGridFields::Definition(const TKVTStringGrid* Grid, int ACol) {
    return Grid->GetColObject<TDefinition>(ACol);
}

// A column without a definition has the empty placeholder, so its empty cells read as the empty
// text.
std::string TGridFields::Placeholder(const TKVTStringGrid* Grid, int ACol) {
    const TDefinition* D = Definition(Grid, ACol);
    return D ? D->Placeholder : std::string();
}

std::string TGridFields::Text(const TKVTStringGrid* Grid, int ACol, int ARow) {
    // Refused as the header fields refuse such text: one syntax error for the field.
    if (!Grid->CellFitsCodePage(ACol, ARow))
        ThrowCodePageError(Grid->CellText(ACol, ARow));
    // The code-page check runs before the stored string is read, and the error is given the cell's
    // QString text.
    const std::string& S = Grid->Cells(ACol, ARow);
    // For example, an empty minute cell in a column whose placeholder is "?" reads as "?", and the
    // minute parser decides with the column's options what "?" means.
    return S.empty() ? Placeholder(Grid, ACol) : S;
}

bool TGridFields::AtPlaceholder(const TKVTStringGrid* Grid, int ACol, int ARow) {
    const std::string& S = Grid->Cells(ACol, ARow);
    // A cell holding exactly the placeholder counts as well as an empty one. The comparison is
    // exact, so a different case or an added space does not count.
    return S.empty() || S == Placeholder(Grid, ACol);
}

// Stops at the first cell not at its placeholder. A FromCol at or past ColCount returns true
// without looking at any cell.
bool TGridFields::RowAtPlaceholders(const TKVTStringGrid* Grid, int ARow, int FromCol) {
    for (int C = FromCol; C < Grid->ColCount(); ++C)
        if (!AtPlaceholder(Grid, C, ARow))
            return false;
    return true;
}

void TGridFields::SetText(TKVTStringGrid* Grid, int ACol, int ARow, const std::string& Text) {
    // With placeholder "?", writing "?" stores "" and writing "12" stores "12". A column without a
    // definition has placeholder "", so writing "" stores "" either way.
    Grid->SetCells(ACol, ARow, Text == Placeholder(Grid, ACol) ? std::string() : Text);
}

std::uint8_t TGridFields::GetGoalsScored(TInspector& Inspector, const std::string& CaptionKey,
                                         const TKVTStringGrid* Grid, int ACol, int ARow) {
    // The option byte is read once and captured by value, so the parser sees the column's own
    // options. After a reported error, UnknownGoals is returned.
    const std::uint8_t Options = ColumnOptions(Grid, ACol);
    return Convert<std::uint8_t>(
        Inspector, CaptionKey, Grid, ACol, ARow, UnknownGoals,
        [Options](const std::string& S) { return ParseGoals(S, Options); });
}

TMinute TGridFields::GetMinute(TInspector& Inspector, const std::string& CaptionKey,
                               const TKVTStringGrid* Grid, int ACol, int ARow) {
    // Same pattern, with ParseMinuteOrUnknown and UnknownMinute as the fallback.
    const std::uint8_t Options = ColumnOptions(Grid, ACol);
    return Convert<TMinute>(
        Inspector, CaptionKey, Grid, ACol, ARow, UnknownMinute,
        [Options](const std::string& S) { return ParseMinuteOrUnknown(S, Options); });
}

TLineUpTime TGridFields::GetLineUpStatus(TInspector& Inspector, const std::string& CaptionKey,
                                         const TKVTStringGrid* Grid, int ACol, int ARow) {
    const std::uint8_t Options = ColumnOptions(Grid, ACol);
    // A failed parse reads as lsUnknown paired with UnknownMinute.
    return Convert<TLineUpTime>(
        Inspector, CaptionKey, Grid, ACol, ARow, TLineUpTime{lsUnknown, UnknownMinute},
        [Options](const std::string& S) { return ParseLineUpEntry(S, Options); });
}

TIntervalList TGridFields::GetIntervalList(TInspector& Inspector, const std::string& CaptionKey,
                                           const TKVTStringGrid* Grid, int ACol, int ARow) {
    const std::uint8_t Options = ColumnOptions(Grid, ACol);
    // The fallback list is put in its unknown state by IntervalListSetUnknown before Convert runs.
    // It is returned as is if the text fails to parse.
    TIntervalList Unknown;
    IntervalListSetUnknown(Unknown);
    return Convert<TIntervalList>(
        Inspector, CaptionKey, Grid, ACol, ARow, Unknown,
        [Options](const std::string& S) { return ParseIntervalList(S, Options); });
}

std::uint8_t TGridFields::GetMinutesPlayed(TInspector& Inspector, const std::string& CaptionKey,
                                           const TKVTStringGrid* Grid, int ACol, int ARow) {
    const std::uint8_t Options = ColumnOptions(Grid, ACol);
    return Convert<std::uint8_t>(
        Inspector, CaptionKey, Grid, ACol, ARow, UnknownMinutesPlayed,
        [Options](const std::string& S) { return ParseMinutesPlayedOrUnknown(S, Options); });
}

std::uint8_t TGridFields::GetKindOfGoal(TInspector& Inspector, const std::string& CaptionKey,
                                        const TKVTStringGrid* Grid, int ACol, int ARow) {
    // The kinds of events are parsed through EventTerms with the column's options, and each kind
    // has its own unknown value as fallback (gkUnknown here).
    const std::uint8_t Options = ColumnOptions(Grid, ACol);
    return Convert<std::uint8_t>(
        Inspector, CaptionKey, Grid, ACol, ARow, gkUnknown,
        [Options](const std::string& S) { return EventTerms().ParseKindOfGoal(S, Options); });
}

std::uint8_t TGridFields::GetKindOfMissedPenalty(TInspector& Inspector,
                                                 const std::string& CaptionKey,
                                                 const TKVTStringGrid* Grid, int ACol, int ARow) {
    const std::uint8_t Options = ColumnOptions(Grid, ACol);
    return Convert<std::uint8_t>(Inspector, CaptionKey, Grid, ACol, ARow, mpUnknown,
                                 [Options](const std::string& S) {
                                     return EventTerms().ParseKindOfMissedPenalty(S, Options);
                                 });
}

std::uint8_t TGridFields::GetKindOfPenalty(TInspector& Inspector, const std::string& CaptionKey,
                                           const TKVTStringGrid* Grid, int ACol, int ARow) {
    const std::uint8_t Options = ColumnOptions(Grid, ACol);
    return Convert<std::uint8_t>(
        Inspector, CaptionKey, Grid, ACol, ARow, prUnknown,
        [Options](const std::string& S) { return EventTerms().ParseKindOfPenalty(S, Options); });
}

std::uint8_t TGridFields::GetKindOfBooking(TInspector& Inspector, const std::string& CaptionKey,
                                           const TKVTStringGrid* Grid, int ACol, int ARow) {
    const std::uint8_t Options = ColumnOptions(Grid, ACol);
    return Convert<std::uint8_t>(
        Inspector, CaptionKey, Grid, ACol, ARow, brUnknown,
        [Options](const std::string& S) { return EventTerms().ParseKindOfBooking(S, Options); });
}

std::uint8_t TGridFields::GetCardShort(TInspector& Inspector, const std::string& CaptionKey,
                                       const TKVTStringGrid* Grid, int ACol, int ARow) {
    // Unlike the other getters, no column options are read, and a text that fails to parse reads
    // as cdYellowCard rather than as an unknown value.
    return Convert<std::uint8_t>(
        Inspector, CaptionKey, Grid, ACol, ARow, cdYellowCard,
        [](const std::string& S) { return EventTerms().ParseCardShort(S); });
}

TSide TGridFields::GetSide(TInspector& Inspector, const std::string& CaptionKey,
                           const TKVTStringGrid* Grid, int ACol, int ARow, std::uint8_t& Flags) {
    // The emptiness test looks at the stored cell, not at Text. An empty cell therefore returns
    // sdNone without reaching the placeholder or the code-page check, and Flags stays untouched.
    const std::string& S = Grid->Cells(ACol, ARow);
    if (S.empty())
        return sdNone;
    // efSideFixed is set before parsing, so it stays set even when the text fails and sdNone is
    // returned.
    Flags |= efSideFixed;
    return Convert<TSide>(Inspector, CaptionKey, Grid, ACol, ARow, sdNone,
                          [](const std::string& T) { return EventTerms().ParseSide(T); });
}

std::uint8_t TGridFields::GetStatValue8(TInspector& Inspector, const std::string& CaptionKey,
                                        const TKVTStringGrid* Grid, int ACol, int ARow,
                                        std::uint8_t HalfUnits, std::uint8_t Completeness) {
    // The flags come from the column's stat definition and the completeness; the parser lambda
    // copies HalfUnits and Flags. A failed parse yields StatValue8Unknown.
    const std::uint8_t Flags = StatFlags(Grid, ACol, Completeness);
    return Convert<std::uint8_t>(
        Inspector, CaptionKey, Grid, ACol, ARow, StatValue8Unknown,
        [=](const std::string& S) { return ParseStatValue8(S, HalfUnits, Flags); });
}

std::int16_t TGridFields::GetStatValue16(TInspector& Inspector, const std::string& CaptionKey,
                                         const TKVTStringGrid* Grid, int ACol, int ARow,
                                         std::uint8_t HalfUnits, std::uint8_t Completeness) {
    // Same as GetStatValue8, with StatValue16Unknown as the fallback.
    const std::uint8_t Flags = StatFlags(Grid, ACol, Completeness);
    return Convert<std::int16_t>(
        Inspector, CaptionKey, Grid, ACol, ARow, StatValue16Unknown,
        [=](const std::string& S) { return ParseStatValue16(S, HalfUnits, Flags); });
}

void TGridFields::SetGoalsScored(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow) {
    // Setters print the value and store it through SetText, so a printed text equal to the
    // column's placeholder leaves the cell empty.
    SetText(Grid, ACol, ARow, GoalsToText(Value));
}

void TGridFields::SetMinute(TKVTStringGrid* Grid, int ACol, TMinute Value, int ARow) {
    SetText(Grid, ACol, ARow, MinuteToText(Value));
}

void TGridFields::SetLineUpStatus(TKVTStringGrid* Grid, int ACol, const TLineUpTime& Value,
                                  int ARow, bool Given) {
    // When Given is false the cell is cleared whatever Value holds, and it then reads as the
    // placeholder.
    SetText(Grid, ACol, ARow, Given ? LineUpEntryToText(Value) : std::string());
}

void TGridFields::SetIntervalList(TKVTStringGrid* Grid, int ACol, const TIntervalList& Value,
                                  int ARow, bool Given) {
    // As with the line-up status, Given false clears the cell.
    SetText(Grid, ACol, ARow, Given ? IntervalListToText(Value) : std::string());
}

void TGridFields::SetMinutesPlayed(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow,
                                   bool Given) {
    SetText(Grid, ACol, ARow, Given ? MinutesPlayedToTextOrUnknown(Value) : std::string());
}

void TGridFields::SetKindOfGoal(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow) {
    // The printed term goes through the placeholder rule of SetText like every other setter.
    SetText(Grid, ACol, ARow, EventTerms().GetKindOfGoalText(Value));
}

void TGridFields::SetKindOfMissedPenalty(TKVTStringGrid* Grid, int ACol, std::uint8_t Value,
                                         int ARow) {
    SetText(Grid, ACol, ARow, EventTerms().GetKindOfMissedPenaltyText(Value));
}

void TGridFields::SetKindOfPenalty(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow) {
    SetText(Grid, ACol, ARow, EventTerms().GetKindOfPenaltyText(Value));
}

void TGridFields::SetKindOfBooking(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow) {
    SetText(Grid, ACol, ARow, EventTerms().GetKindOfBookingText(Value));
}

void TGridFields::SetCardShort(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow) {
    SetText(Grid, ACol, ARow, EventTerms().GetCardShortText(Value));
}

void TGridFields::SetSide(TKVTStringGrid* Grid, int ACol, TSide Value, int ARow, bool Given) {
    // Given false clears the cell, and GetSide then reads it back as sdNone without setting
    // efSideFixed.
    SetText(Grid, ACol, ARow, Given ? EventTerms().GetSideText(Value) : std::string());
}

void TGridFields::SetStatValue8(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow,
                                std::uint8_t HalfUnits) {
    // The same HalfUnits is passed to the formatter here as to the parser in GetStatValue8.
    SetText(Grid, ACol, ARow, FormatStatValue8(Value, HalfUnits));
}

void TGridFields::SetStatValue16(TKVTStringGrid* Grid, int ACol, std::int16_t Value, int ARow,
                                 std::uint8_t HalfUnits) {
    SetText(Grid, ACol, ARow, FormatStatValue16(Value, HalfUnits));
}
