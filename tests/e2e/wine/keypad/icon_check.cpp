// Checks the icon of the built program: the program file carries every image of the icon set
// as the picture drawn by renderKeypadIcon, in a form Windows accepts. With --picture it
// prints the picture at one size instead, for a script that compares a window's icon with it.
//
//   icon_check PROGRAM.exe
//   icon_check --picture SIZE
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "icon/ico_file.hpp"
#include "platform/win32/resource_ids.h"

namespace {

#pragma pack(push, 2)
// Packed to 2 bytes, an entry takes 14 bytes as in the resource. Default alignment would round it
// up to 16, and every entry after the first would be read from the wrong place.
struct GroupEntry {  // GRPICONDIRENTRY
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Findings are collected rather than ending the run, so one run reports them all; wmain prints
// them and derives the exit status from whether there are any.
std::vector<std::string> problems;

void problem(const std::string& what) { problems.push_back(what); }

std::string name(const tovik::IconFormat& f) {
    return std::to_string(f.size) + " px at " + std::to_string(f.bitsPerPixel) + " bits";
}

// The pointer leads into the loaded module and is good only until FreeLibrary; the caller frees
// nothing. When the resource is not found, the result is null and size stays untouched.
const BYTE* resource(HMODULE module, LPCWSTR type, WORD id, DWORD* size) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (found == nullptr) return nullptr;
    *size = SizeofResource(module, found);
    return static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
}

// Finds the pixel's bit in the transparency mask, which lies behind the header, the palette and
// the colour rows. x and y count from the top left, as in the drawn picture.
bool maskSays(const BYTE* image, const tovik::IconFormat& f, int x, int y) {
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image);
    // Palette entries take 4 bytes each: an image at 4 bits has 16 of them, 64 bytes, and one at
    // 32 bits has none.
    const int colours = f.bitsPerPixel == 32 ? 0 : 1 << f.bitsPerPixel;
    // Rows are padded to whole 32-bit units: 16 px at 4 bits take 8 bytes, and a mask row of 48 px
    // takes 8 rather than 6.
    const int colourRow = (f.size * f.bitsPerPixel + 31) / 32 * 4;
    const int maskRow = (f.size + 31) / 32 * 4;
    const BYTE* mask = image + header->biSize + colours * 4 + colourRow * f.size;
    const int row = f.size - 1 - y;  // bottom-up
    // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of byte 1.
    return (mask[row * maskRow + x / 8] & (0x80 >> (x % 8))) != 0;
}

void checkImage(HMODULE module, const GroupEntry& entry, const tovik::IconFormat& f) {
    DWORD size = 0;
    const BYTE* image = resource(module, MAKEINTRESOURCEW(3) /* RT_ICON */, entry.id, &size);
    if (image == nullptr) return problem(name(f) + ": no image data");
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image);
    // An icon's header counts the colour rows and the mask rows together, so a 32 px image says
    // 64. This has to hold before the pixels are compared, since the offsets there are computed
    // from f.
    if (header->biWidth != f.size || header->biHeight != 2 * f.size ||
        header->biBitCount != f.bitsPerPixel) {
        return problem(name(f) + ": the bitmap header says " + std::to_string(header->biWidth) +
                       " x " + std::to_string(header->biHeight / 2) + " at " +
                       std::to_string(header->biBitCount) + " bits");
    }
    const HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(image), size, TRUE, 0x00030000,
                                                f.size, f.size, LR_DEFAULTCOLOR);
    if (icon == nullptr) return problem(name(f) + ": Windows does not accept the image");
    DestroyIcon(icon);

    // Transparent where the picture is, opaque where it is not, pixel for pixel.
    const std::vector<tovik::Argb> picture = tovik::renderKeypadIcon(f.size);
    int wrong = 0;
    for (int y = 0; y < f.size; ++y) {
        for (int x = 0; x < f.size; ++x) {
            const tovik::Argb want = picture[static_cast<std::size_t>(y) * f.size + x];
            // An alpha below 0x80 must be masked out: 0x7F counts as transparent, 0x80 as opaque.
            wrong += maskSays(image, f, x, y) != ((want >> 24) < 0x80);
            // Only 32-bit images are compared in colour as well, alpha included; at other depths
            // the mask alone is checked. With no palette, the pixels follow the header directly,
            // bottom row first.
            if (f.bitsPerPixel == 32) {
                std::uint32_t got;
                std::memcpy(&got, image + header->biSize + ((f.size - 1 - y) * f.size + x) * 4,
                            sizeof got);
                wrong += got != want;
            }
        }
    }
    if (wrong > 0) problem(name(f) + ": " + std::to_string(wrong) + " pixels unlike the picture");
}

void checkProgram(const wchar_t* path) {
    // Loaded as data, the program is only read for its resources and none of its code runs.
    const HMODULE module =
        LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) return problem("cannot open the program file");
    DWORD size = 0;
    const BYTE* group =
        resource(module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, TOVIK_ICON_ID, &size);
    if (group == nullptr) return problem("the program file has no icon");
    // The group starts with three WORDs, the third being the number of images, so the entries
    // begin at byte 6.
    const WORD count = reinterpret_cast<const WORD*>(group)[2];
    const auto* entries = reinterpret_cast<const GroupEntry*>(group + 6);
    std::vector<bool> seen(tovik::kProgramIconFormats.size());
    for (WORD i = 0; i < count; ++i) {
        const GroupEntry& e = entries[i];
        // A byte cannot hold 256, so the format writes that width as 0.
        const int width = e.width == 0 ? 256 : e.width;
        bool known = false;
        for (std::size_t k = 0; k < seen.size(); ++k) {
            const tovik::IconFormat& f = tovik::kProgramIconFormats[k];
            // Each format can be matched once; a second image of the same size and depth falls
            // through and is reported as one the set does not have. The order of the entries is
            // free.
            if (f.size == width && f.bitsPerPixel == e.bitCount && !seen[k]) {
                seen[k] = known = true;
                checkImage(module, e, f);
                break;
            }
        }
        if (!known) {
            problem("an image the set does not have: " + std::to_string(width) + " px at " +
                    std::to_string(e.bitCount) + " bits");
        }
    }
    // Formats no entry claimed are missing from the program, even if all the images present are
    // right.
    for (std::size_t k = 0; k < seen.size(); ++k) {
        if (!seen[k]) problem("missing: " + name(tovik::kProgramIconFormats[k]));
    }
    FreeLibrary(module);
}

// The picture at one size as an X window icon holds it: width, height, then each pixel's ARGB.
void printPicture(int size) {
    std::printf("%d %d", size, size);
    for (const tovik::Argb p : tovik::renderKeypadIcon(size)) std::printf(" %u", p);
    std::printf("\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--picture") {
        printPicture(std::stoi(argv[2]));
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_check PROGRAM.exe | --picture SIZE\n");
        return 2;
    }
    checkProgram(argv[1]);
    for (const std::string& p : problems) std::printf("  %s\n", p.c_str());
    std::printf("icon_check: %s\n", problems.empty() ? "as drawn" : "wrong");
    return problems.empty() ? 0 : 1;
}
