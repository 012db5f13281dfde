// kvt-make-demo: writes a fictional tournament file, the same one for the same options.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/DemoTournament.h"

int main(int argc, char** argv) {
    try {
        std::string FileName;
        const TDemoOptions Options =
            ParseDemoArguments(std::vector<std::string>(argv + 1, argv + argc), FileName);
        WriteDemoTournament(Options, FileName);
        return 0;
    } catch (const std::invalid_argument& E) {
        std::cerr << "kvt-make-demo: " << E.what() << "\n"
                  << "usage: kvt-make-demo [--teams N] [--seasons S] [--seed X] [--no-cup] "
                     "--out FILE\n";
        return 2;
    } catch (const std::exception& E) {
        std::cerr << "kvt-make-demo: " << E.what() << "\n";
        return 1;
    }
}
