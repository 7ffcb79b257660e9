/*
 * Moves, unmaps and destroys a surface together with its layer role; a moved-from or closed object
 * holds two null pointers, so its destructor destroys nothing.
 */
#include "platform/wayland/window/layer_surface.hpp"

#include <utility>

namespace tovik::wayland {

LayerSurface::LayerSurface(LayerSurface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      layer_(std::exchange(other.layer_, nullptr)) {}

LayerSurface& LayerSurface::operator=(LayerSurface&& other) noexcept {
    // Without this check a self-move would destroy the very surface it should keep.
    if (this == &other) return *this;
    close();
    surface_ = std::exchange(other.surface_, nullptr);
    layer_ = std::exchange(other.layer_, nullptr);
    return *this;
}

void LayerSurface::unmap() {
    wl_surface_attach(surface_, nullptr, 0, 0);
    wl_surface_commit(surface_);
}

// The role goes before its surface, as the protocol asks.
void LayerSurface::close() {
    if (layer_ != nullptr) zwlr_layer_surface_v1_destroy(layer_);
    if (surface_ != nullptr) wl_surface_destroy(surface_);
    surface_ = nullptr;
    layer_ = nullptr;
}

}  // namespace tovik::wayland
