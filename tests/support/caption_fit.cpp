/*
 * Draws a label's caption by itself on a scratch canvas and compares that picture, pixel by pixel,
 * with what the keypad shows for the label's box. captionFaults runs the steps in order: it fills
 * the canvas with the label's background, draws the caption lines moved by the margin, reads both
 * pictures, and hands them to compareInk and, for a bordered label, to checkBorder. Both checks
 * report into one Faults object, which merges repeats and is turned into text at the end.
 */
#include "support/caption_fit.hpp"

#include <iomanip>
#include <map>
#include <optional>
#include <sstream>

#include "toolkit/painting.hpp"

namespace tovik::testing {
namespace {

// " shown" or " shown for expected", as 0x00BBGGRR values.
std::string colours(Colour shown, std::optional<Colour> expected = {}) {
    std::ostringstream text;
    // setw holds for one output only, so the second colour below sets it again, while hex,
    // capitals and the zero fill stay on; 0xFF comes out as " 0000FF".
    text << std::hex << std::uppercase << std::setfill('0') << ' ' << std::setw(6) << shown;
    if (expected) text << " for " << std::setw(6) << *expected;
    return text.str();
}

// Faults of one kind are counted; the first place of each is kept to say where.
class Faults {
public:
    void add(const std::string& kind, Point where, const std::string& detail = {}) {
        std::ostringstream first;
        first << where.x << ',' << where.y << detail;
        // try_emplace leaves an entry that is already there untouched, so the first place survives
        // later faults of the same kind. A new entry starts at 0 because the increment below
        // counts the first fault too.
        const auto entry = found_.try_emplace(kind, Entry{0, first.str()}).first;
        ++entry->second.count;
    }
    [[nodiscard]] std::vector<std::string> lines(const std::string& label) const {
        std::vector<std::string> out;
        // The map is sorted by kind, so the lines come out in alphabetical order and not in the
        // order the faults were found.
        for (const auto& [kind, entry] : found_) {
            std::ostringstream line;
            line << label << ": " << kind << " (" << entry.count << " px, first at " << entry.first
                 << ')';
            out.push_back(line.str());
        }
        return out;
    }

private:
    struct Entry {
        int count;          // cppcheck-suppress unusedStructMember
        std::string first;  // cppcheck-suppress unusedStructMember
    };
    std::map<std::string, Entry> found_;
};

std::string nameOf(const Control& label) {
    std::ostringstream name;
    name << label.design.name;
    // A negative index marks a control that has none; Label2 with index 6 is written Label2:6.
    if (label.design.index >= 0) name << ':' << label.design.index;
    name << " \"" << label.caption << '"';
    return name.str();
}

}  // namespace

int captionFitMargin(const Form& form, const Control& label) {
    // Grows with the font, so tall or overhanging glyphs still land on the canvas: 14.25 points at
    // 96 dpi are 19 pixels, which gives 46.
    return 2 * form.pointsToPixels(label.fontPoints) + 8;
}

namespace {

// Pixels of a rectangle, row by row, read by their place.
struct Pixels {
    PixelRect rect;
    std::vector<Colour> values;

    // p must lie inside rect, as nothing here checks it. With left and top 17 and a width of 33,
    // the place (18, 19) is row 2, column 1, so value 67.
    [[nodiscard]] Colour at(Point p) const {
        const auto row = static_cast<std::size_t>(p.y - rect.top);
        const auto column = static_cast<std::size_t>(p.x - rect.left);
        return values[row * static_cast<std::size_t>(rect.width()) + column];
    }
};

// The caption drawn alone, its ink compared with what the keypad shows; shift takes a place
// of the keypad to the same place of the alone picture.
int compareInk(const Pixels& alone, const Pixels& shown, Point shift, const PixelRect& area,
               Colour back, Faults& faults) {
    int ink = 0;
    for (int y = alone.rect.top; y < alone.rect.bottom; ++y) {
        for (int x = alone.rect.left; x < alone.rect.right; ++x) {
            const Colour drawn = alone.at({x, y});
            // Back from canvas to keypad places: with a margin of 46 and a box whose left is 17,
            // shift.x is 29 and canvas column 46 is keypad column 17.
            const Point p{x - shift.x, y - shift.y};
            const bool inArea = area.contains(p);
            if (drawn == back) {
                // inArea has to be tested first: the canvas is larger than the label, so p may lie
                // where shown has no pixel. Background places outside the area are passed over
                // here.
                if (inArea && shown.at(p) != back) {
                    faults.add("ink where the caption alone has none", p, colours(shown.at(p)));
                }
                continue;
            }
            ++ink;
            if (!inArea) {
                // Only the place is given, since outside the label there is no shown pixel whose
                // colour could be named.
                faults.add(shown.rect.contains(p) ? "ink on the border" : "ink outside the label",
                           p);
            } else if (shown.at(p) != drawn) {
                faults.add("ink cut or changed", p, colours(shown.at(p), drawn));
            }
        }
    }
    return ink;
}

void checkBorder(const Pixels& shown, const PixelRect& area, Colour frame, Faults& faults) {
    for (int y = shown.rect.top; y < shown.rect.bottom; ++y) {
        for (int x = shown.rect.left; x < shown.rect.right; ++x) {
            const Point p{x, y};
            // Checks just the ring between the label's box and its caption area; if the two are
            // equal, nothing is compared.
            if (!area.contains(p) && shown.at(p) != frame) {
                faults.add("border not drawn in the frame colour", p, colours(shown.at(p)));
            }
        }
    }
}

}  // namespace

std::vector<std::string> captionFaults(const Form& form, const Control& label,
                                       const SystemColours& scheme, const KeypadPixels& keypad,
                                       Canvas& scratch) {
    const PixelRect& box = label.pixels;
    const PixelRect area = captionArea(label);
    const Colour back = resolveColour(label.back, scheme);
    const int margin = captionFitMargin(form, label);
    // The label's box sits at (margin, margin) of the scratch canvas, which clips nothing.
    const Point shift{margin - box.left, margin - box.top};
    const PixelRect room{0, 0, box.width() + 2 * margin, box.height() + 2 * margin};

    Painter& painter = scratch.painter();
    painter.clipTo(room);
    // Must come before the text: compareInk takes every pixel that differs from back as ink, so
    // remains of an earlier drawing would count as caption.
    painter.fillRect(room, back);
    for (const CaptionLine& line : captionLines(form, label, painter)) {
        painter.drawText(room, {line.baseline.x + shift.x, line.baseline.y + shift.y}, line.text,
                         line.font, resolveColour(label.fore, scheme));
    }
    const Pixels alone{room, scratch.read(room)};
    const Pixels shown{box, keypad(box)};

    Faults faults;
    const int ink = compareInk(alone, shown, shift, area, back, faults);
    // Without this a caption that leaves nothing but background, such as one drawn in the
    // background colour, could pass, because compareInk would have no ink to look for.
    if (ink == 0 && !label.caption.empty()) faults.add("no ink at all", {box.left, box.top});
    if (label.design.border) {
        checkBorder(shown, area, resolveColour(syscolour::WindowText, scheme), faults);
    }
    return faults.lines(nameOf(label));
}

}  // namespace tovik::testing
