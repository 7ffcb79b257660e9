// Build-time tool: writes the keypad picture as the icon theme's PNG files.
//
//   make_desktop_icons DIRECTORY    (writes DIRECTORY/<n>x<n>/apps/tovik.png)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "icon/icon_sizes.hpp"
#include "icon/png_file.hpp"

// A wrong argument count returns 2 before anything is created. A failed write returns 1 at once,
// and the sizes already written stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_desktop_icons DIRECTORY\n");
        return 2;
    }
    for (const int size : tovik::x11::kIconSizes) {
        // A size of 48 gives "48x48", so its picture goes to DIRECTORY/48x48/apps.
        std::string square = std::to_string(size);
        square += 'x';
        square += std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / square / "apps";
        // Opening a file for writing does not create its folder, so this must come first. Missing
        // parents are made too, and a folder that already exists is accepted.
        std::filesystem::create_directories(folder);
        const auto bytes = tovik::x11::encodePng(size, tovik::renderKeypadIcon(size));
        std::ofstream out(folder / "tovik.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_desktop_icons: cannot write %s\n",
                         (folder / "tovik.png").c_str());
            return 1;
        }
    }
    return 0;
}
