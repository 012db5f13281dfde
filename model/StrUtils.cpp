/*
 * Byte-wise helpers for the model: prefix and suffix tests, blank collapsing, splitting, escaping,
 * recognising number text, trimming, case folding and checked integer arithmetic. None of them
 * changes its input except PreInc, which updates the integer passed by reference. Several helpers
 * are built on others. NormalizeDirName and SplitAt go through CollapseBlanks. The leading-number
 * scanners try prefixes with TryStrToInt or TryStrToFloat. The case functions and AnsiCompareText
 * read one pair of tables that is filled at compile time.
 */
#include "model/StrUtils.h"

#include <filesystem>
#include <utility>

#include "model/Checked.h"
#include "model/Conversions.h"

// Prefix comes first and S second. The size test keeps compare inside S, and an empty Prefix
// matches every S.
bool StrBeginsWith(const std::string& Prefix, const std::string& S) {
    return S.size() >= Prefix.size() && S.compare(0, Prefix.size(), Prefix) == 0;
}

// The size test runs first so that S.size() - Suffix.size() cannot wrap below zero.
bool StrEndsWith(const std::string& Suffix, const std::string& S) {
    return S.size() >= Suffix.size() &&
           S.compare(S.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

// Only the space byte counts as a blank; tabs and other control bytes are kept. After the loop at
// most one space can remain at each end. Example: "  a   b " becomes " a b " in the loop and "a b"
// after the two end checks.
std::string CollapseBlanks(const std::string& S) {
    std::string R;
    R.reserve(S.size());
    for (char C : S) {
        if (C == ' ' && !R.empty() && R.back() == ' ')
            continue;
        R += C;
    }
    if (!R.empty() && R.front() == ' ')
        R.erase(0, 1);
    if (!R.empty() && R.back() == ' ')
        R.pop_back();
    return R;
}

std::string NormalizeDirName(const std::string& Path) {
    constexpr char Separator = static_cast<char>(std::filesystem::path::preferred_separator);
    // An empty or all-blank Path stays empty, so a bare separator is never returned.
    std::string R = CollapseBlanks(Path);
    if (!R.empty() && R.back() != Separator)
        R += Separator;
    return R;
}

TStringArray SplitString(const std::string& Text, const std::string& Separator) {
    TStringArray Parts;
    // With nothing to search for, the whole text is the only part, and an empty text gives no
    // parts.
    if (Separator.empty()) {
        if (!Text.empty())
            Parts.push_back(Text);
        return Parts;
    }
    std::size_t Start = 0;
    // The <= lets one more pass run when the text ends with a separator. On that pass nothing is
    // added and Start moves past the end. Example: "a,,b," split at "," gives "a" and "b".
    while (Start <= Text.size()) {
        std::size_t Pos = Text.find(Separator, Start);
        if (Pos == std::string::npos)
            Pos = Text.size();
        if (Pos > Start)
            Parts.push_back(Text.substr(Start, Pos - Start));
        Start = Pos + Separator.size();
    }
    return Parts;
}

namespace {
// The part after the separator is returned as First and the part before it as Second. An empty
// separator counts as not found.
TStringPair SplitAt(const std::string& Text, const std::string& Separator, bool KeepSeparator) {
    std::size_t Pos = Separator.empty() ? std::string::npos : Text.find(Separator);
    // When there is no separator, Text is returned without blank collapsing, unlike the found
    // case.
    if (Pos == std::string::npos)
        return TStringPair{std::string(), Text};
    std::size_t TailStart = KeepSeparator ? Pos : Pos + Separator.size();
    return TStringPair{CollapseBlanks(Text.substr(TailStart)),
                       CollapseBlanks(Text.substr(0, Pos))};
}
} // namespace

TStringPair SplitPair(const std::string& Text, const std::string& Separator) {
    return SplitAt(Text, Separator, false);
}

TStringPair SplitPairKeepSeparator(const std::string& Text, const std::string& Separator) {
    return SplitAt(Text, Separator, true);
}

// All other control bytes, tabs included, pass through unchanged.
std::string EscapeText(const std::string& S) {
    std::string R;
    R.reserve(S.size());
    for (char C : S) {
        switch (C) {
        case '\\':
            R += "\\\\";
            break;
        case '\r':
            R += "\\r";
            break;
        case '\n':
            R += "\\n";
            break;
        case '\0':
            R += "\\0";
            break;
        default:
            R += C;
        }
    }
    return R;
}

// Example: a, backslash, n, b becomes a, line feed, b. A backslash followed by x is dropped
// together with the x.
std::string UnescapeText(const std::string& S) {
    std::string R;
    R.reserve(S.size());
    for (std::size_t I = 0; I < S.size(); ++I) {
        if (S[I] != '\\') {
            R += S[I];
            continue;
        }
        // The pre-increment moves onto the escaped byte. A backslash at the very end stops the
        // loop and is lost.
        if (++I == S.size())
            break;
        switch (S[I]) {
        case '\\':
            R += '\\';
            break;
        case 'r':
            R += '\r';
            break;
        case 'n':
            R += '\n';
            break;
        case '0':
            R += '\0';
            break;
        default:
            break;
        }
    }
    return R;
}

// The text is parsed in 64 bits so that in_range can reject values outside 32 bits instead of
// letting them wrap. On failure Value keeps its old content.
bool TryStrToInt(const std::string& S, std::int32_t& Value) {
    long long V = 0;
    if (!TryStrToInt64(S, V) || !std::in_range<std::int32_t>(V))
        return false;
    Value = static_cast<std::int32_t>(V);
    return true;
}

bool IsInteger(const std::string& S) {
    std::int32_t V = 0;
    return TryStrToInt(S, V);
}

namespace {
// Only these characters can be part of a number text, so the longest accepted prefix lies
// within the leading run of them.
template <class Accepts>
std::string LeadingAccepted(const std::string& S, const char* NumberChars, Accepts Accept) {
    // Heads are tried from longest to shortest, and the first one Accept takes is returned.
    // Example: for "12ab" the run is "12".
    std::size_t Len = S.find_first_not_of(NumberChars);
    if (Len == std::string::npos)
        Len = S.size();
    for (; Len > 0; --Len) {
        std::string Head = S.substr(0, Len);
        if (Accept(Head))
            return Head;
    }
    return std::string();
}
} // namespace

std::string LeadingIntText(const std::string& S) {
    // IsInteger limits the range to 32 bits, so an oversized digit run is cut back. Example:
    // "99999999999" yields "999999999", because ten nines already exceed 2147483647.
    return LeadingAccepted(S, "+-0123456789", IsInteger);
}

std::string LeadingFloatText(const std::string& S) {
    return LeadingAccepted(S, "+-.eE0123456789", [](const std::string& T) {
        double V = 0;
        return TryStrToFloat(T, V);
    });
}

// Empty, non-numeric and negative texts all give Default. Example: "-5" with Default 0 gives 0.
std::int32_t StrToNonNegIntDef(const std::string& S, std::int32_t Default) {
    std::int32_t V = 0;
    if (S.empty() || !TryStrToInt(S, V) || V < 0)
        return Default;
    return V;
}

// Width counts bytes, and a longer S is returned whole, never cut. Example: "7" with Width 3 gives
// "007".
std::string PadLeftZeros(const std::string& S, std::size_t Width) {
    if (S.size() >= Width)
        return S;
    return std::string(Width - S.size(), '0') + S;
}

std::string DoubleQuote(const std::string& S) {
    return '"' + S + '"';
}

std::string SignedIntToText(std::int64_t N) {
    // Example: 3 gives "+3", -3 gives "-3" and 0 gives "0".
    return N > 0 ? '+' + std::to_string(N) : std::to_string(N);
}

namespace {
// The cast to unsigned keeps bytes 0x80 and above from counting as trimmable; as signed chars they
// would compare below ' '.
bool IsTrimmed(char C) {
    return static_cast<unsigned char>(C) <= ' ';
}
} // namespace

std::string TrimLeft(const std::string& S) {
    std::size_t I = 0;
    while (I < S.size() && IsTrimmed(S[I]))
        ++I;
    return S.substr(I);
}

std::string TrimRight(const std::string& S) {
    std::size_t N = S.size();
    while (N > 0 && IsTrimmed(S[N - 1]))
        --N;
    return S.substr(0, N);
}

// The right end is trimmed first, so TrimLeft copies the shorter string.
std::string Trim(const std::string& S) {
    return TrimLeft(TrimRight(S));
}

namespace {
// Upper-case and lower-case pairs of the Cyrillic letters outside the two main blocks.
constexpr unsigned char CyrillicPairs[][2] = {
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};

// The constexpr constructor fills CaseTables at compile time, so no start-up order matters. Every
// byte starts mapped to itself, and each pair is written in both directions.
struct TCaseTables {
    unsigned char Upper[256];
    unsigned char Lower[256];

    constexpr TCaseTables() : Upper(), Lower() {
        for (int I = 0; I < 256; ++I) {
            Upper[I] = static_cast<unsigned char>(I);
            Lower[I] = static_cast<unsigned char>(I);
        }
        for (int I = 'a'; I <= 'z'; ++I) {
            Upper[I] = static_cast<unsigned char>(I - 32);
            Lower[I - 32] = static_cast<unsigned char>(I);
        }
        // The same shift of 32 pairs each byte 0xE0..0xFF with the byte 32 below it.
        for (int I = 0xE0; I <= 0xFF; ++I) {
            Upper[I] = static_cast<unsigned char>(I - 32);
            Lower[I - 32] = static_cast<unsigned char>(I);
        }
        // All listed bytes lie below 0xC0, so these pairs overwrite no entry set by the loops
        // above.
        for (const auto& Pair : CyrillicPairs) {
            Upper[Pair[1]] = Pair[0];
            Lower[Pair[0]] = Pair[1];
        }
    }
};

constexpr TCaseTables CaseTables;
} // namespace

char AnsiUpperChar(char C) {
    // Indexing by the unsigned value keeps bytes 0x80 and above in 0..255 instead of giving a
    // negative index.
    return static_cast<char>(CaseTables.Upper[static_cast<unsigned char>(C)]);
}

char AnsiLowerChar(char C) {
    return static_cast<char>(CaseTables.Lower[static_cast<unsigned char>(C)]);
}

std::string AnsiUpperCase(const std::string& S) {
    std::string R = S;
    for (char& C : R)
        C = AnsiUpperChar(C);
    return R;
}

std::string AnsiLowerCase(const std::string& S) {
    std::string R = S;
    for (char& C : R)
        C = AnsiLowerChar(C);
    return R;
}

// Bytes are compared as unsigned after upper-casing, and a shorter string that matches the start
// of the longer one sorts first. Example: "abc" against "ABD" gives -1, and "ab" against "ABc"
// also gives -1.
int AnsiCompareText(const std::string& A, const std::string& B) {
    std::size_t N = A.size() < B.size() ? A.size() : B.size();
    for (std::size_t I = 0; I < N; ++I) {
        auto CA = static_cast<unsigned char>(AnsiUpperChar(A[I]));
        auto CB = static_cast<unsigned char>(AnsiUpperChar(B[I]));
        if (CA != CB)
            return CA < CB ? -1 : 1;
    }
    return CompareInt(static_cast<std::int64_t>(A.size()), static_cast<std::int64_t>(B.size()));
}

bool AnsiSameText(const std::string& A, const std::string& B) {
    return A.size() == B.size() && AnsiCompareText(A, B) == 0;
}

std::int32_t PreInc(std::int32_t& N) {
    // If CheckedAdd throws, the assignment never runs and N keeps its old value.
    N = CheckedAdd<std::int32_t>(N, 1);
    return N;
}

// Square-and-multiply. Example: X=3, N=5 (binary 101) gives Result 3 and Base 9, then Base 81,
// then Result 243, and no further squaring.
std::int32_t IntPowerOf(std::int32_t X, std::int32_t N) {
    std::int32_t Result = 1;
    std::int32_t Base = X;
    while (N > 0) {
        if (N & 1)
            Result = CheckedMul(Result, Base);
        N >>= 1;
        // The last squaring would be unused and could overflow where the result does not.
        if (N > 0)
            Base = CheckedMul(Base, Base);
    }
    return Result;
}

TStringArray SplitTextLines(const std::string& Text) {
    TStringArray Lines;
    std::size_t Start = 0;
    // Start only moves past a line feed that was found. A final line feed adds no empty line,
    // while "a\n\nb" gives "a", "" and "b".
    while (Start < Text.size()) {
        std::size_t End = Text.find('\n', Start);
        if (End == std::string::npos)
            End = Text.size();
        std::string Line = Text.substr(Start, End - Start);
        // Only one carriage return before the line feed is removed; a carriage return inside a
        // line stays.
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        Lines.push_back(std::move(Line));
        Start = End + 1;
    }
    return Lines;
}
