/*
 * Words the reason why a caption font could not be had, by looking at what fontconfig knows and by
 * trying the file steps again. The helpers return the system's error text, or an empty string when
 * the step works, and the callers turn the first failure into a message. As the steps are repeated
 * after the event, a passing shortage may be gone by then, and the more general message at the end
 * of each function is given.
 */
#include "platform/x11/text/font_failure.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tovik::x11 {
namespace {

std::string quoted(const char* text) { return std::string("\"") + text + '"'; }

// What opening the file gives now, as the system says it; empty when it opens.
std::string openError(const char* path) {
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::strerror(errno);
    close(descriptor);
    return {};
}

// What mapping the whole file (as FreeType reads a font) gives now; empty when it maps.
std::string mapError(const char* path) {
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::strerror(errno);
    struct stat status {};
    std::string error;
    if (fstat(descriptor, &status) != 0) {
        error = std::strerror(errno);
    } else if (status.st_size > 0) {
        // An empty file never gets here: mmap refuses a length of 0, which would be reported as a
        // mapping error.
        const auto size = static_cast<std::size_t>(status.st_size);
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped == MAP_FAILED) {
            // The text is taken before close below, which may change errno.
            error = std::strerror(errno);
        } else {
            munmap(mapped, size);
        }
    }
    close(descriptor);
    return error;
}

}  // namespace

// fontconfig goes on without its configuration when it cannot read it, knowing no fonts.
std::string noMatchReason() {
    FcConfig* config = FcConfigGetCurrent();
    const FcFontSet* fonts = config != nullptr ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    // With fonts known, the configuration is not to blame, so the message gives their count
    // instead.
    if (fonts != nullptr && fonts->nfont > 0) {
        return "fontconfig matched none of its " + std::to_string(fonts->nfont) +
               " fonts for the captions";
    }
    FcChar8* name = FcConfigFilename(nullptr);
    // Copied into a string because fontconfig's own copy is freed on the next line; the bare name
    // stands in when fontconfig gives no path.
    const std::string path = name != nullptr ? reinterpret_cast<const char*>(name) : "fonts.conf";
    if (name != nullptr) FcStrFree(name);
    if (const std::string error = openError(path.c_str()); !error.empty()) {
        return "fontconfig could not read its configuration " + quoted(path.c_str()) + ": " +
               error + ", so it knows no font for the captions";
    }
    return "no font is installed for the captions (fontconfig found none)";
}

std::string openFailureReason(FcPattern* match) {
    // The file name belongs to the pattern, so it is not freed here and holds only as long as
    // match does.
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return "the font fontconfig matched for the captions names no file";
    }
    const char* path = reinterpret_cast<const char*>(file);
    // Opening is tried before mapping, since mapError opens the file too and would report a
    // failure to open as one of memory.
    if (const std::string error = openError(path); !error.empty()) {
        return "the captions' font " + quoted(path) + " cannot be opened: " + error;
    }
    if (const std::string error = mapError(path); !error.empty()) {
        return "the captions' font " + quoted(path) + " cannot be read into memory: " + error;
    }
    return "the captions' font " + quoted(path) + " cannot be loaded (Xft and FreeType refused it)";
}

}  // namespace tovik::x11
