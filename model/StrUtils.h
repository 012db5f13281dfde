#pragma once
// String, number and geometry helpers shared by the whole model. Text is 8-bit Windows-1251
// bytes; number text never depends on the locale.

#include <cstdint>
#include <string>
#include <vector>

using TStringArray = std::vector<std::string>;

struct TStringPair {
    std::string First;
    std::string Second;
};

bool StrBeginsWith(const std::string& Prefix, const std::string& S);
bool StrEndsWith(const std::string& Suffix, const std::string& S);

// Every run of blanks becomes one blank, then one leading and one trailing blank go.
std::string CollapseBlanks(const std::string& S);
// CollapseBlanks, with the folder separator appended when the result is not empty.
std::string NormalizeDirName(const std::string& Path);

// The non-empty parts between occurrences of Separator.
TStringArray SplitString(const std::string& Text, const std::string& Separator);
// The lines of a text file: split at line feeds, a trailing carriage return dropped from each;
// a last line without a line feed counts, an empty text has no lines.
TStringArray SplitTextLines(const std::string& Text);
// At the first Separator: First = the part after it, Second = the part before it, both
// blank-collapsed. Without a separator First is empty and Second is Text unchanged.
TStringPair SplitPair(const std::string& Text, const std::string& Separator);
// As SplitPair, but First starts with the separator itself.
TStringPair SplitPairKeepSeparator(const std::string& Text, const std::string& Separator);

// Backslash, CR, LF and NUL become "\\", "\r", "\n" and "\0", so text fits on one line.
std::string EscapeText(const std::string& S);
// Inverse of EscapeText; an unknown escape drops both characters, a final lone "\" is dropped.
std::string UnescapeText(const std::string& S);

// The longest leading part of S that the 32-bit integer (floating-point) conversion accepts;
// empty when there is none.
std::string LeadingIntText(const std::string& S);
std::string LeadingFloatText(const std::string& S);
// S is a whole 32-bit integer text.
bool IsInteger(const std::string& S);
bool TryStrToInt(const std::string& S, std::int32_t& Value);
// The value of S when it is a non-negative 32-bit integer text, else Default.
std::int32_t StrToNonNegIntDef(const std::string& S, std::int32_t Default);

std::string PadLeftZeros(const std::string& S, std::size_t Width);
std::string DoubleQuote(const std::string& S);
// Decimal text with "+" in front of positive numbers.
std::string SignedIntToText(std::int64_t N);

// Removes blanks and control characters (bytes up to ' ').
std::string Trim(const std::string& S);
std::string TrimLeft(const std::string& S);
std::string TrimRight(const std::string& S);

// Case folding of Windows-1251 text: ASCII and the Cyrillic letters of the code page.
char AnsiUpperChar(char C);
char AnsiLowerChar(char C);
std::string AnsiUpperCase(const std::string& S);
std::string AnsiLowerCase(const std::string& S);
// -1/0/1 comparing the upper-cased bytes.
int AnsiCompareText(const std::string& A, const std::string& B);
bool AnsiSameText(const std::string& A, const std::string& B);

constexpr std::int32_t IntMin(std::int32_t A, std::int32_t B) {
    return A < B ? A : B;
}
constexpr std::int32_t IntMax(std::int32_t A, std::int32_t B) {
    return A > B ? A : B;
}
constexpr int IntSign(std::int64_t N) {
    return N > 0 ? 1 : (N < 0 ? -1 : 0);
}
constexpr int CompareInt(std::int64_t A, std::int64_t B) {
    return A > B ? 1 : (A < B ? -1 : 0);
}
constexpr bool HasAllFlags(std::uint32_t Flags, std::uint32_t Mask) {
    return (Flags & Mask) == Mask;
}
// ++N that throws EIntOverflow instead of wrapping.
std::int32_t PreInc(std::int32_t& N);
// X to the power N (1 for N <= 0); throws EIntOverflow when the result does not fit.
std::int32_t IntPowerOf(std::int32_t X, std::int32_t N);

// Screen geometry of controls, in pixels.
struct TPoint {
    int X = 0;
    int Y = 0;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

constexpr int RectWidth(const TRect& R) {
    return R.Right - R.Left;
}
// Orders controls top to bottom, then left to right.
constexpr int ComparePointsYX(const TPoint& A, const TPoint& B) {
    return A.Y != B.Y ? CompareInt(A.Y, B.Y) : CompareInt(A.X, B.X);
}
