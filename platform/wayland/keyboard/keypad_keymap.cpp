/*
 * Builds the keymap to upload and translates keystrokes into its keycodes. build() compiles the
 * seat's text, extends it and compiles the result, from which the constructor makes the planner,
 * so planned keycodes belong to the uploaded keymap. isOwn() and outdatedBy() compile an announced
 * text and write it out again before comparing, so differences in formatting alone do not count.
 */
#include "platform/wayland/keyboard/keypad_keymap.hpp"

#include "platform/linux/numlock_warning.hpp"
#include "platform/wayland/keyboard/keymap_text.hpp"
#include "platform/wayland/keyboard/layout_keys.hpp"

namespace tovik::wayland {
namespace {

// Told once for the program's life, however many keymaps are built.
void tellLayoutKeysStandIn(std::string_view why) {
    static desktop::NumLockWarning warning;
    warning.tell(why);
}

// Every planned key is in the uploaded keymap: its own keys among the rest.
xkb_keycode_t keycodeOf(const desktop::PlannedKey& key) {
    // Keycode 0 means the planner found no key; eventsFor() drops such events.
    if (key.owner == desktop::KeyOwner::Character || key.keycode == 0) return XKB_KEYCODE_INVALID;
    return key.keycode;
}

}  // namespace

std::optional<KeypadKeymap> KeypadKeymap::build(xkb_context* context, std::string_view seatKeymap,
                                                std::string_view characters) {
    XkbKeymap source = compileKeymap(context, seatKeymap);
    if (!source) return std::nullopt;
    std::string sourceText = keymapText(source.get());
    XkbKeymap uploaded;
    if (const std::string extended = withOwnKeys(source.get(), sourceText, characters);
        extended.empty()) {
        tellLayoutKeysStandIn("the keyboard's keymap has no free keycode for a keypad key");
    } else if (uploaded = compileKeymap(context, extended); !uploaded) {
        tellLayoutKeysStandIn("the keymap with the keypad's own keys did not compile");
    }
    // Both failures above leave this null, so the seat's keymap is uploaded unextended.
    if (!uploaded) uploaded = compileKeymap(context, sourceText);
    if (!uploaded) return std::nullopt;
    // Written from the compiled keymap, not copied from the extended text, so that isOwn()
    // compares like with like.
    std::string uploadedText = keymapText(uploaded.get());
    return KeypadKeymap(std::move(uploaded), std::move(uploadedText), std::move(sourceText));
}

// The planner reads keymap_, which must therefore stay declared before planner_.
KeypadKeymap::KeypadKeymap(XkbKeymap keymap, std::string text, std::string source)
    : keymap_(std::move(keymap)),
      text_(std::move(text)),
      source_(std::move(source)),
      planner_(modelOf(keymap_.get()), {}) {}

xkb_keycode_t KeypadKeymap::keycodeFor(VirtualKey key) const {
    return keycodeOf(planner_.keyFor(key));
}

std::vector<KeycodeEvent> KeypadKeymap::eventsFor(const Keystroke& keystroke) const {
    std::vector<KeycodeEvent> events;
    for (const desktop::PlannedEvent& event : planner_.plan(keystroke)) {
        if (const xkb_keycode_t keycode = keycodeOf(event.key); keycode != XKB_KEYCODE_INVALID) {
            events.push_back({keycode, event.down});
        }
    }
    return events;
}

bool KeypadKeymap::isOwn(xkb_context* context, std::string_view seatKeymap) const {
    const XkbKeymap announced = compileKeymap(context, seatKeymap);
    return announced && keymapText(announced.get()) == text_;
}

bool KeypadKeymap::outdatedBy(xkb_context* context, std::string_view seatKeymap) const {
    const XkbKeymap announced = compileKeymap(context, seatKeymap);
    // A text that does not compile cannot replace the current keymap.
    if (!announced) return false;
    const std::string announcedText = keymapText(announced.get());
    // A keymap giving every spare symbol alone needs no rebuild even if its text matches neither,
    // as with one built from another layout.
    return announcedText != source_ && announcedText != text_ && !hasAllSpares(announced.get());
}

}  // namespace tovik::wayland
