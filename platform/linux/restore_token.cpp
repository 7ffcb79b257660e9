/*
 * Keeps one token in a file under the user's state folder, so that a value saved in one run can be
 * read back in the next. The path function picks the place, and its result is what the load and
 * save functions are given; an empty path loads as an empty token and saves nothing. Saving fills
 * a sibling file first and renames it into place, so a failed write leaves the earlier token
 * intact.
 */
#include "platform/linux/restore_token.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace tovik::desktop {
namespace {

// A value that does not begin with a slash, an empty one included, counts as unset, so the caller
// falls through to its next choice.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value == '/' ? value : nullptr;
}

// Each missing folder on the way is made for the user alone.
bool makeFolders(const std::filesystem::path& folder) {
    // The recursion climbs until it meets a folder that exists, then creates downwards as the
    // calls return.
    if (folder.empty() || std::filesystem::is_directory(folder)) return true;
    if (!makeFolders(folder.parent_path())) return false;
    // EEXIST passes because another process may create the folder between the check and this call.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// write may take only part of the text, so the loop goes on from what was taken; an interrupted
// call is retried.
bool writeWhole(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t now = ::write(descriptor, text.data() + written, text.size() - written);
        if (now < 0 && errno == EINTR) continue;
        if (now <= 0) return false;
        written += static_cast<std::size_t>(now);
    }
    return true;
}

void tellCannotKeep(const std::filesystem::path& file, int error) {
    std::fprintf(stderr, "tovik: cannot keep the desktop's restore token in %s: %s\n", file.c_str(),
                 std::strerror(error));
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

std::string loadRestoreToken(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string token;
    std::getline(in, token);
    // A last line without a newline sets eof and still counts; a file that did not open sets only
    // the fail state and gives an empty token.
    return in || in.eof() ? token : std::string();
}

void saveRestoreToken(const std::filesystem::path& file, const std::string& token) {
    if (file.empty()) return;
    if (token.empty()) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return;
    }
    if (!makeFolders(file.parent_path())) {
        tellCannotKeep(file, errno);
        return;
    }
    std::filesystem::path part = file;
    // The suffix joins the file name itself, keeping both files in one folder, as the rename needs
    // them on one filesystem.
    part += ".part";
    const int descriptor =
        ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        tellCannotKeep(file, errno);
        return;
    }
    // A file left from before with a wider mode is narrowed before the token goes in.
    const bool written = ::fchmod(descriptor, 0600) == 0 && writeWhole(descriptor, token + "\n");
    // Saved here because close may overwrite errno before the message is printed.
    const int error = errno;
    ::close(descriptor);
    if (!written || ::rename(part.c_str(), file.c_str()) != 0) {
        tellCannotKeep(file, written ? errno : error);
        ::unlink(part.c_str());
    }
}

}  // namespace tovik::desktop
