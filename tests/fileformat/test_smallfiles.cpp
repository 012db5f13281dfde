/*
 * Tests the small binary files: the country list file and the start-up file. Helpers build the
 * expected bytes by hand: little-endian 32-bit counts, strings with a four-byte length (Long) or a
 * one-byte length (Short), and country records made of a 16-bit id, a short name, a text and a
 * second name. The country tests cover the exact round trip, refusal of damaged files with the
 * list left unchanged, the start-up fallback to the default text list, and the shipped resources.
 * The start-up tests cover the plain record and partial reads.
 */
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

#include "StreamTestUtils.h"
#include "fileformat/FileErrors.h"
#include "fileformat/SmallFiles.h"
#include "model/Locations.h"
#include "model/StartUp.h"

namespace {

void Append(TBytes& B, const TBytes& More) {
    B.insert(B.end(), More.begin(), More.end());
}

// Low byte first: U32(2) gives 2, 0, 0, 0, the byte order used for every count and long string
// length in these files.
TBytes U32(std::uint32_t V) {
    return {static_cast<std::uint8_t>(V), static_cast<std::uint8_t>(V >> 8),
            static_cast<std::uint8_t>(V >> 16), static_cast<std::uint8_t>(V >> 24)};
}

// Four-byte little-endian length, then the characters with no terminator: Long("/o") is 2, 0, 0,
// 0, '/', 'o'.
TBytes Long(const std::string& S) {
    const TBytes Size = U32(static_cast<std::uint32_t>(S.size()));
    TBytes B(Size.size() + S.size());
    // The inner copy returns the position just past the length, which is where the characters go.
    std::copy(S.begin(), S.end(), std::copy(Size.begin(), Size.end(), B.begin()));
    return B;
}

// One length byte, then the characters: Short("Peru") is 4, 'P', 'e', 'r', 'u'.
TBytes Short(const std::string& S) {
    TBytes B(1 + S.size());
    B[0] = static_cast<std::uint8_t>(S.size());
    std::copy(S.begin(), S.end(), B.begin() + 1);
    return B;
}

TBytes CountryRecord(std::uint16_t Id, const std::string& Name, const std::string& Text,
                     const std::string& Second) {
    // The id comes first as two little-endian bytes, then the short name with a one-byte length,
    // then the text and the second name, each with a four-byte length.
    TBytes B{static_cast<std::uint8_t>(Id), static_cast<std::uint8_t>(Id >> 8)};
    Append(B, Short(Name));
    Append(B, Long(Text));
    Append(B, Long(Second));
    return B;
}

TBytes Concat(std::initializer_list<TBytes> Parts) {
    TBytes B;
    for (const TBytes& P : Parts)
        Append(B, P);
    return B;
}

// Builds a country owned by List and appends it. Text and Second default to empty, which Describe
// prints as "0:Peru//;".
void AddCountry(TCountryList& List, std::int16_t Id, const std::string& Name,
                const std::string& Text = "", const std::string& Second = "") {
    auto C = MakeKVT<TCountry>(&List);
    C->SetId(Id);
    C->SetShortName(Name);
    C->SetText(Text);
    C->SetSecondName(Second);
    List.Add(std::move(C));
}

const TCountry& CountryAt(const TCountryList& List, int Index) {
    // Items come back as TItem; the cast relies on every item of a country list being a TCountry.
    return static_cast<const TCountry&>(*List.Item(Index));
}

// Id, name, text and second name of every country in list order.
std::string Describe(const TCountryList& List) {
    std::string S;
    for (int I = 0; I < List.Count(); ++I) {
        const TCountry& C = CountryAt(List, I);
        S += std::to_string(C.Id()) + ":" + C.ShortName() + "/" + C.Text() + "/" + C.SecondName() +
             ";";
    }
    return S;
}

std::string ShippedCountryList() {
    // KVT_RESOURCES_DIR expands to a string literal, so the adjacent literal joins it into one
    // path at compile time.
    return KVT_RESOURCES_DIR "/countries.txt";
}

void PutText(const std::string& FileName, const std::string& Text) {
    PutFile(FileName, TBytes(Text.begin(), Text.end()));
}

// Peru (id 0) and Chile (id 2): saved in id order, which is not name order.
const TBytes TinyCountryFile =
    Concat({U32(2), CountryRecord(0, "Peru", "", ""), CountryRecord(2, "Chile", "T", "Chili")});

} // namespace

TEST(CountryListFile, WritesInIdOrderAndReadsBackInNameOrder) {
    TScratchFolder Dir;
    TCountryList List(nullptr);
    AddCountry(List, 0, "Peru");
    AddCountry(List, 2, "Chile", "T", "Chili");
    // Sorting by name and then swapping leaves Peru first, which is neither name order nor id
    // order.
    List.Sort(CompareItemsByName);
    List.Exchange(0, 1); // any order: the file is in id order regardless

    // The file holds the count, then the records in ascending id, so Peru comes before Chile
    // whatever the list order was.
    SaveCountryListToFile(List, Dir / CountryListFileName);
    EXPECT_EQ(FileBytes(Dir / CountryListFileName), TinyCountryFile);
    // After the save the list is back in name order, not in the order it was handed over.
    EXPECT_EQ(Describe(List), "2:Chile/T/Chili;0:Peru//;");

    TCountryList Read(nullptr);
    // Loading sorts by name and gives each item its owner, its id lookup and its list index, as
    // the checks below show.
    LoadCountryListFromFile(Read, Dir / CountryListFileName);
    EXPECT_EQ(Describe(Read), "2:Chile/T/Chili;0:Peru//;");
    EXPECT_EQ(Read.ItemById(0)->ShortName(), "Peru");
    EXPECT_EQ(Read.ItemById(2)->ListIndex(), 0);
    EXPECT_EQ(Read.Item(1)->Owner(), &Read);

    // Saving what was read gives identical bytes, so load and save are exact inverses for this
    // list.
    SaveCountryListToFile(Read, Dir / "again.dat");
    EXPECT_EQ(FileBytes(Dir / "again.dat"), TinyCountryFile);
}

TEST(CountryListFile, DamagedFileIsRefusedAndLeavesTheListAlone) {
    const TBytes Peru = CountryRecord(0, "Peru", "", "");
    TBytes Cut = TinyCountryFile;
    // Dropping the last byte cuts one character off Chile's second name.
    Cut.pop_back();
    const struct {
        const char* Name;
        TBytes Bytes;
    } Cases[] = {
        {"empty", {}},
        {"count cut", {2, 0}},
        {"last string cut", Cut},
        {"fewer records than counted", Concat({U32(3), Peru, CountryRecord(1, "Chile", "", "")})},
        {"huge count", Concat({U32(0xFFFFFFFF), Peru})},
        {"name over 30 bytes", Concat({U32(1), CountryRecord(0, std::string(31, 'x'), "", "")})},
        {"negative id", Concat({U32(1), CountryRecord(0xFFFF, "Peru", "", "")})},
        {"repeated id",
         Concat({U32(2), CountryRecord(4, "Peru", "", ""), CountryRecord(4, "Chile", "", "")})},
        {"negative text length", Concat({U32(1), TBytes{0, 0}, Short("Peru"), U32(0x80000000)})},
    };
    // The cases show the checks the loader makes. Ids are read as signed 16-bit, so 0xFFFF is -1
    // and refused. A 31-byte name, a repeated id, a count larger than the records present, and a
    // four-byte length of 0x80000000 (negative when signed) are refused too.
    TScratchFolder Dir;
    const std::string FileName = Dir / CountryListFileName;
    // Loading must be all or nothing: each case starts from a list holding only "Keep", and a
    // refused file must leave exactly that list behind.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        PutFile(FileName, C.Bytes);
        TCountryList List(nullptr);
        AddCountry(List, 7, "Keep");
        try {
            LoadCountryListFromFile(List, FileName);
            // ADD_FAILURE records a failure without leaving the loop body, so the list check below
            // still runs for this case.
            ADD_FAILURE() << "no error";
        } catch (const EKVTDamagedFile& E) {
            // Param1 of the error text carries the file name, so the message names the damaged
            // file.
            EXPECT_EQ(E.LText().Param1, FileName);
        }
        EXPECT_EQ(Describe(List), "7:Keep//;");
    }
}

TEST(CountryListFile, StartUpFallsBackToTheDefaultListAndNeverOverwritesWhatItCouldNotRead) {
    TScratchFolder Dir;
    const std::string Default = Dir / DefaultCountryListFileName;
    // Default text format: one name per line, blank lines skipped, CRLF accepted, and "|" before a
    // second name. Ids follow the order of the kept lines, so Peru gets 0 and Chile 1, and Chile
    // sorts first.
    PutText(Default, "Peru\r\n\r\nChile|Chili\n");
    const std::string DefaultList = "1:Chile//Chili;0:Peru//;";

    const struct {
        const char* Name;
        std::function<void(const std::string&)> Make; // of the country list file
        bool DefaultThere;
        TSmallFileStatus Status;
        std::string Countries;
    } Cases[] = {
        {"good file", [](const std::string& F) { PutFile(F, TinyCountryFile); }, true,
         TSmallFileStatus::sfLoaded, "2:Chile/T/Chili;0:Peru//;"},
        {"missing", [](const std::string&) {}, true, TSmallFileStatus::sfMissing, DefaultList},
        {"damaged",
         [](const std::string& F) {
             // A count of one followed by a single byte cannot hold even the two-byte id, so the
             // file is damaged.
             PutFile(F, {1, 0, 0, 0, 9});
         },
         true, TSmallFileStatus::sfDamaged, DefaultList},
        {"a folder, not a file",
         [](const std::string& F) { std::filesystem::create_directory(F); }, true,
         TSmallFileStatus::sfUnreadable, DefaultList},
        {"default list missing too", [](const std::string&) {}, false, TSmallFileStatus::sfMissing,
         ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A fresh program folder for each case, so a file or folder made by one case cannot affect
        // the next.
        TScratchFolder Program;
        const std::string FileName = Program / CountryListFileName;
        C.Make(FileName);
        TCountryList List(nullptr);
        // The stale entry shows whether the list was replaced. Every case replaces it, even the
        // last, where both sources fail and the list ends up empty.
        AddCountry(List, 7, "Stale");

        // When DefaultThere is false, the default path is swapped for a file that does not exist,
        // so both sources fail.
        const TCountryListLoad R =
            LoadCountryList(List, FileName, C.DefaultThere ? Default : Program / "none.txt");
        EXPECT_EQ(R.Status, C.Status);
        EXPECT_EQ(Describe(List), C.Countries);
        // Overwriting the country list file is allowed only when it loaded or did not exist; a
        // damaged or unreadable file must not be written over.
        EXPECT_EQ(R.MayOverwrite(), C.Status == TSmallFileStatus::sfLoaded ||
                                        C.Status == TSmallFileStatus::sfMissing);
        if (C.Status == TSmallFileStatus::sfLoaded) {
            EXPECT_EQ(R.Warning, "");
            continue;
        }
        // Every status other than sfLoaded gives a warning naming the country list file, and also
        // naming the default list when that could not be read either.
        EXPECT_NE(R.Warning.find(FileName), std::string::npos) << R.Warning;
        if (!C.DefaultThere) {
            EXPECT_NE(R.Warning.find("none.txt"), std::string::npos) << R.Warning;
        }
    }
}

TEST(CountryListFile, DefaultTextListRefusesNamesThatAreNotItemNames) {
    TScratchFolder Dir;
    const std::string FileName = Dir / DefaultCountryListFileName;
    // Each text breaks one rule: a name that is too long, an empty name before "|", a "?" inside a
    // name, and a name that is only "*". Each must throw naming the file and leave the list empty.
    for (const char* Text : {"Peru\nAn overly long country name here\n", "Peru\n|Chili\n",
                             "Pe?ru\n", "Peru\r\n*\r\n"}) {
        SCOPED_TRACE(Text);
        PutText(FileName, Text);
        TCountryList List(nullptr);
        try {
            LoadDefaultCountryList(List, FileName);
            ADD_FAILURE() << "no error";
        } catch (const EKVTDamagedFile& E) {
            EXPECT_EQ(E.LText().Param1, FileName);
        }
        EXPECT_EQ(List.Count(), 0);
    }
}

TEST(CountryListFile, ShippedDefaultListIsCompleteAndSurvivesTheFile) {
    TCountryList List(nullptr);
    LoadDefaultCountryList(List, ShippedCountryList());
    // The loop checks that each name is a valid item name and strictly greater than the one
    // before, so the list is sorted with no repeats; ids span 0 to 194.
    ASSERT_EQ(List.Count(), 195);
    std::set<int> Ids;
    for (int I = 0; I < List.Count(); ++I) {
        const TItem* C = List.Item(I);
        Ids.insert(C->Id());
        EXPECT_TRUE(IsValidItemName(C->ShortName())) << C->ShortName();
        if (I > 0) {
            EXPECT_LT(List.Item(I - 1)->ShortName(), C->ShortName());
        }
    }
    EXPECT_EQ(*Ids.begin(), 0);
    EXPECT_EQ(*Ids.rbegin(), 194);
    // Id 0 belongs to the alphabetically first name.
    EXPECT_EQ(List.ItemById(0)->ShortName(), "Afghanistan");
    const auto& Congo = static_cast<const TCountry&>(*List.FindByName("DR Congo"));
    EXPECT_EQ(Congo.SecondName(), "Democratic Republic of the Congo");

    TScratchFolder Dir;
    SaveCountryListToFile(List, Dir / CountryListFileName);
    TCountryList Read(nullptr);
    LoadCountryListFromFile(Read, Dir / CountryListFileName);
    EXPECT_EQ(Describe(Read), Describe(List));

    // The shipped "countries.dat" is exactly what the program writes from the text list.
    const std::string Shipped =
        (std::filesystem::path(ShippedCountryList()).parent_path() / CountryListFileName).string();
    // The comparison is byte for byte, so any change to countries.txt means countries.dat must be
    // written again from it.
    EXPECT_EQ(FileBytes(Shipped), FileBytes(Dir / CountryListFileName));
}

TEST(StartUpFile, WritesThePlainRecordAndReadsItBack) {
    TScratchFolder Dir;
    // A limit of two recent files keeps only the first two appended, "c" and "b"; "a" is dropped.
    TStartUp S(2);
    S.OpenFolder = "/o";
    S.ThirdFolder = "x";
    for (const char* F : {"c", "b", "a"})
        S.AppendRecentFile(F); // more than the record keeps
    SaveStartUpToFile(S, Dir / StartUpFileName);
    // The record is the three folders as long strings, a four-byte count, then each recent file as
    // a long string, with no signature in front.
    EXPECT_EQ(FileBytes(Dir / StartUpFileName),
              Concat({Long("/o"), Long(""), Long("x"), U32(2), Long("c"), Long("b")}));

    TStartUp Read(StartUpMaxRecent);
    EXPECT_EQ(LoadStartUpFromFile(Read, Dir / StartUpFileName), TSmallFileStatus::sfLoaded);
    EXPECT_EQ(Read.OpenFolder, "/o");
    EXPECT_EQ(Read.SaveFolder, "");
    EXPECT_EQ(Read.ThirdFolder, "x");
    EXPECT_EQ(Read.RecentFiles(), (std::vector<std::string>{"c", "b"}));
}

TEST(StartUpFile, KeepsWhatItCouldReadAndAtMostFiveRecentFiles) {
    const TBytes Folders = Concat({Long("/o"), Long("/s"), Long("")});
    // With StartUpMaxRecent, only the first five of these seven files are kept, and the read still
    // reports sfLoaded.
    TBytes SevenFiles = Concat({Folders, U32(7)});
    for (const char* F : {"1", "2", "3", "4", "5", "6", "7"})
        Append(SevenFiles, Long(F));
    using V = std::vector<std::string>;
    const struct {
        const char* Name;
        TBytes Bytes;
        TSmallFileStatus Status;
        std::string Open, Save;
        V Recent;
    } Cases[] = {
        {"no recent files", Concat({Folders, U32(0)}), TSmallFileStatus::sfLoaded, "/o", "/s", {}},
        {"seven recent files",
         SevenFiles,
         TSmallFileStatus::sfLoaded,
         "/o",
         "/s",
         {"1", "2", "3", "4", "5"}},
        {"count past the end",
         Concat({Folders, U32(9), Long("1"), Long("2")}),
         TSmallFileStatus::sfLoaded,
         "/o",
         "/s",
         {"1", "2"}},
        {"second folder cut",
         Concat({Long("/o"), U32(5), TBytes{'/'}}),
         TSmallFileStatus::sfDamaged,
         "/o",
         "",
         {}},
        {"huge file name length",
         Concat({Folders, U32(2), Long("1"), U32(0x7FFFFFFF)}),
         TSmallFileStatus::sfDamaged,
         "/o",
         "/s",
         {"1"}},
    };
    TScratchFolder Dir;
    // A count larger than the files present stops quietly at the end with sfLoaded. A folder cut
    // short, or a name length far past the end, gives sfDamaged. In both cases everything read
    // before the break is kept.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        PutFile(Dir / StartUpFileName, C.Bytes);
        TStartUp S(StartUpMaxRecent);
        EXPECT_EQ(LoadStartUpFromFile(S, Dir / StartUpFileName), C.Status);
        EXPECT_EQ(S.OpenFolder, C.Open);
        EXPECT_EQ(S.SaveFolder, C.Save);
        EXPECT_EQ(S.RecentFiles(), C.Recent);
    }

    // A missing file reports sfMissing and leaves the defaults untouched: no folders and no recent
    // files.
    TStartUp Missing(StartUpMaxRecent);
    EXPECT_EQ(LoadStartUpFromFile(Missing, Dir / "none.stu"), TSmallFileStatus::sfMissing);
    EXPECT_EQ(Missing.OpenFolder, "");
    EXPECT_TRUE(Missing.RecentFiles().empty());
}
