#pragma once
// Match minutes, minutes played and line-up entries. A minute is one 16-bit word: the low byte
// is the minute (or a reserved word), the high byte the added time. Every comparison that can
// meet an unknown value answers in three-valued logic.

#include <cstdint>
#include <string>

#include "model/Logic.h"
#include "model/ParseOptions.h"

using TMinute = std::uint16_t;

// Minute bytes (low byte) with a meaning of their own.
constexpr std::uint8_t mbMatchStart = 0;
constexpr std::uint8_t mbFirstRegular = 1;
constexpr std::uint8_t mbLastRegular = 240;
constexpr std::uint8_t mbOpenPeriod = 251;
constexpr std::uint8_t mbMatchEnd = 252;
constexpr std::uint8_t mbUnknown = 255;

// Added-time bytes (high byte) of a regular minute.
constexpr std::uint8_t atNone = 0;
constexpr std::uint8_t atMaxAdded = 20;
constexpr std::uint8_t atWholeMinute = 254; // M= : the minute including all its added time
constexpr std::uint8_t atUnknown = 255;     // M+ : added time of an unknown amount

// The high byte of an open-period minute is its number 1..100, or 255 for "some minute".
constexpr std::uint8_t MaxOpenPeriodMinute = 100;

// Reserved words.
constexpr TMinute MatchStartMinute = mbMatchStart;
constexpr TMinute MatchEndMinute = mbMatchEnd;
constexpr TMinute UnknownMinute = mbUnknown;
constexpr TMinute SomeOpenPeriodMinute = mbOpenPeriod | (atUnknown << 8);

constexpr std::uint8_t MinuteByte(TMinute M) {
    return static_cast<std::uint8_t>(M & 0xFF);
}
constexpr std::uint8_t AddedTimeByte(TMinute M) {
    return static_cast<std::uint8_t>(M >> 8);
}

bool IsValidMinute(TMinute M);
// Raises EKVTInternalError for a code that valid data never holds (the unknown minute included).
void CheckMinute(TMinute M);
// The added time is dropped for the start and end words; the result is checked.
TMinute MakeMinute(int Minute, int Added);
TMinute MakeOpenPeriodMinute(int N);

// Raises EKVTInvalidMinute with Text for anything the options do not allow, and for "?":
// only ParseMinuteOrUnknown reads the unknown minute.
TMinute ParseMinute(const std::string& Text, std::uint8_t Options);
TMinute ParseMinuteOrUnknown(const std::string& Text, std::uint8_t Options);

std::string MinuteToTextEx(TMinute M, bool NoApostrophe);
std::string MinuteToTextOrUnknownEx(TMinute M, bool NoApostrophe);
// Without apostrophes, for editing and files; "?" for the unknown minute.
std::string MinuteToText(TMinute M);
// With apostrophes, for views; "?" for the unknown minute.
std::string MinuteToDisplayText(TMinute M);

constexpr bool SameMinute(TMinute A, TMinute B) {
    return A == B;
}
constexpr bool IsUnknownMinute(TMinute M) {
    return MinuteByte(M) == mbUnknown;
}
constexpr bool IsRegularMinute(TMinute M) {
    return MinuteByte(M) >= mbFirstRegular && MinuteByte(M) <= mbLastRegular;
}
constexpr bool IsOpenPeriodMinute(TMinute M) {
    return MinuteByte(M) == mbOpenPeriod;
}
// A known minute whose order against other such minutes is that of its word read as minute
// byte, then added-time byte: neither unknown, nor with added time of an unknown amount or the
// whole added time, nor a start or end word carrying an added-time byte. Between two such
// minutes the three-valued comparisons never answer lUnknown.
constexpr bool IsPlainMinute(TMinute M) {
    const std::uint8_t Byte = MinuteByte(M);
    const std::uint8_t Added = AddedTimeByte(M);
    if (Byte == mbUnknown || Added == atWholeMinute || Added == atUnknown)
        return false;
    return Added == atNone || (Byte != mbMatchStart && Byte != mbMatchEnd);
}
// The order of plain minutes.
constexpr std::uint16_t PlainMinuteKey(TMinute M) {
    return static_cast<std::uint16_t>(MinuteByte(M) << 8 | AddedTimeByte(M));
}
TLogic IsMatchStartMinute3(TMinute M);
TLogic IsMatchEndMinute3(TMinute M);
TLogic IsRegularMinute3(TMinute M);
TLogic IsOpenPeriodMinute3(TMinute M);

// Order of added times within one minute: none < 1..20 < "=", and "+" unknown against others.
TLogic AddedTimeLessOrEqual3(std::uint8_t A, std::uint8_t B);
TLogic AddedTimeLess3(std::uint8_t A, std::uint8_t B);
TLogic AddedTimesEqual3(std::uint8_t A, std::uint8_t B);
TLogic MinutesEqual3(TMinute A, TMinute B);
TLogic MinuteLessOrEqualKnown3(TMinute A, TMinute B);
TLogic MinuteLessKnown3(TMinute A, TMinute B);
TLogic MinuteLessOrEqual3(TMinute A, TMinute B);
TLogic MinuteLess3(TMinute A, TMinute B);
// -1/0/1 by the minute byte, then the added-time byte; for sorting only.
int CompareMinutes(TMinute A, TMinute B);
// Whether M can lie inside a match of the given playing time (255 = unknown).
TLogic MinuteWithinDuration3(TMinute M, std::uint8_t Duration, bool AllowOpen);

// Minutes played: 0..240, 255 unknown.
constexpr std::uint8_t MaxMinutesPlayed = 240;
constexpr std::uint8_t UnknownMinutesPlayed = 255;

std::uint8_t ParseMinutesPlayed(const std::string& Text);
std::uint8_t ParseMinutesPlayedOrUnknown(const std::string& Text, std::uint8_t Options);
std::string MinutesPlayedToText(std::uint8_t B);
std::string MinutesPlayedToTextOrUnknown(std::uint8_t B);
// Raises EKVTInternalError for 241..254.
void CheckMinutesPlayed(std::uint8_t B);
TLogic MinutesPlayedLessOrEqual3(std::uint8_t A, std::uint8_t B);
TLogic MinutesPlayedGreater3(std::uint8_t A, std::uint8_t B);
// B >= A; unknown only when B is.
TLogic MinutesPlayedAtLeast3(std::uint8_t A, std::uint8_t B);
TLogic IsZeroMinutesPlayed3(std::uint8_t B);

// A player's playing-time state in one match.
constexpr std::uint8_t lsUnknown = 0;    // "?"
constexpr std::uint8_t lsStarter = 1;    // "@"
constexpr std::uint8_t lsSubstitute = 2; // came on at Minute ("$" when the minute is unknown)
constexpr std::uint8_t lsUncertain = 3;  // never parsed; counts as unknown in the tests
constexpr std::uint8_t lsDidNotPlay = 4; // "*"

struct TLineUpTime {
    std::uint8_t State = lsUnknown;
    // Meaningful in the substitute states only; the others carry the unknown minute.
    TMinute Minute = UnknownMinute;
    bool operator==(const TLineUpTime&) const = default;
};

// A bad minute raises EKVTInvalidMinute.
TLineUpTime ParseLineUpEntry(const std::string& Text, std::uint8_t Options);
std::string LineUpEntryToText(const TLineUpTime& E);
bool IsLineUpEntryUnknown(const TLineUpTime& E);
TLogic LineUpIsStarter3(const TLineUpTime& E);
TLogic LineUpIsSubstitute3(const TLineUpTime& E);
