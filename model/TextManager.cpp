/*
 * Holds the interface texts loaded from INI files and replaces the keys found inside text with
 * those texts. The constructor fills a key-to-text map, and later loads overwrite earlier ones.
 * Failed lookups go into one process-wide set guarded by a mutex, which FlushMissingKeys writes to
 * a file. A stored text may hold several alternatives separated by "|", each optionally led by a
 * bracketed condition. The free functions split these apart and pick one by number or by position,
 * and FormatLabelText fills the placeholders of the chosen one.
 */
#include "model/TextManager.h"

#include <mutex>
#include <set>

#include "model/IniFile.h"
#include "model/SafeFile.h"
#include "model/StrUtils.h"

namespace {

bool IsIdentStart(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}

bool IsIdentChar(char C) {
    return IsIdentStart(C) || (C >= '0' && C <= '9');
}

std::string RemoveHotKeys(std::string S) {
    // Every '&' is removed, not just the first.
    std::erase(S, '&');
    return S;
}

// The folder search translates on its worker thread, so the list is shared under a lock.
struct TMissingKeys {
    std::mutex Lock;
    std::set<std::string> Keys;
    // The target of FlushMissingKeys; while it is empty, flushing writes nothing.
    std::string FileName;
    // Set when a new key arrives or a write fails, and cleared when a write starts.
    bool Unsaved = false;
};

TMissingKeys& Missing() {
    // A function-local static is built once on first use, and C++ makes that construction
    // thread-safe.
    static TMissingKeys Instance;
    return Instance;
}

void RecordMissingKey(const std::string& Key) {
    TMissingKeys& M = Missing();
    std::lock_guard<std::mutex> Guard(M.Lock);
    // Only a key not seen before marks the set unsaved, so repeated misses of one key force no
    // rewrite.
    if (M.Keys.insert(Key).second)
        M.Unsaved = true;
}

template <class TranslateKey>
std::string WalkIdentifiers(const std::string& Text, TranslateKey Translate) {
    // Each identifier is replaced by Translate(Key), and every other byte passes through. Example:
    // "a+b_2 c" translates "a", "b_2" and "c" and keeps "+" and " ". A digit cannot start an
    // identifier.
    std::string Rest = Text;
    std::string Result;
    while (!Rest.empty()) {
        std::string Key = TakeIdentifier(Rest);
        if (Key.empty()) {
            Result += Rest[0];
            Rest.erase(0, 1);
            continue;
        }
        Result += Translate(Key);
    }
    return Result;
}

} // namespace

TTextManager::TTextManager(const std::string& PrimaryFile, const std::string& SecondaryFile,
                           const std::string& FallbackFile) {
    // Load order sets priority because SetText overwrites. The fallback is loaded only when the
    // primary file cannot be read, then the secondary file, and the primary text last so that it
    // wins.
    std::string Primary;
    const bool HasPrimary = ReadWholeFile(PrimaryFile, Primary);
    if (!HasPrimary && !FallbackFile.empty())
        LoadFile(FallbackFile);
    LoadFile(SecondaryFile);
    if (HasPrimary)
        LoadText(Primary);
}

void TTextManager::LoadFile(const std::string& FileName) {
    std::string Bytes;
    // A file that cannot be read is skipped without an error.
    if (ReadWholeFile(FileName, Bytes))
        LoadText(Bytes);
}

void TTextManager::LoadText(const std::string& Bytes) {
    TIniFile Ini;
    Ini.SetText(Bytes);
    // Section names are ignored, so a key that appears in two sections keeps the value visited
    // last.
    for (const TIniSection& Section : Ini.Sections())
        for (const TIniEntry& Entry : Section.Entries)
            if (!Entry.Key.empty())
                SetText(Entry.Key, Entry.Value);
}

void TTextManager::SetText(const std::string& Key, const std::string& Text) {
    std::string Trimmed = Trim(Text);
    // Blank values are not stored, so they never hide a text loaded earlier for the same key.
    if (Key.empty() || Trimmed.empty())
        return;
    FTexts[Key] = std::move(Trimmed);
}

std::string TTextManager::GetText(const std::string& Key) const {
    auto It = FTexts.find(Key);
    if (It != FTexts.end())
        return It->second;
    // Every miss is recorded, including lookups that only test for a text, such as TextMatches and
    // AddAlternatives.
    RecordMissingKey(Key);
    return std::string();
}

std::string TTextManager::TranslateText(const TLText& LText, int Flags) {
    // Each identifier in LText.Key is translated on its own, and each keeps the number and
    // parameters of LText.
    return WalkIdentifiers(LText.Key, [&](const std::string& Key) {
        return TranslateLTextKey(CopyLTextWithKey(LText, Key), Flags);
    });
}

std::string TTextManager::TranslateLTextKey(const TLText& LText, int Flags) const {
    // Takes the first alternative whose condition matches the number, then fills its placeholders.
    const std::string Alt = SelectByNumber(GetText(LText.Key), LText.Number);
    return FormatLabelText(LText.Key, Alt, LText.Number, LText.Param1, LText.Param2, Flags);
}

std::string TTextManager::Translate(const std::string& Text, int Flags) {
    return TranslateVariant(Text, 0, Flags);
}

std::string TTextManager::TranslateVariant(const std::string& Text, int Index, int Flags) const {
    return WalkIdentifiers(
        Text, [&](const std::string& Key) { return TranslateKeyVariant(Key, Index, Flags); });
}

std::string TTextManager::TranslateKeyVariant(const std::string& Key, int Index, int Flags) const {
    const std::string Alt = SelectByIndex(GetText(Key), Index);
    // With no number or parameters, the first %n, %s, %1:s and %2:s each become empty.
    return FormatLabelText(Key, Alt, std::string(), std::string(), std::string(), Flags);
}

bool TTextManager::TextMatches(const std::string& Key, const std::string& S, int Flags) const {
    return TextHasAlternative(GetText(Key), S, Flags);
}

void TTextManager::AddAlternatives(const std::string& Key, std::vector<std::string>& List,
                                   int Flags) const {
    // Conditions are stripped and each alternative trimmed before the ampersands are removed, so
    // an alternative of only "&" is dropped.
    std::string Rest = GetText(Key);
    while (!Rest.empty()) {
        std::string Alt = TakeAlternative(Rest);
        TakeCondition(Alt);
        Alt = Trim(Alt);
        if (Flags & tfRemoveHotKeys)
            Alt = RemoveHotKeys(Alt);
        if (!Alt.empty())
            List.push_back(Alt);
    }
}

void TTextManager::SetMissingKeysFile(const std::string& FileName) {
    TMissingKeys& M = Missing();
    std::lock_guard<std::mutex> Guard(M.Lock);
    M.FileName = FileName;
}

void TTextManager::FlushMissingKeys() {
    TMissingKeys& M = Missing();
    std::string FileName;
    std::string Bytes;
    {
        std::lock_guard<std::mutex> Guard(M.Lock);
        // Nothing is written without a file name, or when no new key arrived since the last write.
        if (M.FileName.empty() || !M.Unsaved)
            return;
        FileName = M.FileName;
        // std::set yields the keys in sorted order, and the whole file is rewritten each time.
        for (const std::string& Key : M.Keys)
            Bytes += Key + "\r\n";
        // The flag is cleared before writing, so a key recorded during the write marks the set
        // unsaved again.
        M.Unsaved = false;
    }
    // Written without the lock: the message of a failed write is translated, and a key of it
    // that has no text is recorded here.
    try {
        WriteFileAtomically(FileName, Bytes);
    } catch (...) {
        // A failed write restores the flag so that a later flush tries again, and the exception
        // still propagates.
        std::lock_guard<std::mutex> Guard(M.Lock);
        M.Unsaved = true;
        throw;
    }
}

std::vector<std::string> TTextManager::MissingKeys() {
    TMissingKeys& M = Missing();
    std::lock_guard<std::mutex> Guard(M.Lock);
    // The copy is taken under the lock, so the caller can use it while other threads record keys.
    return std::vector<std::string>(M.Keys.begin(), M.Keys.end());
}

void TTextManager::ClearMissingKeys() {
    TMissingKeys& M = Missing();
    std::lock_guard<std::mutex> Guard(M.Lock);
    M.Keys.clear();
    // The file already written keeps its contents; only a new key makes the next flush write.
    M.Unsaved = false;
}

std::string FormatLabelText(const std::string& Key, const std::string& Text,
                            const std::string& Number, const std::string& Param1,
                            const std::string& Param2, int Flags) {
    // For empty text, tfShowKeyIfEmpty shows the key with its parameters instead; without it the
    // result is empty.
    if (Text.empty())
        return (Flags & tfShowKeyIfEmpty) ? KeyWithParameters(TLText{Key, Number, Param1, Param2})
                                          : std::string();
    const std::string Template = (Flags & tfRemoveHotKeys) ? RemoveHotKeys(Text) : Text;
    // Only the first of each placeholder is replaced, and in one pass, so a parameter that
    // itself holds "%s" (user text in parse errors) is never substituted again.
    struct TPlaceholder {
        const char* Name;
        const std::string* Value;
        bool Done;
    } Placeholders[] = {
        {"%n", &Number, false},
        {"%s", &Param1, false},
        {"%1:s", &Param1, false},
        {"%2:s", &Param2, false},
    };
    std::string Result;
    std::size_t Pos = 0;
    // Example: the template "%n: %s, %s" with Number "3" and Param1 "x" gives "3: x, %s". A "%"
    // that starts no unused placeholder is copied as it is.
    while (Pos < Template.size()) {
        bool Replaced = false;
        if (Template[Pos] == '%') {
            for (TPlaceholder& P : Placeholders) {
                // A placeholder already used is skipped, so its second occurrence is copied as
                // plain text.
                if (P.Done ||
                    Template.compare(Pos, std::char_traits<char>::length(P.Name), P.Name) != 0)
                    continue;
                Result += *P.Value;
                Pos += std::char_traits<char>::length(P.Name);
                P.Done = Replaced = true;
                break;
            }
        }
        if (!Replaced)
            Result += Template[Pos++];
    }
    return Result;
}

// S loses the identifier from its front. When S does not start with a letter or underscore, S
// stays unchanged and the result is empty.
std::string TakeIdentifier(std::string& S) {
    if (S.empty() || !IsIdentStart(S[0]))
        return std::string();
    std::size_t End = 1;
    while (End < S.size() && IsIdentChar(S[End]))
        ++End;
    std::string Id = S.substr(0, End);
    S.erase(0, End);
    return Id;
}

// Example: "a , b" with ',' returns "a" and leaves " b". Without a delimiter, all of S is returned
// trimmed and S is emptied.
std::string TakeToken(std::string& S, char Delimiter) {
    std::size_t Pos = S.find(Delimiter);
    std::string Token;
    if (Pos == std::string::npos) {
        Token = Trim(S);
        S.clear();
        return Token;
    }
    Token = Trim(S.substr(0, Pos));
    S.erase(0, Pos + 1);
    return Token;
}

std::string TakeCommaItem(std::string& S) {
    return TakeToken(S, ',');
}

std::string TakeAlternative(std::string& S) {
    return TakeToken(S, '|');
}

// The "*" returned when there is no condition matches every text in MatchPattern. Example: "[1,
// *1] one" gives the condition "1, *1" and leaves " one" in Alt.
std::string TakeCondition(std::string& Alt) {
    Alt = Trim(Alt);
    std::size_t Close = Alt.find(']');
    // An unclosed "[" is not a condition: the alternative is plain text.
    if (Alt.empty() || Alt[0] != '[' || Close == std::string::npos)
        return "*";
    std::string Condition = Trim(Alt.substr(1, Close - 1));
    Alt.erase(0, Close + 1);
    return Condition;
}

// Only one wildcard is understood, at the start or else at the end. "*" matches everything and an
// empty pattern matches nothing. Example: "*1" matches "21", and "1*" matches "15".
bool MatchPattern(const std::string& Text, const std::string& Pattern) {
    if (Pattern.empty())
        return false;
    if (Pattern.front() == '*')
        return Text.ends_with(std::string_view(Pattern).substr(1));
    if (Pattern.back() == '*')
        return Text.starts_with(std::string_view(Pattern).substr(0, Pattern.size() - 1));
    return Text == Pattern;
}

// True when any comma-separated pattern matches. Example: "21" against "1, *1" fails on "1" and
// matches "*1". An empty condition matches nothing.
bool MatchCondition(const std::string& Text, const std::string& Condition) {
    std::string Rest = Condition;
    while (!Rest.empty())
        if (MatchPattern(Text, TakeCommaItem(Rest)))
            return true;
    return false;
}

// A failed condition gives an empty string, the same as an alternative with no text, so the caller
// moves on.
std::string AlternativeFor(const std::string& Number, const std::string& Alt) {
    std::string Rest = Alt;
    const std::string Condition = TakeCondition(Rest);
    return MatchCondition(Number, Condition) ? Trim(Rest) : std::string();
}

// Example: "[1] %n team | [*] %n teams" with Number "1" gives "%n team", and with "4" gives "%n
// teams".
std::string SelectByNumber(const std::string& Text, const std::string& Number) {
    std::string Rest = Text;
    while (!Rest.empty()) {
        std::string Alt = AlternativeFor(Number, TakeAlternative(Rest));
        if (!Alt.empty())
            return Alt;
    }
    return std::string();
}

// Conditions are ignored and only non-empty alternatives are counted. Example: "a | | b" with
// Index 1 gives "b". An index out of range gives an empty string.
std::string SelectByIndex(const std::string& Text, int Index) {
    std::string Rest = Text;
    int Position = 0;
    while (!Rest.empty()) {
        std::string Alt = TakeAlternative(Rest);
        TakeCondition(Alt);
        Alt = Trim(Alt);
        if (Alt.empty())
            continue;
        if (Position == Index)
            return Alt;
        ++Position;
    }
    return std::string();
}

// The match is exact and case-sensitive. tfRemoveHotKeys strips ampersands only from the stored
// alternatives, never from S.
bool TextHasAlternative(const std::string& Text, const std::string& S, int Flags) {
    std::string Rest = Text;
    while (!Rest.empty()) {
        std::string Alt = TakeAlternative(Rest);
        TakeCondition(Alt);
        Alt = Trim(Alt);
        if (Flags & tfRemoveHotKeys)
            Alt = RemoveHotKeys(Alt);
        if (!Alt.empty() && Alt == S)
            return true;
    }
    return false;
}
