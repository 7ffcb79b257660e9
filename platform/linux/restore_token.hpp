// The restore token the RemoteDesktop portal gives for a session the user allowed, so that the
// next start need not ask again: one file, $XDG_STATE_HOME/tovik/portal-restore-token (else
// ~/.local/state/tovik/...), readable by the user alone. Whatever is wrong with the file or its
// path costs the keypad only the token: it goes on asking the desktop without one.
#pragma once

#include <filesystem>
#include <string>

namespace tovik::desktop {

// The file, from XDG_STATE_HOME, else HOME; empty when neither is set.
std::filesystem::path restoreTokenPath();

class RestoreTokenFile {
public:
    explicit RestoreTokenFile(std::filesystem::path file) : file_(std::move(file)) {}

    // The token's line; empty when there is none. A file that is not the user's own regular
    // file (a symlink, a folder, another user's), is larger than any token, or is not UTF-8 is
    // ignored, said on stderr naming the file.
    [[nodiscard]] std::string load();

    // Written whole: a new file of mode 0600 made in the token's folder (made 0700 where
    // missing) under a name no other file has, then renamed over the old one, so nothing is
    // written through a symlink or a link planted beforehand. An empty token removes the file.
    // Says on stderr when it cannot.
    void save(const std::string& token);

private:
    // At most one line per run: a path that fails once fails alike each time.
    void tell(const char* what, const std::string& why);

    std::filesystem::path file_;
    bool told_ = false;
};

}  // namespace tovik::desktop
