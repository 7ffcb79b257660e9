/*
 * Turns the receiver's growing log file into complete lines and those lines into key events.
 * ReceiverLog polls the file and joins fragments until a newline arrives; waitReady reads through
 * the same nextLine, so the lines it passes are consumed. parseKeyLine and typedBy are stateless
 * and work on one line at a time.
 */
#include "receiver_log.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace tovik::testing {
namespace {

std::string field(const std::string& line, const std::string& name) {
    // The leading space keeps a name from matching the tail of a longer one.
    const auto start = line.find(" " + name + "=");
    if (start == std::string::npos) return {};
    const auto value = start + name.size() + 2;
    // For the last field find gives npos, and substr clamps the huge count to the line's end.
    return line.substr(value, line.find(' ', value) - value);
}

std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs all four characters of an escape: \x0D becomes the single byte 13.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::optional<LoggedKey> parseKeyLine(const std::string& line) {
    const bool press = line.starts_with("KeyPress ");
    if (!press && !line.starts_with("KeyRelease ")) return std::nullopt;
    const auto quote = line.find("text=\"");
    if (quote == std::string::npos || line.back() != '"') return std::nullopt;
    // Cut by position, since the text may hold spaces: text="a" at 50 in a 58-character line
    // leaves 58 - 50 - 7 = 1 character.
    const std::string_view text{line.data() + quote + 6, line.size() - quote - 7};
    return LoggedKey{press, static_cast<unsigned>(std::stoul(field(line, "keycode"))),
                     static_cast<unsigned>(std::stoul(field(line, "state"), nullptr, 16)),
                     field(line, "keysym"), unescape(text)};
}

std::string typedBy(const LoggedKey& key) {
    if (IsModifierKey(XStringToKeysym(key.keysym.c_str()))) return {};
    // The unsigned cast keeps UTF-8 bytes from 0x80 up from counting as control characters.
    const bool control = key.text.empty() || static_cast<unsigned char>(key.text.front()) < 0x20 ||
                         key.text == "\x7F";
    return control ? "{" + key.keysym + "}" : key.text;
}

std::optional<std::string> ReceiverLog::nextLine(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (!file_.is_open()) file_.open(path_);
        if (file_.is_open()) {
            std::string chunk;
            if (std::getline(file_, chunk)) {
                // End of file here means getline stopped before finding a newline.
                if (!file_.eof()) {
                    std::string line = partial_ + chunk;
                    partial_.clear();
                    return line;
                }
                partial_ += chunk;  // the writer is mid-line
            }
            // Without clearing the end-of-file state, later reads would fail even after the file
            // has grown.
            file_.clear();
        }
        // Checked after reading, so a line already complete is returned even past the deadline.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // polling a growing file
    }
}

std::optional<Window> ReceiverLog::waitReady(std::chrono::steady_clock::time_point deadline) {
    while (const auto line = nextLine(deadline)) {
        if (line->starts_with("ready ")) {
            return static_cast<Window>(std::strtoul(field(*line, "window").c_str(), nullptr, 16));
        }
    }
    return std::nullopt;
}

void ReceiverLog::skipToEnd() {
    file_.clear();
    file_.seekg(0, std::ios::end);
    // A kept fragment would otherwise be put before the next line read.
    partial_.clear();
}

}  // namespace tovik::testing
