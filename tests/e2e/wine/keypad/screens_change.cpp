// Stands in for a change of the screens that Wine does not pass on from the X server: moves
// the keypad window to where the change would have left it and sends it the message Windows
// sends after such a change.
//
//   screens_change X Y display|work-area
//
// display: WM_DISPLAYCHANGE with the primary screen's size; work-area: WM_SETTINGCHANGE with
// SPI_SETWORKAREA. Prints where the window is once the keypad has handled the message: "X Y".
// Exit status 0 when sent, 1 when there is no keypad window, 2 for a usage error.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool display = argc == 4 && std::strcmp(argv[3], "display") == 0;
    const bool workArea = argc == 4 && std::strcmp(argv[3], "work-area") == 0;
    if (!display && !workArea) {
        std::fprintf(stderr, "usage: screens_change X Y display|work-area\n");
        return 2;
    }
    const HWND keypad = FindWindowW(L"TovikFrm", L"Tovik");
    if (keypad == nullptr) {
        std::fprintf(stderr, "screens_change: no keypad window\n");
        return 1;
    }
    SetWindowPos(keypad, nullptr, std::atoi(argv[1]), std::atoi(argv[2]), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (display) {
        const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        SendMessageW(keypad, WM_DISPLAYCHANGE, 32, MAKELPARAM(width, height));
    } else {
        SendMessageW(keypad, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    }
    RECT r;
    GetWindowRect(keypad, &r);
    std::printf("%ld %ld\n", static_cast<long>(r.left), static_cast<long>(r.top));
    return 0;
}
