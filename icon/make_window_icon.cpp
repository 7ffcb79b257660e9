// Build-time tool: writes the window's icon (_NET_WM_ICON) as a C++ table, so the program
// sends its pictures without drawing them at every start (most of a start's instructions).
//
//   make_window_icon FILE.cpp
#include <cstdio>
#include <fstream>
#include <vector>

#include "icon/icon_sizes.hpp"
#include "icon/keypad_icon.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_window_icon FILE.cpp\n");
        return 2;
    }
    std::vector<tovik::Argb> values;
    for (const int size : tovik::x11::kIconSizes) {
        values.push_back(static_cast<tovik::Argb>(size));
        values.push_back(static_cast<tovik::Argb>(size));
        const auto pixels = tovik::renderKeypadIcon(size);
        values.insert(values.end(), pixels.begin(), pixels.end());
    }
    std::ofstream out(argv[1]);
    out << "// Written by make_window_icon from the keypad picture: do not edit.\n"
           "#include \"icon/window_icon_data.hpp\"\n\n"
           "namespace tovik::x11 {\nnamespace {\n\nconstexpr std::uint32_t kData[] = {\n";
    int column = 0;
    for (const tovik::Argb value : values) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X,", static_cast<unsigned>(value));
        out << (column == 0 ? "    " : " ") << text;
        if (++column == 8) {
            out << '\n';
            column = 0;
        }
    }
    out << "\n};\n\n}  // namespace\n\nstd::span<const std::uint32_t> windowIconData() { return "
           "kData; }\n\n}  // namespace tovik::x11\n";
    if (!out) {
        std::fprintf(stderr, "make_window_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
