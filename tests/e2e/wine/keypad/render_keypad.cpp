// Paints the keypad as it looks right after start (the transparent blue background, no key
// highlighted, the signature in the corner) with the program's own GDI painter into an
// off-screen bitmap, and writes it as a binary PPM: what the screen must show where the window
// is not see-through. Given a time, the corner label shows the clock at that second instead, as
// the program writes it for the user's locale and time zone.
//
//   render_keypad OUT.ppm [DPI [SECONDS_SINCE_1970]]
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "clock/clock_caption.hpp"
#include "platform/win32/services.hpp"
#include "platform/win32/text/font_cache.hpp"
#include "platform/win32/text/native_painter.hpp"
#include "toolkit/painting.hpp"
#include "window/design.hpp"
#include "window/load_step.hpp"

namespace {

// The local date and time of a second since 1970.
tovik::LocalDateTime localTimeAt(long long seconds) {
    constexpr long long kSecondsFrom1601To1970 = 11'644'473'600;
    const auto steps =
        static_cast<unsigned long long>(seconds + kSecondsFrom1601To1970) * 10'000'000ULL;
    const FILETIME utc{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32U)};
    SYSTEMTIME universal, local;
    FileTimeToSystemTime(&utc, &universal);
    SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_keypad OUT.ppm [DPI [SECONDS_SINCE_1970]]\n");
        return 2;
    }
    const int dpi = argc > 2 ? std::atoi(argv[2]) : 96;
    tovik::Form form(tovik::keypadDesign(), dpi);
    form.setBackColour(tovik::kTransparentKey);
    if (argc > 3) {
        tovik::win32::Win32Services services;
        const tovik::LocalDateTime when = localTimeAt(std::atoll(argv[3]));
        const tovik::ControlId label = *form.find("Label5");
        form.setCaption(label, services.shortDate(when) + "\r\n" + services.timeWithSeconds(when));
        form.setFontSize(label, tovik::kClockFontPoints);
    }
    const tovik::PixelRect client = form.clientPixels();

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.width();
    info.bmiHeader.biHeight = -client.height();  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
    {
        tovik::win32::FontCache fonts;
        tovik::win32::GdiPainter painter(dc, fonts);
        paintForm(form, painter, {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)},
                  client);
    }
    GdiFlush();

    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", client.width(), client.height());
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<unsigned char> row;
    for (int y = 0; y < client.height(); ++y) {
        row.clear();
        for (int x = 0; x < client.width(); ++x) {
            const std::uint32_t p = pixels[y * client.width() + x];  // 0x00RRGGBB
            row.insert(row.end(),
                       {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                        static_cast<unsigned char>(p)});
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
