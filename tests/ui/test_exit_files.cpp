// What the program writes when it ends, and what it says about the files it could not write.

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "ProgramTexts.h"
#include "model/LText.h"
#include "model/TempFolder.h"
#include "model/TextManager.h"
#include "ui/app/AppObjects.h"

// The program folder went away while the program ran: every file it writes at exit is named
// with its reason, the user statistics and the missing-keys list among them.
TEST(ExitFiles, EveryFileThatCouldNotBeWrittenIsNamedWithItsReason) {
    TTempFolder Parent;
    const std::string Home = Parent.File("home/");
    std::filesystem::create_directory(Home);
    InstallProgramTexts(Home);
    TTextManager::ClearMissingKeys();
    std::string Problems;
    {
        TAppObjects Objects(Home);
        TranslateKey("capNoTextForThisKeyAnywhere"); // so that the missing-keys list is written
        std::filesystem::remove_all(Home);
        Problems = Objects.SaveAll();
    }
    std::string Expected;
    for (const char* File :
         {"kvt.ini", "mystatsp.txt", "missingkeys.txt", "countries.dat", "kvt.stu"})
        Expected += (Expected.empty() ? "" : "\n") + std::string("Cannot write the file ") + Home +
                    File + ": No such file or directory";
    EXPECT_EQ(Problems, Expected);
    TTextManager::SetMissingKeysFile("");
    TTextManager::ClearMissingKeys();
}
