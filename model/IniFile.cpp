/*
 * Holds an INI file in memory as preamble lines plus an ordered list of sections with entries. The
 * constructor reads the file whole and UpdateFile writes it back whole. Section and key names
 * match without regard to ASCII case, and lines without a key keep their raw text. FModified is
 * set by SetText and every writer, and cleared by the constructor and UpdateFile. Duplicate
 * sections are kept, and a lookup takes the first matching key across all sections of that name.
 */
#include "model/IniFile.h"

#include <limits>

#include "model/Conversions.h"
#include "model/SafeFile.h"
#include "model/StrUtils.h"

namespace {

// Only A..Z are folded, so non-ASCII letters compare exactly.
char AsciiLower(char C) {
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

bool SameName(const std::string& A, const std::string& B) {
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (AsciiLower(A[I]) != AsciiLower(B[I]))
            return false;
    return true;
}

// Line breaks become spaces so that a written value cannot turn into extra lines or a section
// header when the file is read again.
std::string WithoutLineBreaks(std::string S) {
    for (char& C : S)
        if (C == '\r' || C == '\n')
            C = ' ';
    return S;
}

} // namespace

// When ReadWholeFile fails, the file starts empty. FModified is cleared here because SetText sets
// it.
TIniFile::TIniFile(const std::string& FileName) : FFileName(FileName) {
    std::string Bytes;
    if (ReadWholeFile(FileName, Bytes))
        SetText(Bytes);
    FModified = false;
}

void TIniFile::SetText(const std::string& Text) {
    FPreamble.clear();
    FSections.clear();
    FModified = true;
    for (const std::string& Line : SplitTextLines(Text)) {
        const std::string Trimmed = Trim(Line);
        // Blank lines are dropped and so are not written back.
        if (Trimmed.empty())
            continue;
        std::size_t Close = Trimmed.find(']');
        // A section line starts with "[" and contains a "]"; text after the "]" is ignored. "[
        // Main ] x" names the section "Main".
        if (Trimmed[0] == '[' && Close != std::string::npos) {
            FSections.push_back(TIniSection{Trim(Trimmed.substr(1, Close - 1)), {}});
            continue;
        }
        // By default the raw line is kept with an empty key; comment lines and lines without "="
        // or without a key stay that way. The key is trimmed but the value is not, so "a = 1"
        // gives key "a" and value " 1".
        TIniEntry Entry{std::string(), Line};
        std::size_t Eq = Line.find('=');
        if (Trimmed[0] != ';' && Eq != std::string::npos) {
            std::string Key = Trim(Line.substr(0, Eq));
            if (!Key.empty())
                Entry = TIniEntry{Key, Line.substr(Eq + 1)};
        }
        // Before the first section even a key=value line is kept only as raw preamble text.
        if (FSections.empty())
            FPreamble.push_back(Line);
        else
            FSections.back().Entries.push_back(std::move(Entry));
    }
}

std::string TIniFile::GetText() const {
    std::string Out;
    for (const std::string& Line : FPreamble)
        Out += Line + "\r\n";
    for (std::size_t I = 0; I < FSections.size(); ++I) {
        // A blank line goes before each section except a first one with no preamble. Entries are
        // rebuilt as Key=Value, so "a = 1" is written back as "a= 1".
        if (I > 0 || !FPreamble.empty())
            Out += "\r\n";
        Out += "[" + FSections[I].Name + "]\r\n";
        for (const TIniEntry& E : FSections[I].Entries)
            Out += (E.Key.empty() ? E.Value : E.Key + "=" + E.Value) + "\r\n";
    }
    return Out;
}

void TIniFile::UpdateFile() {
    // FModified is cleared only after the write returns.
    WriteFileAtomically(FFileName, GetText());
    FModified = false;
}

TIniEntry* TIniFile::FindEntry(const std::string& Section, const std::string& Key) {
    for (TIniSection& S : FSections) {
        if (!SameName(S.Name, Section))
            continue;
        for (TIniEntry& E : S.Entries)
            if (!E.Key.empty() && SameName(E.Key, Key))
                return &E;
    }
    return nullptr;
}

const TIniEntry* TIniFile::FindEntry(const std::string& Section, const std::string& Key) const {
    // The non-const search does not modify anything, so the const overload reuses it.
    return const_cast<TIniFile*>(this)->FindEntry(Section, Key);
}

bool TIniFile::SectionExists(const std::string& Section) const {
    for (const TIniSection& S : FSections)
        if (SameName(S.Name, Section))
            return true;
    return false;
}

bool TIniFile::ValueExists(const std::string& Section, const std::string& Key) const {
    return FindEntry(Section, Key) != nullptr;
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Key,
                                 const std::string& Default) const {
    const TIniEntry* E = FindEntry(Section, Key);
    return E ? E->Value : Default;
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Key, int Default) const {
    const TIniEntry* E = FindEntry(Section, Key);
    long long Value = 0;
    // The trimmed value is parsed as 64-bit and then range-checked, so "99999999999" gives Default
    // instead of a truncated int.
    if (!E || !TryStrToInt64(Trim(E->Value), Value))
        return Default;
    if (Value < std::numeric_limits<int>::min() || Value > std::numeric_limits<int>::max())
        return Default;
    return static_cast<int>(Value);
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Key, bool Default) const {
    const TIniEntry* E = FindEntry(Section, Key);
    if (!E)
        return Default;
    // Only the exact words match, with no trimming and no case folding. A line "Flag = Yes" has
    // the value " Yes" and gives Default.
    if (E->Value == "Yes")
        return true;
    if (E->Value == "No")
        return false;
    return Default;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> Names;
    for (const TIniSection& S : FSections) {
        bool Listed = false;
        // Each name is listed once, in the spelling of its first section.
        for (const std::string& N : Names)
            Listed = Listed || SameName(N, S.Name);
        if (!Listed)
            Names.push_back(S.Name);
    }
    return Names;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& Section) const {
    std::vector<std::string> Keys;
    for (const TIniSection& S : FSections) {
        if (!SameName(S.Name, Section))
            continue;
        // Keys are taken from every section of that name, duplicates included.
        for (const TIniEntry& E : S.Entries)
            if (!E.Key.empty())
                Keys.push_back(E.Key);
    }
    return Keys;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Key,
                           const std::string& Value) {
    FModified = true;
    const std::string Clean = WithoutLineBreaks(Value);
    // The first matching key is updated. Otherwise the entry is appended to the first section of
    // that name, or else a new section is added at the end. FModified is set even when the value
    // is unchanged.
    if (TIniEntry* Found = FindEntry(Section, Key)) {
        Found->Value = Clean;
        return;
    }
    for (TIniSection& S : FSections) {
        if (!SameName(S.Name, Section))
            continue;
        S.Entries.push_back(TIniEntry{Key, Clean});
        return;
    }
    FSections.push_back(TIniSection{Section, {TIniEntry{Key, Clean}}});
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Key, int Value) {
    WriteString(Section, Key, std::to_string(Value));
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Key, bool Value) {
    WriteString(Section, Key, Value ? "Yes" : "No");
}

void TIniFile::EraseSection(const std::string& Section) {
    // Every section of that name is removed; FModified is set even when none existed.
    std::erase_if(FSections, [&](const TIniSection& S) { return SameName(S.Name, Section); });
    FModified = true;
}
