/*
 * Draws a form through the abstract painter, limited to the area that needs repainting. Painting
 * first gathers the controls that meet the area, from bottom to top, then skips those hidden under
 * an opaque one and draws the rest in order. Labels go through the caption layout, which measures
 * with the same painter and font that then draw the lines, so breaks and centring match the
 * result.
 */
#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/toolkit.hpp"

namespace tovik {
namespace {

FontSpec fontOf(const Form& form, const Control& c) {
    // The size comes from the control's current points, which can change at run time, while face,
    // weight and charset stay those of the design.
    return {c.design.font.face, form.pointsToPixels(c.fontPoints), c.design.font.bold,
            c.design.font.charset};
}

void paintLabel(const Form& form, const Control& c, Painter& painter, const SystemColours& scheme) {
    painter.fillRect(c.pixels, resolveColour(c.back, scheme));
    PixelRect inner = c.pixels;
    if (c.design.border) {
        painter.frameRect(c.pixels, resolveColour(syscolour::WindowText, scheme));
        // One pixel in on each side keeps the text off the border just drawn.
        inner = {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
    }
    const FontSpec font = fontOf(form, c);
    const Colour text = resolveColour(c.fore, scheme);
    const int lineHeight = painter.lineHeight(font);
    int y = inner.top;
    for (const std::string_view line : layoutCaption(c.caption, inner.width(), painter, font)) {
        const int x = inner.left + (inner.width() - painter.textWidth(line, font)) / 2;
        painter.drawText(inner, {x, y}, line, font, text);
        y += lineHeight;
    }
}

bool covers(const PixelRect& outer, const PixelRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

void paintControl(const Form& form, const Control& c, Painter& painter,
                  const SystemColours& scheme) {
    switch (c.design.kind) {
        case ControlKind::Panel:
            painter.fillRect(c.pixels, resolveColour(c.back, scheme));
            painter.frameRect(c.pixels, resolveColour(c.fore, scheme));
            break;
        case ControlKind::Shape:
            painter.roundRect(c.pixels, form.twipsToPixels(kShapeCornerTwips),
                              resolveColour(c.back, scheme), resolveColour(c.fore, scheme));
            break;
        case ControlKind::Label: paintLabel(form, c, painter, scheme); break;
    }
}

}  // namespace

// The lines are views into the caption's own characters, so the caption must outlive them. An
// empty caption gives one empty line.
std::vector<std::string_view> layoutCaption(std::string_view caption, int width, Painter& painter,
                                            const FontSpec& font) {
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = caption.find("\r\n");
        std::string_view hard = caption.substr(0, end);
        // Greedy soft breaks: as many words as fit; a single word too wide stays whole.
        while (painter.textWidth(hard, font) > width) {
            // The first space is taken unmeasured, so a first word that is too wide gets a line of
            // its own and the loop still advances. At 10 pixels a character and width 50, "ab cd
            // ef" cuts first at 2, then at 5 as "ab cd" just fits, leaving "ef".
            std::size_t cut = hard.find(' ');
            if (cut == std::string_view::npos) break;
            for (std::size_t next = hard.find(' ', cut + 1);
                 next != std::string_view::npos && painter.textWidth(hard.substr(0, next), font) <= width;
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

void paintForm(const Form& form, Painter& painter, const SystemColours& scheme,
               const PixelRect& area) {
    std::vector<const Control*> order;  // bottom to top: top-level controls, then labels in panels
    for (const bool inPanels : {false, true}) {
        for (const Control& c : form.controls()) {
            // Controls without a container go in first, so a label listed ahead of its panel is
            // still painted over it.
            if (c.container.has_value() == inPanels && c.pixels.intersects(area)) order.push_back(&c);
        }
    }
    // Nothing under an opaque control that covers the whole area can show (the clock's label
    // each second, a key when its colours change): painting starts with the topmost such one.
    const auto covering = std::find_if(order.rbegin(), order.rend(), [&](const Control* c) {
        // A shape never qualifies, since its rounded corners let what lies beneath show even when
        // its rectangle covers the area.
        return c->design.kind != ControlKind::Shape && covers(c->pixels, area);
    });
    painter.clipTo(area);
    if (covering == order.rend()) {
        painter.fillRect(form.clientPixels(), resolveColour(form.backColour(), scheme));
    }
    // A reverse iterator's base is one past its element, hence the step back: for the control at
    // index 3, base is 4 and painting starts at 3.
    const auto first = covering == order.rend() ? order.begin() : std::prev(covering.base());
    for (auto it = first; it != order.end(); ++it) paintControl(form, **it, painter, scheme);
}

}  // namespace tovik
