/*
 * Draws the toolkit's rectangles, rounded shapes and text on a GDI device context. Each drawing or
 * measuring call sets the font and colours it needs itself, so nothing depends on what was drawn
 * before; only the clip set by clipTo() carries over to later calls. Text is widened first,
 * because the wide GDI functions take UTF-16.
 */
#include "platform/win32/gdi_painter.hpp"

#include <string>

#include "platform/win32/wide_text.hpp"

namespace tovik::win32 {
namespace {

RECT rectOf(const PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

void GdiPainter::clipTo(const PixelRect& area) {
    const HRGN region = CreateRectRgn(area.left, area.top, area.right, area.bottom);
    SelectClipRgn(dc_, region);
    // SelectClipRgn works on a copy, so the region can go at once.
    DeleteObject(region);
}

void GdiPainter::fillRect(const PixelRect& area, Colour colour) {
    SetDCBrushColor(dc_, colour);
    const RECT r = rectOf(area);
    // The stock DC_BRUSH paints in the colour set on the context, so no brush has to be made or
    // deleted for each colour.
    FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiPainter::frameRect(const PixelRect& area, Colour colour) {
    SetDCBrushColor(dc_, colour);
    const RECT r = rectOf(area);
    FrameRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Drawn row by row from the toolkit's own geometry rather than by GDI's RoundRect, so the
// pixels shown are exactly those that take the mouse. The outline is every pixel of the shape
// with a side neighbour outside it.
void GdiPainter::roundRect(const PixelRect& area, int radius, Colour fill, Colour outline) {
    for (int y = area.top; y < area.bottom; ++y) {
        const PixelRun run = roundRectRow(area, radius, y);
        if (run.left >= run.right) continue;
        fillRect({run.left, y, run.right, y + 1}, fill);
        const PixelRun above = roundRectRow(area, radius, y - 1);
        const PixelRun below = roundRectRow(area, radius, y + 1);
        for (int x = run.left; x < run.right; ++x) {
            // Runs exclude their right end. With this row at 5 to 15, the one above at 7 to 13 and
            // the one below at 4 to 16, the outline takes x = 5, 6, 13 and 14.
            const bool edge = x == run.left || x == run.right - 1 || x < above.left ||
                              x >= above.right || x < below.left || x >= below.right;
            if (edge) SetPixelV(dc_, x, y, outline);
        }
    }
}

// The font stays selected in the context, so measuring and drawing with the same FontSpec use the
// same font.
void GdiPainter::useFont(const FontSpec& font) { SelectObject(dc_, fonts_.get(font)); }

int GdiPainter::textWidth(std::string_view text, const FontSpec& font) {
    useFont(font);
    const std::wstring wide = widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

int GdiPainter::lineHeight(const FontSpec& font) {
    useFont(font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return metrics.tmHeight;
}

void GdiPainter::drawText(const PixelRect& clip, Point origin, std::string_view text,
                          const FontSpec& font, Colour colour) {
    useFont(font);
    const std::wstring wide = widen(text);
    const RECT r = rectOf(clip);
    // Leaves the pixels around the glyphs as they were painted, instead of filling them with the
    // background colour.
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, colour);
    ExtTextOutW(dc_, origin.x, origin.y, ETO_CLIPPED, &r, wide.c_str(),
                static_cast<UINT>(wide.size()), nullptr);
}

}  // namespace tovik::win32
