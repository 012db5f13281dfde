/*
 * Compares, converts and formats packed dates and times. The three-valued tests treat the unknown
 * date as lUnknown and the open bounds as before or after every date. Conversion to and from
 * std::chrono::sys_days accepts only real days of years 1..9999. TodayPacked reads the local clock
 * unless a test has fixed its answer in gFixedToday.
 */
#include "model/PackedDate.h"

#include <ctime>

#include "model/Conversions.h"
#include "model/Errors.h"
#include "model/StrUtils.h"

namespace {
int CompareNumbers(int A, int B) {
    return A < B ? -1 : (A > B ? 1 : 0);
}

std::optional<TPackedDate> gFixedToday;
} // namespace

// Compares in the order year, month, day. So UnknownDate {0,0,0} sorts before OpenLowerDate
// {0,1,1}, which sorts before every real date, and OpenUpperDate {10000,0,0} sorts after every
// date up to 9999.
int CompareDates(const TPackedDate& A, const TPackedDate& B) {
    if (A.Year != B.Year)
        return CompareNumbers(A.Year, B.Year);
    if (A.Month != B.Month)
        return CompareNumbers(A.Month, B.Month);
    return CompareNumbers(A.Day, B.Day);
}

bool SameDate(const TPackedDate& A, const TPackedDate& B) {
    return A == B;
}

bool IsUnknownDate(const TPackedDate& D) {
    return D == UnknownDate;
}

TLogic IsDateLowerOpen(const TPackedDate& D) {
    if (IsUnknownDate(D))
        return lUnknown;
    return LogicFromBoolean(D == OpenLowerDate);
}

TLogic IsDateUpperOpen(const TPackedDate& D) {
    if (IsUnknownDate(D))
        return lUnknown;
    return LogicFromBoolean(D == OpenUpperDate);
}

TPackedDate TodayPacked() {
    if (gFixedToday)
        return *gFixedToday;
    std::time_t Now = std::time(nullptr);
    // localtime_r fills this local struct rather than a shared one. tm_year counts from 1900 and
    // tm_mon from 0, hence the adjustments below.
    std::tm Local{};
    if (localtime_r(&Now, &Local) == nullptr)
        throw EKVTInternalError();
    return TPackedDate{static_cast<std::uint16_t>(Local.tm_year + 1900),
                       static_cast<std::uint8_t>(Local.tm_mon + 1),
                       static_cast<std::uint8_t>(Local.tm_mday)};
}

void SetTodayForTesting(std::optional<TPackedDate> Today) {
    gFixedToday = Today;
}

TCalendarDate PackedDateToDateTime(const TPackedDate& D) {
    std::chrono::year_month_day Ymd{std::chrono::year(D.Year), std::chrono::month(D.Month),
                                    std::chrono::day(D.Day)};
    // ok() rejects impossible days such as 31.04 or 29.02 of a non-leap year. The year bounds
    // reject the unknown date and both open dates.
    if (D.Year < 1 || D.Year > 9999 || !Ymd.ok())
        throw EKVTConvertError();
    return TCalendarDate(Ymd);
}

TPackedDate DateTimeToPackedDate(TCalendarDate D) {
    std::chrono::year_month_day Ymd(D);
    int Year = static_cast<int>(Ymd.year());
    if (Year < 1 || Year > 9999)
        throw EKVTConvertError();
    return TPackedDate{static_cast<std::uint16_t>(Year),
                       static_cast<std::uint8_t>(static_cast<unsigned>(Ymd.month())),
                       static_cast<std::uint8_t>(static_cast<unsigned>(Ymd.day()))};
}

namespace {
std::string Two(unsigned N) {
    return PadLeftZeros(std::to_string(N), 2);
}

// The unknown date has no case here and would print as "00.00.0"; the OrUnknown forms test for it
// first. The short form keeps the last two year digits, so 2005 gives "05".
std::string FormatDate(const TPackedDate& D, bool Short) {
    if (D == OpenLowerDate)
        return "<";
    if (D == OpenUpperDate)
        return ">";
    std::string Year = Short ? Two(D.Year % 100) : std::to_string(D.Year);
    return Two(D.Day) + "." + Two(D.Month) + "." + Year;
}
} // namespace

std::string DateToText(const TPackedDate& D) {
    return FormatDate(D, false);
}

std::string ShortDateToText(const TPackedDate& D) {
    return FormatDate(D, true);
}

std::string DateToTextOrUnknown(const TPackedDate& D) {
    return IsUnknownDate(D) ? "?" : DateToText(D);
}

std::string ShortDateToTextOrUnknown(const TPackedDate& D) {
    return IsUnknownDate(D) ? "?" : ShortDateToText(D);
}

TLogic DatesEqual(const TPackedDate& A, const TPackedDate& B) {
    if (IsUnknownDate(A) || IsUnknownDate(B))
        return lUnknown;
    return LogicFromBoolean(A == B);
}

TLogic DateNotAfter(const TPackedDate& A, const TPackedDate& B) {
    if (IsUnknownDate(A) || IsUnknownDate(B))
        return lUnknown;
    return LogicFromBoolean(CompareDates(A, B) <= 0);
}

TLogic DateAtMost(const TPackedDate& A, const TPackedDate& B) {
    // The open-bound terms let "<" as A or ">" as B settle the answer even when the other date is
    // unknown, where DateNotAfter alone gives lUnknown.
    return LogicOr3(IsDateLowerOpen(A), IsDateUpperOpen(B), DateNotAfter(A, B));
}

TLogic DateInRange(const TPackedDate& D, const TPackedDate& From, const TPackedDate& To) {
    TLogic Result = LogicAnd(DateAtMost(From, D), DateAtMost(D, To));
    LogicRaise(LogicOr(DatesEqual(D, From), DatesEqual(D, To)), Result);
    return Result;
}

TPackedTime ParseTime(const std::string& Text) {
    try {
        std::size_t Sep = std::string::npos;
        // Separators are tried in the order ':', '.', '-', and the first one present splits the
        // hour from the minute: "9.30" gives 9:30.
        for (char C : {':', '.', '-'}) {
            Sep = Text.find(C);
            if (Sep != std::string::npos)
                break;
        }
        if (Sep == std::string::npos)
            return TPackedTime{StrToByteInRange(Text, 0, 23), 0};
        return TPackedTime{StrToByteInRange(Text.substr(0, Sep), 0, 23),
                           StrToByteInRange(Text.substr(Sep + 1), 0, 59)};
    } catch (...) {
        throw EKVTInvalidTime(Text);
    }
}

TPackedTime ParseTimeOrUnknown(const std::string& Text, std::uint8_t Flags) {
    if ((Flags & 1) && Text == "?")
        return UnknownTime;
    return ParseTime(Text);
}

std::string TimeToText(const TPackedTime& T) {
    return std::to_string(T.Hour) + ":" + Two(T.Minute);
}

std::string TimeToTextOrUnknown(const TPackedTime& T) {
    return IsUnknownTime(T) ? "?" : TimeToText(T);
}

void CheckTime(const TPackedTime& T) {
    // UnknownTime (255, 255) fails this check, so test IsUnknownTime first.
    if (T.Hour > 23 || T.Minute > 59)
        throw EKVTInternalError();
}

// UnknownTime sorts after every valid time because its hour, 255, is above 23.
int CompareTimes(const TPackedTime& A, const TPackedTime& B) {
    if (A.Hour != B.Hour)
        return CompareNumbers(A.Hour, B.Hour);
    return CompareNumbers(A.Minute, B.Minute);
}

bool IsUnknownTime(const TPackedTime& T) {
    return T == UnknownTime;
}

TPackedDateTime MakePackedDateTime(const TPackedDate& Date, const TPackedTime& Time) {
    return TPackedDateTime{Date, Time};
}

std::string DateTimeToText(const TPackedDateTime& DT) {
    // A known time is dropped when the date is unknown.
    if (IsUnknownDate(DT.Date))
        return std::string();
    std::string S = DateToText(DT.Date);
    if (!IsUnknownTime(DT.Time))
        S += "   " + TimeToText(DT.Time);
    return S;
}
