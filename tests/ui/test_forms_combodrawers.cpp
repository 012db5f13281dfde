/*
 * Checks the delegates that the combo drawer installers put on a combo box. For each row it asks
 * the installed TComboItemDrawer for its layout, either in the open list or in the closed box. It
 * compares the indent, image index, image list and boldness with a table of expected cases. Check
 * runs every table and also paints the combo once, so drawing errors show up. The stage tests
 * build a three-level parent chain, the location test switches the list style through TSettings
 * between runs, and the last test checks that Tab and Escape still work as in any other field of a
 * dialog.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "model/Locations.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatInfo.h"
#include "model/TempFolder.h"
#include "ui/forms/ComboDrawers.h"
#include "ui/forms/Resources.h"

namespace {

// Stores the object pointer as the item's user data; a row given nullptr has no object behind it,
// like the "(all stages)" row below.
void AddItem(QComboBox& Combo, const char* Text, void* Object) {
    Combo.addItem(Text, QVariant::fromValue(Object));
}

// List cases use ListRect and box cases use BoxRect, whose left edge is 4. An X in the box is
// therefore measured from 4: the no-object row gets 4 - 18 in the box against -18 in the list.
const QRect ListRect(0, 0, 200, 18);
const QRect BoxRect(4, 2, 150, 18);

// One expected layout: the row, whether it is drawn in the open list and whether selected, then
// the expected X, the image index, whether the stage image list is used instead of the icon list,
// and boldness.
struct TCase {
    int Row;
    bool InList;
    bool Selected;
    int X;
    int Image;
    bool StageIcons;
    bool Bold;
};

// Uses ASSERT_NE, so if the delegate is not a TComboItemDrawer the function returns before any
// case runs.
void Check(const QComboBox& Combo, const TCase* First, std::size_t N) {
    auto* Drawer = qobject_cast<TComboItemDrawer*>(Combo.itemDelegate());
    ASSERT_NE(Drawer, nullptr);
    for (std::size_t I = 0; I < N; ++I) {
        const TCase& C = First[I];
        const QRect R = C.InList ? ListRect : BoxRect;
        const TComboItemLayout L = Drawer->Layout(R, C.Row, C.InList, C.Selected);
        EXPECT_EQ(L.X, C.X) << "row " << C.Row << (C.InList ? " list" : " box");
        EXPECT_EQ(L.Image, C.Image) << "row " << C.Row;
        // Compared by address, since the layout names which shared image list of dmResources() to
        // draw from.
        EXPECT_EQ(L.Icons, C.StageIcons ? &dmResources().ilStages : &dmResources().ilIcons);
        EXPECT_EQ(L.Bold, C.Bold) << "row " << C.Row;
    }
    // Painting the open list and the closed box must not fail.
    QComboBox& Mutable = const_cast<QComboBox&>(Combo);
    // resize needs a non-const widget, hence the const_cast above; the size also gives grab a
    // non-empty area to render.
    Mutable.resize(160, 24);
    EXPECT_FALSE(Mutable.grab().isNull());
}

TEST(ComboDrawersTest, StagesAreIndentedByTheirDepthInTheList) {
    TStageList Stages{nullptr};
    TStage* League = Stages.CreateStage(skRoundRobin);
    TStage* Round = Stages.CreateStage(skMatchDay);
    // Each stage is made the child of the one before, giving depths 0, 1 and 2 for League, Round
    // and Cup.
    Round->SetParent(League);
    TStage* Cup = Stages.CreateStage(skKnockoutRound);
    Cup->SetParent(Round);

    QComboBox Alt;
    AddItem(Alt, "(all stages)", nullptr);
    AddItem(Alt, "League", League);
    AddItem(Alt, "Round 1", Round);
    AddItem(Alt, "Cup", Cup);
    cbxStageAltDrawItem(&Alt);
    const int Sel = 5; // the selected image of a kind follows the five normal ones
    // In the alt list each depth step adds 10 to X (League 10, Round 20, Cup 30). In the closed
    // box a stage sits at the box's left edge, 4, whatever its depth. The selected League row
    // expects its kind's image plus Sel.
    const TCase AltCases[] = {
        {0, true, false, -18, -1, false, false},
        {0, false, false, 4 - 18, -1, false, false},
        {1, true, false, 10, League->GetKind(), true, false},
        {1, true, true, 10, League->GetKind() + Sel, true, false},
        {2, true, false, 20, Round->GetKind(), true, false},
        {3, true, false, 30, Cup->GetKind(), true, false},
        {3, false, false, 4, Cup->GetKind(), true, false},
    };
    Check(Alt, AltCases, std::size(AltCases));

    QComboBox Plain;
    AddItem(Plain, "League", League);
    AddItem(Plain, "Cup", Cup);
    cbxStageDrawItem(&Plain);
    // The plain drawer has no all-stages row. League at 2 and Cup at 22 show the same 10 per level
    // as the alt list, from a base of 2 instead of 10.
    const TCase PlainCases[] = {
        {0, true, false, 2, League->GetKind(), true, false},
        {1, true, false, 22, Cup->GetKind(), true, false},
        {1, false, false, 4, Cup->GetKind(), true, false},
    };
    Check(Plain, PlainCases, std::size(PlainCases));
}

TEST(ComboDrawersTest, LocationsShowTheirTreeOnlyInTreeStyle) {
    TTempFolder Folder;
    TSettings Settings(Folder.File(""));
    TCountry Country(nullptr, 1, "Russia");
    TCity City(nullptr, 2, "Moscow");
    TStadium Stadium(nullptr, 3, "Luzhniki");
    // Country, city and stadium form a chain, so the tree style has depths to indent.
    City.SetParent(&Country);
    Stadium.SetParent(&City);

    QComboBox Combo;
    // Tag names the broadest location level shown; with llCountry the country is the top step of
    // the tree.
    Combo.setProperty("Tag", llCountry);
    AddItem(Combo, "(all)", nullptr);
    AddItem(Combo, "Russia", &Country);
    AddItem(Combo, "Moscow", &City);
    AddItem(Combo, "Luzhniki", &Stadium);
    cbxLocationAltDrawItem(&Combo);

    // The style is written as its index among LocationListStyleValues and read back by
    // LoadDisplayStyle, so both calls come before each Check.
    Settings.Write(ksLocationListStyle, LocationListStyleValues().IndexOf("List"));
    Settings.LoadDisplayStyle();
    // List style: every location row starts at X 0 and takes its image from the icon list, and
    // only the country row is bold.
    const TCase Flat[] = {
        {0, true, false, -18, -1, false, false},
        {1, true, false, 0, 47, false, true},
        {3, true, false, 0, 49, false, false},
    };
    Check(Combo, Flat, std::size(Flat));

    Settings.Write(ksLocationListStyle, LocationListStyleValues().IndexOf("Tree"));
    Settings.LoadDisplayStyle();
    // Tree style: each level below the country adds 10, giving 0, 10 and 20, while the closed box
    // still draws at 4.
    const TCase Tree[] = {
        {1, true, false, 0, 47, false, true},
        {2, true, false, 10, 48, false, false},
        {3, true, false, 20, 49, false, false},
        {3, false, false, 4, 49, false, false},
    };
    Check(Combo, Tree, std::size(Tree));
    // A narrower broadest level leaves out the country's step.
    Combo.setProperty("Tag", llCity);
    // With llCity as the broadest level the stadium is one step below the top, so its X falls from
    // 20 to 10.
    const TCase Cities[] = {{3, true, false, 10, 49, false, false}};
    Check(Combo, Cities, std::size(Cities));
}

TEST(ComboDrawersTest, StatisticsShowTheirOwnIcon) {
    TStatInfo Goals(siGoals, 0, 0, 0, 0);
    TStatInfo Name(siName, 0, 0, 0, 0);
    QComboBox Combo;
    AddItem(Combo, "Goals", &Goals);
    AddItem(Combo, "Name", &Name);
    cbxStatDrawItem(&Combo);
    // A statistic's image comes from its own GetImageIndex, while Name expects -1. Rows start at X
    // 0 in the list and 4 in the box.
    const TCase Cases[] = {
        {0, true, false, 0, Goals.GetImageIndex(), false, false},
        {1, true, false, 0, -1, false, false},
        {1, false, false, 4, -1, false, false},
    };
    Check(Combo, Cases, std::size(Cases));
}

// The drawn combo box stays an ordinary field of its window: Tab leaves it and Escape cancels.
TEST(ComboDrawersTest, TabAndEscapeGoTheirUsualWay) {
    // Each installer is paired with a name for the failure messages and tried in a fresh dialog.
    const std::pair<const char*, void (*)(QComboBox*)> Drawers[] = {
        {"location", cbxLocationAltDrawItem},
        {"stage alt", cbxStageAltDrawItem},
        {"stage", cbxStageDrawItem},
        {"statistic", cbxStatDrawItem},
    };
    for (const auto& [Name, Install] : Drawers) {
        QDialog Dialog;
        // The combo and line edit have the dialog as parent, so they are deleted with it at the
        // end of each pass.
        auto* Combo = new QComboBox(&Dialog);
        auto* Next = new QLineEdit(&Dialog);
        auto* Layout = new QVBoxLayout(&Dialog);
        Layout->addWidget(Combo);
        Layout->addWidget(Next);
        AddItem(*Combo, "Item", nullptr);
        Install(Combo);
        // Escape on a QDialog calls reject(), which emits rejected; the spy counts that signal.
        QSignalSpy Rejected(&Dialog, &QDialog::rejected);
        Dialog.show();
        Dialog.activateWindow();
        Combo->setFocus();
        // Lets the window activation and the focus change be processed before focus is checked.
        QApplication::processEvents();
        ASSERT_TRUE(Combo->hasFocus()) << Name;

        // Tab must move focus on to the line edit placed after the combo in the layout.
        QTest::keyClick(Combo, Qt::Key_Tab);
        EXPECT_TRUE(Next->hasFocus()) << Name;
        // Focus goes back to the combo, so Escape is pressed from it and not from the line edit.
        Combo->setFocus();
        QTest::keyClick(Combo, Qt::Key_Escape);
        EXPECT_EQ(Rejected.count(), 1) << Name;
        // reject() hides the dialog, so it must no longer be visible.
        EXPECT_FALSE(Dialog.isVisible()) << Name;
    }
}

} // namespace
