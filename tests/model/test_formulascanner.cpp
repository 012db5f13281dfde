/*
 * Tests the expression scanner TParser. Each table case gives a text, runs one read or skip, and
 * checks three things: the value read, the text that remains, and the position reported. A second
 * table checks that the default messanger TKVTExprParserMessanger turns each report into an
 * EKVTError, which ErrorKey reduces to a key string. A messanger that only logs shows what the
 * scanner returns, and where it stops, when a report does not raise.
 */
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "model/Errors.h"
#include "model/FormulaScanner.h"

namespace {
// Keeps the reports instead of raising, to see what the scanner returns after a report.
class TRecordingMessanger : public TExpressionParserMessanger {
public:
    // Refers to the caller's vector, so that vector must outlive the messanger; the last test
    // reads it after the parser calls are done.
    std::vector<std::string>& Log;
    explicit TRecordingMessanger(std::vector<std::string>& L) : Log(L) {}
    void XExpected(const std::string& S) override { Log.push_back("X:" + S); }
    void IdentifierExpected() override { Log.push_back("Identifier"); }
    void IntegerExpected() override { Log.push_back("Integer"); }
    void NonNegativeIntegerExpected() override { Log.push_back("NonNegative"); }
    void FloatExpected() override { Log.push_back("Float"); }
    void UnknownIdentifier() override { Log.push_back("Unknown"); }
    void ExpressionExpected() override { Log.push_back("Expression"); }
    void EndExpected() override { Log.push_back("End"); }
    void IllegalOperation(const std::string& N, const std::string& T) override {
        Log.push_back("Illegal:" + N + ":" + T);
    }
};

// Runs F and turns a raised EKVTError into its label key, adding "|" and the first parameter only
// when that parameter is not empty. Exceptions of other types pass through, and a call that raises
// nothing gives "no error".
std::string ErrorKey(const std::function<void()>& F) {
    try {
        F();
    } catch (const EKVTError& E) {
        return E.LText().Key + (E.LText().Param1.empty() ? "" : "|" + E.LText().Param1);
    }
    return "no error";
}
} // namespace

TEST(FormulaScanner, TokensIdentifiersAndNumbersAdvanceThePosition) {
    struct Case {
        const char* Text;
        char Op; // S skip blanks, I identifier, N integer, F float
        const char* Read;
        const char* Rest;
        // One-based index of the next unread character: after reading 12 from "12+3" the position
        // is 3, at the "+".
        int Position;
    } Cases[] = {
        {"  A", 'S', "", "A", 3},
        {"\tA", 'S', "", "\tA", 1}, // the tab is not a blank
        {"\r\n A", 'S', "", "A", 4},
        {"AB.C1 +", 'I', "AB.C1", "+", 7},
        {"A . B*", 'I', "A.B", "*", 6},
        {"_x9y z", 'I', "_x9y", "z", 6},
        {"12+3", 'N', "12", "+3", 3},
        {"-7 ", 'N', "-7", "", 4},
        {"99999999999", 'N', "999999999", "99", 10}, // 32-bit
        {"1.5E2x", 'F', "150", "x", 6},
        {"2.", 'F', "2", "", 3},
        {"3e", 'F', "3", "e", 2},
    };
    for (const Case& C : Cases) {
        // Each case gets a fresh parser, so no text or position carries over from the case before.
        TParser P(std::make_unique<TKVTExprParserMessanger>());
        P.SetText(C.Text);
        std::string Read;
        switch (C.Op) {
        case 'S':
            P.SkipBlanks();
            break;
        case 'I':
            Read = P.ReadIdentifier();
            break;
        case 'N':
            Read = std::to_string(P.ReadInteger());
            break;
        case 'F':
            // The float is cut to a whole number so std::to_string prints no decimals; "1.5E2x"
            // reads 150.0 and is compared as "150".
            Read = std::to_string(static_cast<long long>(P.ReadFloat()));
            break;
        }
        EXPECT_EQ(Read, C.Read) << C.Text;
        EXPECT_EQ(P.Remaining(), C.Rest) << C.Text;
        EXPECT_EQ(P.GetPosition(), C.Position) << C.Text;
    }
}

TEST(FormulaScanner, ReportsRaiseTheirLabelKeys) {
    // One parser serves every case, and each pass starts from its own SetText.
    TParser P(std::make_unique<TKVTExprParserMessanger>());
    struct Case {
        const char* Text;
        std::function<void(TParser&)> Op;
        const char* Key;
    } Cases[] = {
        {"A.", [](TParser& P) { P.ReadIdentifier(); }, "capIdentifierExpected"},
        {"1", [](TParser& P) { P.ReadIdentifier(); }, "capIdentifierExpected"},
        {"x", [](TParser& P) { P.ReadInteger(); }, "capIntegerExpected"},
        {"+", [](TParser& P) { P.ReadInteger(); }, "capIntegerExpected"},
        {".", [](TParser& P) { P.ReadFloat(); }, "capFloatExpected"},
        {"(1", [](TParser& P) { P.Expect(")"); }, "msgXExpected|)"},
        {"", [](TParser& P) { P.Expect("("); }, "msgXExpected|("},
    };
    for (const Case& C : Cases) {
        P.SetText(C.Text);
        EXPECT_EQ(ErrorKey([&] { C.Op(P); }), C.Key) << C.Text;
    }
    // The messanger is also called directly, for reports that no scanner call in the table
    // triggers. IllegalOperation puts both names into the key text itself, so its first parameter
    // stays empty and no "|" appears.
    TKVTExprParserMessanger M;
    EXPECT_EQ(ErrorKey([&] { M.IllegalOperation("MAX", "N, A"); }),
              "capIllegalOperation MAX (N, A)");
    EXPECT_EQ(ErrorKey([&] { M.NonNegativeIntegerExpected(); }), "capNonNegativeIntegerExpected");
    EXPECT_EQ(ErrorKey([&] { M.UnknownIdentifier(); }), "capUnknownIdentifier");
}

TEST(FormulaScanner, ASinkThatReturnsLeavesZeroAndTheInputUntouched) {
    std::vector<std::string> Log;
    TParser P(std::make_unique<TRecordingMessanger>(Log));
    P.SetText("x1");
    EXPECT_EQ(P.ReadInteger(), 0);
    EXPECT_EQ(P.ReadFloat(), 0.0);
    EXPECT_FALSE(P.TryToken("y"));
    EXPECT_TRUE(P.LookingAt("x1"));
    EXPECT_TRUE(P.NextCharIn("xyz"));
    // Position 1 means nothing was consumed: neither the failed reads, the missed TryToken nor the
    // two look-ahead checks moved past "x".
    EXPECT_EQ(P.GetPosition(), 1);
    // Only the two failed reads reach the messanger; a TryToken that finds no match just returns
    // false.
    EXPECT_EQ(Log, (std::vector<std::string>{"Integer", "Float"}));
    P.SetText("");
    EXPECT_TRUE(P.AtEnd());
    // On an empty text NextCharIn is false whatever set it is given.
    EXPECT_FALSE(P.NextCharIn("xyz"));
}
