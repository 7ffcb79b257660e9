// What the program answers to its command line: with no arguments it opens the keypad; it also
// knows --help and --version, and refuses anything else, as a program of its platforms does.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovik {

struct CommandLineAnswer {
    int exitStatus = 0;
    std::string output;  // for standard output
    std::string error;   // for standard error
};

// The program's arguments, its name left out.
std::vector<std::string_view> argumentsOf(int argc, const char* const* argv);

// No answer: open the keypad. An answer needs no display: the program prints it and ends.
std::optional<CommandLineAnswer> answerCommandLine(std::span<const std::string_view> arguments);

// Writes the answer to standard output and standard error; gives its exit status.
int printAnswer(const CommandLineAnswer& answer);

}  // namespace tovik
