#pragma once
// Strict text-to-number conversions. Every failure raises EKVTConvertError; the parsers of
// user input catch it and raise their own, precise error. Number text never depends on the
// locale: "." is always the decimal point.

#include <cstdint>
#include <string>

std::uint8_t StrToByte(const std::string& S);
std::uint8_t StrToByteInRange(const std::string& S, int Lo, int Hi);
std::uint16_t StrToWord(const std::string& S);
std::uint32_t StrToCardinal(const std::string& S);

// Real values in steps of 0.5, stored doubled.
std::uint8_t StrToHalvesByte(const std::string& S);      // 0..100
std::uint16_t StrToHalvesWord(const std::string& S);     // 0..10000
std::uint32_t StrToHalvesCardinal(const std::string& S); // 0..1000000000

std::string ByteToStr(std::uint8_t N);
std::string WordToStr(std::uint16_t N);
std::string CardinalToStr(std::uint32_t N);
// N / 2 with exactly one decimal: 5 gives "2.5", 6 gives "3.0".
std::string HalvesByteToStr(std::uint8_t N);
std::string HalvesWordToStr(std::uint16_t N);
std::string HalvesCardinalToStr(std::uint32_t N);

// The integer text conversion: an optional sign and decimal digits, nothing else.
bool TryStrToInt64(const std::string& S, long long& Value);
// The floating-point text conversion: decimal notation with "." and an optional exponent.
bool TryStrToFloat(const std::string& S, double& Value);
// Locale-free decimal text of a double with exactly Decimals digits, rounding half to even.
std::string FloatToFixed(double Value, int Decimals);

// How many of the elements 0, 1 and 2 are in the set byte.
int CountInSet3(std::uint8_t Set);
