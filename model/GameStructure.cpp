/*
 * Parses, validates, prints and queries the period structure of a match. SetText parses into a
 * temporary and replaces FPeriods only when the result is valid. Both SetText and SetPeriods
 * rebuild the FPeriodEnds bitmap through UpdatePeriodEnds, and IsPeriodEnd and PrevMinute read
 * that bitmap. Previous-minute stepping and the joining of touching intervals build on it together
 * with the minute helpers.
 */
#include "model/GameStructure.h"

#include "model/Conversions.h"
#include "model/Errors.h"

namespace {
// Any length but the "%" marker is timed; a length of 0 is timed but adds nothing to a sum.
bool IsTimed(const TPeriod& P) {
    return P.Length != OpenPeriodLength;
}

// Sums of period lengths are computed in int; a valid structure keeps them within 240.
std::uint8_t CheckedLength(int Sum) {
    if (Sum < 0 || Sum > MaxPeriodLength)
        throw EKVTInternalError();
    return static_cast<std::uint8_t>(Sum);
}

std::vector<TPeriod> ParsePeriods(const std::string& Text) {
    std::vector<TPeriod> Periods;
    // A ":" is prepended so that the first period is read by the same loop as the rest. For
    // example, "45:45+15!" gives regular 45, regular 45 and extra 15 with Flag set.
    std::string Rest = ":" + Text;
    std::size_t Pos = 0;
    while (Pos < Rest.size()) {
        TPeriod P;
        if (Rest[Pos] == ':')
            P.Kind = pkRegular;
        else if (Rest[Pos] == '+')
            P.Kind = pkExtraTime;
        else
            throw EKVTInvalidGameStructure(Text);
        ++Pos;
        // The length text ends at the next ":", "+" or "!". After a "!" the next character must be
        // ":" or "+", so "45!x" and "45!!" throw on the next pass.
        std::size_t End = Rest.find_first_of(":+!", Pos);
        if (End == std::string::npos)
            End = Rest.size();
        std::string Length = Rest.substr(Pos, End - Pos);
        if (Length == "%") {
            P.Length = OpenPeriodLength;
        } else {
            P.Length = StrToByte(Length);
            // A typed 251 is refused here, so the open marker can only come from "%".
            if (P.Length > MaxPeriodLength)
                throw EKVTInvalidGameStructure(Text);
        }
        Pos = End;
        if (Pos < Rest.size() && Rest[Pos] == '!') {
            P.Flag = true;
            ++Pos;
        }
        Periods.push_back(P);
    }
    return Periods;
}

std::string PeriodLengthText(const TPeriod& P) {
    std::string S = P.Length == OpenPeriodLength ? "%" : std::to_string(P.Length);
    return P.Flag ? S + "!" : S;
}
} // namespace

// Any exception thrown while parsing, including one from StrToByte, is reported as invalid with
// the text. Parsing into Parsed keeps FPeriods and the bitmap untouched on failure.
void TGameStructure::SetText(const std::string& Text) {
    TGameStructure Parsed;
    try {
        Parsed.FPeriods = ParsePeriods(Text);
    } catch (const std::exception&) {
        throw EKVTInvalidGameStructure(Text);
    }
    if (!Parsed.IsValid())
        throw EKVTInvalidGameStructure(Text);
    FPeriods = std::move(Parsed.FPeriods);
    UpdatePeriodEnds();
}

// No validation is done here; only the bitmap is brought in line with the new periods.
void TGameStructure::SetPeriods(std::vector<TPeriod> Periods) {
    FPeriods = std::move(Periods);
    UpdatePeriodEnds();
}

void TGameStructure::UpdatePeriodEnds() {
    // A bit is set at the running sum after each period. "45:45" sets bits 45 and 90, and a
    // trailing "%" sets 90 again. Sums above 255 get no bit and are found by IsLongPeriodEnd.
    FPeriodEnds = {};
    int Sum = 0;
    for (const TPeriod& P : FPeriods) {
        if (IsTimed(P))
            Sum += P.Length;
        if (Sum <= MaxPeriodEndBit)
            FPeriodEnds[static_cast<std::size_t>(Sum / 64)] |= std::uint64_t{1} << (Sum % 64);
    }
}

std::string TGameStructure::GetText() const {
    std::string S;
    for (std::size_t I = 0; I < FPeriods.size(); ++I) {
        // The separator is written before every period but the first, so the first period's kind
        // is not written; SetText reads the first period back as regular.
        if (I > 0)
            S += FPeriods[I].Kind == pkExtraTime ? '+' : ':';
        S += PeriodLengthText(FPeriods[I]);
    }
    return S;
}

bool TGameStructure::IsValid() const {
    // At most 7 periods. Only the last may have length 0 or be "%", and timed lengths may total at
    // most 240. So "45:%:45" is invalid and "90:0" is valid.
    if (FPeriods.size() > MaxPeriodCount)
        return false;
    int Sum = 0;
    for (std::size_t I = 0; I < FPeriods.size(); ++I) {
        const TPeriod& P = FPeriods[I];
        bool Last = I + 1 == FPeriods.size();
        if (!Last && (P.Length == 0 || P.Length == OpenPeriodLength))
            return false;
        if (IsTimed(P)) {
            if (P.Length > MaxPeriodLength)
                return false;
            Sum += P.Length;
        }
    }
    return Sum <= MaxPeriodLength;
}

std::uint8_t TGameStructure::GetRegularLength() const {
    int Sum = 0;
    for (const TPeriod& P : FPeriods) {
        // Counting stops at the first extra-time period: "45:45+15+15" gives 90.
        if (P.Kind == pkExtraTime)
            break;
        if (IsTimed(P))
            Sum += P.Length;
    }
    return CheckedLength(Sum);
}

std::uint8_t TGameStructure::GetTotalLength() const {
    int Sum = 0;
    for (const TPeriod& P : FPeriods) {
        // A length of 0 means the match may run on, so the maximum is returned: "90:0" gives 240.
        if (P.Length == 0)
            return MaxPeriodLength;
        if (IsTimed(P))
            Sum += P.Length;
    }
    return CheckedLength(Sum);
}

TMinute TGameStructure::GetOpenPeriodStart() const {
    int Sum = 0;
    for (const TPeriod& P : FPeriods) {
        // The timed lengths before the first "%" give the start as a whole minute. "45:45+%" gives
        // 90 marked whole, and a leading "%" gives 0.
        if (!IsTimed(P))
            return MakeMinute(CheckedLength(Sum), atWholeMinute);
        Sum += P.Length;
    }
    return UnknownMinute;
}

bool TGameStructure::HasOpenPeriod() const {
    for (const TPeriod& P : FPeriods)
        if (!IsTimed(P))
            return true;
    return false;
}

bool TGameStructure::IsMinutePossible(TMinute M) const {
    // Any added-time mark on a regular minute is possible only at a period end. In "45:45", added
    // time at 45 is possible but added time at 30 is not.
    if (IsRegularMinute(M))
        return AddedTimeByte(M) == atNone || IsPeriodEnd(MinuteByte(M));
    if (IsOpenPeriodMinute(M))
        return HasOpenPeriod();
    return true;
}

// Sums beyond the bits, which only a structure that is not valid reaches.
bool TGameStructure::IsLongPeriodEnd(int Minute) const {
    int Sum = 0;
    for (const TPeriod& P : FPeriods) {
        if (IsTimed(P))
            Sum += P.Length;
        if (Sum == Minute)
            return true;
    }
    return false;
}

TMinute TGameStructure::OtherPrevMinute(TMinute M) const {
    std::uint8_t Minute = MinuteByte(M);
    std::uint8_t Added = AddedTimeByte(M);
    // Open-period minutes step back one at a time, and the first of them steps back to the open
    // period's start.
    if (IsOpenPeriodMinute(M)) {
        if (Added == 1)
            return GetOpenPeriodStart();
        if (Added > 1 && Added <= MaxOpenPeriodMinute)
            return MakeOpenPeriodMinute(Added - 1);
        return M;
    }
    // Whole-minute and unknown marks have no predecessor. M itself is returned, which Touches
    // reads as "no predecessor".
    if (!IsRegularMinute(M) || Added == atWholeMinute || Added == atUnknown)
        return M;
    if (Added != atNone) {
        if (Added > atMaxAdded)
            return M;
        return MakeMinute(Minute, Added - 1);
    }
    // The first regular minute is preceded by the match start.
    if (Minute == mbFirstRegular)
        return MatchStartMinute;
    // The previous minute is marked whole when it is a period end. In "45:45" the minute before 46
    // is 45 marked whole, which is what lets [<,45=] and [46,>] touch.
    return MakeMinute(Minute - 1, IsPeriodEnd(Minute - 1) ? atWholeMinute : atNone);
}

TLogic TGameStructure::DurationFits3(std::uint8_t Duration) const {
    // An unknown duration gives lUnknown. Otherwise the duration must lie between the regular and
    // the total length, for example 90..120 for "45:45+15+15".
    if (Duration == UnknownMinutesPlayed)
        return lUnknown;
    return LogicFromBoolean(GetRegularLength() <= Duration && Duration <= GetTotalLength());
}

// A minute whose predecessor cannot be told (unknown, "%", M+, M=) touches nothing: equal codes
// there would join an unknown gap into time on the pitch.
bool TGameStructure::Touches(TMinute From, TMinute PrevTo) const {
    TMinute Prev = PrevMinute(From);
    return Prev != From && CompareMinutes(Prev, PrevTo) == 0;
}

void TGameStructure::JoinTouchingIntervals(TIntervalList& L) const {
    TIntervals& V = L.Intervals;
    if (IntervalListIsUnknown(L) || V.size() < 2)
        return;
    // Compacts in place: Kept indexes the last kept interval, and each next interval either
    // extends it or is moved to Kept+1. A chain of three touching intervals becomes one.
    std::size_t Kept = 0;
    for (std::size_t I = 1; I < V.size(); ++I) {
        if (Touches(V[I].From, V[Kept].To))
            V[Kept].To = V[I].To;
        else
            V[++Kept] = V[I];
    }
    V.resize(Kept + 1);
}

bool TGameStructure::HasNoTouchingIntervals(const TIntervalList& L) const {
    // An unknown list counts as having no touching intervals.
    if (IntervalListIsUnknown(L))
        return true;
    const TIntervals& V = L.Intervals;
    for (std::size_t I = 1; I < V.size(); ++I)
        if (Touches(V[I].From, V[I - 1].To))
            return false;
    return true;
}

bool TGameStructure::IsIntervalListValid(const TIntervalList& L) const {
    return IntervalListIsValid(L) && HasNoTouchingIntervals(L);
}

std::unique_ptr<TGameStructure> GameStructureFromText(const std::string& Text) {
    // An empty text gives null rather than an empty structure.
    if (Text.empty())
        return nullptr;
    auto S = std::make_unique<TGameStructure>();
    S->SetText(Text);
    return S;
}
