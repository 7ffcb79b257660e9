#include "platform/linux/private_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tovik::desktop {
namespace {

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

// The contents behind descriptor, or why they are not a kept file's.
std::optional<std::string> readWhole(int descriptor, std::size_t largest, const char* tooLarge,
                                     std::string& why) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        why = "not a regular file";
    } else if (status.st_uid != ::geteuid()) {
        why = "the file is another user's";
    } else if (static_cast<std::size_t>(status.st_size) > largest) {
        why = tooLarge;
    }
    if (!why.empty()) return std::nullopt;
    // One byte more than allowed, to see a file that grew since fstat.
    std::string contents(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t got = 0;
    while (got < contents.size()) {
        const ssize_t now = ::read(descriptor, contents.data() + got, contents.size() - got);
        if (now < 0 && errno == EINTR) continue;
        if (now < 0) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        if (now == 0) break;
        got += static_cast<std::size_t>(now);
    }
    if (got != static_cast<std::size_t>(status.st_size)) {
        why = "it changed while it was read";
        return std::nullopt;
    }
    contents.resize(got);
    return contents;
}

}  // namespace

PrivateRead readPrivateFile(const std::string& path, std::size_t largest, const char* tooLarge) {
    // Non-blocking, so that a fifo there cannot hold the start.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) {
        // No file yet is no news. O_NOFOLLOW fails alike for a symlink at the end and a loop.
        if (errno == ELOOP)
            return {std::nullopt, FileTrouble{"ignoring", "a symlink, or a loop on the way"}};
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {std::nullopt, FileTrouble{"cannot read", std::strerror(errno)}};
    }
    std::string why;
    std::optional<std::string> contents = readWhole(descriptor, largest, tooLarge, why);
    ::close(descriptor);
    if (!why.empty()) return {std::nullopt, FileTrouble{"ignoring", why}};
    return {std::move(contents), std::nullopt};
}

std::optional<std::string> writePrivateFile(const std::string& path, std::string_view contents,
                                            bool durable) {
    if (const int error = makeFolders(path.substr(0, path.rfind('/'))); error != 0)
        return std::strerror(error);
    // mkostemp makes the file with O_EXCL and mode 0600 under a name of its own choosing.
    std::string part = path + ".XXXXXX";
    const int descriptor = ::mkostemp(part.data(), O_CLOEXEC);
    if (descriptor < 0) return std::strerror(errno);
    const bool written = writeWhole(descriptor, contents) && (!durable || ::fsync(descriptor) == 0);
    int error = errno;
    if (::close(descriptor) != 0 && written) error = errno;
    if (written && ::rename(part.c_str(), path.c_str()) == 0) return std::nullopt;
    if (written) error = errno;
    ::unlink(part.c_str());
    return std::strerror(error);
}

}  // namespace tovik::desktop
