/*
 * Tests TIniFile, which parses ini text into sections and keys, answers typed reads with defaults,
 * writes values in place and saves to a file. Parse builds one from text alone, with no path. The
 * tests pin down several rules: lookup that ignores case, values taken whole after the first "=",
 * CRLF line ends on output, and a saved file that reads back with identical text.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "model/IniFile.h"

namespace {

TIniFile Parse(const std::string& Text) {
    TIniFile Ini;
    Ini.SetText(Text);
    return Ini;
}

} // namespace

TEST(IniFile, ReadsValuesAsWrittenAfterTheFirstEquals) {
    TIniFile Ini = Parse("[General]\r\n"
                         " Font = Arial=10 \r\n"
                         "; Comment=not a key\r\n"
                         "Empty=\n"
                         "[Style]\n"
                         "Color=red\r"); // a trailing CR without LF
    // Names match regardless of case, and a value keeps its spaces and any later "=". A line
    // starting with ";" is not a key.
    struct Case {
        const char* Section;
        const char* Key;
        const char* Expected;
    } Cases[] = {
        {"General", "Font", " Arial=10 "}, {"general", "FONT", " Arial=10 "},
        {"General", "Empty", ""},          {"General", "; Comment", "?"},
        {"Style", "Color", "red"},         {"Style", "Font", "?"},
        {"Missing", "Color", "?"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Ini.ReadString(C.Section, C.Key, "?"), C.Expected) << C.Section << C.Key;
    EXPECT_EQ(Ini.ReadSection("General"), (std::vector<std::string>{"Font", "Empty"}));
}

TEST(IniFile, ListsSectionsInFileOrderAndReadsTypedValues) {
    // Big overflows and Bad has trailing letters, so both fall back to the default just as a
    // missing key does.
    TIniFile Ini = Parse("[B]\nN= 42 \nBig=99999999999\nBad=4x\nYes=Yes\nLower=yes\nNo=No\n"
                         "[A]\n[b]\nLate=1\n");
    // "[b]" repeats "[B]" with different case, so the section is listed once, in file order, and
    // its later keys join the first block.
    EXPECT_EQ(Ini.ReadSections(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Ini.ReadSection("B").back(), "Late"); // a repeated section adds its keys
    EXPECT_EQ(Ini.ReadInteger("B", "N", -1), 42);
    EXPECT_EQ(Ini.ReadInteger("B", "Big", -1), -1);
    EXPECT_EQ(Ini.ReadInteger("B", "Bad", -1), -1);
    EXPECT_EQ(Ini.ReadInteger("B", "None", -1), -1);
    // Only "Yes" exactly reads as true and only "No" as false; "yes" gives whichever default is
    // passed.
    EXPECT_TRUE(Ini.ReadBool("B", "Yes", false));
    EXPECT_FALSE(Ini.ReadBool("B", "Lower", false));
    EXPECT_TRUE(Ini.ReadBool("B", "Lower", true));
    EXPECT_FALSE(Ini.ReadBool("B", "No", true));
    EXPECT_TRUE(Ini.SectionExists("a"));
}

TEST(IniFile, WritesInPlaceKeepingOrderAndComments) {
    TIniFile Ini = Parse("[General]\n; keep me\nA=1\nB=2\n\n[Links]\nX=http://x\n[Menu]\nM=0\n");
    Ini.WriteString("general", "a", "10");
    Ini.WriteString("General", "C", "3");
    Ini.EraseSection("Links");
    Ini.WriteBool("Links", "Y", true);
    Ini.WriteInteger("Menu", "M", -5);
    // Each CR and each LF in a value becomes a space, so the value cannot start a new section:
    // "a\r\n[Evil]\nk=v" is written as "a  [Evil] k=v".
    Ini.WriteString("Menu", "Inject", "a\r\n[Evil]\nk=v");
    // A new key goes after the last key of its section and before that section's trailing blank
    // line. A section written after being erased is appended at the end, after a blank line.
    EXPECT_EQ(Ini.GetText(), "[General]\r\n; keep me\r\nA=10\r\nB=2\r\nC=3\r\n"
                             "\r\n[Menu]\r\nM=-5\r\nInject=a  [Evil] k=v\r\n"
                             "\r\n[Links]\r\nY=Yes\r\n");
    EXPECT_TRUE(Ini.Modified());
}

TEST(IniFile, SavesSafelyAndReadsItsOwnFileBack) {
    TTempFolder Dir;
    const std::string Path = Dir.File("kvt.ini");
    TIniFile Ini(Path);
    EXPECT_TRUE(Ini.ReadSections().empty());
    Ini.WriteString("General", "TranslationFile", "default.lng");
    Ini.WriteString("Selector", "Width", "300");
    Ini.UpdateFile();
    // UpdateFile writes the file and clears the modified flag.
    EXPECT_FALSE(Ini.Modified());

    TIniFile Again(Path);
    // A new TIniFile on the same path reads back exactly the text that was saved.
    EXPECT_EQ(Again.GetText(), Ini.GetText());
    EXPECT_EQ(Again.ReadInteger("Selector", "Width", 0), 300);
}
