/*
 * Checks that navigation is web by default and classic only while a TClassicNavigation lives. Its
 * constructor writes a settings file asking for classic navigation into a temporary folder and
 * loads settings from it.
 */
#include <gtest/gtest.h>

#include "ClassicNavigation.h"
#include "model/Settings.h"
#include "model/TempFolder.h"
#include "ui/base/Navigation.h"

struct TClassicNavigation::TData {
    TTempFolder Folder;
    // Declared after Folder, so it is destroyed first, while the folder and its settings file
    // still exist.
    std::unique_ptr<TSettings> Settings;
};

TClassicNavigation::TClassicNavigation() : FData(std::make_unique<TData>()) {
    FData->Folder.Write("kvt.ini", "[General]\r\nNavigation=Classic\r\n");
    FData->Settings = std::make_unique<TSettings>(FData->Folder.File(""));
}

TClassicNavigation::~TClassicNavigation() = default;

TEST(Navigation, WebUnlessTheSettingsSayClassic) {
    EXPECT_TRUE(WebNavigationOn());
    {
        TClassicNavigation Classic;
        EXPECT_FALSE(WebNavigationOn());
    }
    EXPECT_TRUE(WebNavigationOn());
}
