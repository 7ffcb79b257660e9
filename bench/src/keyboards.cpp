/*
 * Builds the lineup the campaign measures: how to launch each keyboard, where to click it, what
 * should arrive and where to sweep the pointer. Places are fractions of the window, computed from
 * the keypad's design for Tovik and fixed in a table for the peers. lineup adds the native builds
 * first, then the programs under Wine, then the peers, and leaves out what is not wanted or cannot
 * be run.
 */
#include "keyboards.hpp"

#include <filesystem>

#include "window/design.hpp"

namespace bench {

namespace {

// Tovik's keys stand where its own design puts them, at the 96 dpi of the virtual screen.
struct TovikSpots {
    Spot tap, avrg, hoverFrom, hoverTo;
};

// Lays out a real form and reads the key places from it, so a change of the design moves the spots
// along with the keys.
TovikSpots tovikSpots() {
    const tovik::Form form(tovik::keypadDesign(), 96);
    const tovik::PixelRect client = form.clientPixels();
    // x and y are pixels in the client area: 40 in a width of 400 becomes 0.1.
    const auto fraction = [&](double x, double y) {
        return Spot{x / client.width(), y / client.height()};
    };
    // The name and index must exist in the design, since the result of find is dereferenced at
    // once. Halving by 2.0 keeps half pixels: edges 10 and 31 give 20.5.
    const auto centre = [&](std::string_view name, int index) {
        const tovik::PixelRect& r = form.control(*form.find(name, index)).pixels;
        return fraction((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    };
    // The storm sweeps the digits and the function keys beside them.
    const tovik::PixelRect& digits = form.control(*form.find("Picture1")).pixels;
    // The sweep runs from the top left of the digits to the bottom right of this panel; the 2
    // pixels taken off below keep both ends inside the panels.
    const tovik::PixelRect& functions = form.control(*form.find("Picture3")).pixels;
    return {centre("Label2", 0), centre("Label1", 9), fraction(digits.left + 2, digits.top + 2),
            fraction(functions.right - 2, functions.bottom - 2)};
}

struct Peer {
    const char* name;
    std::vector<std::string> argv;
    KeyUnderTest tap;
    Spot hoverFrom, hoverTo;
};

// Key places read off screenshots of each peer's default layout on a 1024 x 768 screen; the
// clicks check what arrives, so a layout that moved shows up as wrong keys, not as figures.
const std::vector<Peer>& peers() {
    // Built on the first call and kept, so the returned reference stays valid. The number in each
    // key is the count of events a click should cause: 2 for one press and one release.
    static const std::vector<Peer> list{
        {"matchbox-keyboard",
         {"matchbox-keyboard"},
         {"a", {0.092, 0.497}, 2, "a"},
         {0.01, 0.02},
         {0.99, 0.98}},
        {"xvkbd", {"xvkbd"}, {"1", {0.0705, 0.26}, 2, "1"}, {0.01, 0.18}, {0.74, 0.98}},
        {"onboard", {"onboard"}, {"1", {0.094, 0.122}, 2, "1"}, {0.01, 0.03}, {0.90, 0.97}},
    };
    return list;
}

std::string logOf(const Options& options, const std::string& name) {
    return options.workDir + "/logs/" + name + ".log";
}

// An empty set of names selects every keyboard.
bool wanted(const Options& options, const std::string& name) {
    return options.only.empty() || options.only.contains(name);
}

}  // namespace

Lineup lineup(const Options& options, const std::vector<std::string>& environment) {
    Lineup result;
    const TovikSpots spots = tovikSpots();
    // The variants are clicked and swept at the same spots as the main build, so they must share
    // its layout.
    std::vector<std::pair<std::string, std::string>> natives{{"tovik", options.tovik}};
    natives.insert(natives.end(), options.variants.begin(), options.variants.end());
    for (const auto& [name, path] : natives) {
        if (!wanted(options, name)) continue;
        result.keyboards.push_back({name,
                                    {{path}, environment, logOf(options, name)},
                                    KeyUnderTest{"1", spots.tap, 2, "1"},
                                    KeyUnderTest{"Avrg", spots.avrg, 20, "average()"},
                                    spots.hoverFrom,
                                    spots.hoverTo,
                                    {},
                                    {}});
    }
    // A copy, so that the Wine settings do not reach the peers, which are launched with the plain
    // environment further down.
    std::vector<std::string> wineEnvironment = environment;
    wineEnvironment.push_back("WINEPREFIX=" + options.workDir + "/wineprefix");
    wineEnvironment.push_back("WINEDEBUG=-all");
    const auto underWine = [&](const std::string& name, const std::string& exe,
                               const std::vector<std::string>& arguments, const char* note) {
        // Any of these leaves the program out silently; only peers are listed as missing.
        if (!wanted(options, name) || exe.empty() || !std::filesystem::exists(exe) ||
            findOnPath("wine").empty()) {
            return;
        }
        // Wine takes the program first and that program's arguments after it, as in wine, the
        // executable, "clock".
        std::vector<std::string> argv{"wine", exe};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        // The two empty keys make the campaign skip the click figures, and the path in the last
        // field makes it skip the executable's figures from /proc.
        result.keyboards.push_back({name,
                                    {argv, wineEnvironment, logOf(options, name)},
                                    std::nullopt,
                                    std::nullopt,
                                    spots.hoverFrom,
                                    spots.hoverTo,
                                    note,
                                    exe});
    };
    underWine("tovik.exe", options.tovikExe, {},
              "tovik.exe runs under Wine with its wineserver already up; its key events go into "
              "Wine's own input queue, not to X clients, so no click figure");
    underWine("wine floor", options.wineFloorExe, {},
              "wine floor: a bare window of the keypad's size under the same Wine, with no timer "
              "and nothing to repaint: what Wine itself costs");
    // The same executable as the entry before; only the argument tells them apart, so the
    // difference between their figures is the price of the ticking clock.
    underWine("wine clock floor", options.wineFloorExe, {"clock"},
              "wine clock floor: the same window with a one-second SetTimer repainting one label "
              "through WM_PAINT, the plainest Windows clock: what Wine costs a program that shows "
              "the seconds");
    for (const Peer& peer : peers()) {
        if (!wanted(options, peer.name)) continue;
        // Checked after wanted, so a peer that was not asked for is never reported as missing.
        if (findOnPath(peer.argv[0]).empty()) {
            result.missing.push_back(std::string(peer.name) + " (not installed: make bench-peers)");
            continue;
        }
        result.keyboards.push_back({peer.name,
                                    {peer.argv, environment, logOf(options, peer.name)},
                                    peer.tap,
                                    std::nullopt,
                                    peer.hoverFrom,
                                    peer.hoverTo,
                                    {},
                                    {}});
    }
    return result;
}

}  // namespace bench
