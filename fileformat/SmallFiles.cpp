/*
 * Loads and saves the country list file and the start-up record through base streams over memory
 * streams, and builds the country list from the default text. Country loaders fill an ownerless
 * temporary list and move its items into the target only after a full read, then sort by name and
 * rebuild the id hash. LoadCountryList tries the file, then the default text, and returns a status
 * and warning instead of raising for a bad file. The start-up reader fills the record as it goes,
 * so a failure keeps what came before it.
 */
#include "fileformat/SmallFiles.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "fileformat/FileErrors.h"
#include "fileformat/KVTBaseStream.h"
#include "model/Errors.h"
#include "model/Locations.h"
#include "model/StartUp.h"
#include "model/StrUtils.h"

namespace {

// Id word, name length byte and two empty long strings.
constexpr std::size_t MinCountryRecordSize = 2 + 1 + 4 + 4;

std::unique_ptr<TKVTBaseStream> PlainReader(const std::string& FileName) {
    return std::make_unique<TKVTBaseStream>(
        std::make_unique<TKVTMemoryStream>(FileName, TKVTStreamMode::smRead), false);
}

std::unique_ptr<TKVTBaseStream> PlainWriter(const std::string& FileName) {
    return std::make_unique<TKVTBaseStream>(
        std::make_unique<TKVTMemoryStream>(FileName, TKVTStreamMode::smWrite), false);
}

TSmallFileStatus OpenFailureStatus(const std::string& FileName) {
    std::error_code Ec;
    // symlink_status with an error code does not throw, and only an absent path gives not_found,
    // so a dangling link or a permission failure counts as unreadable.
    const auto Type = std::filesystem::symlink_status(FileName, Ec).type();
    return Type == std::filesystem::file_type::not_found ? TSmallFileStatus::sfMissing
                                                         : TSmallFileStatus::sfUnreadable;
}

// Ids of one list are unique and never negative; anything else cannot come from the writer.
class TIdChecker {
public:
    explicit TIdChecker(std::string FileName) : FFileName(std::move(FileName)) {}
    void Take(std::int16_t Id) {
        // insert reports false for a repeat, so the ids 3, 5, 3 fail on the second 3.
        if (Id < 0 || !FSeen.insert(Id).second)
            throw EKVTDamagedFile(FFileName);
    }

private:
    std::string FFileName;
    std::set<std::int16_t> FSeen;
};

TCountry& AppendCountry(TCountryList& List) {
    TKVTOwner<TItem> Item = List.CreateItem();
    // The reference is taken before the owner moves into the list, which from then on holds the
    // item.
    auto& Country = static_cast<TCountry&>(*Item);
    List.Add(std::move(Item));
    return Country;
}

// Name order is the order the program uses the list in.
void FinishCountryList(TCountryList& List) {
    List.Sort(CompareItemsByName);
    List.BuildIdHash();
    List.Reindex();
}

// The target changes only once the whole source has been read.
void ReplaceItems(TCountryList& Target, TCountryList& Source) {
    Target.Clear();
    Target.SetCapacity(Source.Count());
    // Extract(0) empties the source front to back, and each item is repointed to the target as its
    // owner.
    while (Source.Count() > 0) {
        TKVTOwner<TKVTObject> Item = Source.Extract(0);
        static_cast<TItem&>(*Item).SetOwner(&Target);
        Target.Add(std::move(Item));
    }
    FinishCountryList(Target);
}

void ReadCountries(TKVTBaseStream& S, TCountryList& List) {
    const std::uint32_t Count = S.ReadLongWord();
    // The count is checked against the smallest record of 11 bytes before any capacity is reserved
    // for it.
    S.CheckCount(Count, MinCountryRecordSize);
    List.SetCapacity(static_cast<int>(Count));
    TIdChecker Ids(S.FileName());
    for (std::uint32_t I = 0; I < Count; ++I) {
        TCountry& Country = AppendCountry(List);
        // The word is stored unsigned, so 65535 becomes -1 here and the checker refuses it.
        const auto Id = static_cast<std::int16_t>(S.ReadWord());
        Ids.Take(Id);
        Country.SetId(Id);
        Country.SetShortName(S.ReadShortString(MaxItemNameLength));
        Country.SetText(S.ReadString());
        Country.SetSecondName(S.ReadString());
    }
}

std::vector<std::string> SplitLines(const TFileBytes& Bytes) {
    return SplitTextLines(std::string(Bytes.begin(), Bytes.end()));
}

} // namespace

void LoadCountryListFromFile(TCountryList& List, const std::string& FileName) {
    // Only the temporary is filled, so an exception from the reader leaves List untouched.
    TCountryList Read(nullptr);
    ReadCountries(*PlainReader(FileName), Read);
    ReplaceItems(List, Read);
}

void SaveCountryListToFile(TCountryList& List, const std::string& FileName) {
    std::vector<const TItem*> ById;
    ById.reserve(static_cast<std::size_t>(List.Count()));
    for (int I = 0; I < List.Count(); ++I) {
        const TItem* Item = List.Item(I);
        // The reader refuses negative ids, so such a list is never written.
        if (Item->Id() < 0)
            throw ERangeError();
        ById.push_back(Item);
    }
    std::stable_sort(ById.begin(), ById.end(),
                     [](const TItem* A, const TItem* B) { return A->Id() < B->Id(); });

    auto S = PlainWriter(FileName);
    S->WriteLongWord(static_cast<std::uint32_t>(ById.size()));
    for (const TItem* Item : ById) {
        S->WriteWord(static_cast<std::uint16_t>(Item->Id()));
        S->WriteShortString(Item->ShortName());
        S->WriteString(Item->Text());
        const auto* Country = dynamic_cast<const TCountry*>(Item);
        // Items that are not countries get an empty second name, so every record keeps its four
        // fields.
        S->WriteString(Country ? Country->SecondName() : std::string());
    }
    // The list is resorted before the final save, so it ends in name order even when SaveToFile
    // throws.
    List.Sort(CompareItemsByName);
    List.Reindex();
    S->Stream().SaveToFile();
}

void LoadDefaultCountryList(TCountryList& List, const std::string& TextFileName) {
    const TKVTMemoryStream Text(TextFileName, TKVTStreamMode::smRead);
    TCountryList Read(nullptr);
    int NextId = 0;
    for (const std::string& Line : SplitLines(Text.Bytes())) {
        // Empty lines take no id, so ids count the non-empty lines only.
        if (Line.empty())
            continue;
        const std::size_t Bar = Line.find('|');
        // Without a bar, substr up to npos keeps the whole line: "Peru" is a name only, while
        // "Peru|Republic of Peru" also sets the second name, and any later bars stay in the second
        // name.
        const std::string Name = Line.substr(0, Bar);
        // The id test fails on the 32769th country, whose id would not fit a signed 16-bit value.
        if (!IsValidItemName(Name) || Name.size() > MaxItemNameLength ||
            NextId > std::numeric_limits<std::int16_t>::max())
            throw EKVTDamagedFile(TextFileName);
        TCountry& Country = AppendCountry(Read);
        Country.SetId(static_cast<std::int16_t>(NextId++));
        Country.SetShortName(Name);
        if (Bar != std::string::npos)
            Country.SetSecondName(Line.substr(Bar + 1));
    }
    ReplaceItems(List, Read);
}

TCountryListLoad LoadCountryList(TCountryList& List, const std::string& FileName,
                                 const std::string& DefaultTextFileName) {
    TCountryListLoad Result;
    try {
        LoadCountryListFromFile(List, FileName);
        return Result;
    } catch (const EKVTFileOpenError& E) {
        // The filesystem decides between a missing and an unreadable file; the exception's own
        // message becomes the warning.
        Result.Status = OpenFailureStatus(FileName);
        Result.Warning = E.Message();
    } catch (const EKVTError& E) {
        Result.Status = TSmallFileStatus::sfDamaged;
        Result.Warning = E.Message();
    } catch (const std::exception&) {
        // Any other failure, such as a range error, is reported with a damaged-file message that
        // names the file.
        Result.Status = TSmallFileStatus::sfDamaged;
        Result.Warning = EKVTDamagedFile(FileName).Message();
    }
    try {
        LoadDefaultCountryList(List, DefaultTextFileName);
    } catch (const EKVTError& E) {
        // Both failed loads left the list's previous content, which is dropped here; the second
        // message goes on a new line of the warning.
        List.Clear();
        Result.Warning += "\n" + E.Message();
    }
    return Result;
}

TSmallFileStatus LoadStartUpFromFile(TStartUp& StartUp, const std::string& FileName) {
    try {
        auto S = PlainReader(FileName);
        StartUp.OpenFolder = S->ReadString();
        StartUp.SaveFolder = S->ReadString();
        StartUp.ThirdFolder = S->ReadString();
        const std::uint32_t Count = S->ReadLongWord();
        // The count is not trusted, because Eof ends the loop: a count of 1000 followed by two
        // strings reads two and still reports loaded. Entries past the maximum are read and
        // dropped.
        for (std::uint32_t I = 0; I < Count && !S->Eof(); ++I) {
            std::string File = S->ReadString();
            if (StartUp.RecentFiles().size() < static_cast<std::size_t>(StartUp.MaxRecent()))
                StartUp.AppendRecentFile(File);
        }
        return TSmallFileStatus::sfLoaded;
    } catch (const EKVTFileOpenError&) {
        return OpenFailureStatus(FileName);
    } catch (const std::exception&) {
        // The record is a convenience: what was read stays, the rest is dropped.
        return TSmallFileStatus::sfDamaged;
    }
}

void SaveStartUpToFile(const TStartUp& StartUp, const std::string& FileName) {
    const std::vector<std::string>& Recent = StartUp.RecentFiles();
    // With seven recent files and a maximum of five, both the count and the written entries are
    // the first five.
    const std::size_t Count =
        std::min(Recent.size(), static_cast<std::size_t>(StartUp.MaxRecent()));
    auto S = PlainWriter(FileName);
    S->WriteString(StartUp.OpenFolder);
    S->WriteString(StartUp.SaveFolder);
    S->WriteString(StartUp.ThirdFolder);
    S->WriteLongWord(static_cast<std::uint32_t>(Count));
    for (std::size_t I = 0; I < Count; ++I)
        S->WriteString(Recent[I]);
    S->Stream().SaveToFile();
}
