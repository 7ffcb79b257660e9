#include "platform/wayland/keyboard/native_keyboard.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <ctime>
#include <stdexcept>

namespace tovik::wayland {
namespace {

// The keymap as the seat's keyboard hands it over: a file to map.
std::string readKeymap(std::int32_t fd, std::uint32_t size) {
    std::string text;
    void* memory = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (memory != MAP_FAILED) {
        text.assign(static_cast<const char*>(memory), size);
        munmap(memory, size);
    }
    close(fd);
    return text;
}

std::uint32_t milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

void ignoreEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void ignoreLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void ignoreKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void ignoreModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                     std::uint32_t, std::uint32_t) {}
void ignoreRepeat(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

}  // namespace

VirtualKeyboard::VirtualKeyboard(wl_display* display, Globals& globals, std::string characters)
    : display_(display),
      globals_(globals),
      context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)),
      characters_(std::move(characters)) {
    if (!context_) throw std::runtime_error("libxkbcommon could not start");
    seatChanged();
    keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals_.keyboardManager,
                                                                        globals_.seat);
}

void VirtualKeyboard::uploadKeymap() {
    if (keymap_) return;
    if (seatKeyboard_ != nullptr && announced_.empty()) wl_display_roundtrip(display_);
    auto keymap = KeypadKeymap::build(context_.get(), announced_, characters_);
    if (!keymap) {
        throw std::runtime_error("no keymap could be built for the keypad's virtual keyboard");
    }
    use(std::move(*keymap));
}

VirtualKeyboard::~VirtualKeyboard() {
    if (keyboard_ != nullptr) zwp_virtual_keyboard_v1_destroy(keyboard_);
    if (seatKeyboard_ != nullptr) wl_keyboard_release(seatKeyboard_);
}

void VirtualKeyboard::seatChanged() {
    const bool has = (globals_.seatCapabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (has && seatKeyboard_ == nullptr) {
        seatKeyboard_ = wl_seat_get_keyboard(globals_.seat);
        static const wl_keyboard_listener listener{keymapEvent, ignoreEnter,     ignoreLeave,
                                                   ignoreKey,   ignoreModifiers, ignoreRepeat};
        wl_keyboard_add_listener(seatKeyboard_, &listener, this);
    } else if (!has && seatKeyboard_ != nullptr) {
        wl_keyboard_release(seatKeyboard_);
        seatKeyboard_ = nullptr;
    }
}

void VirtualKeyboard::use(KeypadKeymap keymap) {
    modifiers_.emplace(keymap.keymap());
    keymap_.emplace(std::move(keymap));
    upload();
}

void VirtualKeyboard::upload() {
    replaced_ = false;
    const std::string& text = keymap_->text();
    const int file = memfd_create("tovik-keymap", MFD_CLOEXEC);
    if (file < 0) throw std::runtime_error("no memory for the keypad's keymap");
    const std::size_t size = text.size() + 1;  // with its terminating NUL
    if (write(file, text.c_str(), size) != static_cast<ssize_t>(size)) {
        close(file);
        throw std::runtime_error("no memory for the keypad's keymap");
    }
    zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, file,
                                   static_cast<std::uint32_t>(size));
    close(file);  // the request took a copy of the descriptor
}

void VirtualKeyboard::seatKeymap(std::string text) {
    if (!keymap_) {
        announced_ = std::move(text);
        return;
    }
    if (keymap_->isOwn(context_.get(), text)) return;
    // The seat's layout changed: its keys are looked up anew.
    if (keymap_->outdatedBy(context_.get(), text)) {
        if (auto keymap = KeypadKeymap::build(context_.get(), text, characters_)) {
            use(std::move(*keymap));
            return;
        }
    }
    // Another keyboard typed, or the compositor put the seat's keymap on the keypad's.
    replaced_ = true;
}

void VirtualKeyboard::keymapEvent(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                                  std::uint32_t size) {
    auto* self = static_cast<VirtualKeyboard*>(data);
    std::string text = readKeymap(fd, size);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) self->seatKeymap(std::move(text));
}

// The keypad's keymap, uploaded again where another may have replaced it, and its modifiers
// and layout: a layout switch switches every keyboard of the seat, the keypad's too.
void VirtualKeyboard::beginClick() {
    if (clickBegun_) return;
    clickBegun_ = true;
    uploadKeymap();
    if (replaced_) upload();
    const Modifiers now = modifiers_->current();
    zwp_virtual_keyboard_v1_modifiers(keyboard_, now.depressed, now.latched, now.locked, now.group);
}

void VirtualKeyboard::send(VirtualKey key, bool down) {
    beginClick();
    sendKeycode(keymap_->keycodeFor(key), down);
}

void VirtualKeyboard::type(const Keystroke& keystroke) {
    beginClick();
    for (const KeycodeEvent& event : keymap_->eventsFor(keystroke)) {
        sendKeycode(event.keycode, event.down);
    }
}

// The compositor takes a virtual keyboard's modifiers from its modifiers requests alone, so
// each key that changes them (Shift) is followed by one, as a real keyboard's are.
void VirtualKeyboard::sendKeycode(xkb_keycode_t keycode, bool down) {
    if (keycode == XKB_KEYCODE_INVALID) return;
    // Evdev numbers the keys 8 below XKB.
    zwp_virtual_keyboard_v1_key(
        keyboard_, milliseconds(), keycode - 8,
        down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    if (const auto changed = modifiers_->keyChanged(keycode, down)) {
        zwp_virtual_keyboard_v1_modifiers(keyboard_, changed->depressed, changed->latched,
                                          changed->locked, changed->group);
    }
}

}  // namespace tovik::wayland
