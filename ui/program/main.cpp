// The program: the main window band across the top of the screen, the tool windows, and the
// tournament named on the command line.

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "model/Settings.h"
#include "ui/app/AppObjects.h"
#include "ui/app/MainWindow.h"
#include "ui/base/QtText.h"
#include "ui/forms/Splash.h"
#include "ui/program/ProgramParts.h"

namespace {

const char* const Usage =
    "usage: kvt [FILE.kvt]\n"
    "Opens the tournament file FILE.kvt, or the program without a tournament. Qt's own options\n"
    "(-platform, -style, -geometry and the like) are taken as Qt takes them.\n";

} // namespace

int main(int argc, char** argv) {
    // Asked before Qt starts, so that the usage needs no display.
    for (int I = 1; I < argc; ++I)
        if (std::string(argv[I]) == "--help" || std::string(argv[I]) == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
    // Placing windows needs X11; under Wayland the program asks for it.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication App(argc, argv);
    QApplication::setApplicationName("KVT");
    // What is left after Qt took its own options; a mistyped option is not a file name.
    const QStringList Args = QApplication::arguments();
    for (qsizetype I = 1; I < Args.size(); ++I)
        if (Args.at(I).size() > 1 && Args.at(I).startsWith('-')) {
            std::fprintf(stderr, "kvt: unknown option \"%s\" (kvt --help shows the usage)\n",
                         Args.at(I).toLocal8Bit().constData());
            return 2;
        }
    try {
        TfrmMain Main;
        InstallProgramParts(Main);
        std::unique_ptr<TfrmStart> Splash;
        if (Main.Objects().Settings().GetDisplaySplashScreen()) {
            Splash =
                std::make_unique<TfrmStart>(PathToQString(Main.Objects().Folder() + "splash.jpg"));
            Splash->Animate();
        }
        Main.CreateAutoWindows();
        if (Args.size() > 1)
            Main.OpenCommandLineFile(PathFromQString(QFileInfo(Args.at(1)).absoluteFilePath()));
        Splash.reset();
        Main.show();
        return QApplication::exec();
    } catch (const std::exception& E) {
        std::fprintf(stderr, "kvt: %s\n", E.what());
        QMessageBox::critical(nullptr, QStringLiteral("KVT"), ToQString(E.what()));
        return 1;
    }
}
