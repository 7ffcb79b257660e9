/*
 * Turns the arguments into either no answer, on which the keypad opens, or a complete one: text
 * for each stream and an exit status. argumentsOf gives views of argv, answerCommandLine decides
 * on them without writing anything, and printAnswer does the writing, so a caller may also send
 * the same answer elsewhere.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <cstdio>

namespace tovik {
namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kHelp =
    "Usage: tovik [--help | --version]\n"
    "\n"
    "A floating keypad that types digits, operators and spreadsheet function names\n"
    "into whichever application has the keyboard focus, without taking the focus.\n"
    "With no option it opens at the right edge of the primary monitor; drag it by\n"
    "the background of a key panel, close it with its \"X\" key.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n";

bool isHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }
bool isVersion(std::string_view argument) { return argument == "--version" || argument == "-V"; }

// An empty argument does not start with '-', so it is refused as an unexpected argument ''.
CommandLineAnswer refusal(std::string_view argument) {
    const std::string_view what =
        argument.starts_with('-') ? "unknown option" : "unexpected argument";
    return {
        kUsageError,
        {},
        "tovik: " + std::string(what) + " '" + std::string(argument) + "' (try 'tovik --help')\n"};
}

}  // namespace

// The views point into argv and copy no text, so argv must outlive them. An argc of 0 or 1 gives
// an empty list.
std::vector<std::string_view> argumentsOf(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

// Every argument is checked before any is acted on, so a mistyped one never goes unnoticed
// behind --help; of the options, the first one given answers.
std::optional<CommandLineAnswer> answerCommandLine(std::span<const std::string_view> arguments) {
    const auto unknown = std::ranges::find_if(
        arguments, [](std::string_view a) { return !isHelp(a) && !isVersion(a); });
    if (unknown != arguments.end()) return refusal(*unknown);
    // Must come before front() below, which an empty list does not have.
    if (arguments.empty()) return std::nullopt;
    if (isHelp(arguments.front())) return CommandLineAnswer{0, std::string(kHelp), {}};
    // Unknown arguments were refused above, so what is not help here is version.
    return CommandLineAnswer{0, "tovik " TOVIK_VERSION "\n", {}};
}

int printAnswer(const CommandLineAnswer& answer) {
    std::fputs(answer.output.c_str(), stdout);
    std::fputs(answer.error.c_str(), stderr);
    return answer.exitStatus;
}

}  // namespace tovik
