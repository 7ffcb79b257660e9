#include "platform/x11/window/window_icon.hpp"

#include <vector>

#include "icon/window_icon_data.hpp"
#include "platform/x11/window/window_properties.hpp"

namespace tovik::x11 {

void setWindowIcon(Display* display, const Atoms& atoms, Window window) {
    // Xlib takes format-32 property data as longs.
    const auto data = windowIconData();
    const std::vector<unsigned long> images(data.begin(), data.end());
    setIcon(display, atoms, window, images);
}

}  // namespace tovik::x11
