/*
 * Creates a memory context and its bitmap on the first call and hands back the same context
 * afterwards.
 */
#include "platform/win32/back_buffer.hpp"

namespace tovik::win32 {

BackBuffer::~BackBuffer() {
    if (dc_ == nullptr) return;
    // GDI does not delete a bitmap still selected into a context, so the original goes back first.
    SelectObject(dc_, original_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

HDC BackBuffer::dc(HDC screen, int width, int height) {
    if (dc_ == nullptr) {
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        original_ = SelectObject(dc_, bitmap_);
    }
    return dc_;
}

}  // namespace tovik::win32
