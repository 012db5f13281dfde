// The name-prefix filter of the folder search: the lists typed into its text boxes and the
// names they pass.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/PrefixFilter.h"

TEST(PrefixFilter, ParsedListsAndMatches) {
    struct TCase {
        const char* Text;
        std::vector<std::string> List;
        std::vector<const char*> Pass;
        std::vector<const char*> Fail;
    } Cases[] = {
        {" a ; ab;abc  ", {"A"}, {"Arshavin", "a", "ABC"}, {"Zhirkov", "Ba"}},
        {"", {}, {"anyone", ""}, {}},
        {";; ;", {}, {"anyone"}, {}},
        {"ivan  ov;Pet",
         {"IVAN OV", "PET"},
         {"Ivan Ovchinnikov", "petrov"},
         {"Ivanov", "Pe", "Ivan"}},
        // Cyrillic in Windows-1251: lower-case "iv" and "pet" are matched by upper-case prefixes.
        {"\xE8\xE2;\xCF\xC5\xD2",
         {"\xC8\xC2", "\xCF\xC5\xD2"},
         {"\xC8\xE2\xE0\xED\xEE\xE2", "\xEF\xE5\xF2\xF0\xEE\xE2"},
         {"\xE0\xE8\xE2"}},
        // Prefixes between a covering prefix and the name: only the nearest smaller item counts.
        {"B;AB;AZ", {"AB", "AZ", "B"}, {"abc", "AZzz", "b"}, {"AC", "A", "AA"}},
        {"x\r\ny", {"X", "Y"}, {"xa", "ya"}, {"za"}},
    };
    for (const TCase& C : Cases) {
        std::vector<std::string> List{"stale"};
        ParsePrefixList(C.Text, List);
        EXPECT_EQ(List, C.List) << C.Text;
        for (const char* Name : C.Pass)
            EXPECT_TRUE(MatchesPrefixList(Name, List)) << C.Text << " / " << Name;
        for (const char* Name : C.Fail)
            EXPECT_FALSE(MatchesPrefixList(Name, List)) << C.Text << " / " << Name;
    }
}
