#include "platform/wayland/program.hpp"

#include <wayland-client.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "platform/linux/end_signals.hpp"
#include "platform/linux/face_matches.hpp"
#include "platform/linux/process_steps.hpp"
#include "platform/wayland/event_loop.hpp"
#include "platform/wayland/globals.hpp"
#include "platform/wayland/keyboard/native_keyboard.hpp"
#include "platform/wayland/services.hpp"
#include "platform/wayland/text/glyph_cache.hpp"
#include "platform/wayland/window/logical_pixels.hpp"
#include "platform/wayland/window/native_window.hpp"
#include "platform/wayland/window/output_placement.hpp"
#include "platform/wayland/window/pointer_input.hpp"
#include "platform/wayland/window/touch_input.hpp"
#include "platform/wayland/window/window_host.hpp"
#include "platform/wayland/window/window_move.hpp"

namespace tovik::wayland {
namespace {

struct Disconnect {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};
using Display = std::unique_ptr<wl_display, Disconnect>;

// The output scale the form starts at; the window follows its own output's from then on.
int firstScale(const Globals& globals) {
    return globals.outputs.empty() ? 1 : globals.outputs.front()->scale;
}

EventLoop::Ending runWindow(wl_display* display, Globals& globals, const WindowProgram& program,
                            const desktop::EndSignals& endSignals) {
    desktop::keepFaceMatches();
    GlyphCache glyphs;
    Form form(program.design(), kBaseDpi * firstScale(globals));
    VirtualKeyboard keyboard(display, globals, program.typedCharacters());
    LayerWindow window(globals, form, glyphs);
    OutputPlacement placement(globals, window, form);
    WindowMove move(placement, form);
    PointerInput pointer(move, form);
    TouchInput touch(move, form);
    WaylandWindowHost host(window, move);
    WaylandServices services(window);
    const auto devicesChanged = [&] {
        pointer.seatChanged(globals.seat, globals.seatCapabilities);
        touch.seatChanged(globals.seat, globals.seatCapabilities);
    };
    globals.seatChanged = [&] {
        devicesChanged();
        keyboard.seatChanged();
    };
    devicesChanged();
    placement.moveTo(program.openingPlace(form, services));
    const std::unique_ptr<FormEvents> handlers = program.handlers(form, keyboard, host, services);
    EventRouter router(form, *handlers);
    move.attach(*handlers);
    pointer.attach(router);
    touch.attach(router);
    window.screensChanged = [&](Point at) { handlers->screensChanged(at); };
    globals.outputsChanged = [&] { window.outputsChanged(); };
    EventLoop loop(display, window, *handlers, program.tickInterval(), services, endSignals,
                   [&] { keyboard.uploadKeymap(); });
    const EventLoop::Ending ending = loop.run();
    globals.seatChanged = nullptr;
    globals.outputsChanged = nullptr;
    return ending;
}

void reportLostCompositor(wl_display* display) {
    // Only after EPROTO does libwayland have a protocol error to tell; other errors, such as a
    // closed socket, get the general message below.
    if (wl_display_get_error(display) == EPROTO) {
        const wl_interface* interface = nullptr;
        std::uint32_t id = 0;
        const std::uint32_t code = wl_display_get_protocol_error(display, &interface, &id);
        std::fprintf(stderr, "tovik: the Wayland compositor ended the connection: error %u on %s\n",
                     code, interface != nullptr ? interface->name : "the display");
        return;
    }
    std::fprintf(stderr, "tovik: the connection to the Wayland compositor was lost\n");
}

}  // namespace

std::optional<int> runProgram(const WindowProgram& program) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    // Without this check, wl_display_connect(nullptr) would fall back to the socket name
    // "wayland-0" when the variable is unset.
    if (name == nullptr || *name == '\0') return std::nullopt;
    // Declared outside the try block so that the connection outlasts globals and the window's
    // objects, also when an exception unwinds them.
    const Display display(wl_display_connect(nullptr));
    if (!display) return std::nullopt;
    EventLoop::Ending ending{EventLoop::End::Program};
    try {
        desktop::EndSignals endSignals;
        Globals globals(display.get());
        if (const std::string missing = globals.missing(); !missing.empty()) {
            std::fprintf(stderr, "tovik: the Wayland compositor offers no %s: trying X11\n",
                         missing.c_str());
            return std::nullopt;
        }
        desktop::startProcess();
        ending = runWindow(display.get(), globals, program, endSignals);
        if (ending.how == EventLoop::End::LostCompositor) reportLostCompositor(display.get());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tovik: %s\n", error.what());
        // An exception counts as a failed run, not as an unusable Wayland, so the caller gets an
        // exit code here instead of the empty result.
        return EXIT_FAILURE;
    }
    // An ending by SIGTERM passes 15 with EXIT_SUCCESS, a lost compositor 0 with EXIT_FAILURE, and
    // an ordinary end 0 with EXIT_SUCCESS.
    const int endSignal = ending.how == EventLoop::End::Signal ? ending.signal : 0;
    return desktop::endProcess(
        endSignal, ending.how == EventLoop::End::LostCompositor ? EXIT_FAILURE : EXIT_SUCCESS);
}

}  // namespace tovik::wayland
