// Paints the keypad as it looks right after start (the transparent blue background, no key
// highlighted, the signature in the corner) with the program's own GDI painter into an
// off-screen bitmap, and writes it as a binary PPM: what the screen must show where the window
// is not see-through.
//
//   render_keypad OUT.ppm [DPI]
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/win32/font_cache.hpp"
#include "platform/win32/gdi_painter.hpp"
#include "toolkit/painting.hpp"
#include "window/design.hpp"
#include "window/load_step.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_keypad OUT.ppm [DPI]\n");
        return 2;
    }
    const int dpi = argc > 2 ? std::atoi(argv[2]) : 96;
    tovik::Form form(tovik::keypadDesign(), dpi);
    form.setBackColour(tovik::kTransparentKey);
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
