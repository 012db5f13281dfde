/*
 * Routes every model-side call into the user interface through one process-wide pointer.
 * SetUiServices stores it, and UiServices returns it or, while none is set, the silent instance.
 * Each helper translates a key or localized text with tfMessage and passes the result to the
 * matching virtual call, so an implementation only ever receives finished text.
 */
#include "model/UiServices.h"

#include <atomic>

namespace {
TSilentUiServices gSilent;
// Atomic, so a thread calling UiServices reads either the old or the new pointer while
// SetUiServices replaces it; the object pointed at is not owned here.
std::atomic<TUiServices*> gServices{nullptr};
} // namespace

bool TUiServices::ConfirmReplaceChangedFile(const std::string& FileName) {
    return ConfirmDiscard(
        TranslateLText(MakeLTextParams("msgFileChangedOnDisk", FileName), tfMessage));
}

void SetUiServices(TUiServices* Services) {
    gServices.store(Services);
}

TUiServices& UiServices() {
    TUiServices* S = gServices.load();
    return S ? *S : gSilent;
}

TModalResult MessageBoxLText(const TLText& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    return UiServices().MessageBox(TranslateLText(Text, tfMessage), Type, Buttons);
}

TModalResult MessageBoxKey(const std::string& Key, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    return UiServices().MessageBox(TranslateKey(Key, tfMessage), Type, Buttons);
}

bool ConfirmLText(const TLText& Text) {
    return UiServices().Confirm(TranslateLText(Text, tfMessage));
}

bool ConfirmKey(const std::string& Key) {
    return UiServices().Confirm(TranslateKey(Key, tfMessage));
}

bool ConfirmDiscardKey(const std::string& Key) {
    return UiServices().ConfirmDiscard(TranslateKey(Key, tfMessage));
}

bool WarningQuestionKey(const std::string& Key) {
    return UiServices().WarningQuestion(TranslateKey(Key, tfMessage));
}

void ShowErrorLText(const TLText& Text) {
    UiServices().ShowError(TranslateLText(Text, tfMessage));
}

void ShowErrorKey(const std::string& Key) {
    UiServices().ShowError(TranslateKey(Key, tfMessage));
}

void ShowInformationLText(const TLText& Text) {
    UiServices().ShowInformation(TranslateLText(Text, tfMessage));
}
