#include "window/design.hpp"

#include <array>
#include <vector>

#include "keys/key_tables.hpp"

namespace tovik {
namespace {

using syscolour::Window;
using syscolour::WindowText;

constexpr Colour kLightGrey = 0xE0E0E0;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kWhite = 0xFFFFFF;

constexpr Font kNoFont{{}, 0, false, kGb2312Charset};
constexpr Font kSong18{"宋体", 18, false, kGb2312Charset};
constexpr Font kSong10{"宋体", 10.5, false, kGb2312Charset};
// The toolkit's default for keys that carry no font of their own; fits "ATanH" in 525 twips.
constexpr Font kSong9{"宋体", 9, false, kGb2312Charset};

constexpr ControlDesign panel(std::string_view name, TwipRect place) {
    return {name, -1, ControlKind::Panel, {}, place, {}, Window, WindowText, false, kNoFont};
}

// Everything but the keys, in painting order: each shape before the label that lies on it.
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

struct KeyPlace {
    KeyGroup group{};
    int index = 0;
    TwipRect place{};
    Font font{};
};

constexpr TwipRect digit(int left, int top) { return {left, top, 495, 495}; }
constexpr TwipRect half(int left, int top) { return {left, top, 495, 255}; }
constexpr TwipRect fn(int left, int top) { return {left, top, 525, 315}; }

constexpr std::array kKeyPlaces{
    // Picture1: the 4 x 4 digit grid.
    KeyPlace{KeyGroup::Label2, 0, digit(120, 1320), kSong18},
    KeyPlace{KeyGroup::Label2, 1, digit(720, 1320), kSong18},
    KeyPlace{KeyGroup::Label2, 2, digit(1320, 1320), kSong18},
    KeyPlace{KeyGroup::Label2, 3, digit(120, 720), kSong18},
    KeyPlace{KeyGroup::Label2, 4, digit(720, 720), kSong18},
    KeyPlace{KeyGroup::Label2, 5, digit(1320, 720), kSong18},
    KeyPlace{KeyGroup::Label2, 6, digit(120, 120), kSong18},
    KeyPlace{KeyGroup::Label2, 7, digit(720, 120), kSong18},
    KeyPlace{KeyGroup::Label2, 8, digit(1320, 120), kSong18},
    KeyPlace{KeyGroup::Label2, 9, digit(720, 1920), kSong18},
    KeyPlace{KeyGroup::Label2, 10, digit(1920, 120), kSong18},
    KeyPlace{KeyGroup::Label2, 11, digit(120, 1920), kSong18},
    KeyPlace{KeyGroup::Label2, 12, digit(1320, 1920), kSong18},
    KeyPlace{KeyGroup::Label2, 13, digit(1920, 720), kSong18},
    KeyPlace{KeyGroup::Label2, 14, digit(1920, 1320), kSong18},
    KeyPlace{KeyGroup::Label2, 15, digit(1920, 1920), kSong18},
    // Picture3: caret, function names, brackets.
    KeyPlace{KeyGroup::Label1, 0, half(120, 120), kSong18},
    KeyPlace{KeyGroup::Label1, 1, half(720, 120), kSong10},
    KeyPlace{KeyGroup::Label1, 2, half(120, 480), kSong10},
    KeyPlace{KeyGroup::Label1, 3, half(720, 480), kSong10},
    KeyPlace{KeyGroup::Label1, 4, half(120, 840), kSong10},
    KeyPlace{KeyGroup::Label1, 5, half(720, 840), kSong10},
    KeyPlace{KeyGroup::Label1, 6, half(120, 1200), kSong10},
    KeyPlace{KeyGroup::Label1, 7, half(720, 1200), kSong10},
    KeyPlace{KeyGroup::Label1, 8, half(120, 1560), kSong10},
    KeyPlace{KeyGroup::Label1, 9, half(720, 1560), kSong10},
    KeyPlace{KeyGroup::Label1, 10, digit(120, 1920), kSong18},
    KeyPlace{KeyGroup::Label1, 11, digit(720, 1920), kSong18},
    // Picture4: the rows are uneven, as drawn.
    KeyPlace{KeyGroup::Label3, 0, fn(90, 90), kSong9},
    KeyPlace{KeyGroup::Label3, 1, fn(90, 577), kSong9},
    KeyPlace{KeyGroup::Label3, 2, fn(90, 1064), kSong9},
    KeyPlace{KeyGroup::Label3, 3, fn(90, 1551), kSong9},
    KeyPlace{KeyGroup::Label3, 4, {90, 2040, 885, 315}, kSong9},
    KeyPlace{KeyGroup::Label3, 5, fn(780, 90), kSong9},
    KeyPlace{KeyGroup::Label3, 6, fn(780, 577), kSong9},
    KeyPlace{KeyGroup::Label3, 7, fn(780, 1064), kSong9},
    KeyPlace{KeyGroup::Label3, 8, fn(780, 1545), kSong9},
    KeyPlace{KeyGroup::Label3, 9, {1140, 2040, 855, 315}, kSong9},
    KeyPlace{KeyGroup::Label3, 10, fn(1470, 90), kSong9},
    KeyPlace{KeyGroup::Label3, 11, fn(1470, 570), kSong9},
    KeyPlace{KeyGroup::Label3, 12, fn(1470, 1080), kSong9},
    KeyPlace{KeyGroup::Label3, 13, fn(1470, 1560), kSong9},
    // Picture2: Backspace and Enter.
    KeyPlace{KeyGroup::Label4, 0, {1320, 120, 2535, 375}, kSong18},
    KeyPlace{KeyGroup::Label4, 1, {120, 120, 1095, 375}, kSong18},
};

std::vector<ControlDesign> buildControls() {
    std::vector<ControlDesign> controls(kFixedControls.begin(), kFixedControls.end());
    for (const KeyPlace& key : kKeyPlaces) {
        controls.push_back({groupName(key.group), key.index, ControlKind::Label, panelOf(key.group),
                            key.place, findKey(key.group, key.index)->caption, Window, WindowText,
                            true, key.font});
    }
    return controls;
}

}  // namespace

std::string_view panelOf(KeyGroup group) {
    switch (group) {
        case KeyGroup::Label1: return "Picture3";
        case KeyGroup::Label2: return "Picture1";
        case KeyGroup::Label3: return "Picture4";
        case KeyGroup::Label4: return "Picture2";
    }
    return {};
}

const WindowDesign& keypadDesign() {
    static const std::vector<ControlDesign> controls = buildControls();
    static const WindowDesign design{"Tovik", 6345, 3375, controls};
    return design;
}

}  // namespace tovik
