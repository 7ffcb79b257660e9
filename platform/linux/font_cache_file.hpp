// The files the captions' fonts keep in the user's cache, read and written as private files
// (platform/linux/private_file.hpp); anything odd is no file, said in one line on stderr.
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
