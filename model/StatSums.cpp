/*
 * Implements the statistic aggregates declared in StatSums.h, together with the parsing and
 * formatting of in-match statistic values. Integer counters add totals by marking overflow in a
 * flag instead of raising it. Composite aggregates hold no value of their own: they read two
 * linked counters, combine them in 64 bits and clamp the result. Compare, CompareTimed and
 * AppendTimedFields each chain the base ranking with the same tie-breakers in the same order.
 * Per-match value sums keep separate counts of unknown and star entries and their own played time.
 * The short-label lookup used in column texts is a process-wide function pointer that can be
 * swapped at runtime.
 */
#include "model/StatSums.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "model/Checked.h"
#include "model/Conversions.h"
#include "model/Errors.h"
#include "model/TextManager.h"

namespace {
// Null means ShortLabelText falls back to the translator. It is atomic so that installing a lookup
// and reading it need no lock.
std::atomic<TShortLabelFunc> gShortLabelFunc{nullptr};

// The general floating-point text with at most 15 significant digits: "0.5", "12", "1.5E-7".
std::string FloatToGeneral(long double Value) {
    double D = static_cast<double>(Value);
    // Zero returns early, so negative zero also prints as "0" and not "-0".
    if (D == 0)
        return "0";
    char Buf[64];
    // Uses 15 significant digits, and 64 bytes holds any double at that precision. A conversion
    // failure counts as an internal error.
    auto [Ptr, Ec] = std::to_chars(Buf, Buf + sizeof(Buf), D, std::chars_format::general, 15);
    if (Ec != std::errc())
        throw EKVTInternalError();
    std::string S(Buf, Ptr);
    // For example "1.5e-07" splits into the mantissa "1.5" and the exponent "-07", which becomes
    // "1.5E-7". A "+" exponent sign is dropped, so "1e+100" gives "1E100".
    std::size_t E = S.find('e');
    if (E == std::string::npos)
        return S;
    std::string Mantissa = S.substr(0, E);
    std::string Exponent = S.substr(E + 1);
    std::string Sign;
    if (!Exponent.empty() && (Exponent[0] == '+' || Exponent[0] == '-')) {
        if (Exponent[0] == '-')
            Sign = "-";
        Exponent.erase(0, 1);
    }
    // Strips leading zeros but caps the count at size-1, so at least one exponent digit always
    // remains.
    Exponent.erase(0, std::min(Exponent.find_first_not_of('0'), Exponent.size() - 1));
    return Mantissa + "E" + Sign + Exponent;
}

// Prints a value stored in half units with one decimal: 4 gives "2.0" and -3 gives "-1.5".
std::string HalvesText(long long N) {
    std::string Sign = N < 0 ? "-" : "";
    // Negates through unsigned arithmetic so that the most negative long long does not overflow.
    unsigned long long A = N < 0 ? 0ULL - static_cast<unsigned long long>(N) : N;
    return Sign + std::to_string(A / 2) + (A % 2 ? ".5" : ".0");
}

// Markers are accepted only when their flag bit is set. Otherwise "?" or "*" falls through to the
// numeric parse, fails and raises the error.
long long ParseStatValue(const std::string& Text, std::uint8_t HalfUnits, std::uint8_t Flags,
                         long long Unknown, long long Star, long long Max) {
    if (Text == "?" && (Flags & 1))
        return Unknown;
    if (Text == "*" && (Flags & 2))
        return Star;
    if (HalfUnits == 1) {
        double V = 0;
        // A half-unit text must be non-negative, whole when doubled and within Max when doubled.
        // "2.5" gives 5, while "2.3" doubles to 4.6, is not whole and is rejected.
        if (TryStrToFloat(Text, V) && V >= 0 && V * 2 <= static_cast<double>(Max) &&
            V * 2 == std::floor(V * 2))
            return static_cast<long long>(V * 2);
    } else {
        long long N = 0;
        // Integer texts outside 0..Max are rejected just like unparsable ones.
        if (TryStrToInt64(Text, N) && N >= 0 && N <= Max)
            return N;
    }
    throw EKVTInvalidStatValue(Text);
}

std::string FormatStatNumber(long long Value, std::uint8_t HalfUnits) {
    return HalfUnits == 1 ? HalvesText(Value) : std::to_string(Value);
}

// The column text of a counter with its short caption, or nothing for a zero counter.
std::string CountedPart(const TBaseStatSumI& Part, const TStatInfo& Info, const char* Key) {
    // Leaving out a zero counter lets JoinParts show only the nonzero part, without a dangling
    // "+".
    if (Part.IsZero())
        return std::string();
    return Part.GetTimedText(Info) + ShortLabelText(Key);
}

// The "+" is inserted only when both parts are present, so "" and "3" give "3".
std::string JoinParts(const std::string& First, const std::string& Second) {
    if (!First.empty() && !Second.empty())
        return First + "+" + Second;
    return First + Second;
}
} // namespace

bool TBaseStatSum::IsEmpty() const {
    // The aggregate counts as empty only when its value is zero and it has no time link or zero
    // time.
    return (!TimePlayed || TimePlayed->IsZero()) && IsZero();
}

int TBaseStatSumI::Compare(const TStatAgg& Other) const {
    const auto& O = AggAs<TBaseStatSumI>(Other);
    // An overflowed total ranks below every value, as its error text does.
    const bool OutA = IsOutOfRange();
    // Any overflowed side decides the result before the values are looked at. Two overflowed sides
    // fall through to CompareValues.
    if (OutA != O.IsOutOfRange())
        return OutA ? -1 : 1;
    return CompareValues(GetValue(), O.GetValue());
}

void TStatSumI::Add(const TBaseStatSum& Other) {
    const auto& O = AggAs<TBaseStatSumI>(Other);
    // AddToTotal records an overflow in OutOfRange instead of throwing.
    AddToTotal(Value, OutOfRange, O.GetValue());
    // An overflowed addend taints the result even when the addition itself fit.
    OutOfRange = OutOfRange || O.IsOutOfRange();
}

void TStatSumI::Assign(const TBaseStatSum& Other) {
    const auto& O = AggAs<TBaseStatSumI>(Other);
    Value = O.GetValue();
    OutOfRange = O.IsOutOfRange();
}

std::int32_t TCompositeI::GetValue() const {
    const std::int64_t V = WideValue();
    // Clamps to the int32 range: parts of 2000000000 and 500000000 give a wide value of
    // 2500000000, which GetValue returns as INT32_MAX. IsOutOfRange then reports true.
    if (V > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (V < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(V);
}

bool TCompositeI::IsOutOfRange() const {
    // The result is out of range when either part is out of range or the combined wide value does
    // not fit in int32.
    return A->IsOutOfRange() || B->IsOutOfRange() || !std::in_range<std::int32_t>(WideValue());
}

int TLineUpGamesI::Compare(const TStatAgg& Other) const {
    const auto& O = AggAs<TLineUpGamesI>(Other);
    int R = TBaseStatSumI::Compare(Other);
    // Ties fall back to starting games, then to minutes. Minutes are compared only when both sides
    // have a time link.
    if (R == 0)
        R = StartingGames->Compare(*O.StartingGames);
    if (R == 0 && TimePlayed && O.TimePlayed)
        R = TimePlayed->CompareMinutes(*O.TimePlayed);
    return R;
}

int TLineUpGamesI::CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const {
    const auto& O = AggAs<TLineUpGamesI>(Other);
    int R = TGamesI::CompareTimed(Other, Info);
    // Starting games break ties only in dmTotal mode.
    if (R == 0 && Info.Mode == dmTotal)
        R = StartingGames->CompareTimed(*O.StartingGames, Info);
    if (R == 0 && TimePlayed && O.TimePlayed)
        R = TimePlayed->CompareTime(*O.TimePlayed);
    return R;
}

void TLineUpGamesI::AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const {
    TGamesI::AppendTimedFields(Info, Negate, Key);
    // Appends fields in the same order and under the same conditions as CompareTimed. Keys and
    // comparisons stay consistent only while both agree.
    if (Info.Mode == dmTotal)
        StartingGames->AppendTimedFields(Info, Negate, Key);
    AppendTimeFields(TimePlayed, Negate, Key);
}

std::string TLineUpGamesI::BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const {
    // Only Kind 5 adds the starting games in parentheses after the formatted value. Every other
    // kind uses the plain games text.
    if (Info.Kind != 5)
        return TGamesI::BuildTimedText(Value, Info);
    return FinishTimedText(FormatTimedValue(Value, Info.Decimals) + "(" +
                               StartingGames->GetTimedText(Info) + ")",
                           Value, Info);
}

int TGoalSumI::Compare(const TStatAgg& Other) const {
    int R = TStatSumI::Compare(Other);
    // The penalty-goal comparison is negated, so on equal goals the side with fewer penalty goals
    // ranks first.
    return R != 0 ? R : -PenaltyGoals->Compare(*AggAs<TGoalSumI>(Other).PenaltyGoals);
}

int TGoalSumI::CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const {
    int R = TStatSumI::CompareTimed(Other, Info);
    if (R != 0)
        return R;
    // Fewer penalty goals rank higher.
    return -PenaltyGoals->CompareTimed(*AggAs<TGoalSumI>(Other).PenaltyGoals, Info);
}

void TGoalSumI::AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const {
    TStatSumI::AppendTimedFields(Info, Negate, Key);
    // The direction is inverted for the penalty-goal field so the key matches the negated
    // comparison in CompareTimed.
    PenaltyGoals->AppendTimedFields(Info, !Negate, Key);
}

std::string TGoalSumI::BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const {
    // Parentheses are added only for Kind 1, and only when penalty goals are nonzero.
    if (Info.Kind != 1 || PenaltyGoals->IsZero())
        return TStatSumI::BuildTimedText(Value, Info);
    return FinishTimedText(FormatTimedValue(Value, Info.Decimals) + "(" +
                               PenaltyGoals->GetTimedText(Info) + ")",
                           Value, Info);
}

std::int64_t TPointsI::WideValue() const {
    // PartSum widens to 64 bits, so two large parts cannot overflow before GetValue clamps.
    return PartSum();
}

int TPointsI::Compare(const TStatAgg& Other) const {
    int R = TCompositeI::Compare(Other);
    // On equal totals, the larger part A ranks first.
    return R != 0 ? R : A->Compare(*AggAs<TPointsI>(Other).A);
}

int TPointsI::CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const {
    int R = TCompositeI::CompareTimed(Other, Info);
    return R != 0 ? R : A->CompareTimed(*AggAs<TPointsI>(Other).A, Info);
}

void TPointsI::AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const {
    TCompositeI::AppendTimedFields(Info, Negate, Key);
    A->AppendTimedFields(Info, Negate, Key);
}

std::string TPointsI::BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const {
    // Kind 4 shows the two parts as "A+B" instead of the total, still passed through
    // FinishTimedText.
    if (Info.Kind != 4)
        return TCompositeI::BuildTimedText(Value, Info);
    return FinishTimedText(A->GetTimedText(Info) + "+" + B->GetTimedText(Info), Value, Info);
}

std::int64_t TGoalsFromPlayI::WideValue() const {
    return PartDifference();
}

std::int64_t TBookingsI::WideValue() const {
    return PartSum();
}

int TBookingsI::Compare(const TStatAgg& Other) const {
    int R = TCompositeI::Compare(Other);
    // On equal totals, part B breaks the tie.
    return R != 0 ? R : B->Compare(*AggAs<TBookingsI>(Other).B);
}

int TBookingsI::CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const {
    int R = TCompositeI::CompareTimed(Other, Info);
    return R != 0 ? R : B->CompareTimed(*AggAs<TBookingsI>(Other).B, Info);
}

void TBookingsI::AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const {
    TCompositeI::AppendTimedFields(Info, Negate, Key);
    B->AppendTimedFields(Info, Negate, Key);
}

std::string TBookingsI::GetTimedText(const TStatInfo& Info) const {
    // Part B comes first, then part A, each followed by its short caption. A zero part is left
    // out.
    return JoinParts(CountedPart(*B, Info, "sttRedCards"),
                     CountedPart(*A, Info, "sttYellowCards"));
}

std::int64_t TPenaltiesI::WideValue() const {
    return PartSum();
}

std::int64_t TPlusMinusI::WideValue() const {
    return PartDifference();
}

bool TPlusMinusI::IsEmpty() const {
    // Emptiness depends only on time, so a zero difference over games played is still shown.
    return !TimePlayed || TimePlayed->IsZero();
}

std::string TPlusMinusI::BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const {
    // Kinds 3 and 7 show "A-B" instead of the difference.
    if (Info.Kind != 3 && Info.Kind != 7)
        return TCompositeI::BuildTimedText(Value, Info);
    return FinishTimedText(A->GetTimedText(Info) + "-" + B->GetTimedText(Info), Value, Info);
}

std::int64_t TAdditionalI::WideValue() const {
    return PartSum();
}

std::string TAdditionalI::GetTimedText(const TStatInfo& Info) const {
    // Part B comes first, then part A, with zero parts omitted as in the bookings text.
    return JoinParts(CountedPart(*B, Info, "sttGainedPenalties"),
                     CountedPart(*A, Info, "sttMissedPenalties"));
}

std::int64_t TTablePointsI::WideValue() const {
    return PartSum();
}

std::string TTablePointsI::BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const {
    // The value is followed by B in parentheses only for Kind 4 with a nonzero B.
    if (Info.Kind != 4 || B->IsZero())
        return TCompositeI::BuildTimedText(Value, Info);
    return FinishTimedText(
        FormatTimedValue(Value, Info.Decimals) + "(" + B->GetTimedText(Info) + ")", Value, Info);
}

int TBaseStatSumW::Compare(const TStatAgg& Other) const {
    // Floating sums have no out-of-range state, so comparison goes straight to the values.
    return CompareValues(GetValue(), AggAs<TBaseStatSumW>(Other).GetValue());
}

std::string TBaseStatSumW::GetValueText() const {
    // The value is narrowed to double and shown with at most 15 significant digits.
    return FloatToGeneral(GetValue());
}

void TStatSumW::Add(const TBaseStatSum& Other) {
    // A plain addition with no range marking.
    Value += AggAs<TBaseStatSumW>(Other).GetValue();
}

void TStatSumW::Assign(const TBaseStatSum& Other) {
    Value = AggAs<TBaseStatSumW>(Other).GetValue();
}

int TPointsW::Compare(const TStatAgg& Other) const {
    int R = TCompositeW::Compare(Other);
    return R != 0 ? R : A->Compare(*AggAs<TPointsW>(Other).A);
}

int TPointsW::CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const {
    int R = TCompositeW::CompareTimed(Other, Info);
    return R != 0 ? R : A->CompareTimed(*AggAs<TPointsW>(Other).A, Info);
}

void TPointsW::AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const {
    TCompositeW::AppendTimedFields(Info, Negate, Key);
    A->AppendTimedFields(Info, Negate, Key);
}

std::string TArtificialStatAgg::OwnGamesSuffix() const {
    // The suffix appears only when values were recorded in fewer games than were played. With 10
    // games played and values in 8, it is "(8)". Without a time link it is always empty.
    if (!TimePlayed || OwnTime.GetGames().GetValue() >= TimePlayed->GetGames().GetValue())
        return std::string();
    return '(' + OwnTime.GetGames().GetText(sfEmptyAsZero) + ')';
}

std::string TArtificialStatAgg::OwnMinutesSuffix() const {
    // Same rule as the games suffix, applied to minutes.
    if (!TimePlayed || OwnTime.Minutes >= TimePlayed->Minutes)
        return std::string();
    return '(' + OwnTime.GetText(sfEmptyAsZero) + ')';
}

std::string TArtificialStatAgg::DecorateText(const std::string& Text, std::uint8_t Flags) const {
    // The own-games suffix is added only when the caller passes sfShowOwnGames.
    return Flags & sfShowOwnGames ? Text + OwnGamesSuffix() : Text;
}

std::string TArtificialStatAgg::GetGamesText() const {
    // Unlike DecorateText, the games and minutes texts always carry the suffix.
    return TTimedStatAgg::GetGamesText() + OwnGamesSuffix();
}

std::string TArtificialStatAgg::GetMinutesText() const {
    return TTimedStatAgg::GetMinutesText() + OwnMinutesSuffix();
}

bool TStatValueSum::IsEmpty() const {
    // Emptiness goes by own time only, so a sum made only of "?" or "*" entries is empty.
    return OwnTime.IsZero();
}

int TStatValueSum::Compare(const TStatAgg& Other) const {
    // An overflowed total ranks below every value, as its error text does.
    const auto& O = AggAs<TStatValueSum>(Other);
    if (OutOfRange != O.OutOfRange)
        return OutOfRange ? -1 : 1;
    return CompareValues(Sum, O.Sum);
}

long double TStatValueSum::AsFloat() const {
    // A Sum of 5 in half units reads as 2.5.
    return HalfUnits == 1 ? Sum * 0.5L : Sum;
}

std::string TStatValueSum::GetValueText() const {
    // The integer form prints the exact 64-bit sum. The half-unit form goes through
    // FloatToGeneral.
    return HalfUnits == 1 ? FloatToGeneral(Sum * 0.5L) : std::to_string(Sum);
}

// The unit is set on each reset, and Add keeps it unchanged. Sums added together must therefore
// share the same HalfUnits.
void TStatValueSum::Reset(std::uint8_t HalfUnits) {
    Sum = 0;
    UnknownCount = 0;
    StarCount = 0;
    this->HalfUnits = HalfUnits;
    OutOfRange = false;
    OwnTime.Reset();
}

bool TStatValueSum::HasEntries() const {
    // Star entries count as entries even without recorded games. Unknown entries do not count.
    return !OwnTime.IsZero() || StarCount >= 1;
}

void TStatValueSum::Add(const TStatValueSum& Other) {
    // All three totals share one OutOfRange flag, so an overflow in any of them marks the whole
    // sum.
    AddToTotal(Sum, OutOfRange, Other.Sum);
    AddToTotal(UnknownCount, OutOfRange, Other.UnknownCount);
    AddToTotal(StarCount, OutOfRange, Other.StarCount);
    OutOfRange = OutOfRange || Other.OutOfRange;
    OwnTime.Add(Other.OwnTime);
}

void TStatValueSum::Assign(const TStatValueSum& Other) {
    Sum = Other.Sum;
    UnknownCount = Other.UnknownCount;
    StarCount = Other.StarCount;
    HalfUnits = Other.HalfUnits;
    OutOfRange = Other.OutOfRange;
    OwnTime.Assign(Other.OwnTime);
}

void TStatValueSum::AddValue16(std::int16_t Value, std::uint8_t Minutes) {
    // Markers only raise their counts and add no game to the own time.
    if (Value == StatValue16Unknown)
        UnknownCount = CheckedAdd(UnknownCount, 1);
    else if (Value == StatValue16Star)
        StarCount = CheckedAdd(StarCount, 1);
    else
        AddRecorded(static_cast<std::uint16_t>(Value), Minutes);
}

void TStatValueSum::AddValue32(std::int32_t Value, std::uint8_t Minutes) {
    if (Value == StatValue32Unknown)
        UnknownCount = CheckedAdd(UnknownCount, 1);
    else if (Value == StatValue32Star)
        StarCount = CheckedAdd(StarCount, 1);
    else
        AddRecorded(Value, Minutes);
}

int TVariantAgg::Compare(const TStatAgg& Other) const {
    const auto& O = AggAs<TVariantAgg>(Other);
    // A numeric value ranks above an empty one, and two empty values compare equal.
    if (IsNumeric() != O.IsNumeric())
        return IsNumeric() ? 1 : -1;
    if (!IsNumeric())
        return 0;
    return CompareValues(AsFloat(), O.AsFloat());
}

long double TVariantAgg::AsFloat() const {
    if (const auto* I = std::get_if<std::int64_t>(&Value))
        return static_cast<long double>(*I);
    if (const auto* F = std::get_if<long double>(&Value))
        return *F;
    // Returns 0 when empty, so callers check IsNumeric first, as Compare does.
    return 0;
}

std::string TVariantAgg::GetValueText() const {
    if (const auto* I = std::get_if<std::int64_t>(&Value))
        return std::to_string(*I);
    // Floating values are shown with two decimals. An empty value gives an empty string.
    if (const auto* F = std::get_if<long double>(&Value))
        return FloatToFixed(static_cast<double>(*F), 2);
    return std::string();
}

void TVariantAgg::Reset() {
    Value = std::monostate();
    Unknown = false;
    OwnTime.Reset();
}

void TVariantAgg::SetValue(const TAggVariant& Value, bool HasUnknown) {
    this->Value = Value;
    Unknown = HasUnknown;
}

void TPlayerFormula::Reset(bool AlwaysSigned) {
    TVariantAgg::Reset();
    this->AlwaysSigned = AlwaysSigned;
}

std::string TTeamSummary::GetText(std::uint8_t Flags) const {
    // Builds the text as "+W=D-L   GS-GC", for example "+5=2-1   14-6".
    return '+' + Wins.GetText(Flags) + '=' + Draws.GetText(Flags) + "-" + Losses.GetText(Flags) +
           "   " + GoalsScored.GetText(Flags) + "-" + GoalsConceded.GetText(Flags);
}

void TTeamSummary::Reset() {
    Games.Reset();
    // GoalDifference is not in the list because a composite has nothing of its own to reset.
    for (TStatSumI* S :
         {&Wins, &Draws, &Losses, &Points, &GoalsScored, &GoalsConceded, &AwayGoals})
        S->Reset();
}

void TTeamSummary::AddMatch(std::uint8_t Minutes, std::uint8_t IsAway, std::uint8_t Result,
                            std::uint8_t Scored, std::uint8_t Conceded) {
    Games.AddGame(Minutes);
    GoalsScored.AddValue(Scored);
    GoalsConceded.AddValue(Conceded);
    // Any result other than 1 or 3 counts as a draw.
    if (Result == 1)
        Wins.Inc();
    else if (Result == 3)
        Losses.Inc();
    else
        Draws.Inc();
    // Away goals are counted only for away matches. Their goals are also in GoalsScored.
    if (IsAway)
        AwayGoals.AddValue(Scored);
}

void TTeamSummary::Add(const TTeamSummary& Other) {
    // GoalDifference needs no adding because it reads the summed parts.
    Games.Add(Other.Games);
    Wins.Add(Other.Wins);
    Draws.Add(Other.Draws);
    Losses.Add(Other.Losses);
    Points.Add(Other.Points);
    GoalsScored.Add(Other.GoalsScored);
    GoalsConceded.Add(Other.GoalsConceded);
    AwayGoals.Add(Other.AwayGoals);
}

void TTeamSummary::SetTotals(std::uint16_t Games, std::uint16_t Wins, std::uint16_t Draws,
                             std::uint16_t Losses, std::int16_t Points, std::uint16_t GoalsScored,
                             std::uint16_t GoalsConceded) {
    this->Games.SetGames(Games);
    this->Wins.SetValue(Wins);
    this->Draws.SetValue(Draws);
    this->Losses.SetValue(Losses);
    this->Points.SetValue(Points);
    this->GoalsScored.SetValue(GoalsScored);
    this->GoalsConceded.SetValue(GoalsConceded);
    // Away goals are not among the entered totals, so they are zeroed.
    AwayGoals.SetValue(0);
}

void SetShortLabelFunc(TShortLabelFunc Func) {
    gShortLabelFunc.store(Func);
}

std::string ShortLabelText(const std::string& Key) {
    // An installed lookup takes precedence over any translator.
    if (TShortLabelFunc Func = gShortLabelFunc.load())
        return Func(Key);
    // The short form is the key's second alternative ("Red cards|RC" gives "RC").
    if (const auto* Manager = dynamic_cast<const TTextManager*>(ActiveTranslator()))
        return Manager->TranslateKeyVariant(Key, 1, tfShowKeyIfEmpty);
    // Without a text manager, the fallback is the key's full translation.
    return TranslateKey(Key, tfShowKeyIfEmpty);
}

std::uint8_t ParseStatValue8(const std::string& Text, std::uint8_t HalfUnits, std::uint8_t Flags) {
    // The range stops at 249 so the markers 254 and 255 cannot be entered as numbers.
    return static_cast<std::uint8_t>(
        ParseStatValue(Text, HalfUnits, Flags, StatValue8Unknown, StatValue8Star, 249));
}

// The unknown and star values 0xFFFF and 0xFFFE become -1 and -2 after the cast, which match the
// 16-bit markers.
std::int16_t ParseStatValue16(const std::string& Text, std::uint8_t HalfUnits,
                              std::uint8_t Flags) {
    // Values above 32767 are kept in the signed field and read back unsigned.
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(ParseStatValue(Text, HalfUnits, Flags, 0xFFFF, 0xFFFE, 59999)));
}

std::int32_t ParseStatValue32(const std::string& Text, std::uint8_t HalfUnits,
                              std::uint8_t Flags) {
    // The maximum 1999999999 fits int32, so the cast keeps every accepted number. The markers stay
    // negative.
    return static_cast<std::int32_t>(
        ParseStatValue(Text, HalfUnits, Flags, StatValue32Unknown, StatValue32Star, 1999999999));
}

std::string FormatStatValue8(std::uint8_t Value, std::uint8_t HalfUnits) {
    // Markers are checked before numbers, so no stored marker is shown as a number.
    if (Value == StatValue8Unknown)
        return "?";
    if (Value == StatValue8Star)
        return "*";
    return FormatStatNumber(Value, HalfUnits);
}

std::string FormatStatValue16(std::int16_t Value, std::uint8_t HalfUnits) {
    if (Value == StatValue16Unknown)
        return "?";
    if (Value == StatValue16Star)
        return "*";
    // Values above 32767 are stored negative, and the unsigned cast shows them as the number
    // entered.
    return FormatStatNumber(static_cast<std::uint16_t>(Value), HalfUnits);
}

std::string FormatStatValue32(std::int32_t Value, std::uint8_t HalfUnits) {
    if (Value == StatValue32Unknown)
        return "?";
    if (Value == StatValue32Star)
        return "*";
    return FormatStatNumber(Value, HalfUnits);
}

void SetStatValueCells(const std::string& Caption, std::int32_t Value, std::uint8_t HalfUnits,
                       std::array<std::string, 4>& Cells) {
    // All four cells are replaced, so the last two are always emptied.
    Cells = {Caption, FormatStatValue32(Value, HalfUnits), std::string(), std::string()};
}
