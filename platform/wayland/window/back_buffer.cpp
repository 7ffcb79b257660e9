/*
 * Sets up one block of memory seen by both the program and the compositor, and a wl_buffer
 * describing it. The release listener clears the busy mark set on attachment, so it runs only when
 * the caller dispatches Wayland events.
 */
#include "platform/wayland/window/back_buffer.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tovik::wayland {
namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

ShmBuffer::ShmBuffer(wl_shm* shm, int width, int height) : width_(width), height_(height) {
    const int stride = width * 4;
    const std::size_t size = static_cast<std::size_t>(stride) * height;
    const int file = memfd_create("tovik-window", MFD_CLOEXEC);
    if (file < 0) fail("memfd_create");
    if (ftruncate(file, static_cast<off_t>(size)) != 0) {
        close(file);
        fail("ftruncate");
    }
    // MAP_SHARED makes the program's writes reach the memory the compositor maps; a private
    // mapping would keep them here.
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (memory == MAP_FAILED) {
        close(file);
        fail("mmap");
    }
    pixels_ = {static_cast<std::uint32_t*>(memory), size / 4};
    wl_shm_pool* pool = wl_shm_create_pool(shm, file, static_cast<std::int32_t>(size));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
    // The buffer keeps the pool's memory alive, and the mapping outlasts the descriptor, so both
    // can go now.
    wl_shm_pool_destroy(pool);
    close(file);
    // Static because libwayland keeps the listener's address, not a copy.
    static const wl_buffer_listener listener{
        [](void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; }};
    wl_buffer_add_listener(buffer_, &listener, this);
}

ShmBuffer::~ShmBuffer() {
    wl_buffer_destroy(buffer_);
    munmap(pixels_.data(), pixels_.size_bytes());
}

}  // namespace tovik::wayland
