// kvt-make-demo: writes a fictional tournament file, the same one for the same options.

#include <iostream>
#include <string>
#include <vector>

#include "tools/DemoTournament.h"

int main(int argc, char** argv) {
    return RunMakeDemo(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
