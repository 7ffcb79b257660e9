/*
 * Creates and frees the memory device context and its bitmap as a pair, rebuilt when the size
 * changes.
 */
#include "platform/win32/window/back_buffer.hpp"

namespace tovik::win32 {

BackBuffer::~BackBuffer() { release(); }

void BackBuffer::release() {
    if (dc_ == nullptr) return;
    // GDI cannot delete a bitmap that is still selected into a context.
    SelectObject(dc_, original_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
}

HDC BackBuffer::dc(HDC screen, int width, int height) {
    if (dc_ != nullptr && width == width_ && height == height_) return dc_;
    release();
    dc_ = CreateCompatibleDC(screen);
    // Made from screen, because a new memory context starts out monochrome and its bitmap would be
    // too.
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    original_ = SelectObject(dc_, bitmap_);
    width_ = width;
    height_ = height;
    return dc_;
}

}  // namespace tovik::win32
