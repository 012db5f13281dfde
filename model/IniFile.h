#pragma once
// The program's own INI file: sections in file order, each a list of "key=value" lines.
// Section and key names compare without regard to ASCII case, as Windows INI files do; values
// are kept byte for byte (everything after the first "="). Comment lines (";") are kept so a
// rewritten file loses nothing the user wrote.

#include <string>
#include <vector>

struct TIniEntry {
    std::string Key; // empty for a comment or other line without a key, kept whole in Value
    std::string Value;
};

struct TIniSection {
    std::string Name;
    std::vector<TIniEntry> Entries;
};

class TIniFile {
public:
    TIniFile() = default;
    // Reads FileName when it exists; a missing file gives an empty INI file with that name.
    explicit TIniFile(const std::string& FileName);

    const std::string& FileName() const { return FFileName; }
    // Replaces the whole content by the parsed Text (CR LF, LF and a trailing CR accepted).
    void SetText(const std::string& Text);
    // The file form: sections separated by an empty line, CR LF line ends.
    std::string GetText() const;
    // Writes the file form safely to FileName; throws EKVTError when that fails.
    void UpdateFile();
    bool Modified() const { return FModified; }

    // Every section and key line as read, in file order, repeated names included.
    const std::vector<TIniSection>& Sections() const { return FSections; }

    bool SectionExists(const std::string& Section) const;
    bool ValueExists(const std::string& Section, const std::string& Key) const;
    std::string ReadString(const std::string& Section, const std::string& Key,
                           const std::string& Default) const;
    // The default unless the value (blanks trimmed) is a whole number in range of int.
    int ReadInteger(const std::string& Section, const std::string& Key, int Default) const;
    // "Yes" and "No" exactly; any other text (or none) gives the default.
    bool ReadBool(const std::string& Section, const std::string& Key, bool Default) const;
    // The section names in file order, each once.
    std::vector<std::string> ReadSections() const;
    // The keys of a section in file order.
    std::vector<std::string> ReadSection(const std::string& Section) const;

    // Updates the value in place, or appends the key to its section (a new section at the
    // end). Line breaks in Value would split the line, so they are written as blanks.
    void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);
    void WriteInteger(const std::string& Section, const std::string& Key, int Value);
    void WriteBool(const std::string& Section, const std::string& Key, bool Value);
    void EraseSection(const std::string& Section);

private:
    const TIniEntry* FindEntry(const std::string& Section, const std::string& Key) const;
    TIniEntry* FindEntry(const std::string& Section, const std::string& Key);

    std::string FFileName;
    std::vector<std::string> FPreamble; // lines before the first section
    std::vector<TIniSection> FSections;
    bool FModified = false;
};
