#include "ui/frames/FrameHost.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "model/KVTObject.h"
#include "model/TextManager.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/frames/FramePlacement.h"

namespace {

ISelectorFrame* GSelector = nullptr;

TStatFrame* AsStatFrame(TObjectFrame* Frame) {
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
    if (F && FSelector && FSelector->GetSelectorOwner() == F)
        FSelector->LoadSelector(F);
}

void TSelectorFormParent::FrameUpdated(TObjectFrame* Frame) {
    UpdateSelectorOwner(Frame);
    FPlain.FrameUpdated(Frame);
}

// ---- TStdForm --------------------------------------------------------------------------------

TStdForm::TStdForm() : QWidget(nullptr, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    FCenter = new QWidget(this);
    auto* CenterLayout = new QVBoxLayout(FCenter);
    CenterLayout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(FCenter, 1);
    FStatus = new QLabel(this);
    FStatus->setObjectName("sbInfo");
    FStatus->setFrameShape(QFrame::StyledPanel);
    Layout->addWidget(FStatus);
}

TStdForm::~TStdForm() {
    if (FFrame)
        Guarded(nullptr, [this] { FFrame->DisposeObjects(); });
}

void TStdForm::SetFrame(TObjectFrame* Frame) {
    FFrame = Frame;
    Frame->setParent(FCenter);
    FCenter->layout()->addWidget(Frame);
    setWindowTitle(ToQString(Frame->Title()));
}

void TStdForm::UpdateComponents() {
    if (FFrame)
        FFrame->UpdateComponents();
}

void TStdForm::UpdateData() {
    if (FFrame && (FFrame->FrameFlags() & ffRefreshAll))
        FFrame->FullUpdate();
}

void TStdForm::SaveStatReport(const std::string& FileName) {
    if (FFrame)
        FFrame->SaveStatReport(FileName);
}

void TStdForm::SaveTable() {
    const QString Name = QFileDialog::getSaveFileName(
        this, QString(), QString(),
        "Any file (*);;Text file (*.txt);;HTML document (*.htm *.html)");
    if (Name.isEmpty())
        return;
    Guarded(this, [&] { SaveStatReport(QFile::encodeName(Name).toStdString()); });
}

void TStdForm::ShowCascaded() {
    if (FCascade && windowState() == Qt::WindowNoState && !isVisible())
        move(TFramePlacement::TakeCascadePosition());
    FCascade = false;
    Guarded(this, [this] {
        UpdateComponents();
        UpdateData();
    });
    show();
}

void TStdForm::ShowHoverObject(TKVTObject* Object) {
    std::string Text;
    if (Object)
        Text = Object->GetCaption();
    if (Text.empty())
        Text = FDefaultStatus;
    FStatus->setText(ToQString(Text));
}

void TStdForm::SetStatusText(const std::string& Text) {
    FDefaultStatus = Text;
    FStatus->setText(ToQString(Text));
}

QString TStdForm::StatusText() const {
    return FStatus->text();
}

void TStdForm::closeEvent(QCloseEvent* Event) {
    if (FFrame && FFrame->Busy()) {
        Event->ignore();
        return;
    }
    Event->accept();
}

void TStdForm::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (FFrame)
        Guarded(this, [this] { FFrame->Host()->ShowSelector(FFrame); });
}

void TStdForm::hideEvent(QHideEvent* Event) {
    QWidget::hideEvent(Event);
    if (FFrame)
        Guarded(this, [this] { FFrame->Host()->DropSelectorOwner(FFrame); });
}

void TStdForm::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && FFrame)
        Guarded(this, [this] { FFrame->Host()->AddSelectorOwner(FFrame); });
    if (Event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setGeometry(MaximizedViewGeometry(TFramePlacement::ViewArea()));
}

TStdForm* NewFrameForm() {
    return new TStdForm();
}

void PlaceFrameForm(TStdForm* Form, TObjectFrame* Frame, bool StageForm) {
    Form->SetFrame(Frame);
    Form->setMinimumSize(ViewFormMinWidth, ViewFormMinHeight);
    Form->setGeometry(ViewFormGeometry(TFramePlacement::ViewArea(),
                                       TFramePlacement::SelectorWidth(), StageForm));
}
