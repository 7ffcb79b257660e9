// The Wayland benchmark's stage, one client of the compositor: a focused window that reads
// the keys typed into it, a virtual pointer that clicks and a virtual keyboard of its own (both
// made before any keyboard under test starts: clients bind wl_pointer and wl_keyboard only once
// the seat has them), and a screen copy that waits for the output's next change.
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct xdg_wm_base;
struct xdg_surface;
struct xdg_toplevel;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;
struct zwlr_screencopy_manager_v1;
struct zwlr_screencopy_frame_v1;

namespace bench::wayland {

struct TypedKey {
    double atMs;       // when the stage read the key press (bench::nowMs)
    std::string text;  // what it types in the keymap the compositor sent
};

class Stage {
public:
    Stage();  // throws std::runtime_error when the compositor lacks what it needs
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    [[nodiscard]] int outputWidth() const { return outputWidth_; }
    [[nodiscard]] int outputHeight() const { return outputHeight_; }

    // Reads events until the deadline (bench::nowMs) or until done() holds.
    template <typename Done>
    bool dispatchUntil(double deadlineMs, Done done);
    void dispatchFor(double ms);

    // Begins watching the output once it has been still for quietMs: the next change after
    // this call ends waitForChange. (A copy waits for changes since this client's last copy,
    // so copies are made until one waits.)
    void watchForChange(double quietMs);
    // When the compositor put out the first frame with a change since watchForChange (the time
    // its ready event was read); nothing if none came in time.
    std::optional<double> waitForChange(double timeoutMs);

    void moveTo(int x, int y);
    void press(bool down);  // the left button
    [[nodiscard]] const std::vector<TypedKey>& typed() const { return typed_; }
    void forgetTyped() { typed_.clear(); }
    [[nodiscard]] bool focused() const { return focused_; }
    [[nodiscard]] int focusLosses() const { return focusLosses_; }

private:
    friend struct Listeners;
    void roundTrip();
    bool dispatchOnce(double timeoutMs);
    void makeReceiver();
    void paintReceiver(int width, int height);
    void copyNextChange();

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_output* output_ = nullptr;
    xdg_wm_base* wmBase_ = nullptr;
    zwlr_virtual_pointer_manager_v1* pointerManager_ = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboardManager_ = nullptr;
    zwlr_screencopy_manager_v1* screencopy_ = nullptr;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    wl_keyboard* seatKeyboard_ = nullptr;
    wl_surface* surface_ = nullptr;
    xdg_surface* shellSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* xkbState_ = nullptr;
    int outputWidth_ = 0, outputHeight_ = 0;
    int configuredWidth_ = 0, configuredHeight_ = 0, paintedWidth_ = 0, paintedHeight_ = 0;
    bool focused_ = false;
    int focusLosses_ = 0;
    std::vector<TypedKey> typed_;
    // The screen copy: a buffer of the output's size, the frame in flight, its outcome.
    wl_buffer* copyBuffer_ = nullptr;
    zwlr_screencopy_frame_v1* frame_ = nullptr;
    bool frameReady_ = false, frameFailed_ = false;
    double frameReadyMs_ = 0;
    std::uint32_t copyFormat_ = 0, copyWidth_ = 0, copyHeight_ = 0, copyStride_ = 0;
    bool bufferDone_ = false;
};

template <typename Done>
bool Stage::dispatchUntil(double deadlineMs, Done done) {
    while (!done()) {
        if (!dispatchOnce(deadlineMs)) return done();
    }
    return true;
}

}  // namespace bench::wayland
