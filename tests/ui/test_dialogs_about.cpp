// The about box: its logo, hand-checked pixel by pixel at a few points of the rings, grows to
// full strength in 128 steps; the home page label underlines under the mouse and opens the page
// when clicked, while Return closes the box.

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "AppDialogsFixture.h"
#include "model/TextManager.h"
#include "ui/dialogs/AboutDialog.h"

TEST_F(AppDialogsTest, TheAboutLogoIsYellowWithBlueRingsUpAndRightOfItsCentre) {
    struct TCase {
        int Row;
        int Column;
        int Intensity;
        int Style;
        QRgb Colour;
    };
    const std::vector<TCase> Cases = {
        {0, 0, 255, 0, qRgb(0, 0, 0)},          // the border
        {2, 100, 255, 0, qRgb(0, 0, 0)},        //
        {189, 100, 255, 0, qRgb(0, 0, 0)},      //
        {3, 3, 0, 0, qRgb(255, 255, 0)},        // no rings at first
        {163, 36, 0, 1, qRgb(255, 255, 0)},     //
        {163, 36, 255, 0, qRgb(1, 1, 254)},     // the first ring at full strength
        {151, 40, 255, 0, qRgb(255, 255, 0)},   // between the first and second ring
        {100, 100, 255, 0, qRgb(167, 167, 88)}, // the seventh ring
        {180, 36, 255, 0, qRgb(255, 255, 0)},   // below the centre's row
        {163, 10, 255, 0, qRgb(255, 255, 0)},   // left of the centre's column
        {163, 36, 128, 0, qRgb(214, 214, 41)},  // half strength
        {163, 36, 128, 1, qRgb(222, 222, 33)},  // half strength, the other style
    };
    QImage Picture;
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Row) + "," + std::to_string(C.Column));
        DrawAboutLogo(Picture, C.Intensity, C.Style);
        ASSERT_EQ(Picture.size(), QSize(192, 192));
        EXPECT_EQ(Picture.pixel(C.Column, C.Row), C.Colour);
    }
}

TEST_F(AppDialogsTest, TheAboutBoxAnimatesToFullStrengthAndOpensTheHomePage) {
    TfrmAbout Form("https://kvt.example.org/");
    Form.Prepare();
    Form.SetStyle(0);
    Show(&Form);
    EXPECT_EQ(Form.windowTitle(), "KVT version 1.7 beta");
    EXPECT_EQ(Form.lbHomePage->text(), "KVT home page");
    EXPECT_TRUE(Form.ttTimer->isActive());
    // The test ticks the animation itself: a slow run may have seen a tick of the timer.
    Form.ttTimer->stop();
    const int Start = Form.Intensity();
    EXPECT_EQ(Start % 2, 0);
    for (int Level = Start; Level < 254; Level += 2)
        Form.ttTimerTimer();
    EXPECT_EQ(Form.Intensity(), 254);
    Form.ttTimerTimer();
    Form.ttTimerTimer();
    EXPECT_EQ(Form.Intensity(), 255);
    EXPECT_EQ(Form.imKVTLogo->pixmap().toImage().pixel(36, 163), qRgb(1, 1, 254));

    QEnterEvent Enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(Form.lbHomePage, &Enter);
    EXPECT_TRUE(Form.lbHomePage->font().underline());
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(Form.lbHomePage, &Leave);
    EXPECT_FALSE(Form.lbHomePage->font().underline());
    QTest::mouseClick(Form.lbHomePage, Qt::LeftButton);
    Form.lbHomePage->setFocus();
    QTest::keyClick(Form.lbHomePage, Qt::Key_Space);
    EXPECT_EQ(Services.Urls, std::vector<std::string>(2, "https://kvt.example.org/"));

    Form.ttTimer->start();
    Click(Form.btOK);
    EXPECT_FALSE(Form.isVisible());
    EXPECT_FALSE(Form.ttTimer->isActive()) << "the animation stops with the box";
}

// The home page's address is shown as it is: its words are not looked up as label keys.
TEST_F(AppDialogsTest, TheAboutBoxLooksUpNoMissingLabelKey) {
    TTextManager::ClearMissingKeys();
    TfrmAbout Form("https://kvt.example.org/");
    Form.Prepare();
    Show(&Form);
    EXPECT_EQ(Form.lbHomePage->toolTip(), "https://kvt.example.org/");
    Click(Form.btOK);
    EXPECT_EQ(TTextManager::MissingKeys(), std::vector<std::string>{});
}

// OK is the default button: Return and Enter close the box from wherever the focus is, the
// link reached by Tab included, and open nothing; the link opens when clicked.
TEST_F(AppDialogsTest, ReturnClosesTheAboutBoxAndOpensNoPage) {
    const struct {
        const char* Where;
        int Tabs;
        Qt::Key Key;
    } Cases[] = {
        {"as the box opens, Return", 0, Qt::Key_Return},
        {"as the box opens, Enter", 0, Qt::Key_Enter},
        {"on the link, Return", 1, Qt::Key_Return},
        {"on the link, Enter", 1, Qt::Key_Enter},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Where);
        TfrmAbout Form("https://kvt.example.org/");
        Form.Prepare();
        Show(&Form);
        EXPECT_EQ(QApplication::focusWidget(), Form.btOK);
        EXPECT_TRUE(Form.btOK->isDefault());
        for (int I = 0; I < C.Tabs; ++I)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (C.Tabs > 0) {
            EXPECT_EQ(QApplication::focusWidget(), Form.lbHomePage);
        }
        QTest::keyClick(QApplication::focusWidget(), C.Key);
        EXPECT_FALSE(Form.isVisible());
        EXPECT_EQ(Form.result(), QDialog::Accepted);
        EXPECT_EQ(Services.Urls, std::vector<std::string>{});
    }
}
