/*
 * Turns the compiled-in fixture text into a list of expected keys, and writes key events in the
 * fixture's own notation for comparison. The first call of expectedKeys parses everything;
 * parseAll skips blank and # lines and gives each other line to parseLine.
 */
#include "support/key_fixture.hpp"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace tovik::testing {

extern const char* const kKeySequencesText;

namespace {

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    const auto last = s.find_last_not_of(' ');
    return first == std::string::npos ? std::string{} : s.substr(first, last - first + 1);
}

ExpectedKey parseLine(const std::string& line) {
    const auto bar1 = line.find(" | ");
    // If bar1 is npos the sum wraps round and the search still runs; the check below then rejects
    // the line on bar1 alone.
    const auto bar2 = line.find(" | ", bar1 + 3);
    if (bar1 == std::string::npos || bar2 == std::string::npos) {
        throw std::runtime_error("bad fixture line: " + line);
    }
    ExpectedKey key;
    std::istringstream head(line.substr(0, bar1));
    head >> key.group >> key.index >> key.caption;
    std::istringstream events(line.substr(bar1 + 3, bar2 - bar1 - 3));
    for (std::string word; events >> word;) {
        // "53d" becomes code 0x53 pressed; a third character other than d means released, and a
        // word of two characters makes at() throw.
        const auto code = static_cast<VirtualKey>(std::stoi(word.substr(0, 2), nullptr, 16));
        key.events.push_back({code, word.at(2) == 'd'});
    }
    key.arrives = trim(line.substr(bar2 + 3));
    return key;
}

std::vector<ExpectedKey> parseAll() {
    std::vector<ExpectedKey> keys;
    std::istringstream text(kKeySequencesText);
    for (std::string line; std::getline(text, line);) {
        // trim removes spaces only, so a carriage return left here would end up in arrives.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        keys.push_back(parseLine(line));
    }
    return keys;
}

}  // namespace

const std::vector<ExpectedKey>& expectedKeys() {
    // Parsed once and kept, so the returned reference stays valid; if parsing throws, the next
    // call tries again.
    static const std::vector<ExpectedKey> keys = parseAll();
    return keys;
}

std::string describe(const std::vector<KeyEvent>& events) {
    std::string out;
    for (const KeyEvent& e : events) {
        char word[8];
        std::snprintf(word, sizeof word, "%02X%c", e.key, e.down ? 'd' : 'u');
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

std::string asKeystrokeText(const std::string& arrives) {
    if (arrives == "{Return}") return "\r";
    if (arrives == "{BackSpace}") return "\b";
    return arrives;
}

}  // namespace tovik::testing
