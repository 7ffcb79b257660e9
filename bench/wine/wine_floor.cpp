// What Wine itself costs: a bare window the size of the keypad, never activated, painted white.
// Run bare it has no timer and nothing to paint after its first picture; run as
// `tovik_wine_floor.exe clock` it is the plainest Windows clock: a one-second SetTimer whose
// message invalidates one label, repainted through WM_PAINT with the time. The benchmark runs
// both beside tovik.exe under the same Wine, so the keypad's own share of the idle wakeups shows.
#include <windows.h>

#include <cwchar>

namespace {

constexpr UINT_PTR kClockTimer = 1;
constexpr RECT kLabel{8, 8, 120, 32};  // about the keypad's clock label

void paintLabel(HDC dc) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[16];
    const int length = std::swprintf(text, sizeof text / sizeof *text, L"%02u:%02u:%02u", now.wHour,
                                     now.wMinute, now.wSecond);
    RECT label = kLabel;
    DrawTextW(dc, text, length, &label, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_TIMER: InvalidateRect(window, &kLabel, TRUE); return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            if (GetWindowLongPtrW(window, GWLP_USERDATA) != 0) paintLabel(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR command, int /*show*/) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"TovikWineFloor";
    if (RegisterClassExW(&windowClass) == 0) return 1;
    // The keypad's size at 96 dpi, at its place: the hover sweep stays inside.
    const int width = 423, height = 225;
    const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                                        windowClass.lpszClassName, L"Wine floor", WS_POPUP,
                                        GetSystemMetrics(SM_CXSCREEN) - width, 133, width, height,
                                        nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    if (std::wcscmp(command, L"clock") == 0) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 1);
        if (SetTimer(window, kClockTimer, 1000, nullptr) == 0) return 1;
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
