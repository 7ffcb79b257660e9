#include "platform/linux/restore_token.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace tovik::desktop {
namespace {

// Far beyond any token a portal hands out (a UUID is 36 bytes).
constexpr std::size_t kLargestToken = 4096;

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value == '/' ? value : nullptr;
}

// Each missing folder on the way is made for the user alone.
int makeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) return 0;
    }
}

bool writeWhole(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t now = ::write(descriptor, text.data(), text.size());
        if (now < 0 && errno == EINTR) continue;
        if (now <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(now));
    }
    return true;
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
        if (at + length > text.size()) return false;
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if ((byte & 0xC0U) != 0x80) return false;
            point = (point << 6U) | (byte & 0x3FU);
        }
        constexpr std::array<std::uint32_t, 5> kShortest{0, 0, 0x80, 0x800, 0x10000};
        if (point < kShortest.at(length) || point > 0x10FFFF ||
            (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        at += length;
    }
    return true;
}

// The whole file behind descriptor, or why it is not a token's.
std::string readToken(int descriptor, std::string& why) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        why = std::strerror(errno);
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        why = "not a regular file";
    } else if (status.st_uid != ::geteuid()) {
        why = "the file is another user's";
    } else if (static_cast<std::size_t>(status.st_size) > kLargestToken) {
        why = "larger than a token";
    }
    if (!why.empty()) return {};
    std::string text(kLargestToken + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t now = ::read(descriptor, text.data() + got, text.size() - got);
        if (now < 0 && errno == EINTR) continue;
        if (now < 0) {
            why = std::strerror(errno);
            return {};
        }
        if (now == 0) break;
        got += static_cast<std::size_t>(now);
    }
    if (got > kLargestToken) {
        why = "larger than a token";
        return {};
    }
    text.resize(got);
    if (const std::size_t end = text.find('\n'); end != std::string::npos) text.resize(end);
    if (!validUtf8(text)) why = "not UTF-8 text";
    return why.empty() ? text : std::string();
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
    if (told_) return;
    told_ = true;
    std::fprintf(stderr, "tovik: %s the desktop's restore token in %s: %s\n", what, file_.c_str(),
                 why.c_str());
}

std::string RestoreTokenFile::load() {
    if (file_.empty()) return {};
    // Not following a symlink at the end; non-blocking, so that a fifo there cannot hold the
    // start.
    const int descriptor = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // No file yet is no news. O_NOFOLLOW fails alike for a symlink at the end and a loop on
    // the way.
    if (descriptor < 0 && errno == ELOOP) {
        tell("ignoring", "a symlink, or a loop on the way");
    } else if (descriptor < 0 && errno != ENOENT) {
        tell("cannot read", std::strerror(errno));
    }
    if (descriptor < 0) return {};
    std::string why;
    std::string token = readToken(descriptor, why);
    ::close(descriptor);
    if (!why.empty()) tell("ignoring", why);
    return token;
}

void RestoreTokenFile::save(const std::string& token) {
    if (file_.empty()) return;
    if (token.empty()) {
        if (::unlink(file_.c_str()) != 0 && errno != ENOENT)
            tell("cannot remove", std::strerror(errno));
        return;
    }
    if (const int error = makeFolders(file_.parent_path().string()); error != 0) {
        tell("cannot keep", std::strerror(error));
        return;
    }
    // mkostemp makes the file with O_EXCL and mode 0600 under a name of its own choosing.
    std::string part = file_.string() + ".XXXXXX";
    const int descriptor = ::mkostemp(part.data(), O_CLOEXEC);
    if (descriptor < 0) {
        tell("cannot keep", std::strerror(errno));
        return;
    }
    const bool written = writeWhole(descriptor, token + "\n") && ::fsync(descriptor) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && written) error = errno;
    if (!written || ::rename(part.c_str(), file_.c_str()) != 0) {
        tell("cannot keep", std::strerror(written ? errno : error));
        ::unlink(part.c_str());
    }
}

}  // namespace tovik::desktop
