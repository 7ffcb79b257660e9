// Reading the receiver's log (README.md) while it grows, with bounded waits.
#pragma once

#include <X11/X.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tovik::testing {

struct LoggedKey {
    bool press;
    unsigned keycode;
    unsigned state;
    std::string keysym;
    std::string text;  // unescaped
};

// The key event a line logs, if it logs one.
std::optional<LoggedKey> parseKeyLine(const std::string& line);

// What a key event types: its text, {keysym} for a control character or a key with no text,
// nothing for a modifier.
std::string typedBy(const LoggedKey& key);

class ReceiverLog {
public:
    explicit ReceiverLog(std::string path) : path_(std::move(path)) {}

    // The next complete line, waiting for it until the deadline.
    std::optional<std::string> nextLine(std::chrono::steady_clock::time_point deadline);

    // Skips to the "ready" line and gives the receiver's window.
    std::optional<Window> waitReady(std::chrono::steady_clock::time_point deadline);

    // Skips everything logged so far: what earlier drivers made the receiver log.
    void skipToEnd();

private:
    std::string path_;
    std::ifstream file_;
    std::string partial_;
};

}  // namespace tovik::testing
