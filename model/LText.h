#pragma once
// A label key carried with its number and parameters until it is shown, so that
// exceptions, inspector messages and captions are translated only then.

#include <string>

struct TLText {
    std::string Key;    // a label key, or a caption made of several keys and other characters
    std::string Number; // decimal text of a number, empty when the text has none
    std::string Param1;
    std::string Param2;
};

// A negative Number gives an empty Number text.
TLText MakeLTextFull(const std::string& Key, int Number, const std::string& Param1,
                     const std::string& Param2);
TLText MakeLTextParams(const std::string& Key, const std::string& Param1,
                       const std::string& Param2 = std::string());
TLText MakeLTextNumber(const std::string& Key, int Number);
TLText MakeLTextKey(const std::string& Key);
TLText CopyLTextWithKey(const TLText& LText, const std::string& Key);
// What a text without translation shows: the key, then its number and parameters that are not
// empty, as "msgCannotWriteFile (/x/kvt.ini, No such file or directory)".
std::string KeyWithParameters(const TLText& LText);

// Flags of every translating operation.
constexpr int tfRemoveHotKeys = 1;  // bit 0: remove "&" hot-key marks
constexpr int tfShowKeyIfEmpty = 2; // bit 1: a key without text shows the key itself
constexpr int tfMessage = tfRemoveHotKeys | tfShowKeyIfEmpty;

// What the model needs of the label text manager. The text manager registers itself as the
// active translator; until one exists (tests, failures early in start-up) texts fall back to
// the key with its parameters.
class ILabelTranslator {
public:
    virtual ~ILabelTranslator() = default;
    virtual std::string TranslateText(const TLText& LText, int Flags) = 0;
    virtual std::string Translate(const std::string& Text, int Flags) = 0;
};

void SetActiveTranslator(ILabelTranslator* Translator);
ILabelTranslator* ActiveTranslator();

// Translation through the active translator, or the fallback form without one.
std::string TranslateLText(const TLText& LText, int Flags = tfMessage);
std::string TranslateKey(const std::string& Key, int Flags = tfMessage);
