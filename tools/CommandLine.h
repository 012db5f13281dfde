#pragma once
// The first answer of every command-line tool to its arguments, before it reads or writes
// anything: --help (or -h) prints the usage on standard output and ends the run with 0; an
// option the tool does not know ends it with 2 and one line on the error output. So a mistyped
// option is never taken for a file or a folder and filled with output.

#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct TToolOption {
    std::string Name;        // "--teams"
    bool TakesValue = false; // the next argument is its value, whatever it starts with
};

struct TToolUsage {
    std::string Tool;                 // "kvt-inspect"
    std::string Usage;                // the whole text --help prints, lines ended by '\n'
    std::vector<TToolOption> Options; // every option the tool reads itself
};

inline bool IsHelpOption(const std::string& Arg) {
    return Arg == "--help" || Arg == "-h";
}

// Nothing when the arguments are the tool's own to read; else the exit code of a run that has
// already answered.
inline std::optional<int> AnswerHelpOrUnknownOption(const std::vector<std::string>& Args,
                                                    const TToolUsage& Usage, std::ostream& Out,
                                                    std::ostream& Err) {
    for (const std::string& Arg : Args)
        if (IsHelpOption(Arg)) {
            Out << Usage.Usage;
            return 0;
        }
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const std::string& Arg = Args[I];
        if (Arg.size() < 2 || Arg[0] != '-')
            continue;
        const TToolOption* Known = nullptr;
        for (const TToolOption& O : Usage.Options)
            if (O.Name == Arg)
                Known = &O;
        if (!Known) {
            Err << Usage.Tool << ": unknown option \"" << Arg << "\" (" << Usage.Tool
                << " --help shows the usage)\n";
            return 2;
        }
        if (Known->TakesValue)
            ++I;
    }
    return std::nullopt;
}

// The same for a program's own command line, answering on standard output and error.
inline std::optional<int> AnswerHelpOrUnknownOption(int argc, char** argv,
                                                    const TToolUsage& Usage) {
    return AnswerHelpOrUnknownOption(std::vector<std::string>(argv + 1, argv + argc), Usage,
                                     std::cout, std::cerr);
}
