// What every test receiver (the X11, Wayland and GTK stand-ins for the application the keypad
// types into) shares: its command line, and the lines of its log in one format
// (../x11/README.md), each flushed as it is written so that a test reading the log sees the
// event as it happens.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::testing {

// The receiver's options: --NAME VALUE and --NAME alone.
class ReceiverArguments {
public:
    ReceiverArguments(int argc, char** argv);

    // Whether the word stands on the command line.
    [[nodiscard]] bool has(std::string_view word) const;
    // The word after the option, where it has one.
    [[nodiscard]] std::optional<std::string> value(std::string_view option) const;

private:
    std::vector<std::string_view> words_;
};

// Printable ASCII as it is, everything else (and the quote and backslash) as \xHH.
std::string escapedText(std::string_view text);

// One line of the log, on standard output, flushed: a text as it is, or printf's format and
// arguments.
inline void logLine(const char* text) {
    std::puts(text);
    std::fflush(stdout);
}
template <typename... Args>
void logLine(const char* format, Args... args) {
    std::printf(format, args...);
    std::putchar('\n');
    std::fflush(stdout);
}

// "KeyPress keycode=38 state=0x0 keysym=a text=\"a\"" (KeyRelease when not pressed).
std::string keyLine(bool pressed, unsigned keycode, unsigned state, std::string_view keysym,
                    std::string_view text);

// "ButtonPress button=1 x=12 y=30" (ButtonRelease when not pressed), X's button numbers.
std::string buttonLine(bool pressed, unsigned button, int x, int y);

}  // namespace tovik::testing
