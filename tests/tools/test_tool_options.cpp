#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "model/TempFolder.h"

namespace {

struct TToolRun {
    int Status = -1;
    std::string Out, Err;
};

// The built program run in an empty folder of its own, as a user would type the line there. The
// Qt programs run offscreen, with a runtime folder of their own so that Qt has nothing to say.
TToolRun RunTool(const TTempFolder& Folder, const std::string& Program, const std::string& Args) {
    const TTempFolder Runtime;
    const std::string Line = "cd '" + Folder.File("") + "' && QT_QPA_PLATFORM=offscreen " +
                             "XDG_RUNTIME_DIR='" + Runtime.File("") + "' '" + Program + "' " +
                             Args + " >'" + Folder.File("out.txt") + "' 2>'" +
                             Folder.File("err.txt") + "' </dev/null";
    const int Raw = std::system(Line.c_str());
    TToolRun Run;
    Run.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
    Run.Out = Folder.Read("out.txt");
    Run.Err = Folder.Read("err.txt");
    return Run;
}

int LineCount(const std::string& Text) {
    int N = 0;
    for (char C : Text)
        N += C == '\n';
    return N;
}

} // namespace

// Every tool answers --help with its usage and nothing else, and refuses an option it does not
// know with one line, before it reads or writes anything: no folder called "--help" appears.
TEST(ToolOptions, HelpAndUnknownOptions) {
    struct TCase {
        std::string Program; // below the build folder
        std::string Args;
        int Status;
        std::string OutStart; // empty: nothing on standard output
        std::string ErrWord;  // empty: nothing on the error output; else its one line holds it
    };
    const std::vector<TCase> Cases = {
        {"kvt-make-demo", "--help", 0, "usage: kvt-make-demo ", ""},
        {"kvt-make-demo", "--teams 4 -h --out x.kvt", 0, "usage: kvt-make-demo ", ""},
        {"kvt-make-demo", "--teams 4 --size 3 --out x.kvt", 2, "", "\"--size\""},
        {"kvt-make-demo", "--teams 4", 2, "", "--out FILE is missing"},
        {"kvt-inspect", "--help", 0, "usage: kvt-inspect FILE", ""},
        {"kvt-inspect", "--all x.kvt", 2, "", "\"--all\""},
        {"kvt-inspect", "", 2, "", "--help"},
        {"kvt-screenshot", "--help", 0, "usage: kvt-screenshot [FOLDER]", ""},
        {"kvt-screenshot", "-o pictures", 2, "", "\"-o\""},
        {"kvt-screenshot", "a b", 2, "", "one folder"},
        {"kvt", "--help", 0, "usage: kvt [FILE.kvt]", ""},
        {"kvt", "--open x.kvt", 2, "", "\"--open\""},
        {"bench/kvt-floor", "--help", 0, "usage: kvt-floor ", ""},
        {"bench/kvt-floor", "--check x", 2, "", "\"--check\""},
        {"bench/kvt-floor", "x.flat -v", 2, "", "\"-v\""},
        {"bench/kvt-sqlite-answer", "--help", 0, "usage: kvt-sqlite-answer ", ""},
        {"bench/kvt-sqlite-answer", "--db x.db", 2, "", "\"--db\""},
        {"bench/kvt-export-yardsticks", "--help", 0, "usage: kvt-export-yardsticks ", ""},
        {"bench/kvt-export-yardsticks", "x.kvt x.flat x.db --force", 2, "", "\"--force\""},
    };
    for (const TCase& C : Cases) {
        const std::string Program = std::string(KVT_BUILD_DIR "/") + C.Program;
        if (!std::filesystem::exists(Program))
            continue; // not built in this configuration
        TTempFolder Folder;
        const TToolRun Run = RunTool(Folder, Program, C.Args);
        const std::string Line = C.Program + " " + C.Args;
        EXPECT_EQ(Run.Status, C.Status) << Line;
        if (C.OutStart.empty())
            EXPECT_EQ(Run.Out, "") << Line;
        else
            EXPECT_EQ(Run.Out.rfind(C.OutStart, 0), 0u) << Line << "\n" << Run.Out;
        if (C.ErrWord.empty()) {
            EXPECT_EQ(Run.Err, "") << Line;
        } else {
            EXPECT_EQ(LineCount(Run.Err), 1) << Line << "\n" << Run.Err;
            EXPECT_NE(Run.Err.find(C.ErrWord), std::string::npos) << Line << "\n" << Run.Err;
        }
        // Only the captured outputs: nothing made of an option or the arguments.
        EXPECT_EQ(Folder.EntryCount(), 2) << Line;
    }
}
