// kvt-inspect FILE: the tournament file's counts, standings, player and team tables as plain
// text, one record a line. kvt-inspect --search-teams PREFIXES FOLDER [WORKERS]: a team search
// over the folder, for timing it as a whole process.

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "fileformat/TournamentFile.h"
#include "model/Sanitizers.h"
#include "model/Tournament.h"
#include "tools/Inspect.h"
#include "tools/ToolTexts.h"

namespace {

constexpr bool FreeDocumentAtExit = AddressSanitized;

} // namespace

int main(int argc, char** argv) {
    try {
        TToolTexts Texts;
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
        return Status;
    } catch (const std::exception& E) {
        std::cerr << "kvt-inspect: " << E.what() << '\n';
        return 1;
    }
}
