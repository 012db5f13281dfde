/*
 * Implements the character scanner under the formula parser. TParser keeps the text, a byte cursor
 * and a 1-based position, and consumes tokens with Advance, which skips the blanks after each one.
 * Identifiers, integers and floats are read from the remaining input, and every syntax problem is
 * reported through the messanger. The program's messanger throws EKVTError with a label key, so
 * the value returned after a report only matters for a messanger that returns. Number lengths are
 * bounded by a grammar scan before the shared readers are asked.
 */
#include "model/FormulaScanner.h"

#include <algorithm>

#include "model/Conversions.h"
#include "model/Errors.h"
#include "model/StrUtils.h"

namespace {
// Only space, CR and LF count as blanks; a tab is not skipped.
bool IsBlank(char C) {
    return C == ' ' || C == '\r' || C == '\n';
}
bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
// ASCII letters and underscore may start an identifier; digits may only follow.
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

} // namespace

// The shared readers try every prefix of the run of number characters; the grammar of a
// number bounds that run first, so that a formula like 1+1+1+... is read in linear time.
std::size_t LeadingIntLength(std::string_view S) {
    // The span is an optional sign and then digits: for "-12+3" it is 3, so LeadingIntText sees
    // only "-12".
    std::size_t Span = SkipDigits(S, SkipSign(S, 0));
    return LeadingIntText(std::string(S.substr(0, Span))).size();
}

std::size_t LeadingFloatLength(std::string_view S) {
    std::size_t Span = SkipDigits(S, SkipSign(S, 0));
    // An exponent joins the span only when at least one digit follows it. For "2.5e3x" the span
    // becomes 5, while for "1e+" it stays 1.
    if (Span < S.size() && S[Span] == '.')
        Span = SkipDigits(S, Span + 1);
    if (Span < S.size() && (S[Span] == 'e' || S[Span] == 'E')) {
        std::size_t Exp = SkipDigits(S, SkipSign(S, Span + 1));
        if (Exp > SkipSign(S, Span + 1))
            Span = Exp;
    }
    return LeadingFloatText(std::string(S.substr(0, Span))).size();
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

// A null messanger throws EKVTInternalError, so GetMessanger can always dereference FMessanger.
TBaseParser::TBaseParser(std::unique_ptr<TParserMessanger> Messanger)
    : FMessanger(std::move(Messanger)) {
    if (!FMessanger)
        throw EKVTInternalError();
}

// Leading blanks are not skipped here; they are skipped only by the first SkipBlanks or Advance.
void TParser::SetText(const std::string& S) {
    FText = S;
    FCursor = 0;
    FPosition = 1;
    FTokenEnd = 1;
}

std::string_view TParser::Remaining() const {
    // The cursor is clamped so that substr never throws.
    return std::string_view(FText).substr(std::min(FCursor, FText.size()));
}

void TParser::SkipBlanks() {
    while (FCursor < FText.size() && IsBlank(FText[FCursor])) {
        ++FCursor;
        ++FPosition;
    }
}

void TParser::Advance(std::size_t N) {
    // Asking for more than the remaining bytes throws ERangeError. FTokenEnd marks the position
    // right after the token, before the following blanks are skipped.
    if (N > FText.size() - FCursor)
        throw ERangeError();
    FCursor += N;
    FPosition += static_cast<int>(N);
    FTokenEnd = FPosition;
    SkipBlanks();
}

bool TParser::LookingAt(std::string_view S) const {
    return Remaining().starts_with(S);
}

bool TParser::NextCharIn(std::string_view Set) const {
    return !AtEnd() && Set.find(FText[FCursor]) != std::string_view::npos;
}

// This is a plain prefix test with no word boundary: "A" matches the start of "AB".
bool TParser::TryToken(const std::string& S) {
    if (!LookingAt(S))
        return false;
    Advance(S.size());
    return true;
}

void TParser::Expect(const std::string& S) {
    if (!TryToken(S))
        GetMessanger().XExpected(S);
}

std::string TParser::ReadIdentifierPart() {
    std::string_view R = Remaining();
    std::size_t Len = 0;
    if (!R.empty() && IsIdentStart(R[0]))
        for (Len = 1; Len < R.size() && IsIdentChar(R[Len]);)
            ++Len;
    // Len stays 0 when the input does not start with a letter or underscore. Nothing is consumed
    // in that case.
    if (Len == 0) {
        GetMessanger().IdentifierExpected();
        return std::string();
    }
    std::string Part(R.substr(0, Len));
    Advance(Len);
    return Part;
}

std::string TParser::ReadIdentifier() {
    std::string Result = ReadIdentifierPart();
    // Blanks are skipped after each part and after each dot, so "A . B" reads as "A.B".
    while (TryToken("."))
        Result += '.' + ReadIdentifierPart();
    return Result;
}

std::int32_t TParser::ReadInteger() {
    std::size_t Len = LeadingIntLength(Remaining());
    std::int32_t Value = 0;
    // On failure nothing is consumed. Failure means no number text, or a text that TryStrToInt
    // refuses for a 32-bit value.
    if (Len == 0 || !TryStrToInt(std::string(Remaining().substr(0, Len)), Value)) {
        GetMessanger().IntegerExpected();
        return 0;
    }
    Advance(Len);
    return Value;
}

double TParser::ReadFloat() {
    std::size_t Len = LeadingFloatLength(Remaining());
    double Value = 0;
    // As with integers, a text that LeadingFloatLength accepts but TryStrToFloat refuses is
    // reported as FloatExpected.
    if (Len == 0 || !TryStrToFloat(std::string(Remaining().substr(0, Len)), Value)) {
        GetMessanger().FloatExpected();
        return 0;
    }
    Advance(Len);
    return Value;
}
