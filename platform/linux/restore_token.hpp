// The restore token the RemoteDesktop portal gives for a session the user allowed, so that the
// next start need not ask again: one file, $XDG_STATE_HOME/tovik/portal-restore-token (else
// ~/.local/state/tovik/...), readable by the user alone.
#pragma once

#include <filesystem>
#include <string>

namespace tovik::desktop {

// The file, from XDG_STATE_HOME, else HOME; empty when neither is set.
std::filesystem::path restoreTokenPath();

// Empty when there is none (or it cannot be read).
std::string loadRestoreToken(const std::filesystem::path& file);

// Written whole (a new file renamed over the old), mode 0600, its folders made 0700 where
// missing; an empty token removes the file. Says on stderr, once per call, when it cannot.
void saveRestoreToken(const std::filesystem::path& file, const std::string& token);

}  // namespace tovik::desktop
