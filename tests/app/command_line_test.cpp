// What the program answers to each command line, without a display: the keypad opens only when
// there are no arguments; --help and --version answer on standard output and end with 0; any
// other argument is refused in one line on standard error, with status 2.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace tovik {
namespace {

// Hands argument lists to answerCommandLine and checks the optional answer that comes back: an
// empty one opens the keypad, a filled one carries an exit status and the text for each stream.
// Help is recognised by its fixed parts through isHelp, the version by a pattern, and refusals by
// their exact text. The last test covers argumentsOf, which turns argc and argv into such a list.
std::optional<CommandLineAnswer> answerTo(const std::vector<std::string_view>& arguments) {
    return answerCommandLine(arguments);
}

// Pins the usage line, the start of both option lines and the closing newline, so the descriptions
// can be reworded freely. It also covers status and standard error, which the help cases therefore
// don't check again.
bool isHelp(const CommandLineAnswer& answer) {
    return answer.exitStatus == 0 && answer.error.empty() &&
           answer.output.starts_with("Usage: tovik [--help | --version]\n") &&
           answer.output.find("  -h, --help ") != std::string::npos &&
           answer.output.find("  -V, --version ") != std::string::npos &&
           answer.output.ends_with("\n");
}

TEST(CommandLine, NoArgumentsOpenTheKeypad) { EXPECT_FALSE(answerTo({}).has_value()); }

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    struct Case {
        std::vector<std::string_view> arguments;
        bool help;  // else the version
    };
    const std::array cases{
        Case{{"--help"}, true},
        Case{{"-h"}, true},
        Case{{"--version"}, false},
        Case{{"-V"}, false},
        Case{{"--help", "--version"}, true},  // the first option given answers
        Case{{"-V", "-h"}, false},
        Case{{"-h", "-h"}, true},
    };
    for (const Case& c : cases) {
        const auto answer = answerTo(c.arguments);
        // Stops the test before an empty answer is dereferenced; front() relies on each case
        // having at least one argument.
        ASSERT_TRUE(answer.has_value()) << c.arguments.front();
        if (c.help) {
            EXPECT_TRUE(isHelp(*answer)) << c.arguments.front() << ":\n" << answer->output;
        } else {
            EXPECT_EQ(answer->exitStatus, 0);
            // regex_match has to cover the whole output, so a two-part version or a second line
            // fails.
            EXPECT_TRUE(
                std::regex_match(answer->output, std::regex("tovik [0-9]+\\.[0-9]+\\.[0-9]+\n")))
                << answer->output;
            EXPECT_EQ(answer->error, "");
        }
    }
}

TEST(CommandLine, HelpLinesFitATerminal) {
    const std::string help = answerTo({"--help"})->output;
    std::size_t start = 0;
    // Measures each line without its newline: "ab\ncd\n" gives 2 - 0 and then 5 - 3, and the
    // search from 6 ends the loop.
    for (std::size_t end = help.find('\n'); end != std::string::npos;
         start = end + 1, end = help.find('\n', start))
        EXPECT_LE(end - start, 80U) << help.substr(start, end - start);
}

// Every argument is looked at before any answers, so a mistyped one behind --help is refused.
TEST(CommandLine, AnythingElseIsRefusedInOneLineWithStatusTwo) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view error;
    };
    // A leading dash, even alone, makes an argument an option; the rest, the empty one included,
    // are unexpected arguments. Names match exactly, so -hV is not split into two options.
    const std::array cases{
        Case{{"--bogus"}, "tovik: unknown option '--bogus' (try 'tovik --help')\n"},
        Case{{"-x"}, "tovik: unknown option '-x' (try 'tovik --help')\n"},
        Case{{"-hV"}, "tovik: unknown option '-hV' (try 'tovik --help')\n"},
        Case{{"--help=all"}, "tovik: unknown option '--help=all' (try 'tovik --help')\n"},
        Case{{"--HELP"}, "tovik: unknown option '--HELP' (try 'tovik --help')\n"},
        Case{{"-"}, "tovik: unknown option '-' (try 'tovik --help')\n"},
        Case{{"--"}, "tovik: unknown option '--' (try 'tovik --help')\n"},
        Case{{"sheet.ods"}, "tovik: unexpected argument 'sheet.ods' (try 'tovik --help')\n"},
        Case{{""}, "tovik: unexpected argument '' (try 'tovik --help')\n"},
        Case{{"--help", "--bogus"}, "tovik: unknown option '--bogus' (try 'tovik --help')\n"},
        Case{{"-V", "extra"}, "tovik: unexpected argument 'extra' (try 'tovik --help')\n"},
    };
    for (const Case& c : cases) {
        const auto answer = answerTo(c.arguments);
        ASSERT_TRUE(answer.has_value()) << c.error;
        EXPECT_EQ(answer->exitStatus, 2) << c.error;
        EXPECT_EQ(answer->output, "") << c.error;
        EXPECT_EQ(answer->error, c.error);
    }
}

TEST(CommandLine, ArgumentsLeaveOutTheProgramsName) {
    // The array has no null pointer at its end, so argumentsOf has to go by the count: 3 gives two
    // arguments, 1 gives none though more entries follow.
    const std::array<const char*, 3> argv{"/usr/bin/tovik", "--help", "x"};
    EXPECT_EQ(argumentsOf(3, argv.data()), (std::vector<std::string_view>{"--help", "x"}));
    EXPECT_TRUE(argumentsOf(1, argv.data()).empty());
}

}  // namespace
}  // namespace tovik
