#pragma once
// Pictures a test takes for a person to look at: written only when KVT_SCREENSHOTS names a
// folder (the documentation's pictures come from there), never anywhere else.

#include <QDir>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

inline void SaveScreenshot(const QImage& Picture, const QString& Name) {
    const QString Folder = qEnvironmentVariable("KVT_SCREENSHOTS");
    if (Folder.isEmpty())
        return;
    EXPECT_TRUE(Picture.save(QDir(Folder).filePath(Name))) << Name.toStdString();
}
