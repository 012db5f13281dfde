// Stores into a file that someone else wrote since the document read it: two documents of one
// file, as two copies of the program hold them, and files changed, touched or removed on disk.

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "fileformat/TournamentFile.h"
#include "model/Tournament.h"
#include "model/UiServices.h"

namespace {

// Records the questions whose Yes loses work, as the one about a changed file is by default,
// and answers them with Replace.
struct TQuestionsUi : TSilentUiServices {
    std::vector<std::string> Asked;
    bool Replace = false;

    bool ConfirmDiscard(const std::string& Text) override {
        Asked.push_back(Text);
        return Replace;
    }
};

// Another program writes the same bytes within the same second: only the modification time
// moves, and by less than a second.
void Touch(const std::string& File) {
    std::filesystem::last_write_time(File, std::filesystem::last_write_time(File) -
                                               std::chrono::milliseconds(1));
}

class TournamentStore : public ::testing::Test {
protected:
    TournamentStore() {
        SetTournamentFileFormat(&Format);
        SetUiServices(&Ui);
        WriteLeague();
    }
    ~TournamentStore() override {
        SetUiServices(nullptr);
        SetTournamentFileFormat(nullptr);
    }

    // The file as each case begins: a new tournament named "League".
    void WriteLeague() const {
        TTournament T;
        T.NewTournament();
        T.SetName("League");
        T.SetFileName(File);
        T.Save();
    }

    std::unique_ptr<TTournament> Open() const { return TTournament::LoadFromFile(File, nullptr); }
    std::string NameOnDisk() const { return Open()->Name(); }
    std::string InformationOnDisk() const { return Open()->Information(); }

    TTempFolder Folder;
    const std::string File = Folder.File("league.kvt");
    TKVTTournamentFileFormat Format;
    TQuestionsUi Ui;
};

TEST_F(TournamentStore, AStoreOverAnotherCopysChangeAsksFirstAndNoKeepsTheEditUnsaved) {
    // What happens to the file between B's load and B's store.
    struct TCase {
        const char* Name;
        std::function<void()> Meanwhile;
        bool Replace; // the answer, when asked
        bool Asked;
        bool BWritten; // the file holds B's note afterwards
        std::string NameOnDisk;
    };
    const auto ACommitsARename = [this] {
        std::unique_ptr<TTournament> A = Open();
        A->SetName("League renamed by A");
        A->Commit();
    };
    const std::vector<TCase> Cases = {
        {"nothing", [] {}, false, false, true, "League"},
        {"another copy stored, No", ACommitsARename, false, true, false, "League renamed by A"},
        {"another copy stored, Yes", ACommitsARename, true, true, true, "League"},
        {"touched", [this] { Touch(File); }, false, true, false, "League"},
        // Nothing there to lose: written again without a word.
        {"removed", [this] { std::filesystem::remove(File); }, false, false, true, "League"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Ui.Asked.clear();
        Ui.Replace = C.Replace;
        WriteLeague();
        std::unique_ptr<TTournament> B = Open();
        C.Meanwhile();
        B->SetInformation("B's note");
        B->Commit();

        const std::vector<std::string> Question = {"msgFileChangedOnDisk (" + File + ")"};
        EXPECT_EQ(Ui.Asked, C.Asked ? Question : std::vector<std::string>{});
        EXPECT_EQ(InformationOnDisk(), C.BWritten ? "B's note" : "");
        EXPECT_EQ(NameOnDisk(), C.NameOnDisk);
        EXPECT_EQ(B->HasUnsavedChanges(), !C.BWritten);
        // The next store asks again until the user lets it replace the file.
        Ui.Asked.clear();
        Ui.Replace = true;
        B->Commit();
        EXPECT_EQ(Ui.Asked.size(), C.BWritten ? 0u : 1u);
        EXPECT_EQ(InformationOnDisk(), "B's note");
        EXPECT_FALSE(B->HasUnsavedChanges());
    }
}

// A document's own stores, however quick, never count as another program's: each one takes
// the file's new identity once it is written.
TEST_F(TournamentStore, OwnStoresInARowAskNothing) {
    std::unique_ptr<TTournament> A = Open();
    for (const char* Name : {"One", "Two", "Three", "Four"}) {
        A->SetName(Name);
        A->Commit();
        A->Save();
    }
    EXPECT_TRUE(Ui.Asked.empty());
    EXPECT_EQ(NameOnDisk(), "Four");
}

// Save As goes on with the new file: the old one no longer matters, the new one does.
TEST_F(TournamentStore, SaveAsTakesTheIdentityOfTheNewFile) {
    const std::string Copy = Folder.File("copy.kvt");
    std::unique_ptr<TTournament> A = Open();
    Touch(File);
    A->SetName("Copied");
    A->SaveAs(Copy);
    A->Commit();
    EXPECT_TRUE(Ui.Asked.empty());
    EXPECT_EQ(TTournament::LoadFromFile(Copy, nullptr)->Name(), "Copied");
    EXPECT_EQ(NameOnDisk(), "League");

    Touch(Copy);
    A->SetName("Copied again");
    A->Commit();
    EXPECT_EQ(Ui.Asked, std::vector<std::string>{"msgFileChangedOnDisk (" + Copy + ")"});
    EXPECT_TRUE(A->HasUnsavedChanges());
}

} // namespace
