#pragma once
// The periods of a match: regular periods, extra-time periods and an open-length period,
// written like "45:45+15!+15!+%".

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Intervals.h"
#include "model/Logic.h"
#include "model/Minutes.h"

constexpr std::uint8_t OpenPeriodLength = 251; // "%": a period whose length is open
constexpr std::uint8_t MaxPeriodLength = 240;
constexpr std::size_t MaxPeriodCount = 7;

constexpr std::uint8_t pkRegular = 0;   // written ":"
constexpr std::uint8_t pkExtraTime = 1; // written "+"

struct TPeriod {
    std::uint8_t Length = 0;
    std::uint8_t Kind = pkRegular;
    bool Flag = false; // written "!" after the length; kept, but no rule reads it
    bool operator==(const TPeriod&) const = default;
};

class TGameStructure {
public:
    TGameStructure() = default;
    bool operator==(const TGameStructure&) const = default;

    // Raises EKVTInvalidGameStructure with Text and leaves the structure unchanged.
    void SetText(const std::string& Text);
    std::string GetText() const;
    bool IsValid() const;

    const std::vector<TPeriod>& GetPeriods() const { return FPeriods; }
    // For the file readers, which check IsValid themselves.
    void SetPeriods(std::vector<TPeriod> Periods);

    // Lengths of the periods before the first extra-time period, open periods not counted.
    std::uint8_t GetRegularLength() const;
    // All timed lengths; 240 as soon as a period of length 0 is met.
    std::uint8_t GetTotalLength() const;
    // The end of the last timed period before the open period (M=, or "<" when the open
    // period comes first); the unknown minute without an open period.
    TMinute GetOpenPeriodStart() const;
    bool HasOpenPeriod() const;
    bool IsPeriodEnd(int Minute) const {
        if (Minute < 0 || Minute > MaxPeriodEndBit)
            return IsLongPeriodEnd(Minute);
        const auto Bit = static_cast<unsigned>(Minute);
        return (FPeriodEnds[Bit / 64] >> (Bit % 64) & 1) != 0;
    }
    bool IsMinutePossible(TMinute M) const;
    // The minute just before M.
    TMinute PrevMinute(TMinute M) const {
        // A regular minute without added time, the minute of nearly every substitution.
        const std::uint8_t Minute = MinuteByte(M);
        if (AddedTimeByte(M) == atNone && Minute > mbFirstRegular && Minute <= mbLastRegular)
            return static_cast<TMinute>((Minute - 1) |
                                        (IsPeriodEnd(Minute - 1) ? atWholeMinute << 8 : 0));
        return OtherPrevMinute(M);
    }
    TLogic DurationFits3(std::uint8_t Duration) const;

    // [<,45=] [46,>] becomes [<,>] in "45:45".
    void JoinTouchingIntervals(TIntervalList& L) const;
    bool HasNoTouchingIntervals(const TIntervalList& L) const;
    bool IsIntervalListValid(const TIntervalList& L) const;

private:
    static constexpr int MaxPeriodEndBit = 255;

    bool Touches(TMinute From, TMinute PrevTo) const;
    TMinute OtherPrevMinute(TMinute M) const;
    bool IsLongPeriodEnd(int Minute) const;
    void UpdatePeriodEnds();

    std::vector<TPeriod> FPeriods;
    // Bit N set: some period ends after N minutes. Follows FPeriods, and is asked for every
    // substitution of a load.
    std::array<std::uint64_t, 4> FPeriodEnds{};
};

// Null for an empty Text; raises EKVTInvalidGameStructure like SetText.
std::unique_ptr<TGameStructure> GameStructureFromText(const std::string& Text);
