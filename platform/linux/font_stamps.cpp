/*
 * Turns the surroundings of a font answer into plain text lines that can be compared byte for
 * byte. settingsHeader covers the environment and the caller's context, stampOf covers one path,
 * and fontconfigStamps gathers the paths of the loaded configuration. stampHolds takes a written
 * line apart, stamps the same path again and compares the two, so writing and checking share one
 * format and must change together.
 */
#include "platform/linux/font_stamps.hpp"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tovik::desktop {
namespace {

// What fontconfig reads from the environment: where its files are, the user's folders, and
// the language it prefers faces for.
constexpr std::array kEnvironment{"FONTCONFIG_FILE",
                                  "FONTCONFIG_PATH",
                                  "FONTCONFIG_SYSROOT",
                                  "FC_LANG",
                                  "LC_ALL",
                                  "LC_CTYPE",
                                  "LANG",
                                  "HOME",
                                  "XDG_CONFIG_HOME",
                                  "XDG_DATA_HOME",
                                  "XDG_CACHE_HOME"};

// An unset variable and an empty one give the same text, so they count as the same setting.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// One line per setting; newlines inside a value are written as \n.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

// Each path's stamp; with besides, also its folder's, so that a file added beside it shows.
void addStamps(std::vector<std::string>& stamps, FcStrList* paths, bool besides) {
    // The strings belong to the list, so each is copied into name before FcStrListDone frees them.
    while (const FcChar8* path = FcStrListNext(paths)) {
        const std::string name = reinterpret_cast<const char*>(path);
        stamps.push_back(stampOf(name));
        if (besides) stamps.push_back(stampOf(name.substr(0, name.rfind('/'))));
    }
    FcStrListDone(paths);
}

}  // namespace

std::string cacheFolder() {
    std::string cache = environmentValue("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is passed over, as the XDG rules ask, and HOME decides instead.
    if (!cache.empty() && cache.front() == '/') return cache;
    const std::string home = environmentValue("HOME");
    return home.empty() ? "" : home + "/.cache";
}

std::string settingsHeader(const char* format, const std::string& context) {
    std::string header = std::string(format) + "\n";
    // The array's fixed order matters: headers are compared whole, so the same values in another
    // order would look like a change.
    for (const char* name : kEnvironment) {
        header.append("env ").append(name).append("=").append(escaped(environmentValue(name)));
        header += '\n';
    }
    return header + "context " + escaped(context) + "\n";
}

std::string stampOf(const std::string& path) {
    struct stat status {};
    // A missing path gets a full stamp too, so a file that appears there later no longer matches.
    if (stat(path.c_str(), &status) != 0) return "stamp " + path + "\tmissing";
    return "stamp " + path + '\t' + std::to_string(status.st_ino) + ' ' +
           std::to_string(status.st_size) + ' ' + std::to_string(status.st_mtim.tv_sec) + '.' +
           std::to_string(status.st_mtim.tv_nsec);
}

bool stampHolds(const std::string& stamp) {
    constexpr std::size_t kPrefix = 6;  // "stamp "
    const std::size_t tab = stamp.find('\t');
    if (!stamp.starts_with("stamp ") || tab == std::string::npos) return false;
    // For "stamp /etc/fonts", a tab and the numbers, the tab is at 16, so the path is the 10
    // characters from 6 on.
    return stampOf(stamp.substr(kPrefix, tab - kPrefix)) == stamp;
}

std::vector<std::string> fontconfigStamps() {
    FcConfig* config = FcConfigGetCurrent();
    std::vector<std::string> stamps;
    addStamps(stamps, FcConfigGetConfigFiles(config), true);
    addStamps(stamps, FcConfigGetFontDirs(config), false);
    const std::string home = environmentValue("HOME");
    std::string configHome = environmentValue("XDG_CONFIG_HOME");
    if (configHome.empty() && !home.empty()) configHome = home + "/.config";
    for (const std::string& path : {configHome + "/fontconfig", configHome + "/fontconfig/conf.d",
                                    home + "/.fonts.conf", home + "/.fonts.conf.d"}) {
        stamps.push_back(stampOf(path));
    }
    // std::unique drops only neighbours that are equal, so the sort must come first; several
    // configuration files in one folder each add that folder's stamp.
    std::sort(stamps.begin(), stamps.end());
    stamps.erase(std::unique(stamps.begin(), stamps.end()), stamps.end());
    return stamps;
}

// The program's own file goes by the name it was started with, which may be relative.
std::string stampOfCodeAt(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) != 0 && info.dli_fname != nullptr && info.dli_fname[0] == '/') {
        return stampOf(info.dli_fname);
    }
    std::string program(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
    // readlink cuts a long path without saying so, so a completely filled buffer counts as a
    // failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= program.size()) {
        // stampOf ends in "missing" or in numbers, never in "unknown", so stampHolds cannot match
        // this line.
        return "stamp ?\tunknown";  // holds never: nothing kept from an unknown file
    }
    program.resize(static_cast<std::size_t>(length));
    return stampOf(program);
}

}  // namespace tovik::desktop
