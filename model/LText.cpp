/*
 * Builds TLText values that carry a label key with its number and two parameters as text, and
 * turns them or bare keys into shown text. The translator is a process-wide atomic pointer that is
 * read on every call, so one set by SetActiveTranslator applies from the next call on. With no
 * translator set, the result is the key with its parameters, or the bare key.
 */
#include "model/LText.h"

#include <atomic>

namespace {
std::atomic<ILabelTranslator*> gTranslator{nullptr};

std::string NumberText(int Number) {
    // A negative number means there is none: -1 gives an empty text, which the fallback text then
    // leaves out.
    return Number < 0 ? std::string() : std::to_string(Number);
}
} // namespace

TLText MakeLTextFull(const std::string& Key, int Number, const std::string& Param1,
                     const std::string& Param2) {
    return TLText{Key, NumberText(Number), Param1, Param2};
}

TLText MakeLTextParams(const std::string& Key, const std::string& Param1,
                       const std::string& Param2) {
    return TLText{Key, std::string(), Param1, Param2};
}

TLText MakeLTextNumber(const std::string& Key, int Number) {
    return TLText{Key, NumberText(Number), std::string(), std::string()};
}

TLText MakeLTextKey(const std::string& Key) {
    return TLText{Key, {}, {}, {}};
}

TLText CopyLTextWithKey(const TLText& LText, const std::string& Key) {
    TLText Result = LText;
    Result.Key = Key;
    return Result;
}

void SetActiveTranslator(ILabelTranslator* Translator) {
    gTranslator.store(Translator);
}

ILabelTranslator* ActiveTranslator() {
    return gTranslator.load();
}

std::string KeyWithParameters(const TLText& LText) {
    std::string S = LText.Key;
    std::string Params;
    // Number comes first and empty fields are skipped. For example, key "k" with Number "3",
    // Param1 empty and Param2 "x" gives "k (3, x)".
    for (const std::string* P : {&LText.Number, &LText.Param1, &LText.Param2}) {
        if (P->empty())
            continue;
        if (!Params.empty())
            Params += ", ";
        Params += *P;
    }
    if (!Params.empty())
        S += " (" + Params + ")";
    return S;
}

std::string TranslateLText(const TLText& LText, int Flags) {
    if (ILabelTranslator* T = ActiveTranslator())
        return T->TranslateText(LText, Flags);
    return KeyWithParameters(LText);
}

std::string TranslateKey(const std::string& Key, int Flags) {
    if (ILabelTranslator* T = ActiveTranslator())
        return T->Translate(Key, Flags);
    return Key;
}
