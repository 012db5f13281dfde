/*
 * Turns accumulated statistic values into display text and orderings. A two-byte code (empty in
 * the low byte, unknown part in the high byte) is adjusted by the column flags and then decides
 * whether the text is blank, "?", or the number with "+?" appended. For timed aggregates
 * ComputeValue derives a total, per-match or per-90 value, checks it against the time played and
 * scales it to an integer, which FormatTimedValue prints and CompareTimed orders. Rank keys
 * flatten the same comparison into integer fields and fall back to CompareStatAggs when a time is
 * missing. TTimePlayed keeps its games counter in place or takes one from the heap.
 */
#include "model/StatAgg.h"

#include <cmath>
#include <new>

#include "model/StatSums.h"

namespace {
constexpr std::uint16_t CodeEmpty = 0x0001;
constexpr std::uint16_t CodeUnknown = 0x0100;

// Any nonzero low byte counts as empty, not only CodeEmpty.
bool CodeIsEmpty(std::uint16_t Code) {
    return (Code & 0xFF) != 0;
}
bool CodeHasUnknown(std::uint16_t Code) {
    return (Code >> 8) != 0;
}

// Empty with unknown part < empty < has a value.
int ValueClass(const TTimedValue& V) {
    if (!V.Empty)
        return 3;
    return V.HasUnknown ? 0 : 1;
}
} // namespace

std::uint16_t TStatAgg::GetCode() const {
    return static_cast<std::uint16_t>((IsEmpty() ? CodeEmpty : 0) |
                                      (HasUnknown() ? CodeUnknown : 0));
}

// sfEmptyAsZero clears only a plain empty code; an empty value with an unknown part keeps its code
// and later shows as "?". sfBlankZero adds the empty mark to a zero value, so with no unknown part
// it shows blank.
void TStatAgg::AdjustCode(std::uint16_t& Code, std::uint8_t Flags) const {
    if ((Flags & sfEmptyAsZero) && Code == CodeEmpty)
        Code = 0;
    if ((Flags & sfBlankZero) && IsZero())
        Code |= CodeEmpty;
}

// Examples: "5" with an unknown part gives "5+?"; empty with an unknown part gives "?", whatever
// the text; plain empty gives "".
std::string TStatAgg::ApplyCodePrefix(const std::string& Text, std::uint16_t Code) {
    bool Empty = CodeIsEmpty(Code);
    bool Unknown = CodeHasUnknown(Code);
    if (!Empty)
        return Unknown ? Text + "+?" : Text;
    return Unknown ? "?" : std::string();
}

// Only the exact plain-empty code returns early; an empty code with an unknown part still reaches
// ApplyCodePrefix, which discards the built text.
std::string TStatAgg::GetText(std::uint8_t Flags) const {
    std::uint16_t Code = GetCode();
    AdjustCode(Code, Flags);
    if (Code == CodeEmpty)
        return std::string();
    return ApplyCodePrefix(DecorateText(IsOutOfRange() ? "ERR" : GetValueText(), Flags), Code);
}

// Scaled is reset here and set only by ComputeValue; an empty value is never marked out of range.
void TTimedStatAgg::GetValue(TTimedValue& Value) const {
    Value.Empty = IsEmpty() ? 1 : 0;
    Value.HasUnknown = HasUnknown() ? 1 : 0;
    Value.Scaled = 0;
    Value.State = tvsOrdinary;
    Value.Value = Value.Empty ? 0 : AsFloat();
    if (!Value.Empty && IsOutOfRange())
        Value.State = tvsError;
}

// Worked cases: 7 over 2 games with 1 decimal gives 3.5, then Scaled 35; 3 in 135 minutes per 90
// gives 3 * 90 / 135 = 2. With no minutes but known games the per-90 value is infinite; with no
// time or no known games it is an error. An empty value is still 0 and gets averaged like any
// other.
void TTimedStatAgg::ComputeValue(std::uint8_t Mode, std::uint8_t Decimals,
                                 TTimedValue& Value) const {
    GetValue(Value);
    const TTimePlayed* T = GetTimePlayed();
    // An average over games or minutes whose total overflowed has no value either.
    if (Value.State == tvsOrdinary && T &&
        ((Mode == dmMatchAverage && T->GetGames().IsOutOfRange()) ||
         (Mode == dm90minAverage && T->IsOutOfRange())))
        Value.State = tvsError;
    if (Mode == dmMatchAverage && Value.State == tvsOrdinary) {
        std::int32_t G = T ? T->GetGames().GetValue() : 0;
        if (G < 1)
            Value.State = tvsError;
        else
            Value.Value /= G;
    } else if (Mode == dm90minAverage) {
        if (Value.State == tvsOrdinary) {
            if (T && T->Minutes >= 1)
                Value.Value = Value.Value * 90 / T->Minutes;
            else if (!T || T->GamesKnown < 1)
                Value.State = tvsError;
            else
                Value.State = tvsInfinite;
        }
        // The unknown part of the time carries into a per-90 value even when its state is already
        // error or infinite.
        if (T && T->HasUnknown())
            Value.HasUnknown = 1;
    }
    if (Value.State != tvsOrdinary)
        return;
    // Multiplying by 10 per decimal scales the value; the bound of 1e8 keeps the rounded result
    // inside int32.
    long double X = Value.Value;
    for (int I = 0; I < Decimals; ++I)
        X *= 10;
    // The negated test also sends NaN to the error state.
    if (!(std::fabs(X) <= 1e8L)) {
        Value.State = tvsError;
        return;
    }
    // Half to even in the default rounding mode, as nearbyint, without its costly guard of
    // the floating-point flags.
    Value.Scaled = static_cast<std::int32_t>(std::rint(X));
}

// Example: Scaled 5 with 2 decimals pads "5" to "005" and gives "0.05"; Scaled -1234 gives
// "-12.34". Zero never gets a plus sign.
std::string TTimedStatAgg::FormatTimedValue(const TTimedValue& Value,
                                            std::uint8_t Decimals) const {
    if (Value.State == tvsError)
        return "ERR";
    if (Value.State == tvsInfinite)
        return "INF";
    // Scaled is at most 1e8, so its digits are exact; the point goes in as text.
    std::int64_t N = Value.Scaled;
    std::string Sign = N < 0 ? "-" : (N > 0 && IsAlwaysSigned() ? "+" : "");
    std::string Digits = std::to_string(N < 0 ? -N : N);
    if (Decimals == 0)
        return Sign + Digits;
    if (Digits.size() <= Decimals)
        Digits.insert(0, Decimals + 1 - Digits.size(), '0');
    Digits.insert(Digits.size() - Decimals, 1, '.');
    return Sign + Digits;
}

std::string TTimedStatAgg::FinishTimedText(const std::string& Text, const TTimedValue& Value,
                                           const TStatInfo& Info) const {
    return ApplyCodePrefix(DecorateText(Text, Info.Flags), Value.GetCode());
}

std::string TTimedStatAgg::BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const {
    return FinishTimedText(FormatTimedValue(Value, Info.Decimals), Value, Info);
}

// The adjusted code is written back into Value so that BuildTimedText applies the column's blank
// and "?" rules.
std::string TTimedStatAgg::GetTimedText(const TStatInfo& Info) const {
    TTimedValue Value;
    ComputeValue(Info.Mode, Info.Decimals, Value);
    std::uint16_t Code = Value.GetCode();
    AdjustCode(Code, Info.Flags);
    if (Code == CodeEmpty)
        return std::string();
    Value.SetCode(Code);
    return BuildTimedText(Value, Info);
}

// Order: value class first; among values, error < ordinary < infinite, then Scaled (0 outside the
// ordinary state); last, a value with an unknown part comes after the same value without one.
int TTimedStatAgg::CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const {
    TTimedValue A;
    TTimedValue B;
    ComputeValue(Info.Mode, Info.Decimals, A);
    Other.ComputeValue(Info.Mode, Info.Decimals, B);
    int ClassA = ValueClass(A);
    int ClassB = ValueClass(B);
    if (ClassA != ClassB)
        return CompareValues(ClassA, ClassB);
    if (ClassA == 3) {
        if (A.State != B.State)
            return CompareValues(A.State, B.State);
        if (A.Scaled != B.Scaled)
            return CompareValues(A.Scaled, B.Scaled);
    }
    return CompareValues(A.HasUnknown != 0, B.HasUnknown != 0);
}

// Fields that CompareTimed does not reach for a class are pushed as 0, so two keys tie exactly
// where CompareTimed returns 0. Negate multiplies every field by -1.
void TTimedStatAgg::AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const {
    TTimedValue V;
    ComputeValue(Info.Mode, Info.Decimals, V);
    const int Class = ValueClass(V);
    const std::int64_t Sign = Negate ? -1 : 1;
    Key.Fields.push_back(Sign * Class);
    Key.Fields.push_back(Class == 3 ? Sign * V.State : 0);
    Key.Fields.push_back(Class == 3 ? Sign * V.Scaled : 0);
    Key.Fields.push_back(Sign * (V.HasUnknown != 0 ? 1 : 0));
}

// Games then minutes, as in CompareTime. A missing time cannot be encoded, because CompareStatAggs
// then skips the time tie-break only when the other side lacks a time as well, so the key becomes
// inexact.
void AppendTimeFields(const TTimePlayed* Time, bool Negate, TRankFields& Key) {
    if (!Time) {
        Key.Exact = false;
        return;
    }
    const std::int64_t Sign = Negate ? -1 : 1;
    Key.Fields.push_back(Sign * Time->GetGames().GetValue());
    Key.Fields.push_back(Sign * Time->Minutes);
}

TRankFields MakeRankFields(const TTimedStatAgg& Agg, const TStatInfo& Info) {
    TRankFields Key;
    MakeRankFields(Agg, Info, Key);
    return Key;
}

// Layout: four value fields, then in total mode a sign flag (1 for non-negative), then the time
// fields. The time fields are negated for non-negative totals to match the -C of CompareStatAggs.
void MakeRankFields(const TTimedStatAgg& Agg, const TStatInfo& Info, TRankFields& Key) {
    Key.Fields.clear();
    Key.Exact = true;
    Agg.AppendTimedFields(Info, false, Key);
    if (Info.Mode != dmTotal) {
        AppendTimeFields(Agg.GetTimePlayed(), false, Key);
        return;
    }
    const bool NonNegative = Agg.IsNonNegative();
    Key.Fields.push_back(NonNegative ? 1 : 0);
    AppendTimeFields(Agg.GetTimePlayed(), NonNegative, Key);
}

int CompareRankFields(const TRankFields& A, const TRankFields& B, const TTimedStatAgg& AggA,
                      const TTimedStatAgg& AggB, const TStatInfo& Info) {
    // Keys of different length come from different modes, so the aggregates are compared directly.
    if (!A.Exact || !B.Exact || A.Fields.size() != B.Fields.size())
        return CompareStatAggs(AggA, AggB, Info);
    for (std::size_t I = 0; I < A.Fields.size(); ++I)
        if (A.Fields[I] != B.Fields[I])
            return A.Fields[I] < B.Fields[I] ? -1 : 1;
    return 0;
}

// With sfEmptyAsZero an empty count prints its value instead of blank; without a linked time the
// text is empty.
std::string TTimedStatAgg::GetGamesText() const {
    return TimePlayed ? TimePlayed->GetGames().GetText(sfEmptyAsZero) : std::string();
}

std::string TTimedStatAgg::GetMinutesText() const {
    return TimePlayed ? TimePlayed->GetText(sfEmptyAsZero) : std::string();
}

int CompareStatAggs(const TTimedStatAgg& A, const TTimedStatAgg& B, const TStatInfo& Info) {
    int R = A.CompareTimed(B, Info);
    if (R != 0)
        return R;
    const TTimePlayed* TA = A.GetTimePlayed();
    const TTimePlayed* TB = B.GetTimePlayed();
    // A missing time on either side makes the time tie-break 0.
    int C = TA && TB ? TA->CompareTime(*TB) : 0;
    if (Info.Mode != dmTotal)
        return C;
    // Values of opposite sign can scale to the same number; ordering them by sign keeps the
    // comparison antisymmetric, which the direction of the time tie-break alone would not.
    bool NonNegA = A.IsNonNegative();
    bool NonNegB = B.IsNonNegative();
    if (NonNegA != NonNegB)
        return NonNegA ? 1 : -1;
    // The same non-negative total reached in fewer games or minutes ranks higher.
    return NonNegA ? -C : C;
}

// The games counter is placement-constructed in the inline buffer. The destructor recognises it by
// address and calls its destructor instead of delete.
TTimePlayed::TTimePlayed() : TTimedStatAgg(this) {
    static_assert(sizeof(TGamesI) <= GamesInPlaceSize && alignof(TGamesI) <= 8,
                  "the games counter no longer fits in place");
    Games = ::new (static_cast<void*>(FGamesInPlace)) TGamesI();
    Games->TimePlayed = this;
}

// A null counter raises EKVTInternalError, leaving the object without a counter.
TTimePlayed::TTimePlayed(std::unique_ptr<TGamesI> Games) : TTimedStatAgg(this) {
    if (!Games)
        throw EKVTInternalError();
    this->Games = Games.release();
    this->Games->TimePlayed = this;
}

TTimePlayed::~TTimePlayed() {
    if (IsGamesInPlace())
        Games->~TGamesI();
    else
        delete Games;
}

bool TTimePlayed::IsZero() const {
    return Games->IsZero();
}

int TTimePlayed::Compare(const TStatAgg& Other) const {
    return CompareValues(Minutes, AggAs<TTimePlayed>(Other).Minutes);
}

bool TTimePlayed::IsOutOfRange() const {
    return FOutOfRange || Games->IsOutOfRange();
}

// Each sum saturates through AddToTotal. The other's out-of-range mark carries over, so a total
// built from an overflowed part stays marked.
void TTimePlayed::Add(const TTimePlayed& Other) {
    AddToTotal(Minutes, FOutOfRange, Other.Minutes);
    AddToTotal(GamesKnown, FOutOfRange, Other.GamesKnown);
    AddToTotal(GamesUnknown, FOutOfRange, Other.GamesUnknown);
    FOutOfRange = FOutOfRange || Other.FOutOfRange;
    Games->Add(*Other.Games);
}

void TTimePlayed::Assign(const TTimePlayed& Other) {
    Minutes = Other.Minutes;
    GamesKnown = Other.GamesKnown;
    GamesUnknown = Other.GamesUnknown;
    FOutOfRange = Other.FOutOfRange;
    Games->Assign(*Other.Games);
}

void TTimePlayed::Reset() {
    Minutes = 0;
    GamesKnown = 0;
    GamesUnknown = 0;
    FOutOfRange = false;
    Games->Reset();
}

// Reset clears minutes, game counts and the out-of-range mark first, so afterwards only the games
// counter holds N.
void TTimePlayed::SetGames(std::int32_t N) {
    Reset();
    Games->SetValue(N);
}

int TTimePlayed::CompareGames(const TTimePlayed& Other) const {
    return CompareValues(Games->GetValue(), Other.Games->GetValue());
}

int TTimePlayed::CompareMinutes(const TTimePlayed& Other) const {
    return CompareValues(Minutes, Other.Minutes);
}

int TTimePlayed::CompareTime(const TTimePlayed& Other) const {
    int R = CompareGames(Other);
    return R != 0 ? R : CompareMinutes(Other);
}
