// The keypad's window on Wayland: a layer-shell surface on the overlay layer, anchored to the
// top right of its output and placed by its margins, its pixels painted into a canvas and
// handed over in shared-memory buffers at the output's integer scale. Which output it is on is
// the output placement's to say (output_placement).
#pragma once

#include <wayland-client.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/wayland/globals.hpp"
#include "platform/wayland/text/canvas.hpp"
#include "platform/wayland/text/native_painter.hpp"
#include "platform/wayland/window/back_buffer.hpp"
#include "platform/wayland/window/layer_surface.hpp"
#include "toolkit/form.hpp"

namespace tovik::wayland {

class LayerWindow {
public:
    // The form is laid out again at the scale of the output the window is on.
    LayerWindow(Globals& globals, Form& form, GlyphCache& glyphs);
    ~LayerWindow();
    LayerWindow(const LayerWindow&) = delete;
    LayerWindow& operator=(const LayerWindow&) = delete;

    void invalidate(const PixelRect& area);
    // The margins from the top and right edges of the window's output that put its top-left
    // there (screen pixels: the compositor's layout in the form's pixels).
    void placeAt(Point topLeft);
    // The surface, given up to whoever closes or keeps it, and one made anew on output (none:
    // the one the compositor chooses) with everything asked of the window so far.
    LayerSurface handOver();
    void openOn(wl_output* output);

    // The pixels of colour key are transparent, and while the form's background has that
    // colour the mouse goes through everywhere but the form's opaque bands (toolkit
    // see_through), at every scale the window takes.
    void seeThrough(Colour key);
    // The compositor never gives the window the keyboard focus.
    void refuseKeyboard();

    // The first commit, once the load step has set everything: the compositor then configures
    // the surface, and the first paint shows it.
    void show();
    // Paints what was invalidated and hands it over, when the compositor has configured the
    // surface and a buffer is free.
    void paintPending();

    // The output the window is on (its scale and size), else the first one known.
    [[nodiscard]] PixelRect outputPixels() const;
    // Every output, as outputPixels gives the window's.
    [[nodiscard]] std::vector<PixelRect> allOutputPixels() const;
    // Closed by the compositor before it ever showed the window: it will not take it. (A window
    // it closed later opens again, on another output.)
    [[nodiscard]] bool closed() const { return closed_ && !everConfigured_; }
    // Whether a frame of the window's has gone to the compositor.
    [[nodiscard]] bool painted() const { return painted_; }
    // The output the window is on, else the first one known.
    [[nodiscard]] const Output* currentOutput() const;

    // The outputs changed: the window follows its own output's scale. Told after the form is
    // laid out again, with the window's place.
    void outputsChanged();
    std::function<void(Point)> screensChanged;

private:
    struct Margins {
        int top = 0, right = 0;
    };
    void open(wl_output* output);
    bool reopened();
    void useScale(int scale);
    void sendSize();
    void sendInputRegion();
    [[nodiscard]] int logicalWidth() const;
    [[nodiscard]] int logicalHeight() const;
    ShmBuffer* freeBuffer();

    static void configure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                          std::uint32_t width, std::uint32_t height);
    static void closedByCompositor(void* data, zwlr_layer_surface_v1* layer);
    static void entered(void* data, wl_surface* surface, wl_output* output);
    static void left(void* data, wl_surface* surface, wl_output* output);

    Globals& globals_;
    Form& form_;
    GlyphCache& glyphs_;
    int scale_ = 1;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<PixelPainter> painter_;
    std::array<std::unique_ptr<ShmBuffer>, 2> buffers_;
    std::optional<PixelRect> damage_;
    Margins margins_;
    std::optional<Colour> seeThroughKey_;
    const wl_output* output_ = nullptr;  // the one the surface entered last
    bool shown_ = false, configured_ = false, everConfigured_ = false, closed_ = false;
    bool refusesKeyboard_ = false;
    bool commitPending_ = false;  // surface state changed with no new pixels
    bool painted_ = false;
};

}  // namespace tovik::wayland
