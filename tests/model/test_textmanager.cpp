/*
 * Tests for label texts: the free helpers that parse alternatives of the form "[condition]text|…",
 * pick one by a number text and fill the %n, %s, %1:s and %2:s placeholders; and TTextManager,
 * which loads key=value texts from a primary, a secondary and an optional fallback .lng file. The
 * manager translates captions built from several keys and gathers keys without text into a static
 * list, which is written only on flush. TActiveTranslator makes a manager the active translator
 * for one scope. That is how exception and inspector messages get their translations.
 */
#include <gtest/gtest.h>
#include <thread>

#include "TempFolder.h"
#include "model/Errors.h"
#include "model/Inspector.h"
#include "model/TextManager.h"

namespace {

// Registers a text manager as the program's translator for one test.
class TActiveTranslator {
public:
    explicit TActiveTranslator(TTextManager& Manager) { SetActiveTranslator(&Manager); }
    // Clearing the translator in the destructor also happens when a failing assertion leaves the
    // scope early.
    ~TActiveTranslator() { SetActiveTranslator(nullptr); }
};

} // namespace

TEST(LabelTextHelpers, PatternsMatchTheNumberText) {
    struct Case {
        const char* Text;
        const char* Pattern;
        bool Matches;
    } Cases[] = {
        {"21", "*1", true}, {"12", "*1", false}, {"", "*", true},      {"7", "*", true},
        {"12", "1*", true}, {"21", "1*", false}, {"1", "1", true},     {"11", "1", false},
        {"", "", false},    {"x", "", false},    {"ab", "*AB", false}, {"5", "*5", true},
    };
    // "*" stands for any digits at the start or end of a pattern; all other characters must match
    // literally, case included. An empty pattern matches nothing, not even an empty text.
    for (const Case& C : Cases)
        EXPECT_EQ(MatchPattern(C.Text, C.Pattern), C.Matches) << C.Text << " " << C.Pattern;
    // Items are separated by commas, and blanks around them are ignored. Any one item matching is
    // enough, and empty items never match.
    EXPECT_TRUE(MatchCondition("3", "2, 3 ,4"));
    EXPECT_FALSE(MatchCondition("5", "2,3,4"));
    EXPECT_FALSE(MatchCondition("5", ",,"));
}

TEST(LabelTextHelpers, FirstMatchingAlternativeWins) {
    const std::string Plural = "[1]%n match|[*]%n matches";
    const std::string Slavic = "[1,*1] a | [2,3,4] b | [*] c";
    struct Case {
        std::string Text;
        const char* Number;
        const char* Expected;
    } Cases[] = {
        {Plural, "1", "%n match"},
        {Plural, "11", "%n matches"},
        {Plural, "", "%n matches"},
        {"[*1]a|[*]b", "21", "a"},
        {"[*1]a|[*]b", "12", "b"},
        {Slavic, "31", "a"},
        {Slavic, "3", "b"},
        {Slavic, "5", "c"},
        {"[1]one", "2", ""},
        {"plain", "9", "plain"},
        {"[]never|x", "1", "x"},
        {"[1]|[*]rest", "1", "rest"},
        {"[unclosed", "1", "[unclosed"},
        {"", "1", ""},
    };
    // The first alternative whose condition matches wins, and its text is trimmed. Text without
    // brackets matches any number. An empty number matches only "*". An empty alternative is
    // skipped even when its condition matches, "[]" never matches, and "[unclosed" is returned
    // whole as plain text.
    for (const Case& C : Cases)
        EXPECT_EQ(SelectByNumber(C.Text, C.Number), C.Expected) << C.Text << " / " << C.Number;
}

TEST(LabelTextHelpers, TakeFunctionsConsumeTheirItem) {
    std::string S = " a , b|c";
    // Each Take function removes its item and the separator from the front of S and returns the
    // item trimmed; blanks after the separator stay in S.
    EXPECT_EQ(TakeCommaItem(S), "a");
    EXPECT_EQ(S, " b|c");
    EXPECT_EQ(TakeAlternative(S), "b");
    EXPECT_EQ(TakeAlternative(S), "c");
    EXPECT_EQ(S, "");

    std::string Alt = "  [ 1,*1 ]  text ";
    // Without brackets TakeCondition returns "*", so such an alternative matches any number.
    EXPECT_EQ(TakeCondition(Alt), "1,*1");
    EXPECT_EQ(Alt, "  text");
    Alt = " text ";
    EXPECT_EQ(TakeCondition(Alt), "*");
    EXPECT_EQ(Alt, "text");

    std::string Id = "cap_1x (capB)";
    // An identifier stops at the first blank. When the next character cannot start an identifier,
    // such as a blank or a digit, TakeIdentifier returns "" and, in the blank case, leaves the
    // text as it was.
    EXPECT_EQ(TakeIdentifier(Id), "cap_1x");
    EXPECT_EQ(TakeIdentifier(Id), "");
    EXPECT_EQ(Id, " (capB)");
    std::string Digit = "9abc";
    EXPECT_EQ(TakeIdentifier(Digit), "");
}

TEST(LabelTextHelpers, AlternativesByIndexSkipEmptyOnesAndDropConditions) {
    const std::string Term = "[1]Yellow &card | | Y";
    // Only non-empty alternatives are counted, so the blank middle one is skipped and index 1 is
    // "Y". Conditions are dropped, and out-of-range indexes give "".
    EXPECT_EQ(SelectByIndex(Term, 0), "Yellow &card");
    EXPECT_EQ(SelectByIndex(Term, 1), "Y");
    EXPECT_EQ(SelectByIndex(Term, 2), "");
    EXPECT_EQ(SelectByIndex(Term, -1), "");
    // tfRemoveHotKeys drops the "&" before comparing. The raw form with its condition and the
    // empty text never match.
    EXPECT_TRUE(TextHasAlternative(Term, "Yellow card", tfRemoveHotKeys));
    EXPECT_FALSE(TextHasAlternative(Term, "Yellow card", 0));
    EXPECT_TRUE(TextHasAlternative(Term, "Y", 0));
    EXPECT_FALSE(TextHasAlternative(Term, "", 0));
    EXPECT_FALSE(TextHasAlternative(Term, "[1]Yellow &card", 0));
}

TEST(LabelTextHelpers, PlaceholdersAreReplacedOnceAndNeverRescanned) {
    struct Case {
        const char* Text;
        const char* Number;
        const char* Param1;
        const char* Param2;
        int Flags;
        const char* Expected;
    } Cases[] = {
        {"%n of %s, %s", "3", "A", "B", 0, "3 of A, %s"},
        {"%1:s vs %2:s (%s)", "", "A", "B", 0, "A vs B (A)"},
        {"Bad: %s", "", "%s %1:s %2:s %n", "B", 0, "Bad: %s %1:s %2:s %n"},
        {"&Save %s", "", "R&D", "", tfRemoveHotKeys, "Save R&D"},
        {"&Save", "", "", "", 0, "&Save"},
        {"100%", "", "", "", 0, "100%"},
        {"%n", "", "", "", 0, ""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FormatLabelText("key", C.Text, C.Number, C.Param1, C.Param2, C.Flags),
                  C.Expected)
            << C.Text;
    // Only tfShowKeyIfEmpty turns an empty text into its key; otherwise the result stays empty
    // whatever the number and parameters are.
    EXPECT_EQ(FormatLabelText("key", "", "", "", "", tfShowKeyIfEmpty), "key");
    EXPECT_EQ(FormatLabelText("key", "", "1", "a", "b", tfRemoveHotKeys), "");
}

class TextManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // The missing-key list is static and outlives every manager, so it is cleared before each
        // test.
        TTextManager::ClearMissingKeys();
        // The primary file mixes CRLF line ends with a final bare CR, has a value with a trailing
        // blank, and has a blank-only value. It also defines capOK twice, in two sections: the
        // expected "&Okay" shows that the later definition wins and that sections do not separate
        // keys.
        Primary = Dir.Write("primary.lng", "[Captions]\r\n"
                                           "capOK = &OK \r\n"
                                           "capBoth=primary\r\n"
                                           "capEmpty=   \r\n"
                                           "[Counts]\r\n"
                                           "cntMatches=[1]%n match|[*]%n matches\r\n"
                                           "msgInvalidMinute=Invalid minute: %s\r\n"
                                           "trmYellow=Yellow card|Y\r\n"
                                           "capOK=&Okay\r");
        // The secondary file uses LF line ends only.
        Secondary = Dir.Write("secondary.lng", "[Any]\ncapBoth=secondary\ncapEmpty=fallback\n"
                                               "capOnlySecondary=second\n");
    }

    TTempFolder Dir;
    std::string Primary;
    std::string Secondary;
};

TEST_F(TextManagerTest, PrimaryTextsReplaceSecondaryOnesButEmptyTextsDoNot) {
    TTextManager M(Primary, Secondary);
    struct Case {
        const char* Key;
        const char* Expected;
    } Cases[] = {
        {"capBoth", "primary"},
        {"capEmpty", "fallback"},
        {"capOnlySecondary", "second"},
        {"capOK", "&Okay"},
        {"capok", ""},
        {"nothing", ""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(M.GetText(C.Key), C.Expected) << C.Key;

    // SetText trims its value, and setting an empty text leaves the loaded one in place.
    M.SetText("capBoth", "  set by program ");
    M.SetText("capOnlySecondary", "");
    EXPECT_EQ(M.GetText("capBoth"), "set by program");
    EXPECT_EQ(M.GetText("capOnlySecondary"), "second");

    // A missing file and a folder both load no texts and throw nothing.
    TTextManager Missing(Dir.File("none.lng"), Dir.File("")); // a missing file and a folder
    EXPECT_EQ(Missing.GetText("capOK"), "");
}

TEST_F(TextManagerTest, TheFallbackFileStandsBeneathBothOnlyWhenThePrimaryCannotBeRead) {
    const std::string Fallback =
        Dir.Write("shipped.lng", "[S]\r\ncapBoth=shipped\r\ncapOnlyShipped=from shipped\r\n");
    struct Case {
        std::string Primary;
        const char* Both;
        const char* OnlyShipped;
    } Cases[] = {
        {Primary, "primary", ""},
        {Dir.File("none.lng"), "secondary", "from shipped"},
        {Dir.File(""), "secondary", "from shipped"}, // a folder is no file
    };
    // When the primary file loads, capOnlyShipped stays empty, so the fallback file is not read at
    // all. Otherwise the fallback lies below the secondary, which still wins for capBoth.
    for (const Case& C : Cases) {
        TTextManager M(C.Primary, Secondary, Fallback);
        EXPECT_EQ(M.GetText("capBoth"), C.Both) << C.Primary;
        EXPECT_EQ(M.GetText("capOnlyShipped"), C.OnlyShipped) << C.Primary;
        EXPECT_EQ(M.GetText("capOnlySecondary"), "second") << C.Primary;
    }
}

// A message whose key has no text must still say what it is about: its file and reason.
TEST_F(TextManagerTest, AKeyWithoutTextShowsItsNumberAndParameters) {
    TTextManager M(Primary, Secondary);
    struct Case {
        TLText Text;
        int Flags;
        const char* Expected;
    } Cases[] = {
        {MakeLTextParams("msgCannotWriteFile", "/x/kvt.ini", "No such file or directory"),
         tfMessage, "msgCannotWriteFile (/x/kvt.ini, No such file or directory)"},
        {MakeLTextFull("msgGone", 3, "", "why"), tfShowKeyIfEmpty, "msgGone (3, why)"},
        {MakeLTextParams("msgGone", "/x"), tfRemoveHotKeys, ""},
        {MakeLTextKey("msgGone"), tfMessage, "msgGone"},
        // Each key of a caption shows its own form; the text between keys stays.
        {MakeLTextParams("capBoth: msgGone", "/x"), tfMessage, "primary: msgGone (/x)"},
        // A text without an alternative for the number is no text either.
        {MakeLTextFull("capOnlyOne", 2, "/x", ""), tfMessage, "capOnlyOne (2, /x)"},
    };
    // Set before the loop because the last case needs a text that has no alternative for 2.
    M.SetText("capOnlyOne", "[1]one");
    for (const Case& C : Cases) {
        EXPECT_EQ(M.TranslateText(C.Text, C.Flags), C.Expected) << C.Text.Key;
        // Only single-key tfMessage cases are also checked through EKVTError, whose message is
        // expected to equal the manager's output.
        if (C.Flags == tfMessage && C.Text.Key.find(' ') == std::string::npos) {
            TActiveTranslator Active(M);
            EXPECT_EQ(EKVTError(C.Text).Message(), C.Expected) << C.Text.Key;
        }
    }
    // Without any translator the same form.
    EXPECT_EQ(EKVTError(Cases[0].Text).Message(), Cases[0].Expected);
}

TEST_F(TextManagerTest, CaptionsMadeOfKeysTranslateEachIdentifier) {
    TTextManager M(Primary, Secondary);
    struct Case {
        const char* Key;
        int Number;
        int Flags;
        const char* Expected;
    } Cases[] = {
        {"capOK (capBoth):", -1, tfMessage, "Okay (primary):"},
        {"capBoth.capOK", -1, 0, "primary.&Okay"},
        {"cntMatches", 1, tfMessage, "1 match"},
        {"cntMatches", 11, tfMessage, "11 matches"},
        {"cntMatches", -1, tfMessage, " matches"},
        {"capBoth unknownKey", -1, tfShowKeyIfEmpty, "primary unknownKey"},
        {"capBoth unknownKey", -1, 0, "primary "},
        {"\xC0\xE1 capBoth", -1, 0, "\xC0\xE1 primary"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(M.TranslateText(MakeLTextNumber(C.Key, C.Number), C.Flags), C.Expected) << C.Key;
}

TEST_F(TextManagerTest, VariantsPickTheLongOrShortFormOfATerm) {
    TTextManager M(Primary, Secondary);
    // Variants index the alternatives. Index 2 does not exist, so tfMessage falls back to the key
    // and 0 gives "". Translate without a number takes the first alternative.
    EXPECT_EQ(M.Translate("trmYellow", tfMessage), "Yellow card");
    EXPECT_EQ(M.TranslateVariant("trmYellow", 1, tfMessage), "Y");
    EXPECT_EQ(M.TranslateVariant("trmYellow", 2, tfMessage), "trmYellow");
    EXPECT_EQ(M.TranslateVariant("trmYellow", 2, 0), "");
    EXPECT_EQ(M.Translate("cntMatches", 0), " match"); // no number, no parameters

    EXPECT_TRUE(M.TextMatches("trmYellow", "Y", 0));
    EXPECT_TRUE(M.TextMatches("capOK", "Okay", tfRemoveHotKeys));
    EXPECT_FALSE(M.TextMatches("capOK", "Okay", 0));
    std::vector<std::string> List{"first"};
    // Each alternative is appended after the existing entries with its condition stripped and %n
    // kept; the flag is applied as it goes.
    M.AddAlternatives("cntMatches", List, 0);
    M.AddAlternatives("capOK", List, tfRemoveHotKeys);
    EXPECT_EQ(List, (std::vector<std::string>{"first", "%n match", "%n matches", "Okay"}));
}

TEST_F(TextManagerTest, ExceptionsAndInspectorMessagesTranslateThroughTheActiveManager) {
    TTextManager M(Primary, Secondary);
    // With no active translator the exception shows the key form; inside the scope it is
    // translated, and a parameter full of placeholders is inserted verbatim.
    EXPECT_EQ(std::string(EKVTInvalidMinute("91+").what()), "msgInvalidMinute (91+)");
    {
        TActiveTranslator Active(M);
        EXPECT_EQ(std::string(EKVTInvalidMinute("91+").what()), "Invalid minute: 91+");
        EXPECT_EQ(std::string(EKVTInvalidMinute("%s%2:s").what()), "Invalid minute: %s%2:s");
        EXPECT_EQ(std::string(EKVTError(std::string("capOK")).what()), "Okay");

        TRecordingInspector Inspector;
        Inspector.AddLTextMessage(ikWarning, 7, nullptr, MakeLTextNumber("cntMatches", 2),
                                  MakeLTextKey("capBoth"));
        // For AddKeyMessage the first key shows up untranslated as Text and the second translated
        // as Subject. For AddLTextMessage both are translated.
        Inspector.AddKeyMessage(ikError, 8, nullptr, "capBoth", "capOK");
        ASSERT_EQ(Inspector.Messages().size(), 2u);
        EXPECT_EQ(Inspector.Messages()[0].Text, "2 matches");
        EXPECT_EQ(Inspector.Messages()[0].Subject, "primary");
        EXPECT_EQ(Inspector.Messages()[1].Text, "capBoth");
        EXPECT_EQ(Inspector.Messages()[1].Subject, "Okay");
    }
}

TEST_F(TextManagerTest, MissingKeysAreCollectedAndWrittenOnlyOnFlush) {
    TTextManager M(Primary, Secondary);
    const std::string Log = Dir.File("missing.txt");
    EXPECT_NO_THROW(TTextManager::FlushMissingKeys()); // no file set: nothing to write

    TTextManager::SetMissingKeysFile(Log);
    std::vector<std::thread> Workers;
    // Four threads record the same two keys 200 times. The list must still hold each key once and
    // in sorted order; capBoth has a text and is not recorded.
    for (int T = 0; T < 4; ++T)
        Workers.emplace_back([&M] {
            for (int I = 0; I < 50; ++I)
                M.Translate("zzzMissing capBoth aaaMissing", tfMessage);
        });
    for (std::thread& W : Workers)
        W.join();
    EXPECT_EQ(TTextManager::MissingKeys(), (std::vector<std::string>{"aaaMissing", "zzzMissing"}));
    EXPECT_FALSE(std::filesystem::exists(Log));

    // Each key is written on its own CRLF-ended line.
    TTextManager::FlushMissingKeys();
    EXPECT_EQ(Dir.Read("missing.txt"), "aaaMissing\r\nzzzMissing\r\n");
    // The folder does not exist, so writing must fail; GetText("another") adds one more key first.
    const std::string Unwritable = Dir.File("nofolder/missing.txt");
    TTextManager::SetMissingKeysFile(Unwritable);
    M.GetText("another");
    // The failure names the file; its own message has no text either: it is recorded too, and
    // kept for later.
    {
        TActiveTranslator Active(M);
        try {
            TTextManager::FlushMissingKeys();
            ADD_FAILURE() << "a list that cannot be written is reported";
        } catch (const EKVTError& E) {
            EXPECT_EQ(E.Message(),
                      "msgCannotWriteFile (" + Unwritable + ", No such file or directory)");
        }
    }
    // The final file holds aaaMissing again, sorted together with the new keys, so a flush keeps
    // the list and rewrites the whole file.
    TTextManager::SetMissingKeysFile(Log);
    TTextManager::FlushMissingKeys();
    EXPECT_EQ(Dir.Read("missing.txt"),
              "aaaMissing\r\nanother\r\nmsgCannotWriteFile\r\nzzzMissing\r\n");
    // The file setting is static, so it is cleared to keep later tests from writing.
    TTextManager::SetMissingKeysFile("");
}
