/*
 * Checks the packed date and time values: their stored word layout, long and short texts, and the
 * special open-lower, open-upper and unknown dates. It also covers three-valued comparisons and
 * range tests, conversion to and from calendar time, and the fixed today used by tests. Times
 * parse from hour and minute texts and compare and print on their own; date-times combine the two
 * and print only the parts that are known.
 */
#include <gtest/gtest.h>

#include "model/Errors.h"
#include "model/PackedDate.h"

namespace {
// Narrows plain ints to the packed fields; the cases keep them in range, with years up to 9999.
constexpr TPackedDate Date(int Year, int Month, int Day) {
    return TPackedDate{static_cast<std::uint16_t>(Year), static_cast<std::uint8_t>(Month),
                       static_cast<std::uint8_t>(Day)};
}
} // namespace

TEST(PackedDate, StoredWordsPutYearAndHourInTheLowPart) {
    // The word holds the day in the top byte, the month in the next byte and the year in the low
    // 16 bits, so 5, 9 and 2004 (0x07D4) give 0x050907D4. A time word puts the hour in the low
    // byte, so 9:05 is 0x0509.
    EXPECT_EQ(Date(2004, 9, 5).ToWord(), 0x050907D4u);
    EXPECT_EQ(TPackedDate::FromWord(0x050907D4u), Date(2004, 9, 5));
    // The open upper bound is stored as year 10000 with day and month 0, and the open lower bound
    // as year 0 on 1 January.
    EXPECT_EQ(OpenUpperDate.ToWord(), 10000u);
    EXPECT_EQ(OpenLowerDate.ToWord(), 0x01010000u);
    EXPECT_EQ((TPackedTime{9, 5}).ToWord(), 0x0509);
    // The all-ones time word reads back as the unknown time.
    EXPECT_EQ(TPackedTime::FromWord(0xFFFF), UnknownTime);
}

TEST(PackedDate, TextsOfDatesAndSpecialValues) {
    struct Case {
        TPackedDate D;
        const char* Long;
        const char* Short;
        const char* LongOrUnknown;
    } Cases[] = {
        {Date(2004, 9, 5), "05.09.2004", "05.09.04", "05.09.2004"},
        {Date(987, 12, 31), "31.12.987", "31.12.87", "31.12.987"},
        {Date(2100, 1, 1), "01.01.2100", "01.01.00", "01.01.2100"},
        {OpenLowerDate, "<", "<", "<"},
        {OpenUpperDate, ">", ">", ">"},
    };
    // Short texts keep the year's last two digits, so 987 prints "87" and 2100 prints "00". The
    // open bounds print "<" and ">" in every form.
    for (const Case& C : Cases) {
        EXPECT_EQ(DateToText(C.D), C.Long);
        EXPECT_EQ(ShortDateToText(C.D), C.Short);
        EXPECT_EQ(DateToTextOrUnknown(C.D), C.LongOrUnknown);
    }
    EXPECT_EQ(DateToTextOrUnknown(UnknownDate), "?");
    EXPECT_EQ(ShortDateToTextOrUnknown(UnknownDate), "?");
}

TEST(PackedDate, ComparisonsAnswerUnknownForTheUnknownDate) {
    const TPackedDate A = Date(2004, 9, 5), B = Date(2004, 10, 1), U = UnknownDate;
    const TPackedDate Lo = OpenLowerDate, Hi = OpenUpperDate;
    EXPECT_EQ(CompareDates(A, B), -1);
    EXPECT_EQ(CompareDates(Date(2005, 1, 1), B), 1);
    EXPECT_EQ(CompareDates(Date(2004, 9, 6), A), 1);
    EXPECT_EQ(CompareDates(A, A), 0);
    // Asking whether the unknown date is an open lower bound gives lUnknown, not lFalse.
    EXPECT_EQ(IsDateLowerOpen(U), lUnknown);
    EXPECT_EQ(IsDateUpperOpen(Hi), lTrue);
    EXPECT_EQ(IsDateUpperOpen(A), lFalse);

    struct Case {
        TPackedDate X, Y;
        TLogic Equal, NotAfter, AtMost;
    } Cases[] = {
        {A, B, lFalse, lTrue, lTrue},         {B, A, lFalse, lFalse, lFalse},
        {A, A, lTrue, lTrue, lTrue},          {U, A, lUnknown, lUnknown, lUnknown},
        {A, U, lUnknown, lUnknown, lUnknown}, {Lo, U, lUnknown, lUnknown, lTrue},
        {U, Hi, lUnknown, lUnknown, lTrue},   {Hi, Lo, lFalse, lFalse, lFalse},
    };
    // Per the cases, DatesEqual and DateNotAfter answer unknown whenever the unknown date takes
    // part. DateAtMost still answers true for the open lower date before an unknown date, or an
    // unknown date before the open upper date.
    for (const Case& C : Cases) {
        SCOPED_TRACE(DateToText(C.X) + " " + DateToText(C.Y));
        EXPECT_EQ(DatesEqual(C.X, C.Y), C.Equal);
        EXPECT_EQ(DateNotAfter(C.X, C.Y), C.NotAfter);
        EXPECT_EQ(DateAtMost(C.X, C.Y), C.AtMost);
    }
}

TEST(PackedDate, RangeTestsHonourOpenBoundsAndEndpoints) {
    const TPackedDate A = Date(2004, 9, 5), B = Date(2004, 10, 1), C = Date(2004, 11, 1);
    const TPackedDate U = UnknownDate, Lo = OpenLowerDate, Hi = OpenUpperDate;
    struct Case {
        TPackedDate D, From, To;
        TLogic In;
    } Cases[] = {
        {B, A, C, lTrue},    {A, B, C, lFalse},   {B, Lo, Hi, lTrue},
        {U, Lo, Hi, lTrue},  {U, A, C, lUnknown}, {B, U, C, lUnknown},
        {B, A, U, lUnknown}, {C, C, A, lTrue}, // equal to From though From > To
        {A, C, A, lTrue},    {C, Lo, B, lFalse},
    };
    // Per the cases, open From and To bounds admit every date, even the unknown one. Any other
    // unknown bound or date gives lUnknown. A date equal to an endpoint is in range even when From
    // lies after To.
    for (const Case& X : Cases)
        EXPECT_EQ(DateInRange(X.D, X.From, X.To), X.In)
            << DateToText(X.D) << " in " << DateToText(X.From) << ".." << DateToText(X.To);
}

TEST(PackedDate, CalendarConversionRoundTripsAndRefusesSpecialDates) {
    // The leap day and the first and last representable dates survive a round trip.
    for (TPackedDate D : {Date(2004, 2, 29), Date(1, 1, 1), Date(9999, 12, 31)})
        EXPECT_EQ(DateTimeToPackedDate(PackedDateToDateTime(D)), D) << DateToText(D);
    // 2004 is a leap year, so 28 February to 1 March spans two days.
    EXPECT_EQ(PackedDateToDateTime(Date(2004, 3, 1)) - PackedDateToDateTime(Date(2004, 2, 28)),
              std::chrono::days(2));
    // Special dates and impossible calendar dates such as 29.2.2003, month 13 and 31 April cannot
    // convert and throw.
    for (TPackedDate D : {UnknownDate, OpenLowerDate, OpenUpperDate, Date(2003, 2, 29),
                          Date(2004, 13, 1), Date(2004, 4, 31)})
        EXPECT_THROW(PackedDateToDateTime(D), EKVTConvertError) << DateToText(D);
}

TEST(PackedDate, TodayCanBeFixed) {
    SetTodayForTesting(Date(2004, 9, 5));
    EXPECT_EQ(TodayPacked(), Date(2004, 9, 5));
    // With the fixed date cleared, today comes from the clock and must still be a convertible
    // date.
    SetTodayForTesting(std::nullopt);
    TPackedDate Now = TodayPacked();
    EXPECT_NO_THROW(PackedDateToDateTime(Now));
}

TEST(PackedTime, ParsesTheThreeSeparatorsAndABareHour) {
    struct Case {
        const char* Text;
        int Hour, Minute;
    } Good[] = {{"20:45", 20, 45}, {"20.45", 20, 45}, {"20-45", 20, 45}, {"20", 20, 0},
                {"0:00", 0, 0},    {"23:59", 23, 59}, {"9:5", 9, 5}};
    // Per these lists, hours run 0 to 23 and minutes 0 to 59, and the separator is ":", "." or
    // "-". A bare hour means minute 0. A missing part, an extra part or a sign is rejected with
    // the whole text in Param1.
    for (const Case& C : Good)
        EXPECT_EQ(ParseTime(C.Text), (TPackedTime{static_cast<std::uint8_t>(C.Hour),
                                                  static_cast<std::uint8_t>(C.Minute)}))
            << C.Text;
    for (const char* Bad :
         {"24:00", "20:60", "?", "", ":30", "20:", "20:45:10", "-1", "a:b", "300", "20.4.5"}) {
        try {
            ParseTime(Bad);
            ADD_FAILURE() << Bad;
        } catch (const EKVTInvalidTime& E) {
            EXPECT_EQ(E.LText().Param1, Bad);
        }
    }
    // A second argument of 1 allows "?" as the unknown time; with 0, "?" is refused.
    EXPECT_EQ(ParseTimeOrUnknown("?", 1), UnknownTime);
    EXPECT_THROW(ParseTimeOrUnknown("?", 0), EKVTInvalidTime);
    EXPECT_EQ(ParseTimeOrUnknown("7", 1), (TPackedTime{7, 0}));
}

TEST(PackedTime, TextsChecksAndComparison) {
    // The hour is printed unpadded and the minute with two digits.
    EXPECT_EQ(TimeToText({9, 5}), "9:05");
    EXPECT_EQ(TimeToText({20, 45}), "20:45");
    EXPECT_EQ(TimeToTextOrUnknown(UnknownTime), "?");
    EXPECT_EQ(TimeToTextOrUnknown({0, 0}), "0:00");
    EXPECT_NO_THROW(CheckTime({23, 59}));
    EXPECT_THROW(CheckTime({24, 0}), EKVTInternalError);
    EXPECT_THROW(CheckTime({0, 60}), EKVTInternalError);
    EXPECT_EQ(CompareTimes({9, 59}, {10, 0}), -1);
    EXPECT_EQ(CompareTimes({10, 1}, {10, 0}), 1);
    EXPECT_EQ(CompareTimes({10, 1}, {10, 1}), 0);
}

TEST(PackedDateTime, TextLeavesOutWhatIsUnknown) {
    // Three spaces separate the date and the time. An unknown time drops the time, and an unknown
    // date gives an empty text even with a known time.
    EXPECT_EQ(DateTimeToText(MakePackedDateTime(Date(2004, 9, 5), {20, 45})),
              "05.09.2004   20:45");
    EXPECT_EQ(DateTimeToText(MakePackedDateTime(Date(2004, 9, 5), UnknownTime)), "05.09.2004");
    EXPECT_EQ(DateTimeToText(MakePackedDateTime(UnknownDate, {20, 45})), "");
}
