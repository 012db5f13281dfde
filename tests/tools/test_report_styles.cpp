#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// The bytes of the file; "<missing>" when it cannot be read.
std::string FileBytes(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    if (!In)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(In), {});
}

} // namespace

// The reports only link the two sheets from the folder they are saved in by default, so the
// build must put both beside the program as they are in the sources. That every class the
// reports write has a rule there is checked against the reports the views write
// (tests/ui/test_report_styles.cpp).
TEST(ReportStyleSheets, TheBuildPutsBothSheetsInTheProgramsInternetFolder) {
    for (const char* Sheet : {"stats.css", "style.css"}) {
        const std::string Source = FileBytes(std::string(KVT_RESOURCES_DIR "/Internet/") + Sheet);
        EXPECT_NE(Source, "<missing>") << Sheet;
        EXPECT_EQ(FileBytes(std::string(KVT_BUILD_DIR "/Internet/") + Sheet), Source)
            << Sheet << " is not in the program folder's Internet folder as in the sources";
    }
}
