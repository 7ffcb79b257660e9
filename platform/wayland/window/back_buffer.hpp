// A wl_shm buffer of premultiplied ARGB8888 pixels in a memory file of its own, shared with the
// compositor; busy from its attachment until the compositor releases it.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <span>

namespace tovik::wayland {

class ShmBuffer {
public:
    // Throws std::system_error when the memory cannot be had.
    ShmBuffer(wl_shm* shm, int width, int height);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] std::span<std::uint32_t> pixels() const { return pixels_; }

    // Attached to the surface: the compositor reads it until it says otherwise.
    wl_buffer* attachable() {
        busy_ = true;
        return buffer_;
    }

private:
    int width_, height_;
    std::span<std::uint32_t> pixels_;
    wl_buffer* buffer_ = nullptr;
    bool busy_ = false;
};

}  // namespace tovik::wayland
