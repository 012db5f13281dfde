/*
 * Draws a logo of rings into a picture and shows it in a modal about box that makes the rings
 * stronger while it is open. ShowAboutBox builds the form, calls Prepare and then runs it modally.
 * Prepare starts from intensity 0 with a random style, draws once and starts a 50 ms timer. Each
 * tick adds 2 to the intensity and redraws through DrawAboutLogo into the same FPicture, so full
 * strength comes after 128 ticks, about 6.4 s. An event filter makes the home page label act as a
 * link, and hiding the box stops the timer.
 */
#include "ui/dialogs/AboutDialog.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/UiServices.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/forms/DialogButtons.h"

namespace {

constexpr int AboutTimerInterval = 50; // ms
// Pixels at the edge that the loop never paints, so they keep the black fill.
constexpr int Border = 3;
// The centre of the rings: row 175, column 16.
constexpr int CentreRow = 175;
constexpr int CentreColumn = 16;
constexpr QRgb ColourA = 0xFFFFFF00; // yellow
constexpr QRgb ColourB = 0xFF0000FF; // blue

// Linear blend of one channel: W 0 gives A, W 255 gives B. For example A 255, B 0 and W 128 give
// 255 * 127 / 255 = 127.
int BlendChannel(int A, int B, int W) {
    return (A * (255 - W) + B * W) / 255;
}

// The caption is passed as given, so a label key stays a key until the base form translates it.
QLabel* Label(QWidget* Parent, const char* Name, const char* Caption) {
    auto* L = new QLabel(Caption, Parent);
    L->setObjectName(Name);
    return L;
}

} // namespace

void DrawAboutLogo(QImage& Picture, int Intensity, int Style) {
    // A new image is made only when the size or format differs, so the timer's redraws reuse the
    // same buffer.
    if (Picture.size() != QSize(AboutLogoSize, AboutLogoSize) ||
        Picture.format() != QImage::Format_RGB32)
        Picture = QImage(AboutLogoSize, AboutLogoSize, QImage::Format_RGB32);
    Picture.fill(Qt::black);
    const double Strength = Intensity / 255.0;
    // Scale grows with the square root of the intensity. At 255 it is 1/16, so R is the distance
    // in pixels divided by 16. At 0 every R is 0, every W is 0 and the inside is plain ColourA.
    const double Scale = std::sqrt(Strength) / 16;
    for (int I = Border; I < AboutLogoSize - Border; ++I) {
        auto* Row = reinterpret_cast<QRgb*>(Picture.scanLine(I));
        for (int J = Border; J < AboutLogoSize - Border; ++J) {
            // Distance from the centre, with the rows counted upwards from CentreRow.
            double R = std::hypot(J - CentreColumn, CentreRow - I) * Scale;
            // At full strength the exponent is 1, so both styles end with the same picture. Below
            // that, the exponent 1/(2 - Strength) is under 1, which pulls an R above 1 down. At
            // Strength 0.25, an R of 3.13 becomes about 1.92.
            if (Style == 1 && R > 0)
                R = std::pow(R, 1 / (2 - Strength));
            const double V = std::trunc(R);
            int W = 0;
            // Only odd bands V = 1, 3, 5, 7 and 9, in the quarter right of and above the centre,
            // get a weight; everything else stays ColourA. The weight peaks halfway through a
            // band. At Intensity 255 and distance 24, R is 1.5 and |sin(1.5π)| is 1, so W is 255
            // and the pixel is pure ColourB.
            if (J > CentreColumn && I < CentreRow && V < 10 && std::fmod(V, 2) == 1)
                W = static_cast<int>(
                    std::nearbyint(std::sqrt(std::fabs(std::sin(std::numbers::pi * R))) * Intensity));
            Row[J] = qRgb(BlendChannel(qRed(ColourA), qRed(ColourB), W),
                          BlendChannel(qGreen(ColourA), qGreen(ColourB), W),
                          BlendChannel(qBlue(ColourA), qBlue(ColourB), W));
        }
    }
}

TfrmAbout::TfrmAbout(std::string HomePage, QWidget* Owner)
    : TKVTForm(Owner, Qt::Dialog | Qt::WindowStaysOnTopHint), FHomePage(std::move(HomePage)) {
    setObjectName("frmAbout");
    // The title is made of label keys, which the base form's translation replaces.
    setWindowTitle("capProgramName capProgramVersion");
    auto* Layout = new QVBoxLayout(this);
    auto* Body = new QHBoxLayout;
    Layout->addLayout(Body);
    imKVTLogo = Label(this, "imKVTLogo", "");
    imKVTLogo->setFixedSize(AboutLogoSize, AboutLogoSize);
    Body->addWidget(imKVTLogo);
    auto* Texts = new QVBoxLayout;
    Body->addLayout(Texts);
    lbName = Label(this, "lbName", "capProgramName");
    QFont Big = lbName->font();
    Big.setBold(true);
    Big.setPointSizeF(Big.pointSizeF() * 1.6);
    lbName->setFont(Big);
    lbVersion = Label(this, "lbVersion", "capProgramVersion");
    lbCopyRight = Label(this, "lbCopyRight", "capProgramCopyright");
    lbHomePage = Label(this, "lbHomePage", "capProgramHomePage");
    lbHomePage->setCursor(Qt::PointingHandCursor);
    // Reached by Tab only: the box opens with OK in focus, so that Return closes it.
    lbHomePage->setFocusPolicy(Qt::TabFocus);
    QPalette Link = lbHomePage->palette();
    Link.setColor(QPalette::WindowText, Qt::blue);
    lbHomePage->setPalette(Link);
    // The filter (eventFilter below) gives the label its underline on hover and its clicks by
    // mouse and Space.
    lbHomePage->installEventFilter(this);
    for (QLabel* L : {lbName, lbVersion, lbCopyRight, lbHomePage})
        Texts->addWidget(L);
    Texts->addStretch();

    btOK = NewButton(this, "btOK", "capOK");
    btOK->setDefault(true);
    Layout->addLayout(ButtonRow({btOK}));
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);

    // Parented to the form, so it is destroyed with it. It runs only between Prepare and the hide.
    ttTimer = new QTimer(this);
    ttTimer->setObjectName("ttTimer");
    ttTimer->setInterval(AboutTimerInterval);
    connect(ttTimer, &QTimer::timeout, this, [this] { Guarded(this, [this] { ttTimerTimer(); }); });
}

void TfrmAbout::Prepare() {
    // Runs the base form's set-up, which includes TranslateCaptions, before the first picture is
    // drawn.
    AfterConstruction();
    FIntensity = 0;
    // bounded(2) gives 0 or 1, the two styles DrawAboutLogo knows.
    FStyle = static_cast<int>(QRandomGenerator::global()->bounded(2));
    Draw();
    ttTimer->start();
    btOK->setFocus();
}

// The address is data, not a label key: it is set once the captions are translated.
void TfrmAbout::TranslateCaptions() {
    TKVTForm::TranslateCaptions();
    lbHomePage->setToolTip(ToQString(FHomePage));
}

void TfrmAbout::ttTimerTimer() {
    // Clamped so that the last step from 254 ends at 255 and not at 256. Later ticks keep
    // redrawing the same full picture until the box hides.
    FIntensity = std::min(FIntensity + 2, AboutLogoMaxIntensity);
    Draw();
}

void TfrmAbout::Draw() {
    DrawAboutLogo(FPicture, FIntensity, FStyle);
    // The pixmap is a fresh conversion of the picture on every draw, so the label shows each step.
    imKVTLogo->setPixmap(QPixmap::fromImage(FPicture));
}

void TfrmAbout::lbHomePageClick() {
    UiServices().OpenURL(FHomePage);
}

bool TfrmAbout::eventFilter(QObject* Watched, QEvent* Event) {
    // Only the home page label is handled here; events of anything else go to the base form.
    if (Watched != lbHomePage)
        return TKVTForm::eventFilter(Watched, Event);
    const auto Underline = [this](bool On) {
        QFont F = lbHomePage->font();
        F.setUnderline(On);
        lbHomePage->setFont(F);
    };
    switch (Event->type()) {
    case QEvent::Enter:
        Underline(true);
        break;
    case QEvent::Leave:
        Underline(false);
        break;
    // A release counts as a click only for the left button and only inside the label, so dragging
    // off the label cancels it. Every release is consumed either way.
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton &&
            lbHomePage->rect().contains(static_cast<QMouseEvent*>(Event)->position().toPoint()))
            Guarded(this, [this] { lbHomePageClick(); });
        return true;
    case QEvent::KeyPress:
        // Space is the keyboard's click, as on a button; Return and Enter stay the default
        // button's, so they close the box from the link too.
        if (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
            Guarded(this, [this] { lbHomePageClick(); });
            return true;
        }
        break;
    default:
        break;
    }
    return TKVTForm::eventFilter(Watched, Event);
}

void TfrmAbout::hideEvent(QHideEvent* Event) {
    // Stops the animation once the box is closed or hidden, so no redraws run for a box that is
    // not visible.
    ttTimer->stop();
    TKVTForm::hideEvent(Event);
}

void ShowAboutBox(const std::string& HomePage, QWidget* Owner) {
    // The form lives on the stack; exec blocks until the box closes, and the form is destroyed on
    // return.
    TfrmAbout Form(HomePage, Owner ? Owner : QApplication::activeWindow());
    Form.Prepare();
    Form.exec();
}
