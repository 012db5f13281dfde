/*
 * Parses number text strictly on top of std::from_chars, adding its own sign checks and a
 * full-consumption test, and formats numbers with to_chars, so neither depends on the locale. The
 * range parsers go through IntInRange and HalvesInRange, which turn every rejection into
 * EKVTConvertError. Half-step values are parsed as doubles and stored doubled.
 */
#include "model/Conversions.h"

#include <charconv>
#include <cmath>

#include "model/Errors.h"

bool TryStrToInt64(const std::string& S, long long& Value) {
    const char* First = S.data();
    const char* Last = S.data() + S.size();
    if (First != Last && *First == '+') {
        ++First;
        // One sign at most: from_chars would read the "-5" of "+-5".
        if (First != Last && *First == '-')
            return false;
    }
    // An empty string, a lone "+" and a lone "-" are refused before parsing.
    if (First == Last || (*First == '-' && First + 1 == Last))
        return false;
    auto [Ptr, Ec] = std::from_chars(First, Last, Value);
    // Ptr must reach the end, so "12a" fails; a value beyond the long long range gives
    // result_out_of_range.
    return Ec == std::errc() && Ptr == Last;
}

bool TryStrToFloat(const std::string& S, double& Value) {
    const char* First = S.data();
    const char* Last = S.data() + S.size();
    if (First != Last && *First == '+') {
        ++First;
        if (First != Last && *First == '-')
            return false;
    }
    if (First == Last)
        return false;
    // from_chars also reads "inf" and "nan"; only digits and "." start a number here.
    char C = *First == '-' && First + 1 != Last ? First[1] : *First;
    if (!((C >= '0' && C <= '9') || C == '.'))
        return false;
    auto [Ptr, Ec] = std::from_chars(First, Last, Value, std::chars_format::general);
    return Ec == std::errc() && Ptr == Last && std::isfinite(Value);
}

namespace {
long long IntInRange(const std::string& S, long long Lo, long long Hi) {
    long long V = 0;
    if (!TryStrToInt64(S, V) || V < Lo || V > Hi)
        throw EKVTConvertError();
    return V;
}

long long HalvesInRange(const std::string& S, double Max) {
    double V = 0;
    if (!TryStrToFloat(S, V) || V < 0 || V > Max)
        throw EKVTConvertError();
    double Doubled = V * 2;
    // Only whole halves pass: "2.5" becomes 5, while "2.3" doubles to 4.6 and is refused.
    if (Doubled != std::floor(Doubled))
        throw EKVTConvertError();
    return static_cast<long long>(Doubled);
}

std::string HalvesToStr(unsigned long long N) {
    return std::to_string(N / 2) + (N % 2 ? ".5" : ".0");
}
} // namespace

std::uint8_t StrToByte(const std::string& S) {
    return static_cast<std::uint8_t>(IntInRange(S, 0, 255));
}

std::uint8_t StrToByteInRange(const std::string& S, int Lo, int Hi) {
    // The text must be a byte first, so "300" fails even when Hi is larger.
    std::uint8_t V = StrToByte(S);
    if (V < Lo || V > Hi)
        throw EKVTConvertError();
    return V;
}

std::uint16_t StrToWord(const std::string& S) {
    return static_cast<std::uint16_t>(IntInRange(S, 0, 65535));
}

std::uint32_t StrToCardinal(const std::string& S) {
    return static_cast<std::uint32_t>(IntInRange(S, 0, 4294967295LL));
}

std::uint8_t StrToHalvesByte(const std::string& S) {
    return static_cast<std::uint8_t>(HalvesInRange(S, 100));
}

std::uint16_t StrToHalvesWord(const std::string& S) {
    return static_cast<std::uint16_t>(HalvesInRange(S, 10000));
}

std::uint32_t StrToHalvesCardinal(const std::string& S) {
    return static_cast<std::uint32_t>(HalvesInRange(S, 1000000000));
}

std::string ByteToStr(std::uint8_t N) {
    return std::to_string(N);
}
std::string WordToStr(std::uint16_t N) {
    return std::to_string(N);
}
std::string CardinalToStr(std::uint32_t N) {
    return std::to_string(N);
}
std::string HalvesByteToStr(std::uint8_t N) {
    return HalvesToStr(N);
}
std::string HalvesWordToStr(std::uint16_t N) {
    return HalvesToStr(N);
}
std::string HalvesCardinalToStr(std::uint32_t N) {
    return HalvesToStr(N);
}

std::string FloatToFixed(double Value, int Decimals) {
    if (Decimals < 0)
        Decimals = 0;
    double Scale = std::pow(10.0, Decimals);
    // nearbyint follows the current rounding mode, which by default rounds half to even: 0.125
    // with two decimals scales to 12.5, gives 12 and prints "0.12".
    double Scaled = std::nearbyint(Value * Scale);
    char Buf[64];
    auto [Ptr, Ec] =
        std::to_chars(Buf, Buf + sizeof(Buf), Scaled / Scale, std::chars_format::fixed, Decimals);
    // A value whose fixed text needs more than the 64-byte buffer, such as 1e100, ends here as an
    // internal error.
    if (Ec != std::errc())
        throw EKVTInternalError();
    std::string S(Buf, Ptr);
    if (S[0] == '-' && S.find_first_not_of("-0.") == std::string::npos)
        S.erase(0, 1); // no "-0.00"
    return S;
}

int CountInSet3(std::uint8_t Set) {
    // Higher bits are ignored: 5 counts 2 and 255 counts 3.
    return (Set & 1 ? 1 : 0) + (Set & 2 ? 1 : 0) + (Set & 4 ? 1 : 0);
}
