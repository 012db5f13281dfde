/*
 * Checks the recent-files list of TStartUp. Each added name moves to the front, and an entry equal
 * to it without regard to case is dropped. The list never grows past the maximum given to the
 * constructor, so a maximum of zero keeps it empty.
 */
#include <gtest/gtest.h>

#include "model/StartUp.h"

namespace {

std::vector<std::string> Files(std::initializer_list<const char*> Names) {
    return std::vector<std::string>(Names.begin(), Names.end());
}

} // namespace

TEST(StartUp, RecentFilesMoveToTheFrontAndKeepTheMaximum) {
    TStartUp S(5);
    for (const char* F : {"e.kvt", "d.kvt", "c.kvt", "b.kvt", "a.kvt"})
        S.AddRecentFile(F);
    EXPECT_EQ(S.RecentFiles(), Files({"a.kvt", "b.kvt", "c.kvt", "d.kvt", "e.kvt"}));

    S.AddRecentFile("C.KVT"); // third, compared without regard to case
    EXPECT_EQ(S.RecentFiles(), Files({"C.KVT", "a.kvt", "b.kvt", "d.kvt", "e.kvt"}));

    // The list is already full at five, so the new name pushes out the last entry, e.kvt.
    S.AddRecentFile("f.kvt");
    EXPECT_EQ(S.RecentFiles(), Files({"f.kvt", "C.KVT", "a.kvt", "b.kvt", "d.kvt"}));

    S.AddRecentFile("/\xC4\xE0\xED\xED\xFB\xE5.kvt"); // Cyrillic, then its lower case
    S.AddRecentFile("/\xE4\xE0\xED\xED\xFB\xE5.kvt");
    // The list still holds five and only the later spelling is at the front, so the earlier one
    // was dropped as a duplicate.
    EXPECT_EQ(S.RecentFiles().size(), 5u);
    EXPECT_EQ(S.RecentFiles()[0], "/\xE4\xE0\xED\xED\xFB\xE5.kvt");
    EXPECT_EQ(S.RecentFiles()[1], "f.kvt");

    TStartUp None(0);
    None.AddRecentFile("x.kvt");
    EXPECT_TRUE(None.RecentFiles().empty());
}
