#include "platform/linux/face_matches.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

namespace tovik::desktop {
namespace {

constexpr const char* kFormat = "tovik face matches 1";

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

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string cacheFolder() {
    std::string cache = environmentValue("XDG_CACHE_HOME");
    if (!cache.empty() && cache.front() == '/') return cache;
    const std::string home = environmentValue("HOME");
    return home.empty() ? "" : home + "/.cache";
}

// One line per setting; newlines inside a value are written as \n.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

std::string headerFor(const std::string& context) {
    std::string header = std::string(kFormat) + "\n";
    for (const char* name : kEnvironment) {
        header += std::string("env ") + name + "=" + escaped(environmentValue(name)) + "\n";
    }
    return header + "context " + escaped(context) + "\n";
}

// A file or folder as it is now: changed contents, a replaced file or an entry added to a
// folder change its stamp; a path that is not there has one too.
std::string stampOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return "stamp " + path + "\tmissing";
    std::ostringstream stamp;
    stamp << "stamp " << path << '\t' << status.st_ino << ' ' << status.st_size << ' '
          << status.st_mtim.tv_sec << '.' << status.st_mtim.tv_nsec;
    return stamp.str();
}

// Each path's stamp; with besides, also its folder's, so that a file added beside it shows.
void addStamps(std::vector<std::string>& stamps, FcStrList* paths, bool besides) {
    while (const FcChar8* path = FcStrListNext(paths)) {
        const std::string name = reinterpret_cast<const char*>(path);
        stamps.push_back(stampOf(name));
        if (besides) stamps.push_back(stampOf(name.substr(0, name.rfind('/'))));
    }
    FcStrListDone(paths);
}

// Everything the loaded configuration came from: its files, the font folders (a font added or
// removed changes its folder), and the user's places it would read where they appeared.
std::vector<std::string> currentStamps() {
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
    std::sort(stamps.begin(), stamps.end());
    stamps.erase(std::unique(stamps.begin(), stamps.end()), stamps.end());
    return stamps;
}

std::string nameOf(const FcPattern* pattern) {
    FcChar8* name = FcNameUnparse(const_cast<FcPattern*>(pattern));
    std::string text = name != nullptr ? reinterpret_cast<const char*>(name) : "";
    FcStrFree(name);
    return text;
}

// The face file and its index in it, which the character set belongs to.
std::string faceOf(const FcPattern* match) {
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    return std::string(file != nullptr ? reinterpret_cast<const char*>(file) : "") + "#" +
           std::to_string(index);
}

bool& matchesKept() {
    static bool kept = false;
    return kept;
}

}  // namespace

void keepFaceMatches() { matchesKept() = true; }

bool faceMatchesKept() { return matchesKept(); }

FaceMatches::FaceMatches(const std::string& name, const std::string& context,
                         CharacterSets characterSets)
    : characterSets_(characterSets), header_(headerFor(context)) {
    const std::string folder = cacheFolder();
    if (folder.empty()) return;
    path_ = folder + "/tovik/" + name;
    std::ifstream file(path_);
    std::string header;
    std::string line;
    for (int lines = 0; lines < static_cast<int>(kEnvironment.size()) + 2; ++lines) {
        if (!std::getline(file, line)) return;
        header += line + "\n";
    }
    if (header != header_) return;
    std::map<std::string, std::string> kept;
    std::map<std::string, std::string> charsets;
    while (std::getline(file, line)) {
        if (line.starts_with("stamp ")) {
            if (stampOf(line.substr(6, line.find('\t') - 6)) != line) return;
        } else if (const auto tab = line.find('\t'); tab != std::string::npos) {
            if (line.starts_with("match ")) {
                kept.emplace(line.substr(6, tab - 6), line.substr(tab + 1));
            } else if (line.starts_with("charset ")) {
                charsets.emplace(line.substr(8, tab - 8), line.substr(tab + 1));
            }
        }
    }
    kept_ = std::move(kept);
    charsets_ = std::move(charsets);
}

FaceMatches::~FaceMatches() {
    for (const auto& [face, set] : parsed_) FcCharSetDestroy(set);
}

// A face's character set is the same at every size: kept once per face file, read once.
FcCharSet* FaceMatches::charsetOf(const std::string& face) {
    if (const auto found = parsed_.find(face); found != parsed_.end()) return found->second;
    const auto text = charsets_.find(face);
    if (text == charsets_.end()) return nullptr;
    FcPattern* holder = FcNameParse(reinterpret_cast<const FcChar8*>(text->second.c_str()));
    FcCharSet* set = nullptr;
    if (holder != nullptr && FcPatternGetCharSet(holder, FC_CHARSET, 0, &set) == FcResultMatch) {
        set = FcCharSetCopy(set);
    }
    if (holder != nullptr) FcPatternDestroy(holder);
    if (set != nullptr) parsed_.emplace(face, set);
    return set;
}

FcPattern* FaceMatches::keptMatch(const std::string& request) {
    const auto found = kept_.find(request);
    if (found == kept_.end()) return nullptr;
    FcPattern* match = FcNameParse(reinterpret_cast<const FcChar8*>(found->second.c_str()));
    if (match == nullptr || characterSets_ == CharacterSets::Left) return match;
    if (FcCharSet* set = charsetOf(faceOf(match))) {
        FcPatternAddCharSet(match, FC_CHARSET, set);
        return match;
    }
    FcPatternDestroy(match);
    return nullptr;
}

void FaceMatches::keep(const std::string& request, const FcPattern* match) {
    FcPattern* rest = FcPatternDuplicate(match);
    FcCharSet* set = nullptr;
    if (FcPatternGetCharSet(rest, FC_CHARSET, 0, &set) == FcResultMatch) {
        if (characterSets_ == CharacterSets::Kept) {
            FcPattern* holder = FcPatternCreate();
            FcPatternAddCharSet(holder, FC_CHARSET, set);
            charsets_[faceOf(rest)] = nameOf(holder);
            FcPatternDestroy(holder);
        }
        FcPatternDel(rest, FC_CHARSET);
    }
    kept_[request] = nameOf(rest);
    FcPatternDestroy(rest);
}

FcPattern* FaceMatches::matchFor(FcPattern* request, const Matcher& match) {
    const std::string key = nameOf(request);
    if (FcPattern* found = keptMatch(key)) return found;
    FcPattern* matched = match(request);
    if (matched == nullptr) return nullptr;
    keep(key, matched);
    if (stamps_.empty()) stamps_ = currentStamps();
    save();
    return matched;
}

// Written beside and renamed over the old file, so that programs starting meanwhile read
// either the old file or the new one whole.
void FaceMatches::save() {
    if (path_.empty()) return;
    const std::string folder = path_.substr(0, path_.rfind('/'));
    mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    std::string temporary = path_;
    temporary += ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return;
    std::string text = header_;
    for (const std::string& stamp : stamps_) text.append(stamp).append("\n");
    for (const auto& [request, match] : kept_) {
        text.append("match ").append(request).append("\t").append(match).append("\n");
    }
    for (const auto& [face, set] : charsets_) {
        text.append("charset ").append(face).append("\t").append(set).append("\n");
    }
    const bool written =
        write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(descriptor);
    if (!written || std::rename(temporary.c_str(), path_.c_str()) != 0) unlink(temporary.c_str());
}

}  // namespace tovik::desktop
