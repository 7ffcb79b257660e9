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

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

[[noreturn]] void die(const char* why) {
    std::fprintf(stderr, "keyboard: %s\n", why);
    std::exit(1);
}

struct Globals {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
};

void registry_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t) {
    auto& g = *static_cast<Globals*>(data);
    const std::string_view which = interface;
    if (which == wl_seat_interface.name && g.seat == nullptr) {
        g.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (which == zwp_virtual_keyboard_manager_v1_interface.name) {
        g.manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
}
void registry_remove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener{registry_global, registry_remove};

std::uint32_t now() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

class Keyboard {
public:
    Keyboard(wl_display* display, const Globals& g)
        : display_(display),
          keyboard_(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.manager, g.seat)) {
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
                zwp_virtual_keyboard_v1_key(keyboard_, now(), keycode - 8, state);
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
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) die("cannot connect to the Wayland display");
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.manager == nullptr || globals.seat == nullptr) {
        die("the compositor lacks zwp_virtual_keyboard_manager_v1 or wl_seat");
    }
    Keyboard keyboard(display, globals);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::printf("%s %s\n", keyboard.run(line) ? "done" : "error", line.c_str());
        std::fflush(stdout);
    }
    return 0;
}
