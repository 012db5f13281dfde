/*
 * Gives the dialog tests a user-interface service that records every question, error, information,
 * link, refresh, closed view and moved view instead of showing it. TDialogServices installs itself
 * as the process-wide service on construction and clears it on destruction. AppDialogsTest holds
 * one as a member and adds ways to change page and pick a list entry as a user would.
 */
#pragma once
// The application and options dialogs over the set-up fixture's tournament and settings, with
// every message box, question, web link, refresh and view notice recorded.

#include <QAbstractButton>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "SetupDialogsFixture.h"
#include "model/KVTObject.h"
#include "model/UiServices.h"

class TDialogServices : public TSilentUiServices {
public:
    TDialogServices() { SetUiServices(this); }
    // Clears the services rather than restoring earlier ones. Copying is deleted because a copy's
    // destructor would clear them while the original still records.
    ~TDialogServices() override { SetUiServices(nullptr); }
    TDialogServices(const TDialogServices&) = delete;
    TDialogServices& operator=(const TDialogServices&) = delete;

    // Every question is answered Yes unless a test sets Answer to false first.
    bool Confirm(const std::string& Text) override {
        Questions.push_back(Text);
        return Answer;
    }
    void ShowError(const std::string& Text) override { Errors.push_back(Text); }
    void ShowInformation(const std::string& Text) override { Informations.push_back(Text); }
    void OpenURL(const std::string& Url) override { Urls.push_back(Url); }
    void RefreshViews() override { ++Refreshes; }
    void CloseViews(TKVTObject* Obj) override { Closed.push_back(Obj); }
    void MoveViews(TKVTObject* From, TKVTObject* To) override { Moved.push_back({From, To}); }

    bool Answer = true;
    std::vector<std::string> Questions;
    std::vector<std::string> Errors;
    std::vector<std::string> Informations;
    std::vector<std::string> Urls;
    int Refreshes = 0;
    std::vector<TKVTObject*> Closed;
    std::vector<std::pair<TKVTObject*, TKVTObject*>> Moved;
};

class AppDialogsTest : public SetupDialogsTest {
protected:
    // Shows the page as a click on its tab does.
    static void ShowPage(QTabWidget* Pages, QWidget* Page) {
        QTabBar* Bar = Pages->tabBar();
        const int Index = Pages->indexOf(Page);
        // Page must be one of Pages' pages: the click lands at the centre of its tab.
        QTest::mouseClick(Bar, Qt::LeftButton, {}, Bar->tabRect(Index).center());
    }
    static void Choose(QComboBox* Combo, int Index) { ChooseByKeys(Combo, Index); }

    // Built after the base fixture and destroyed before it, so recording covers the base fixture's
    // whole lifetime.
    TDialogServices Services;
};
