// GDI fonts made once for each face, size, weight and character set, and kept while the window
// keeps its DPI: the clock's caption asks for the same two fonts every second.
#pragma once

#include <map>
#include <string>
#include <tuple>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "toolkit/painter.hpp"

namespace tovik::win32 {

class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    HFONT get(const FontSpec& wanted);
    // Deletes every font; none may still be selected into a device context.
    void clear();

private:
    using Key = std::tuple<std::string, int, bool, std::uint8_t>;
    std::map<Key, HFONT> fonts_;
};

}  // namespace tovik::win32
