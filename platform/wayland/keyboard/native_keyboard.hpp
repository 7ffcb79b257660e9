// Key events into the focused application through one virtual keyboard, made at the start and
// kept for the program's life (a new one makes the compositor take the focused window's
// keyboard focus away and give it back), with the keypad's keymap uploaded once the window
// shows (compiling it is most of a start's work). The seat's own keyboard, where it has one,
// tells the keymap that keymap is built from, and tells when the compositor may have put
// another keymap on the keypad's keyboard (sway does on a reload and on any keyboard setting):
// any keymap announced that is not the keypad's own has the keypad's uploaded again before the
// next click. Each click begins with the keypad's own modifiers and its first layout, whatever
// a layout switch did to its keyboard meanwhile.
#pragma once

#include <wayland-client.h>

#include <optional>
#include <string>

#include "platform/wayland/globals.hpp"
#include "platform/wayland/keyboard/key_modifiers.hpp"
#include "platform/wayland/keyboard/keypad_keymap.hpp"
#include "toolkit/keyboard.hpp"

namespace tovik::wayland {

class VirtualKeyboard final : public Keyboard {
public:
    // characters: every character the keypad types, each given a key where the layout has none.
    VirtualKeyboard(wl_display* display, Globals& globals, std::string characters);
    ~VirtualKeyboard() override;
    VirtualKeyboard(const VirtualKeyboard&) = delete;
    VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

    // A code the keypad never sends, or whose key the keymap lacks, sends nothing.
    void press(VirtualKey key) override { send(key, true); }
    void release(VirtualKey key) override { send(key, false); }
    // The keys the keymap says for the keystroke (KeypadKeymap::eventsFor).
    void type(const Keystroke& keystroke) override;
    void flush() override {
        wl_display_flush(display_);
        clickBegun_ = false;
    }

    // Takes the seat's keyboard when it gains one, lets go of it when it loses it.
    void seatChanged();

    // Builds the keypad's keymap from the seat keyboard's (waiting for it where the seat has a
    // keyboard that has not told it yet) and uploads it; the first key event does so if this
    // has not run. Throws std::runtime_error when no keymap can be built.
    void uploadKeymap();

private:
    void send(VirtualKey key, bool down);
    void sendKeycode(xkb_keycode_t keycode, bool down);
    void beginClick();
    void use(KeypadKeymap keymap);
    void upload();
    void seatKeymap(std::string text);

    static void keymapEvent(void* data, wl_keyboard* keyboard, std::uint32_t format,
                            std::int32_t fd, std::uint32_t size);

    wl_display* display_;
    Globals& globals_;
    XkbContext context_;
    wl_keyboard* seatKeyboard_ = nullptr;
    std::string characters_;
    std::string announced_;  // the seat keyboard's keymap until the virtual one exists
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    std::optional<KeypadKeymap> keymap_;
    std::optional<KeyModifiers> modifiers_;
    bool replaced_ = false;  // another keymap announced since the keypad's went up
    bool clickBegun_ = false;
};

}  // namespace tovik::wayland
