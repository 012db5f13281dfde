/*
 * Tests the formula parser and evaluator: parse trees with their result types, refusals with exact
 * message key and position, and evaluation against one match's statistics. It also covers
 * accumulation of aggregates over several matches and which exceptions turn into a null result.
 * Helpers print values and trees as compact text, so a whole case is one string comparison.
 * StatsOf turns a name-to-value map into the node callback the evaluator takes, and ParseText
 * turns a thrown EKVTError into a "key|param" string.
 */
#include <charconv>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <new>
#include <stdexcept>
#include <thread>

#include "model/Errors.h"
#include "model/EventInterfaces.h"
#include "model/Formula.h"
#include "model/Persons.h"
#include "model/UiServices.h"

namespace {
// to_chars writes floats in their shortest round-trip form, and ".0" is added when that form has
// neither '.' nor 'e'. So Float(2) prints "2.0" while Integer(2) prints "2", and any other kind
// prints "null".
std::string ValueText(const TFormulaValue& V) {
    switch (V.Kind()) {
    case TFormulaValue::vkInteger:
        return std::to_string(V.AsInteger());
    case TFormulaValue::vkFloat: {
        char Buf[64];
        auto End = std::to_chars(Buf, Buf + sizeof Buf, V.AsFloat()).ptr;
        std::string S(Buf, End);
        return S.find_first_of(".e") == std::string::npos ? S + ".0" : S;
    }
    case TFormulaValue::vkBoolean:
        return V.AsBoolean() ? "true" : "false";
    default:
        return "null";
    }
}

// A trailing "?" marks a value built from an unknown input; for example, Unknown(3.5) prints
// "3.5?".
std::string ValueText(const TExpressionValue& V) {
    return ValueText(V.Value) + (V.Unknown ? "?" : "");
}

// (NAME args) for calls, NAME[args] for aggregates, "-" in front of a negated node.
std::string TreeText(const TExpression* N) {
    std::string S = N->Negate ? "-" : "";
    std::string Args;
    // Children are chained through Next from FirstChild, so arguments come out in source order,
    // separated by single spaces.
    for (const TExpression* C = N->FirstChild.get(); C; C = C->Next.get())
        Args += (Args.empty() ? "" : " ") + TreeText(C);
    switch (N->Kind) {
    case ekConstant:
        return S + ValueText(N->Value);
    case ekStatistic:
        return S + N->Name;
    case ekAggregate:
        return S + N->Name + "[" + Args + "]";
    default:
        return S + "(" + N->Name + " " + Args + ")";
    }
}

TExpressionValue Known(double V) {
    return {TFormulaValue::Float(V), false};
}
TExpressionValue Unknown(double V) {
    return {TFormulaValue::Float(V), true};
}

using TMatchStats = std::map<std::string, TExpressionValue>;

// The lambda keeps a reference to Stats, so the map must outlive every evaluation that uses the
// returned function; a name missing from the map yields a default TExpressionValue.
TNodeValueFunc StatsOf(const TMatchStats& Stats) {
    return [&Stats](const TExpression& Node) {
        auto It = Stats.find(Node.Name);
        return It == Stats.end() ? TExpressionValue() : It->second;
    };
}

// Holds one parse result: on success Tree is set and Error is empty, while ErrorPos is filled by
// the parser either way.
struct TParseOutcome {
    std::unique_ptr<TExpression> Tree;
    std::string Error; // key, and the parameter after "|"
    int ErrorPos = 0;
};

// Only EKVTError is caught, so any other exception leaves the test; a refused parse must also
// leave Tree empty.
TParseOutcome ParseText(const std::string& Text) {
    TExpressionParser Parser;
    TParseOutcome R;
    try {
        Parser.Parse(R.Tree, Text, R.ErrorPos);
    } catch (const EKVTError& E) {
        // The message key is joined to its first parameter with "|", as in "msgXExpected|)"; a key
        // without a parameter stays bare.
        R.Error = E.LText().Key + (E.LText().Param1.empty() ? "" : "|" + E.LText().Param1);
        EXPECT_EQ(R.Tree, nullptr) << Text;
    }
    return R;
}
} // namespace

// Type holds the letter TypeLetter gives the root's result type. Cases with an empty Value contain
// aggregates and are not evaluated against a single match.
TEST(Formula, ParsesTypedTreesAndEvaluatesThemInAMatch) {
    const TMatchStats Match = {
        {"GOALS", Known(2)}, {"ASSISTS", Known(1)}, {"UNK", Unknown(2.5)}, {"A.B.C", Known(4)}};
    struct Case {
        const char* Text;
        const char* Tree;
        const char* Type;
        const char* Value; // empty: not evaluated in a match
    } Cases[] = {
        {"1 + 2 * 3", "(+ 1 (* 2 3))", "F", "7"},
        {"(1 + 2) * 3", "(* (+ 1 2) 3)", "F", "9"},
        {"1 - 2 - 3", "(- (- 1 2) 3)", "F", "-4"},
        {"6 / 4", "(/ 6 4)", "F", "1.5"},
        {"6/3", "(/ 6 3)", "F", "2.0"},
        {"goals / 0", "(/ GOALS 0)", "N", "null"},
        {"goals + 1.5", "(+ GOALS 1.5)", "N", "3.5"},
        {"1.5e2 + 0", "(+ 150.0 0)", "F", "150.0"},
        {"99999999999999999999", "1e+20", "F", "1e+20"},
        {"3000000000", "3e+09", "F", "3e+09"},
        {"2147483647 * 2147483647 * 2147483647", "(* (* 2147483647 2147483647) 2147483647)", "F",
         "null"},
        {"3 * -2", "(* 3 -2)", "F", "-6"},
        {"-goals", "-GOALS", "N", "-2.0"},
        {"--goals", "GOALS", "N", "2.0"},
        {"-(goals > 1)", "-(> GOALS 1)", "B", "null"},
        {"a.b.c * 2", "(* A.B.C 2)", "N", "8.0"},
        {"a <= b", "(<= A B)", "B", "null"},
        {"goals <> 2", "(<> GOALS 2)", "B", "false"},
        {"goals != 3", "(!= GOALS 3)", "B", "true"},
        {"goals >= 2 and assists < 1", "(AND (>= GOALS 2) (< ASSISTS 1))", "B", "false"},
        {"goals>1 andassists>0", "(AND (> GOALS 1) (> ASSISTS 0))", "B", "true"},
        {"goals = 2 || assists = 1 && 1 > 2", "(|| (= GOALS 2) (&& (= ASSISTS 1) (> 1 2)))", "B",
         "true"},
        {"goals = 2 or none > 0", "(OR (= GOALS 2) (> NONE 0))", "B", "null"},
        {"Max(goals, 5)", "(MAX GOALS 5)", "N", "5"},
        {"min(goals, 5)", "(MIN GOALS 5)", "N", "2.0"},
        {"abs(-3)", "(ABS -3)", "F", "3.0"},
        {"ABS(goals - 7)", "(ABS (- GOALS 7))", "F", "5.0"},
        {"defined(none)", "(DEFINED NONE)", "B", "false"},
        {"not(defined(goals))", "(NOT (DEFINED GOALS))", "B", "false"},
        {"unk + 1", "(+ UNK 1)", "N", "3.5?"},
        {"unk / 0", "(/ UNK 0)", "N", "null"},
        {"sum[goals] / count[goals > 0]", "(/ SUM[GOALS] COUNT[(> GOALS 0)])", "A", ""},
        {"SUM[Goals]/COUNT[GOALS>0]", "(/ SUM[GOALS] COUNT[(> GOALS 0)])", "A", ""},
        {"max(sum[goals], 10)", "(MAX SUM[GOALS] 10)", "A", ""},
        {"-minimal[goals]", "-MINIMAL[GOALS]", "A", ""},
    };
    for (const Case& C : Cases) {
        TParseOutcome R = ParseText(C.Text);
        ASSERT_EQ(R.Error, "") << C.Text;
        EXPECT_EQ(TreeText(R.Tree.get()), C.Tree) << C.Text;
        EXPECT_EQ(TypeLetter(R.Tree->ResultType), C.Type) << C.Text;
        // A successful parse leaves ErrorPos one past the end of the text, counted from 1; "6/3"
        // ends at 4.
        EXPECT_EQ(R.ErrorPos, static_cast<int>(std::string(C.Text).size()) + 1) << C.Text;
        // Traced values: "6/3" gives Float 2.0 although both operands are integers, and the triple
        // product of 2147483647 overflows to null. "goals / 0" is also null, while "unk + 1" gives
        // 3.5? because the unknown mark carries into the result.
        if (*C.Value) {
            TExpressionValue V = EvaluateExpression(R.Tree.get(), StatsOf(Match), nullptr);
            EXPECT_EQ(ValueText(V), C.Value) << C.Text;
        }
    }
}

// Each refusal must match its key and parameters exactly; a Position of 0 skips the position
// check.
TEST(Formula, RefusesWithTheExactMessageAndPosition) {
    // 300 nested parentheses, 300 leading minus signs and 100000 open parentheses are all refused
    // at position 257, so the depth limit counts nesting of either kind.
    const std::string Deep(300, '(');
    std::string LongChain = "1";
    for (int I = 0; I < 300; ++I)
        LongChain += "+1";
    // Arguments are siblings, not nesting: a long list is refused without exhausting the stack.
    std::string LongCall = "max(1";
    // The expected message repeats the type F once per argument, so the refusal names all 100001
    // arguments of max.
    std::string LongCallError = "capIllegalOperation MAX (F";
    for (int I = 0; I < 100000; ++I) {
        LongCall += ",1";
        LongCallError += ", F";
    }
    LongCallError += ")";
    // One past the last character, counted from 1. The closed call is refused after its ")", at
    // LongCallEnd + 1, and the unclosed one at LongCallEnd, where ")" is missing.
    const int LongCallEnd = static_cast<int>(LongCall.size()) + 1;
    struct Case {
        std::string Text;
        const char* Error;
        int Position; // 0: not checked
    } Cases[] = {
        {"goals + sum[goals]", "capIllegalOperation + (N, A)", 19},
        {"sum[goals] > 3", "capIllegalOperation > (A, F)", 15},
        {"1 < 2 = (3 > 2)", "capIllegalOperation = (B, B)", 16},
        {"goals and assists", "capIllegalOperation AND (N, N)", 18},
        {"max(1)", "capIllegalOperation MAX (F)", 7},
        {"abs(1, 2)", "capIllegalOperation ABS (F, F)", 10},
        {"abs(sum[goals])", "capIllegalOperation ABS (A)", 16},
        {"defined(1)", "capIllegalOperation DEFINED (F)", 11},
        {"sum[sum[goals]]", "capIllegalOperation SUM (A)", 16},
        {"count[goals]", "capIllegalOperation COUNT (N)", 13},
        {"a < = b", "capExpressionExpected", 5},
        {"", "capExpressionExpected", 1},
        {"   ", "capExpressionExpected", 4},
        {".5", "capExpressionExpected", 1},
        {"+1", "capExpressionExpected", 1},
        {"1 +", "capExpressionExpected", 4},
        {"max(1,)", "capExpressionExpected", 7},
        {"x y", "capEndExpected", 3},
        {"2E", "capEndExpected", 2},
        {"1\t+ 2", "capEndExpected", 2},
        {"(1", "msgXExpected|)", 3},
        {"min", "msgXExpected|(", 4},
        {"min + 1", "msgXExpected|(", 5},
        {"count(goals)", "msgXExpected|[", 6},
        {"sum[goals", "msgXExpected|]", 10},
        {"foo(1)", "capUnknownIdentifier", 4},
        {"foo[1]", "capUnknownIdentifier", 4},
        {"x.", "capIdentifierExpected", 3},
        {"x.1", "capIdentifierExpected", 3},
        {Deep + "1" + std::string(300, ')'), "capExpressionExpected", 257},
        {std::string(300, '-') + "1", "capExpressionExpected", 257},
        {std::string(100000, '('), "capExpressionExpected", 257},
        {LongChain, "capExpressionExpected", 0},
        {LongCall + ")", LongCallError.c_str(), LongCallEnd + 1},
        {LongCall, "msgXExpected|)", LongCallEnd},
    };
    for (const Case& C : Cases) {
        TParseOutcome R = ParseText(C.Text);
        EXPECT_EQ(R.Error, C.Error) << C.Text;
        if (C.Position) {
            EXPECT_EQ(R.ErrorPos, C.Position) << C.Text;
        }
    }
    // The depth limit leaves ordinary long formulas alone.
    EXPECT_EQ(ParseText(std::string(200, '(') + "1" + std::string(200, ')')).Error, "");
}

// Every match is fed to the accumulators, while Counted separately tallies the matches where the
// condition is true. So sum[shots] is 5 + 3 + 4 + 2 = 14, with the "?" coming from the unknown 4,
// and goals > 0 holds in two matches.
TEST(Formula, AggregatesAccumulateOverMatchesThatMeetTheCondition) {
    const std::vector<TMatchStats> Matches = {
        {{"GOALS", Known(2)}, {"SHOTS", Known(5)}},
        {{"GOALS", Known(0)}, {"SHOTS", Known(3)}},
        {{"SHOTS", Unknown(4)}},
        {{"GOALS", Known(1)}, {"SHOTS", Known(2)}},
    };
    struct Case {
        const char* Formula;
        const char* Condition;
        const char* Value;
        int Counted;
    } Cases[] = {
        {"sum[goals]", "", "3.0", 4},
        {"sum[shots]", "goals > 0", "14.0?", 2},
        {"count[goals > 0]", "shots >= 4", "2", 2},
        {"sum[goals] / count[goals > 0]", "", "1.5", 4},
        {"maximal[goals] - minimal[goals]", "", "2.0", 4},
        {"-minimal[shots]", "", "-2.0?", 4},
        {"maximal[shots]", "", "5.0?", 4},
        {"sum[goals] / count[goals > 5]", "", "null", 4},
        {"count[goals > 5]", "", "0", 4},
        {"sum[none] + 1", "", "null", 4},
        {"sum[1]", "", "4", 4},
        {"max(sum[goals], 10)", "", "10", 4},
        {"count[defined(goals)] * 1.5", "", "4.5", 4},
        {"count[not(defined(goals))]", "defined(goals)", "1", 3},
    };
    for (const Case& C : Cases) {
        TExpressionParser Parser;
        std::unique_ptr<TExpression> Formula;
        std::unique_ptr<TExpression> Condition;
        int Pos = 0;
        // The same parser and Pos variable serve both parses; a refused formula would throw out of
        // the test.
        Parser.Parse(Formula, C.Formula, Pos);
        if (*C.Condition)
            Parser.Parse(Condition, C.Condition, Pos);
        TExpressionArray Nodes;
        // The accumulators are sized from the collected aggregate nodes, one per node.
        TExpressionParser::CollectAggregates(Formula.get(), Nodes);
        TAggregateAccumulators Acc(Nodes.size());
        int Counted = 0;
        for (const TMatchStats& M : Matches) {
            // sum[goals] gives 2 + 0 + 1 = 3.0, since the match without GOALS adds nothing.
            // count[goals > 5] stays 0, so dividing by it yields null.
            Acc.AddMatch(Nodes, StatsOf(M));
            // The match lacking GOALS makes defined(goals) false there, which is why the last case
            // counts 3.
            if (!Condition || IsTrueValue(EvaluateExpression(Condition.get(), StatsOf(M), {})))
                ++Counted;
        }
        // sum[1] stays an integer and gives 4, while sums of statistics come out as floats.
        EXPECT_EQ(ValueText(Acc.Evaluate(Formula.get())), C.Value) << C.Formula;
        EXPECT_EQ(Counted, C.Counted) << C.Formula;
    }
}

// Aggregates are numbered in the order they appear in the text, nested ones included.
// CheckStandardStats reports every statistic name its predicate rejects.
TEST(Formula, CollectsAggregatesAndReportsUnknownStatisticNames) {
    struct TRecordingUi : TSilentUiServices {
        std::vector<std::string> Shown;
        void ShowInformation(const std::string& Text) override { Shown.push_back(Text); }
    } Ui;
    // The recording UI receives what CheckStandardStats shows; it is unset again before the checks
    // while Ui is still alive.
    SetUiServices(&Ui);
    TParseOutcome R =
        ParseText("sum[zeta] + max(count[alpha > zeta], minimal[goals]) + sum[alpha]");
    ASSERT_EQ(R.Error, "");
    TExpressionArray Nodes;
    TExpressionParser::CollectAggregates(R.Tree.get(), Nodes);
    std::string Order;
    for (const TExpression* N : Nodes)
        Order += N->Name + std::to_string(N->AggregateIndex) + " ";
    // COUNT is numbered before MINIMAL, and both before the last SUM, so a call's arguments are
    // visited left to right before the next operand.
    EXPECT_EQ(Order, "SUM0 COUNT1 MINIMAL2 SUM3 ");

    auto Unknown = TExpressionParser::CheckStandardStats(
        R.Tree.get(), [](const std::string& Name) { return Name == "GOALS"; });
    auto AllKnown = TExpressionParser::CheckStandardStats(R.Tree.get(),
                                                          [](const std::string&) { return true; });
    SetUiServices(nullptr);
    // ZETA and ALPHA each occur twice but are listed once, in alphabetical order, and GOALS passes
    // the predicate.
    EXPECT_EQ(Unknown, (std::vector<std::string>{"ALPHA", "ZETA"}));
    EXPECT_TRUE(AllKnown.empty());
    // Only one message was shown, because the call where every name is known shows none.
    EXPECT_EQ(Ui.Shown, (std::vector<std::string>{"msgNotStandardStats (2, ALPHA, ZETA)"}));
}

// The Value functions throw on a boolean in arithmetic, an integer in logic, division by zero,
// negating LLONG_MIN and float overflow. A null operand simply gives null, and integer plus float
// gives a float.
TEST(Formula, RefusedOperationsBecomeNullWithoutTheUnknownMark) {
    const TFormulaValue One = TFormulaValue::Integer(1);
    const TFormulaValue Yes = TFormulaValue::Boolean(true);
    EXPECT_THROW(ValueAdd(Yes, One), std::exception);
    EXPECT_THROW(ValueAnd(One, Yes), std::exception);
    EXPECT_THROW(ValueDivide(One, TFormulaValue::Float(0)), std::exception);
    EXPECT_THROW(ValueNegate(TFormulaValue::Integer(LLONG_MIN)), std::exception);
    EXPECT_THROW(ValueMultiply(TFormulaValue::Float(1e300), TFormulaValue::Float(1e300)),
                 std::exception);
    EXPECT_TRUE(ValueAdd(TFormulaValue(), One).IsNull());
    EXPECT_EQ(ValueAdd(One, TFormulaValue::Float(0.5)), TFormulaValue::Float(1.5));

    const TFunction* Plus = FormulaOperators().Find("+");
    ASSERT_NE(Plus, nullptr);
    TExpressionValue R;
    // EvaluateCall catches the refusal: true + 1 becomes null without "?" even though an operand
    // was unknown. By contrast, 1 plus an unknown 1 keeps the integer 2 and the unknown mark.
    EvaluateCall(Plus->Callback, {Yes, true}, {One, false}, R);
    EXPECT_EQ(ValueText(R), "null");
    EvaluateCall(Plus->Callback, {One, false}, {One, true}, R);
    EXPECT_EQ(ValueText(R), "2?");
}

TEST(Formula, ParsersOnSeveralThreadsShareTheTables) {
    std::vector<std::thread> Threads;
    std::vector<std::string> Results(4);
    for (std::size_t I = 0; I < Results.size(); ++I)
        Threads.emplace_back([&Results, I] {
            TMatchStats Stats = {{"GOALS", Known(static_cast<double>(I))}};
            for (int K = 0; K < 50; ++K) {
                TParseOutcome R = ParseText("max(goals * 2, 1) + abs(-1)");
                Results[I] = ValueText(EvaluateExpression(R.Tree.get(), StatsOf(Stats), {}));
            }
        });
    for (std::thread& T : Threads)
        T.join();
    EXPECT_EQ(Results, (std::vector<std::string>{"2.0", "3.0", "5.0", "7.0"}));
}

namespace {

// What the probes below throw; plain function pointers cannot capture it.
std::function<void()> gThrow;

// The Integer return is reached only when gThrow does not throw.
TFormulaValue ThrowingCallback(const TFormulaValue&, const TFormulaValue&) {
    gThrow();
    return TFormulaValue::Integer(1);
}

// Both stubs send their evaluation through gThrow, so EvaluateStatSafe and EvaluateSafe can be
// probed with each exception in turn.
class TThrowingItem : public TStatItem {
public:
    TExpressionValue ComputeStat(const TExpression*) const override {
        gThrow();
        return {};
    }
};

class TThrowingRow : public TInMatchStats {
public:
    const TTimedStatAgg* GetAggregate(TStatCode) const override { return nullptr; }
    TExpressionValue EvaluateDef(const TExpression&) const override {
        gThrow();
        return {};
    }
};

} // namespace

// Range, overflow and conversion errors turn into a null result with the unknown mark cleared.
// Internal errors, out_of_range and bad_alloc pass out of EvaluateCall, EvaluateStatSafe and
// EvaluateSafe unchanged.
TEST(Formula, OnlyTheValueErrorsOfTheRulesBecomeNull) {
    struct TCase {
        const char* Name;
        std::function<void()> Throw;
        bool Null; // else the exception propagates
    };
    const std::vector<TCase> Cases = {
        {"division by zero", [] { throw ERangeError(); }, true},
        {"overflow", [] { throw EIntOverflow(); }, true},
        {"missing value", [] { throw EKVTConvertError(); }, true},
        {"internal error", [] { throw EKVTInternalError(); }, false},
        {"index out of range", [] { throw std::out_of_range("index"); }, false},
        {"out of memory", [] { throw std::bad_alloc(); }, false},
    };
    const TExpression Node;
    const TThrowingItem Item;
    const TThrowingRow Row;
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        gThrow = C.Throw;
        // R starts as an unknown 5 and serves as both operands and the result, so a null with no
        // "?" shows the result was overwritten.
        TExpressionValue R{TFormulaValue::Integer(5), true};
        const auto Call = [&] { EvaluateCall(ThrowingCallback, R, R, R); };
        if (C.Null) {
            Call();
            EXPECT_TRUE(R.Value.IsNull());
            EXPECT_FALSE(R.Unknown);
            EXPECT_TRUE(Item.EvaluateStatSafe(&Node).Value.IsNull());
            EXPECT_TRUE(Row.EvaluateSafe(&Node).Value.IsNull());
        } else {
            EXPECT_ANY_THROW(Call());
            EXPECT_ANY_THROW(Item.EvaluateStatSafe(&Node));
            EXPECT_ANY_THROW(Row.EvaluateSafe(&Node));
        }
    }
    // Cleared so that no later test calls a stale probe.
    gThrow = nullptr;
}
