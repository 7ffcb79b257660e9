#include "platform/linux/face_matches.hpp"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "platform/linux/font_cache_file.hpp"
#include "platform/linux/font_stamps.hpp"

namespace tovik::desktop {
namespace {

constexpr const char* kFormat = "tovik face matches 2";
// Three CJK faces' character sets in fontconfig's text form are about 80 KB.
constexpr std::size_t kLargestFile = std::size_t{4} << 20;

// A character set as its pages: each a page's first character and its 256 bits as eight words,
// in hexadecimal ("4e00:ffffffff,...,ffffffff"). fontconfig's own text form costs a third more
// to read again (its ranges parsed with strtol); both add the characters one by one.
std::string pagesOf(const FcCharSet* set) {
    std::string text;
    std::array<FcChar32, FC_CHARSET_MAP_SIZE> map{};
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(set, map.data(), &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(set, map.data(), &next)) {
        std::array<char, 9> digits{};
        if (!text.empty()) text += ' ';
        text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), base, 16).ptr);
        for (std::size_t word = 0; word < map.size(); ++word) {
            text += word == 0 ? ':' : ',';
            text.append(digits.data(),
                        std::to_chars(digits.begin(), digits.end(), map[word], 16).ptr);
        }
    }
    return text;
}

// A hexadecimal number ending where expected; false on anything else.
bool readHex(std::string_view& text, FcChar32& value, char end) {
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc{} || (rest != text.data() + text.size() && *rest != end)) return false;
    text.remove_prefix(static_cast<std::size_t>(rest - text.data()));
    if (!text.empty()) text.remove_prefix(1);
    return true;
}

// The set pagesOf wrote, or null where the text is not such a set.
FcCharSet* setOfPages(std::string_view text) {
    constexpr FcChar32 kLastPage = 0x10FF00;
    FcCharSet* set = FcCharSetCreate();
    while (set != nullptr && !text.empty()) {
        FcChar32 base = 0;
        bool read = readHex(text, base, ':') && base % 256 == 0 && base <= kLastPage;
        for (FcChar32 word = 0; read && word < FC_CHARSET_MAP_SIZE; ++word) {
            FcChar32 bits = 0;
            read = readHex(text, bits, word + 1 < FC_CHARSET_MAP_SIZE ? ',' : ' ');
            for (FcChar32 bit = 0; read && bits != 0; ++bit, bits >>= 1) {
                if ((bits & 1) != 0) FcCharSetAddChar(set, base + word * 32 + bit);
            }
        }
        if (!read) {
            FcCharSetDestroy(set);
            set = nullptr;
        }
    }
    return set;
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
    std::vector<std::string> held;
    std::string_view rest = std::string_view(*file).substr(header_.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const std::size_t tab = line.find('\t');
        if (line.starts_with("stamp ")) {
            if (!stampHolds(std::string(line))) return;
            held.emplace_back(line);
        } else if (tab != std::string_view::npos && line.starts_with("match ")) {
            kept.emplace(line.substr(6, tab - 6), line.substr(tab + 1));
        } else if (tab != std::string_view::npos && line.starts_with("charset ")) {
            charsets.emplace(line.substr(8, tab - 8), line.substr(tab + 1));
        }
    }
    kept_ = std::move(kept);
    charsets_ = std::move(charsets);
    stamps_ = std::move(held);
}

FaceMatches::~FaceMatches() {
    for (const auto& [face, set] : parsed_) FcCharSetDestroy(set);
}

// A face's character set is the same at every size: kept once per face file, read once.
FcCharSet* FaceMatches::charsetOf(const std::string& face) {
    if (const auto found = parsed_.find(face); found != parsed_.end()) return found->second;
    const auto text = charsets_.find(face);
    if (text == charsets_.end()) return nullptr;
    FcCharSet* set = setOfPages(text->second);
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
        if (characterSets_ == CharacterSets::Kept) charsets_[faceOf(rest)] = pagesOf(set);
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
