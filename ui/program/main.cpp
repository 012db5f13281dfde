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

int main(int argc, char** argv) {
    // Placing windows needs X11; under Wayland the program asks for it.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication App(argc, argv);
    QApplication::setApplicationName("KVT");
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
        const QStringList Args = QApplication::arguments();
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
