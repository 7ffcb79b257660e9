// Fontconfig's answers for the captions' faces, kept from one start to the next. Reading its
// configuration and matching the faces is most of what a start costs; a face's answer is only
// the font file and the way to render it, so it is kept in a file of the user's cache with the
// stamps of everything it came from: fontconfig's configuration files, the font and cache
// folders, the environment fontconfig reads, and the display's own settings. The file is used
// only while every stamp still holds; otherwise fontconfig answers, and the file is written anew.
#pragma once

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tovik::desktop {

// The program's own start asks for the kept matches; a process that loads a fontconfig
// configuration of its own (the text tests do) must not be given the ones kept for the user's,
// so without this call there are none; the glyphs kept beside them (KeptGlyphs) follow the same
// call. A test that keeps them for a configuration of its own turns keeping off again after.
void keepFaceMatches(bool keep = true);
[[nodiscard]] bool faceMatchesKept();

class FaceMatches {
public:
    // Whether a match keeps its face's character set: Xft needs it, FreeType alone does not.
    enum class CharacterSets : std::uint8_t { Kept, Left };
    // name: the file's, one for each backend; context: what the answers depend on besides
    // fontconfig's files and the environment (on X11, the display's Xft resources and its
    // size). The file is read here.
    FaceMatches(const std::string& name, const std::string& context, CharacterSets characterSets);
    ~FaceMatches();
    FaceMatches(const FaceMatches&) = delete;
    FaceMatches& operator=(const FaceMatches&) = delete;

    using Matcher = std::function<FcPattern*(FcPattern* request)>;
    // The match for request: the kept one where it holds, else match(request) (fontconfig's
    // own, which may give null), then kept. The caller owns the result and keeps request.
    FcPattern* matchFor(FcPattern* request, const Matcher& match);

    // The stamps of what the matches came from: the file's where it held, else fontconfig's
    // (loading its configuration), as fontconfigStamps gives them.
    const std::vector<std::string>& stamps();

private:
    FcPattern* keptMatch(const std::string& request);
    FcCharSet* charsetOf(const std::string& face);
    void keep(const std::string& request, const FcPattern* match);
    void save();

    CharacterSets characterSets_;
    std::string path_;                             // empty where there is no cache folder
    std::string header_;                           // the environment and context, as written
    std::vector<std::string> stamps_;              // the file's, else fontconfig's once it has read
    std::map<std::string, std::string> kept_;      // request -> match, in fontconfig's name form
    std::map<std::string, std::string> charsets_;  // face file#index -> its character set
    std::map<std::string, FcCharSet*> parsed_;     // the character sets read this run
};

}  // namespace tovik::desktop
