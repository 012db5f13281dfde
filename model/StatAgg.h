#pragma once
// Statistic aggregates: small objects that accumulate one quantity while the matches are
// walked, and later give it as a number, as display text in a display mode, and compare
// themselves with the same aggregate of another player or team.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/Errors.h"
#include "model/StatInfo.h"

class TGamesI;
class TTimePlayed;

// States of a timed value.
constexpr std::uint8_t tvsError = 0; // shown "ERR"
constexpr std::uint8_t tvsOrdinary = 1;
constexpr std::uint8_t tvsInfinite = 2; // shown "INF"

// A value prepared for display and comparison.
struct TTimedValue {
    std::int32_t Scaled = 0; // Value * 10^Decimals, rounded; valid only in the ordinary state
    long double Value = 0;
    std::uint8_t State = tvsOrdinary;
    std::uint8_t Empty = 0;
    std::uint8_t HasUnknown = 0;

    // Empty in the low byte, HasUnknown in the high byte.
    std::uint16_t GetCode() const { return static_cast<std::uint16_t>(Empty | HasUnknown << 8); }
    void SetCode(std::uint16_t Code) {
        Empty = Code & 0xFF;
        HasUnknown = Code >> 8;
    }
};

class TBaseStatAgg {
public:
    TBaseStatAgg() = default;
    TBaseStatAgg(const TBaseStatAgg&) = delete;
    TBaseStatAgg& operator=(const TBaseStatAgg&) = delete;
    virtual ~TBaseStatAgg() = default;
};

// The value protocol.
class TStatAgg : public TBaseStatAgg {
public:
    virtual std::string GetText(std::uint8_t Flags) const;
    virtual bool IsEmpty() const = 0;
    virtual bool IsZero() const = 0;
    virtual bool IsNonNegative() const = 0;
    virtual int Compare(const TStatAgg& Other) const = 0;
    virtual long double AsFloat() const = 0;
    virtual std::string GetValueText() const = 0;
    virtual bool HasUnknown() const { return false; }
    virtual std::string DecorateText(const std::string& Text, std::uint8_t Flags) const {
        (void)Flags;
        return Text;
    }
    virtual bool IsAlwaysSigned() const { return false; }
    // A total summed over many rows or files that went beyond what the value type holds: it
    // is shown and ranked as the value rule's error ("ERR"), never raised.
    virtual bool IsOutOfRange() const { return false; }

    bool Less(const TStatAgg& Other) const { return Compare(Other) < 0; }
    std::uint16_t GetCode() const;
    void AdjustCode(std::uint16_t& Code, std::uint8_t Flags) const;
    static std::string ApplyCodePrefix(const std::string& Text, std::uint16_t Code);
};

// An aggregate made of other aggregates.
class TStatAggContainer : public TBaseStatAgg {
public:
    virtual std::string GetText(std::uint8_t Flags) const {
        (void)Flags;
        return std::string();
    }
    virtual bool IsEmpty() const { return true; }
};

// What a ranking compares of one aggregate, worked out once: two keys order as
// CompareStatAggs orders their aggregates when their fields, compared one after another,
// differ (larger later). Exact is false where a step compares something of both aggregates
// at once that one of them may lack (its time played); then only the aggregates can tell.
struct TRankFields {
    std::vector<std::int64_t> Fields;
    bool Exact = true;
};

class TTimedStatAgg : public TStatAgg {
public:
    // The time played of the same player or team, not owned; may be null until linked.
    TTimePlayed* TimePlayed = nullptr;

    explicit TTimedStatAgg(TTimePlayed* TimePlayed) : TimePlayed(TimePlayed) {}

    virtual std::string GetTimedText(const TStatInfo& Info) const;
    virtual int CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const;
    // The fields CompareTimed compares, in its order; Negate reverses their order.
    virtual void AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const;
    virtual std::string GetGamesText() const;
    virtual std::string GetMinutesText() const;
    virtual std::string FormatTimedValue(const TTimedValue& Value, std::uint8_t Decimals) const;
    // Value's code is the one adjusted by the column's flags.
    virtual std::string BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const;
    virtual const TTimePlayed* GetTimePlayed() const { return TimePlayed; }

    void GetValue(TTimedValue& Value) const;
    void ComputeValue(std::uint8_t Mode, std::uint8_t Decimals, TTimedValue& Value) const;

protected:
    // The decoration and the unknown-part prefix around a built number text.
    std::string FinishTimedText(const std::string& Text, const TTimedValue& Value,
                                const TStatInfo& Info) const;
};

// The fields of TTimePlayed::CompareTime; a missing time makes the key inexact.
void AppendTimeFields(const TTimePlayed* Time, bool Negate, TRankFields& Key);
// Column comparison with the time-played tie-break.
int CompareStatAggs(const TTimedStatAgg& A, const TTimedStatAgg& B, const TStatInfo& Info);
// The fields of CompareStatAggs for the aggregate.
TRankFields MakeRankFields(const TTimedStatAgg& Agg, const TStatInfo& Info);
// The same into Key, whose storage is reused.
void MakeRankFields(const TTimedStatAgg& Agg, const TStatInfo& Info, TRankFields& Key);
// CompareStatAggs of the aggregates the keys were made of, from the keys where they are exact.
int CompareRankFields(const TRankFields& A, const TRankFields& B, const TTimedStatAgg& AggA,
                      const TTimedStatAgg& AggB, const TStatInfo& Info);

// Minutes and games of a player or team, against which per-match and per-90 values are
// computed.
class TTimePlayed : public TTimedStatAgg {
public:
    std::int32_t Minutes = 0;
    std::int32_t GamesKnown = 0;
    std::int32_t GamesUnknown = 0;

    // The minutes-played byte that marks unknown minutes.
    static constexpr std::uint8_t UnknownMinutes = 255;

    TTimePlayed();
    // Takes the games counter (a line-up games counter, for instance) and links it back.
    explicit TTimePlayed(std::unique_ptr<TGamesI> Games);
    ~TTimePlayed() override;

    bool IsEmpty() const override { return GamesKnown == 0; }
    bool IsZero() const override;
    bool IsNonNegative() const override { return true; }
    int Compare(const TStatAgg& Other) const override;
    long double AsFloat() const override { return Minutes; }
    std::string GetValueText() const override { return std::to_string(Minutes); }
    bool HasUnknown() const override { return GamesUnknown > 0; }
    bool IsOutOfRange() const override;

    // Minutes 255 marks unknown minutes played. Inline in StatSums.h, where the games counter
    // is complete: every walk adds a game per appearance.
    inline void AddGame(std::uint8_t Minutes);
    // Sums totals: a count beyond its range marks the time out of range instead of raising.
    void Add(const TTimePlayed& Other);
    void Assign(const TTimePlayed& Other);
    void Reset();
    void SetGames(std::int32_t N);

    int CompareGames(const TTimePlayed& Other) const;
    int CompareMinutes(const TTimePlayed& Other) const;
    int CompareTime(const TTimePlayed& Other) const; // games first, then minutes

    TTimePlayed(const TTimePlayed&) = delete;
    TTimePlayed& operator=(const TTimePlayed&) = delete;

    TGamesI& GetGames() const { return *Games; }

private:
    // The plain games counter lives in place: a player holds a time played for each of his
    // sums, and one allocation each made loading a tournament slow. Another kind of counter,
    // such as a line-up's, is taken over from the heap.
    static constexpr std::size_t GamesInPlaceSize = 32;
    alignas(8) unsigned char FGamesInPlace[GamesInPlaceSize];
    TGamesI* Games = nullptr;
    bool FOutOfRange = false; // the minutes or game counts of a total overflowed

    bool IsGamesInPlace() const {
        return static_cast<const void*>(Games) == static_cast<const void*>(FGamesInPlace);
    }
};

// Adds a part into a total. A total beyond the range stays at its limit and is marked out of
// range; the mark stays until the total is reset.
template <class T> void AddToTotal(T& Total, bool& OutOfRange, T Part) {
    if (!__builtin_add_overflow(Total, Part, &Total))
        return;
    OutOfRange = true;
    Total = Part > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// -1, 0 or 1.
template <class T> int CompareValues(const T& A, const T& B) {
    return A < B ? -1 : (B < A ? 1 : 0);
}

// Aggregates compare only with their own kind; anything else is a programming error.
template <class T> const T& AggAs(const TBaseStatAgg& Agg) {
    if (const T* P = dynamic_cast<const T*>(&Agg))
        return *P;
    throw EKVTInternalError();
}
