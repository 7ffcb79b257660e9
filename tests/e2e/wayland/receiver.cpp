// A normal Wayland window (an xdg_toplevel) that takes the keyboard focus as a new window does
// and logs, one line per event, what it receives: the stand-in for the application the keypad
// types into. Keys are looked up with xkbcommon in the keymap the compositor sends, the state
// following its modifier events, so the text is what a real application would see.
//
//   tovik_wayland_receiver [--colour #rrggbb]
//
// The window is filled with the colour (white unless told). The log format is described in
// README.md beside this file; it keeps the X11 receiver's lines where Wayland has the same
// facts.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "receiver_lines.hpp"
#include "xdg-shell-client-protocol.h"

namespace {

using namespace tovik::testing;

[[noreturn]] void die(const char* why) {
    std::fprintf(stderr, "receiver: %s\n", why);
    std::exit(1);
}

// The X button numbers, so that the log reads as the X11 receiver's.
unsigned xButton(std::uint32_t button) {
    // X counts the middle button as 2 and the right one as 3, while the evdev codes put right
    // before middle.
    switch (button) {
        case 0x110: return 1;  // BTN_LEFT
        case 0x111: return 3;  // BTN_RIGHT
        case 0x112: return 2;  // BTN_MIDDLE
        default: return button;
    }
}

// The one piece of state that the listeners share. main owns it and passes its address as listener
// data, so it must outlive the dispatch loop. The handlers run on main's thread from within the
// dispatch calls, so nothing here is locked. The globals stay null until registry_global binds
// them; keyboard and pointer are null whenever the seat lacks that device.
struct Receiver {
    std::uint32_t colour = 0xFFFFFFFF;  // ARGB
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_pointer* pointer = nullptr;
    wl_surface* surface = nullptr;
    xdg_surface* shellSurface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    wl_buffer* buffer = nullptr;
    int width = 400, height = 200;  // what the compositor asked for, else this
    // Size of the buffer last attached. Zero matches no window size, so the first configure always
    // paints.
    int bufferWidth = 0, bufferHeight = 0;
    bool shown = false, focused = false, ready = false;
    xkb_context* xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    double pointerX = 0, pointerY = 0;
};

// Called from both frame_done and keyboard_enter, since either the first frame or the focus may
// come last. The ready flag is never cleared, so losing and regaining the focus does not print the
// line again.
void logReadyOnce(Receiver& r) {
    if (r.ready || !r.shown || !r.focused) return;
    r.ready = true;
    logLine("ready");
}

// --- drawing: one buffer of the window's colour, made again when the size changes ---

void buffer_release(void*, wl_buffer* buffer) { wl_buffer_destroy(buffer); }
const wl_buffer_listener bufferListener{buffer_release};

// Fills a new shared-memory buffer and attaches it, but leaves the commit to surface_configure,
// which first adds a frame callback to the same commit. At the default 400x200 the stride is 1600
// bytes and the size 320000, so 80000 pixels are written.
void paint(Receiver& r) {
    const int stride = r.width * 4;
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(r.height);
    const int fd = memfd_create("tovik-receiver", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) die("cannot make a buffer");
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) die("cannot map a buffer");
    auto* pixels = static_cast<std::uint32_t*>(memory);
    for (std::size_t i = 0; i < size / 4; ++i) pixels[i] = r.colour;
    // Only this process's mapping goes; the pixels stay in the memfd, which the compositor maps
    // for itself.
    munmap(memory, size);
    wl_shm_pool* pool = wl_shm_create_pool(r.shm, fd, static_cast<std::int32_t>(size));
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, r.width, r.height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, so the pool and the descriptor can go at once. The
    // buffer itself must stay until its release event, where buffer_release destroys it.
    wl_shm_pool_destroy(pool);
    close(fd);
    // The compositor releases the buffer once a newer one replaces it.
    wl_buffer_add_listener(buffer, &bufferListener, nullptr);
    wl_surface_attach(r.surface, buffer, 0, 0);
    wl_surface_damage_buffer(r.surface, 0, 0, r.width, r.height);
    r.bufferWidth = r.width;
    r.bufferHeight = r.height;
    logLine("Size width=%d height=%d", r.width, r.height);
}

// A frame callback fires once and is then spent, so it is destroyed here; surface_configure asks
// for another with each repaint.
void frame_done(void* data, wl_callback* callback, std::uint32_t) {
    wl_callback_destroy(callback);
    auto& r = *static_cast<Receiver*>(data);
    r.shown = true;
    logReadyOnce(r);
}
const wl_callback_listener frameListener{frame_done};

// --- the shell ---

void wm_base_ping(void*, xdg_wm_base* base, std::uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}
const xdg_wm_base_listener wmBaseListener{wm_base_ping};

// Ends a configure sequence: toplevel_configure has already stored the new size by the time this
// runs. The acknowledgement must come before the commit that answers it.
void surface_configure(void* data, xdg_surface* surface, std::uint32_t serial) {
    auto& r = *static_cast<Receiver*>(data);
    xdg_surface_ack_configure(surface, serial);
    // An unchanged size, as when only the window's activation changes, needs no new buffer: the
    // commit alone applies the acknowledged state, and no second Size line is logged.
    if (r.bufferWidth == r.width && r.bufferHeight == r.height) {
        wl_surface_commit(r.surface);
        return;
    }
    paint(r);
    // Shown once the compositor asks for the next frame of what it has put on the screen.
    wl_callback_add_listener(wl_surface_frame(r.surface), &frameListener, &r);
    // Applies the buffer, the damage and the frame request together; before this commit the
    // compositor shows none of them.
    wl_surface_commit(r.surface);
}
const xdg_surface_listener surfaceListener{surface_configure};

// Zero in either dimension means that the compositor leaves it to the client, so the earlier value
// stays: a first configure of 0x0 keeps 400x200. Nothing is painted until surface_configure
// follows.
void toplevel_configure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                        wl_array*) {
    auto& r = *static_cast<Receiver*>(data);
    if (width > 0) r.width = width;
    if (height > 0) r.height = height;
}
// Being closed is a normal end, with status 0; losing the connection ends in die and status 1.
void toplevel_close(void*, xdg_toplevel*) { std::exit(0); }
void toplevel_bounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void toplevel_capabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener toplevelListener{toplevel_configure, toplevel_close, toplevel_bounds,
                                             toplevel_capabilities};

// --- the keyboard ---

void keyboard_keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                     std::uint32_t size) {
    auto& r = *static_cast<Receiver*>(data);
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        // The descriptor belongs to the receiver of the event, so it is closed on this path too.
        close(fd);
        return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid without the descriptor.
    close(fd);
    if (text == MAP_FAILED) die("cannot map the keymap");
    xkb_keymap* keymap =
        xkb_keymap_new_from_string(r.xkb, static_cast<const char*>(text), XKB_KEYMAP_FORMAT_TEXT_V1,
                                   XKB_KEYMAP_COMPILE_NO_FLAGS);
    // The compiled keymap does not refer to the text, so the mapping can go before the result is
    // checked.
    munmap(text, size);
    if (keymap == nullptr) die("cannot compile the keymap");
    xkb_state_unref(r.state);
    xkb_keymap_unref(r.keymap);
    r.keymap = keymap;
    // A fresh state has no modifiers set and the first layout active; the next modifiers event
    // brings it up to date.
    r.state = xkb_state_new(keymap);
    logLine("Keymap");
}

void keyboard_enter(void* data, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {
    auto& r = *static_cast<Receiver*>(data);
    r.focused = true;
    logLine("FocusIn");
    logReadyOnce(r);
}

// If the focus goes before the first frame is shown, "ready" waits for the next enter.
void keyboard_leave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
    static_cast<Receiver*>(data)->focused = false;
    logLine("FocusOut");
}

// Looks the key up in the current state without changing it: modifiers move only in
// keyboard_modifiers, so a Shift press does not alter the state by itself. The logged mask uses
// X's bits, for example 0x5 for Shift (bit 0) with Control (bit 2).
void keyboard_key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                  std::uint32_t pressed) {
    auto& r = *static_cast<Receiver*>(data);
    // Without a keymap there is nothing to translate with, and the key is not logged.
    if (r.state == nullptr) return;
    // The evdev code 30, the A key, becomes 38.
    const xkb_keycode_t keycode = key + 8;  // evdev to XKB numbering, as X reports keycodes
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(r.state, keycode);
    char name[64] = "NoSymbol";
    if (keysym != XKB_KEY_NoSymbol) xkb_keysym_get_name(keysym, name, sizeof name);
    char text[32] = {};
    xkb_state_key_get_utf8(r.state, keycode, text, sizeof text);
    // The first eight modifiers of every XKB keymap are X's real ones, in X's order.
    const auto state =
        static_cast<unsigned>(xkb_state_serialize_mods(r.state, XKB_STATE_MODS_EFFECTIVE) & 0xFF);
    logLine("%s",
            keyLine(pressed == WL_KEYBOARD_KEY_STATE_PRESSED, keycode, state, name, text).c_str());
}

void keyboard_modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                        std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
    auto& r = *static_cast<Receiver*>(data);
    if (r.state == nullptr) return;
    // The compositor sends complete masks, not changes, so they replace what was there. The group
    // is passed as the locked layout, with the depressed and latched layouts at 0.
    xkb_state_update_mask(r.state, depressed, latched, locked, 0, 0, group);
    logLine("Modifiers depressed=0x%X latched=0x%X locked=0x%X group=%u", depressed, latched,
            locked, group);
}

void keyboard_repeat(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

const wl_keyboard_listener keyboardListener{keyboard_keymap, keyboard_enter,     keyboard_leave,
                                            keyboard_key,    keyboard_modifiers, keyboard_repeat};

// --- the pointer: clicks that reach this window ---

void pointer_enter(void* data, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t x,
                   wl_fixed_t y) {
    // Button events carry no position, so the last one from enter or motion is kept for
    // pointer_button. Enter must store it too: a click may follow without any motion.
    auto& r = *static_cast<Receiver*>(data);
    r.pointerX = wl_fixed_to_double(x);
    r.pointerY = wl_fixed_to_double(y);
}
void pointer_leave(void*, wl_pointer*, std::uint32_t, wl_surface*) {}
void pointer_motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto& r = *static_cast<Receiver*>(data);
    r.pointerX = wl_fixed_to_double(x);
    r.pointerY = wl_fixed_to_double(y);
}
void pointer_button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                    std::uint32_t pressed) {
    const auto& r = *static_cast<Receiver*>(data);
    // The position is relative to the window's surface, and its fraction is dropped: 12.75 is
    // logged as 12.
    logLine("%s", buttonLine(pressed == WL_POINTER_BUTTON_STATE_PRESSED, xButton(button),
                             static_cast<int>(r.pointerX), static_cast<int>(r.pointerY))
                      .c_str());
}
// The empty handlers from here on must exist: libwayland aborts when an event arrives for a null
// listener entry.
void pointer_axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void pointer_frame(void*, wl_pointer*) {}
void pointer_axis_source(void*, wl_pointer*, std::uint32_t) {}
void pointer_axis_stop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void pointer_axis_discrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

void pointer_axis_value120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

// Entries are matched to events by position, so their order must follow the protocol's.
const wl_pointer_listener pointerListener{
    pointer_enter,         pointer_leave,        pointer_motion,      pointer_button,
    pointer_axis,          pointer_frame,        pointer_axis_source, pointer_axis_stop,
    pointer_axis_discrete, pointer_axis_value120};

// --- the seat: its keyboard and pointer come and go with the virtual devices ---

void seat_capabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
    // Each event gives the full set of capabilities, not a change. Comparing it with the stored
    // objects creates a device object only when one appears and releases it only when it goes, so
    // a repeated event does no harm.
    auto& r = *static_cast<Receiver*>(data);
    const bool hasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (hasKeyboard && r.keyboard == nullptr) {
        r.keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(r.keyboard, &keyboardListener, &r);
    } else if (!hasKeyboard && r.keyboard != nullptr) {
        wl_keyboard_release(r.keyboard);
        r.keyboard = nullptr;
    }
    const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (hasPointer && r.pointer == nullptr) {
        r.pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(r.pointer, &pointerListener, &r);
    } else if (!hasPointer && r.pointer != nullptr) {
        wl_pointer_release(r.pointer);
        r.pointer = nullptr;
    }
    logLine("Seat keyboard=%d pointer=%d", hasKeyboard ? 1 : 0, hasPointer ? 1 : 0);
}
void seat_name(void*, wl_seat*, const char*) {}
const wl_seat_listener seatListener{seat_capabilities, seat_name};

void registry_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t) {
    auto& r = *static_cast<Receiver*>(data);
    const std::string_view which = interface;
    if (which == wl_compositor_interface.name) {
        // Version 4 is the first with wl_surface.damage_buffer, which paint uses.
        r.compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    } else if (which == wl_shm_interface.name) {
        r.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (which == xdg_wm_base_interface.name) {
        // At version 1 the compositor sends neither the bounds nor the capabilities event, though
        // the toplevel listener has entries for them.
        r.wmBase =
            static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
        xdg_wm_base_add_listener(r.wmBase, &wmBaseListener, &r);
    } else if (which == wl_seat_interface.name && r.seat == nullptr) {
        // Version 5 for wl_keyboard.release and wl_pointer.release.
        r.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 5));
        wl_seat_add_listener(r.seat, &seatListener, &r);
    }
}
void registry_remove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener{registry_global, registry_remove};

std::uint32_t parseColour(const char* text) {
    if (std::strlen(text) != 7 || text[0] != '#') die("--colour wants #rrggbb");
    // The alpha byte is set to full: "#ff8000" becomes 0xFFFF8000.
    return 0xFF000000U | static_cast<std::uint32_t>(std::strtoul(text + 1, nullptr, 16));
}

}  // namespace

int main(int argc, char** argv) {
    Receiver r;
    if (const auto colour = ReceiverArguments(argc, argv).value("--colour")) {
        r.colour = parseColour(colour->c_str());
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) die("cannot connect to the Wayland display");
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &r);
    // The registry announces its globals during this round trip, so the pointers can be tested
    // right after it. The seat's capabilities answer a bind made inside it and are handled later,
    // in the dispatch loop.
    wl_display_roundtrip(display);
    if (r.compositor == nullptr || r.shm == nullptr || r.wmBase == nullptr || r.seat == nullptr) {
        die("the compositor lacks wl_compositor, wl_shm, xdg_wm_base or wl_seat");
    }
    r.surface = wl_compositor_create_surface(r.compositor);
    r.shellSurface = xdg_wm_base_get_xdg_surface(r.wmBase, r.surface);
    xdg_surface_add_listener(r.shellSurface, &surfaceListener, &r);
    r.toplevel = xdg_surface_get_toplevel(r.shellSurface);
    xdg_toplevel_add_listener(r.toplevel, &toplevelListener, &r);
    xdg_toplevel_set_title(r.toplevel, "Tovik receiver");
    xdg_toplevel_set_app_id(r.toplevel, "tovik-receiver");
    // The first commit must carry no buffer: xdg-shell allows one only after the first configure
    // has been acknowledged. This commit asks for that configure, and surface_configure then
    // paints the window.
    wl_surface_commit(r.surface);
    // Each call sends the queued requests, waits for events and runs their handlers; -1 means that
    // the connection failed or the compositor reported a protocol error.
    while (wl_display_dispatch(display) != -1) {
    }
    die("the connection to the compositor ended");
}
