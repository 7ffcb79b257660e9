// The toolkit's drawing primitives on a GDI device context.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32/text/font_cache.hpp"

namespace tovik::win32 {

class GdiPainter final : public Painter {
public:
    // dc is where it draws and measures; fonts outlive it.
    GdiPainter(HDC dc, FontCache& fonts) : dc_(dc), fonts_(fonts) {}

    void clipTo(const PixelRect& area) override;
    void fillRect(const PixelRect& area, Colour colour) override;
    void frameRect(const PixelRect& area, Colour colour) override;
    void fillRects(std::span<const PixelRect> areas, Colour colour) override;
    int textWidth(std::string_view text, const FontSpec& font) override;
    int emAscent(const FontSpec& font) override;
    TextInk ink(std::string_view text, const FontSpec& font) override;
    void drawText(const PixelRect& clip, Point origin, std::string_view text, const FontSpec& font,
                  Colour colour) override;

private:
    void useFont(const FontSpec& font);

    HDC dc_;
    FontCache& fonts_;
    HFONT selected_ = nullptr;  // the font this painter last put into dc
};

}  // namespace tovik::win32
