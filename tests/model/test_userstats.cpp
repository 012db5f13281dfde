/*
 * Tests user formula statistics stored in a text file, links kept in an ini section, the media
 * source list and the fixed position list. The text form is a header line followed by "Key: value"
 * records, each ended by a blank line, with CRLF line ends. Loading accepts any key case, extra
 * spacing and unknown lines, drops records without a formula, and stops at MaxMyStatCount. When a
 * file does not load whole, LoadFromFile returns false and the list refuses every change until a
 * later load succeeds. TTempFolder gives each test its own folder.
 */
#include <functional>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "model/Errors.h"
#include "model/IniFile.h"
#include "model/TextManager.h"
#include "model/UserStats.h"

namespace {

TMyStat MakeStat(const std::string& Short, const std::string& Full, const std::string& Formula) {
    TMyStat S;
    S.ShortName = Short;
    S.FullName = Full;
    S.Formula = Formula;
    return S;
}

// Writes the bytes to a temp file, loads them, and passes LoadFromFile's result back through
// Complete when it is given.
TMyStatList LoadText(const TTempFolder& Folder, const std::string& Bytes,
                     bool* Complete = nullptr) {
    TMyStatList List;
    bool All = List.LoadFromFile(Folder.Write("mystatsp.txt", Bytes));
    if (Complete)
        *Complete = All;
    return List;
}

} // namespace

TEST(MyStats, WritesTheExactFileForm) {
    TMyStatList List;
    // Only the formula, the condition and the comment are escaped; a line break in a name
    // becomes a blank and a backslash there stays as it is.
    TMyStat First = MakeStat("G\\pM", "Goals\r\nper match \\ avg", "Goals\r\n/Games");
    First.Condition = "Minutes>45\\";
    First.Comment = "line one\r\nC:\\path";
    First.DefaultPrecision = 2;
    First.AlwaysSigned = true;
    List.Add(std::make_unique<TMyStat>(First));
    List.Add(std::make_unique<TMyStat>(MakeStat("", "", "Assists")));

    // In the full name, CR and LF each become a blank, so "\r\n" becomes two spaces. In the
    // escaped fields a line break is written as the two-character sequences \r and \n, and a
    // backslash is doubled. Numbers are written in decimal, AlwaysSigned as 0 or 1, and the last
    // record also ends with an empty line.
    const std::string Expected = "KVT MyStats v1.0\r\n"
                                 "Short: G\\pM\r\n"
                                 "Full: Goals  per match \\ avg\r\n"
                                 "Formula: Goals\\r\\n/Games\r\n"
                                 "Condition: Minutes>45\\\\\r\n"
                                 "Comment: line one\\r\\nC:\\\\path\r\n"
                                 "DefaultPrecision: 2\r\n"
                                 "AlwaysSigned: 1\r\n"
                                 "\r\n"
                                 "Short: \r\n"
                                 "Full: \r\n"
                                 "Formula: Assists\r\n"
                                 "Condition: \r\n"
                                 "Comment: \r\n"
                                 "DefaultPrecision: 0\r\n"
                                 "AlwaysSigned: 0\r\n"
                                 "\r\n";
    TTempFolder Folder;
    List.SaveToFile(Folder.File("mystatsp.txt"));
    EXPECT_EQ(Folder.Read("mystatsp.txt"), Expected);

    // The escaped fields come back as they were; the full name stays one record.
    TMyStatList Again = LoadText(Folder, Expected);
    ASSERT_EQ(Again.Count(), 2);
    EXPECT_EQ(Again.Items(0).ShortName, First.ShortName);
    EXPECT_EQ(Again.Items(0).FullName, "Goals  per match \\ avg");
    EXPECT_EQ(Again.Items(0).Formula, First.Formula);
    EXPECT_EQ(Again.Items(0).Comment, First.Comment);
    EXPECT_EQ(Again.Items(0).Condition, First.Condition);
    EXPECT_EQ(Again.Items(0).DefaultPrecision, 2);
    EXPECT_TRUE(Again.Items(0).AlwaysSigned);
    EXPECT_EQ(Again.Items(1).Formula, "Assists");
    // GetText produces the same bytes as SaveToFile wrote.
    EXPECT_EQ(Again.GetText(), Expected);
}

// Keys match in any case. The short name is cut to 5 characters. AlwaysSigned is true only for
// "1". DefaultPrecision is trimmed and must be a number up to 255, or it stays 0. A line needs ":
// " and splits at the first one, so "Formula:y" is skipped and "a: b" is kept whole. Spaces around
// a key are ignored, and unknown keys are ignored.
TEST(MyStats, ReadsRecordsLeniently) {
    struct Case {
        const char* Name;
        std::string Record;
        std::string Short, Full, Formula;
        int Precision;
        bool Signed;
    } Cases[] = {
        {"lower-case keys", "short: ab\nfull: F\nformula: x\nalwayssigned: 1\n", "ab", "F", "x", 0,
         true},
        {"short name cut to 5", "Short: abcdefg\r\nFormula: x\r\n", "abcde", "", "x", 0, false},
        {"only 1 is signed", "Formula: x\r\nAlwaysSigned: 2\r\n", "", "", "x", 0, false},
        {"precision not a number", "Formula: x\r\nDefaultPrecision: two\r\n", "", "", "x", 0,
         false},
        {"precision above a byte ignored", "Formula: x\r\nDefaultPrecision: 300\r\n", "", "", "x",
         0, false},
        {"precision trimmed", "Formula: x\r\nDefaultPrecision:  7 \r\n", "", "", "x", 7, false},
        {"line without colon-blank skipped", "Formula:y\r\nFormula: a: b\r\njunk\r\n", "", "",
         "a: b", 0, false},
        {"unknown keys ignored", " Formula : x\r\nColour: red\r\n", "", "", "x", 0, false},
        {"backslash unescaped", "Formula: a\\\\b\r\n", "", "", "a\\b", 0, false},
    };
    TTempFolder Folder;
    for (const Case& C : Cases) {
        // No empty line after the last record: it still counts.
        TMyStatList List = LoadText(Folder, "KVT MyStats v1.0\r\n" + C.Record);
        ASSERT_EQ(List.Count(), 1) << C.Name;
        const TMyStat& S = List.Items(0);
        EXPECT_EQ(S.ShortName, C.Short) << C.Name;
        EXPECT_EQ(S.FullName, C.Full) << C.Name;
        EXPECT_EQ(S.Formula, C.Formula) << C.Name;
        EXPECT_EQ(S.DefaultPrecision, C.Precision) << C.Name;
        EXPECT_EQ(S.AlwaysSigned, C.Signed) << C.Name;
    }
}

TEST(MyStats, DropsWhatCannotBeAStatistic) {
    TTempFolder Folder;
    bool Complete = true;
    // A header other than "KVT MyStats v1.0" loads nothing and returns false.
    EXPECT_EQ(LoadText(Folder, "KVT MyStats v1.1\r\nFormula: x\r\n", &Complete).Count(), 0);
    EXPECT_FALSE(Complete) << "another first line: the file is kept";
    EXPECT_EQ(LoadText(Folder, "", &Complete).Count(), 0);
    EXPECT_TRUE(Complete) << "an empty file holds nothing to keep";
    TMyStatList Missing;
    // A missing file loads as an empty list, counts as complete and may be overwritten.
    EXPECT_TRUE(Missing.LoadFromFile(Folder.File("absent.txt")));
    EXPECT_EQ(Missing.Count(), 0);
    EXPECT_TRUE(Missing.MayOverwrite());

    // A record without a formula is dropped; blank lines between records do no harm.
    TMyStatList List =
        LoadText(Folder, "KVT MyStats v1.0\r\nShort: a\r\nFormula:   \r\n\r\n\r\n\r\n"
                         "Short: b\r\nFormula: Goals\r\n\r\n");
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(List.Items(0).ShortName, "b");
}

// Two records past MaxMyStatCount: the first MaxMyStatCount are kept, the load reports incomplete,
// and the warning's Param2 holds the number left out.
TEST(MyStats, KeepsOnlyWhatAStatisticCodeCanAddress) {
    std::string Bytes = "KVT MyStats v1.0\r\n";
    for (int I = 0; I < MaxMyStatCount + 2; ++I)
        Bytes += "Short: s" + std::to_string(I) + "\r\nFormula: Goals\r\n\r\n";
    TTempFolder Folder;
    bool Complete = true;
    TMyStatList List = LoadText(Folder, Bytes, &Complete);
    EXPECT_FALSE(Complete);
    ASSERT_EQ(List.Count(), MaxMyStatCount);
    EXPECT_EQ(List.Items(MaxMyStatCount - 1).ShortName, "s255");
    EXPECT_EQ(List.KeptFileWarning().Param2, "2") << "how many are not offered";
    EXPECT_THROW(List.Items(MaxMyStatCount), ERangeError);

    // A full list read whole refuses one more.
    Bytes.resize(Bytes.find("Short: s256"));
    List = LoadText(Folder, Bytes, &Complete);
    EXPECT_TRUE(Complete);
    try {
        List.Add(std::make_unique<TMyStat>());
        ADD_FAILURE() << "the list is full";
    } catch (const EKVTError& E) {
        EXPECT_EQ(E.LText().Key, "msgTooManyMyStats");
    }
}

// A list that keeps its file refuses every change with the reason, before anything moves;
// reading a file whole ends that.
TEST(MyStats, AListThatKeepsItsFileRefusesEveryChange) {
    // One record over the limit makes the load incomplete.
    std::string Bytes = "KVT MyStats v1.0\r\n";
    for (int I = 0; I <= MaxMyStatCount; ++I)
        Bytes += "Short: s" + std::to_string(I) + "\r\nFormula: Goals\r\n\r\n";
    TTempFolder Folder;
    const std::string File = Folder.Write("mystatsp.txt", Bytes);
    TMyStatList List;
    ASSERT_FALSE(List.LoadFromFile(File));
    // Each change must throw msgMyStatsKept with the file path as Param1.
    const std::vector<std::pair<const char*, std::function<void()>>> Changes = {
        {"Add", [&] { List.Add(std::make_unique<TMyStat>(MakeStat("a", "b", "c"))); }},
        {"Delete", [&] { List.Delete(0); }},
        {"Move", [&] { List.Move(0, 1); }},
        {"CheckChangeable", [&] { List.CheckChangeable(); }},
    };
    for (const auto& [Name, Change] : Changes) {
        try {
            Change();
            ADD_FAILURE() << Name << " is refused";
        } catch (const EKVTError& E) {
            EXPECT_EQ(E.LText().Key, "msgMyStatsKept") << Name;
            EXPECT_EQ(E.LText().Param1, File) << Name;
        }
    }
    // The count and first item are unchanged, showing that no change took effect before it was
    // refused.
    ASSERT_EQ(List.Count(), MaxMyStatCount);
    EXPECT_EQ(List.Items(0).ShortName, "s0");

    // Reloading a file that loads whole ends the kept state, so overwriting and deleting are
    // allowed again.
    Folder.Write("mystatsp.txt", "KVT MyStats v1.0\r\nFormula: x\r\n");
    EXPECT_TRUE(List.LoadFromFile(File));
    EXPECT_TRUE(List.MayOverwrite());
    EXPECT_NO_THROW(List.Delete(0));
}

TEST(MyStats, FailedSaveIsReportedAndKeepsTheOldFile) {
    TTempFolder Folder;
    // A directory at the target path makes the save fail; SaveToFile throws EKVTError and the
    // directory is still there.
    std::filesystem::create_directory(Folder.File("mystatsp.txt"));
    TMyStatList List;
    List.Add(std::make_unique<TMyStat>(MakeStat("a", "b", "c")));
    EXPECT_THROW(List.SaveToFile(Folder.File("mystatsp.txt")), EKVTError);
    EXPECT_TRUE(std::filesystem::is_directory(Folder.File("mystatsp.txt")));
}

// SaveToIni erases the whole section first, dropping the stray key and the old higher-numbered
// link, then writes LinkCount and three keys per link. Other sections are untouched.
TEST(Links, SaveErasesTheSectionAndReloads) {
    TIniFile Ini;
    Ini.SetText("[Links]\r\nLinkCount=3\r\nLink2=old\r\nStray=1\r\n[Other]\r\nA=1\r\n");
    TLinkList Links;
    Links.Add({"http://a", "A", "first"});
    Links.Add({"http://b", "B", ""});
    Links.SaveToIni(Ini, "Links");
    EXPECT_EQ(Ini.ReadSection("Links"),
              (std::vector<std::string>{"LinkCount", "Link0", "Link0Name", "Link0Comment", "Link1",
                                        "Link1Name", "Link1Comment"}));
    EXPECT_EQ(Ini.ReadString("Links", "LinkCount", ""), "2");
    EXPECT_EQ(Ini.ReadString("Other", "A", ""), "1");

    TLinkList Again;
    Again.LoadFromIni(Ini, "Links");
    ASSERT_EQ(Again.Count(), 2);
    EXPECT_EQ(Again.Items(0).Comment, "first");
    // MediaSourceText joins the name and the URL with " - ".
    EXPECT_EQ(MediaSourceText(Again.Items(1)), "B - http://b");
}

// A negative or non-numeric count reads nothing. A huge count reads only the links that exist,
// stopping at the first missing number, so Link2 after a missing Link1 is not read. A link key
// present with an empty value still counts.
TEST(Links, HandEditedCountsAreChecked) {
    struct Case {
        const char* Ini;
        int Count;
    } Cases[] = {
        {"[Links]\nLinkCount=-5\nLink0=a\n", 0},
        {"[Links]\nLinkCount=2000000000\nLink0=a\nLink1=b\n", 2},
        {"[Links]\nLinkCount=3\nLink0=a\nLink2=c\n", 1},
        {"[Links]\nLinkCount=x\nLink0=a\n", 0},
        {"[Links]\nLinkCount=1\nLink0=\n", 1},
    };
    for (const Case& C : Cases) {
        TIniFile Ini;
        Ini.SetText(C.Ini);
        TLinkList Links;
        Links.LoadFromIni(Ini, "Links");
        EXPECT_EQ(Links.Count(), C.Count) << C.Ini;
    }
}

// After deleting the first entry, the later ones shift down. FillListBox shows "name - url" and
// selects nothing (-1). With two entries left, index 2 throws ERangeError.
TEST(MediaSources, DeleteMovesLaterEntriesDown) {
    TMediaSourceList List;
    List.Add({"u1", "n1", ""});
    List.Add({"u2", "n2", ""});
    List.Add({"u3", "n3", ""});
    List.Delete(0);
    TListFill Fill = List.FillListBox();
    ASSERT_EQ(Fill.Entries.size(), 2u);
    EXPECT_EQ(Fill.Entries[0].Text, "n2 - u2");
    EXPECT_EQ(Fill.Selected, -1);
    EXPECT_THROW(List.Delete(2), ERangeError);
}

// The list holds PositionCount entries, sorted by short name, with each ListIndex equal to its
// place. An unknown id returns a position whose Id is -1. CreateItem throws because the list is
// fixed.
TEST(Positions, TwentyFourFixedPositionsSortedByName) {
    TPositionList List;
    ASSERT_EQ(List.Count(), PositionCount);
    for (int I = 0; I < List.Count(); ++I) {
        EXPECT_EQ(List.Item(I)->ListIndex(), I);
        if (I > 0) {
            EXPECT_LE(List.Item(I - 1)->ShortName(), List.Item(I)->ShortName());
        }
    }
    EXPECT_EQ(List.PositionById(1)->ShortName(), "capGoalkeeper");
    EXPECT_EQ(List.PositionById(16)->ShortName(), "capAtackingMidfielder");
    EXPECT_EQ(List.PositionById(25)->Id(), -1);
    EXPECT_THROW(List.CreateItem(), EKVTInternalError);

    TTextManager Texts;
    Texts.SetText("capGoalkeeper", "Aaa keeper");
    Texts.SetText("capStriker", "A striker whose name is longer than thirty bytes");
    // The translator is cleared right after Translate so that it does not reach later tests.
    SetActiveTranslator(&Texts);
    List.Translate();
    SetActiveTranslator(nullptr);
    // Translation re-sorts the list: the striker's text, cut to 30 bytes, now sorts first, and the
    // keeper moves to index 1 with its ListIndex updated.
    EXPECT_EQ(List.Item(0)->ShortName(), "A striker whose name is longer");
    EXPECT_EQ(List.Item(0)->Id(), 21);
    EXPECT_EQ(List.Item(1)->Id(), 1);
    EXPECT_EQ(List.Item(1)->ListIndex(), 1);
}
