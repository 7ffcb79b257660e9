#include "platform/win32/text/native_painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cwctype>
#include <string>
#include <vector>

#include "platform/win32/text/wide_text.hpp"

namespace tovik::win32 {
namespace {

RECT rectOf(const PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The device context's own brush in colour: no brush to make and delete for each rectangle.
HBRUSH dcBrush(HDC dc, Colour colour) {
    SetDCBrushColor(dc, colour);
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

}  // namespace

void GdiPainter::clipTo(const PixelRect& area) {
    const HRGN region = CreateRectRgn(area.left, area.top, area.right, area.bottom);
    SelectClipRgn(dc_, region);
    DeleteObject(region);
}

void GdiPainter::fillRect(const PixelRect& area, Colour colour) {
    const RECT r = rectOf(area);
    FillRect(dc_, &r, dcBrush(dc_, colour));
}

void GdiPainter::frameRect(const PixelRect& area, Colour colour) {
    const RECT r = rectOf(area);
    FrameRect(dc_, &r, dcBrush(dc_, colour));
}

void GdiPainter::fillRects(std::span<const PixelRect> areas, Colour colour) {
    for (const PixelRect& area : areas) fillRect(area, colour);
}

// Under Wine each selection of a font reads the X resources again (twice opening ~/.Xdefaults),
// and a caption is measured and drawn in the same font: it is selected only when it changes.
void GdiPainter::useFont(const FontSpec& font) {
    const HFONT wanted = fonts_.get(font);
    if (wanted == selected_) return;
    SelectObject(dc_, wanted);
    selected_ = wanted;
}

int GdiPainter::textWidth(std::string_view text, const FontSpec& font) {
    useFont(font);
    const std::wstring wide = widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

// The typo ascender and descender span the em box of most outline faces, CJK ones exactly one
// em; GDI gives them as otmAscent and otmDescent. A face without an outline has its cell's own
// proportions instead.
int GdiPainter::emAscent(const FontSpec& font) {
    useFont(font);
    double share = 1.0;
    // The metrics come with the face's names after them: the size is asked for first.
    const UINT size = GetOutlineTextMetricsW(dc_, 0, nullptr);
    std::vector<std::byte> buffer(std::max<std::size_t>(size, sizeof(OUTLINETEXTMETRICW)));
    auto* outline = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (size != 0 && GetOutlineTextMetricsW(dc_, size, outline) != 0 && outline->otmAscent > 0 &&
        outline->otmDescent <= 0) {
        share = static_cast<double>(outline->otmAscent) /
                (static_cast<double>(outline->otmAscent) - outline->otmDescent);
    } else {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        if (metrics.tmHeight > 0) share = static_cast<double>(metrics.tmAscent) / metrics.tmHeight;
    }
    return static_cast<int>(std::lround(font.pixelSize * share));
}

TextInk GdiPainter::ink(std::string_view text, const FontSpec& font) {
    useFont(font);
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    TextInk ink;
    bool inked = false;
    int pen = 0;
    // A glyph's black box lies from (pen + origin.x, -origin.y), as GDI draws it.
    for (const wchar_t unit : widen(text)) {
        GLYPHMETRICS m{};
        if (GetGlyphOutlineW(dc_, unit, GGO_METRICS, &m, 0, nullptr, &identity) == GDI_ERROR) {
            continue;  // half of a pair beyond the first plane
        }
        // A space reports a one-pixel box of no ink.
        const bool blank = iswspace(unit) != 0 || m.gmBlackBoxX == 0 || m.gmBlackBoxY == 0;
        if (!blank) {
            const int left = pen + m.gmptGlyphOrigin.x;
            const int right = left + static_cast<int>(m.gmBlackBoxX);
            const int above = m.gmptGlyphOrigin.y;
            ink.left = inked ? std::min(ink.left, left) : left;
            ink.right = inked ? std::max(ink.right, right) : right;
            ink.above = std::max(ink.above, above);
            ink.below = std::max(ink.below, static_cast<int>(m.gmBlackBoxY) - above);
            inked = true;
        }
        pen += m.gmCellIncX;
    }
    return ink;
}

void GdiPainter::drawText(const PixelRect& clip, Point origin, std::string_view text,
                          const FontSpec& font, Colour colour) {
    useFont(font);
    const std::wstring wide = widen(text);
    const RECT r = rectOf(clip);
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    SetTextColor(dc_, colour);
    ExtTextOutW(dc_, origin.x, origin.y, ETO_CLIPPED, &r, wide.c_str(),
                static_cast<UINT>(wide.size()), nullptr);
}

}  // namespace tovik::win32
