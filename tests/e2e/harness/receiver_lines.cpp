/*
 * Keeps the command line as views into argv, which must outlive them, and builds log lines as
 * strings without printing them. A key line's text goes through the escaping, so a quote, a
 * newline or a byte beyond ASCII in it cannot break the one-line format.
 */
#include "receiver_lines.hpp"

#include <algorithm>
#include <cstdio>

namespace tovik::testing {

ReceiverArguments::ReceiverArguments(int argc, char** argv) : words_(argv + 1, argv + argc) {}

bool ReceiverArguments::has(std::string_view word) const {
    return std::ranges::find(words_, word) != words_.end();
}

std::optional<std::string> ReceiverArguments::value(std::string_view option) const {
    std::optional<std::string> value;
    // Scans to the end, so the last value of a repeated option wins; an option standing as the
    // last word has none.
    for (std::size_t i = 0; i + 1 < words_.size(); ++i) {
        if (words_[i] == option) value = std::string(words_[++i]);
    }
    return value;
}

std::string escapedText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, byte 0xC3 would otherwise widen to a negative number and not
        // format as \xC3.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

std::string keyLine(bool pressed, unsigned keycode, unsigned state, std::string_view keysym,
                    std::string_view text) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " keycode=%u state=0x%X keysym=", keycode, state);
    return std::string(pressed ? "KeyPress" : "KeyRelease") + numbers + std::string(keysym) +
           " text=\"" + escapedText(text) + "\"";
}

std::string buttonLine(bool pressed, unsigned button, int x, int y) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " button=%u x=%d y=%d", button, x, y);
    return std::string(pressed ? "ButtonPress" : "ButtonRelease") + numbers;
}

}  // namespace tovik::testing
