// A plain top-level window that takes the keyboard focus, keeps it, and logs every key event,
// character and focus change it receives, one line each, written through at once so a test
// can read the log while the window runs. The format is described in ../README.md.
//
//   tovik_receiver.exe LOG-FILE
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// <shellapi.h> needs <windows.h> first.
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"TovikReceiver";
constexpr wchar_t kTitle[] = L"Tovik receiver";

struct Receiver {
    HANDLE log = INVALID_HANDLE_VALUE;
    bool readyLogged = false;
    unsigned focusAsks = 0;
};

// Until it holds the focus the receiver asks for it again at each tick of this timer: one
// request can be refused while the window manager has not yet mapped the window, or be
// overtaken by its own focusing. It gives up after two minutes of asking.
constexpr UINT_PTR kFocusTimer = 1;
constexpr UINT kFocusRetryMs = 100;
constexpr unsigned kFocusAsksAtMost = 1200;

// The one receiver of the process, shared by WinMain and the window procedure.
Receiver& receiver() {
    static Receiver theReceiver;
    return theReceiver;
}

void logLine(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    // Unbuffered: every line is in the file when WriteFile returns.
    WriteFile(receiver().log, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

std::string utf8(wchar_t unit) {
    char buffer[8];
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, &unit, 1, buffer, sizeof buffer, nullptr, nullptr);
    return {buffer, length > 0 ? static_cast<std::size_t>(length) : 0};
}

// Control characters (Enter gives 0x0D, Backspace 0x08) are logged by code alone.
std::string charLine(wchar_t unit) {
    const bool printable = unit >= 0x20 && unit != 0x7F;
    return "WM_CHAR code=" + hex(unit, 4) + " text=" + (printable ? utf8(unit) : "");
}

// Ready once the window is visible and holds both the activation and the keyboard focus.
void logReadyOnceFocused(HWND window) {
    if (receiver().readyLogged || !IsWindowVisible(window) || GetForegroundWindow() != window ||
        GetFocus() != window) {
        return;
    }
    receiver().readyLogged = true;
    KillTimer(window, kFocusTimer);
    logLine("ready hwnd=" + hex(static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)), 8));
    std::printf("ready\n");
    std::fflush(stdout);
}

void askForFocus(HWND window) {
    SetForegroundWindow(window);
    SetFocus(window);
    logReadyOnceFocused(window);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN: logLine("WM_KEYDOWN vk=" + hex(static_cast<unsigned>(wParam), 2)); break;
        case WM_KEYUP: logLine("WM_KEYUP vk=" + hex(static_cast<unsigned>(wParam), 2)); break;
        case WM_SYSKEYDOWN:
            logLine("WM_SYSKEYDOWN vk=" + hex(static_cast<unsigned>(wParam), 2));
            break;
        case WM_SYSKEYUP: logLine("WM_SYSKEYUP vk=" + hex(static_cast<unsigned>(wParam), 2)); break;
        case WM_CHAR: logLine(charLine(static_cast<wchar_t>(wParam))); return 0;
        case WM_SETFOCUS:
            logLine("WM_SETFOCUS");
            logReadyOnceFocused(window);
            return 0;
        case WM_KILLFOCUS: logLine("WM_KILLFOCUS"); return 0;
        case WM_ACTIVATE: logLine("WM_ACTIVATE state=" + std::to_string(LOWORD(wParam))); break;
        case WM_TIMER:
            if (wParam != kFocusTimer) break;
            if (receiver().readyLogged) {
                KillTimer(window, kFocusTimer);
                return 0;
            }
            if (++receiver().focusAsks > kFocusAsksAtMost) {
                logLine("no focus within two minutes");
                PostQuitMessage(1);
                return 0;
            }
            askForFocus(window);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HANDLE openLog(const wchar_t* path) {
    return CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 2) {
        std::fprintf(stderr, "usage: tovik_receiver.exe LOG-FILE\n");
        return 2;
    }
    receiver().log = openLog(argv[1]);
    LocalFree(argv);
    if (receiver().log == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "tovik_receiver: cannot open the log file\n");
        return 2;
    }

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);

    HWND window = CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW, 100, 100, 400, 200,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "tovik_receiver: cannot create the window\n");
        return 1;
    }
    // Set before the window shows: showing it may already give it the focus.
    SetTimer(window, kFocusTimer, kFocusRetryMs, nullptr);
    ShowWindow(window, SW_SHOW);
    askForFocus(window);

    MSG message;
    BOOL got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // The focus may settle only after the window manager has mapped the window.
        logReadyOnceFocused(window);
    }
    CloseHandle(receiver().log);
    return got == 0 ? static_cast<int>(message.wParam) : 1;
}
