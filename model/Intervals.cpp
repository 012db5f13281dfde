/*
 * Parses and prints interval lists, grows the heap storage of TIntervals, and answers questions
 * about stays in three-valued logic, where an unknown list or minute can give lUnknown. A parsed
 * list must pass IntervalListIsValid, so its known minutes are ordered and disjoint. The
 * whole-list tests combine the per-interval tests with LogicOr. Minutes played fall back to 255
 * for unknown or invalid input, but a sum too large to be real raises an internal error.
 */
#include "model/Intervals.h"

#include <algorithm>

#include "model/Errors.h"
#include "model/StrUtils.h"

namespace {
// Each group must open with '[' and have a comma before its ']'; only blanks, tabs and line breaks
// may separate groups. For "[<,45] [60,>]" the first pass reads "<" and "45", then Pos moves to
// the second '['. An empty Text gives the same known empty list as "*".
TIntervalList ParseGroups(const std::string& Text, std::uint8_t Options) {
    TIntervalList L;
    std::size_t Pos = 0;
    while (Pos < Text.size()) {
        if (Text[Pos] != '[')
            throw EKVTInvalidIntervalList(Text);
        std::size_t Close = Text.find(']', Pos);
        std::size_t Comma = Text.find(',', Pos);
        // Commas are searched from Pos, so a group without one finds the next group's comma after
        // its own ']' and fails here.
        if (Close == std::string::npos || Comma == std::string::npos || Comma > Close)
            throw EKVTInvalidIntervalList(Text);
        TInterval I;
        I.From = ParseMinuteOrUnknown(Trim(Text.substr(Pos + 1, Comma - Pos - 1)), Options);
        I.To = ParseMinuteOrUnknown(Trim(Text.substr(Comma + 1, Close - Comma - 1)), Options);
        L.Intervals.push_back(I);
        // When only blanks follow, npos ends the loop.
        Pos = Text.find_first_not_of(" \t\r\n", Close + 1);
    }
    if (!IntervalListIsValid(L))
        throw EKVTInvalidIntervalList(Text);
    return L;
}
} // namespace

TIntervalList ParseIntervalList(const std::string& Text, std::uint8_t Options) {
    TIntervalList L;
    if (Text == "?") {
        IntervalListSetUnknown(L);
        return L;
    }
    if (Text == "*")
        return L;
    try {
        return ParseGroups(Text, Options);
    } catch (const std::exception&) {
        throw EKVTInvalidIntervalList(Text);
    }
}

std::string IntervalListToTextEx(const TIntervalList& L, bool NoApostrophe) {
    if (IntervalListIsUnknown(L))
        return "?";
    if (L.Intervals.empty())
        return "*";
    std::string S;
    for (const TInterval& I : L.Intervals) {
        if (!S.empty())
            S += ' ';
        S += '[' + MinuteToTextOrUnknownEx(I.From, NoApostrophe) + ',' +
             MinuteToTextOrUnknownEx(I.To, NoApostrophe) + ']';
    }
    return S;
}

std::string IntervalListToText(const TIntervalList& L) {
    return IntervalListToTextEx(L, true);
}

void TIntervals::Grow(size_type N) {
    if (N > MaxCount)
        throw ERangeError();
    // Capacity at least doubles and is capped at MaxCount: from the inline 1, a second interval
    // gives 2, a third 4.
    const size_type Capacity =
        std::min<size_type>(MaxCount, std::max<size_type>(N, 2 * FCapacity));
    auto* Grown = new TInterval[Capacity];
    // The inline interval must be copied out before FHeap is set, since both share the union.
    std::copy(begin(), end(), Grown);
    if (OnHeap())
        delete[] FHeap;
    FHeap = Grown;
    FCapacity = static_cast<std::uint16_t>(Capacity);
}

void IntervalListMerge(TIntervalList& L, const TIntervalList& Other) {
    // Once either side is unknown, the merge is unknown too.
    if (IntervalListIsUnknown(L) || IntervalListIsUnknown(Other)) {
        IntervalListSetUnknown(L);
        return;
    }
    L.Intervals.insert(L.Intervals.end(), Other.Intervals.begin(), Other.Intervals.end());
    IntervalListSort(L);
}

int CompareIntervals(const TInterval& A, const TInterval& B) {
    // Intervals order by From, then by To.
    if (int C = CompareMinutes(A.From, B.From))
        return C;
    return CompareMinutes(A.To, B.To);
}

void IntervalListSort(TIntervalList& L) {
    // Most lists hold one stay, and a stable sort takes a buffer even for that.
    if (L.Intervals.size() < 2)
        return;
    // Equal intervals keep their order.
    std::stable_sort(
        L.Intervals.begin(), L.Intervals.end(),
        [](const TInterval& A, const TInterval& B) { return CompareIntervals(A, B) < 0; });
}

bool IntervalListHasUnknown(const TIntervalList& L) {
    if (IntervalListIsUnknown(L))
        return true;
    return std::any_of(L.Intervals.begin(), L.Intervals.end(), [](const TInterval& I) {
        return IsUnknownMinute(I.From) || IsUnknownMinute(I.To);
    });
}

TLogic IntervalListIsWholeMatch3(const TIntervalList& L) {
    if (IntervalListIsUnknown(L))
        return lUnknown;
    // Only a single stay can be the whole match; a known empty list and several stays give lFalse.
    if (L.Intervals.size() != 1)
        return lFalse;
    const TInterval& I = L.Intervals[0];
    return LogicAnd(IsMatchStartMinute3(I.From), IsMatchEndMinute3(I.To));
}

void ClipIntervalEnds(TIntervalList& L, TMinute M) {
    for (TInterval& I : L.Intervals)
        if (MinuteLess3(M, I.To) == lTrue)
            I.To = M;
}

TInterval MakeInterval(TMinute From, TMinute To) {
    return {From, To};
}

bool IntervalListIsValid(const TIntervalList& L) {
    const TIntervals& V = L.Intervals;
    for (std::size_t J = 0; J < V.size(); ++J) {
        if (MinuteLess3(V[J].To, V[J].From) == lTrue)
            return false;
        for (std::size_t I = 0; I < J; ++I) {
            if (MinuteLessOrEqual3(V[J].From, V[I].From) == lTrue ||
                MinuteLessOrEqual3(V[J].To, V[I].To) == lTrue ||
                MinuteLessOrEqual3(V[J].To, V[I].From) == lTrue ||
                MinuteLessOrEqual3(V[J].From, V[I].To) == lTrue)
                return false;
        }
    }
    return true;
}

void CheckIntervalList(const TIntervalList& L) {
    // A list that fails here counts as an internal error, unlike text rejected by
    // ParseIntervalList.
    if (!IntervalListIsValid(L))
        throw EKVTInternalError();
}

TLogic MinuteInInterval3(TMinute M, const TInterval& I) {
    // The whole match holds every minute, an unknown one too. It is by far the most common stay
    // of a line-up entry, and the plus and minus of every entry ask it for every goal.
    if (I.From == MatchStartMinute && I.To == MatchEndMinute)
        return lTrue;
    // The two raises let M equal to either end count as inside, even in a reversed interval.
    TLogic R = LogicAnd(MinuteLessOrEqual3(I.From, M), MinuteLessOrEqual3(M, I.To));
    LogicRaise(MinutesEqual3(M, I.From), R);
    LogicRaise(MinutesEqual3(M, I.To), R);
    return R;
}

TLogic IntervalReaches3(const TInterval& A, const TInterval& B) {
    TLogic R = MinuteLessOrEqual3(A.From, B.To);
    LogicRaise(MinuteLessOrEqual3(A.To, B.To), R);
    LogicRaise(MinuteLessOrEqual3(A.From, B.From), R);
    LogicRaise(MinuteLessOrEqual3(A.To, B.From), R);
    return R;
}

TLogic IntervalsOverlap3(const TInterval& A, const TInterval& B) {
    // A and B overlap when each reaches the other.
    return LogicAnd(IntervalReaches3(A, B), IntervalReaches3(B, A));
}

TLogic IntervalListContainsMinute3(TMinute M, const TIntervalList& L) {
    if (IntervalListIsUnknown(L))
        return lUnknown;
    // A known empty list, a player who did not play, holds no minute: lFalse.
    TLogic R = lFalse;
    for (const TInterval& I : L.Intervals)
        R = LogicOr(R, MinuteInInterval3(M, I));
    return R;
}

TLogic IntervalListsOverlap3(const TIntervalList& L1, const TIntervalList& L2) {
    if (IntervalListIsUnknown(L1) || IntervalListIsUnknown(L2))
        return lUnknown;
    // A known empty list on either side gives lFalse.
    TLogic R = lFalse;
    for (const TInterval& A : L1.Intervals)
        for (const TInterval& B : L2.Intervals)
            R = LogicOr(R, IntervalsOverlap3(A, B));
    return R;
}

void ThrowMinutesPlayedOutOfRange() {
    throw EKVTInternalError();
}

std::uint8_t SeveralIntervalsMinutes(const TIntervalList& L, std::uint8_t Length) {
    if (IntervalListIsUnknown(L))
        return UnknownMinutesPlayed;
    // Overlapping stays would count minutes twice, so an invalid list also gives 255.
    if (!IntervalListIsValid(L))
        return UnknownMinutesPlayed;
    int Sum = 0;
    for (const TInterval& I : L.Intervals) {
        std::uint8_t M = IntervalMinutes(I, Length);
        // One stay of unknown length makes the whole sum unknown.
        if (M == UnknownMinutesPlayed)
            return UnknownMinutesPlayed;
        Sum += M;
    }
    // The stays are disjoint at this point, so a sum above MaxMinutesPlayed is taken as an
    // internal error rather than data.
    if (Sum > MaxMinutesPlayed)
        throw EKVTInternalError();
    return static_cast<std::uint8_t>(Sum);
}
