#include "platform/win32/window/screen_dpi.hpp"

namespace tovik::win32 {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up at run time: imported, it would keep the program from starting on older Windows.
GetDpiForWindowFunction getDpiForWindow() {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const FARPROC found = user32 != nullptr ? GetProcAddress(user32, "GetDpiForWindow") : nullptr;
    // Through the generic function type, which converts to any other without a warning.
    return reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

int systemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int windowDpi(HWND window) {
    static const GetDpiForWindowFunction lookUp = getDpiForWindow();
    const UINT dpi = lookUp != nullptr ? lookUp(window) : 0;
    return dpi != 0 ? static_cast<int>(dpi) : systemDpi();
}

}  // namespace tovik::win32
