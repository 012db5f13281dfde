// The GUI tests share one QApplication on the offscreen platform unless a display is asked for.
#include <QApplication>
#include <QString>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

// Warnings a test may cause without a fault of ours.
constexpr std::array<const char*, 1> AllowedWarnings = {
    // The offscreen platform has no window system and says so for the calls that need one
    // (propagateSizeHints, raise, grabbing the keyboard or mouse, ...).
    "does not support",
};

QtMessageHandler PreviousHandler = nullptr;

bool Allowed(const QString& Message) {
    for (const char* Text : AllowedWarnings)
        if (Message.contains(QLatin1String(Text)))
            return true;
    return false;
}

void PassOn(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    if (PreviousHandler) {
        PreviousHandler(Type, Context, Message);
        return;
    }
    fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(Type, Context, Message)));
}

// A Qt warning in a test is a fault of the code under test: the running test fails with it.
void FailOnQtWarning(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    const bool Warning = Type == QtWarningMsg || Type == QtCriticalMsg || Type == QtFatalMsg;
    if (!Warning || Allowed(Message) || !::testing::UnitTest::GetInstance()->current_test_info()) {
        PassOn(Type, Context, Message);
        return;
    }
    std::string Text = "Qt warning: " + Message.toStdString();
    if (Context.category && std::string_view(Context.category) != "default")
        Text += std::string(" [") + Context.category + "]";
    if (Context.file)
        ADD_FAILURE_AT(Context.file, Context.line) << Text;
    else
        ADD_FAILURE() << Text;
    // Qt ends the program after a fatal message; it is printed on the way.
    if (Type == QtFatalMsg)
        PassOn(Type, Context, Message);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PreviousHandler = qInstallMessageHandler(FailOnQtWarning);
    QApplication App(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
