// kvt-inspect FILE: the tournament file's counts, standings, player and team tables as plain
// text, one record a line.

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "fileformat/TournamentFile.h"
#include "model/LText.h"
#include "model/Settings.h"
#include "model/TextManager.h"
#include "model/Tournament.h"
#include "tools/Inspect.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool FreeDocumentAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool FreeDocumentAtExit = true;
#else
constexpr bool FreeDocumentAtExit = false;
#endif
#else
constexpr bool FreeDocumentAtExit = false;
#endif

} // namespace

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
        std::unique_ptr<TTournament> Loaded;
        const int Status = RunInspect(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                      std::cerr, &Loaded);
        // Taking a large document apart object by object costs more than the rest of a small
        // run; the process's end frees it at once. A leak checker is told otherwise.
        if (!FreeDocumentAtExit)
            (void)Loaded.release();
        Loaded.reset();
        SetTournamentFileFormat(nullptr);
        SetActiveTranslator(nullptr);
        return Status;
    } catch (const std::exception& E) {
        std::cerr << "kvt-inspect: " << E.what() << '\n';
        return 1;
    }
}
