// What the captions' fonts come from, as text that a later start compares: the environment
// fontconfig reads, the display's settings, and stamps of the files and folders involved. The
// kept face matches and the kept glyphs are both used only while all of it is as it was.
#pragma once

#include <string>
#include <vector>

namespace tovik::desktop {

// The user's cache folder ($XDG_CACHE_HOME, else ~/.cache); empty when neither is set.
std::string cacheFolder();

// The first lines of a kept file: its format, the environment fontconfig reads, and context
// (what the answers depend on besides, such as the display's settings).
std::string settingsHeader(const char* format, const std::string& context);

// A file or folder as it is now, as one line: changed contents, a replaced file or an entry
// added to a folder change it; a path that is not there has one too.
std::string stampOf(const std::string& path);

// Whether a stamp written earlier still holds.
bool stampHolds(const std::string& stamp);

// Everything fontconfig's loaded configuration came from: its files and their folders, the
// font folders, and the user's places it would read where they appeared. Loads the
// configuration where it is not loaded yet. Sorted, each once.
std::vector<std::string> fontconfigStamps();

// The file of the code that holds address (this program, or a shared library), stamped.
std::string stampOfCodeAt(const void* address);

}  // namespace tovik::desktop
