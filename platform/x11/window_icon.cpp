#include "platform/x11/window_icon.hpp"

#include <vector>

#include "icon/keypad_icon.hpp"
#include "platform/x11/icon_sizes.hpp"
#include "platform/x11/window_properties.hpp"

namespace tovik::x11 {

void setWindowIcon(Display* display, const Atoms& atoms, Window window) {
    // _NET_WM_ICON: width, height, then the pixels as 0xAARRGGBB, one per long.
    std::vector<unsigned long> images;
    for (const int size : kIconSizes) {
        images.push_back(static_cast<unsigned long>(size));
        images.push_back(static_cast<unsigned long>(size));
        for (const Argb pixel : renderKeypadIcon(size)) images.push_back(pixel);
    }
    setIcon(display, atoms, window, images);
}

}  // namespace tovik::x11
