/*
 * Scans formula text for a parser. Each read measures the token at the cursor, then Advance moves
 * past it and skips the blanks that follow, keeping a one-based column in FPosition and the column
 * just past the token in FTokenEnd. Number lengths come from LeadingIntLength and
 * LeadingFloatLength, which cut the candidate back until the conversion accepts it. Failures go
 * through the messenger; each TKVTExprParserMessanger method throws EKVTError with a caption key.
 */
#include "stats/FormulaScanner.h"

#include "model/Conversions.h"
#include "model/Errors.h"

#include <algorithm>

namespace {
// Tabs are not blanks here, so a tab stops SkipBlanks and is neither an identifier nor a number.
bool IsBlank(char C) {
    return C == ' ' || C == '\r' || C == '\n';
}
bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
bool IsIdentStart(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
bool IsIdentChar(char C) {
    return IsIdentStart(C) || IsDigit(C);
}

std::size_t SkipDigits(std::string_view S, std::size_t I) {
    while (I < S.size() && IsDigit(S[I]))
        ++I;
    return I;
}

std::size_t SkipSign(std::string_view S, std::size_t I) {
    return I < S.size() && (S[I] == '+' || S[I] == '-') ? I + 1 : I;
}

// Shrinks the candidate from its longest form until the conversion accepts it; a candidate
// can fail whole but succeed shorter when its value is out of range.
template <class TValue, class TConvert>
std::size_t LongestAccepted(std::string_view S, std::size_t Len, TConvert Convert) {
    TValue Value;
    // Example: twenty nines fail as an int64, and so do nineteen, since the largest value is
    // 9223372036854775807; eighteen nines are accepted, so the length is 18 and the last two
    // digits stay unread.
    for (; Len > 0; --Len)
        if (Convert(std::string(S.substr(0, Len)), Value)) return Len;
    return 0;
}
} // namespace

std::size_t LeadingIntLength(std::string_view S) {
    // An optional sign, then digits; a sign with no digits still gives a one-character candidate
    // for the conversion to judge.
    std::size_t Len = SkipDigits(S, SkipSign(S, 0));
    return LongestAccepted<long long>(S, Len, TryStrToInt64);
}

std::size_t LeadingFloatLength(std::string_view S) {
    std::size_t Len = SkipDigits(S, SkipSign(S, 0));
    // The point may stand with no digits after it, as in "5."; the conversion decides whether such
    // a candidate holds.
    if (Len < S.size() && S[Len] == '.') Len = SkipDigits(S, Len + 1);
    if (Len < S.size() && (S[Len] == 'e' || S[Len] == 'E')) {
        // An exponent is kept only when it has at least one digit: "1.5e+x" keeps the candidate
        // "1.5", while "2e+3x" gives length 4.
        std::size_t Exp = SkipDigits(S, SkipSign(S, Len + 1));
        if (Exp > SkipSign(S, Len + 1)) Len = Exp;
    }
    return LongestAccepted<double>(S, Len, TryStrToFloat);
}

void TKVTExprParserMessanger::XExpected(const std::string& S) {
    throw EKVTError(MakeLTextParams("msgXExpected", S));
}
void TKVTExprParserMessanger::IdentifierExpected() {
    throw EKVTError(std::string("capIdentifierExpected"));
}
void TKVTExprParserMessanger::IntegerExpected() {
    throw EKVTError(std::string("capIntegerExpected"));
}
void TKVTExprParserMessanger::NonNegativeIntegerExpected() {
    throw EKVTError(std::string("capNonNegativeIntegerExpected"));
}
void TKVTExprParserMessanger::FloatExpected() {
    throw EKVTError(std::string("capFloatExpected"));
}
void TKVTExprParserMessanger::UnknownIdentifier() {
    throw EKVTError(std::string("capUnknownIdentifier"));
}
void TKVTExprParserMessanger::ExpressionExpected() {
    throw EKVTError(std::string("capExpressionExpected"));
}
void TKVTExprParserMessanger::EndExpected() {
    throw EKVTError(std::string("capEndExpected"));
}

void TKVTExprParserMessanger::IllegalOperation(const std::string& Name, const std::string& Types) {
    // A caption: the key is translated and the operator name and letters are kept as written.
    throw EKVTError(MakeLTextKey("capIllegalOperation " + Name + " (" + Types + ")"));
}

TBaseParser::TBaseParser(std::unique_ptr<TParserMessanger> Messanger)
    : FMessanger(std::move(Messanger)) {
    // A messenger is required, since every failed read reports through it.
    if (!FMessanger) throw EKVTInternalError();
}

void TParser::SetText(const std::string& S) {
    // Leading blanks are not skipped here; only Advance skips the blanks after a token.
    FText = S;
    FCursor = 0;
    FPosition = 1;
    FTokenEnd = 1;
}

std::string_view TParser::Remaining() const {
    // The cursor is clamped, so past the end the view is empty instead of out of range.
    return std::string_view(FText).substr(std::min(FCursor, FText.size()));
}

void TParser::SkipBlanks() {
    while (FCursor < FText.size() && IsBlank(FText[FCursor])) {
        ++FCursor;
        ++FPosition;
    }
}

void TParser::Advance(std::size_t N) {
    // An N beyond the unread text throws instead of moving the cursor past the end.
    if (N > FText.size() - FCursor) throw ERangeError();
    FCursor += N;
    FPosition += static_cast<int>(N);
    // Example: in "ab  c", Advance(2) sets FTokenEnd to 3, then the two blanks bring FPosition to
    // 5 and the cursor to 4.
    FTokenEnd = FPosition;
    SkipBlanks();
}

bool TParser::LookingAt(std::string_view S) const {
    // Only a prefix is compared and what follows is not checked, so a token is also found at the
    // start of a longer word.
    return Remaining().starts_with(S);
}

bool TParser::NextCharIn(std::string_view Set) const {
    return !AtEnd() && Set.find(FText[FCursor]) != std::string_view::npos;
}

bool TParser::TryToken(const std::string& S) {
    if (!LookingAt(S)) return false;
    Advance(S.size());
    return true;
}

void TParser::Expect(const std::string& S) {
    // On a mismatch nothing is consumed, and the expected text goes into the message.
    if (!TryToken(S)) GetMessanger().XExpected(S);
}

std::string TParser::ReadIdentifierPart() {
    std::string_view R = Remaining();
    std::size_t Len = 0;
    // The first character must be an ASCII letter or underscore; letters, digits and underscores
    // may follow.
    if (!R.empty() && IsIdentStart(R[0]))
        for (Len = 1; Len < R.size() && IsIdentChar(R[Len]);)
            ++Len;
    if (Len == 0) {
        GetMessanger().IdentifierExpected();
        // Reached only if the messenger returns instead of throwing; nothing has been consumed
        // then.
        return std::string();
    }
    std::string Part(R.substr(0, Len));
    Advance(Len);
    return Part;
}

std::string TParser::ReadIdentifier() {
    std::string Result = ReadIdentifierPart();
    // Blanks may surround the dots because each Advance skips them, so "a . b" gives "a.b".
    while (TryToken("."))
        Result += "." + ReadIdentifierPart();
    return Result;
}

long long TParser::ReadInteger() {
    // The length includes the sign, so "-12+3" reads -12 and stops at "+".
    std::size_t Len = LeadingIntLength(Remaining());
    long long Value = 0;
    // The prefix is converted again to get the value, since the length search keeps none.
    if (Len == 0 || !TryStrToInt64(std::string(Remaining().substr(0, Len)), Value)) {
        GetMessanger().IntegerExpected();
        return 0;
    }
    Advance(Len);
    return Value;
}

double TParser::ReadFloat() {
    std::size_t Len = LeadingFloatLength(Remaining());
    double Value = 0;
    if (Len == 0 || !TryStrToFloat(std::string(Remaining().substr(0, Len)), Value)) {
        GetMessanger().FloatExpected();
        return 0;
    }
    Advance(Len);
    return Value;
}
