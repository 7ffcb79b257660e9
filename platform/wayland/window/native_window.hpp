// The keypad's window on Wayland: a layer-shell surface on the overlay layer, anchored to the
// top right of the output the compositor chooses and placed by its margins, its pixels painted
// into a canvas and handed over in shared-memory buffers at the output's integer scale. A layer
// surface stays on its output: a window moved onto another output is made anew there.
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
#include "toolkit/form.hpp"

namespace tovik::wayland {

// The pixels per inch the form is laid out at on an output of scale 1.
inline constexpr int kBaseDpi = 96;

class LayerWindow final : public Surface {
public:
    // The form is laid out again at the scale of the output the window is on.
    LayerWindow(Globals& globals, Form& form, GlyphCache& glyphs);
    ~LayerWindow() override;
    LayerWindow(const LayerWindow&) = delete;
    LayerWindow& operator=(const LayerWindow&) = delete;

    void invalidate(const PixelRect& area) override;
    // Screen pixels here are the compositor's layout in the form's pixels (the window's scale
    // times logical pixels): the margins from the top and right edges of the output under the
    // pointer during a drag, else under the window's middle, place the surface on that output.
    void moveTo(Point topLeft) override;
    // Where the pointer of a drag is (screen pixels), or that the drag is over.
    void dragPointerAt(std::optional<Point> screen);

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
    [[nodiscard]] int scale() const { return scale_; }
    // Closed by the compositor before it ever showed the window: it will not take it. (A window
    // it closed later opens again, on another output.)
    [[nodiscard]] bool closed() const { return closed_ && !everConfigured_; }
    // Whether a frame of the window's has gone to the compositor.
    [[nodiscard]] bool painted() const { return painted_; }
    [[nodiscard]] wl_surface* surface() const { return surface_; }

    // The outputs changed: the window follows its own output's scale. Told after the form is
    // laid out again, with the window's place.
    void outputsChanged();
    std::function<void(Point)> screensChanged;

private:
    struct Margins {
        int top = 0, right = 0;
    };
    void open();
    void close();
    void onOutputOf(Point topLeft);
    void holdOrClose();
    bool reopened();
    void useScale(int scale);
    void sendSize();
    void sendInputRegion();
    [[nodiscard]] int logicalWidth() const;
    [[nodiscard]] int logicalHeight() const;
    [[nodiscard]] const Output* currentOutput() const;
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
    wl_output* boundTo_ = nullptr;       // the one the surface was made for; none: any
    // While a drag goes on: the pointer, and the surface it pressed on when the window has been
    // made anew on another output since (unmapped: the compositor gives the drag's positions
    // through it until the button is up).
    std::optional<Point> dragPointer_;
    wl_surface* heldSurface_ = nullptr;
    zwlr_layer_surface_v1* heldLayer_ = nullptr;
    bool shown_ = false, configured_ = false, everConfigured_ = false, closed_ = false;
    bool refusesKeyboard_ = false;
    bool commitPending_ = false;  // surface state changed with no new pixels
    bool painted_ = false;
};

}  // namespace tovik::wayland
