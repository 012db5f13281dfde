#pragma once
// The program's own words for the messages of a command-line tool: the translation file in the
// program folder, when it is there, is the active translator while the object lives. Without
// it the messages fall back to their keys and parameters.

#include <filesystem>
#include <string>

#include "model/LText.h"
#include "model/Settings.h"
#include "model/TextManager.h"

class TToolTexts {
public:
    TToolTexts() {
        const std::string Texts = GetProgramFolder() + "default.lng";
        if (!std::filesystem::exists(Texts))
            return;
        FTranslator.LoadFile(Texts);
        SetActiveTranslator(&FTranslator);
    }
    ~TToolTexts() { SetActiveTranslator(nullptr); }
    TToolTexts(const TToolTexts&) = delete;
    TToolTexts& operator=(const TToolTexts&) = delete;

private:
    TTextManager FTranslator;
};
