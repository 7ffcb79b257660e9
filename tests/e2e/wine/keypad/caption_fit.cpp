// Whether every caption of the keypad shows whole in its label as the program's GDI painter
// draws it: each key's, the close key's and the corner label's, the signature and the clock in
// the user's forms. Prints one line per fault and exits 1 when there is any.
//
//   caption_fit [DPI]
#define WIN32_LEAN_AND_MEAN
#include "support/caption_fit.hpp"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "clock/clock_caption.hpp"
#include "platform/win32/services.hpp"
#include "platform/win32/text/font_cache.hpp"
#include "platform/win32/text/native_painter.hpp"
#include "toolkit/painting.hpp"
#include "window/design.hpp"

namespace {

using namespace tovik;

// A 32-bit top-down DIB section the GDI painter draws into.
class DibCanvas final : public testing::Canvas {
public:
    // Both canvases go through this constructor, so the keypad and the scratch drawing share one
    // pixel layout and one font cache. The cache is borrowed and must outlive the canvas.
    DibCanvas(int width, int height, win32::FontCache& fonts) : width_(width) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows run top-down, so row y starts at pixel y * width_,
        // which read() counts on.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        const HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        ReleaseDC(nullptr, screen);
        SelectObject(dc_, bitmap_);
        painter_ = std::make_unique<win32::GdiPainter>(dc_, fonts);
    }
    ~DibCanvas() override {
        // The order matters: the painter draws through the DC and goes first, then the DC, because
        // GDI does not delete a bitmap that is still selected into one.
        painter_.reset();
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    Painter& painter() override { return *painter_; }

    std::vector<Colour> read(const PixelRect& a) override {
        // GDI may hold drawing calls back in a batch; without the flush the memory behind bits_
        // could lack the latest ones.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits_);
        std::vector<Colour> out;
        // Right and bottom are exclusive, and the rectangle must lie inside the bitmap. At 32 bits
        // a pixel the rows have no padding, so the width alone is the stride.
        for (int y = a.top; y < a.bottom; ++y) {
            for (int x = a.left; x < a.right; ++x) {
                const std::uint32_t p = pixels[y * width_ + x];  // 0x00RRGGBB
                // Swaps red and blue to get the COLORREF order 0x00BBGGRR: 0x00123456 becomes
                // 0x00563412.
                out.push_back(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
            }
        }
        return out;
    }

private:
    int width_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
    std::unique_ptr<win32::GdiPainter> painter_;
};

}  // namespace

int main(int argc, char** argv) {
    const int dpi = argc > 1 ? std::atoi(argv[1]) : 96;
    Form form(keypadDesign(), dpi);
    const SystemColours scheme{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
    win32::FontCache fonts;
    const PixelRect client = form.clientPixels();
    DibCanvas keypad(client.width(), client.height(), fonts);
    constexpr int kScratchWidth = 720, kScratchHeight = 360;
    DibCanvas scratch(kScratchWidth, kScratchHeight, fonts);
    // Reads the canvas at the moment of the call, so after a repaint the same function returns the
    // new pixels.
    const testing::KeypadPixels shown = [&](const PixelRect& area) { return keypad.read(area); };
    paintForm(form, keypad.painter(), scheme, client);

    int faults = 0, checked = 0;
    const auto check = [&](ControlId id) {
        const Control& label = form.control(id);
        // The margin is needed on both sides of the label, hence twice in each direction.
        const int room = 2 * testing::captionFitMargin(form, label);
        // A label too big for the scratch canvas is a fault and is not counted as checked, so it
        // cannot pass unnoticed.
        if (label.pixels.width() + room > kScratchWidth ||
            label.pixels.height() + room > kScratchHeight) {
            std::printf("%s: too big for the scratch canvas\n",
                        std::string(label.design.name).c_str());
            ++faults;
            return;
        }
        for (const std::string& fault :
             testing::captionFaults(form, label, scheme, shown, scratch)) {
            std::printf("%d dpi: %s\n", dpi, fault.c_str());
            ++faults;
        }
        ++checked;
    };
    for (ControlId id = 0; id < form.controls().size(); ++id) {
        if (form.control(id).design.kind == ControlKind::Label) check(id);
    }
    // The clock's two lines in the user's forms, on a day and at a time of wide digits.
    const ControlId clock = *form.find("Label5");
    win32::Win32Services services;
    const LocalDateTime when{2026, 12, 28, 23, 58, 48};
    form.setCaption(clock, services.shortDate(when) + "\r\n" + services.timeWithSeconds(when));
    form.setFontSize(clock, kClockFontPoints);
    // The check compares against the keypad canvas, which still shows the old caption until this
    // repaint.
    paintForm(form, keypad.painter(), scheme, form.control(clock).pixels);
    check(clock);

    // The loop must account for 46 labels and the clock's own check for one more, 47 in all. A
    // label gained or lost in the design thus fails the run even when no caption has a fault.
    constexpr int kLabels = 44 + 2 + 1;
    if (checked != kLabels) {
        std::printf("checked %d captions, not %d\n", checked, kLabels);
        return 1;
    }
    std::printf("%d dpi: %d captions checked, %d faults\n", dpi, checked, faults);
    return faults == 0 ? 0 : 1;
}
