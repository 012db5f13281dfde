// kvt-inspect FILE: the tournament file's counts, standings, player and team tables as plain
// text, one record a line.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "fileformat/TournamentFile.h"
#include "tools/Inspect.h"
#include "tools/ToolTexts.h"

int main(int argc, char** argv) {
    try {
        TToolTexts Texts;
        TKVTTournamentFileFormat Format;
        SetTournamentFileFormat(&Format);
        const int Status =
            RunInspect(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
        SetTournamentFileFormat(nullptr);
        return Status;
    } catch (const std::exception& E) {
        std::cerr << "kvt-inspect: " << E.what() << '\n';
        return 1;
    }
}
