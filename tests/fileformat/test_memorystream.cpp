#include <gtest/gtest.h>

#include "StreamTestUtils.h"
#include "fileformat/FileErrors.h"

namespace {

void SaveBytes(const std::string& FileName, const TBytes& Bytes) {
    TKVTMemoryStream M(FileName, TKVTStreamMode::smWrite);
    M.Write(Bytes.data(), Bytes.size());
    M.SaveToFile();
}

std::size_t EntriesIn(const std::filesystem::path& Folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Folder),
                                                  std::filesystem::directory_iterator()));
}

} // namespace

TEST(MemoryStream, LoadsTheWholeFileAndSavesOnlyWhenAsked) {
    TScratchFolder Dir;
    const std::string Name = Dir / "a.kvt";
    // Empty, small, and large enough for storage of its own.
    for (std::size_t Size : {std::size_t{0}, std::size_t{70000}, std::size_t{3} << 20}) {
        TBytes Content(Size);
        for (std::size_t I = 0; I < Content.size(); ++I)
            Content[I] = static_cast<std::uint8_t>(I * 7);
        PutFile(Name, Content);
        TKVTMemoryStream Loaded(Name, TKVTStreamMode::smRead);
        EXPECT_EQ(TBytes(Loaded.Bytes().begin(), Loaded.Bytes().end()), Content) << Size;
        EXPECT_EQ(Loaded.Position(), 0u);
    }

    // A writer that is dropped without saving leaves the disk alone.
    {
        TKVTMemoryStream Dropped(Dir / "b.kvt", TKVTStreamMode::smWrite);
        Dropped.Write("x", 1);
    }
    EXPECT_FALSE(std::filesystem::exists(Dir / "b.kvt"));

    SaveBytes(Name, {1, 2, 3});
    EXPECT_EQ(FileBytes(Name), (TBytes{1, 2, 3}));
    // Saving nothing still truncates.
    SaveBytes(Name, {});
    EXPECT_TRUE(std::filesystem::exists(Name));
    EXPECT_EQ(std::filesystem::file_size(Name), 0u);
    EXPECT_EQ(EntriesIn(Dir.Path()), 1u);
}

TEST(MemoryStream, FailuresNameTheFileAndLeaveTheOldOneIntact) {
    TScratchFolder Dir;
    try {
        TKVTMemoryStream M(Dir / "missing.kvt", TKVTStreamMode::smRead);
        ADD_FAILURE() << "no error";
    } catch (const EKVTFileOpenError& E) {
        EXPECT_EQ(E.LText().Key, "msgCannotOpenFile");
        EXPECT_EQ(E.LText().Param1, Dir / "missing.kvt");
    }
    EXPECT_THROW(TKVTMemoryStream(Dir.Path().string(), TKVTStreamMode::smRead), EKVTFileOpenError);

    EXPECT_THROW(SaveBytes(Dir / "no-folder/x.kvt", {1}), EKVTError);

    // The temporary file cannot be made beside a target whose name is already at the limit.
    const std::string LongName = Dir / std::string(250, 'n');
    PutFile(LongName, {9, 8, 7});
    EXPECT_THROW(SaveBytes(LongName, {1, 2}), EKVTError);
    EXPECT_EQ(FileBytes(LongName), (TBytes{9, 8, 7}));

    // A directory in the way cannot be replaced, and no temporary file is left behind.
    std::filesystem::create_directory(Dir / "taken");
    PutFile(Dir / "taken/inside", {1});
    EXPECT_THROW(SaveBytes(Dir / "taken", {1, 2}), EKVTError);
    EXPECT_EQ(EntriesIn(Dir.Path()), 2u);
}
