// The off-screen bitmap the window is painted into before it is copied to the screen, so a
// repaint never shows half-drawn keys.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace tovik::win32 {

class BackBuffer {
public:
    BackBuffer() = default;
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;
    ~BackBuffer();

    // A memory device context of the given size, compatible with screen; made on first use
    // and kept while the size stays, so what was painted before stays valid outside the next
    // invalid area. A new size (the window laid out at another DPI) makes a new one.
    HDC dc(HDC screen, int width, int height);

    // Gives the bitmap and the device context back, with whatever was selected into it.
    void release();

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace tovik::win32
