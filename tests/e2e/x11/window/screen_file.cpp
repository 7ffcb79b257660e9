/*
 * Writes a picture as a binary PPM, a short text header and then three bytes a pixel, row by row
 * from the top, and loads such a file back.
 */
#include "screen_file.hpp"

#include <fstream>
#include <vector>

namespace tovik::testing {

bool writeScreenFile(const std::string& path, const ScreenImage& image) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width() << ' ' << image.height() << "\n255\n";
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = image.at({x, y});
            out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
        }
    }
    return static_cast<bool>(out);
}

std::optional<ScreenImage> readScreenFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();  // the one whitespace character before the pixels
    // A file that did not open has already failed the stream here. The sizes must be positive
    // before they are multiplied into the vector's length.
    if (!in || magic != "P6" || maximum != 255 || width <= 0 || height <= 0) return std::nullopt;
    std::vector<Rgb> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Past the end get() fails the stream, so the check after the loop catches a short file.
    for (Rgb& c : pixels) {
        c.r = in.get();
        c.g = in.get();
        c.b = in.get();
    }
    if (!in) return std::nullopt;
    return ScreenImage(width, height, std::move(pixels));
}

}  // namespace tovik::testing
