/*
 * Puts one stderr line in front of the private-file calls: trouble in a read or write is told here
 * and goes no further, so callers see only the contents or their absence.
 */
#include "platform/linux/font_cache_file.hpp"

#include <cstdio>

#include "platform/linux/private_file.hpp"

namespace tovik::desktop {

void tellAboutCacheFile(const char* what, const std::string& path, const std::string& why) {
    std::fprintf(stderr, "tovik: %s %s: %s\n", what, path.c_str(), why.c_str());
}

std::optional<std::string> readCacheFile(const std::string& path, std::size_t largest) {
    PrivateRead read = readPrivateFile(path, largest, "larger than such a file can be");
    if (read.trouble) tellAboutCacheFile(read.trouble->what, path, read.trouble->why);
    return std::move(read.contents);
}

// A failed write returns normally, so the caller's work goes on without a kept file.
void writeCacheFile(const std::string& path, const std::string& contents) {
    if (const auto why = writePrivateFile(path, contents, false))
        tellAboutCacheFile("cannot write", path, *why);
}

}  // namespace tovik::desktop
