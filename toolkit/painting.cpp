#include "toolkit/painting.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

namespace tovik {
namespace {

FontSpec fontOf(const Form& form, const Control& c) {
    return {c.design.font.face, form.pointsToPixels(c.fontPoints), c.design.font.bold,
            c.design.font.charset};
}

void paintLabel(const Form& form, const Control& c, Painter& painter, const SystemColours& scheme) {
    painter.fillRect(c.pixels, resolveColour(c.back, scheme));
    if (c.design.border) painter.frameRect(c.pixels, resolveColour(syscolour::WindowText, scheme));
    const PixelRect area = captionArea(c);
    const Colour text = resolveColour(c.fore, scheme);
    for (const CaptionLine& line : captionLines(form, c, painter)) {
        painter.drawText(area, line.baseline, line.text, line.font, text);
    }
}

// How wide a line is, ink and advance together.
int extent(std::string_view line, Painter& painter, const FontSpec& font) {
    const TextInk ink = painter.ink(line, font);
    return std::max(painter.textWidth(line, font), ink.right) - std::min(0, ink.left);
}

// The design's size, or for a line whose ink does not fit the width at it with a pixel to spare
// on either side, the largest size at which it does, so that no caption runs into its border:
// first the size the room scales to, then down a pixel at a time (glyph widths are hinted).
FontSpec fittingFont(std::string_view line, int width, Painter& painter, FontSpec font) {
    const int room = width - 2;
    const int designExtent = extent(line, painter, font);
    if (designExtent <= room || room <= 0) return font;
    font.pixelSize = std::max(1, font.pixelSize * room / designExtent);
    while (font.pixelSize > 1 && extent(line, painter, font) > room) --font.pixelSize;
    return font;
}

// Centred by its advance, then moved in where its ink would still pass a side (it fits at no
// size); the left side wins.
int lineStart(const PixelRect& area, int advance, const TextInk& ink) {
    int x = area.left + (area.width() - advance) / 2;
    if (x + ink.right > area.right) x = area.right - ink.right;
    if (x + ink.left < area.left) x = area.left - ink.left;
    return x;
}

// Laid out from the line's top by the em box, moved down where the ink reaches higher and up
// where it would pass the bottom, but never so far up that it passes the top.
int lineBaseline(const PixelRect& area, int top, int emAscent, const TextInk& ink) {
    int baseline = top + std::max(emAscent, ink.above);
    if (baseline + ink.below > area.bottom) {
        baseline = std::max(area.bottom - ink.below, area.top + ink.above);
    }
    return baseline;
}

void paintShape(const Form& form, const Control& c, Painter& painter, const SystemColours& scheme,
                const PixelRect& area) {
    const RoundRectRows rows = roundRectRows(c.pixels, form.twipsToPixels(kShapeCornerTwips), area);
    painter.fillRects(rows.fill, resolveColour(c.back, scheme));
    painter.fillRects(rows.outline, resolveColour(c.fore, scheme));
}

void paintControl(const Form& form, const Control& c, Painter& painter, const SystemColours& scheme,
                  const PixelRect& area) {
    switch (c.design.kind) {
        case ControlKind::Panel:
            painter.fillRect(c.pixels, resolveColour(c.back, scheme));
            painter.frameRect(c.pixels, resolveColour(c.fore, scheme));
            break;
        case ControlKind::Shape: paintShape(form, c, painter, scheme, area); break;
        case ControlKind::Label: paintLabel(form, c, painter, scheme); break;
    }
}

}  // namespace

std::vector<std::string_view> layoutCaption(std::string_view caption, int width, Painter& painter,
                                            const FontSpec& font) {
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = caption.find("\r\n");
        std::string_view hard = caption.substr(0, end);
        // Greedy soft breaks: as many words as fit; a single word too wide stays whole.
        while (painter.textWidth(hard, font) > width) {
            std::size_t cut = hard.find(' ');
            if (cut == std::string_view::npos) break;
            for (std::size_t next = hard.find(' ', cut + 1);
                 next != std::string_view::npos &&
                 painter.textWidth(hard.substr(0, next), font) <= width;
                 next = hard.find(' ', next + 1)) {
                cut = next;
            }
            lines.push_back(hard.substr(0, cut));
            hard.remove_prefix(cut + 1);
        }
        lines.push_back(hard);
        if (end == std::string_view::npos) break;
        caption.remove_prefix(end + 2);
    }
    return lines;
}

PixelRect captionArea(const Control& label) {
    const PixelRect& r = label.pixels;
    if (!label.design.border) return r;
    return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

std::vector<CaptionLine> captionLines(const Form& form, const Control& label, Painter& painter) {
    const PixelRect area = captionArea(label);
    const FontSpec font = fontOf(form, label);
    std::vector<CaptionLine> lines;
    int top = area.top;
    for (const std::string_view text : layoutCaption(label.caption, area.width(), painter, font)) {
        const FontSpec fitted = fittingFont(text, area.width(), painter, font);
        const TextInk ink = painter.ink(text, fitted);
        lines.push_back({text,
                         fitted,
                         {lineStart(area, painter.textWidth(text, fitted), ink),
                          lineBaseline(area, top, painter.emAscent(fitted), ink)}});
        top += font.pixelSize;
    }
    return lines;
}

void paintForm(const Form& form, Painter& painter, const SystemColours& scheme,
               const PixelRect& area) {
    std::vector<const Control*> order;  // bottom to top: top-level controls, then labels in panels
    for (const bool inPanels : {false, true}) {
        for (const Control& c : form.controls()) {
            if (c.container.has_value() == inPanels && c.pixels.intersects(area))
                order.push_back(&c);
        }
    }
    // Nothing under an opaque control that covers the whole area can show (the clock's label
    // each second, a key when its colours change): painting starts with the topmost such one.
    const auto covering = std::find_if(order.rbegin(), order.rend(), [&](const Control* c) {
        return c->design.kind != ControlKind::Shape && c->pixels.covers(area);
    });
    painter.clipTo(area);
    if (covering == order.rend()) {
        painter.fillRect(form.clientPixels(), resolveColour(form.backColour(), scheme));
    }
    const auto first = covering == order.rend() ? order.begin() : std::prev(covering.base());
    for (auto it = first; it != order.end(); ++it) paintControl(form, **it, painter, scheme, area);
}

}  // namespace tovik
