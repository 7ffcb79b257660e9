// A keyboard of the test's own on a compositor with no input devices: a virtual keyboard with
// a US keymap, kept for the process's life, fed commands one per line on standard input. It
// stands in for the user's real keyboard beside the keypad's own virtual keyboard.
//
//   tovik_wayland_keyboard
//     lock none|numlock|capslock   the keyboard's locked modifiers, set without key events
//     tap KEYSYM                   press and release the key that carries KEYSYM (F12, Num_Lock...)
//
// After each command, once the compositor has taken it (a round trip), it prints "done COMMAND"
// on standard output, flushed; "error COMMAND" for one it does not know. It ends at the end of
// its input.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "test_device.hpp"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

using namespace tovik::testing;

constexpr const char* kDevice = "keyboard";

[[noreturn]] void die(const char* why) { deviceFailed(kDevice, why); }

class Keyboard {
public:
    Keyboard(const DeviceConnection& connection, zwp_virtual_keyboard_manager_v1* manager)
        : display_(connection.display),
          keyboard_(
              zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, connection.seat)) {
        xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
        keymap_ = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        xkb_context_unref(context);
        if (keymap_ == nullptr) die("cannot compile a US keymap");
        upload();
        wl_display_roundtrip(display_);
    }

    // False for a command it does not know.
    bool run(const std::string& line) {
        std::istringstream in(line);
        std::string verb, what;
        in >> verb >> what;
        if (verb == "lock") {
            std::uint32_t locked = 0;
            if (what == "numlock")
                locked = modifier(XKB_MOD_NAME_NUM);
            else if (what == "capslock")
                locked = modifier(XKB_MOD_NAME_CAPS);
            else if (what != "none")
                return false;
            zwp_virtual_keyboard_v1_modifiers(keyboard_, 0, 0, locked, 0);
        } else if (verb == "tap") {
            const xkb_keycode_t keycode = keycodeOf(what);
            if (keycode == XKB_KEYCODE_INVALID) return false;
            for (const auto state : {WL_KEYBOARD_KEY_STATE_PRESSED, WL_KEYBOARD_KEY_STATE_RELEASED})
                zwp_virtual_keyboard_v1_key(keyboard_, eventTime(), keycode - 8, state);
        } else {
            return false;
        }
        return wl_display_roundtrip(display_) != -1;
    }

private:
    void upload() {
        const std::unique_ptr<char, decltype(&std::free)> text(
            xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1), &std::free);
        const std::size_t size = std::strlen(text.get()) + 1;
        const int fd = memfd_create("tovik-test-keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text.get(), size) != static_cast<ssize_t>(size))
            die("cannot pass the keymap");
        zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       static_cast<std::uint32_t>(size));
        close(fd);
    }

    [[nodiscard]] std::uint32_t modifier(const char* name) const {
        return 1U << xkb_keymap_mod_get_index(keymap_, name);
    }

    // The lowest keycode whose first level carries the keysym.
    [[nodiscard]] xkb_keycode_t keycodeOf(const std::string& name) const {
        const xkb_keysym_t wanted = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
        if (wanted == XKB_KEY_NoSymbol) return XKB_KEYCODE_INVALID;
        for (xkb_keycode_t k = xkb_keymap_min_keycode(keymap_);
             k <= xkb_keymap_max_keycode(keymap_); ++k) {
            const xkb_keysym_t* syms = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap_, k, 0, 0, &syms) > 0 && syms[0] == wanted)
                return k;
        }
        return XKB_KEYCODE_INVALID;
    }

    wl_display* display_;
    zwp_virtual_keyboard_v1* keyboard_;
    xkb_keymap* keymap_ = nullptr;
};

}  // namespace

int main() {
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
    const DeviceConnection connection = connectDevice(
        kDevice,
        [&](wl_registry* registry, std::uint32_t name, std::string_view interface, std::uint32_t) {
            if (interface != zwp_virtual_keyboard_manager_v1_interface.name) return;
            manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
                wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
        });
    if (manager == nullptr) die("the compositor lacks zwp_virtual_keyboard_manager_v1");
    Keyboard keyboard(connection, manager);
    serveCommands("ready", [&](const std::string& line) { return keyboard.run(line); });
    return 0;
}
