#include "platform/wayland/keyboard/keymap_text.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/linux/key_planner.hpp"
#include "platform/linux/keysym_table.hpp"
#include "platform/wayland/keyboard/layout_keys.hpp"

namespace tovik::wayland {
namespace {

// X11 clients (Xwayland among them) know keycodes up to 255 only.
constexpr xkb_keycode_t kHighestKeycode = 255;

void tellCharactersLost() {
    static bool told = false;
    if (told) return;
    told = true;
    std::fprintf(stderr,
                 "tovik: the keyboard's keymap has no free keycode for every character its "
                 "first layout lacks, so some keys type less than their caption\n");
}

bool isModifierSymbol(xkb_keysym_t symbol) {
    return (symbol >= XKB_KEY_ISO_Lock && symbol <= XKB_KEY_ISO_Last_Group_Lock) ||
           symbol == XKB_KEY_Mode_switch || symbol == XKB_KEY_Num_Lock ||
           (symbol >= XKB_KEY_Shift_L && symbol <= XKB_KEY_Hyper_R);
}

// The keys some code the keypad sends presses in the keymap.
std::vector<xkb_keycode_t> pressedKeys(const desktop::KeyPlanner& planner) {
    std::vector<xkb_keycode_t> pressed;
    for (int code = 0; code < 256; ++code) {
        const desktop::PlannedKey& key = planner.keyFor(static_cast<VirtualKey>(code));
        if (key.keycode != 0) pressed.push_back(key.keycode);
    }
    return pressed;
}

// A key of the seat's that the keypad's keyboard may put a symbol of its own on: one no code
// the keypad sends presses and that changes no modifier. The keypad's keyboard only ever
// presses its own keys; the user's keyboards keep their keymaps.
bool mayTake(const desktop::KeymapKey& key, const std::vector<xkb_keycode_t>& pressed) {
    if (std::ranges::find(pressed, key.keycode) != pressed.end()) return false;
    return std::ranges::none_of(key.groups, [](const desktop::KeyGroup& group) {
        return std::ranges::any_of(group.levels, [](const std::vector<desktop::Keysym>& level) {
            return std::ranges::any_of(level, isModifierSymbol);
        });
    });
}

// The keycodes spare symbols go on, best first: the empty ones, highest first (at most 255),
// then the seat's keys the keypad may take, highest first.
std::vector<xkb_keycode_t> spareCandidates(const desktop::KeyPlanner& planner) {
    const std::vector<xkb_keycode_t> pressed = pressedKeys(planner);
    std::vector<xkb_keycode_t> empty, taken;
    const std::vector<desktop::KeymapKey>& keys = planner.map().keys;
    for (std::size_t index = keys.size(); index-- > 0;) {
        const desktop::KeymapKey& key = keys[index];
        if (key.keycode > kHighestKeycode) continue;
        if (key.groups.empty()) {
            empty.push_back(key.keycode);
        } else if (mayTake(key, pressed)) {
            taken.push_back(key.keycode);
        }
    }
    empty.insert(empty.end(), taken.begin(), taken.end());
    return empty;
}

// Puts lines at the end of the section that starts with header ("xkb_symbols"): libxkbcommon
// writes each section's closing brace alone at the start of a line.
bool appendToSection(std::string& text, std::string_view header, const std::string& lines) {
    const auto start = text.find(header);
    if (start == std::string::npos) return false;
    const auto end = text.find("\n};", start);
    if (end == std::string::npos) return false;
    text.insert(end + 1, lines);
    return true;
}

// The key names the program gives keycodes that have none: four characters, as X11 allows.
std::string newKeyName(xkb_keymap* keymap, int& next) {
    while (true) {
        std::array<char, 8> name{};
        std::snprintf(name.data(), name.size(), "TK%02d", next++ % 100);
        if (xkb_keymap_key_by_name(keymap, name.data()) == XKB_KEYCODE_INVALID) {
            return name.data();
        }
    }
}

// The symbols wanted on keys of their own, the spare ones first; required: how many of them
// are spare ones.
std::vector<xkb_keysym_t> wantedSymbols(const desktop::KeyPlanner& planner,
                                        std::string_view characters, std::size_t& required) {
    std::vector<xkb_keysym_t> wanted;
    for (const desktop::Keysym symbol : desktop::spareSymbols()) {
        if (!desktop::keyGivingOnly(planner.map(), symbol)) wanted.push_back(symbol);
    }
    required = wanted.size();
    for (const char c : characters) {
        const desktop::Keysym symbol = desktop::keysymOfCharacter(c);
        if (!desktop::keyTyping(planner.map(), symbol, planner.state())) wanted.push_back(symbol);
    }
    return wanted;
}

}  // namespace

XkbKeymap compileKeymap(xkb_context* context, std::string_view text) {
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    if (text.empty()) {
        return XkbKeymap{xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS)};
    }
    return XkbKeymap{xkb_keymap_new_from_buffer(
        context, text.data(), text.size(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS)};
}

// libxkbcommon's text is the caller's to free.
std::string keymapText(xkb_keymap* keymap) {
    const std::unique_ptr<char, void (*)(void*)> text(
        xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1), std::free);
    return text ? std::string(text.get()) : std::string();
}

bool hasAllSpares(xkb_keymap* keymap) {
    const desktop::KeymapModel model = modelOf(keymap);
    return std::ranges::all_of(desktop::spareSymbols(), [&](desktop::Keysym symbol) {
        return desktop::keyGivingOnly(model, symbol).has_value();
    });
}

std::string withOwnKeys(xkb_keymap* keymap, std::string text, std::string_view characters) {
    // The program's keyboard sends its own modifiers, with the first layout.
    const desktop::KeyPlanner planner(modelOf(keymap), {});
    const std::vector<xkb_keycode_t> candidates = spareCandidates(planner);
    std::size_t required = 0;
    const std::vector<xkb_keysym_t> wanted = wantedSymbols(planner, characters, required);
    std::string keycodes, symbols;
    auto candidate = candidates.begin();
    int nextName = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (candidate == candidates.end()) {
            if (i < required) return {};
            tellCharactersLost();
            break;
        }
        const xkb_keycode_t keycode = *candidate++;
        std::string name;
        if (const char* existing = xkb_keymap_key_get_name(keymap, keycode)) {
            name = existing;
        } else {
            name = newKeyName(keymap, nextName);
            keycodes += "\t<" + name + "> = " + std::to_string(keycode) + ";\n";
        }
        std::array<char, 64> symbolName{};
        xkb_keysym_get_name(wanted[i], symbolName.data(), symbolName.size());
        // "replace": a key of the seat's taken keeps nothing of its own.
        symbols += "\treplace key <" + name + "> { type= \"ONE_LEVEL\", symbols[Group1]= [ " +
                   symbolName.data() + " ] };\n";
    }
    if (!keycodes.empty() && !appendToSection(text, "xkb_keycodes", keycodes)) return {};
    if (!symbols.empty() && !appendToSection(text, "xkb_symbols", symbols)) return {};
    return text;
}

}  // namespace tovik::wayland
