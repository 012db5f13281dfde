#include "ui/base/ShellHelpers.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QUrl>

#include "ui/base/QtText.h"

bool OpenInHTMLViewer(const std::string& Target) {
    if (Target.empty())
        return false;
    // Relative paths that exist are files; anything else without a scheme is taken as a web
    // address, as the links and sources of a tournament are typed without "http://".
    const QUrl Url = QUrl::fromUserInput(ToQString(Target), QDir::currentPath());
    if (!Url.isValid())
        return false;
    return QDesktopServices::openUrl(Url);
}

bool BrowseForFolder(const std::string& Caption, const std::string& Root, std::string& Folder,
                     QWidget* Parent) {
    const QString Chosen =
        QFileDialog::getExistingDirectory(Parent, ToQString(Caption), QFile::decodeName(QByteArray::fromStdString(Root)));
    if (Chosen.isEmpty())
        return false;
    Folder = QFile::encodeName(QDir::toNativeSeparators(Chosen)).toStdString();
    return true;
}
