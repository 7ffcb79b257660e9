/*
 * Keeps one token as a line of text in a file under the user's state directory and hands it back
 * on a later run. The path comes from the environment, and an empty path turns both loading and
 * saving into no-ops. Loading cuts the contents at the first newline and checks the rest as UTF-8,
 * so a damaged file yields an empty token instead of a bad string. Failures are never returned to
 * the caller: they go to stderr through one flag that loading and saving share.
 */
#include "platform/linux/restore_token.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/linux/private_file.hpp"

namespace tovik::desktop {
namespace {

// Far beyond any token a portal hands out (a UUID is 36 bytes).
constexpr std::size_t kLargestToken = 4096;

// A relative or empty value counts as unset, so the file's place never depends on the working
// directory.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value == '/' ? value : nullptr;
}

// Every byte within a well-formed UTF-8 sequence, none NUL (the portal's strings cannot hold
// what is not).
bool validUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead == 0) return false;
        if (lead < 0x80) {
            length = 1, point = lead;
        } else if ((lead & 0xE0U) == 0xC0) {
            length = 2, point = lead & 0x1FU;
        } else if ((lead & 0xF0U) == 0xE0) {
            length = 3, point = lead & 0x0FU;
        } else if ((lead & 0xF8U) == 0xF0) {
            length = 4, point = lead & 0x07U;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        if (at + length > text.size()) return false;
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if ((byte & 0xC0U) != 0x80) return false;
            point = (point << 6U) | (byte & 0x3FU);
        }
        // Smallest code point that needs each length, indexed by length. The bytes C0 AF decode to
        // 0x2F, below 0x80 for two bytes, so this overlong form is rejected; ED A0 80 gives
        // 0xD800, a surrogate, and fails too.
        constexpr std::array<std::uint32_t, 5> kShortest{0, 0, 0x80, 0x800, 0x10000};
        if (point < kShortest.at(length) || point > 0x10FFFF ||
            (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        at += length;
    }
    return true;
}

// The token's line of a file's contents; empty, with why, where it is not UTF-8 text.
std::string tokenOf(std::string text, std::string& why) {
    // Drops the newline that save() appends, and anything after it.
    if (const std::size_t end = text.find('\n'); end != std::string::npos) text.resize(end);
    if (validUtf8(text)) return text;
    why = "not UTF-8 text";
    return {};
}

}  // namespace

std::filesystem::path restoreTokenPath() {
    std::filesystem::path state;
    if (const char* home = environment("XDG_STATE_HOME")) {
        state = home;
    } else if (const char* user = environment("HOME")) {
        state = std::filesystem::path(user) / ".local" / "state";
    } else {
        return {};
    }
    return state / "tovik" / "portal-restore-token";
}

void RestoreTokenFile::tell(const char* what, const std::string& why) {
    // A complaint from load() also silences a later one from save() on the same object.
    if (told_) return;
    told_ = true;
    std::fprintf(stderr, "tovik: %s the desktop's restore token in %s: %s\n", what, file_.c_str(),
                 why.c_str());
}

std::string RestoreTokenFile::load() {
    if (file_.empty()) return {};
    PrivateRead read = readPrivateFile(file_.string(), kLargestToken, "larger than a token");
    if (read.trouble) tell(read.trouble->what, read.trouble->why);
    if (!read.contents) return {};
    std::string why;
    std::string token = tokenOf(std::move(*read.contents), why);
    if (!why.empty()) tell("ignoring", why);
    return token;
}

void RestoreTokenFile::save(const std::string& token) {
    if (file_.empty()) return;
    if (token.empty()) {
        // A file that is already absent is the wanted result, so ENOENT is not reported.
        if (::unlink(file_.c_str()) != 0 && errno != ENOENT)
            tell("cannot remove", std::strerror(errno));
        return;
    }
    if (const auto why = writePrivateFile(file_.string(), token + "\n", true))
        tell("cannot keep", *why);
}

}  // namespace tovik::desktop
