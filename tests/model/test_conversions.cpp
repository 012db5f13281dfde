/*
 * Checks the text-to-number conversions, half-unit values, fixed-point text, three-valued logic
 * and the error text. The conversions accept only decimal digits with an optional single leading
 * plus and throw EKVTConvertError for anything else or any value out of range.
 */
#include <gtest/gtest.h>

#include "model/Conversions.h"
#include "model/Errors.h"
#include "model/Logic.h"

TEST(Conversions, RejectsWhatIsNotAWholeNumberInRange) {
    // Leading blanks, a lone sign, a minus, hex, a decimal point and two signs are all refused.
    for (const char* Bad : {"256", "-1", "1x", "", " 5", "+", "-", "0x10", "1.0", "+-0"})
        EXPECT_THROW(StrToByte(Bad), EKVTConvertError) << Bad;
    EXPECT_EQ(StrToByte("255"), 255);
    EXPECT_EQ(StrToByte("+7"), 7);
    EXPECT_EQ(StrToCardinal("4294967295"), 4294967295u);
    EXPECT_THROW(StrToCardinal("4294967296"), EKVTConvertError);
    EXPECT_THROW(StrToByteInRange("0", 1, 240), EKVTConvertError);
    EXPECT_EQ(StrToByteInRange("240", 1, 240), 240);
}

TEST(Conversions, HalvesAreWholeMultiplesOfAHalf) {
    // Halves bytes store twice the value: "2.5" becomes 5 and "100" becomes 200. "100.5",
    // quarters, negatives, nan, inf and a decimal comma are refused.
    EXPECT_EQ(StrToHalvesByte("2.5"), 5);
    EXPECT_EQ(StrToHalvesByte("100"), 200);
    for (const char* Bad : {"2.25", "100.5", "-0.5", "nan", "inf", "1,5", "", "+-0"})
        EXPECT_THROW(StrToHalvesByte(Bad), EKVTConvertError) << Bad;
    EXPECT_EQ(HalvesByteToStr(5), "2.5");
    // The text always has one decimal, so 6 halves prints as "3.0".
    EXPECT_EQ(HalvesByteToStr(6), "3.0");
    EXPECT_EQ(HalvesCardinalToStr(2000000000u), "1000000000.0");
}

TEST(Conversions, FixedTextRoundsHalfToEvenWithoutLocale) {
    struct Case {
        double Value;
        int Decimals;
        const char* Text;
    } Cases[] = {{2.5, 0, "2"},       {3.5, 0, "4"},      {1.25, 1, "1.2"},
                 {-0.001, 2, "0.00"}, {12.0, 2, "12.00"}, {-1.5, 0, "-2"}};
    for (const Case& C : Cases)
        EXPECT_EQ(FloatToFixed(C.Value, C.Decimals), C.Text) << C.Value;
}

TEST(Logic, UnknownSurvivesNotAndLosesToSureAnswers) {
    // Not keeps lUnknown. With And and Or, a sure lFalse decides And and a sure lTrue decides Or;
    // otherwise lUnknown stays.
    EXPECT_EQ(LogicNot(lUnknown), lUnknown);
    EXPECT_EQ(LogicNot(lTrue), lFalse);
    EXPECT_EQ(LogicAnd(lUnknown, lFalse), lFalse);
    EXPECT_EQ(LogicOr(lUnknown, lTrue), lTrue);
    EXPECT_EQ(LogicAnd3(lTrue, lUnknown, lTrue), lUnknown);
    TLogic R = lUnknown;
    // LogicRaise only moves R upward: lFalse leaves lUnknown as it is, while lTrue lifts it.
    LogicRaise(lFalse, R);
    EXPECT_EQ(R, lUnknown);
    LogicRaise(lTrue, R);
    EXPECT_EQ(R, lTrue);
}

TEST(Errors, DomainErrorsCarryTheTextWithoutATranslator) {
    try {
        throw EKVTInvalidMinute("91+");
    } catch (const EKVTError& E) {
        EXPECT_EQ(E.LText().Key, "msgInvalidMinute");
        EXPECT_EQ(E.LText().Param1, "91+");
        // With no translator installed, what() gives the message key with the parameter in
        // parentheses.
        EXPECT_STREQ(E.what(), "msgInvalidMinute (91+)");
    }
}
