#include <gtest/gtest.h>

#include "model/UiServices.h"

namespace {

// Records every dialog and answers with a preset button.
class TRecordingUi : public TSilentUiServices {
public:
    struct TCall {
        std::string Kind;
        std::string Text;
        TMsgDlgType Type = mtCustom;
        TMsgDlgButtons Buttons = 0;
    };
    std::vector<TCall> Calls;
    bool Answer = true;

    TModalResult MessageBox(const std::string& Text, TMsgDlgType Type,
                            TMsgDlgButtons Buttons) override {
        Calls.push_back({"box", Text, Type, Buttons});
        return Answer ? mrYes : mrNo;
    }
    bool Confirm(const std::string& Text) override {
        Calls.push_back({"confirm", Text});
        return Answer;
    }
    bool WarningQuestion(const std::string& Text) override {
        Calls.push_back({"warning", Text});
        return Answer;
    }
    void ShowError(const std::string& Text) override { Calls.push_back({"error", Text}); }
    void ShowInformation(const std::string& Text) override { Calls.push_back({"info", Text}); }
};

class TInstalledUi {
public:
    explicit TInstalledUi(TUiServices& Ui) { SetUiServices(&Ui); }
    ~TInstalledUi() { SetUiServices(nullptr); }
};

} // namespace

TEST(UiServices, StandardBoxesReachTheInstalledServicesTranslated) {
    TRecordingUi Ui;
    TInstalledUi Installed(Ui);
    EXPECT_EQ(MessageBoxKey("msgSave", mtWarning, mbYes | mbNo | mbCancel), mrYes);
    EXPECT_EQ(MessageBoxLText(MakeLTextNumber("cntFiles", 3), mtError, mbOK), mrYes);
    EXPECT_TRUE(ConfirmKey("msgDelete"));
    Ui.Answer = false;
    EXPECT_FALSE(ConfirmLText(MakeLTextParams("msgDeleteItem", "Ivanov")));
    EXPECT_FALSE(WarningQuestionKey("msgOverwrite"));
    ShowErrorKey("msgBad");
    ShowErrorLText(MakeLTextParams("msgInvalidMinute", "91+"));
    ShowInformationLText(MakeLTextKey("msgDone"));

    const std::vector<std::pair<std::string, std::string>> Expected = {
        {"box", "msgSave"},
        {"box", "cntFiles (3)"},
        {"confirm", "msgDelete"},
        {"confirm", "msgDeleteItem (Ivanov)"},
        {"warning", "msgOverwrite"},
        {"error", "msgBad"},
        {"error", "msgInvalidMinute (91+)"},
        {"info", "msgDone"},
    };
    ASSERT_EQ(Ui.Calls.size(), Expected.size());
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        EXPECT_EQ(Ui.Calls[I].Kind, Expected[I].first) << I;
        EXPECT_EQ(Ui.Calls[I].Text, Expected[I].second) << I;
    }
    EXPECT_EQ(Ui.Calls[0].Type, mtWarning);
    EXPECT_EQ(Ui.Calls[0].Buttons, mbYes | mbNo | mbCancel);
}

TEST(UiServices, WithoutAnInstalledGuiEveryQuestionIsAnsweredNo) {
    EXPECT_EQ(MessageBoxKey("msgSave", mtConfirmation, mbYesNo), mrNo);
    EXPECT_FALSE(ConfirmKey("msgDelete"));
    EXPECT_FALSE(WarningQuestionKey("msgOverwrite"));
    EXPECT_FALSE(UiServices().EditMatch(nullptr));
    ShowErrorKey("msgBad"); // must not crash
}
