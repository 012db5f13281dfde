#pragma once
// The formula language of the user statistics: a typed expression tree built from text,
// checked against the signatures of three shared read-only tables (functions, operators,
// aggregates), and evaluated match by match with dynamically typed values.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Errors.h"
#include "model/FormulaScanner.h"
#include "model/LText.h"

// ---- Dynamic value -------------------------------------------------------------------------

// The value of a formula node: Null, a 64-bit integer, a finite double or a boolean.
// Operations on values of the wrong kind, integer overflow, a division by zero or a
// non-finite result throw; an operand that is Null gives Null.
class TFormulaValue {
public:
    enum TKind : std::uint8_t { vkNull, vkInteger, vkFloat, vkBoolean };

    TFormulaValue() = default;
    static TFormulaValue Integer(long long V);
    static TFormulaValue Float(double V); // throws ERangeError for an infinity or NaN
    static TFormulaValue Boolean(bool V);

    TKind Kind() const { return FKind; }
    bool IsNull() const { return FKind == vkNull; }
    bool IsNumeric() const { return FKind == vkInteger || FKind == vkFloat; }
    // Each throws EKVTConvertError when the value is not of a fitting kind.
    long long AsInteger() const;
    double AsFloat() const; // integers widen
    bool AsBoolean() const;

    // Same kind and same value; Null equals Null. For tests and callers, not the "=" operator.
    friend bool operator==(const TFormulaValue& A, const TFormulaValue& B);

private:
    TKind FKind = vkNull;
    long long FInt = 0;
    double FFloat = 0;
    bool FBool = false;
};

TFormulaValue ValueAdd(const TFormulaValue& A, const TFormulaValue& B);
TFormulaValue ValueSubtract(const TFormulaValue& A, const TFormulaValue& B);
TFormulaValue ValueMultiply(const TFormulaValue& A, const TFormulaValue& B);
TFormulaValue ValueDivide(const TFormulaValue& A, const TFormulaValue& B); // always a float
TFormulaValue ValueNegate(const TFormulaValue& A);
// -1, 0 or 1 for two numbers; throws for anything else. Callers check Null first.
int ValueCompare(const TFormulaValue& A, const TFormulaValue& B);
TFormulaValue ValueAnd(const TFormulaValue& A, const TFormulaValue& B);
TFormulaValue ValueOr(const TFormulaValue& A, const TFormulaValue& B);
TFormulaValue ValueNot(const TFormulaValue& A);

// A value with the mark that one of the statistics it comes from was unknown.
struct TExpressionValue {
    TFormulaValue Value;
    bool Unknown = false;
};

// ---- Types, signatures and function tables --------------------------------------------------

enum TResultType : std::uint8_t { rtUnknown, rtFloat, rtBoolean, rtNumeric, rtAggregate };
using TResultTypeArray = std::vector<TResultType>;

// Every operator, function and aggregate evaluates through one of these; an absent argument
// arrives as Null. Aggregates get the accumulator as A and the match's value as B.
using TEvaluateCallback = TFormulaValue (*)(const TFormulaValue& A, const TFormulaValue& B);

struct THeader {
    TResultTypeArray ArgTypes;
    TResultType ResultType = rtUnknown;
    TEvaluateCallback Callback = nullptr;
};

class TFunction {
public:
    TFunction(const std::string& Name, TEvaluateCallback Callback, int Level);

    std::string Name; // upper case
    TEvaluateCallback Callback;
    int Level; // precedence of an operator; 0 for functions and aggregates
    std::vector<THeader> Headers;

    // Without a callback the signature uses the function's default.
    void AddSignature(const TResultTypeArray& ArgTypes, TResultType ResultType,
                      TEvaluateCallback SignatureCallback = nullptr);
    void AddNumericSignatures();
    void AddComparisonSignatures();
    // The first signature with exactly these argument types; otherwise the messanger's
    // IllegalOperation.
    bool FindSignature(const TResultTypeArray& ArgTypes, THeader& Header,
                       TExpressionParserMessanger& Messanger) const;
};

// Functions keyed by their upper-case names, sorted; equal names are kept in the order added.
class TFunctionList {
public:
    TFunction& AddOperator(const std::string& Name, int Level, TEvaluateCallback Callback);
    TFunction& AddFunction(const std::string& Name, TEvaluateCallback Callback);
    bool Exists(const std::string& Name) const { return Find(Name) != nullptr; }
    const TFunction* Find(const std::string& Name) const;
    // The function of that name, else the messanger's UnknownIdentifier.
    const TFunction& FindFunction(const std::string& Name, TParserMessanger& Messanger) const;
    // The operator of that level with the longest name the input begins with, or null.
    const TFunction* OperatorAt(const TParser& Parser, int Level) const;
    std::size_t Count() const { return FItems.size(); }

private:
    std::vector<std::unique_ptr<TFunction>> FItems;
    TFunction& Insert(std::unique_ptr<TFunction> F);
};

// The three shared tables, built on first use and read-only afterwards (safe from any thread).
const TFunctionList& FormulaFunctions();
const TFunctionList& FormulaOperators();
const TFunctionList& FormulaAggregates();

std::string TypeLetter(TResultType T);
std::string TypeListText(const TResultTypeArray& Types); // "N, A"
void InsertResultType(TResultTypeArray& Types, TResultType T);
bool SameResultTypes(const TResultTypeArray& A, const TResultTypeArray& B);

// ---- Expression tree ------------------------------------------------------------------------

constexpr std::uint8_t ekConstant = 0;
constexpr std::uint8_t ekCall = 1; // operator or function
constexpr std::uint8_t ekAggregate = 2;
constexpr std::uint8_t ekStatistic = 3;

struct TExpression {
    std::uint8_t Kind = ekConstant;
    std::string Name; // upper case
    TFormulaValue Value;
    bool Negate = false; // unary minus, applied after the node is evaluated
    TResultType ResultType = rtUnknown;
    TEvaluateCallback Callback = nullptr;
    int StatIndex = -1;                      // set when the tree is bound to a statistic list
    int AggregateIndex = -1;                 // set by CollectAggregates
    std::unique_ptr<TExpression> Next;       // the next argument of the parent
    std::unique_ptr<TExpression> FirstChild; // the first argument

    TExpression() = default;
    TExpression(const TExpression&) = delete;
    TExpression& operator=(const TExpression&) = delete;
    // An argument list may be as long as the user types it; its siblings are freed in a loop
    // so that only the nesting depth, which the parser bounds, recurses.
    ~TExpression();
};

using TExpressionArray = std::vector<TExpression*>;

// A tree deeper than this, or a formula nested deeper, is refused as ExpressionExpected, so
// that no formula can exhaust the stack while it is parsed, evaluated or freed.
constexpr int MaxFormulaDepth = 256;

// Parser state is per use: create one wherever a formula is compiled, on any thread.
class TExpressionParser : public TParser {
public:
    TExpressionParser(); // with a TKVTExprParserMessanger
    explicit TExpressionParser(std::unique_ptr<TExpressionParserMessanger> Messanger);
    TExpressionParserMessanger& GetMessanger() const;

    // Tree is null after an error; ErrorPos is the scanner position when Parse ended,
    // normally or by the messanger's exception.
    void Parse(std::unique_ptr<TExpression>& Tree, const std::string& Text, int& ErrorPos);
    static void FreeTree(std::unique_ptr<TExpression>& Tree) { Tree.reset(); }
    // Aggregate nodes in walk order (node, then its arguments), numbered by AggregateIndex;
    // the arguments of an aggregate are not searched.
    static void CollectAggregates(TExpression* Tree, TExpressionArray& Nodes);
    // Names of statistic references that IsKnown refuses, sorted, without duplicates; when
    // there are any, an information box tells the user.
    static std::vector<std::string>
    CheckStandardStats(const TExpression* Tree,
                       const std::function<bool(const std::string&)>& IsKnown);

private:
    struct TParsed {
        std::unique_ptr<TExpression> Node;
        int Height = 1;
    };
    int FNesting = 0;

    TParsed ParseExpression(int Level);
    TParsed ParseFactor();
    TParsed ParseNumber();
    TParsed ParseCall(const TFunction& F, const char* Open, const char* Close, std::uint8_t Kind);
    void CheckDepth(int Height);
    [[noreturn]] void Stop();
};

// The information message about statistic names the tournament does not know.
TLText NotStandardStatsText(const std::vector<std::string>& Names);

// ---- Evaluation -----------------------------------------------------------------------------

void SetNullValue(TExpressionValue& Value);
void SetVariantValue(const TFormulaValue& V, TExpressionValue& Value);
// Runs Eval, turning the value errors of the formula rules into Null: a division by zero or a
// non-finite result (ERangeError), an integer overflow (EIntOverflow) and an operation on a
// missing value or a value of the wrong kind (EKVTConvertError). Any other exception is a
// fault of the program, not of the user's formula, and propagates.
template <class TEval> TExpressionValue NullOnValueError(TEval&& Eval) {
    try {
        return Eval();
    } catch (const ERangeError&) {
    } catch (const EIntOverflow&) {
    } catch (const EKVTConvertError&) {
    }
    return TExpressionValue();
}

// Result := Callback(A, B) with the unknown flag of either; a value error in the callback
// (see NullOnValueError) gives Null with the flag cleared. Result may be A or B.
void EvaluateCall(TEvaluateCallback Callback, const TExpressionValue& A, const TExpressionValue& B,
                  TExpressionValue& Result);

// The value of a statistic reference (or of an aggregate node) where the tree is evaluated.
using TNodeValueFunc = std::function<TExpressionValue(const TExpression& Node)>;

// Walks the tree: statistic references through Stat (turned into floats), aggregate nodes
// through Aggregate; a missing callback or node gives Null.
TExpressionValue EvaluateExpression(const TExpression* Node, const TNodeValueFunc& Stat,
                                    const TNodeValueFunc& Aggregate);

// Whether a condition's value counts the match.
bool IsTrueValue(const TExpressionValue& Value);

// One accumulator per aggregate node of a formula, merged match by match.
class TAggregateAccumulators {
public:
    explicit TAggregateAccumulators(std::size_t Count = 0) : FValues(Count) {}
    void Reset(std::size_t Count);
    // Evaluates each aggregate's argument in the match and merges it into its accumulator.
    void AddMatch(const TExpressionArray& Aggregates, const TNodeValueFunc& Stat);
    // Null for an index that has no accumulator.
    TExpressionValue Value(int AggregateIndex) const;
    // The formula over the accumulated values.
    TExpressionValue Evaluate(const TExpression* Tree) const;

private:
    std::vector<TExpressionValue> FValues;
};
