/*
 * Table-driven unit tests for the string and integer helpers from model/StrUtils.h. Each TEST
 * keeps its inputs and expected outputs in a local array of small structs and loops over it. The
 * loop streams the input into the failure message, so a failing row names itself. The tests share
 * no state and may run in any order.
 */
#include <climits>
#include <gtest/gtest.h>

#include "model/Errors.h"
#include "model/StrUtils.h"

// StrBeginsWith and StrEndsWith take the part first and the whole text second. The cases show that
// case matters, that an empty prefix matches any text, and that a part longer than the text never
// matches.
TEST(StrUtils, PrefixAndSuffixAreExact) {
    EXPECT_TRUE(StrBeginsWith("ab", "abc"));
    EXPECT_TRUE(StrBeginsWith("", "abc"));
    EXPECT_FALSE(StrBeginsWith("Ab", "abc"));
    EXPECT_FALSE(StrBeginsWith("abcd", "abc"));
    EXPECT_TRUE(StrEndsWith("bc", "abc"));
    EXPECT_FALSE(StrEndsWith("xabc", "abc"));
    EXPECT_FALSE(StrEndsWith("B", "ab"));
}

TEST(StrUtils, CollapseBlanksAndDirNames) {
    struct Case {
        const char* In;
        const char* Out;
    } Cases[] = {{"  a   b  ", "a b"},    {"a", "a"},  {"", ""}, {" ", ""}, {"     ", ""},
                 {"\ta  b\t", "\ta b\t"}, {" x ", "x"}};
    for (const Case& C : Cases)
        EXPECT_EQ(CollapseBlanks(C.In), C.Out) << '"' << C.In << '"';
    // Blank input stays empty and gets no slash. Other input is blank-collapsed and gets a
    // trailing "/" only when it lacks one, so "/data/" is not doubled.
    EXPECT_EQ(NormalizeDirName(""), "");
    EXPECT_EQ(NormalizeDirName("  "), "");
    EXPECT_EQ(NormalizeDirName(" /data/my  files "), "/data/my files/");
    EXPECT_EQ(NormalizeDirName("/data/"), "/data/");
}

// The separator is matched as a whole string, not as a set of characters: "a||b|c" split at "||"
// leaves "b|c" intact. An empty separator returns the whole text as one part.
TEST(StrUtils, SplitStringDropsEmptyParts) {
    struct Case {
        const char* Text;
        const char* Sep;
        TStringArray Parts;
    } Cases[] = {{"a,,b,", ",", {"a", "b"}},
                 {",a", ",", {"a"}},
                 {"", ",", {}},
                 {"a||b|c", "||", {"a", "b|c"}},
                 {"|||", "|", {}},
                 {"abc", ",", {"abc"}},
                 {"abc", "", {"abc"}}};
    for (const Case& C : Cases)
        EXPECT_EQ(SplitString(C.Text, C.Sep), C.Parts) << C.Text;
}

// First receives the text after the first "/" and Second the text before it. The plain variant
// trims both and collapses their blanks. The Keep variant leaves "/" at the start of First.
// Without a separator, both variants put the untouched text into Second.
TEST(StrUtils, SplitPairAtTheFirstSeparator) {
    struct Case {
        const char* Text;
        bool Keep;
        const char* First;
        const char* Second;
    } Cases[] = {{" Wembley  Stadium / London / UK", false, "London / UK", "Wembley Stadium"},
                 {"Wembley/London", true, "/London", "Wembley"},
                 {"  no  separator ", false, "", "  no  separator "},
                 {"  no  separator ", true, "", "  no  separator "},
                 {"/", false, "", ""}};
    for (const Case& C : Cases) {
        TStringPair P = C.Keep ? SplitPairKeepSeparator(C.Text, "/") : SplitPair(C.Text, "/");
        EXPECT_EQ(P.First, C.First) << C.Text;
        EXPECT_EQ(P.Second, C.Second) << C.Text;
    }
}

TEST(StrUtils, EscapedTextReadsBackUnchanged) {
    // The length arguments keep the embedded NUL bytes, which a conversion from a plain literal
    // would cut off at the first NUL.
    const std::string Samples[] = {std::string("a\\b\r\n\0z", 8), "\\\\n", "\\", "end\\0",
                                   std::string(1, '\0') + "\\r",  ""};
    for (const std::string& S : Samples) {
        std::string E = EscapeText(S);
        // A three-character std::string is needed here, because "\r\n\0" passed as a C string
        // would end at its NUL and look only for CR and LF.
        EXPECT_EQ(E.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
        EXPECT_EQ(UnescapeText(E), S);
    }
    // Traced byte by byte: 'a' stays, the backslash becomes two backslashes, LF becomes
    // backslash-n, and NUL becomes backslash-0.
    EXPECT_EQ(EscapeText(std::string("a\\\n\0", 4)), "a\\\\\\n\\0");
    struct Case {
        const char* In;
        std::string Out;
    } Cases[] = {{"a\\xb", "ab"},
                 {"ab\\", "ab"},
                 {"\\\\n", "\\n"},
                 {"\\0", std::string(1, '\0')},
                 {"x\\r\\n", "x\r\n"}};
    for (const Case& C : Cases)
        EXPECT_EQ(UnescapeText(C.In), C.Out) << C.In;
}

TEST(StrUtils, LeadingNumberTexts) {
    struct Case {
        const char* In;
        const char* Int;
        const char* Float;
    } Cases[] = {
        {"123abc", "123", "123"},
        {"-12.5*x", "-12", "-12.5"},
        {"1e3+2", "1", "1e3"},
        {"abc", "", ""},
        {"", "", ""},
        {"-", "", ""},
        {"+7", "+7", "+7"},
        {"2147483648", "214748364", "2147483648"},
        {"1.5e", "1", "1.5"},
        {".5)", "", ".5"},
        {"1-2", "1", "1"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(LeadingIntText(C.In), C.Int) << C.In;
        EXPECT_EQ(LeadingFloatText(C.In), C.Float) << C.In;
    }
    // Exactly the 32-bit range is accepted: INT_MIN passes, INT_MAX + 1 fails, and so do a decimal
    // point and the empty text.
    EXPECT_TRUE(IsInteger("-2147483648"));
    EXPECT_FALSE(IsInteger("2147483648"));
    EXPECT_FALSE(IsInteger("1.0"));
    EXPECT_FALSE(IsInteger(""));
}

TEST(StrUtils, NumberTexts) {
    struct Case {
        const char* In;
        int Default, Value;
    } Cases[] = {{"12", -1, 12}, {"0", -1, 0}, {"-3", 7, 7},
                 {"", 7, 7},     {"x", 7, 7},  {"99999999999", 7, 7}};
    for (const Case& C : Cases)
        EXPECT_EQ(StrToNonNegIntDef(C.In, C.Default), C.Value) << C.In;
    EXPECT_EQ(PadLeftZeros("7", 3), "007");
    EXPECT_EQ(PadLeftZeros("1234", 3), "1234");
    EXPECT_EQ(DoubleQuote("a b"), "\"a b\"");
    // A plus sign is written only for positive values; zero stays bare.
    EXPECT_EQ(SignedIntToText(5), "+5");
    EXPECT_EQ(SignedIntToText(0), "0");
    EXPECT_EQ(SignedIntToText(-5), "-5");
}

TEST(StrUtils, TrimRemovesControlCharactersButNotHighBytes) {
    const std::string Cyr = "\xC0\xE1";
    // Control characters such as \x01 are trimmed as well as blanks, but the high bytes at the
    // front of the text survive.
    EXPECT_EQ(Trim(" \t\r\n" + Cyr + " x\x01"), Cyr + " x");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    // The literal is split because "\xA0a" would read as a single hex escape that swallows the
    // 'a'.
    EXPECT_EQ(Trim("\xA0"
                   "a\xFF"),
              "\xA0"
              "a\xFF");
    EXPECT_EQ(Trim(" \t "), "");
}

TEST(StrUtils, CaseFoldingOfCodePageLetters) {
    // "Ёжик Ґ" in Windows-1251, lower and upper.
    const std::string Lower = "\xB8\xE6\xE8\xEA \xB4 abc\xFF";
    const std::string Upper = "\xA8\xC6\xC8\xCA \xA5 ABC\xDF";
    // Upper and lower forms map onto each other byte for byte in both directions, so the folding
    // is not limited to ASCII.
    EXPECT_EQ(AnsiUpperCase(Lower), Upper);
    EXPECT_EQ(AnsiLowerCase(Upper), Lower);
    EXPECT_TRUE(AnsiSameText(Lower, Upper));
    EXPECT_EQ(AnsiUpperCase("1-[]\x96\xAB"), "1-[]\x96\xAB"); // not letters
    EXPECT_FALSE(AnsiSameText("abc", "abcd"));

    struct Case {
        const char* A;
        const char* B;
        int Sign;
    } Cases[] = {{"abc", "ABD", -1}, {"B", "a", 1},    {"ab", "AB", 0},
                 {"ab", "abc", -1},  {"\xE0", "z", 1}, {"", "", 0}};
    for (const Case& C : Cases)
        EXPECT_EQ(AnsiCompareText(C.A, C.B), C.Sign) << C.A << " " << C.B;
}

TEST(StrUtils, IntegerHelpersThrowInsteadOfOverflowing) {
    struct Case {
        int X, N, Power;
    } Cases[] = {{2, 10, 1024},          {3, 0, 1},        {5, -2, 1},      {-2, 31, INT_MIN},
                 {-3, 3, -27},           {0, 5, 0},        {1, 1000000, 1}, {-1, 7, -1},
                 {46340, 2, 2147395600}, {65536, 1, 65536}};
    for (const Case& C : Cases)
        EXPECT_EQ(IntPowerOf(C.X, C.N), C.Power) << C.X << "^" << C.N;
    EXPECT_THROW(IntPowerOf(2, 31), EIntOverflow);
    EXPECT_THROW(IntPowerOf(46341, 2), EIntOverflow);
    EXPECT_THROW(IntPowerOf(10, 10), EIntOverflow);

    int N = 4;
    EXPECT_EQ(PreInc(N), 5);
    EXPECT_EQ(N, 5);
    // On overflow PreInc throws and leaves N unchanged, so a caller that catches the exception
    // still holds the old value.
    N = INT_MAX;
    EXPECT_THROW(PreInc(N), EIntOverflow);
    EXPECT_EQ(N, INT_MAX);

    EXPECT_EQ(IntSign(-7), -1);
    // The extreme pair is where a comparison by subtraction would overflow.
    EXPECT_EQ(CompareInt(INT_MIN, INT_MAX), -1);
    // The result is true only when every bit of the mask is set: 0b1011 holds both low bits, but
    // 0b1001 lacks bit 1.
    EXPECT_TRUE(HasAllFlags(0b1011, 0b0011));
    EXPECT_FALSE(HasAllFlags(0b1001, 0b0011));
    EXPECT_EQ(IntMin(3, -4), -4);
    EXPECT_EQ(IntMax(3, -4), 3);
}

TEST(StrUtils, ControlsOrderTopToBottomThenLeftToRight) {
    // The width is the third value minus the first, 35 - 10 = 25. Points order by their second
    // coordinate first ({100,5} before {0,6}) and by the first only on a tie.
    EXPECT_EQ(RectWidth(TRect{10, 0, 35, 5}), 25);
    EXPECT_EQ(ComparePointsYX({100, 5}, {0, 6}), -1);
    EXPECT_EQ(ComparePointsYX({10, 5}, {0, 5}), 1);
    EXPECT_EQ(ComparePointsYX({3, 5}, {3, 5}), 0);
}
