// Reading the receiver's log: one event per line, in the order the window got them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tovik::testing {

struct LogLine {
    enum class Kind {
        Ready,
        KeyDown,
        KeyUp,
        SysKeyDown,
        SysKeyUp,
        Char,
        SetFocus,
        KillFocus,
        Activate,
        Unknown,
    };
    Kind kind = Kind::Unknown;
    unsigned value = 0;  // the virtual key, the UTF-16 code or the activation state
    std::string text;    // the character of a WM_CHAR as UTF-8, empty for control characters
    std::string raw;     // the line as written
};

LogLine parseLogLine(const std::string& line);

// Every complete (newline-terminated) line written so far; a missing file has none.
std::vector<LogLine> readLog(const std::filesystem::path& path);

}  // namespace tovik::testing
