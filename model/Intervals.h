#pragma once
// A player's stay on the pitch: a list of minute intervals, or unknown. A known empty list
// means the player did not play.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/Logic.h"
#include "model/Minutes.h"

struct TInterval {
    TMinute From = MatchStartMinute;
    TMinute To = MatchEndMinute;
    bool operator==(const TInterval&) const = default;
};

// The stored 32-bit form: From in the low word, To in the high word.
constexpr std::uint32_t IntervalToWord(const TInterval& I) {
    return static_cast<std::uint32_t>(I.From) | (static_cast<std::uint32_t>(I.To) << 16);
}
constexpr TInterval IntervalFromWord(std::uint32_t W) {
    return {static_cast<TMinute>(W & 0xFFFF), static_cast<TMinute>(W >> 16)};
}

// The intervals of a list, with the interface of the vector they replace. Nearly every player
// has one stay on the pitch or none, so one interval is held inside and only more go to the
// heap: a line-up entry then costs no allocation.
class TIntervals {
public:
    using value_type = TInterval;
    using size_type = std::size_t;
    using iterator = TInterval*;
    using const_iterator = const TInterval*;

    TIntervals() noexcept : FInline() {}
    TIntervals(std::initializer_list<TInterval> Items) : TIntervals() {
        assign(Items.begin(), Items.end());
    }
    TIntervals(const std::vector<TInterval>& Items) : TIntervals() {
        assign(Items.begin(), Items.end());
    }
    TIntervals(const TIntervals& Other) : TIntervals() { CopyFrom(Other); }
    TIntervals(TIntervals&& Other) noexcept : TIntervals() { TakeFrom(Other); }
    TIntervals& operator=(const TIntervals& Other) {
        if (this != &Other) {
            clear();
            CopyFrom(Other);
        }
        return *this;
    }
    TIntervals& operator=(TIntervals&& Other) noexcept {
        if (this != &Other) {
            FreeHeap();
            TakeFrom(Other);
        }
        return *this;
    }
    TIntervals& operator=(std::initializer_list<TInterval> Items) {
        assign(Items.begin(), Items.end());
        return *this;
    }
    ~TIntervals() { FreeHeap(); }

    size_type size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    TInterval* data() { return OnHeap() ? FHeap : &FInline; }
    const TInterval* data() const { return OnHeap() ? FHeap : &FInline; }
    iterator begin() { return data(); }
    iterator end() { return data() + FSize; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + FSize; }
    TInterval& operator[](size_type I) { return data()[I]; }
    const TInterval& operator[](size_type I) const { return data()[I]; }
    TInterval& front() { return data()[0]; }
    const TInterval& front() const { return data()[0]; }
    TInterval& back() { return data()[FSize - 1]; }
    const TInterval& back() const { return data()[FSize - 1]; }

    void clear() { FSize = 0; }
    // The one interval I in place of the items, in the room the list already has.
    void assign_single(const TInterval& I) {
        data()[0] = I;
        FSize = 1;
    }
    void push_back(const TInterval& I) {
        const TInterval Copy = I; // I may lie in the storage that grows
        Reserve(size() + 1);
        data()[FSize++] = Copy;
    }
    void resize(size_type N) {
        Reserve(N);
        for (size_type I = FSize; I < N; ++I)
            data()[I] = TInterval{};
        FSize = static_cast<std::uint16_t>(N);
    }
    template <class It> void assign(It First, It Last) {
        // Copied first: the range may lie in this list.
        const std::vector<TInterval> Items(First, Last);
        clear();
        Reserve(Items.size());
        std::copy(Items.begin(), Items.end(), data());
        FSize = static_cast<std::uint16_t>(Items.size());
    }
    template <class It> iterator insert(const_iterator Position, It First, It Last) {
        const std::vector<TInterval> Items(First, Last);
        const auto At = static_cast<size_type>(Position - begin());
        Reserve(size() + Items.size());
        TInterval* D = data();
        std::copy_backward(D + At, D + FSize, D + FSize + Items.size());
        std::copy(Items.begin(), Items.end(), D + At);
        FSize = static_cast<std::uint16_t>(FSize + Items.size());
        return D + At;
    }
    iterator erase(const_iterator First, const_iterator Last) {
        TInterval* D = data();
        const auto From = static_cast<size_type>(First - D);
        const auto To = static_cast<size_type>(Last - D);
        std::copy(D + To, D + FSize, D + From);
        FSize = static_cast<std::uint16_t>(FSize - (To - From));
        return D + From;
    }

    bool operator==(const TIntervals& Other) const {
        return std::equal(begin(), end(), Other.begin(), Other.end());
    }

private:
    static constexpr size_type MaxCount = 65535;

    bool OnHeap() const { return FCapacity > 1; }
    // Room for N intervals; more than a list can ever hold in valid data is a range error.
    void Reserve(size_type N) {
        if (N > FCapacity)
            Grow(N);
    }
    void Grow(size_type N);
    // Into an empty list; Other is another list.
    void CopyFrom(const TIntervals& Other) {
        Reserve(Other.size());
        std::copy(Other.begin(), Other.end(), data());
        FSize = Other.FSize;
    }
    void FreeHeap() {
        if (OnHeap())
            delete[] FHeap;
        FCapacity = 1;
        FSize = 0;
    }
    void TakeFrom(TIntervals& Other) noexcept {
        if (Other.OnHeap())
            FHeap = Other.FHeap;
        else
            FInline = Other.FInline;
        FSize = Other.FSize;
        FCapacity = Other.FCapacity;
        Other.FInline = TInterval{};
        Other.FSize = 0;
        Other.FCapacity = 1;
    }

    union {
        TInterval FInline; // while FCapacity is 1
        TInterval* FHeap;  // owned, FCapacity intervals
    };
    std::uint16_t FSize = 0;
    std::uint16_t FCapacity = 1;
};

struct TIntervalList {
    // The flag below fits in the padding at the end of the intervals.
    [[no_unique_address]] TIntervals Intervals;
    std::uint8_t Unknown = 0; // 1: the playing time is unknown and Intervals is empty
    bool operator==(const TIntervalList&) const = default;
};
static_assert(sizeof(TIntervalList) == 16);

// "?" (unknown), "*" (did not play) or groups like "[<,45] [60,>]"; minutes are read with the
// minute options. Raises EKVTInvalidIntervalList with the whole Text.
TIntervalList ParseIntervalList(const std::string& Text, std::uint8_t Options);
std::string IntervalListToTextEx(const TIntervalList& L, bool NoApostrophe);
std::string IntervalListToText(const TIntervalList& L);

inline void IntervalListClear(TIntervalList& L) {
    L.Intervals.clear();
    L.Unknown = 0;
}
inline void IntervalListSetUnknown(TIntervalList& L) {
    L.Intervals.clear();
    L.Unknown = 1;
}
inline bool IntervalListIsUnknown(const TIntervalList& L) {
    return L.Unknown != 0;
}
inline void IntervalListAdd(TIntervalList& L, const TInterval& I) {
    L.Intervals.push_back(I);
}
void IntervalListMerge(TIntervalList& L, const TIntervalList& Other);
int CompareIntervals(const TInterval& A, const TInterval& B);
void IntervalListSort(TIntervalList& L);
bool IntervalListHasUnknown(const TIntervalList& L);
TLogic IntervalListIsWholeMatch3(const TIntervalList& L);
// Every To after M becomes M.
void ClipIntervalEnds(TIntervalList& L, TMinute M);
TInterval MakeInterval(TMinute From, TMinute To);

// Ordered, disjoint and not sharing a minute; comparisons that stay unknown are accepted.
bool IntervalListIsValid(const TIntervalList& L);
// Raises EKVTInternalError when the list is not valid.
void CheckIntervalList(const TIntervalList& L);

TLogic MinuteInInterval3(TMinute M, const TInterval& I);
TLogic IntervalReaches3(const TInterval& A, const TInterval& B);
TLogic IntervalsOverlap3(const TInterval& A, const TInterval& B);
TLogic IntervalListContainsMinute3(TMinute M, const TIntervalList& L);
// A known list whose every end is a plain minute (IsPlainMinute).
inline bool IntervalListIsPlain(const TIntervalList& L) {
    if (IntervalListIsUnknown(L))
        return false;
    for (const TInterval& I : L.Intervals)
        if (!IsPlainMinute(I.From) || !IsPlainMinute(I.To))
            return false;
    return true;
}
// For a plain list and a plain minute: whether IntervalListContainsMinute3 gives lTrue, in
// plain comparisons. An end holds its own minute even in a reversed interval, as
// MinuteInInterval3 says.
inline bool PlainIntervalListContains(TMinute M, const TIntervalList& L) {
    const std::uint16_t Key = PlainMinuteKey(M);
    for (const TInterval& I : L.Intervals) {
        const std::uint16_t From = PlainMinuteKey(I.From);
        const std::uint16_t To = PlainMinuteKey(I.To);
        if ((From <= Key && Key <= To) || Key == From || Key == To)
            return true;
    }
    return false;
}
TLogic IntervalListsOverlap3(const TIntervalList& L1, const TIntervalList& L2);

// Minutes played in a match of playing time Length; 255 when unknown, including when an end
// at the match end needs a Length that is unknown or above 240.
[[noreturn]] void ThrowMinutesPlayedOutOfRange();
inline std::uint8_t IntervalMinutes(const TInterval& I, std::uint8_t Length) {
    if (IsUnknownMinute(I.From) || IsUnknownMinute(I.To))
        return UnknownMinutesPlayed;
    int From = MinuteByte(I.From);
    bool FromAdded = AddedTimeByte(I.From) != atNone;
    if (I.From == MatchStartMinute) {
        From = 1;
        FromAdded = false;
    }
    int To = MinuteByte(I.To);
    if (I.To == MatchEndMinute || IsOpenPeriodMinute(I.To)) {
        // A match of unknown playing time is valid data: its minutes played are unknown.
        if (Length > MaxMinutesPlayed)
            return UnknownMinutesPlayed;
        To = Length;
    }
    if (To < From)
        return 0;
    if (FromAdded)
        ++From;
    const int Result = To + 1 - From;
    if (Result < 0 || Result > MaxMinutesPlayed)
        ThrowMinutesPlayedOutOfRange();
    return static_cast<std::uint8_t>(Result);
}
// The minutes of a list of the one stay I: unknown when it ends before it begins. Asked for
// every line-up entry of a load.
inline std::uint8_t OneIntervalMinutes(const TInterval& I, std::uint8_t Length) {
    const std::uint8_t From = MinuteByte(I.From);
    const std::uint8_t To = MinuteByte(I.To);
    // Known minute bytes that differ give the order alone, as long as the end is not the
    // match end, which no minute comes after.
    const bool Reversed = From != To && From != mbUnknown && To != mbUnknown
                              ? To < From && To != mbMatchEnd
                              : MinuteLess3(I.To, I.From) == lTrue;
    return Reversed ? UnknownMinutesPlayed : IntervalMinutes(I, Length);
}
// IntervalListMinutes of a list that is not a known single stay.
std::uint8_t SeveralIntervalsMinutes(const TIntervalList& L, std::uint8_t Length);
// One stay, the common case, is valid unless it ends before it begins.
inline std::uint8_t IntervalListMinutes(const TIntervalList& L, std::uint8_t Length) {
    if (!IntervalListIsUnknown(L) && L.Intervals.size() == 1)
        return OneIntervalMinutes(L.Intervals[0], Length);
    return SeveralIntervalsMinutes(L, Length);
}
