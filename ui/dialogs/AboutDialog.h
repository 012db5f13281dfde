#pragma once
// The about box: the program's name, version, rights and home page, and a logo of rings that
// grow in strength while the box is open.

#include <QImage>
#include <string>

#include "ui/forms/KVTForm.h"

class QLabel;
class QPushButton;
class QTimer;

// Side of the square logo in pixels.
constexpr int AboutLogoSize = 192;
// The strength of the rings the logo starts and ends with.
constexpr int AboutLogoMaxIntensity = 255;

// Draws the logo at Intensity (0 to 255) in Style (0 or 1) into a picture of AboutLogoSize
// squared: yellow with blue rings around the point (row 175, column 16), in the quarter above and
// right of it, inside a black border of 3 pixels.
void DrawAboutLogo(QImage& Picture, int Intensity, int Style);

class TfrmAbout : public TKVTForm {
    Q_OBJECT
public:
    // HomePage: the address the home page label opens.
    explicit TfrmAbout(std::string HomePage, QWidget* Owner = nullptr);

    // Chooses the style of the rings at random and starts the animation from nothing.
    void Prepare();
    void TranslateCaptions() override;
    void SetStyle(int Style) { FStyle = Style; }
    // One step of the animation: the rings grow stronger by 2, up to full strength.
    void ttTimerTimer();
    void lbHomePageClick();
    int Intensity() const { return FIntensity; }
    const QImage& Picture() const { return FPicture; }

    QLabel* imKVTLogo;
    QLabel* lbName;
    QLabel* lbVersion;
    QLabel* lbCopyRight;
    QLabel* lbHomePage;
    QPushButton* btOK;
    QTimer* ttTimer;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    void Draw();

    std::string FHomePage;
    QImage FPicture;
    int FIntensity = 0;
    int FStyle = 0;
};

// Shows the about box modally over Owner (the active window when null).
void ShowAboutBox(const std::string& HomePage, QWidget* Owner = nullptr);
