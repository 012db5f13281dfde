#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

// The class names that rules of the sheet select ("TD.CellName", ".score", ...).
std::set<std::string> SelectedClasses(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    std::string Text((std::istreambuf_iterator<char>(In)), {});
    Text = std::regex_replace(Text, std::regex(R"(/\*[\s\S]*?\*/)"), " ");
    Text = std::regex_replace(Text, std::regex(R"(\{[^}]*\})"), " ");
    std::set<std::string> Classes;
    const std::regex Class(R"(\.([A-Za-z][A-Za-z0-9_-]*))");
    for (std::sregex_iterator I(Text.begin(), Text.end(), Class), End; I != End; ++I)
        Classes.insert((*I)[1]);
    return Classes;
}

} // namespace

// The reports only link the two sheets from the folder they are saved in by default; every class
// the reports write must have a rule there, and the build must have put both beside the program.
TEST(ReportStyleSheets, EveryClassOfTheReportsHasARule) {
    const char* const Sheets[] = {"stats.css", "style.css"};
    std::set<std::string> Classes;
    for (const char* Sheet : Sheets) {
        const std::string Source = std::string(KVT_RESOURCES_DIR "/Internet/") + Sheet;
        const std::set<std::string> Own = SelectedClasses(Source);
        EXPECT_FALSE(Own.empty()) << Source;
        Classes.insert(Own.begin(), Own.end());
        EXPECT_TRUE(std::filesystem::exists(std::string(KVT_BUILD_DIR "/Internet/") + Sheet))
            << Sheet << " is not in the program folder's Internet folder";
    }
    const char* const Written[] = {
        "Form",           "StatFormHeader", "StatFormBody",     "FormBorderTop",
        "FormBorderLeft", "Separator",      "FormSeparatorTop", "FormSeparatorBottom",
        "centeralign",    "rightalign",     "CellName",         "CellShortname",
        "CellNo",         "CellDate",       "CellScore",        "CellScoreFixed",
        "CellStat",       "CellWStat",      "CellStatFixed",    "score",
        "borrowed",       "dark",           "played",           "discountered",
    };
    for (const char* Class : Written)
        EXPECT_EQ(Classes.count(Class), 1u) << Class;
}
