/*
 * Holds the keypad window's design as two tables, the fixed controls and the keys, and joins them
 * into one list. A control's id is its position in that list, so the ids worked out at compile
 * time and the list built on first use must follow the same order. Panels are tied to key groups
 * by name, and the lookups by group or role return ids into the same list.
 */
#include "window/design.hpp"

#include <array>
#include <vector>

#include "keys/key_tables.hpp"

namespace tovik {
namespace {

using syscolour::Window;
using syscolour::WindowText;

// Red sits in the low byte, the order Windows uses in a COLORREF; the grey and the white read the
// same either way.
constexpr Colour kLightGrey = 0xE0E0E0;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kWhite = 0xFFFFFF;

// For panels and shapes, which have no caption to draw.
constexpr Font kNoFont{{}, 0, false, kGb2312Charset};
constexpr Font kSong18{"宋体", 18, false, kGb2312Charset};
constexpr Font kSong10{"宋体", 10.5, false, kGb2312Charset};
// The toolkit's default for keys that carry no font of their own; fits "ATanH" in 525 twips.
constexpr Font kSong9{"宋体", 9, false, kGb2312Charset};

// The index -1 marks a control outside any key group; keys count from 0. The empty fourth field
// means that no panel contains it.
constexpr ControlDesign panel(std::string_view name, TwipRect place) {
    return {name, -1, ControlKind::Panel, {}, place, {}, Window, WindowText, false, kNoFont};
}

// Everything but the keys, in painting order: each shape before the label that lies on it.
// clang-format off
constexpr std::array kFixedControls{
    panel("Picture1", {120, 120, 2535, 2535}),
    panel("Picture3", {2760, 120, 1335, 2535}),
    panel("Picture4", {4170, 840, 2115, 2505}),
    panel("Picture2", {120, 2760, 3975, 615}),
    ControlDesign{"Shape1", -1, ControlKind::Shape, {}, {5760, 120, 495, 615}, {}, kLightGrey,
                  WindowText, false, kNoFont},
    ControlDesign{"Label6", -1, ControlKind::Label, {}, {5790, 180, 405, 495}, "X", kLightGrey, kRed,
                  false, Font{"黑体", 26.25, false, kGb2312Charset}},
    ControlDesign{"Shape2", -1, ControlKind::Shape, {}, {4200, 120, 1455, 615}, {}, kWhite,
                  WindowText, false, kNoFont},
    ControlDesign{"Label5", -1, ControlKind::Label, {}, {4230, 150, 1395, 555}, "Orsolin", Window,
                  kRed, false, Font{"隶书", 14.25, true, kGb2312Charset}},
};
// clang-format on

struct KeyPlace {
    // Chooses the panel the key lies in and the slot its id is filed under.
    KeyGroup group{};
    // Place within the group: the caption is looked up by it, and keyIds checks that it runs on
    // from the entry before.
    int index = 0;
    // In twips from the panel's own top-left, not the window's: Picture3 starts at 2760, yet its
    // first key is at 120.
    TwipRect place{};
    Font font{};
};

// Digit keys repeat every 600 twips, so a side of 495 leaves 105 between them: 120 + 495 = 615,
// and the next starts at 720.
constexpr TwipRect digit(int left, int top) { return {left, top, 495, 495}; }
// Rows of these are 360 twips apart, which again leaves 105 between keys.
constexpr TwipRect half(int left, int top) { return {left, top, 495, 255}; }
// Columns start at 90, 780 and 1470, leaving 165 twips between keys.
constexpr TwipRect fn(int left, int top) { return {left, top, 525, 315}; }

// The order here sets the ids. With eight fixed controls in front, the sixteen digits get 8 to 23
// and the first function key 24. Groups may change places, but within a group the indices must
// rise one by one.
constexpr std::array kKeyPlaces{
    // Picture1: the 4 x 4 digit grid.
    KeyPlace{KeyGroup::Digits, 0, digit(120, 1320), kSong18},
    KeyPlace{KeyGroup::Digits, 1, digit(720, 1320), kSong18},
    KeyPlace{KeyGroup::Digits, 2, digit(1320, 1320), kSong18},
    KeyPlace{KeyGroup::Digits, 3, digit(120, 720), kSong18},
    KeyPlace{KeyGroup::Digits, 4, digit(720, 720), kSong18},
    KeyPlace{KeyGroup::Digits, 5, digit(1320, 720), kSong18},
    KeyPlace{KeyGroup::Digits, 6, digit(120, 120), kSong18},
    KeyPlace{KeyGroup::Digits, 7, digit(720, 120), kSong18},
    KeyPlace{KeyGroup::Digits, 8, digit(1320, 120), kSong18},
    KeyPlace{KeyGroup::Digits, 9, digit(720, 1920), kSong18},
    KeyPlace{KeyGroup::Digits, 10, digit(1920, 120), kSong18},
    KeyPlace{KeyGroup::Digits, 11, digit(120, 1920), kSong18},
    KeyPlace{KeyGroup::Digits, 12, digit(1320, 1920), kSong18},
    KeyPlace{KeyGroup::Digits, 13, digit(1920, 720), kSong18},
    KeyPlace{KeyGroup::Digits, 14, digit(1920, 1320), kSong18},
    KeyPlace{KeyGroup::Digits, 15, digit(1920, 1920), kSong18},
    // Picture3: caret, function names, brackets.
    KeyPlace{KeyGroup::Functions, 0, half(120, 120), kSong18},
    KeyPlace{KeyGroup::Functions, 1, half(720, 120), kSong10},
    KeyPlace{KeyGroup::Functions, 2, half(120, 480), kSong10},
    KeyPlace{KeyGroup::Functions, 3, half(720, 480), kSong10},
    KeyPlace{KeyGroup::Functions, 4, half(120, 840), kSong10},
    KeyPlace{KeyGroup::Functions, 5, half(720, 840), kSong10},
    KeyPlace{KeyGroup::Functions, 6, half(120, 1200), kSong10},
    KeyPlace{KeyGroup::Functions, 7, half(720, 1200), kSong10},
    KeyPlace{KeyGroup::Functions, 8, half(120, 1560), kSong10},
    KeyPlace{KeyGroup::Functions, 9, half(720, 1560), kSong10},
    KeyPlace{KeyGroup::Functions, 10, digit(120, 1920), kSong18},
    KeyPlace{KeyGroup::Functions, 11, digit(720, 1920), kSong18},
    // Picture4: the rows are uneven, as drawn.
    KeyPlace{KeyGroup::Trigonometry, 0, fn(90, 90), kSong9},
    KeyPlace{KeyGroup::Trigonometry, 1, fn(90, 577), kSong9},
    KeyPlace{KeyGroup::Trigonometry, 2, fn(90, 1064), kSong9},
    KeyPlace{KeyGroup::Trigonometry, 3, fn(90, 1551), kSong9},
    KeyPlace{KeyGroup::Trigonometry, 4, {90, 2040, 885, 315}, kSong9},
    KeyPlace{KeyGroup::Trigonometry, 5, fn(780, 90), kSong9},
    KeyPlace{KeyGroup::Trigonometry, 6, fn(780, 577), kSong9},
    KeyPlace{KeyGroup::Trigonometry, 7, fn(780, 1064), kSong9},
    KeyPlace{KeyGroup::Trigonometry, 8, fn(780, 1545), kSong9},
    KeyPlace{KeyGroup::Trigonometry, 9, {1140, 2040, 855, 315}, kSong9},
    KeyPlace{KeyGroup::Trigonometry, 10, fn(1470, 90), kSong9},
    KeyPlace{KeyGroup::Trigonometry, 11, fn(1470, 570), kSong9},
    KeyPlace{KeyGroup::Trigonometry, 12, fn(1470, 1080), kSong9},
    KeyPlace{KeyGroup::Trigonometry, 13, fn(1470, 1560), kSong9},
    // Picture2: Backspace and Enter.
    KeyPlace{KeyGroup::Editing, 0, {1320, 120, 2535, 375}, kSong18},
    KeyPlace{KeyGroup::Editing, 1, {120, 120, 1095, 375}, kSong18},
};

// A fixed control's id: its place in the list. A name not there fails the compilation.
consteval ControlId fixedId(std::string_view name) {
    for (std::size_t i = 0; i < kFixedControls.size(); ++i) {
        if (kFixedControls[i].name == name) return static_cast<ControlId>(i);
    }
    // Reaching a throw ends constant evaluation with a compile error, so nothing is ever thrown at
    // run time.
    throw "the design has no such control";
}

// The room each group has in GroupIds. A seventeenth key would index past the array during
// constant evaluation, which does not compile, so raise this first when a group grows.
constexpr std::size_t kGroupLimit = 16;  // the largest group, the digits

// Only the first size entries are ids; the rest stay 0, which is also a real id, so readers must
// go by size.
struct GroupIds {
    std::array<ControlId, kGroupLimit> ids{};
    std::size_t size = 0;
};

// The keys follow the fixed controls in the order of kKeyPlaces; each group's indices must run
// from 0 without a gap or a repeat.
consteval std::array<GroupIds, kKeyGroups.size()> keyIds() {
    std::array<GroupIds, kKeyGroups.size()> groups{};
    for (std::size_t i = 0; i < kKeyPlaces.size(); ++i) {
        // The enum's value is used as the array index, so the groups must be numbered from 0
        // without gaps.
        GroupIds& group = groups[static_cast<std::size_t>(kKeyPlaces[i].group)];
        // The count so far is the index expected next: after keys 0, 1 and 2 it is 3, and a
        // repeated 2 or a skipped 4 both stop the build.
        if (kKeyPlaces[i].index != static_cast<int>(group.size)) {
            throw "a group's keys are not listed in index order";
        }
        group.ids[group.size++] = static_cast<ControlId>(kFixedControls.size() + i);
    }
    return groups;
}

// Has static storage, so the spans that keys() hands out stay valid for the whole run.
constexpr auto kKeyIds = keyIds();

// Appends the keys in table order straight after the fixed controls, the numbering keyIds assumes.
// Sorting or inserting here would make every id after that point name the wrong control.
std::vector<ControlDesign> buildControls() {
    std::vector<ControlDesign> controls(kFixedControls.begin(), kFixedControls.end());
    for (const KeyPlace& key : kKeyPlaces) {
        // All keys of a group share its name and differ by index. The result of findKey is used
        // unchecked, so each entry of kKeyPlaces needs its key in the key tables.
        controls.push_back({groupName(key.group), key.index, ControlKind::Label, panelOf(key.group),
                            key.place, findKey(key.group, key.index)->caption, Window, WindowText,
                            true, key.font});
    }
    return controls;
}

}  // namespace

// These names must match the panels in kFixedControls, and the pairing is repeated in
// keypad_controls::panel; change both together. A misspelt name stops the build there, through
// fixedId, but not here.
std::string_view panelOf(KeyGroup group) {
    switch (group) {
        case KeyGroup::Functions: return "Picture3";
        case KeyGroup::Digits: return "Picture1";
        case KeyGroup::Trigonometry: return "Picture4";
        case KeyGroup::Editing: return "Picture2";
    }
    return {};
}

namespace keypad_controls {
// The name is resolved while compiling, so this is just the constant 5, Label6's place in the
// list; the next two are 4 and 7.
ControlId closeKey() { return fixedId("Label6"); }
ControlId closeBackdrop() { return fixedId("Shape1"); }
ControlId clock() { return fixedId("Label5"); }

ControlId panel(KeyGroup group) {
    switch (group) {
        case KeyGroup::Functions: return fixedId("Picture3");
        case KeyGroup::Digits: return fixedId("Picture1");
        case KeyGroup::Trigonometry: return fixedId("Picture4");
        case KeyGroup::Editing: return fixedId("Picture2");
    }
    return 0;
}

// A view into kKeyIds, not a copy. Since indices have no gaps, element n is the key with index n.
std::span<const ControlId> keys(KeyGroup group) {
    const GroupIds& g = kKeyIds[static_cast<std::size_t>(group)];
    return {g.ids.data(), g.size};
}
}  // namespace keypad_controls

const WindowDesign& keypadDesign() {
    // Built on the first call and kept, so every caller gets the same object. The list comes first
    // because the design is made from it.
    static const std::vector<ControlDesign> controls = buildControls();
    // The height ends at Picture2's lower edge, 2760 + 615 = 3375; the width leaves 60 twips
    // beyond Picture4, whose right edge is at 4170 + 2115 = 6285.
    static const WindowDesign design{"Tovik", 6345, 3375, controls};
    return design;
}

}  // namespace tovik
