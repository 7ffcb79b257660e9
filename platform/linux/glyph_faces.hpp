// What both Linux glyph caches share: a face for each caption font, made the first time the
// font is asked for and found again by its face name, size, weight and charset; each
// character's glyph in a face, made the first time it is drawn or measured and kept; and text
// measured glyph by glyph. Each backend's cache makes its faces and glyphs its own way (FreeType
// bitmaps on Wayland, Xft glyphs on the X server), deriving from GlyphFaces with
//   Face Cache::makeFace(const FontSpec& font);             the face fontconfig gives the font
//   Glyph Cache::makeGlyph(Face& face, char32_t character);  rendered or loaded
//   static GlyphBox Cache::boxOf(const Glyph& glyph);
// where Face keeps its glyphs as `std::map<char32_t, Glyph> glyphs`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/linux/utf8_text.hpp"
#include "toolkit/painter.hpp"

namespace tovik::desktop {

// Where a glyph's image lies from the pen on the baseline (its top upwards), and how far it
// moves the pen, in whole pixels.
struct GlyphBox {
    int left = 0, top = 0, width = 0, height = 0, advance = 0;
};

template <class Cache, class Face, class Glyph>
class GlyphFaces {
public:
    GlyphFaces(const GlyphFaces&) = delete;
    GlyphFaces& operator=(const GlyphFaces&) = delete;

    // How far the text advances the pen.
    int advance(std::string_view text, const FontSpec& font) {
        int width = 0;
        for (const Glyph* glyph : glyphsOf(faceFor(font), text)) {
            width += Cache::boxOf(*glyph).advance;
        }
        return width;
    }

    // The ink of the text drawn with the pen starting at 0 on the baseline.
    TextInk ink(std::string_view text, const FontSpec& font) {
        TextInk ink;
        bool inked = false;
        int pen = 0;
        for (const Glyph* glyph : glyphsOf(faceFor(font), text)) {
            const GlyphBox box = Cache::boxOf(*glyph);
            if (box.width != 0 && box.height != 0) {  // a space has no ink
                const int left = pen + box.left, right = left + box.width;
                ink.left = inked ? std::min(ink.left, left) : left;
                ink.right = inked ? std::max(ink.right, right) : right;
                ink.above = std::max(ink.above, box.top);
                ink.below = std::max(ink.below, box.height - box.top);
                inked = true;
            }
            pen += box.advance;
        }
        return ink;
    }

protected:
    GlyphFaces() = default;
    ~GlyphFaces() = default;

    using FaceKey = std::tuple<std::string, int, bool, std::uint8_t>;

    Face& faceFor(const FontSpec& font) {
        FaceKey key{std::string(font.face), font.pixelSize, font.bold, font.charset};
        if (const auto found = faces_.find(key); found != faces_.end()) return found->second;
        return faces_.emplace(std::move(key), self().makeFace(font)).first->second;
    }

    const Glyph& glyphFor(Face& face, char32_t character) {
        if (const auto found = face.glyphs.find(character); found != face.glyphs.end()) {
            return found->second;
        }
        Glyph glyph = self().makeGlyph(face, character);
        return face.glyphs.emplace(character, std::move(glyph)).first->second;
    }

    // The text's glyphs in the face, as fontconfig decodes its UTF-8 (see decodeUtf8).
    std::vector<const Glyph*> glyphsOf(Face& face, std::string_view text) {
        std::vector<const Glyph*> glyphs;
        for (const char32_t character : decodeUtf8(text)) {
            glyphs.push_back(&glyphFor(face, character));
        }
        return glyphs;
    }

    // Every face made so far.
    std::map<FaceKey, Face>& faces() { return faces_; }

private:
    Cache& self() { return static_cast<Cache&>(*this); }

    std::map<FaceKey, Face> faces_;
};

}  // namespace tovik::desktop
