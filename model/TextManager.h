#pragma once
// Label texts: every caption, message and term of the program is a key looked up in the
// translation files. A text may hold alternatives separated by "|", each optionally led by a
// condition on the number ("[1,*1]"), and the placeholders "%n", "%s", "%1:s" and "%2:s".

#include <map>
#include <string>
#include <vector>

#include "model/LText.h"

class TTextManager : public ILabelTranslator {
public:
    TTextManager() = default;
    // Loads SecondaryFile, then PrimaryFile, so the primary texts win; missing files are skipped.
    // When PrimaryFile cannot be read, FallbackFile is loaded first, beneath both.
    TTextManager(const std::string& PrimaryFile, const std::string& SecondaryFile,
                 const std::string& FallbackFile = std::string());

    // A file that cannot be read changes nothing.
    void LoadFile(const std::string& FileName);
    // The text is trimmed; an empty text neither creates nor replaces a key.
    void SetText(const std::string& Key, const std::string& Text);
    // Empty when the key has no text; such a miss is recorded in the missing-keys list.
    std::string GetText(const std::string& Key) const;

    // Every identifier in LText.Key is translated with LText's number and parameters; other
    // characters are copied as they stand.
    std::string TranslateText(const TLText& LText, int Flags) override;
    std::string TranslateLTextKey(const TLText& LText, int Flags) const;
    std::string Translate(const std::string& Text, int Flags) override;
    // As Translate, each identifier taking its alternative at Index (0-based, non-empty only).
    std::string TranslateVariant(const std::string& Text, int Index, int Flags) const;
    std::string TranslateKeyVariant(const std::string& Key, int Index, int Flags) const;
    // True when S is one of the key's alternatives: reads a typed term back into a code.
    bool TextMatches(const std::string& Key, const std::string& S, int Flags) const;
    void AddAlternatives(const std::string& Key, std::vector<std::string>& List, int Flags) const;

    // The keys asked for without a text, one list for the whole program. It is written only
    // by FlushMissingKeys, and only when a file has been set and a key came in since the last
    // write. A write failure throws EKVTError naming the file; the keys are written next time.
    static void SetMissingKeysFile(const std::string& FileName);
    static void FlushMissingKeys();
    static std::vector<std::string> MissingKeys();
    static void ClearMissingKeys();

private:
    void LoadText(const std::string& Bytes);

    std::map<std::string, std::string> FTexts;
};

// A key without text shows as the key itself when Flags ask for it (tfShowKeyIfEmpty), followed
// by its number and parameters, so that a message still names its file and reason.
std::string FormatLabelText(const std::string& Key, const std::string& Text,
                            const std::string& Number, const std::string& Param1,
                            const std::string& Param2, int Flags);

// The text helpers below take their item off the front of S (or Alt).
// A leading [A-Za-z_][A-Za-z0-9_]*, or empty (S unchanged) when S does not begin with one.
std::string TakeIdentifier(std::string& S);
// The trimmed part before the first Delimiter, which is removed too; all of S when absent.
std::string TakeToken(std::string& S, char Delimiter);
std::string TakeCommaItem(std::string& S);
std::string TakeAlternative(std::string& S);
// Alt is trimmed; a leading "[...]" is removed and its trimmed content returned, else "*".
std::string TakeCondition(std::string& Alt);
// "*x": Text ends with x; "x*": Text begins with x; else equal. An empty pattern never matches.
bool MatchPattern(const std::string& Text, const std::string& Pattern);
bool MatchCondition(const std::string& Text, const std::string& Condition);
// The trimmed rest of Alt when its condition matches Number, else empty.
std::string AlternativeFor(const std::string& Number, const std::string& Alt);
std::string SelectByNumber(const std::string& Text, const std::string& Number);
std::string SelectByIndex(const std::string& Text, int Index);
bool TextHasAlternative(const std::string& Text, const std::string& S, int Flags);
