#include "ui/forms/KVTForm.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "model/LText.h"
#include "model/Settings.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/forms/ViewArea.h"

namespace {

constexpr int tfCaption = tfShowKeyIfEmpty;

QString WithoutHotKeys(QString S) {
    return S.remove(QLatin1Char('&'));
}

// A compound control builds its own children (a calendar's month buttons, a combo box's
// list); their texts are no label keys, so the walk stays out of them.
bool IsCompoundControl(const QObject* O) {
    if (qobject_cast<const QScrollArea*>(O))
        return false;
    return qobject_cast<const QComboBox*>(O) || qobject_cast<const QAbstractSpinBox*>(O) ||
           qobject_cast<const QLineEdit*>(O) || qobject_cast<const QAbstractScrollArea*>(O) ||
           qobject_cast<const QCalendarWidget*>(O) || qobject_cast<const QTabBar*>(O);
}

void TranslateToolTip(QWidget* W) {
    if (!W->toolTip().isEmpty())
        W->setToolTip(TranslateQText(W->toolTip(), tfMessage));
}

void TranslateButton(QAbstractButton* B) {
    if (auto* Tool = qobject_cast<QToolButton*>(B)) {
        if (Tool->defaultAction())
            return;
        Tool->setText(TranslateQText(Tool->text(), tfMessage));
        TranslateToolTip(Tool);
        return;
    }
    // Radio buttons gathered in a group are the items of a radio group.
    const bool GroupItem = B->group() && B->group()->exclusive();
    B->setText(TranslateQText(B->text(), GroupItem ? tfMessage : tfCaption));
    TranslateToolTip(B);
}

void TranslateMenuItem(QAction* A) {
    A->setText(TranslateQText(A->text(), tfCaption));
    const QString Hint = WithoutHotKeys(A->text());
    A->setToolTip(Hint);
    A->setStatusTip(Hint);
}

void TranslateAction(QAction* A) {
    // Qt answers the caption without its marks when no tooltip was set, which is the same
    // hint the key gives.
    const QString HintKey = A->statusTip().isEmpty() ? A->toolTip() : A->statusTip();
    A->setText(TranslateQText(A->text(), tfCaption));
    const QString Hint = TranslateQText(HintKey, tfMessage);
    A->setToolTip(Hint);
    A->setStatusTip(Hint);
}

void TranslateMenu(QMenu* Menu) {
    Menu->setTitle(TranslateQText(Menu->title(), tfCaption));
    for (QObject* Child : Menu->children()) {
        auto* A = qobject_cast<QAction*>(Child);
        if (!A || A == Menu->menuAction() || A->isSeparator())
            continue;
        TranslateMenuItem(A);
    }
    for (QObject* Child : Menu->children())
        if (auto* Sub = qobject_cast<QMenu*>(Child))
            TranslateMenu(Sub);
}

void TranslateChildren(QObject* Parent) {
    for (QObject* Child : Parent->children())
        TranslateComponent(Child);
}

} // namespace

QString TranslateQText(const QString& Text, int Flags) {
    if (Text.isEmpty())
        return Text;
    const std::optional<std::string> Key = TryFromQString(Text);
    if (!Key)
        return Text;
    return ToQString(TranslateKey(*Key, Flags));
}

void TranslateStrings(QStringList& Strings) {
    for (QString& S : Strings)
        S = TranslateQText(S, tfMessage);
}

void TranslateComboItems(QComboBox* Combo) {
    const QSignalBlocker Blocker(Combo);
    const int Index = Combo->currentIndex();
    for (int I = 0; I < Combo->count(); ++I)
        Combo->setItemText(I, TranslateQText(Combo->itemText(I), tfMessage));
    Combo->setCurrentIndex(Index);
}

void TranslateFrameComponents(QObject* Frame) {
    TranslateChildren(Frame);
}

void TranslateComponent(QObject* Component) {
    if (auto* Menu = qobject_cast<QMenu*>(Component)) {
        TranslateMenu(Menu);
        return;
    }
    if (auto* A = qobject_cast<QAction*>(Component)) {
        if (!A->isSeparator() && !qobject_cast<QMenu*>(A->parent()))
            TranslateAction(A);
        return;
    }
    if (auto* Combo = qobject_cast<QComboBox*>(Component)) {
        TranslateComboItems(Combo);
        TranslateToolTip(Combo);
        return;
    }
    auto* W = qobject_cast<QWidget*>(Component);
    if (!W)
        return;
    // A window of its own inside this one (a dialog it created) translates itself.
    if (W->isWindow() && !qobject_cast<QMenu*>(W))
        return;
    if (auto* B = qobject_cast<QAbstractButton*>(W)) {
        TranslateButton(B);
    } else if (auto* L = qobject_cast<QLabel*>(W)) {
        L->setText(TranslateQText(L->text(), tfCaption));
        TranslateToolTip(L);
    } else if (auto* G = qobject_cast<QGroupBox*>(W)) {
        G->setTitle(TranslateQText(G->title(), tfCaption));
        TranslateToolTip(G);
    } else if (auto* Tabs = qobject_cast<QTabWidget*>(W)) {
        for (int I = 0; I < Tabs->count(); ++I)
            Tabs->setTabText(I, TranslateQText(Tabs->tabText(I), tfCaption));
    } else {
        TranslateToolTip(W);
    }
    if (!IsCompoundControl(W))
        TranslateChildren(W);
}

void PlaceOverAskingWindow(QWidget* Dialog) {
    if (!Dialog || !Dialog->isWindow() || Dialog->windowType() != Qt::Dialog)
        return;
    const QWidget* Asking = Dialog->parentWidget() ? Dialog->parentWidget()->window() : nullptr;
    if (!Asking)
        Asking = TAskingWindow::Current();
    if (!Asking || Asking == Dialog)
        Asking = QApplication::activeWindow();
    if (Asking == Dialog || (Asking && !Asking->isVisible()))
        Asking = nullptr;
    const QScreen* Screen = Asking ? Asking->screen() : Dialog->screen();
    if (!Screen)
        return;
    const QRect Available = Screen->availableGeometry();
    QRect Area = Available;
    // The band's screen: the room below it.
    if (const QRect Below = ViewArea(); Below.isValid() && Below.intersects(Available))
        Area.setTop(std::max(Area.top(), Below.top()));

    const QMargins Frame = FrameMarginsOf(Dialog);
    const QSize Size = Dialog->size().grownBy(Frame);
    const QPoint Centre = Asking ? Asking->frameGeometry().center() : Area.center();
    int Left = Centre.x() - Size.width() / 2;
    int Top = Centre.y() - Size.height() / 2;
    Left = std::max(Available.left(), std::min(Left, Available.right() + 1 - Size.width()));
    Top = std::max(Area.top(), std::min(Top, Area.bottom() + 1 - Size.height()));
    // Taller than the room below the band: the bottom, where the buttons are, stays on the
    // screen.
    if (Top + Size.height() > Area.bottom() + 1)
        Top = std::max(Available.top(), Area.bottom() + 1 - Size.height());
    // move() takes the frame's position once the window manager has framed the dialog. A
    // dialog created but not shown yet has no frame, and Qt places its client area there: the
    // frame would stand one title bar higher, over the band. The stand-in frame tells by how
    // much.
    if (Dialog->testAttribute(Qt::WA_WState_Created) &&
        Dialog->frameGeometry() == Dialog->geometry()) {
        Left += Frame.left();
        Top += Frame.top();
    }
    Dialog->move(Left, Top);
    // As Qt's own centring: no position the code chose, so the next showing is placed again.
    Dialog->setAttribute(Qt::WA_Moved, false);
}

Qt::WindowFlags FixedDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

// ---------------------------------------------------------------------------------------------

TKVTForm::TKVTForm(QWidget* Owner, Qt::WindowFlags Flags) : QDialog(Owner, Flags) {
    if (const TSettings* Settings = GlobalSettings(); Settings && !Settings->FontName().empty()) {
        QFont F = font();
        F.setFamily(ToQString(Settings->FontName()));
        setFont(F);
    }
}

TKVTForm::~TKVTForm() {
    if (FConstructed && !FIniSection.empty())
        SaveSize();
}

void TKVTForm::AfterConstruction() {
    if (FConstructed)
        return;
    FConstructed = true;
    InitIniSection();
    TranslateCaptions();
    if (!FIniSection.empty())
        LoadSize();
}

void TKVTForm::TranslateCaptions() {
    TranslateChildren(this);
    setWindowTitle(TranslateQText(windowTitle(), tfMessage));
}

void TKVTForm::LoadSize() {
    const TSettings* Settings = GlobalSettings();
    if (!Settings || FIniSection.empty())
        return;
    const QSize Screen = screen() ? screen()->geometry().size() : QSize(width(), height());
    int W = Settings->ReadInteger(FIniSection, "Width", width());
    int H = Settings->ReadInteger(FIniSection, "Height", height());
    // A hand-edited size of nothing would leave a window the user cannot find.
    if (W <= 0)
        W = width();
    if (H <= 0)
        H = height();
    resize(std::min(W, Screen.width()), std::min(H, Screen.height()));
}

void TKVTForm::SaveSize() {
    TSettings* Settings = GlobalSettings();
    if (!Settings || FIniSection.empty())
        return;
    Settings->WriteInteger(FIniSection, "Width", width());
    Settings->WriteInteger(FIniSection, "Height", height());
}

void TKVTForm::showEvent(QShowEvent* Event) {
    AfterConstruction();
    // A position the code gave stays; otherwise Qt centres the dialog over its parent.
    const bool Moved = testAttribute(Qt::WA_Moved);
    QDialog::showEvent(Event);
    if (!Event->spontaneous() && !Moved)
        PlaceOverAskingWindow(this);
}
