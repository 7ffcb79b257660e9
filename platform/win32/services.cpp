/*
 * Answers the toolkit's questions about monitors, local time and the user's date and time formats
 * through Win32 calls, and ends the process. Times travel as LocalDateTime and become SYSTEMTIME
 * only for the formatting calls, whose wide result is narrowed before it is returned.
 */
#include "platform/win32/services.hpp"

#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32/text/wide_text.hpp"

namespace tovik::win32 {
namespace {

// The day of the week stays 0; GetDateFormatW works it out from the date.
SYSTEMTIME systemTime(const LocalDateTime& t) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month);
    st.wDay = static_cast<WORD>(t.day);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    st.wSecond = static_cast<WORD>(t.second);
    return st;
}

// The two formatters share one shape: ask for the size, then fill.
template <typename Format>
std::string formatted(Format format) {
    // The size asked for includes the NUL: "12:34:56" needs 9, and the resize leaves 8. If
    // formatting fails, the result is an empty string.
    std::wstring text(static_cast<std::size_t>(format(nullptr, 0)), L'\0');
    const int written = format(text.data(), static_cast<int>(text.size()));
    text.resize(written > 0 ? static_cast<std::size_t>(written - 1) : 0);  // without the NUL
    return narrow(text);
}

}  // namespace

PixelRect Win32Services::primaryMonitor() {
    // The primary monitor's top left corner is the origin of the desktop's coordinates. This is
    // its whole area, while monitors() gives work areas, without the taskbar.
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::vector<PixelRect> Win32Services::monitors() {
    std::vector<PixelRect> areas;
    // The callback cannot capture, so the vector's address travels as the LPARAM; the enumeration
    // finishes before the call returns, while areas still exists.
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM found) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            if (GetMonitorInfoW(monitor, &info) != FALSE) {
                const RECT& r = info.rcWork;
                reinterpret_cast<std::vector<PixelRect>*>(found)->push_back(
                    {r.left, r.top, r.right, r.bottom});
            }
            // TRUE goes on to the next monitor, so one that cannot be queried is merely left out.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

LocalDateTime Win32Services::now() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

std::string Win32Services::shortDate(const LocalDateTime& when) {
    const SYSTEMTIME st = systemTime(when);
    return formatted([&](wchar_t* out, int size) {
        return GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, out, size);
    });
}

std::string Win32Services::timeWithSeconds(const LocalDateTime& when) {
    const SYSTEMTIME st = systemTime(when);
    return formatted([&](wchar_t* out, int size) {
        return GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, out, size);
    });
}

// Does not return or unwind the stack, so the destructors of live local objects do not run.
void Win32Services::endProgram() { ExitProcess(0); }

}  // namespace tovik::win32
