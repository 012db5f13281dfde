/*
 * Parses formula text into a tree of TExpression nodes, types each node from fixed tables of
 * operators, functions and aggregates, and evaluates trees over the dynamic TFormulaValue, where
 * null spreads through most operations. The parser climbs five operator levels (0 or, 1 and, 2
 * comparisons, 3 + and -, 4 * and /) down to factors, and each call node takes the callback of the
 * signature whose argument types match exactly. Constants are typed rtFloat, statistic names
 * rtNumeric and bracketed aggregates rtAggregate, so the signature lists decide which of them may
 * be mixed. For aggregates the caller runs Parse, CollectAggregates, Reset with the count found,
 * AddMatch once per match, then Evaluate.
 */
#include "model/Formula.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "model/Checked.h"
#include "model/Errors.h"
#include "model/StrUtils.h"
#include "model/UiServices.h"

// ---- Dynamic value -------------------------------------------------------------------------

TFormulaValue TFormulaValue::Integer(long long V) {
    TFormulaValue R;
    R.FKind = vkInteger;
    R.FInt = V;
    return R;
}

// A double that is not finite, such as the infinity a float overflow gives, raises ERangeError, so
// float values made here never hold an infinity or NaN.
TFormulaValue TFormulaValue::Float(double V) {
    if (!std::isfinite(V))
        throw ERangeError();
    TFormulaValue R;
    R.FKind = vkFloat;
    R.FFloat = V;
    return R;
}

TFormulaValue TFormulaValue::Boolean(bool V) {
    TFormulaValue R;
    R.FKind = vkBoolean;
    R.FBool = V;
    return R;
}

long long TFormulaValue::AsInteger() const {
    if (FKind != vkInteger)
        throw EKVTConvertError();
    return FInt;
}

// Integers widen to double, so mixed arithmetic and comparisons work; any other kind raises
// EKVTConvertError.
double TFormulaValue::AsFloat() const {
    if (FKind == vkInteger)
        return static_cast<double>(FInt);
    if (FKind != vkFloat)
        throw EKVTConvertError();
    return FFloat;
}

bool TFormulaValue::AsBoolean() const {
    if (FKind != vkBoolean)
        throw EKVTConvertError();
    return FBool;
}

// Kinds must match first, so Integer(2) and Float(2.0) are unequal; two values of a kind outside
// the three compare equal.
bool operator==(const TFormulaValue& A, const TFormulaValue& B) {
    if (A.FKind != B.FKind)
        return false;
    switch (A.FKind) {
    case TFormulaValue::vkInteger:
        return A.FInt == B.FInt;
    case TFormulaValue::vkFloat:
        return A.FFloat == B.FFloat;
    case TFormulaValue::vkBoolean:
        return A.FBool == B.FBool;
    default:
        return true;
    }
}

namespace {
bool BothIntegers(const TFormulaValue& A, const TFormulaValue& B) {
    return A.Kind() == TFormulaValue::vkInteger && B.Kind() == TFormulaValue::vkInteger;
}

template <class TIntOp, class TFloatOp>
TFormulaValue Arithmetic(const TFormulaValue& A, const TFormulaValue& B, TIntOp IntOp,
                         TFloatOp FloatOp) {
    if (A.IsNull() || B.IsNull())
        return TFormulaValue();
    if (BothIntegers(A, B))
        return TFormulaValue::Integer(IntOp(A.AsInteger(), B.AsInteger()));
    return TFormulaValue::Float(FloatOp(A.AsFloat(), B.AsFloat()));
}
} // namespace

TFormulaValue ValueAdd(const TFormulaValue& A, const TFormulaValue& B) {
    return Arithmetic(A, B, CheckedAdd<long long>, std::plus<double>());
}

TFormulaValue ValueSubtract(const TFormulaValue& A, const TFormulaValue& B) {
    return Arithmetic(A, B, CheckedSub<long long>, std::minus<double>());
}

TFormulaValue ValueMultiply(const TFormulaValue& A, const TFormulaValue& B) {
    return Arithmetic(A, B, CheckedMul<long long>, std::multiplies<double>());
}

// Always a float result, even for two integers: 7 / 2 gives 3.5. Both operands are converted
// before the zero check, so a boolean operand raises a convert error rather than a range error; a
// zero divisor, integer or float, raises ERangeError.
TFormulaValue ValueDivide(const TFormulaValue& A, const TFormulaValue& B) {
    if (A.IsNull() || B.IsNull())
        return TFormulaValue();
    double Divisor = B.AsFloat();
    double Dividend = A.AsFloat();
    if (Divisor == 0)
        throw ERangeError();
    return TFormulaValue::Float(Dividend / Divisor);
}

// Integers are negated as 0 - x through CheckedSub; null passes through unchanged and a boolean
// raises EKVTConvertError.
TFormulaValue ValueNegate(const TFormulaValue& A) {
    if (A.Kind() == TFormulaValue::vkInteger)
        return TFormulaValue::Integer(CheckedSub(0LL, A.AsInteger()));
    if (A.Kind() == TFormulaValue::vkFloat)
        return TFormulaValue::Float(-A.AsFloat());
    if (A.IsNull())
        return A;
    throw EKVTConvertError();
}

// No null handling here: callers test for null first, since AsFloat raises on a value that is
// neither integer nor float. Two integers compare exactly, otherwise both become doubles; the
// result is -1, 0 or 1.
int ValueCompare(const TFormulaValue& A, const TFormulaValue& B) {
    if (BothIntegers(A, B))
        return A.AsInteger() < B.AsInteger() ? -1 : A.AsInteger() > B.AsInteger() ? 1 : 0;
    double X = A.AsFloat();
    double Y = B.AsFloat();
    return X < Y ? -1 : X > Y ? 1 : 0;
}

// Null is not handled as three-valued logic: false and null gives null, not false; ValueOr does
// the same.
TFormulaValue ValueAnd(const TFormulaValue& A, const TFormulaValue& B) {
    if (A.IsNull() || B.IsNull())
        return TFormulaValue();
    bool X = A.AsBoolean();
    bool Y = B.AsBoolean();
    return TFormulaValue::Boolean(X && Y);
}

TFormulaValue ValueOr(const TFormulaValue& A, const TFormulaValue& B) {
    if (A.IsNull() || B.IsNull())
        return TFormulaValue();
    bool X = A.AsBoolean();
    bool Y = B.AsBoolean();
    return TFormulaValue::Boolean(X || Y);
}

TFormulaValue ValueNot(const TFormulaValue& A) {
    if (A.IsNull())
        return A;
    return TFormulaValue::Boolean(!A.AsBoolean());
}

// ---- Callbacks ------------------------------------------------------------------------------

namespace {
using TValue = TFormulaValue;

TValue CbAdd(const TValue& A, const TValue& B) {
    return ValueAdd(A, B);
}
TValue CbSubtract(const TValue& A, const TValue& B) {
    return ValueSubtract(A, B);
}
TValue CbMultiply(const TValue& A, const TValue& B) {
    return ValueMultiply(A, B);
}
TValue CbDivide(const TValue& A, const TValue& B) {
    return ValueDivide(A, B);
}
TValue CbAnd(const TValue& A, const TValue& B) {
    return ValueAnd(A, B);
}
TValue CbOr(const TValue& A, const TValue& B) {
    return ValueOr(A, B);
}
// Unary callbacks ignore the second operand; EvaluateExpression passes the default value of the
// missing second child there.
TValue CbNot(const TValue& A, const TValue&) {
    return ValueNot(A);
}
TValue CbDefined(const TValue& A, const TValue&) {
    return TValue::Boolean(!A.IsNull());
}

// The result is always a float, so Abs(-3) gives Float(3.0) even for an integer argument.
TValue CbAbs(const TValue& A, const TValue&) {
    if (A.IsNull())
        return A;
    return TValue::Float(std::fabs(A.AsFloat()));
}

// One instance per comparison: Test turns the -1, 0 or 1 of ValueCompare into the boolean, e.g.
// Comparison<IsLessEqual> with 2 and 2 gets 0 and gives true. Null on either side gives null.
template <bool (*Test)(int)> TValue Comparison(const TValue& A, const TValue& B) {
    if (A.IsNull() || B.IsNull())
        return TValue();
    return TValue::Boolean(Test(ValueCompare(A, B)));
}

bool IsLess(int C) {
    return C < 0;
}
bool IsGreater(int C) {
    return C > 0;
}
bool IsEqual(int C) {
    return C == 0;
}
bool IsLessEqual(int C) {
    return C <= 0;
}
bool IsGreaterEqual(int C) {
    return C >= 0;
}
bool IsNotEqual(int C) {
    return C != 0;
}

// On a tie A is returned, so the first argument wins; CbMax keeps A on a tie as well.
TValue CbMin(const TValue& A, const TValue& B) {
    if (A.IsNull() || B.IsNull())
        return TValue();
    return ValueCompare(B, A) < 0 ? B : A;
}

TValue CbMax(const TValue& A, const TValue& B) {
    if (A.IsNull() || B.IsNull())
        return TValue();
    return ValueCompare(B, A) > 0 ? B : A;
}

// Aggregates: A is the accumulator, B the value of the current match.
TValue CbSum(const TValue& Acc, const TValue& Arg) {
    // Null match values are skipped and a null accumulator starts from Integer(0), so values 2,
    // null, 3 fold as null, 2, 2, 5; if every match is null the sum stays null.
    if (Arg.IsNull())
        return Acc;
    return ValueAdd(Acc.IsNull() ? TValue::Integer(0) : Acc, Arg);
}

// A false condition still turns a null accumulator into 0, so conditions false, true, null give 0,
// 1, 1; only all-null conditions leave null.
TValue CbCount(const TValue& Acc, const TValue& Condition) {
    if (Condition.IsNull())
        return Acc;
    TValue Start = Acc.IsNull() ? TValue::Integer(0) : Acc;
    return Condition.AsBoolean() ? ValueAdd(Start, TValue::Integer(1)) : Start;
}

// The first non-null value seeds the accumulator; a later value replaces it only when strictly
// greater, and CbMinimal does the same with strictly smaller.
TValue CbMaximal(const TValue& Acc, const TValue& Arg) {
    if (Arg.IsNull())
        return Acc;
    if (Acc.IsNull())
        return Arg;
    return ValueCompare(Arg, Acc) > 0 ? Arg : Acc;
}

TValue CbMinimal(const TValue& Acc, const TValue& Arg) {
    if (Arg.IsNull())
        return Acc;
    if (Acc.IsNull())
        return Arg;
    return ValueCompare(Arg, Acc) < 0 ? Arg : Acc;
}

} // namespace

// ---- Types, signatures and function tables --------------------------------------------------

std::string TypeLetter(TResultType T) {
    switch (T) {
    case rtFloat:
        return "F";
    case rtBoolean:
        return "B";
    case rtNumeric:
        return "N";
    case rtAggregate:
        return "A";
    default:
        return std::string();
    }
}

// Joins the letters in argument order for messages, e.g. {rtFloat, rtNumeric} gives "F, N".
std::string TypeListText(const TResultTypeArray& Types) {
    std::string S;
    for (TResultType T : Types) {
        if (!S.empty())
            S += ", ";
        S += TypeLetter(T);
    }
    return S;
}

// Appends, so the list keeps the argument order that signatures are matched against.
void InsertResultType(TResultTypeArray& Types, TResultType T) {
    Types.push_back(T);
}

// Exact, ordered comparison: no type converts to another, which is why each accepted mix of
// argument types needs a signature of its own.
bool SameResultTypes(const TResultTypeArray& A, const TResultTypeArray& B) {
    return A == B;
}

// Names are stored upper case; Find compares exactly and the parser upper-cases the formula text,
// so names match in any letter case.
TFunction::TFunction(const std::string& Name, TEvaluateCallback Callback, int Level)
    : Name(AnsiUpperCase(Name)), Callback(Callback), Level(Level) {}

// A null SignatureCallback falls back to the function's own callback.
void TFunction::AddSignature(const TResultTypeArray& ArgTypes, TResultType ResultType,
                             TEvaluateCallback SignatureCallback) {
    Headers.push_back({ArgTypes, ResultType, SignatureCallback ? SignatureCallback : Callback});
}

// Float with Float stays Float, any mix with Numeric gives Numeric, any mix of Float and Aggregate
// gives Aggregate. No signature pairs Numeric with Aggregate, so a statistic cannot be combined
// with an aggregate: Points + Sum[Points] is refused.
void TFunction::AddNumericSignatures() {
    AddSignature({rtFloat, rtFloat}, rtFloat);
    AddSignature({rtFloat, rtNumeric}, rtNumeric);
    AddSignature({rtNumeric, rtFloat}, rtNumeric);
    AddSignature({rtNumeric, rtNumeric}, rtNumeric);
    AddSignature({rtFloat, rtAggregate}, rtAggregate);
    AddSignature({rtAggregate, rtFloat}, rtAggregate);
    AddSignature({rtAggregate, rtAggregate}, rtAggregate);
}

// No signature accepts an aggregate, so comparisons work only on constants, statistics and values
// built from them.
void TFunction::AddComparisonSignatures() {
    AddSignature({rtFloat, rtFloat}, rtBoolean);
    AddSignature({rtFloat, rtNumeric}, rtBoolean);
    AddSignature({rtNumeric, rtFloat}, rtBoolean);
    AddSignature({rtNumeric, rtNumeric}, rtBoolean);
}

// The first header with the same type list wins; on a miss the messanger is given the name and the
// type letters, e.g. "F, B", and false is returned.
bool TFunction::FindSignature(const TResultTypeArray& ArgTypes, THeader& Header,
                              TExpressionParserMessanger& Messanger) const {
    for (const THeader& H : Headers) {
        if (SameResultTypes(H.ArgTypes, ArgTypes)) {
            Header = H;
            return true;
        }
    }
    Messanger.IllegalOperation(Name, TypeListText(ArgTypes));
    return false;
}

// upper_bound keeps the list sorted by name and puts an equal name after those already present.
// The returned reference stays valid when the list grows, since each function lives in its own
// unique_ptr, which lets the table builder chain AddSignature calls.
TFunction& TFunctionList::Insert(std::unique_ptr<TFunction> F) {
    auto At =
        std::upper_bound(FItems.begin(), FItems.end(), F->Name,
                         [](const std::string& N, const auto& Item) { return N < Item->Name; });
    return **FItems.insert(At, std::move(F));
}

TFunction& TFunctionList::AddOperator(const std::string& Name, int Level,
                                      TEvaluateCallback Callback) {
    return Insert(std::make_unique<TFunction>(Name, Callback, Level));
}

TFunction& TFunctionList::AddFunction(const std::string& Name, TEvaluateCallback Callback) {
    return Insert(std::make_unique<TFunction>(Name, Callback, 0));
}

// Binary search over the sorted names; the name must already be upper case to match.
const TFunction* TFunctionList::Find(const std::string& Name) const {
    auto At =
        std::lower_bound(FItems.begin(), FItems.end(), Name,
                         [](const auto& Item, const std::string& N) { return Item->Name < N; });
    return At != FItems.end() && (*At)->Name == Name ? At->get() : nullptr;
}

// The throw is reached when the messanger reports without raising, so an unknown name never
// returns.
const TFunction& TFunctionList::FindFunction(const std::string& Name,
                                             TParserMessanger& Messanger) const {
    if (const TFunction* F = Find(Name))
        return *F;
    Messanger.UnknownIdentifier();
    throw EKVTInternalError();
}

// Scans every entry; among the operators of this level that the text starts with, the longest name
// wins, so "<=" is taken over "<" and "<>" over "<".
const TFunction* TFunctionList::OperatorAt(const TParser& Parser, int Level) const {
    const TFunction* Best = nullptr;
    for (const auto& F : FItems)
        if (F->Level == Level && Parser.LookingAt(F->Name) &&
            (!Best || F->Name.size() > Best->Name.size()))
            Best = F.get();
    return Best;
}

namespace {
struct TFormulaTables {
    TFunctionList Functions;
    TFunctionList Operators;
    TFunctionList Aggregates;

    // Levels set precedence: or binds loosest at 0, * and / tightest at 4. The word and symbol
    // forms of and, or and not-equal are separate entries sharing one callback.
    TFormulaTables() {
        struct TOperator {
            const char* Name;
            int Level;
            TEvaluateCallback Callback;
        };
        const TOperator NumericOperators[] = {
            {"*", 4, CbMultiply}, {"/", 4, CbDivide}, {"+", 3, CbAdd}, {"-", 3, CbSubtract}};
        for (const TOperator& Op : NumericOperators)
            Operators.AddOperator(Op.Name, Op.Level, Op.Callback).AddNumericSignatures();
        const TOperator Comparisons[] = {
            {"<", 2, Comparison<IsLess>},          {">", 2, Comparison<IsGreater>},
            {"=", 2, Comparison<IsEqual>},         {"<=", 2, Comparison<IsLessEqual>},
            {">=", 2, Comparison<IsGreaterEqual>}, {"<>", 2, Comparison<IsNotEqual>},
            {"!=", 2, Comparison<IsNotEqual>}};
        for (const TOperator& Op : Comparisons)
            Operators.AddOperator(Op.Name, Op.Level, Op.Callback).AddComparisonSignatures();
        const TOperator Logical[] = {
            {"and", 1, CbAnd}, {"&&", 1, CbAnd}, {"or", 0, CbOr}, {"||", 0, CbOr}};
        for (const TOperator& Op : Logical)
            Operators.AddOperator(Op.Name, Op.Level, Op.Callback)
                .AddSignature({rtBoolean, rtBoolean}, rtBoolean);

        Functions.AddFunction("Min", CbMin).AddNumericSignatures();
        Functions.AddFunction("Max", CbMax).AddNumericSignatures();
        TFunction& Abs = Functions.AddFunction("Abs", CbAbs);
        Abs.AddSignature({rtFloat}, rtFloat);
        Abs.AddSignature({rtNumeric}, rtFloat);
        Functions.AddFunction("not", CbNot).AddSignature({rtBoolean}, rtBoolean);
        // Defined takes only a Numeric argument, so it applies to statistics and the Numeric
        // results built from them, not to a bare constant.
        Functions.AddFunction("Defined", CbDefined).AddSignature({rtNumeric}, rtBoolean);

        // Aggregate arguments accept only Float or Numeric, and Count only Boolean, so an
        // aggregate can never sit inside another aggregate's brackets.
        Aggregates.AddFunction("Count", CbCount).AddSignature({rtBoolean}, rtAggregate);
        const TOperator NumericAggregates[] = {
            {"Maximal", 0, CbMaximal}, {"Minimal", 0, CbMinimal}, {"Sum", 0, CbSum}};
        for (const TOperator& Agg : NumericAggregates) {
            TFunction& F = Aggregates.AddFunction(Agg.Name, Agg.Callback);
            F.AddSignature({rtFloat}, rtAggregate);
            F.AddSignature({rtNumeric}, rtAggregate);
        }
    }
};

// Function-local static: the tables are built on the first call, and C++ runs that initialisation
// once even with concurrent callers.
const TFormulaTables& Tables() {
    static const TFormulaTables Instance;
    return Instance;
}
} // namespace

const TFunctionList& FormulaFunctions() {
    return Tables().Functions;
}
const TFunctionList& FormulaOperators() {
    return Tables().Operators;
}
const TFunctionList& FormulaAggregates() {
    return Tables().Aggregates;
}

// ---- Parser ---------------------------------------------------------------------------------

TExpressionParser::TExpressionParser()
    : TExpressionParser(std::make_unique<TKVTExprParserMessanger>()) {}

TExpressionParser::TExpressionParser(std::unique_ptr<TExpressionParserMessanger> Messanger)
    : TParser(std::move(Messanger)) {}

TExpressionParserMessanger& TExpressionParser::GetMessanger() const {
    // The constructor only accepts an expression messanger.
    return static_cast<TExpressionParserMessanger&>(TParser::GetMessanger());
}

void TExpressionParser::Stop() {
    // Reached only when a messanger reports without raising: the formula is still refused.
    throw EKVTInternalError();
}

// Height counts node levels: a leaf is 1 and a call is one more than its highest operand, so 1 + 2
// * 3 has height 3.
void TExpressionParser::CheckDepth(int Height) {
    if (Height <= MaxFormulaDepth)
        return;
    GetMessanger().ExpressionExpected();
    Stop();
}

// The text is upper-cased before parsing, so names and word operators match in any case. Tree is
// set only when the whole text parsed; on any failure it stays empty, ErrorPos gets the position
// reached and the exception goes on to the caller.
void TExpressionParser::Parse(std::unique_ptr<TExpression>& Tree, const std::string& Text,
                              int& ErrorPos) {
    Tree.reset();
    FNesting = 0;
    SetText(AnsiUpperCase(Text));
    SkipBlanks();
    try {
        TParsed Result = ParseExpression(0);
        if (!AtEnd()) {
            GetMessanger().EndExpected();
            Stop();
        }
        Tree = std::move(Result.Node);
    } catch (...) {
        ErrorPos = GetPosition();
        throw;
    }
    ErrorPos = GetPosition();
}

// Precedence climbing: each level parses the next tighter level for its operands and loops, so
// operators of one level associate to the left: 8 - 3 - 2 is (8 - 3) - 2 = 3. A chain like 1 < 2 <
// 3 becomes (1 < 2) < 3, whose Boolean and Float types have no signature and are refused.
TExpressionParser::TParsed TExpressionParser::ParseExpression(int Level) {
    if (Level >= 5)
        return ParseFactor();
    TParsed Left = ParseExpression(Level + 1);
    while (const TFunction* Op = FormulaOperators().OperatorAt(*this, Level)) {
        Advance(Op->Name.size());
        TParsed Right = ParseExpression(Level + 1);
        THeader Header;
        if (!Op->FindSignature({Left.Node->ResultType, Right.Node->ResultType}, Header,
                               GetMessanger()))
            Stop();
        int Height = std::max(Left.Height, Right.Height) + 1;
        CheckDepth(Height);
        auto Node = std::make_unique<TExpression>();
        Node->Kind = ekCall;
        Node->Name = Op->Name;
        Node->ResultType = Header.ResultType;
        Node->Callback = Header.Callback;
        // The operands become the call's children, linked through Next in order, left then right.
        Left.Node->Next = std::move(Right.Node);
        Node->FirstChild = std::move(Left.Node);
        Left = TParsed{std::move(Node), Height};
    }
    return Left;
}

// The guard counts nested factors and gives the count back on every exit, exceptions included.
// Parentheses and unary minus do not raise the tree height, so this count is what limits input
// like ((((1)))) or - - - 1.
TExpressionParser::TParsed TExpressionParser::ParseFactor() {
    struct TNestingGuard {
        int& N;
        ~TNestingGuard() { --N; }
    } Guard{++FNesting};
    if (FNesting > MaxFormulaDepth) {
        GetMessanger().ExpressionExpected();
        Stop();
    }
    if (TryToken("(")) {
        TParsed Inner = ParseExpression(0);
        Expect(")");
        return Inner;
    }
    // Unary minus only flips the node's Negate flag, so - - x leaves it off; it binds to a single
    // factor, so -2 * 3 is (-2) * 3.
    if (TryToken("-")) {
        TParsed Inner = ParseFactor();
        Inner.Node->Negate = !Inner.Node->Negate;
        return Inner;
    }
    // A table name must be followed by its bracket: MIN alone fails in ParseCall's Expect.
    // Functions are searched before aggregates.
    if (NextCharIn("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_")) {
        std::string Name = ReadIdentifier();
        if (const TFunction* F = FormulaFunctions().Find(Name))
            return ParseCall(*F, "(", ")", ekCall);
        if (const TFunction* F = FormulaAggregates().Find(Name))
            return ParseCall(*F, "[", "]", ekAggregate);
        // A name used as a call must be one of the tables', never a statistic.
        if (LookingAt("(") || LookingAt("["))
            FormulaFunctions().FindFunction(Name, GetMessanger());
        // Any other name is a statistic, typed Numeric and given a value only at evaluation.
        auto Node = std::make_unique<TExpression>();
        Node->Kind = ekStatistic;
        Node->Name = Name;
        Node->ResultType = rtNumeric;
        return TParsed{std::move(Node), 1};
    }
    if (NextCharIn("0123456789"))
        return ParseNumber();
    GetMessanger().ExpressionExpected();
    Stop();
}

// A number is read as float only when the float reading is longer than the integer one, so "25"
// stays Integer(25) and "2.5" becomes Float(2.5); both are typed rtFloat for signature matching.
TExpressionParser::TParsed TExpressionParser::ParseNumber() {
    auto Node = std::make_unique<TExpression>();
    Node->Kind = ekConstant;
    Node->ResultType = rtFloat;
    if (LeadingFloatLength(Remaining()) > LeadingIntLength(Remaining()))
        Node->Value = TFormulaValue::Float(ReadFloat());
    else
        Node->Value = TFormulaValue::Integer(ReadInteger());
    return TParsed{std::move(Node), 1};
}

// Arguments are full expressions separated by commas, linked in order through Next while their
// types are appended in the same order. The signature check also checks the count, so Abs(1, 2) is
// refused.
TExpressionParser::TParsed TExpressionParser::ParseCall(const TFunction& F, const char* Open,
                                                        const char* Close, std::uint8_t Kind) {
    Expect(Open);
    auto Node = std::make_unique<TExpression>();
    Node->Kind = Kind;
    Node->Name = F.Name;
    TResultTypeArray Types;
    int Height = 0;
    std::unique_ptr<TExpression>* Tail = &Node->FirstChild;
    do {
        TParsed Arg = ParseExpression(0);
        InsertResultType(Types, Arg.Node->ResultType);
        Height = std::max(Height, Arg.Height);
        *Tail = std::move(Arg.Node);
        Tail = &(*Tail)->Next;
    } while (TryToken(","));
    Expect(Close);
    THeader Header;
    if (!F.FindSignature(Types, Header, GetMessanger()))
        Stop();
    Node->ResultType = Header.ResultType;
    Node->Callback = Header.Callback;
    CheckDepth(Height + 1);
    return TParsed{std::move(Node), Height + 1};
}

// Takes the sibling chain out of Next and frees it link by link: each step detaches the following
// sibling before the current one is destroyed, so a long argument list is not freed by recursion
// through Next.
TExpression::~TExpression() {
    std::unique_ptr<TExpression> Sibling = std::move(Next);
    while (Sibling)
        Sibling = std::move(Sibling->Next);
}

// Preorder walk numbering aggregate nodes in text order, e.g. Sum[P] / Count[P > 0] gives Sum
// index 0 and Count index 1. The walk does not enter an aggregate's brackets, since its argument
// is evaluated per match in AddMatch.
void TExpressionParser::CollectAggregates(TExpression* Tree, TExpressionArray& Nodes) {
    Nodes.clear();
    auto Walk = [&Nodes](auto& Self, TExpression* Node) -> void {
        if (Node->Kind == ekAggregate) {
            Node->AggregateIndex = static_cast<int>(Nodes.size());
            Nodes.push_back(Node);
            return;
        }
        for (TExpression* Child = Node->FirstChild.get(); Child; Child = Child->Next.get())
            Self(Self, Child);
    };
    if (Tree)
        Walk(Walk, Tree);
}

// Gathers each statistic name IsKnown rejects, inside brackets too; the set removes duplicates and
// sorts them, and the user is told once about all of them.
std::vector<std::string>
TExpressionParser::CheckStandardStats(const TExpression* Tree,
                                      const std::function<bool(const std::string&)>& IsKnown) {
    std::set<std::string> Unknown;
    auto Walk = [&](auto& Self, const TExpression* Node) -> void {
        if (Node->Kind == ekStatistic && !IsKnown(Node->Name))
            Unknown.insert(Node->Name);
        for (const TExpression* Child = Node->FirstChild.get(); Child; Child = Child->Next.get())
            Self(Self, Child);
    };
    if (Tree)
        Walk(Walk, Tree);
    std::vector<std::string> Names(Unknown.begin(), Unknown.end());
    if (!Names.empty())
        ShowInformationLText(NotStandardStatsText(Names));
    return Names;
}

TLText NotStandardStatsText(const std::vector<std::string>& Names) {
    std::string List;
    for (const std::string& N : Names)
        List += (List.empty() ? "" : ", ") + N;
    return MakeLTextFull("msgNotStandardStats", static_cast<int>(Names.size()), List, "");
}

// ---- Evaluation -----------------------------------------------------------------------------

void SetNullValue(TExpressionValue& Value) {
    Value = TExpressionValue();
}

void SetVariantValue(const TFormulaValue& V, TExpressionValue& Value) {
    Value.Value = V;
    Value.Unknown = false;
}

// Unknown is the OR of both inputs. The new value is built in full before Result is written, so
// AddMatch may pass the accumulator as both A and Result. A null callback yields null.
void EvaluateCall(TEvaluateCallback Callback, const TExpressionValue& A, const TExpressionValue& B,
                  TExpressionValue& Result) {
    bool Unknown = A.Unknown || B.Unknown;
    if (!Callback) {
        SetNullValue(Result);
        return;
    }
    Result = NullOnValueError([&] {
        return TExpressionValue{Callback(A.Value, B.Value), Unknown};
    });
}

// A call evaluates its first two children as operands; a missing node gives the default value.
// Negate is applied after the node's own value.
TExpressionValue EvaluateExpression(const TExpression* Node, const TNodeValueFunc& Stat,
                                    const TNodeValueFunc& Aggregate) {
    TExpressionValue R;
    if (!Node)
        return R;
    switch (Node->Kind) {
    case ekConstant:
        R.Value = Node->Value;
        break;
    // Integer statistics become floats, so integer arithmetic comes only from constants and
    // aggregate results. Without a Stat function a statistic keeps the default value.
    case ekStatistic:
        if (Stat)
            R = Stat(*Node);
        if (R.Value.Kind() == TFormulaValue::vkInteger)
            R.Value = TFormulaValue::Float(R.Value.AsFloat());
        break;
    case ekAggregate:
        if (Aggregate)
            R = Aggregate(*Node);
        break;
    case ekCall: {
        const TExpression* First = Node->FirstChild.get();
        TExpressionValue A = EvaluateExpression(First, Stat, Aggregate);
        TExpressionValue B =
            EvaluateExpression(First ? First->Next.get() : nullptr, Stat, Aggregate);
        EvaluateCall(Node->Callback, A, B, R);
        break;
    }
    default:
        break;
    }
    if (Node->Negate)
        R = NullOnValueError([&] { return TExpressionValue{ValueNegate(R.Value), R.Unknown}; });
    return R;
}

// Only a boolean true counts; null, numbers and false all give false.
bool IsTrueValue(const TExpressionValue& Value) {
    return Value.Value.Kind() == TFormulaValue::vkBoolean && Value.Value.AsBoolean();
}

// Call with the number of nodes CollectAggregates found, before the first AddMatch, so every index
// has a slot starting at the default value.
void TAggregateAccumulators::Reset(std::size_t Count) {
    FValues.assign(Count, TExpressionValue());
}

// For each aggregate node, evaluates its bracket argument for this match with no aggregate
// function, since none can be nested, and folds it into the slot at AggregateIndex through the
// node's callback.
void TAggregateAccumulators::AddMatch(const TExpressionArray& Aggregates,
                                      const TNodeValueFunc& Stat) {
    for (const TExpression* Node : Aggregates) {
        CheckIndex(FValues, Node->AggregateIndex);
        TExpressionValue Arg = EvaluateExpression(Node->FirstChild.get(), Stat, nullptr);
        TExpressionValue& Acc = FValues[static_cast<std::size_t>(Node->AggregateIndex)];
        EvaluateCall(Node->Callback, Acc, Arg, Acc);
    }
}

// An index outside the slots gives the default value instead of raising.
TExpressionValue TAggregateAccumulators::Value(int AggregateIndex) const {
    if (AggregateIndex < 0 || static_cast<std::size_t>(AggregateIndex) >= FValues.size())
        return TExpressionValue();
    return FValues[static_cast<std::size_t>(AggregateIndex)];
}

// Statistics outside brackets get no value here, since Stat is null; aggregate nodes read the
// accumulated slots.
TExpressionValue TAggregateAccumulators::Evaluate(const TExpression* Tree) const {
    return EvaluateExpression(
        Tree, nullptr, [this](const TExpression& Node) { return Value(Node.AggregateIndex); });
}
