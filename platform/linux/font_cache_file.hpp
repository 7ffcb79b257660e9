// The files the captions' fonts keep in the user's cache, read as outside input: the user's
// own regular file, reached through no symlink at its end, of bounded size; anything else is
// no file, said in one line on stderr. Written whole into a new file of mode 0600 that no
// other file had the name of, then renamed over the old one, so that programs starting
// meanwhile read the old file or the new one, and nothing is written through a planted link.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tovik::desktop {

// The whole file; nothing where it is missing (silently) or not one to read (with a line).
std::optional<std::string> readCacheFile(const std::string& path, std::size_t largest);

// Makes the missing folders of path (0700) and replaces the file. Says on stderr when it
// cannot.
void writeCacheFile(const std::string& path, const std::string& contents);

// One line on stderr about the file at path, as the two above say it.
void tellAboutCacheFile(const char* what, const std::string& path, const std::string& why);

}  // namespace tovik::desktop
