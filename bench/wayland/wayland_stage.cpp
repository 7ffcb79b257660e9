/*
 * Acts as a Wayland client that drives and observes the compositor at once: it sends virtual
 * pointer input, shows a window that records the keys it receives, and times changes of the output
 * through screen copies. The static functions in Listeners are the protocol callbacks; they run
 * while the Stage dispatches events and leave their results in its fields. The waiting methods
 * dispatch until a predicate over those fields holds or a deadline passes. To time a change, a
 * copy has to be requested first and waited for afterwards.
 */
#include "wayland_stage.hpp"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "clock.hpp"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace bench::wayland {
namespace {

// A shared-memory file of size bytes, or -1.
int sharedMemory(std::size_t size) {
    // Close-on-exec keeps the descriptor out of the programs the benchmark starts.
    const int fd = memfd_create("tovik-bench", MFD_CLOEXEC);
    if (fd >= 0 && ftruncate(fd, static_cast<off_t>(size)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Makes a buffer over fresh shared memory, height rows of stride bytes each. A 400x200 buffer with
// a stride of 1600 takes 320000 bytes, which the fill loop writes as 80000 pixels.
wl_buffer* shmBuffer(wl_shm* shm, int width, int height, int stride, std::uint32_t format,
                     std::uint32_t fill) {
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    const int fd = sharedMemory(size);
    if (fd < 0) throw std::runtime_error("no shared memory for a buffer");
    // Memory grown by ftruncate reads as zero already, so a fill of 0 needs no mapping.
    if (fill != 0) {
        void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory == MAP_FAILED) throw std::runtime_error("cannot map a buffer");
        auto* pixels = static_cast<std::uint32_t*>(memory);
        for (std::size_t i = 0; i < size / 4; ++i) pixels[i] = fill;
        munmap(memory, size);
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(size));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, format);
    // The buffer keeps the pool's memory alive, so both the pool and our descriptor can be let go
    // here.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

}  // namespace

// The listeners, as functions that reach the stage's state.
struct Listeners {
    // Runs once for each global the compositor announces and binds those the Stage uses. Whatever
    // is not offered stays null, which the constructor checks after its first round trip.
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        auto& s = *static_cast<Stage*>(data);
        // As a string_view the comparisons below look at the characters; two plain char pointers
        // would be compared by address.
        const std::string_view which = interface;
        const auto bind = [&](const wl_interface* type, std::uint32_t wanted) {
            // Binding above the offered version is a protocol error, and binding above the wanted
            // one could bring events the listener tables have no entry for. An offer of 6 with 4
            // wanted binds 4, an offer of 3 binds 3.
            return wl_registry_bind(registry, name, type, std::min(version, wanted));
        };
        if (which == wl_compositor_interface.name) {
            // Version 4 brings wl_surface_damage_buffer, which paintReceiver() uses.
            s.compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
        } else if (which == wl_shm_interface.name) {
            s.shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
        } else if (which == wl_seat_interface.name && s.seat_ == nullptr) {
            s.seat_ = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
            wl_seat_add_listener(s.seat_, &seatListener, &s);
        } else if (which == wl_output_interface.name && s.output_ == nullptr) {
            s.output_ = static_cast<wl_output*>(bind(&wl_output_interface, 2));
            wl_output_add_listener(s.output_, &outputListener, &s);
        } else if (which == xdg_wm_base_interface.name) {
            s.wmBase_ = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
            xdg_wm_base_add_listener(s.wmBase_, &wmBaseListener, &s);
        } else if (which == zwlr_virtual_pointer_manager_v1_interface.name) {
            s.pointerManager_ = static_cast<zwlr_virtual_pointer_manager_v1*>(
                bind(&zwlr_virtual_pointer_manager_v1_interface, 2));
        } else if (which == zwp_virtual_keyboard_manager_v1_interface.name) {
            s.keyboardManager_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
                bind(&zwp_virtual_keyboard_manager_v1_interface, 1));
        } else if (which == zwlr_screencopy_manager_v1_interface.name && version >= 3) {
            s.screencopy_ = static_cast<zwlr_screencopy_manager_v1*>(
                bind(&zwlr_screencopy_manager_v1_interface, 3));
        }
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}
    static constexpr wl_registry_listener registryListener{global, globalRemove};

    static void geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t, const char*, const char*, std::int32_t) {}
    static void mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                     std::int32_t height, std::int32_t) {
        auto& s = *static_cast<Stage*>(data);
        // An output may list several modes; the current one gives the size that pointer positions
        // are scaled by.
        if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
        s.outputWidth_ = width;
        s.outputHeight_ = height;
    }
    static void outputDone(void*, wl_output*) {}
    static void scale(void*, wl_output*, std::int32_t) {}
    static void text(void*, wl_output*, const char*) {}
    static constexpr wl_output_listener outputListener{geometry, mode, outputDone,
                                                       scale,    text, text};

    static void ping(void*, xdg_wm_base* base, std::uint32_t serial) {
        // A client that leaves pings unanswered can be taken for hung, so this has to be reached
        // during long waits too, which is why they dispatch instead of sleeping.
        xdg_wm_base_pong(base, serial);
    }
    static constexpr xdg_wm_base_listener wmBaseListener{ping};

    // Ends a configure sequence: toplevelConfigure() has stored the size by now, and here it is
    // acknowledged, painted if needed and committed. The acknowledgement must precede the commit
    // that answers it.
    static void surfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
        auto& s = *static_cast<Stage*>(data);
        xdg_surface_ack_configure(surface, serial);
        // A size of 0 means the compositor leaves the choice to the client, hence 400x200.
        const int width = s.configuredWidth_ > 0 ? s.configuredWidth_ : 400;
        const int height = s.configuredHeight_ > 0 ? s.configuredHeight_ : 200;
        if (width != s.paintedWidth_ || height != s.paintedHeight_) s.paintReceiver(width, height);
        // Committed even when nothing was repainted, because the acknowledged state takes effect
        // with a commit. paintReceiver() relies on this line too, as it does not commit itself.
        wl_surface_commit(s.surface_);
    }
    static constexpr xdg_surface_listener surfaceListener{surfaceConfigure};

    static void toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width,
                                  std::int32_t height, wl_array*) {
        auto& s = *static_cast<Stage*>(data);
        s.configuredWidth_ = width;
        s.configuredHeight_ = height;
    }
    static void toplevelClose(void*, xdg_toplevel*) {}
    static void toplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
    static void capabilities(void*, xdg_toplevel*, wl_array*) {}
    static constexpr xdg_toplevel_listener toplevelListener{toplevelConfigure, toplevelClose,
                                                            toplevelBounds, capabilities};

    static void seatCapabilities(void* data, wl_seat* seat, std::uint32_t caps) {
        auto& s = *static_cast<Stage*>(data);
        // Capabilities are announced again when the seat's devices change; the null test keeps a
        // single wl_keyboard, so no key is recorded twice.
        if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0 && s.seatKeyboard_ == nullptr) {
            s.seatKeyboard_ = wl_seat_get_keyboard(seat);
            wl_keyboard_add_listener(s.seatKeyboard_, &keyboardListener, &s);
        }
    }
    static void seatName(void*, wl_seat*, const char*) {}
    static constexpr wl_seat_listener seatListener{seatCapabilities, seatName};

    // May come more than once, since another keyboard on the seat can bring its own keymap, under
    // which the same key code types something else. The descriptor is ours in every case and is
    // closed on all paths.
    static void keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                       std::uint32_t size) {
        auto& s = *static_cast<Stage*>(data);
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
            void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (text != MAP_FAILED) {
                xkb_keymap* keymap = xkb_keymap_new_from_string(
                    s.xkb_, static_cast<const char*>(text), XKB_KEYMAP_FORMAT_TEXT_V1,
                    XKB_KEYMAP_COMPILE_NO_FLAGS);
                munmap(text, size);
                // A keymap that fails to compile leaves the previous one in force. The state
                // belongs to its keymap, so the two are replaced together; on the first keymap the
                // old pointers are null, which both unref calls accept.
                if (keymap != nullptr) {
                    xkb_state_unref(s.xkbState_);
                    xkb_keymap_unref(s.keymap_);
                    s.keymap_ = keymap;
                    s.xkbState_ = xkb_state_new(keymap);
                }
            }
        }
        close(fd);
    }
    // The receiver is the one surface this client creates, so the surface argument need not be
    // looked at.
    static void enter(void* data, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {
        static_cast<Stage*>(data)->focused_ = true;
    }
    static void leave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
        auto& s = *static_cast<Stage*>(data);
        s.focused_ = false;
        ++s.focusLosses_;
    }
    // Records a press with the time it was read and the text it gives under the current keymap and
    // modifiers. Releases are dropped, and so are presses that come before any keymap. A key
    // without text, such as Shift, is still recorded, with an empty string.
    static void key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                    std::uint32_t state) {
        auto& s = *static_cast<Stage*>(data);
        if (state != WL_KEYBOARD_KEY_STATE_PRESSED || s.xkbState_ == nullptr) return;
        const double at = nowMs();
        char text[32] = {};
        // Wayland sends evdev codes, and XKB key codes lie 8 above them: evdev 2 becomes 10, which
        // is "1" on a US layout.
        xkb_state_key_get_utf8(s.xkbState_, key + 8, text, sizeof text);
        s.typed_.push_back({at, text});
    }
    static void modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                          std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
        auto& s = *static_cast<Stage*>(data);
        // The compositor sends the finished modifier masks, so the state is set from them and not
        // worked out from the key events. The group goes in as the locked layout.
        if (s.xkbState_ != nullptr)
            xkb_state_update_mask(s.xkbState_, depressed, latched, locked, 0, 0, group);
    }
    static void repeat(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
    static constexpr wl_keyboard_listener keyboardListener{keymap, enter,     leave,
                                                           key,    modifiers, repeat};

    // Tells which shared-memory buffer the copy needs; copyNextChange() allocates it from these
    // four values.
    static void frameBuffer(void* data, zwlr_screencopy_frame_v1*, std::uint32_t format,
                            std::uint32_t width, std::uint32_t height, std::uint32_t stride) {
        auto& s = *static_cast<Stage*>(data);
        s.copyFormat_ = format;
        s.copyWidth_ = width;
        s.copyHeight_ = height;
        s.copyStride_ = stride;
    }
    static void frameFlags(void*, zwlr_screencopy_frame_v1*, std::uint32_t) {}
    static void frameReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                           std::uint32_t) {
        auto& s = *static_cast<Stage*>(data);
        // Our own clock is read, not the event's timestamp, so that the result can be set against
        // other nowMs() values.
        s.frameReadyMs_ = nowMs();
        s.frameReady_ = true;
    }
    static void frameFailed(void* data, zwlr_screencopy_frame_v1*) {
        // Ends the wait in waitForChange() early, which then returns no time.
        static_cast<Stage*>(data)->frameFailed_ = true;
    }
    static void frameDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                            std::uint32_t, std::uint32_t) {}
    static void frameDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                            std::uint32_t) {}
    static void frameBufferDone(void* data, zwlr_screencopy_frame_v1*) {
        static_cast<Stage*>(data)->bufferDone_ = true;
    }
    static constexpr zwlr_screencopy_frame_v1_listener frameListener{
        frameBuffer, frameFlags,  frameReady,     frameFailed,
        frameDamage, frameDmabuf, frameBufferDone};
};

Stage::Stage() : xkb_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) throw std::runtime_error("cannot connect to the Wayland display");
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &Listeners::registryListener, this);
    // The first round trip delivers the globals and binds them.
    roundTrip();
    if (compositor_ == nullptr || shm_ == nullptr || seat_ == nullptr || output_ == nullptr ||
        wmBase_ == nullptr || pointerManager_ == nullptr || keyboardManager_ == nullptr ||
        screencopy_ == nullptr) {
        throw std::runtime_error(
            "the compositor lacks one of wl_compositor, wl_shm, wl_seat, wl_output, xdg_wm_base, "
            "zwlr_virtual_pointer_manager_v1, zwp_virtual_keyboard_manager_v1, "
            "zwlr_screencopy_manager_v1 v3");
    }
    // The objects bound during the first round trip send their own first events only now, among
    // them the seat's capabilities.
    roundTrip();  // the output's mode
    pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer_with_output(pointerManager_,
                                                                                  seat_, output_);
    // No key is sent through this keyboard here. It makes sure the seat has a keyboard at all,
    // without which the receiver could not be given keyboard focus.
    keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboardManager_, seat_);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(xkb_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) throw std::runtime_error("cannot compile a US keymap");
    // The string comes from malloc, so it is released with free.
    const std::unique_ptr<char, decltype(&std::free)> text(
        xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1), &std::free);
    // The size passed on counts the terminating zero, as the receiving side reads the mapping as a
    // C string.
    const std::size_t size = std::strlen(text.get()) + 1;
    const int fd = sharedMemory(size);
    if (fd < 0 || pwrite(fd, text.get(), size, 0) != static_cast<ssize_t>(size)) {
        throw std::runtime_error("cannot pass the keymap");
    }
    xkb_keymap_unref(keymap);
    zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<std::uint32_t>(size));
    close(fd);
    // Lets the compositor take in the keymap and announce the keyboard before the receiver's
    // window asks for focus.
    roundTrip();
    makeReceiver();
    const double deadline = nowMs() + 10000;
    // Focus alone is not enough: the window must also be painted at the width last configured, so
    // the start does not end in the middle of a resize.
    if (!dispatchUntil(deadline, [&] { return focused_ && paintedWidth_ == configuredWidth_; })) {
        throw std::runtime_error("the stage's window got no keyboard focus");
    }
    // The first copy shows the whole output; from then on a copy waits for a change.
    copyNextChange();
    if (!waitForChange(2000)) throw std::runtime_error("the compositor copies no frame");
}

Stage::~Stage() {
    // Frame and buffer are destroyed while the connection is still open, so disconnecting comes
    // last. The constructor makes the copy buffer late and on demand, hence the null tests.
    if (frame_ != nullptr) zwlr_screencopy_frame_v1_destroy(frame_);
    if (copyBuffer_ != nullptr) wl_buffer_destroy(copyBuffer_);
    xkb_state_unref(xkbState_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(xkb_);
    if (display_ != nullptr) wl_display_disconnect(display_);
}

void Stage::roundTrip() {
    if (wl_display_roundtrip(display_) < 0) throw std::runtime_error("the compositor went away");
}

// One turn of the event loop. False means the deadline had passed before waiting; true means a
// turn was made, even if nothing arrived, so callers test their condition again.
bool Stage::dispatchOnce(double deadlineMs) {
    while (wl_display_prepare_read(display_) != 0) wl_display_dispatch_pending(display_);
    // Queued requests must leave before the wait below, or the compositor could not answer what it
    // has not received.
    wl_display_flush(display_);
    const double left = deadlineMs - nowMs();
    if (left <= 0) {
        // A successful prepare_read has to be followed by either a read or a cancel; leaving here
        // without one would block later reads.
        wl_display_cancel_read(display_);
        return false;
    }
    pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
    // poll takes whole milliseconds. Adding 1 rounds up, so with 0.4 ms left it sleeps for 1 ms
    // and does not spin on a timeout of 0.
    if (poll(&fd, 1, static_cast<int>(left) + 1) > 0) {
        wl_display_read_events(display_);
    } else {
        wl_display_cancel_read(display_);
    }
    // The callbacks in Listeners run here; reading above only sorted the events into the queue.
    if (wl_display_dispatch_pending(display_) < 0)
        throw std::runtime_error("the compositor went away");
    return true;
}

void Stage::dispatchFor(double ms) {
    const double deadline = nowMs() + ms;
    // The predicate never holds, so the full time passes while keys are still recorded and pings
    // answered.
    dispatchUntil(deadline, [] { return false; });
}

// Builds the window in the order xdg-shell asks for: surface, xdg_surface, role, then a commit.
// The listeners are attached before that commit, so the configure it brings about is not missed.
void Stage::makeReceiver() {
    surface_ = wl_compositor_create_surface(compositor_);
    shellSurface_ = xdg_wm_base_get_xdg_surface(wmBase_, surface_);
    xdg_surface_add_listener(shellSurface_, &Listeners::surfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(shellSurface_);
    xdg_toplevel_add_listener(toplevel_, &Listeners::toplevelListener, this);
    xdg_toplevel_set_title(toplevel_, "Tovik bench receiver");
    // Committed without a buffer on purpose: this asks for the first configure, and content may be
    // attached only after that has been acknowledged, in surfaceConfigure().
    wl_surface_commit(surface_);
}

// Attaches a plain buffer of the given size, 4 bytes to the pixel. Attach and damage stay pending
// until the caller commits the surface.
void Stage::paintReceiver(int width, int height) {
    wl_buffer* buffer =
        shmBuffer(shm_, width, height, width * 4, WL_SHM_FORMAT_XRGB8888, 0xFF3366CC);
    wl_surface_attach(surface_, buffer, 0, 0);
    wl_surface_damage_buffer(surface_, 0, 0, width, height);
    paintedWidth_ = width;
    paintedHeight_ = height;
}

// Takes copies until none completes within quietMs. On a quiet return the last copy is still
// pending, so the next change of the output completes it and waitForChange() can be called
// straight after starting a program.
void Stage::watchForChange(double quietMs) {
    for (int copies = 0;; ++copies) {
        copyNextChange();
        if (!waitForChange(quietMs)) return;
        // The 101st change in a row ends the attempt, so an output with a running animation cannot
        // hold the benchmark here forever.
        if (copies == 100) throw std::runtime_error("the output never stood still");
    }
}

// Requests a copy that completes at the output's next change. Any earlier frame is destroyed, and
// the flags are cleared before events for the new one can be dispatched.
void Stage::copyNextChange() {
    if (frame_ != nullptr) zwlr_screencopy_frame_v1_destroy(frame_);
    frame_ = zwlr_screencopy_manager_v1_capture_output(screencopy_, 0, output_);
    bufferDone_ = frameReady_ = frameFailed_ = false;
    zwlr_screencopy_frame_v1_add_listener(frame_, &Listeners::frameListener, this);
    // The compositor first has to describe the buffer it wants; the copy request may follow only
    // after that.
    if (!dispatchUntil(nowMs() + 2000, [&] { return bufferDone_; })) {
        throw std::runtime_error("the screen copy told no buffer");
    }
    // Made at the first copy and used again for the later ones. The pixels are not read here; what
    // counts is when the copy is done.
    if (copyBuffer_ == nullptr) {
        copyBuffer_ = shmBuffer(shm_, static_cast<int>(copyWidth_), static_cast<int>(copyHeight_),
                                static_cast<int>(copyStride_), copyFormat_, 0);
    }
    zwlr_screencopy_frame_v1_copy_with_damage(frame_, copyBuffer_);
    // Sent at once, since the caller may start a program before it dispatches again.
    wl_display_flush(display_);
}

// Gives the time the pending copy completed, or nothing on timeout or failure. The flag stays set
// until copyNextChange() clears it, so a change that came during earlier dispatching is still
// reported, with its own time.
std::optional<double> Stage::waitForChange(double timeoutMs) {
    dispatchUntil(nowMs() + timeoutMs, [&] { return frameReady_ || frameFailed_; });
    if (!frameReady_) return std::nullopt;
    return frameReadyMs_;
}

void Stage::moveTo(int x, int y) {
    // The protocol takes a position as a share of an extent. With the output's size as the extent,
    // x and y are output pixels: 640 of 1280 is the middle.
    zwlr_virtual_pointer_v1_motion_absolute(
        pointer_, static_cast<std::uint32_t>(nowMs()), static_cast<std::uint32_t>(x),
        static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(outputWidth_),
        static_cast<std::uint32_t>(outputHeight_));
    // The frame event marks the motion as complete, and the flush sends it now and not at the next
    // dispatch.
    zwlr_virtual_pointer_v1_frame(pointer_);
    wl_display_flush(display_);
}

void Stage::press(bool down) {
    zwlr_virtual_pointer_v1_button(
        pointer_, static_cast<std::uint32_t>(nowMs()), 0x110,
        down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer_);
    // Callers take their start time around this call, so the request must not linger in the
    // client's buffer.
    wl_display_flush(display_);
}

}  // namespace bench::wayland
