// Build-time tool: writes the program's icon file from the keypad picture.
//
//   make_ico OUTPUT.ico
#include <cstdio>
#include <fstream>
#include <vector>

#include "icon/ico_file.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ico OUTPUT.ico\n");
        return 2;
    }
    std::vector<tovik::IconImage> images;
    for (const tovik::IconFormat f : tovik::kProgramIconFormats) {
        // Each picture is drawn at its format's own size and stored beside that format, in table
        // order, so encodeIco receives the two together.
        images.push_back({f, tovik::renderKeypadIcon(f.size)});
    }
    const std::vector<std::uint8_t> bytes = tovik::encodeIco(images);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // One test covers both steps, since a stream that could not open is already in the failed
    // state here.
    return out ? 0 : 1;
}
