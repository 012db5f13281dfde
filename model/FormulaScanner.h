#pragma once
// Character-level scanner under the formula language. Syntax errors go to a separate sink,
// the messanger, so that the editor can translate them and place the caret at GetPosition.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TParserMessanger {
public:
    virtual ~TParserMessanger() = default;
    virtual void XExpected(const std::string& S) = 0;
    virtual void IdentifierExpected() = 0;
    virtual void IntegerExpected() = 0;
    virtual void NonNegativeIntegerExpected() = 0;
    virtual void FloatExpected() = 0;
    virtual void UnknownIdentifier() = 0;
};

class TExpressionParserMessanger : public TParserMessanger {
public:
    virtual void ExpressionExpected() = 0;
    virtual void EndExpected() = 0;
    // Types: the argument type letters joined by ", ".
    virtual void IllegalOperation(const std::string& Name, const std::string& Types) = 0;
};

// The program's sink: every report raises EKVTError with its label key.
class TKVTExprParserMessanger : public TExpressionParserMessanger {
public:
    void XExpected(const std::string& S) override;
    void IdentifierExpected() override;
    void IntegerExpected() override;
    void NonNegativeIntegerExpected() override;
    void FloatExpected() override;
    void UnknownIdentifier() override;
    void ExpressionExpected() override;
    void EndExpected() override;
    void IllegalOperation(const std::string& Name, const std::string& Types) override;
};

class TBaseParser {
public:
    explicit TBaseParser(std::unique_ptr<TParserMessanger> Messanger);
    virtual ~TBaseParser() = default;
    TBaseParser(const TBaseParser&) = delete;
    TBaseParser& operator=(const TBaseParser&) = delete;
    TParserMessanger& GetMessanger() const { return *FMessanger; }

private:
    std::unique_ptr<TParserMessanger> FMessanger;
};

class TParser : public TBaseParser {
public:
    using TBaseParser::TBaseParser;

    void SetText(const std::string& S);
    void SkipBlanks();
    void Advance(std::size_t N);
    void Expect(const std::string& S);
    bool TryToken(const std::string& S);
    bool LookingAt(std::string_view S) const;
    bool NextCharIn(std::string_view Set) const;
    bool AtEnd() const { return FCursor >= FText.size(); }
    int GetPosition() const { return FPosition; }
    int GetTokenEnd() const { return FTokenEnd; }
    // The input not consumed yet.
    std::string_view Remaining() const;

    // Parts joined by dots, e.g. A.B.C.
    std::string ReadIdentifier();
    std::int32_t ReadInteger(); // a 32-bit integer
    double ReadFloat();

private:
    std::string FText;
    std::size_t FCursor = 0;
    int FPosition = 1;
    int FTokenEnd = 1;

    std::string ReadIdentifierPart();
};

// Lengths of LeadingIntText and LeadingFloatText of S.
std::size_t LeadingIntLength(std::string_view S);
std::size_t LeadingFloatLength(std::string_view S);
