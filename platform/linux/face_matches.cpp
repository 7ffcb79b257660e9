#include "platform/linux/face_matches.hpp"

#include <string_view>
#include <utility>

#include "platform/linux/font_cache_file.hpp"
#include "platform/linux/font_stamps.hpp"

namespace tovik::desktop {
namespace {

constexpr const char* kFormat = "tovik face matches 1";
// Three CJK faces' character sets in fontconfig's text form are about 80 KB.
constexpr std::size_t kLargestFile = std::size_t{4} << 20;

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

void keepFaceMatches(bool keep) { matchesKept() = keep; }

bool faceMatchesKept() { return matchesKept(); }

FaceMatches::FaceMatches(const std::string& name, const std::string& context,
                         CharacterSets characterSets)
    : characterSets_(characterSets), header_(settingsHeader(kFormat, context)) {
    const std::string folder = cacheFolder();
    if (folder.empty()) return;
    path_ = folder + "/tovik/" + name;
    const std::optional<std::string> file = readCacheFile(path_, kLargestFile);
    if (!file || !file->starts_with(header_)) return;
    std::map<std::string, std::string> kept;
    std::map<std::string, std::string> charsets;
    std::vector<std::string> stamps;
    std::string_view rest = std::string_view(*file).substr(header_.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const std::size_t tab = line.find('\t');
        if (line.starts_with("stamp ")) {
            if (!stampHolds(std::string(line))) return;
            stamps.emplace_back(line);
        } else if (tab != std::string_view::npos && line.starts_with("match ")) {
            kept.emplace(line.substr(6, tab - 6), line.substr(tab + 1));
        } else if (tab != std::string_view::npos && line.starts_with("charset ")) {
            charsets.emplace(line.substr(8, tab - 8), line.substr(tab + 1));
        }
    }
    kept_ = std::move(kept);
    charsets_ = std::move(charsets);
    stamps_ = std::move(stamps);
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
    if (stamps_.empty()) stamps_ = fontconfigStamps();
    save();
    return matched;
}

const std::vector<std::string>& FaceMatches::stamps() {
    if (stamps_.empty()) stamps_ = fontconfigStamps();
    return stamps_;
}

void FaceMatches::save() {
    if (path_.empty()) return;
    std::string text = header_;
    for (const std::string& stamp : stamps_) text.append(stamp).append("\n");
    for (const auto& [request, match] : kept_) {
        text.append("match ").append(request).append("\t").append(match).append("\n");
    }
    for (const auto& [face, set] : charsets_) {
        text.append("charset ").append(face).append("\t").append(set).append("\n");
    }
    writeCacheFile(path_, text);
}

}  // namespace tovik::desktop
