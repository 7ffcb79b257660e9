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
    // and kept, so what was painted before stays valid outside the next invalid area.
    HDC dc(HDC screen, int width, int height);

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
};

}  // namespace tovik::win32
