#pragma once
// The lists that belong to the user rather than to a tournament: the fixed player positions,
// the user's own player statistics ("mystatsp.txt" in the program folder), and the media
// sources, of which the links of the main window's link bar ([Links] in "kvt.ini") are one kind.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Items.h"
#include "model/LText.h"

class TIniFile;

// ---------------------------------------------------------------------------------------------
// Player positions: an item whose id is the position code and whose name is its label text.

constexpr int PositionCount = 24;

// The label key of a position code 1..24; empty for any other code.
std::string PositionLabelKey(int Id);

class TPosition : public TItem {
public:
    using TItem::TItem;
};

class TPositionList : public TItemList {
public:
    // The 24 positions named by their label keys, sorted by name.
    TPositionList();

    // Positions are fixed; the user never adds one.
    TKVTOwner<TItem> CreateItem() override;
    // Names every position by its translated label text and sorts again.
    void Translate();
    // The position of a code, the null item when there is none.
    TItem* PositionById(std::int16_t Id) const;

private:
    void SortByName();
};

// ---------------------------------------------------------------------------------------------
// User statistics.

constexpr std::size_t MyStatShortNameLength = 5; // bytes
// A statistic code addresses the entry in one byte.
constexpr int MaxMyStatCount = 256;
inline constexpr const char* MyStatsSignature = "KVT MyStats v1.0";
inline constexpr const char* MyStatsFileName = "mystatsp.txt";

class TMyStat {
public:
    std::string ShortName; // at most 5 bytes when read from the file
    std::string FullName;
    std::string Formula;   // accumulated over the matches
    std::string Condition; // decides per match whether it counts; empty for none
    std::string Comment;
    std::uint8_t DefaultPrecision = 0; // decimals shown
    bool AlwaysSigned = false;         // "+" before positive values

    void Reset();
    // Reads the lines of one record from Lines[Pos] on, up to and including the empty line that
    // ends it (or to the end); Pos is left on the line after.
    void ReadFromText(const std::vector<std::string>& Lines, std::size_t& Pos);
    // Appends the seven lines of the record and the empty line, each ended by CR LF.
    void WriteToText(std::string& Out) const;

    bool operator==(const TMyStat&) const = default;
};

class TMyStatList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Range-checked (ERangeError).
    TMyStat& Items(int Index) const;
    // EKVTError "msgTooManyMyStats" when the list is full; the reason when the list keeps its
    // file (CheckChangeable).
    TMyStat& Add(std::unique_ptr<TMyStat> Stat);
    void Delete(int Index);
    void Move(int From, int To);
    void Clear() { FItems.clear(); }

    // Replaces the list by the file's entries and answers whether the file was read whole. A
    // missing file was: the list is empty and the file is made when the list is saved. A file
    // that could not be read, one with another first line, or one with more entries than a
    // statistic code can address (the first MaxMyStatCount are kept) was not: the list then
    // keeps the file as it is, and KeptFileWarning says so and which statistics are not offered.
    bool LoadFromFile(const std::string& FileName);
    // False when the file was not read whole: writing the list over it would destroy what the
    // list lacks, so it is not saved and not changed.
    bool MayOverwrite() const { return FKeptFile.empty(); }
    // The start-up message of a file not read whole.
    const TLText& KeptFileWarning() const { return FKeptFileWarning; }
    // Throws EKVTError with the reason when the list keeps its file. Whoever lets the user edit
    // an entry in place calls it first, so nothing typed is dropped without a word.
    void CheckChangeable() const;
    // Reads records from Lines[Pos] to the end; records without a formula are dropped. Answers
    // how many statistics did not fit after the first MaxMyStatCount.
    std::size_t ReadEntries(const std::vector<std::string>& Lines, std::size_t Pos);
    // The whole file form: signature line and every record.
    std::string GetText() const;
    void WriteEntries(std::string& Out) const;
    // Writes safely; throws EKVTError when the file cannot be written.
    void SaveToFile(const std::string& FileName) const;

    // The full names in list order, nothing selected.
    TListFill FillListBox() const;

private:
    void CheckIndex(int Index) const;
    void KeepFile(const std::string& FileName, const TLText& Warning);

    std::vector<std::unique_ptr<TMyStat>> FItems;
    std::string FKeptFile;
    TLText FKeptFileWarning;
};

// ---------------------------------------------------------------------------------------------
// Media sources and links.

struct TMediaSource {
    std::string URL;
    std::string Name;
    std::string Comment;
};

// Name " - " URL.
std::string MediaSourceText(const TMediaSource& Source);

class TMediaSourceList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Range-checked (ERangeError).
    const TMediaSource& Items(int Index) const;
    void SetItem(int Index, const TMediaSource& Source);
    void Add(const TMediaSource& Source) { FItems.push_back(Source); }
    // Later entries move down.
    void Delete(int Index);
    void Clear() { FItems.clear(); }
    static TMediaSource EmptySource() { return TMediaSource(); }
    // One line Name " - " URL per source, nothing selected.
    TListFill FillListBox() const;

private:
    void CheckIndex(int Index) const;

    std::vector<TMediaSource> FItems;
};

// A hand-edited "LinkCount" must not size anything unchecked.
constexpr int MaxLinkCount = 1000;

class TLinkList : public TMediaSourceList {
public:
    // Reads "LinkCount" (clamped to 0..MaxLinkCount) links, stopping at the first index
    // without its "Link<i>" key.
    void LoadFromIni(const TIniFile& Ini, const std::string& Section);
    // Erases the section, then writes "LinkCount" and the three keys of every link.
    void SaveToIni(TIniFile& Ini, const std::string& Section) const;
};
