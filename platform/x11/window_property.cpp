#include "platform/x11/window_property.hpp"

#include <memory>

namespace tovik::x11 {
namespace {

// More than any property read here holds: the longest is a window manager's _NET_SUPPORTED.
constexpr long kMostLongs = 4096;

struct FreeXData {
    void operator()(unsigned char* data) const { XFree(data); }
};

struct Property {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    std::unique_ptr<unsigned char, FreeXData> data;
};

Property read(Display* display, Window window, Atom property, Atom type, long longs) {
    Property found;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display, window, property, 0, longs, False, type, &found.type,
                           &found.format, &found.count, &remaining, &data);
    found.data.reset(data);
    if (status != Success) found.type = None;
    return found;
}

}  // namespace

bool hasProperty(Display* display, Window window, Atom property) {
    return read(display, window, property, AnyPropertyType, 0).type != None;
}

std::vector<unsigned long> readLongs(Display* display, Window window, Atom property, Atom type) {
    const Property found = read(display, window, property, type, kMostLongs);
    if (found.type != type || found.format != 32 || !found.data) return {};
    const auto* longs = reinterpret_cast<const unsigned long*>(found.data.get());
    std::vector<unsigned long> values;
    values.assign(longs, longs + found.count);
    return values;
}

std::string readText(Display* display, Window window, Atom property, Atom type) {
    const Property found = read(display, window, property, type, kMostLongs);
    if (found.type != type || found.format != 8 || !found.data) return {};
    std::string text;
    text.assign(reinterpret_cast<const char*>(found.data.get()), found.count);
    return text;
}

}  // namespace tovik::x11
