/*
 * Turns the receiver's log back into typed records for the tests. readLog takes the whole file and
 * cuts it at newlines, and parseLogLine reads each piece: the first word selects the kind, and the
 * kind decides which field must hold a number. A line whose required number is absent or malformed
 * is kept as Unknown with its raw text, so it can still be reported. Nothing is remembered between
 * calls, so a growing log can be read again from the start.
 */
#include "e2e/wine/receiver/receiver_log.hpp"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace tovik::testing {
namespace {

using Kind = LogLine::Kind;

constexpr std::array<std::pair<std::string_view, Kind>, 9> kMessages{{
    {"ready", Kind::Ready},
    {"WM_KEYDOWN", Kind::KeyDown},
    {"WM_KEYUP", Kind::KeyUp},
    {"WM_SYSKEYDOWN", Kind::SysKeyDown},
    {"WM_SYSKEYUP", Kind::SysKeyUp},
    {"WM_CHAR", Kind::Char},
    {"WM_SETFOCUS", Kind::SetFocus},
    {"WM_KILLFOCUS", Kind::KillFocus},
    {"WM_ACTIVATE", Kind::Activate},
}};

// The value of "name=" in the line, or nothing; it ends at the next space.
std::string field(const std::string& line, std::string_view name) {
    // The leading space makes the name match only at the start of a field, not at the end of a
    // longer name.
    std::string key(" ");
    key.append(name).append("=");
    const auto at = line.find(key);
    if (at == std::string::npos) return {};
    const auto begin = at + key.size();
    // For the last field find gives npos, and substr cuts the oversized length at the end of the
    // line: "WM_KEYDOWN vk=41" yields "41".
    return line.substr(begin, line.find(' ', begin) - begin);
}

// A number field; a line without it (or with garbage in it) is not one the receiver writes.
std::optional<unsigned> numberField(const std::string& line, std::string_view name, int base) {
    const std::string digits = field(line, name);
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // from_chars stops quietly at the first character that is no digit, so "4G" would pass as 4
    // without the comparison of end.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

LogLine parseLogLine(const std::string& line) {
    LogLine parsed;
    parsed.raw = line;
    const std::string_view word = std::string_view(line).substr(0, line.find(' '));
    for (const auto& [name, kind] : kMessages) {
        if (word == name) parsed.kind = kind;
    }
    // Starts as 0, not empty, so that kinds without a number are not turned into Unknown below.
    std::optional<unsigned> value = 0;
    switch (parsed.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
        case Kind::SysKeyDown:
        case Kind::SysKeyUp: value = numberField(line, "vk", 16); break;
        case Kind::Char: {
            value = numberField(line, "code", 16);
            // The character may itself be a space: take everything behind "text=".
            const auto at = line.find(" text=");
            if (at != std::string::npos) parsed.text = line.substr(at + 6);
            break;
        }
        case Kind::Activate: value = numberField(line, "state", 10); break;
        default: break;
    }
    if (!value) parsed.kind = Kind::Unknown;
    parsed.value = value.value_or(0);
    return parsed;
}

std::vector<LogLine> readLog(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file), {}};
    std::vector<LogLine> lines;
    std::size_t begin = 0;
    // Text after the last newline is left out: the receiver may still be writing, and a later read
    // finds that line complete. A file that cannot be opened gives an empty list.
    for (auto end = content.find('\n'); end != std::string::npos;
         begin = end + 1, end = content.find('\n', begin)) {
        lines.push_back(parseLogLine(content.substr(begin, end - begin)));
    }
    return lines;
}

}  // namespace tovik::testing
