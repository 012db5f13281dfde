#pragma once
// Packed dates and times as the data file stores them, with their unknown and open values.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "model/Logic.h"

struct TPackedDate {
    std::uint16_t Year = 0;
    std::uint8_t Month = 0;
    std::uint8_t Day = 0;

    // The stored word: year in the low word, then the month byte, the day in the high byte.
    constexpr std::uint32_t ToWord() const {
        return Year | (std::uint32_t{Month} << 16) | (std::uint32_t{Day} << 24);
    }
    static constexpr TPackedDate FromWord(std::uint32_t W) {
        return TPackedDate{static_cast<std::uint16_t>(W & 0xFFFF),
                           static_cast<std::uint8_t>((W >> 16) & 0xFF),
                           static_cast<std::uint8_t>(W >> 24)};
    }
    friend constexpr bool operator==(const TPackedDate&, const TPackedDate&) = default;
};

constexpr TPackedDate UnknownDate{0, 0, 0};       // "?"
constexpr TPackedDate OpenLowerDate{0, 1, 1};     // "<": before every date
constexpr TPackedDate OpenUpperDate{10000, 0, 0}; // ">": after every date

struct TPackedTime {
    std::uint8_t Hour = 0;
    std::uint8_t Minute = 0;

    // The stored word: hour in the low byte, minute in the high byte.
    constexpr std::uint16_t ToWord() const {
        return static_cast<std::uint16_t>(Hour | (Minute << 8));
    }
    static constexpr TPackedTime FromWord(std::uint16_t W) {
        return TPackedTime{static_cast<std::uint8_t>(W & 0xFF), static_cast<std::uint8_t>(W >> 8)};
    }
    friend constexpr bool operator==(const TPackedTime&, const TPackedTime&) = default;
};

constexpr TPackedTime UnknownTime{255, 255}; // "?"

struct TPackedDateTime {
    TPackedDate Date;
    TPackedTime Time;
};

// Dates.
int CompareDates(const TPackedDate& A, const TPackedDate& B); // -1/0/1
bool SameDate(const TPackedDate& A, const TPackedDate& B);
bool IsUnknownDate(const TPackedDate& D);
TLogic IsDateLowerOpen(const TPackedDate& D); // lUnknown for the unknown date
TLogic IsDateUpperOpen(const TPackedDate& D);

// Today's local date; the only place that reads the clock.
TPackedDate TodayPacked();
// Fixes what TodayPacked answers (tests); std::nullopt returns to the clock.
void SetTodayForTesting(std::optional<TPackedDate> Today);

// The calendar date type of the program: days since 1970-01-01, with day arithmetic and
// exact conversion to and from year, month and day.
using TCalendarDate = std::chrono::sys_days;
// Raises EKVTConvertError for a date that is not a real day of the years 1..9999 (the
// unknown and open dates included).
TCalendarDate PackedDateToDateTime(const TPackedDate& D);
TPackedDate DateTimeToPackedDate(TCalendarDate D);

// "dd.mm.yyyy" (year unpadded); "<" and ">" for the open bounds.
std::string DateToText(const TPackedDate& D);
// "dd.mm.yy"; "<" and ">" for the open bounds.
std::string ShortDateToText(const TPackedDate& D);
std::string DateToTextOrUnknown(const TPackedDate& D);      // "?" for the unknown date
std::string ShortDateToTextOrUnknown(const TPackedDate& D); // "?" for the unknown date

// lUnknown when either date is unknown.
TLogic DatesEqual(const TPackedDate& A, const TPackedDate& B);
TLogic DateNotAfter(const TPackedDate& A, const TPackedDate& B); // A <= B
// A is "<", or B is ">", or A <= B.
TLogic DateAtMost(const TPackedDate& A, const TPackedDate& B);
// From <= D <= To, true whenever D is known to equal From or To.
TLogic DateInRange(const TPackedDate& D, const TPackedDate& From, const TPackedDate& To);

// Times.
// "h:mm", "h.mm", "h-mm" or "h" (minute 0); raises EKVTInvalidTime with the text.
TPackedTime ParseTime(const std::string& Text);
// As ParseTime; "?" gives the unknown time when Flags bit 0 is set.
TPackedTime ParseTimeOrUnknown(const std::string& Text, std::uint8_t Flags);
std::string TimeToText(const TPackedTime& T);          // "9:05"
std::string TimeToTextOrUnknown(const TPackedTime& T); // "?" for the unknown time
// Raises EKVTInternalError for an hour above 23 or a minute above 59.
void CheckTime(const TPackedTime& T);
int CompareTimes(const TPackedTime& A, const TPackedTime& B); // -1/0/1
bool IsUnknownTime(const TPackedTime& T);

TPackedDateTime MakePackedDateTime(const TPackedDate& Date, const TPackedTime& Time);
// Empty for the unknown date; else the date and, when the time is known, three blanks and
// the time.
std::string DateTimeToText(const TPackedDateTime& DT);
