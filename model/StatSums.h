#pragma once
// The concrete statistic aggregates: counters, composites derived from two counters,
// aggregates of values recorded per match, the holder of a formula value, and the team and
// tournament summaries; plus the text forms of in-match statistic values.

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "model/Checked.h"
#include "model/StatAgg.h"

class TBaseStatSum : public TTimedStatAgg {
public:
    using TTimedStatAgg::TTimedStatAgg;

    bool IsEmpty() const override;

    virtual void Reset() = 0;
    // Sums totals over rows or files: beyond the range the sum is marked, not raised.
    virtual void Add(const TBaseStatSum& Other) = 0;
    virtual void Assign(const TBaseStatSum& Other) = 0;
};

class TBaseStatSumI : public TBaseStatSum {
public:
    using TBaseStatSum::TBaseStatSum;

    virtual std::int32_t GetValue() const = 0;

    bool IsZero() const override { return GetValue() == 0; }
    bool IsNonNegative() const override { return GetValue() >= 0; }
    int Compare(const TStatAgg& Other) const override;
    long double AsFloat() const override { return GetValue(); }
    std::string GetValueText() const override { return std::to_string(GetValue()); }
};

class TStatSumI : public TBaseStatSumI {
public:
    std::int32_t Value = 0;
    bool OutOfRange = false;

    using TBaseStatSumI::TBaseStatSumI;

    std::int32_t GetValue() const override { return Value; }
    bool IsOutOfRange() const override { return OutOfRange; }
    void Reset() override {
        Value = 0;
        OutOfRange = false;
    }
    void Add(const TBaseStatSum& Other) override;
    void Assign(const TBaseStatSum& Other) override;

    // The counts of a walk stay checked: one tournament never comes near the range.
    void Inc() { Value = CheckedAdd(Value, 1); }
    void AddValue(std::int32_t N) { Value = CheckedAdd(Value, N); }
    void SetValue(std::int32_t N) {
        Value = N;
        OutOfRange = false;
    }
};

// Created without a link; the owning TTimePlayed links it.
class TGamesI : public TStatSumI {
public:
    TGamesI() : TStatSumI(nullptr) {}
};

void TTimePlayed::AddGame(std::uint8_t Minutes) {
    Games->Inc();
    if (Minutes == UnknownMinutes) {
        GamesUnknown = CheckedAdd(GamesUnknown, 1);
        return;
    }
    this->Minutes = CheckedAdd(this->Minutes, static_cast<std::int32_t>(Minutes));
    GamesKnown = CheckedAdd(GamesKnown, 1);
}

// All appearances, with the starting line-up games shown and compared alongside.
class TLineUpGamesI : public TGamesI {
public:
    const TBaseStatSumI* StartingGames; // not owned

    explicit TLineUpGamesI(const TBaseStatSumI* StartingGames) : StartingGames(StartingGames) {}

    int Compare(const TStatAgg& Other) const override;
    int CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const override;
    void AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const override;
    std::string BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const override;
};

class TGoalSumI : public TStatSumI {
public:
    const TBaseStatSumI* PenaltyGoals; // not owned

    TGoalSumI(TTimePlayed* TimePlayed, const TBaseStatSumI* PenaltyGoals)
        : TStatSumI(TimePlayed), PenaltyGoals(PenaltyGoals) {}

    int Compare(const TStatAgg& Other) const override;
    int CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const override;
    void AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const override;
    std::string BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const override;
};

class TCorrectionSumI : public TStatSumI {
public:
    using TStatSumI::TStatSumI;
    bool IsAlwaysSigned() const override { return true; }
};

// A value derived from two linked counters; adding or assigning it does nothing. Two totals
// near the range can combine beyond it: the value then stays at its limit and is out of range.
class TCompositeI : public TBaseStatSumI {
public:
    const TBaseStatSumI* A; // not owned
    const TBaseStatSumI* B; // not owned

    TCompositeI(TTimePlayed* TimePlayed, const TBaseStatSumI* A, const TBaseStatSumI* B)
        : TBaseStatSumI(TimePlayed), A(A), B(B) {}

    std::int32_t GetValue() const final;
    bool IsOutOfRange() const override;
    void Reset() override {}
    void Add(const TBaseStatSum&) override {}
    void Assign(const TBaseStatSum&) override {}

protected:
    // The value of the two parts, wide enough for any two of them.
    virtual std::int64_t WideValue() const = 0;
    std::int64_t PartSum() const { return std::int64_t{A->GetValue()} + B->GetValue(); }
    std::int64_t PartDifference() const { return std::int64_t{A->GetValue()} - B->GetValue(); }
    bool PartsHaveUnknown() const { return A->HasUnknown() || B->HasUnknown(); }
};

// Goals + assists.
class TPointsI : public TCompositeI {
public:
    using TCompositeI::TCompositeI;
    bool HasUnknown() const override { return PartsHaveUnknown(); }
    int Compare(const TStatAgg& Other) const override;
    int CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const override;
    void AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const override;
    std::string BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const override;

protected:
    std::int64_t WideValue() const override;
};

// Goals - penalty goals.
class TGoalsFromPlayI : public TCompositeI {
public:
    using TCompositeI::TCompositeI;

protected:
    std::int64_t WideValue() const override;
};

// Yellow + red cards.
class TBookingsI : public TCompositeI {
public:
    using TCompositeI::TCompositeI;
    bool HasUnknown() const override { return PartsHaveUnknown(); }
    int Compare(const TStatAgg& Other) const override;
    int CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const override;
    void AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const override;
    std::string GetTimedText(const TStatInfo& Info) const override;

protected:
    std::int64_t WideValue() const override;
};

// Penalty goals + penalties missed.
class TPenaltiesI : public TCompositeI {
public:
    using TCompositeI::TCompositeI;

protected:
    std::int64_t WideValue() const override;
};

// Plus - minus, or goals scored - goals conceded.
class TPlusMinusI : public TCompositeI {
public:
    using TCompositeI::TCompositeI;
    bool IsEmpty() const override;
    bool HasUnknown() const override { return PartsHaveUnknown(); }
    bool IsAlwaysSigned() const override { return true; }
    std::string BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const override;

protected:
    std::int64_t WideValue() const override;
};

// Penalties missed + penalties gained.
class TAdditionalI : public TCompositeI {
public:
    using TCompositeI::TCompositeI;
    bool HasUnknown() const override { return PartsHaveUnknown(); }
    std::string GetTimedText(const TStatInfo& Info) const override;

protected:
    std::int64_t WideValue() const override;
};

// Table points + points correction.
class TTablePointsI : public TCompositeI {
public:
    using TCompositeI::TCompositeI;
    bool HasUnknown() const override { return PartsHaveUnknown(); }
    std::string BuildTimedText(const TTimedValue& Value, const TStatInfo& Info) const override;

protected:
    std::int64_t WideValue() const override;
};

class TBaseStatSumW : public TBaseStatSum {
public:
    using TBaseStatSum::TBaseStatSum;

    virtual long double GetValue() const = 0;

    bool IsZero() const override { return GetValue() == 0; }
    bool IsNonNegative() const override { return GetValue() >= 0; }
    int Compare(const TStatAgg& Other) const override;
    long double AsFloat() const override { return GetValue(); }
    std::string GetValueText() const override;
};

class TStatSumW : public TBaseStatSumW {
public:
    long double Value = 0;

    using TBaseStatSumW::TBaseStatSumW;

    long double GetValue() const override { return Value; }
    void Reset() override { Value = 0; }
    void Add(const TBaseStatSum& Other) override;
    void Assign(const TBaseStatSum& Other) override;
    void AddValue(long double X) { Value += X; }
};

class TCompositeW : public TBaseStatSumW {
public:
    const TBaseStatSumW* A; // not owned
    const TBaseStatSumW* B; // not owned

    TCompositeW(TTimePlayed* TimePlayed, const TBaseStatSumW* A, const TBaseStatSumW* B)
        : TBaseStatSumW(TimePlayed), A(A), B(B) {}

    void Reset() override {}
    void Add(const TBaseStatSum&) override {}
    void Assign(const TBaseStatSum&) override {}
};

// Weighted goals + weighted assists.
class TPointsW : public TCompositeW {
public:
    using TCompositeW::TCompositeW;
    long double GetValue() const override { return A->GetValue() + B->GetValue(); }
    int Compare(const TStatAgg& Other) const override;
    int CompareTimed(const TTimedStatAgg& Other, const TStatInfo& Info) const override;
    void AppendTimedFields(const TStatInfo& Info, bool Negate, TRankFields& Key) const override;
};

// Weighted plus - weighted minus.
class TPlusMinusW : public TCompositeW {
public:
    using TCompositeW::TCompositeW;
    long double GetValue() const override { return A->GetValue() - B->GetValue(); }
    bool IsAlwaysSigned() const override { return true; }
};

// A value recorded per match: per-match and per-90 values divide by the games (and their
// minutes) in which a value was actually recorded.
class TArtificialStatAgg : public TTimedStatAgg {
public:
    TTimePlayed OwnTime;

    explicit TArtificialStatAgg(TTimePlayed* TimePlayed) : TTimedStatAgg(TimePlayed) {}

    const TTimePlayed* GetTimePlayed() const override { return &OwnTime; }
    std::string DecorateText(const std::string& Text, std::uint8_t Flags) const override;
    std::string GetGamesText() const override;
    std::string GetMinutesText() const override;

    std::string OwnGamesSuffix() const;
    std::string OwnMinutesSuffix() const;
};

// Unknown and star markers of in-match statistic values.
constexpr std::uint8_t StatValue8Unknown = 255;
constexpr std::uint8_t StatValue8Star = 254;
constexpr std::int16_t StatValue16Unknown = -1;
constexpr std::int16_t StatValue16Star = -2;
constexpr std::int32_t StatValue32Unknown = -1;
constexpr std::int32_t StatValue32Star = -2;

class TStatValueSum : public TArtificialStatAgg {
public:
    // Wide enough for sums over many tournaments: a season's attendance alone can pass ten
    // million, and one recorded value two thousand million.
    std::int64_t Sum = 0;
    std::int32_t UnknownCount = 0; // entries "?"
    std::int32_t StarCount = 0;    // entries "*"
    std::uint8_t HalfUnits = 0;    // 1: stored values are half units
    bool OutOfRange = false;

    using TArtificialStatAgg::TArtificialStatAgg;

    bool IsEmpty() const override;
    bool IsZero() const override { return Sum == 0; }
    bool IsNonNegative() const override { return Sum >= 0; }
    int Compare(const TStatAgg& Other) const override;
    long double AsFloat() const override;
    std::string GetValueText() const override;
    bool HasUnknown() const override { return UnknownCount > 0; }
    bool IsOutOfRange() const override { return OutOfRange; }

    void Reset(std::uint8_t HalfUnits);
    bool HasEntries() const;
    // Sums totals: beyond the range the sum is marked, not raised.
    void Add(const TStatValueSum& Other);
    void Assign(const TStatValueSum& Other);
    // A recorded value adds a game of the given minutes (255 unknown) to the own time.
    void AddValue8(std::uint8_t Value, std::uint8_t Minutes) {
        if (Value == StatValue8Unknown)
            UnknownCount = CheckedAdd(UnknownCount, 1);
        else if (Value == StatValue8Star)
            StarCount = CheckedAdd(StarCount, 1);
        else
            AddRecorded(Value, Minutes);
    }
    void AddValue16(std::int16_t Value, std::uint8_t Minutes);
    void AddValue32(std::int32_t Value, std::uint8_t Minutes);

private:
    void AddRecorded(std::int64_t Value, std::uint8_t Minutes) {
        Sum = CheckedAdd<std::int64_t>(Sum, Value);
        OwnTime.AddGame(Minutes);
    }
};

// The class tells which width feeds the sum.
class TStatValue8Sum : public TStatValueSum {
public:
    using TStatValueSum::TStatValueSum;
};

class TStatValue16Sum : public TStatValueSum {
public:
    using TStatValueSum::TStatValueSum;
};

class TStatValue32Sum : public TStatValueSum {
public:
    using TStatValueSum::TStatValueSum;
};

// Empty, integer or floating point.
using TAggVariant = std::variant<std::monostate, std::int64_t, long double>;

class TVariantAgg : public TArtificialStatAgg {
public:
    TAggVariant Value;
    bool Unknown = false;

    using TArtificialStatAgg::TArtificialStatAgg;

    bool IsEmpty() const override { return !IsNumeric(); }
    bool IsZero() const override { return IsNumeric() && AsFloat() == 0; }
    bool IsNonNegative() const override { return IsNumeric() && AsFloat() >= 0; }
    int Compare(const TStatAgg& Other) const override;
    long double AsFloat() const override;
    std::string GetValueText() const override;
    bool HasUnknown() const override { return Unknown; }

    void Reset();
    void SetValue(const TAggVariant& Value, bool HasUnknown);
    void AddTime(const TTimePlayed& Time) { OwnTime.Add(Time); }
    bool IsNumeric() const { return !std::holds_alternative<std::monostate>(Value); }
};

class TPlayerFormula : public TVariantAgg {
public:
    using TVariantAgg::Reset;
    using TVariantAgg::TVariantAgg;

    // AlwaysSigned: the formula's option to show a plus sign before positive values.
    void Reset(bool AlwaysSigned);
    bool IsAlwaysSigned() const override { return AlwaysSigned; }

private:
    bool AlwaysSigned = false;
};

// A team's results.
class TTeamSummary : public TStatAggContainer {
public:
    TTimePlayed Games;
    TStatSumI Wins{&Games};
    TStatSumI Draws{&Games};
    TStatSumI Losses{&Games};
    TStatSumI Points{&Games};
    TStatSumI GoalsScored{&Games};
    TStatSumI GoalsConceded{&Games};
    TStatSumI AwayGoals{&Games};
    TPlusMinusI GoalDifference{&Games, &GoalsScored, &GoalsConceded};

    std::string GetText(std::uint8_t Flags) const override;
    bool IsEmpty() const override { return Games.IsZero(); }

    void Reset();
    // Result: 1 win, 3 loss, anything else a draw. Points are left to the table processor.
    void AddMatch(std::uint8_t Minutes, std::uint8_t IsAway, std::uint8_t Result,
                  std::uint8_t Scored, std::uint8_t Conceded);
    void Add(const TTeamSummary& Other);
    // The totals of a table entered by hand, at the widths its file keeps them.
    void SetTotals(std::uint16_t Games, std::uint16_t Wins, std::uint16_t Draws,
                   std::uint16_t Losses, std::int16_t Points, std::uint16_t GoalsScored,
                   std::uint16_t GoalsConceded);
};

// TTournamentSummary lives with the event and line-up interfaces it holds
// (stats/EventInterfaces.h).

// Short (second) form of a label text, used by the bookings text: the second alternative of
// the active text manager's text, unless a lookup of its own was installed.
using TShortLabelFunc = std::string (*)(const std::string& Key);
void SetShortLabelFunc(TShortLabelFunc Func);
std::string ShortLabelText(const std::string& Key);

// In-match statistic values: 8-bit 0..249, 16-bit 0..59999 (read unsigned), 32-bit
// 0..1999999999. Half-unit values are entered and shown with one decimal and stored doubled.
// Flags bit 0 accepts "?", bit 1 accepts "*"; anything else invalid raises
// EKVTInvalidStatValue.
std::uint8_t ParseStatValue8(const std::string& Text, std::uint8_t HalfUnits, std::uint8_t Flags);
std::int16_t ParseStatValue16(const std::string& Text, std::uint8_t HalfUnits, std::uint8_t Flags);
std::int32_t ParseStatValue32(const std::string& Text, std::uint8_t HalfUnits, std::uint8_t Flags);
std::string FormatStatValue8(std::uint8_t Value, std::uint8_t HalfUnits);
std::string FormatStatValue16(std::int16_t Value, std::uint8_t HalfUnits);
std::string FormatStatValue32(std::int32_t Value, std::uint8_t HalfUnits);
inline bool IsUnknownStatValue8(std::uint8_t Value) {
    return Value == StatValue8Unknown;
}
inline bool IsUnknownStatValue16(std::int16_t Value) {
    return Value == StatValue16Unknown;
}
inline bool IsUnknownStatValue32(std::int32_t Value) {
    return Value == StatValue32Unknown;
}
// A row of the match sheet's information grid: caption, value and two empty cells.
void SetStatValueCells(const std::string& Caption, std::int32_t Value, std::uint8_t HalfUnits,
                       std::array<std::string, 4>& Cells);
