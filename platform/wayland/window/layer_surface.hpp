// A surface with its layer-shell role, destroyed with it.
#pragma once

#include <wayland-client.h>

#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace tovik::wayland {

class LayerSurface {
public:
    LayerSurface() = default;
    LayerSurface(wl_surface* surface, zwlr_layer_surface_v1* layer)
        : surface_(surface), layer_(layer) {}
    ~LayerSurface() { close(); }
    LayerSurface(LayerSurface&& other) noexcept;
    LayerSurface& operator=(LayerSurface&& other) noexcept;
    LayerSurface(const LayerSurface&) = delete;
    LayerSurface& operator=(const LayerSurface&) = delete;

    // Shows nothing any more, and stays the surface its input comes through.
    void unmap();
    [[nodiscard]] wl_surface* surface() const { return surface_; }

private:
    void close();

    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
};

}  // namespace tovik::wayland
