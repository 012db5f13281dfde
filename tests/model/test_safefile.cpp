/*
 * Tests whole-file atomic writes, whole-file reads and the line stream that keeps its lines back
 * until Commit. Each test works inside a TTempFolder and checks both the bytes that end up on disk
 * and that no extra entry is left in the folder. Write failures are forced by lowering the
 * process's file size limit with SIGXFSZ ignored, so the write call fails and the process keeps
 * running.
 */
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "TempFolder.h"
#include "model/Errors.h"
#include "model/SafeFile.h"
#include "model/TextFile.h"

namespace {

// Runs F with the process's file size limit lowered, so writes fail part-way even as root.
template <class F> void WithFileSizeLimit(rlim_t Limit, F Body) {
    // The old limit and handler are kept so that both are restored after Body and later tests can
    // write freely.
    rlimit Old{};
    getrlimit(RLIMIT_FSIZE, &Old);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; while it is
    // ignored, the oversized write fails instead.
    auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Low = Old;
    Low.rlim_cur = Limit;
    setrlimit(RLIMIT_FSIZE, &Low);
    Body();
    setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);
}

} // namespace

TEST(SafeFile, WritesReplacesAndReadsBackExactBytes) {
    TTempFolder Dir;
    const std::string Path = Dir.File("a.bin");
    const std::string Bytes("one\r\ntwo\0three\xff", 15);
    // The old content is longer than the new, so an in-place overwrite that left a tail behind
    // would fail the byte comparison below.
    WriteFileAtomically(Path, "old content that is longer");
    std::filesystem::permissions(Path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    WriteFileAtomically(Path, Bytes);
    // Replacing the file keeps the permissions that were set on the old one.
    EXPECT_EQ(std::filesystem::status(Path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::string Read;
    ASSERT_TRUE(ReadWholeFile(Path, Read));
    EXPECT_EQ(Read, Bytes);
    EXPECT_EQ(Dir.EntryCount(), 1); // no temporary file left behind

    std::string Untouched = "keep";
    EXPECT_FALSE(ReadWholeFile(Dir.File("missing"), Untouched));
    // File("") names the folder itself; reading it fails, and neither failure touches the output
    // string.
    EXPECT_FALSE(ReadWholeFile(Dir.File(""), Untouched)); // the folder itself
    EXPECT_EQ(Untouched, "keep");
}

TEST(SafeFile, FailedWriteThrowsNamesThePathAndKeepsTheOldFile) {
    TTempFolder Dir;
    const std::string Old = Dir.Write("old.txt", "precious");
    WithFileSizeLimit(4, [&] {
        try {
            // 5000 bytes against a 4-byte limit make the write fail part-way.
            WriteFileAtomically(Old, std::string(5000, 'x'));
            ADD_FAILURE() << "no error";
        } catch (const EKVTError& E) {
            EXPECT_EQ(E.LText().Key, "msgCannotWriteFile");
            EXPECT_EQ(E.LText().Param1, Old);
        }
    });
    EXPECT_EQ(Dir.Read("old.txt"), "precious");
    EXPECT_EQ(Dir.EntryCount(), 1);

    std::filesystem::create_directory(Dir.File("sub"));
    Dir.Write("sub/inner", "x");
    // The target is a folder, so the write throws; the folder's content and the entry count
    // (old.txt and sub) stay as they were.
    EXPECT_THROW(WriteFileAtomically(Dir.File("sub"), "y"), EKVTError);
    EXPECT_EQ(Dir.Read("sub/inner"), "x");
    EXPECT_EQ(Dir.EntryCount(), 2);
    EXPECT_THROW(WriteFileAtomically(Dir.File("nofolder/f"), "y"), EKVTError);
}

TEST(TextFileStream, WritesLinesWithCrLfOnlyOnCommit) {
    TTempFolder Dir;
    const std::string Path = Dir.Write("report.txt", "previous");
    TTextFileStream Out(Path);
    Out.WriteLine("Team\tPts");
    Out.WriteLine("");
    Out.WriteLine("\xC0\xE1");
    // Before Commit the old file is untouched.
    EXPECT_EQ(Dir.Read("report.txt"), "previous");
    Out.Commit();
    EXPECT_EQ(Dir.Read("report.txt"), "Team\tPts\r\n\r\n\xC0\xE1\r\n");
}
