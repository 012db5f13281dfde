/*
 * Builds the statistics view window: a table toolbar on top, then a row of the centre panel, the
 * toggle strip and the side panel (hidden at first), then the status bar. The strip and its arrow
 * share state that lives on the form (TogglePressed, the two shades, the side panel's visibility),
 * so a press and release on the strip flips the side panel and the arrow repaints to point the
 * other way. Hover objects and the default status text both reach the status panel through
 * SetContent. ShowCascaded and ShowInPlace run UpdateComponents and UpdateData before showing, and
 * a maximise request is turned into filling the view area.
 */
#include "ui/forms/ObjectForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include "model/KVTObject.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/forms/Resources.h"
#include "ui/forms/ViewArea.h"

namespace {
// The arrow fills this strip through a layout without margins, so with 9 pixels its triangle runs
// from x 1.5 to x 7.5.
constexpr int ToggleWidth = 9;
constexpr int ActionListWidth = 180;
} // namespace

// For example 0xA4A0A0 gives red 0xA0, green 0xA0 and blue 0xA4.
QColor ColorFromBGR(std::uint32_t BGR) {
    return QColor(static_cast<int>(BGR & 0xFF), static_cast<int>((BGR >> 8) & 0xFF),
                  static_cast<int>((BGR >> 16) & 0xFF));
}

// ---------------------------------------------------------------------------------------------

TStatusPanel::TStatusPanel(QWidget* Parent) : QWidget(Parent) {
    setObjectName("StatusPanel");
}

void TStatusPanel::SetContent(const QString& Text, int ImageIndex) {
    FText = Text;
    FImageIndex = ImageIndex;
    update();
}

QSize TStatusPanel::sizeHint() const {
    // One line of text or one icon fits, whichever is taller, with 2 pixels to spare; the width is
    // only a hint, as the status bar gives the panel stretch 1.
    const int H = std::max(fontMetrics().height() + 2, dmResources().ilIcons.Height() + 2);
    return QSize(100, H);
}

void TStatusPanel::paintEvent(QPaintEvent*) {
    // With neither text nor icon nothing is painted, leaving the status bar's background.
    if (FText.isEmpty() && FImageIndex < 0)
        return;
    QPainter P(this);
    const TImageList& Icons = dmResources().ilIcons;
    int IconArea = 0;
    if (FImageIndex >= 0) {
        // The icon sits at x 0, centred vertically, and the text starts 2 pixels after it, or at x
        // 2 without an icon.
        IconArea = Icons.Width();
        Icons.Draw(P, 0, (height() - Icons.Height()) / 2, FImageIndex);
    }
    const QRect TextRect(IconArea + 2, 1, width() - IconArea - 2, height() - 1);
    P.setPen(palette().color(QPalette::WindowText));
    // Text too long for the panel ends in an ellipsis instead of being cut off.
    P.drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fontMetrics().elidedText(FText, Qt::ElideRight, TextRect.width()));
}

// ---------------------------------------------------------------------------------------------

TActionToggle::TActionToggle(TObjectForm* Form) : QWidget(Form), FForm(Form) {
    setObjectName("pnActionToggle");
    setFixedWidth(ToggleWidth);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    SetShade(false);
}

void TActionToggle::SetShade(bool Pressed) {
    QPalette P = palette();
    // Both shades come from the form, so the strip looks as the form's colours say.
    P.setColor(QPalette::Window, Pressed ? FForm->TogglePressedColor : FForm->ToggleColor);
    setPalette(P);
}

void TActionToggle::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton)
        return;
    // The press is kept on the form, where the move and release handlers read it.
    FForm->TogglePressed = true;
    SetShade(true);
}

void TActionToggle::mouseMoveEvent(QMouseEvent* Event) {
    // While the button is held, the strip looks pressed only with the pointer inside it, as a push
    // button does.
    if (FForm->TogglePressed)
        SetShade(rect().contains(Event->position().toPoint()));
}

void TActionToggle::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton)
        return;
    // A release outside the strip, or one without a press that began on it, cancels the flip.
    const bool Flip = FForm->TogglePressed && rect().contains(Event->position().toPoint());
    FForm->TogglePressed = false;
    SetShade(false);
    if (Flip)
        FForm->SetActionListVisibility(!FForm->ActionListVisible());
}

TActionArrow::TActionArrow(TObjectForm* Form, QWidget* Parent) : QWidget(Parent), FForm(Form) {
    setObjectName("pbActionList");
    // The toggle under it takes the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TActionArrow::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(Qt::NoPen);
    P.setBrush(ColorFromBGR(0x606060));
    // The triangle is 10 pixels tall, centred; with the side panel shown its tip points right,
    // else left.
    const qreal Mid = height() / 2.0;
    const qreal L = 1.5;
    const qreal R = width() - 1.5;
    QPolygonF T;
    if (FForm->ActionListVisible())
        T << QPointF(L, Mid - 5) << QPointF(R, Mid) << QPointF(L, Mid + 5);
    else
        T << QPointF(R, Mid - 5) << QPointF(L, Mid) << QPointF(R, Mid + 5);
    P.drawPolygon(T);
}

// ---------------------------------------------------------------------------------------------

TObjectForm::TObjectForm(QWidget* Owner)
    : TKVTForm(Owner, Qt::Window), sbInfo(new QStatusBar(this)),
      StatusPanel(new TStatusPanel(sbInfo)), pnCenter(new QWidget(this)),
      pnActionList(new QWidget(this)), tbTableToolBar(new QToolBar(this)),
      btSaveTable(new QToolButton(tbTableToolBar)), ToggleColor(ColorFromBGR(0xA4A0A0)),
      TogglePressedColor(ColorFromBGR(0x808080)) {
    // Made in the body rather than the initialiser list: the toggle's constructor reads
    // ToggleColor, which is declared after pnActionToggle and would not yet be set if built there.
    pnActionToggle = new TActionToggle(this);
    pbActionList = new TActionArrow(this, pnActionToggle);
    auto* ToggleLayout = new QVBoxLayout(pnActionToggle);
    ToggleLayout->setContentsMargins(0, 0, 0, 0);
    ToggleLayout->addWidget(pbActionList);

    sbInfo->setObjectName("sbInfo");
    sbInfo->setSizeGripEnabled(true);
    sbInfo->addWidget(StatusPanel, 1);
    pnCenter->setObjectName("pnCenter");
    auto* CenterLayout = new QVBoxLayout(pnCenter);
    CenterLayout->setContentsMargins(0, 0, 0, 0);
    pnActionList->setObjectName("pnActionList");
    pnActionList->setFixedWidth(ActionListWidth);
    auto* ActionLayout = new QVBoxLayout(pnActionList);
    ActionLayout->setContentsMargins(2, 2, 2, 2);
    // ActionListVisible tests isHidden, so this state reads correctly even before the window
    // itself is shown.
    pnActionList->hide();
    tbTableToolBar->setObjectName("tbTableToolBar");
    tbTableToolBar->setIconSize(QSize(16, 16));
    btSaveTable->setObjectName("btSaveTable");
    // A label key, turned into the user's text when the captions are translated.
    btSaveTable->setText("capSave");
    btSaveTable->setIcon(dmResources().ilPictures.Icon(1));
    tbTableToolBar->addWidget(btSaveTable);
    connect(btSaveTable, &QToolButton::clicked, this,
            [this] { Guarded(this, [this] { SaveTable(); }); });

    auto* Middle = new QHBoxLayout();
    Middle->setContentsMargins(0, 0, 0, 0);
    // No spacing, so the strip sits flush between the view and the side panel.
    Middle->setSpacing(0);
    Middle->addWidget(pnCenter, 1);
    Middle->addWidget(pnActionToggle);
    Middle->addWidget(pnActionList);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(tbTableToolBar);
    Layout->addLayout(Middle, 1);
    Layout->addWidget(sbInfo);
    // The status bar's grip, enabled above, is the only one shown.
    setSizeGripEnabled(false);
}

void TObjectForm::AfterConstruction() {
    TKVTForm::AfterConstruction();
    // Taken after the base class has translated the captions, so it holds the user's text.
    FCaption = windowTitle();
}

void TObjectForm::ShowHoverObject(const TKVTObject* Object) {
    std::string Text;
    FHoverImage = -1;
    if (Object) {
        Text = Object->GetCaption();
        FHoverImage = Object->GetImageIndex();
    }
    // An object with an empty caption falls back to the default text without an icon, as no object
    // does.
    if (Text.empty()) {
        Text = FDefaultStatusText;
        FHoverImage = -1;
    }
    StatusPanel->SetContent(ToQString(Text), FHoverImage);
}

void TObjectForm::SetStatusText(const std::string& Text) {
    FDefaultStatusText = Text;
    // A new default text also drops any icon of an object that was hovered.
    FHoverImage = -1;
    StatusPanel->SetContent(ToQString(Text), FHoverImage);
}

bool TObjectForm::ActionListVisible() const {
    return !pnActionList->isHidden();
}

void TObjectForm::SetActionListVisibility(bool Visible) {
    pnActionList->setVisible(Visible);
    // The arrow's direction depends on the panel's visibility, so it is repainted here.
    pbActionList->update();
}

void TObjectForm::SaveTable() {
    TSaveDialog& Dialog = dmResources().sdSaveTable;
    // FileName stays on the shared dialog, and Build selects it again, so the next save starts
    // from the last file chosen.
    if (Dialog.Execute(this))
        SaveStatReport(Dialog.FileName);
}

void TObjectForm::ShowCascaded() {
    // The flag is cleared only when a position is taken; a window first shown maximised or already
    // visible keeps it for a later showing.
    if (FCascade && windowState() == Qt::WindowNoState && !isVisible()) {
        FCascade = false;
        move(CascadePosition(ViewArea(), SelectorWindowWidth(), CaptionStepHeight(this),
                             TakeCascadeIndex()));
    }
    ShowInPlace();
}

void TObjectForm::ShowInPlace() {
    UpdateComponents();
    UpdateData();
    show();
    tbTableToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btSaveTable->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// The desktop's work area cannot be narrowed for one window here, so a maximised view
// window is laid over the view area instead and keeps the main window band visible.
// Maximising it again gives it its old place back.
void TObjectForm::changeEvent(QEvent* Event) {
    TKVTForm::changeEvent(Event);
    // Other state changes, and a missing view area, leave Qt's normal handling alone.
    if (Event->type() != QEvent::WindowStateChange || !isMaximized() || ViewArea().isEmpty())
        return;
    // Read before the state change, while it still holds the geometry the window had before
    // maximising.
    const QRect Normal = normalGeometry();
    // Removing the flag sends another state change, which returns early above as the window is no
    // longer maximised.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // A second maximise while the window still exactly fills the area gives back the saved place;
    // if it was moved meanwhile, it fills the area again and remembers the moved place.
    if (FRestoreGeometry.isValid() && geometry() == FilledGeometry()) {
        setGeometry(FRestoreGeometry);
        FRestoreGeometry = QRect();
        return;
    }
    FRestoreGeometry = Normal.isValid() ? Normal : geometry();
    setGeometry(FilledGeometry());
}

QRect TObjectForm::FilledGeometry() const {
    // The frame of the window stays inside the area too.
    const QRect Frame = frameGeometry();
    const QRect Client = geometry();
    // With a border of 8 pixels and a title bar 31 pixels high, the area shrinks by 8 and 31 at
    // the left and top and by 8 at the right and bottom, so the frame ends where the area does.
    return ViewArea().adjusted(Client.left() - Frame.left(), Client.top() - Frame.top(),
                               Client.right() - Frame.right(), Client.bottom() - Frame.bottom());
}

void TObjectForm::keyPressEvent(QKeyEvent* Event) {
    // A view window is no dialog: Escape must not close it.
    if (Event->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject the window on Escape, so it is not called for this
        // key.
        Event->ignore();
        return;
    }
    TKVTForm::keyPressEvent(Event);
}
