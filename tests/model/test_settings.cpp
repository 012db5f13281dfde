/*
 * Tests TSettings and the texts built on it: the defaults of an empty folder, stored values that
 * fall outside their allowed texts, saving and reloading kvt.ini, reporting files that could not
 * be written, loading primary and secondary translation files, the user statistics file
 * mystatsp.txt, and the event terms that TEventTerms reads from a TTextManager. Constructing a
 * TSettings installs it as the global settings along with its translator, terms and positions, and
 * destroying it removes them again, so each test builds its own inside a TTempFolder. TRecordingUi
 * replaces the message boxes, so that start-up notices can be checked as strings while it is set
 * with SetUiServices around the construction.
 */
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

#include "TempFolder.h"
#include "model/Errors.h"
#include "model/EventKinds.h"
#include "model/Items.h"
#include "model/Locations.h"
#include "model/MatchFilter.h"
#include "model/Minutes.h"
#include "model/Persons.h"
#include "model/Scores.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatInfo.h"
#include "model/StatSums.h"
#include "model/TextManager.h"
#include "model/UiServices.h"

namespace {

// Keeps the text of each message box and answers OK at once, so a test can compare notices instead
// of showing them.
class TRecordingUi : public TSilentUiServices {
public:
    std::vector<std::string> Boxes;
    TModalResult MessageBox(const std::string& Text, TMsgDlgType, TMsgDlgButtons) override {
        Boxes.push_back(Text);
        return mrOk;
    }
};

// Each key gives a long form, then after '|' a short form; '&' marks a hot key, which is not part
// of the text that parsing accepts.
const char* const EnglishTerms = "[Texts]\r\n"
                                 "trmFromPenalty=from penalty|pen\r\n"
                                 "trmOwnGoal=&own goal|og\r\n"
                                 "trmWide=wide\r\n"
                                 "trmYellowCard=yellow|Y\r\n"
                                 "trmRedCard=red|R\r\n"
                                 "trmHost=home team|H\r\n"
                                 "trmGuest=away team|A\r\n"
                                 "trmPenaltyScored=scored\r\n"
                                 "trmRoughPlay=rough play\r\n"
                                 "capAnnuled=annulled|ann.\r\n"
                                 "capWins=Wins\r\n"
                                 "capGoalkeeper=Goalkeeper\r\n"
                                 "itmAll=(all)\r\n"
                                 "itmAllStages=(all stages)\r\n"
                                 "sttYellowCards=Yellow cards|Y\r\n";

// Read in binary mode so that CRLF line ends reach the copy unchanged.
std::string ReadFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

} // namespace

TEST(Settings, AnEmptyFolderGivesEveryDefault) {
    TTempFolder Folder;
    // File("") is the folder path with no file name; with no kvt.ini there, each setting reads as
    // its default.
    TSettings S(Folder.File(""));
    struct TextCase {
        TTextSetting Key;
        const char* Value;
    } Texts[] = {
        {ksFont, "Tahoma"}, {ksTranslationFile, "default.lng"}, {ksSecondaryTranslation, ""}};
    for (const TextCase& C : Texts)
        EXPECT_EQ(S.Read(C.Key), C.Value) << C.Key.Key;
    struct BoolCase {
        TBoolSetting Key;
        bool Value;
    } Bools[] = {{ksDisplaySplashScreen, true},
                 {ksShowNewMatch, false},
                 {ksExtendedPopupMenu, false},
                 {ksStageTreeExpanded, true},
                 {ksShowOpponentNames, false}};
    for (const BoolCase& C : Bools)
        EXPECT_EQ(S.Read(C.Key), C.Value) << C.Key.Key;
    struct ChoiceCase {
        TChoiceSetting Key;
        const char* Text;
    } Choices[] = {{ksNavigation, "Web"},
                   {ksLocationListStyle, "List"},
                   {ksMatchesInCell, "All"},
                   {ksEditorSuggestions, "AutoComplete"},
                   {ksMergeRules, "FD~S"}};
    for (const ChoiceCase& C : Choices)
        EXPECT_EQ(C.Key.Values().Strings(S.Read(C.Key)), C.Text) << C.Key.Key;
    for (TDirSetting Key :
         {ksGoalEditingDir, ksBookingEditingDir, ksMissedPenEditingDir, ksPenShootoutEditingDir,
          ksLineUpEditingDir, ksPlayerStatsEditingDir, ksTeamStatsEditingDir, ksTableEditingDir})
        EXPECT_EQ(S.Read(Key), diNone) << Key.Key;

    EXPECT_EQ(S.FontName(), "Tahoma");
    EXPECT_TRUE(S.WebNavigation());
    EXPECT_FALSE(S.TreeLocationList());
    EXPECT_TRUE(S.GetDisplaySplashScreen());
    EXPECT_EQ(S.Links().Count(), 0);
    EXPECT_EQ(S.MyStats().Count(), 0);
    EXPECT_TRUE(S.StatNameSuggestions().empty());
    EXPECT_EQ(S.Positions().Count(), PositionCount);
    // Without a translation the captions stay as their keys, so the ninth is "capH2HAwayGoals".
    EXPECT_EQ(S.TieBreakCaptions().size(), 9u);
    EXPECT_EQ(S.TieBreakCaptions()[8], "capH2HAwayGoals");
    EXPECT_EQ(S.GetFolder(), Folder.File(""));
}

TEST(Settings, StoredTextsOutsideTheirListReadAsTheDefault) {
    TTempFolder Folder;
    // Each value here is either outside its list or differs from a listed text only in case, to
    // show which of these readings fall back to the default.
    Folder.Write("kvt.ini", "[General]\r\nNavigation=Classic\r\nFont=Arial\r\n"
                            "[Style]\r\nLocationListStyle=Tree\r\n"
                            "[MatchGrid]\r\nShowNewMatch=yes\r\nExtendedPopupMenu=Yes\r\n"
                            "MatchesInCell=home\r\nEditorSuggestions=List\r\n"
                            "[TourOptions]\r\nStageTreeExpanded=No\r\n"
                            "[Collection]\r\nMergeRules=X\r\n"
                            "[MatchEditor]\r\nGoalEditingDir=down\r\nBookingEditingDir=Right\r\n"
                            "LineUpEditingDir=Downward\r\n");
    TSettings S(Folder.File(""));
    EXPECT_FALSE(S.WebNavigation());
    EXPECT_TRUE(S.TreeLocationList());
    EXPECT_EQ(S.FontName(), "Arial");
    // The lower-case "yes" does not read as true, so the default false stays; "Yes" on the next
    // key does.
    EXPECT_FALSE(S.Read(ksShowNewMatch));
    EXPECT_TRUE(S.Read(ksExtendedPopupMenu));
    EXPECT_FALSE(S.Read(ksStageTreeExpanded));
    // "home" is not a text of ksMatchesInCell, so the default index 0 is read; "X" likewise gives
    // MergeRules its default index 4, the one for "FD~S", while "List" is a listed text and reads
    // as 2.
    EXPECT_EQ(S.Read(ksMatchesInCell), 0);
    EXPECT_EQ(S.Read(ksEditorSuggestions), 2);
    EXPECT_EQ(S.Read(ksMergeRules), 4);
    // Direction texts match regardless of case but only as whole words, so "Downward" reads as
    // diNone.
    EXPECT_EQ(S.Read(ksGoalEditingDir), diDown);
    EXPECT_EQ(S.Read(ksBookingEditingDir), diRight);
    EXPECT_EQ(S.Read(ksLineUpEditingDir), diNone);
}

TEST(Settings, WrittenValuesSurviveSaveAndReload) {
    TTempFolder Folder;
    {
        TSettings S(Folder.File(""));
        S.Write(ksMergeRules, 3);
        // Index 7 has no text in the navigation list, so the default "Web" is stored.
        S.Write(ksNavigation, 7); // out of range: the default text
        S.Write(ksShowNewMatch, true);
        S.Write(ksTableEditingDir, 2);
        // 9 is no direction, so "None" is stored.
        S.Write(ksTeamStatsEditingDir, 9);
        S.WriteInteger(MenuSection, "tbMainLeft", 120);
        S.Links().Add({"http://x", "X", ""});
        S.SaveLinks();
        TMyStat Stat;
        Stat.Formula = "Goals";
        S.MyStats().Add(std::make_unique<TMyStat>(Stat));
        S.Save();
    }
    // Only written keys are stored, defaults are not, and sections follow the order of their first
    // write, each closed by a blank line; the user statistics go to their own file, not into
    // kvt.ini.
    EXPECT_EQ(Folder.Read("kvt.ini"), "[Collection]\r\nMergeRules=F~S\r\n\r\n"
                                      "[General]\r\nNavigation=Web\r\n\r\n"
                                      "[MatchGrid]\r\nShowNewMatch=Yes\r\n\r\n"
                                      "[Tables]\r\nTableEditingDir=Down\r\n\r\n"
                                      "[MatchEditor]\r\nTeamStatsEditingDir=None\r\n\r\n"
                                      "[Menu]\r\ntbMainLeft=120\r\n\r\n"
                                      "[Links]\r\nLinkCount=1\r\nLink0=http://x\r\n"
                                      "Link0Name=X\r\nLink0Comment=\r\n");
    TSettings Again(Folder.File(""));
    // Index 3 was stored as "F~S" and reads back as 3.
    EXPECT_EQ(Again.Read(ksMergeRules), 3);
    EXPECT_EQ(Again.Read(ksTableEditingDir), diDown);
    EXPECT_EQ(Again.ReadInteger(MenuSection, "tbMainLeft", 0), 120);
    EXPECT_EQ(Again.Links().Count(), 1);
    // The user statistic added before Save comes back from its own file, mystatsp.txt.
    ASSERT_EQ(Again.MyStats().Count(), 1);
}

// Every file that could not be written is named with its reason, in the program's words even
// when the program folder has no translation file, and in the key's own form without any.
TEST(Settings, SaveNamesEveryFileItCouldNotWriteWithItsReason) {
    // The folder is missing from the start, is deleted after the settings are made, or exists but
    // cannot be written.
    enum TFolder { fMissingAtStart, fRemovedAfterStart, fReadOnly };
    struct Case {
        const char* Name;
        TFolder Folder;
        bool Shipped; // the texts beside the executable are there
        const char* Reason;
    } Cases[] = {
        {"missing at start, shipped texts", fMissingAtStart, true, "No such file or directory"},
        {"missing at start, no texts at all", fMissingAtStart, false, "No such file or directory"},
        {"removed after start", fRemovedAfterStart, false, "No such file or directory"},
        {"read-only", fReadOnly, false, "Permission denied"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Root ignores the folder's permission bits, so the read-only case would not fail and is
        // skipped.
        if (C.Folder == fReadOnly && geteuid() == 0) {
            std::cout << "skipped as root: " << C.Name << "\n";
            continue;
        }
        TTempFolder Parent;
        // The home path ends in a slash, so each file path is the folder path with the file name
        // appended.
        const std::string Home = Parent.File("home/");
        if (C.Folder != fMissingAtStart) {
            std::filesystem::create_directory(Home);
            // A copy of the shipped translation in the home folder gives the messages their words
            // even when no shipped texts are passed to the constructor.
            Parent.Write("home/default.lng", ReadFile(KVT_RESOURCES_DIR "/default.lng"));
        }
        // The missing-keys list is shared by the whole process; clearing it first leaves only the
        // key translated below.
        TTextManager::ClearMissingKeys();
        // The second argument is the path of the shipped translation; the empty string gives none.
        TSettings S(Home, C.Shipped ? KVT_RESOURCES_DIR "/default.lng" : "");
        S.Write(ksFont, "Verdana");
        TranslateKey("capNoTextForThisKeyAnywhere"); // so that the missing-keys list is written
        if (C.Folder == fRemovedAfterStart)
            std::filesystem::remove_all(Home);
        if (C.Folder == fReadOnly)
            std::filesystem::permissions(Home, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec);
        // Messages have words when a translation was found either beside the executable or in an
        // existing home folder.
        const bool Words = C.Shipped || C.Folder != fMissingAtStart;
        std::string Expected;
        // Save tries these three files in this order and reports each failure on its own line,
        // joined by '\n'.
        for (const char* File : {"kvt.ini", "mystatsp.txt", "missingkeys.txt"}) {
            // Appended piece by piece: GCC's -O3 misreads a literal joined to a string as an
            // overlapping copy.
            const std::string Path = Home + File;
            if (!Expected.empty())
                Expected += '\n';
            // Without a translation a message is its key with its parameters in parentheses,
            // separated by a comma.
            Expected += Words ? "Cannot write the file " : "msgCannotWriteFile (";
            Expected += Path;
            Expected += Words ? ": " : ", ";
            Expected += C.Reason;
            if (!Words)
                Expected += ')';
        }
        try {
            S.Save();
            ADD_FAILURE() << "the failures are reported";
        } catch (const EKVTErrorList& E) {
            EXPECT_EQ(E.Message(), Expected);
        }
        if (C.Folder == fReadOnly) {
            // Write permission is given back first, so the folder can be inspected and removed by
            // TTempFolder.
            std::filesystem::permissions(Home, std::filesystem::perms::owner_all);
            // Nothing was created in the read-only folder: Parent holds only the home folder.
            EXPECT_EQ(Parent.EntryCount(), 1) << "nothing but the folder";
            EXPECT_FALSE(std::filesystem::exists(Home + "kvt.ini"));
        }
    }
    // Resets the process-wide missing-keys state so later tests neither write that file nor see
    // the key added here.
    TTextManager::SetMissingKeysFile("");
    TTextManager::ClearMissingKeys();
}

TEST(Settings, OneFailedFileIsThrownAsItCame) {
    TTempFolder Folder;
    // A folder named kvt.ini makes exactly that one write fail.
    std::filesystem::create_directory(Folder.File("kvt.ini"));
    TSettings S(Folder.File(""), "");
    S.MyStats().Add(
        std::make_unique<TMyStat>(TMyStat{"G", "Goals", "Sum[Goals]", "", "", 0, false}));
    try {
        // With a single failure the original EKVTError escapes instead of a list, and Save still
        // goes on with the files after it.
        S.Save();
        ADD_FAILURE() << "the failure is reported";
    } catch (const EKVTErrorList&) {
        ADD_FAILURE() << "one failure is no list";
    } catch (const EKVTError& E) {
        EXPECT_EQ(E.LText().Key, "msgCannotWriteFile");
        EXPECT_EQ(E.LText().Param1, Folder.File("kvt.ini"));
    }
    EXPECT_NE(Folder.Read("mystatsp.txt").find("Sum[Goals]"), std::string::npos)
        << "the files after the failed one are written";
}

TEST(Settings, TranslationFilesAndProgramTexts) {
    TTempFolder Folder;
    // The secondary translation supplies keys the primary one lacks; where both have a key the
    // primary wins.
    Folder.Write("kvt.ini",
                 "[General]\r\nTranslationFile=en.lng\r\nSecondaryTranslation=base.lng\r\n");
    Folder.Write("en.lng", EnglishTerms);
    Folder.Write("base.lng", "[T]\r\ncapWins=Siege\r\ncapDraws=Unentschieden\r\n"
                             "capProgramName=Other\r\n");
    // Blank lines are dropped, and both CRLF and LF line ends are accepted.
    Folder.Write("stats.txt", "Shots\r\n\r\nCorners\n");
    Folder.Write("stages.txt", "Group A\r\n");
    // The match filter defaults belong to the process; constructing TSettings resets VenueSides to
    // vsAll.
    TMatchFilterDefaults Earlier;
    Earlier.VenueSides = vsHome; // left over from an earlier run
    SetProgramMatchFilter(Earlier);
    TSettings S(Folder.File(""));
    // The instance that was just constructed becomes the global settings.
    EXPECT_EQ(GlobalSettings(), &S);
    EXPECT_EQ(AllLocationsItem()->ShortName(), "(all)");
    EXPECT_EQ(AllStagesItem()->ShortName(), "(all stages)");
    EXPECT_EQ(ProgramMatchFilter().VenueSides, vsAll);
    EXPECT_EQ(TranslateKey("capWins"), "Wins");
    EXPECT_EQ(TranslateKey("capDraws"), "Unentschieden");
    // The program name stays "KVT" even though the secondary translation has its own text for the
    // key.
    EXPECT_EQ(TranslateKey("capProgramName"), "KVT");
    EXPECT_EQ(S.TieBreakCaptions()[0], "Wins");
    EXPECT_EQ(GlobalAllItem()->ShortName(), "(all)");
    EXPECT_EQ(S.Positions().Item(0)->ShortName(), "Goalkeeper");
    // ShortLabelText gives the part after '|'.
    EXPECT_EQ(ShortLabelText("sttYellowCards"), "Y");
    EXPECT_EQ(S.StatNameSuggestions(), (std::vector<std::string>{"Shots", "Corners"}));
    EXPECT_EQ(S.StageNameSuggestions(), (std::vector<std::string>{"Group A"}));
}

TEST(Settings, LeavesNoTraceWhenFreed) {
    {
        TTempFolder Folder;
        Folder.Write("default.lng", EnglishTerms);
        TSettings S(Folder.File(""));
        // While S lives, the global terms and positions are the ones S owns.
        EXPECT_EQ(&EventTerms(), &S.Terms());
        EXPECT_EQ(&ProgramPositions(), &S.Positions());
    }
    // After S is destroyed the globals are cleared, and lookups fall back to keys and internal
    // names.
    EXPECT_EQ(GlobalSettings(), nullptr);
    EXPECT_EQ(ActiveTranslator(), nullptr);
    EXPECT_EQ(ShortLabelText("sttYellowCards"), "sttYellowCards");
    // Without settings the terms are the internal names.
    EXPECT_EQ(EventTerms().GetKindOfGoalText(gkOwnGoal), "OwnGoal");
    EXPECT_EQ(EventTerms().ParseSide("Guest"), 2);
    // With no translation a position caption is its key exactly as stored.
    EXPECT_EQ(ProgramPositions().PositionById(16)->ShortName(), "capAtackingMidfielder");
}

// A user statistics file that was not read whole is never written back: the start-up says so
// once, the list refuses changes, and the file stays byte for byte as it was.
TEST(Settings, AUserStatisticsFileNotReadWholeIsKeptByteForByte) {
    // One record of the user statistics file: a line per field, ended by a blank line.
    const std::string Record = "Short: G\r\nFull: Goals\r\nFormula: Sum[Goals]\r\n"
                               "Condition: \r\nComment: \r\nDefaultPrecision: 0\r\n"
                               "AlwaysSigned: 0\r\n\r\n";
    std::string Many = "KVT MyStats v1.0\r\n";
    // 260 records are more than MaxMyStatCount; the notice below counts 4 more than 256.
    for (int I = 0; I < 260; ++I)
        Many += "Short: s" + std::to_string(I) + "\r\nFormula: Sum[Goals]\r\n\r\n";
    const std::string Kept = " The file is kept as it is, and changes to the user statistics "
                             "cannot be stored in this session.";
    const auto OtherFirstLine = [&](const std::string& File) {
        return "The file " + File +
               " does not begin with the line \"KVT MyStats v1.0\", so none of its user "
               "statistics are offered." +
               Kept;
    };
    struct Case {
        const char* Name;
        std::string Bytes;
        int Count;
        // Whole is true only when every record was read, which also means the file may be written
        // again.
        bool Whole;
    } Cases[] = {
        {"byte-order mark", "\xEF\xBB\xBFKVT MyStats v1.0\r\n" + Record, 0, false},
        {"a later version", "KVT MyStats v1.1\r\n" + Record, 0, false},
        {"a trailing blank", "KVT MyStats v1.0 \r\n" + Record, 0, false},
        {"260 statistics", Many, MaxMyStatCount, false},
        {"the exact signature", "KVT MyStats v1.0\r\n" + Record + Record, 2, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TTempFolder Folder;
        const std::string File = Folder.Write("mystatsp.txt", C.Bytes);
        Folder.Write("default.lng", ReadFile(KVT_RESOURCES_DIR "/default.lng"));
        TRecordingUi Ui;
        // The notices are shown during construction, so Ui is set only for that time and unset
        // before it goes out of scope.
        SetUiServices(&Ui);
        auto S = std::make_unique<TSettings>(Folder.File(""));
        SetUiServices(nullptr);
        EXPECT_EQ(S->MyStats().Count(), C.Count);
        // A file that was not read whole may not be overwritten, which keeps Save from touching
        // it.
        EXPECT_EQ(S->MyStats().MayOverwrite(), C.Whole);
        if (C.Whole) {
            EXPECT_TRUE(Ui.Boxes.empty());
        } else {
            ASSERT_EQ(Ui.Boxes.size(), 1u);
            EXPECT_EQ(Ui.Boxes[0],
                      C.Count == 0 ? OtherFirstLine(File)
                                   : "Only 256 user statistics can be kept. The rest of " + File +
                                         " was not read: the statistics after the first 256 (4 "
                                         "more) are not offered." +
                                         Kept);
            try {
                // Any change to the list is refused with msgMyStatsKept, which names the file.
                S->MyStats().Add(std::make_unique<TMyStat>());
                ADD_FAILURE() << "a change is refused";
            } catch (const EKVTError& E) {
                EXPECT_EQ(E.LText().Key, "msgMyStatsKept");
                EXPECT_NE(E.Message().find(File), std::string::npos) << E.Message();
            }
        }
        // In every case the file keeps its bytes; for the whole file the records written back come
        // out exactly as read.
        S->Save();
        EXPECT_EQ(Folder.Read("mystatsp.txt"), C.Bytes);
    }
}

TEST(Settings, AMissingOrEmptyUserStatisticsFileIsMadeAtExit) {
    // A missing file and an empty one both count as read whole, so the list may be written and
    // Save creates the file.
    for (const bool Empty : {false, true}) {
        TTempFolder Folder;
        if (Empty)
            Folder.Write("mystatsp.txt", "");
        TSettings S(Folder.File(""));
        EXPECT_TRUE(S.MyStats().MayOverwrite()) << Empty;
        S.MyStats().Add(
            std::make_unique<TMyStat>(TMyStat{"G", "", "Sum[Goals]", "", "", 0, false}));
        S.Save();
        EXPECT_EQ(Folder.Read("mystatsp.txt"), S.MyStats().GetText()) << Empty;
    }
}

TEST(Settings, AnUnreadableUserStatisticsFileIsLeftAlone) {
    TTempFolder Folder;
    // A folder where the file should be cannot be read; with no translation, the notice shows both
    // keys with the path as parameter.
    std::filesystem::create_directory(Folder.File("mystatsp.txt"));
    TRecordingUi Ui;
    SetUiServices(&Ui);
    TSettings S(Folder.File(""), "");
    SetUiServices(nullptr);
    EXPECT_FALSE(S.MyStats().MayOverwrite());
    EXPECT_EQ(Ui.Boxes, std::vector<std::string>{
                            "msgMyStatsUnreadable (" + Folder.File("mystatsp.txt") +
                            ") msgMyStatsFileKept (" + Folder.File("mystatsp.txt") + ")"});
    // Save neither throws nor replaces the folder that stands in the file's place.
    EXPECT_NO_THROW(S.Save());
    EXPECT_TRUE(std::filesystem::is_directory(Folder.File("mystatsp.txt")));
}

TEST(Settings, ProgramFolderFollowsKvtHome) {
    // The variable's old value is kept and put back at the end, so later tests see the environment
    // they started with.
    const char* Saved = std::getenv("KVT_HOME");
    const std::string Old = Saved ? Saved : "";
    setenv("KVT_HOME", "/tmp/kvt-home", 1);
    // KVT_HOME decides the folder, with a trailing slash added.
    EXPECT_EQ(GetProgramFolder(), "/tmp/kvt-home/");
    unsetenv("KVT_HOME");
    // Without KVT_HOME the folder is the executable's own, where the test_model binary lives.
    const std::string Exe = GetProgramFolder();
    EXPECT_TRUE(std::filesystem::exists(Exe + "test_model")) << Exe;
    if (Saved)
        setenv("KVT_HOME", Old.c_str(), 1);
}

TEST(EventTerms, TextsOfEveryFamily) {
    TTextManager Texts;
    TTempFolder Folder;
    Texts.LoadFile(Folder.Write("en.lng", EnglishTerms));
    const TEventTerms T(&Texts);
    struct Case {
        // A pointer to member lets one table cover every text family of TEventTerms.
        std::string (TEventTerms::*Text)(std::uint8_t) const;
        int Code;
        const char* Expected; // nullptr: an internal error
    } Cases[] = {
        {&TEventTerms::GetKindOfGoalText, 255, "?"},
        {&TEventTerms::GetKindOfGoalText, 0, "*"},
        {&TEventTerms::GetKindOfGoalText, 1, "from penalty"},
        {&TEventTerms::GetKindOfGoalText, 5, "own goal"},
        {&TEventTerms::GetKindOfGoalText, 2, "AfterFreeKick"},
        {&TEventTerms::GetKindOfGoalText, 6, nullptr},
        {&TEventTerms::GetKindOfGoalShortText, 5, "og"},
        {&TEventTerms::GetKindOfMissedPenaltyText, 0, "?"},
        {&TEventTerms::GetKindOfMissedPenaltyText, 8, "wide"},
        {&TEventTerms::GetKindOfMissedPenaltyText, 9, nullptr},
        {&TEventTerms::GetKindOfPenaltyText, 1, "?"},
        {&TEventTerms::GetKindOfPenaltyText, 0, "scored"},
        {&TEventTerms::GetKindOfPenaltyText, 255, "PenaltyMissed"},
        {&TEventTerms::GetKindOfPenaltyText, 8, "wide"},
        {&TEventTerms::GetKindOfPenaltyText, 2, nullptr},
        {&TEventTerms::GetKindOfBookingText, 0, "?"},
        {&TEventTerms::GetKindOfBookingText, 9, "rough play"},
        {&TEventTerms::GetKindOfBookingText, 24, "BrushingAway"},
        {&TEventTerms::GetKindOfBookingText, 25, nullptr},
        {&TEventTerms::GetCardText, 1, "red"},
        {&TEventTerms::GetCardShortText, 0, "Y"},
        {&TEventTerms::GetCardText, 2, nullptr},
        {&TEventTerms::GetSideText, 1, "home team"},
        {&TEventTerms::GetSideShortText, 2, "A"},
        {&TEventTerms::GetSideText, 0, "?"},
        {&TEventTerms::GetSideText, 3, "?"},
    };
    // 255 gives "?" for goals, 0 gives "*", translated kinds give their long text, untranslated
    // ones their internal name, and codes past a family's range throw an internal error.
    for (const Case& C : Cases) {
        // The case keeps the code as int so that 255 reads naturally; the cast hands the method
        // the byte it takes.
        const auto Code = static_cast<std::uint8_t>(C.Code);
        if (C.Expected)
            EXPECT_EQ((T.*C.Text)(Code), C.Expected) << C.Code;
        else
            EXPECT_THROW((T.*C.Text)(Code), EKVTInternalError) << C.Code;
    }
    // true picks the short form after '|'; a caption with no translation comes back as its key.
    EXPECT_EQ(T.GetMatchCaption(mcAnnuled, true), "ann.");
    EXPECT_EQ(T.GetMatchCaption(mcOnPenalties, false), "capOnPenalties");
}

TEST(EventTerms, TypedTermsReadBackByTranslationOrInternalName) {
    TTempFolder Folder;
    TTextManager Texts;
    Texts.LoadFile(Folder.Write("en.lng", EnglishTerms));
    const TEventTerms T(&Texts);
    struct Case {
        // Flags decide the placeholders: 1 lets "?" through and 2 lets "*" through, each mapped to
        // its own code.
        std::uint8_t (TEventTerms::*Parse)(const std::string&, std::uint8_t) const;
        const char* Text;
        std::uint8_t Flags;
        int Expected; // -1: the family's invalid-text error
    } Cases[] = {
        {&TEventTerms::ParseKindOfGoal, "own goal", 0, 5},
        {&TEventTerms::ParseKindOfGoal, "og", 0, 5},
        {&TEventTerms::ParseKindOfGoal, "OwnGoal", 0, 5},
        {&TEventTerms::ParseKindOfGoal, "AfterOut", 0, 4},
        {&TEventTerms::ParseKindOfGoal, "&own goal", 0, -1},
        {&TEventTerms::ParseKindOfGoal, "*", 2, 0},
        {&TEventTerms::ParseKindOfGoal, "*", 1, -1},
        {&TEventTerms::ParseKindOfGoal, "?", 1, 255},
        {&TEventTerms::ParseKindOfGoal, "?", 0, -1},
        {&TEventTerms::ParseKindOfMissedPenalty, "wide", 0, 8},
        {&TEventTerms::ParseKindOfMissedPenalty, "SavedByPost", 0, 7},
        {&TEventTerms::ParseKindOfMissedPenalty, "?", 1, 0},
        {&TEventTerms::ParseKindOfPenalty, "scored", 0, 0},
        {&TEventTerms::ParseKindOfPenalty, "PenaltyMissed", 0, 255},
        {&TEventTerms::ParseKindOfPenalty, "wide", 0, 8},
        {&TEventTerms::ParseKindOfPenalty, "?", 1, 1},
        {&TEventTerms::ParseKindOfPenalty, "?", 0, -1},
        {&TEventTerms::ParseKindOfBooking, "rough play", 0, 9},
        {&TEventTerms::ParseKindOfBooking, "9MeterRule", 0, 14},
        {&TEventTerms::ParseKindOfBooking, "Rough play", 0, -1},
    };
    // A text is accepted as the long form, the short form or the internal name, matched exactly:
    // "Rough play" differs in case and "&own goal" keeps the hot-key mark, so both are errors.
    for (const Case& C : Cases) {
        if (C.Expected >= 0)
            EXPECT_EQ((T.*C.Parse)(C.Text, C.Flags), C.Expected) << C.Text;
        else
            EXPECT_THROW((T.*C.Parse)(C.Text, C.Flags), EKVTError) << C.Text;
    }
    EXPECT_THROW(T.ParseKindOfGoal("x", 0), EKVTInvalidKindOfGoal);
    EXPECT_THROW(T.ParseKindOfBooking("x", 0), EKVTInvalidKindOfBooking);
    // An empty card text reads as a yellow card.
    EXPECT_EQ(T.ParseCardShort(""), cdYellowCard);
    EXPECT_EQ(T.ParseCardShort("Y"), cdYellowCard);
    EXPECT_EQ(T.ParseCardShort("RedCard"), cdRedCard);
    EXPECT_THROW(T.ParseCardShort("G"), EKVTInvalidKindOfCard);
    EXPECT_EQ(T.ParseSide("?"), 0);
    EXPECT_EQ(T.ParseSide("H"), 1);
    EXPECT_EQ(T.ParseSide("Guest"), 2);
    // "?" parses to side 0, but the empty text is an error.
    EXPECT_THROW(T.ParseSide(""), EKVTInvalidSide);
}

TEST(EventTerms, PickListsHoldEveryAlternativeSorted) {
    TTempFolder Folder;
    TTextManager Texts;
    Texts.LoadFile(Folder.Write("en.lng", EnglishTerms));
    const TEventTerms T(&Texts);
    std::vector<std::string> List{"stale"};
    // The list is replaced, not appended to, and holds every long and short form plus the internal
    // names of untranslated kinds, sorted, with hot-key marks removed.
    T.FillKindOfGoalList(List, tfRemoveHotKeys);
    EXPECT_EQ(List, (std::vector<std::string>{"AfterCornerKick", "AfterFreeKick", "AfterOut",
                                              "from penalty", "og", "own goal", "pen"}));
    T.FillKindOfMissedPenaltyList(List, 0);
    EXPECT_EQ(List, (std::vector<std::string>{"SavedByGoalkeeper", "SavedByPost", "wide"}));
}

TEST(SettingsHelpers, FixedTexts) {
    EXPECT_EQ(TSettings::GetPlaceText(3), "3.");
    // The low byte gives the left sign: 1 is "+" and 3 is "-", so 0x0301 is "+:-".
    EXPECT_EQ(TSettings::GetResultPairText(0x0301), "+:-");
    EXPECT_EQ(TSettings::GetResultPairText(0x0202), "=:=");
    EXPECT_EQ(TSettings::GetStageKindKey(4), "capMatchDay");
    // A stage kind without a caption key gives the empty string.
    EXPECT_EQ(TSettings::GetStageKindKey(5), "");
    struct Case {
        const char* Text;
        TKVTEditingDirection Direction;
    } Cases[] = {{"down", diDown}, {"RIGHT", diRight}, {"Downward", diNone}, {"", diNone}};
    for (const Case& C : Cases)
        EXPECT_EQ(TextToEditingDirection(C.Text), C.Direction) << C.Text;
}

TEST(DefaultTranslation, CoversTermsStatisticsAndCounts) {
    const std::string File = KVT_RESOURCES_DIR "/default.lng";
    TTextManager Texts;
    Texts.LoadFile(File);
    TTextManager::ClearMissingKeys();
    const TEventTerms Terms(&Texts);
    // Every goal kind 1 to 5 and booking reason 9 to 24 has a text different from its internal
    // name; the name arrays start at kind 1 and reason 9.
    for (std::uint8_t Kind = 1; Kind <= 5; ++Kind)
        EXPECT_NE(Terms.GetKindOfGoalText(Kind), GoalKindNames[Kind - 1]);
    for (std::uint8_t Reason = 9; Reason <= 24; ++Reason)
        EXPECT_NE(Terms.GetKindOfBookingText(Reason), BookingReasonNames[Reason - 9]);
    // The short side and card texts parse back to the same codes.
    EXPECT_EQ(Terms.ParseSide(Terms.GetSideShortText(2)), 2);
    EXPECT_EQ(Terms.ParseCardShort(Terms.GetCardShortText(1)), 1);
    // Every statistic caption has a long and a short form.
    for (int I = 0; I < StatIndexCount; ++I)
        EXPECT_FALSE(Texts.TranslateKeyVariant("stt" + StatIdentifier(I), 1, 0).empty()) << I;
    // A count of 1 and of 2 pick different wordings of the same message.
    EXPECT_NE(Texts.TranslateText(MakeLTextFull("msgNotStandardStats", 1, "X", ""), 3),
              Texts.TranslateText(MakeLTextFull("msgNotStandardStats", 2, "X, Y", ""), 3));
    EXPECT_EQ(Texts.TranslateText(MakeLTextParams("msgInvalidMinute", "91+"), 3),
              "Invalid minute: 91+");
    struct Case {
        TLText Text;
        const char* Expected;
    } Cases[] = {
        {MakeLTextFull("cntTeamDeductedPoints", 1, "Ajax", ""), "1 point deducted from Ajax"},
        {MakeLTextFull("cntTeamDeductedPoints", 0, "Ajax", ""), "0 points deducted from Ajax"},
        {MakeLTextFull("cntTeamAddedPoints", 3, "Ajax", ""), "3 points added to Ajax"},
        {MakeLTextParams("msgReallyDeleteItem", "Ajax"), "Do you really want to delete Ajax?"},
        {MakeLTextParams("msgUserStatInUse", "Shots"),
         "The user statistic Shots is in use and cannot be deleted."},
        // Adding one too many, and reading a file that holds too many.
        {MakeLTextNumber("msgTooManyMyStats", 256), "Only 256 user statistics can be kept."},
        {MakeLTextFull("msgTooManyMyStats msgRestNotRead", 256, "/k/mystatsp.txt", "1"),
         "Only 256 user statistics can be kept. The rest of /k/mystatsp.txt was not read: the "
         "statistics after the first 256 (1 more) are not offered."},
        {MakeLTextParams("msgMyStatsKept", "/k/mystatsp.txt"),
         "The user statistics cannot be changed in this session: the file /k/mystatsp.txt was "
         "not read whole and is kept as it is. Mend or move the file and start the program "
         "again."},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Texts.TranslateText(C.Text, 3), C.Expected) << C.Text.Key;
    // Captions of the model's tree, columns and lists.
    for (const char* Key :
         {"capAllMatches", "capAssistant", "capAssistants",    "capDate",      "capFinished",
          "capMatch",      "capMinute",    "capPenaltyGainer", "capPlayedFor", "capPlayer",
          "capPlayerList", "capRole",      "capScore",         "capScorer",    "capStage",
          "capStages",     "capStarted",   "capTeam",          "capTeamList",  "capTournament"})
        EXPECT_FALSE(Texts.GetText(Key).empty()) << Key;
    // The list was cleared after loading, so none of the lookups above hit a missing key.
    EXPECT_TRUE(TTextManager::MissingKeys().empty());
}

TEST(EventTerms, MatchSheetLines) {
    TTempFolder Folder;
    TTextManager Texts;
    Texts.LoadFile(
        Folder.Write("en.lng", std::string(EnglishTerms) + "capMissedPenalty=Missed\r\n"));
    const TEventTerms T(&Texts);
    // A known minute prints with a trailing apostrophe, as 23'.
    const TMinute M23 = ParseMinuteOrUnknown("23", 0);
    const TScore Unknown = MakeScore(UnknownGoals, UnknownGoals);
    const TEventLineFlags None;
    // The three flags force the score, the minute and the kind to show even when unknown, as the
    // cases below show one by one; with None unknown parts are left out.
    const TEventLineFlags All{true, true, true};
    struct Case {
        std::string Line;
        const char* Expected;
    } Cases[] = {
        {T.GetGoalInfoText(MakeScore(1, 0), "Kim", {}, gkPlain, M23, None), "1:0 - Kim, 23'"},
        {T.GetGoalInfoText(MakeScore(1, 1), "Kim", {"Lee"}, gkOwnGoal, UnknownMinute, None),
         "1:1 - Kim (Lee, own goal)"},
        {T.GetGoalInfoText(Unknown, "Kim", {}, gkUnknown, UnknownMinute, None), "    Kim"},
        {T.GetGoalInfoText(Unknown, "Kim", {}, gkUnknown, UnknownMinute, All), "?:? - Kim (?), ?"},
        // Each part follows its own flag.
        {T.GetGoalInfoText(Unknown, "Kim", {}, gkUnknown, UnknownMinute, {false, true, false}),
         "    Kim, ?"},
        {T.GetGoalInfoText(Unknown, "Kim", {}, gkUnknown, UnknownMinute, {true, false, false}),
         "?:? - Kim"},
        {T.GetMissedPenaltyInfoText("Kim", "Lee", mpWide, M23, None),
         "Missed  Kim (Lee, wide), 23'"},
        {T.GetMissedPenaltyInfoText("Kim", "", mpUnknown, M23, None), "Missed  Kim, 23'"},
        {T.GetMissedPenaltyInfoText("Kim", "", mpUnknown, UnknownMinute, {false, false, true}),
         "Missed  Kim (?)"},
        {T.GetPenaltyInfoText(MakeScore(2, 1), "Kim", prScored), "2:1 - Kim (scored)"},
        {T.GetBookingInfoText("Kim", M23, brRoughPlay, cdYellowCard, None),
         "Kim, 23' (rough play) - yellow"},
        {T.GetBookingInfoText("Kim", UnknownMinute, brUnknown, cdRedCard, None), "Kim - red"},
        {T.GetBookingInfoText("Kim", UnknownMinute, brUnknown, cdRedCard, All),
         "Kim, ? (?) - red"},
        {TEventTerms::GetLineUpInfoText("Kim", lsStarter, UnknownMinute), "Kim"},
        {TEventTerms::GetLineUpInfoText("Kim", lsSubstitute, M23), "(Kim, 23')"},
        {TEventTerms::GetLineUpInfoText("Kim", lsDidNotPlay, UnknownMinute), "{Kim}"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(C.Line, C.Expected);
}

TEST(Settings, MergeCompareFollowsTheChosenRule) {
    TTempFolder Folder;
    TSettings S(Folder.File(""));
    const std::pair<int, TKVTCompare> Cases[] = {
        {0, CompareItemsByName},           {1, ComparePersonNames},
        {2, ComparePersonNamesAndDate},    {3, ComparePersonsByNames},
        {4, ComparePersonsByNamesAndDate}, {7, ComparePersonsByNamesAndDate},
    };
    for (const auto& [Index, Compare] : Cases) {
        S.SetMergeRuleIndex(Index);
        // Index 7 gives the same comparison as index 4.
        EXPECT_EQ(S.GetMergeCompare(), Compare) << Index;
    }
}
