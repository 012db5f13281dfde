#pragma once
// A fictional tournament made through the model's own operations: the data the README starts
// on and the yardstick the benchmarks measure. Everything follows from the seed.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class TTournament;

struct TDemoOptions {
    int Teams = 20;
    int Seasons = 1;
    std::uint32_t Seed = 1;
    bool Cup = true; // a knockout cup beside each season's league
};

// Reads "--teams N --seasons S --seed X --out FILE --no-cup"; raises std::invalid_argument
// for anything else or a value out of range. FileName receives the "--out" value.
TDemoOptions ParseDemoArguments(const std::vector<std::string>& Args, std::string& FileName);

// Fills the empty tournament with the generated league seasons and cups.
void MakeDemoTournament(TTournament& Tournament, const TDemoOptions& Options);

// Makes the tournament and writes it with the newest file writer.
void WriteDemoTournament(const TDemoOptions& Options, const std::string& FileName);

// The command line of kvt-make-demo: writes the file and answers 0; --help writes the usage to
// Out and answers 0; wrong arguments write one line to Err and answer 2, a failed save the
// message in the program's own words and 1.
int RunMakeDemo(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);
