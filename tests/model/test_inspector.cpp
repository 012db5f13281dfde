/*
 * Tests the inspectors that collect check messages. TRecordingInspector keeps each message with
 * its kind, code, object, text and subject and counts the messages by kind. TTournamentInspector
 * also ties each message to the object set as current, and can move or drop those ties.
 * InspectorKindToText names the kinds, and messages given as label keys show the keys themselves.
 */
#include <gtest/gtest.h>
#include <vector>

#include "model/Inspector.h"
#include "model/KVTObject.h"

TEST(Inspector, CountsMessagesAndErrorsByKind) {
    TRecordingInspector Inspector;
    // Kinds 0, 6 and 255 count in the total but in no kind. The error count of 4 comes from the
    // two kind 1 messages and one each of kinds 2 and 3, so kinds 4 and 5 are not errors.
    for (std::uint8_t Kind : {1, 1, 2, 3, 4, 5, 0, 6, 255})
        Inspector.AddMessage(Kind, 0, nullptr, "t", "s");
    EXPECT_EQ(Inspector.GetMessageCount(), 9); // unknown kinds count in the total only
    EXPECT_EQ(Inspector.GetErrorCount(), 4);
    EXPECT_EQ(Inspector.GetKindCount(ikError), 2);
    EXPECT_EQ(Inspector.GetKindCount(ikWarning), 1);
    EXPECT_EQ(Inspector.GetKindCount(255), 0);
    ASSERT_EQ(Inspector.Messages().size(), 9u);
    EXPECT_EQ(Inspector.Messages()[8].Kind, 255);

    Inspector.Clear();
    EXPECT_EQ(Inspector.GetErrorCount(), 0);
    EXPECT_EQ(Inspector.GetMessageCount(), 0);
    EXPECT_TRUE(Inspector.Messages().empty());
    // The same split holds after Clear: ikError and ikDataError count as errors, while ikHint and
    // ikWarning do not.
    for (std::uint8_t Kind : {ikError, ikDataError, ikHint, ikWarning})
        Inspector.AddMessage(Kind, 0, nullptr, "", "");
    EXPECT_EQ(Inspector.GetErrorCount(), 2);
    EXPECT_EQ(Inspector.GetMessageCount(), 4);
}

TEST(Inspector, KindNamesAreFixedAndUnknownKindsLeaveTheText) {
    const char* Names[] = {"", "Error", "Syntax Error", "Data Error", "Hint", "Warning"};
    for (std::uint8_t Kind = 0; Kind < 6; ++Kind) {
        std::string S = "before";
        // Kinds 0 to 5 overwrite the text with their name, and kind 0 writes an empty name.
        InspectorKindToText(Kind, S);
        EXPECT_EQ(S, Names[Kind]);
    }
    std::string S = "before";
    // Kind 6 has no name, so the string keeps what it held before.
    InspectorKindToText(6, S);
    EXPECT_EQ(S, "before");
}

TEST(Inspector, MessagesWithoutATextManagerShowTheirKeys) {
    TRecordingInspector Inspector;
    // With no translation, the text is the key followed by its parameter in brackets, and the
    // subject is the bare key.
    Inspector.AddLTextMessage(ikSyntaxError, 3, nullptr,
                              MakeLTextParams("msgInvalidTime", "25:00"), MakeLTextKey("capTime"));
    Inspector.AddKeyMessage(ikHint, 4, nullptr, "as it stands", "capTime");
    ASSERT_EQ(Inspector.Messages().size(), 2u);
    EXPECT_EQ(Inspector.Messages()[0].Text, "msgInvalidTime (25:00)");
    EXPECT_EQ(Inspector.Messages()[0].Subject, "capTime");
    EXPECT_EQ(Inspector.Messages()[0].Code, 3);
    EXPECT_EQ(Inspector.Messages()[1].Text, "as it stands");
}

TEST(Inspector, TheTournamentInspectorTiesEachMessageToTheObjectBeingChecked) {
    TKVTObject First;
    TKVTObject Second;
    TKVTObject Named;
    TTournamentInspector Inspector;
    // A message takes the current object, not the object passed in; &Named is never the one stored
    // here.
    Inspector.SetCurrentObject(&First);
    Inspector.AddMessage(ikWarning, 0, &Named, "a", "s");
    Inspector.SetCurrentObject(&Second);
    Inspector.AddMessage(ikWarning, 0, nullptr, "b", "s");
    Inspector.AddMessage(ikHint, 0, &Named, "c", "s");
    auto Objects = [&] {
        std::vector<TKVTObject*> Result;
        for (const TInspectorMessage& M : Inspector.Messages())
            Result.push_back(M.Obj);
        return Result;
    };
    EXPECT_EQ(Objects(), (std::vector<TKVTObject*>{&First, &Second, &Second}));
    EXPECT_EQ(Inspector.GetKindCount(ikWarning), 2);

    // ReplaceObject moves both the messages and the current object over to the new object;
    // RemoveObject then drops the messages of First.
    Inspector.ReplaceObject(&Second, &Named);
    EXPECT_EQ(Objects(), (std::vector<TKVTObject*>{&First, &Named, &Named}));
    EXPECT_EQ(Inspector.CurrentObject(), &Named);
    Inspector.RemoveObject(&First);
    EXPECT_EQ(Objects(), (std::vector<TKVTObject*>{&Named, &Named}));
    EXPECT_EQ(Inspector.Messages()[0].Text, "b");
    Inspector.Clear();
    EXPECT_TRUE(Inspector.Messages().empty());
    EXPECT_EQ(Inspector.GetMessageCount(), 0);
}
