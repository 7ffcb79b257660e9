// A file the program keeps for the user alone (the font caches, the portal's restore token),
// read as outside input: the user's own regular file, reached through no symlink at its end, of
// bounded size. Written whole into a new file of mode 0600 that no other file had the name of,
// then renamed over the old one, so that programs starting meanwhile read the old file or the
// new one, and nothing is written through a planted link. Neither says anything: each caller
// tells its troubles its own way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::desktop {

struct FileTrouble {
    const char* what;  // "ignoring" a file that is there, or "cannot read" it
    std::string why;
};

struct PrivateRead {
    std::optional<std::string> contents;  // none where the file is missing or troubled
    std::optional<FileTrouble> trouble;   // none where it is simply missing
};

// tooLarge: why a file over largest bytes is none of this kind.
PrivateRead readPrivateFile(const std::string& path, std::size_t largest, const char* tooLarge);

// Makes the missing folders of path (0700) and replaces the file; durable: synced before the
// rename. Why it could not, if it could not.
std::optional<std::string> writePrivateFile(const std::string& path, std::string_view contents,
                                            bool durable);

}  // namespace tovik::desktop
