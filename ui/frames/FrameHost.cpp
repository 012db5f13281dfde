/*
 * Implements the hosts a frame talks to and the view window that wraps one frame. TFormParent
 * forwards captions, status texts and close requests to its window through a guarded pointer.
 * TSelectorFormParent adds the selector calls, passing them on only for statistics frames and only
 * when a selector is registered. TStdForm forwards its own window events in turn: showing, hiding
 * and activation go to the frame's host as selector requests, and closing first asks the frame.
 * PlaceFrameForm is the last step of every opener, after the frame exists and has run
 * AfterConstruction.
 */
#include "ui/frames/FrameHost.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include "model/KVTObject.h"
#include "model/TextManager.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/forms/KVTForm.h"
#include "ui/forms/ViewArea.h"
#include "ui/frames/FramePlacement.h"

namespace {

ISelectorFrame* GSelector = nullptr;

TStatFrame* AsStatFrame(TObjectFrame* Frame) {
    // Null for frames that are not statistics frames; the selector calls below then do nothing.
    return dynamic_cast<TStatFrame*>(Frame);
}

} // namespace

void SetSelectorFrame(ISelectorFrame* Selector) {
    GSelector = Selector;
}

ISelectorFrame* SelectorFrame() {
    return GSelector;
}

// ---- Hosts -----------------------------------------------------------------------------------

void TFormParent::CloseFrame(TObjectFrame*) {
    if (FForm)
        FForm->close();
}

void TFormParent::FrameUpdated(TObjectFrame* Frame) {
    // FForm is a QPointer, so once the window is deleted every forwarding call becomes a no-op.
    if (!FForm)
        return;
    FForm->setWindowTitle(ToQString(Frame->Caption()));
    FForm->SetStatusText(TranslateLText(Frame->TableStatus(), tfMessage));
}

void TFormParent::ShowHoverObject(TObjectFrame*, TKVTObject* Object) {
    if (FForm)
        FForm->ShowHoverObject(Object);
}

void TFormParent::SetStatusText(TObjectFrame*, const std::string& Text) {
    if (FForm)
        FForm->SetStatusText(Text);
}

void TSelectorFormParent::ShowSelector(TObjectFrame*) {
    if (FSelector)
        FSelector->ShowSelector();
}

void TSelectorFormParent::DropSelectorOwner(TObjectFrame* Frame) {
    if (TStatFrame* F = AsStatFrame(Frame); F && FSelector)
        FSelector->DropSelectorOwner(F);
}

void TSelectorFormParent::AddSelectorOwner(TObjectFrame* Frame) {
    if (TStatFrame* F = AsStatFrame(Frame); F && FSelector)
        FSelector->AddSelectorOwner(F);
}

void TSelectorFormParent::UpdateSelectorOwner(TObjectFrame* Frame) {
    if (TStatFrame* F = AsStatFrame(Frame); F && FSelector)
        FSelector->UpdateSelectorOwner(F);
}

void TSelectorFormParent::LoadSelector(TObjectFrame* Frame) {
    TStatFrame* F = AsStatFrame(Frame);
    // Only the frame that currently owns the selector loads it; other frames' requests are
    // ignored.
    if (F && FSelector && FSelector->GetSelectorOwner() == F)
        FSelector->LoadSelector(F);
}

void TSelectorFormParent::FrameUpdated(TObjectFrame* Frame) {
    // The selector's view of the frame is updated before the caption and status text.
    UpdateSelectorOwner(Frame);
    FPlain.FrameUpdated(Frame);
}

// ---- TStdForm --------------------------------------------------------------------------------

TStdForm::TStdForm() : TObjectForm(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
}

TStdForm::~TStdForm() {
    if (FFrame)
        Guarded(nullptr, [this] { FFrame->DisposeObjects(); });
}

void TStdForm::SetFrame(TObjectFrame* Frame) {
    TranslateFrameComponents(Frame);
    FFrame = Frame;
    Frame->setParent(pnCenter);
    pnCenter->layout()->addWidget(Frame);
    setWindowTitle(ToQString(Frame->Title()));
}

void TStdForm::UpdateComponents() {
    if (FFrame)
        Guarded(this, [this] { FFrame->UpdateComponents(); });
}

void TStdForm::UpdateData() {
    if (FFrame && (FFrame->FrameFlags() & ffRefreshAll))
        FFrame->GuardedFullUpdate();
}

void TStdForm::SaveStatReport(const QString& FileName) {
    if (FFrame)
        FFrame->SaveStatReport(QFile::encodeName(FileName).toStdString());
}

QString TStdForm::StatusText() const {
    return StatusPanel->Text();
}

void TStdForm::closeEvent(QCloseEvent* Event) {
    // A frame that refuses the close query keeps the window open; the event is ignored rather than
    // passed on.
    if (FFrame && !FFrame->CloseQuery()) {
        Event->ignore();
        return;
    }
    TObjectForm::closeEvent(Event);
}

// Minimising and restoring a window come as spontaneous hide and show events; only the
// window really being shown or hidden concerns the selector.
void TStdForm::showEvent(QShowEvent* Event) {
    TObjectForm::showEvent(Event);
    if (FFrame && !Event->spontaneous())
        Guarded(this, [this] { FFrame->Host()->ShowSelector(FFrame); });
}

void TStdForm::hideEvent(QHideEvent* Event) {
    TObjectForm::hideEvent(Event);
    if (FFrame && !Event->spontaneous())
        Guarded(this, [this] { FFrame->Host()->DropSelectorOwner(FFrame); });
}

void TStdForm::changeEvent(QEvent* Event) {
    TObjectForm::changeEvent(Event);
    // Every activation makes this window's frame the selector owner; deactivation does nothing
    // here.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && FFrame)
        Guarded(this, [this] { FFrame->Host()->AddSelectorOwner(FFrame); });
}

TStdForm* NewFrameForm() {
    return CreateForm<TStdForm>();
}

void PlaceFrameForm(TStdForm* Form, TObjectFrame* Frame, bool StageForm) {
    Form->SetFrame(Frame);
    Form->setMinimumSize(ViewFormMinWidth, ViewFormMinHeight);
    QRect Area = ViewArea();
    // Until the view area is set, the primary screen's available area is used; without a screen
    // the area stays empty.
    if (Area.isEmpty())
        if (const QScreen* Screen = QGuiApplication::primaryScreen())
            Area = Screen->availableGeometry();
    const QRect Geometry = ViewFormGeometry(Area, SelectorWindowWidth(), StageForm);
    Form->resize(Geometry.size());
    Form->move(Geometry.topLeft());
}
