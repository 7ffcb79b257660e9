#include "platform/wayland/keyboard/keypad_keymap.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/linux/keymap_model.hpp"
#include "platform/linux/keysym_table.hpp"
#include "platform/linux/numlock_warning.hpp"
#include "platform/wayland/keyboard/layout_keys.hpp"

namespace tovik::wayland {
namespace {

// X11 clients (Xwayland among them) know keycodes up to 255 only.
constexpr xkb_keycode_t kHighestKeycode = 255;

XkbKeymap compile(xkb_context* context, std::string_view text) {
    // The seat's keymap comes with its terminating NUL, which is no part of the text.
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    if (text.empty()) {
        return XkbKeymap{xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS)};
    }
    return XkbKeymap{xkb_keymap_new_from_buffer(
        context, text.data(), text.size(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS)};
}

// libxkbcommon's text is the caller's to free.
std::string written(xkb_keymap* keymap) {
    const std::unique_ptr<char, void (*)(void*)> text(
        xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1), std::free);
    return text ? std::string(text.get()) : std::string();
}

std::vector<xkb_keysym_t> spareKeysyms() {
    std::vector<xkb_keysym_t> keysyms;
    for (const auto symbol : desktop::spareSymbols()) {
        keysyms.push_back(static_cast<xkb_keysym_t>(symbol));
    }
    return keysyms;
}

// The key gives symbol at every level of every layout it has.
bool givesOnly(xkb_keymap* keymap, xkb_keycode_t key, xkb_keysym_t symbol) {
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, key);
    if (layouts == 0) return false;
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, layout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap, key, layout, level, &symbols) != 1 ||
                symbols[0] != symbol) {
                return false;
            }
        }
    }
    return true;
}

xkb_keycode_t keyGivingOnly(xkb_keymap* keymap, xkb_keysym_t symbol) {
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap);
         ++key) {
        if (givesOnly(keymap, key, symbol)) return key;
    }
    return XKB_KEYCODE_INVALID;
}

bool hasAllSpares(xkb_keymap* keymap) {
    const auto spares = spareKeysyms();
    return std::ranges::all_of(spares, [&](xkb_keysym_t symbol) {
        return keyGivingOnly(keymap, symbol) != XKB_KEYCODE_INVALID;
    });
}

void tellCharactersLost() {
    static bool told = false;
    if (told) return;
    told = true;
    std::fprintf(stderr,
                 "tovik: the keyboard's keymap has no free keycode for every character its "
                 "first layout lacks, so some keys type less than their caption\n");
}

// The program's keyboard sends its own modifiers, with the first layout: the layout looked in
// first is that one. layout: the model of map.
KeysOfCodes keysOfCodes(xkb_keymap* map, const desktop::KeymapModel& layout) {
    KeysOfCodes keycodes{};
    for (int code = 0; code < static_cast<int>(keycodes.size()); ++code) {
        xkb_keycode_t& keycode = keycodes[code];
        keycode = XKB_KEYCODE_INVALID;
        const auto meaning = desktop::meaningOf(static_cast<VirtualKey>(code));
        if (!meaning) continue;
        const auto symbol = static_cast<xkb_keysym_t>(meaning->symbol);
        switch (meaning->source) {
            case desktop::KeySource::Spare: keycode = keyGivingOnly(map, symbol); break;
            case desktop::KeySource::Position:
                keycode =
                    desktop::keyNamed(layout, meaning->position).value_or(XKB_KEYCODE_INVALID);
                break;
            case desktop::KeySource::Layout: break;
        }
        // Where the keymap has no such place or spare key, the key carrying the symbol stands in.
        if (keycode == XKB_KEYCODE_INVALID) {
            keycode = desktop::keyCarrying(layout, symbol, 0).value_or(XKB_KEYCODE_INVALID);
        }
    }
    return keycodes;
}

bool isModifierSymbol(xkb_keysym_t symbol) {
    return (symbol >= XKB_KEY_ISO_Lock && symbol <= XKB_KEY_ISO_Last_Group_Lock) ||
           symbol == XKB_KEY_Mode_switch || symbol == XKB_KEY_Num_Lock ||
           (symbol >= XKB_KEY_Shift_L && symbol <= XKB_KEY_Hyper_R);
}

// A key of the seat's that the keypad's keyboard may put a symbol of its own on: one no code
// the keypad sends presses and that changes no modifier. The keypad's keyboard only ever
// presses its own keys; the user's keyboards keep their keymaps.
bool mayTake(xkb_keymap* keymap, xkb_keycode_t key, const KeysOfCodes& pressed) {
    if (std::find(pressed.begin(), pressed.end(), key) != pressed.end()) return false;
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, key);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, layout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            const int count =
                xkb_keymap_key_get_syms_by_level(keymap, key, layout, level, &symbols);
            if (std::any_of(symbols, symbols + count, isModifierSymbol)) return false;
        }
    }
    return true;
}

// The keycodes spare symbols go on, best first: the empty ones, highest first (at most 255),
// then the seat's keys the keypad may take, highest first.
std::vector<xkb_keycode_t> spareCandidates(xkb_keymap* keymap, const desktop::KeymapModel& layout) {
    const KeysOfCodes pressed = keysOfCodes(keymap, layout);
    std::vector<xkb_keycode_t> empty, taken;
    const xkb_keycode_t lowest = xkb_keymap_min_keycode(keymap);
    for (xkb_keycode_t key = std::min(kHighestKeycode, xkb_keymap_max_keycode(keymap));
         key >= lowest; --key) {
        if (xkb_keymap_num_layouts_for_key(keymap, key) == 0) {
            empty.push_back(key);
        } else if (mayTake(keymap, key, pressed)) {
            taken.push_back(key);
        }
    }
    empty.insert(empty.end(), taken.begin(), taken.end());
    return empty;
}

// Told once for the program's life, however many keymaps are built.
void tellLayoutKeysStandIn(std::string_view why) {
    static desktop::NumLockWarning warning;
    warning.tell(why);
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

// The text with every spare symbol no key gives alone on a keycode of its own (spareCandidates),
// one level, and then as many of the characters as the first layout gives neither with Shift
// nor without; empty when no keycode is left for a spare symbol.
std::string withSpareKeys(xkb_keymap* keymap, std::string text, std::string_view characters) {
    std::string keycodes, symbols;
    const desktop::KeymapModel layout = modelOf(keymap);
    const std::vector<xkb_keycode_t> candidates = spareCandidates(keymap, layout);
    auto candidate = candidates.begin();
    int nextName = 0;
    std::vector<xkb_keysym_t> wanted;
    for (const xkb_keysym_t symbol : spareKeysyms()) {
        if (keyGivingOnly(keymap, symbol) == XKB_KEYCODE_INVALID) wanted.push_back(symbol);
    }
    const std::size_t required = wanted.size();
    for (const char c : characters) {
        const xkb_keysym_t symbol = xkb_utf32_to_keysym(static_cast<unsigned char>(c));
        if (!desktop::keyTyping(layout, symbol, 0)) wanted.push_back(symbol);
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const xkb_keysym_t symbol = wanted[i];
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
        xkb_keysym_get_name(symbol, symbolName.data(), symbolName.size());
        // "replace": a key of the seat's taken keeps nothing of its own.
        symbols += "\treplace key <" + name + "> { type= \"ONE_LEVEL\", symbols[Group1]= [ " +
                   symbolName.data() + " ] };\n";
    }
    if (!keycodes.empty() && !appendToSection(text, "xkb_keycodes", keycodes)) return {};
    if (!symbols.empty() && !appendToSection(text, "xkb_symbols", symbols)) return {};
    return text;
}

}  // namespace

std::optional<KeypadKeymap> KeypadKeymap::build(xkb_context* context, std::string_view seatKeymap,
                                                std::string_view characters) {
    XkbKeymap source = compile(context, seatKeymap);
    if (!source) return std::nullopt;
    std::string sourceText = written(source.get());
    XkbKeymap uploaded;
    if (const std::string extended = withSpareKeys(source.get(), sourceText, characters);
        extended.empty()) {
        tellLayoutKeysStandIn("the keyboard's keymap has no free keycode for a keypad key");
    } else if (uploaded = compile(context, extended); !uploaded) {
        tellLayoutKeysStandIn("the keymap with the keypad's own keys did not compile");
    }
    if (!uploaded) uploaded = compile(context, sourceText);
    if (!uploaded) return std::nullopt;
    std::string uploadedText = written(uploaded.get());
    return KeypadKeymap(std::move(uploaded), std::move(uploadedText), std::move(sourceText));
}

KeypadKeymap::KeypadKeymap(XkbKeymap keymap, std::string text, std::string source)
    : keymap_(std::move(keymap)),
      text_(std::move(text)),
      source_(std::move(source)),
      layout_(modelOf(keymap_.get())),
      keycodes_(keysOfCodes(keymap_.get(), layout_)) {}

std::optional<desktop::ShiftedKeycode> KeypadKeymap::keyTyping(char character) const {
    return desktop::keyTyping(layout_, xkb_utf32_to_keysym(static_cast<unsigned char>(character)),
                              0);
}

bool KeypadKeymap::types(VirtualKey key, bool shifted, char character) const {
    return desktop::symbolAt(layout_, keycodes_[key], 0, shifted) ==
           xkb_utf32_to_keysym(static_cast<unsigned char>(character));
}

std::vector<KeycodeEvent> KeypadKeymap::eventsFor(const Keystroke& keystroke) const {
    const std::vector<ShiftedKey> usKeys = usKeysOf(keystroke);
    const std::string_view characters = keystroke.text;
    bool usEventsType = true;
    for (std::size_t i = 0;
         i < characters.size() && usKeys.size() == characters.size() && usEventsType; ++i) {
        // Spare keys give their symbol alone; the keypad's "*" and "+", Enter and Backspace are
        // the same keys on every layout.
        const VirtualKey key = usKeys[i].key;
        usEventsType = (key >= vk::Numpad0 && key <= vk::Numpad9) || key == vk::Decimal ||
                       key == vk::Multiply || key == vk::Add || key == vk::Return ||
                       key == vk::Back || types(key, usKeys[i].shifted, characters[i]);
    }
    std::vector<KeycodeEvent> events;
    if (usEventsType) {
        for (const KeyEvent& event : keystroke.usEvents) {
            if (keycodes_[event.key] != XKB_KEYCODE_INVALID) {
                events.push_back({keycodes_[event.key], event.down});
            }
        }
        return events;
    }
    const xkb_keycode_t shift = keycodes_[vk::LShift];
    for (const char character : characters) {
        const auto key = keyTyping(character);
        if (!key) continue;
        if (key->shifted) events.push_back({shift, true});
        events.push_back({key->keycode, true});
        events.push_back({key->keycode, false});
        if (key->shifted) events.push_back({shift, false});
    }
    return events;
}

bool KeypadKeymap::isOwn(xkb_context* context, std::string_view seatKeymap) const {
    const XkbKeymap announced = compile(context, seatKeymap);
    return announced && written(announced.get()) == text_;
}

bool KeypadKeymap::outdatedBy(xkb_context* context, std::string_view seatKeymap) const {
    const XkbKeymap announced = compile(context, seatKeymap);
    if (!announced) return false;
    const std::string announcedText = written(announced.get());
    return announcedText != source_ && announcedText != text_ && !hasAllSpares(announced.get());
}

}  // namespace tovik::wayland
