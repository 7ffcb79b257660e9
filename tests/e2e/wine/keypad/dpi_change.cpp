// Tells the keypad's window that the DPI of its monitor changed, as Windows does when the
// window moves to a monitor of another scale (Wine never does): first WM_GETDPISCALEDSIZE,
// which asks the size the window wants at the new DPI, then WM_DPICHANGED with the rectangle
// suggested for it, at that size, its right edge and top where they are. Both messages carry
// a pointer into the receiving process, since Windows sends them from inside it; Wine passes
// such a pointer on unchanged, so the structures are written into the keypad's own memory.
//
//   dpi_change DPI
//
// Prints "scaled ANSWER WIDTH HEIGHT" (the window's answer and the size it asked for) and
// "suggested LEFT TOP RIGHT BOTTOM"; exits 1 when the window or its memory cannot be reached.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Shared {
    SIZE size;
    RECT suggested;
};

int fail(const char* what) {
    std::fprintf(stderr, "dpi_change: %s (error %lu)\n", what, GetLastError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int dpi = argc == 2 ? std::atoi(argv[1]) : 0;
    if (dpi <= 0) {
        std::fprintf(stderr, "usage: dpi_change DPI\n");
        return 2;
    }
    const HWND window = FindWindowW(L"TovikFrm", L"Tovik");
    if (window == nullptr) return fail("no keypad window");
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    const HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process == nullptr) return fail("cannot open the keypad's process");
    void* remote =
        VirtualAllocEx(process, nullptr, sizeof(Shared), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote == nullptr) return fail("no memory in the keypad's process");
    auto* shared = static_cast<Shared*>(remote);

    RECT now{};
    GetWindowRect(window, &now);
    // Windows proposes the size scaled in proportion; the window may ask for another.
    Shared data{{MulDiv(now.right - now.left, dpi, 96), MulDiv(now.bottom - now.top, dpi, 96)}, {}};
    const WPARAM dpis = MAKEWPARAM(dpi, dpi);
    if (WriteProcessMemory(process, remote, &data, sizeof data, nullptr) == FALSE) {
        return fail("cannot write the proposed size");
    }
    const LRESULT answer = SendMessageW(window, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dpi),
                                        reinterpret_cast<LPARAM>(&shared->size));
    if (ReadProcessMemory(process, remote, &data, sizeof data, nullptr) == FALSE) {
        return fail("cannot read the answered size");
    }
    std::printf("scaled %d %ld %ld\n", static_cast<int>(answer), data.size.cx, data.size.cy);

    data.suggested = {now.right - data.size.cx, now.top, now.right, now.top + data.size.cy};
    if (WriteProcessMemory(process, remote, &data, sizeof data, nullptr) == FALSE) {
        return fail("cannot write the suggested rectangle");
    }
    SendMessageW(window, WM_DPICHANGED, dpis, reinterpret_cast<LPARAM>(&shared->suggested));
    std::printf("suggested %ld %ld %ld %ld\n", data.suggested.left, data.suggested.top,
                data.suggested.right, data.suggested.bottom);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}
