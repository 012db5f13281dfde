// kvt-inspect FILE: the tournament file's counts, standings, player and team tables as plain
// text, one record a line.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "fileformat/TournamentFile.h"
#include "model/LText.h"
#include "model/Settings.h"
#include "model/TextManager.h"
#include "tools/Inspect.h"

int main(int argc, char** argv) {
    try {
        // The loader's messages in the program's own words when its translation file is there;
        // without it they fall back to their keys and parameters.
        const std::string Texts = GetProgramFolder() + "default.lng";
        TTextManager Translator;
        if (std::filesystem::exists(Texts)) {
            Translator.LoadFile(Texts);
            SetActiveTranslator(&Translator);
        }
        TKVTTournamentFileFormat Format;
        SetTournamentFileFormat(&Format);
        const int Status =
            RunInspect(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
        SetTournamentFileFormat(nullptr);
        SetActiveTranslator(nullptr);
        return Status;
    } catch (const std::exception& E) {
        std::cerr << "kvt-inspect: " << E.what() << '\n';
        return 1;
    }
}
