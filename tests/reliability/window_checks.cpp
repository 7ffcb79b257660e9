/*
 * Judges the keypad from outside, by what the X server reports, and returns a list of problems
 * that is empty when all is well. The state check first raises the receiver and compares the
 * keypad's stacking, size and properties with what they must be, if a window manager runs, then
 * reads the input focus. The caption check takes one picture of the screen and turns each label's
 * drawing into a string, so that equal drawings become equal map keys. Findings are gathered along
 * the way; only a keypad that is not shown or a picture that cannot be taken ends a check early.
 */
#include "window_checks.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <sstream>

#include "support/patience.hpp"
#include "toolkit/form.hpp"

namespace tovik::reliability {
namespace {

// The window that holds w among the root's children: a frame of the window manager, or w.
Window topLevelOf(Display* display, Window w) {
    // Climbs one parent at a time: an unframed window is returned on the first pass, one placed
    // directly inside a frame yields that frame on the second.
    for (;;) {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, w, &root, &parent, &children, &count)) return None;
        if (children != nullptr) XFree(children);
        if (parent == root) return w;
        w = parent;
    }
}

// The root's children, bottom first.
std::vector<Window> stackingOrder(Display* display) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    std::vector<Window> order(children, children + count);
    if (children != nullptr) XFree(children);
    return order;
}

// Reads at most 16 items of a property. nullopt covers a failed call, a missing property and items
// that are not 32 bits wide; callers must still allow for an empty list.
std::optional<std::vector<long>> cardinals(Display* display, Window w, const char* name,
                                           Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, w, property, 0, 16, False, type, &actual, &format, &count,
                           &remaining, &data) != Success ||
        data == nullptr || format != 32) {
        if (data != nullptr) XFree(data);
        return std::nullopt;
    }
    // Xlib hands out 32-bit items as an array of long, even where long has 64 bits, so the cast
    // must not be to a 32-bit type.
    const auto* values = reinterpret_cast<const long*>(data);
    std::vector<long> out(values, values + count);
    XFree(data);
    return out;
}

std::string nameOf(const Control& c) {
    std::ostringstream name;
    name << c.design.name;
    if (c.design.index >= 0) name << "(" << c.design.index << ")";
    name << " \"" << c.caption << "\"";
    return name.str();
}

}  // namespace

namespace {

// Each state name gets a space in front, so the result can directly follow "_NET_WM_STATE" in a
// message; without the property it is empty.
std::string statesOf(Display* display, Window w) {
    std::string states;
    for (const long atom :
         cardinals(display, w, "_NET_WM_STATE", XA_ATOM).value_or(std::vector<long>{})) {
        char* name = XGetAtomName(display, static_cast<Atom>(atom));
        states.append(" ").append(name != nullptr ? name : "?");
        if (name != nullptr) XFree(name);
    }
    return states;
}

// Under a window manager: above the receiver raised just now, unframed, never active.
void managedProblems(Display* display, KeypadScreen& screen, Window keypad, Window receiver,
                     std::vector<std::string>& problems) {
    // The order matters: raise, wait for the window manager to react, and only then read the
    // stacking, which could otherwise still be the old one.
    XRaiseWindow(display, receiver);
    if (!screen.windowManagerRoundTrip(testing::patience())) {
        problems.emplace_back("the window manager did not answer");
    }
    // Only children of the root have a place in the stacking order, so both windows are compared
    // through their top-level ancestors; a larger index is higher.
    const Window keypadTop = topLevelOf(display, keypad);
    const std::vector<Window> order = stackingOrder(display);
    const auto at = [&](Window w) { return std::ranges::find(order, w) - order.begin(); };
    if (at(keypadTop) < at(topLevelOf(display, receiver))) {
        problems.push_back("the keypad (_NET_WM_STATE" + statesOf(display, keypad) +
                           ") is below the receiver raised after it");
    }
    Window root = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, keypadTop, &root, &x, &y, &width, &height, &border, &depth);
    const PixelRect client = screen.form().clientPixels();
    // An unframed keypad is its own top level and the sizes agree; a 300x200 client inside a
    // 302x222 frame would differ.
    if (static_cast<int>(width) != client.width() || static_cast<int>(height) != client.height()) {
        std::ostringstream framed;
        framed << "the window manager framed the keypad: " << width << "x" << height;
        problems.push_back(framed.str());
    }
    // A missing property passes: only a nonzero extent counts as a frame.
    const auto extents = cardinals(display, keypad, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents && std::ranges::any_of(*extents, [](long v) { return v != 0; })) {
        problems.emplace_back("the keypad has frame extents");
    }
    const auto active =
        cardinals(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (active && !active->empty() && static_cast<Window>(active->front()) == keypad) {
        problems.emplace_back("the keypad is the active window");
    }
}

}  // namespace

std::vector<std::string> windowStateProblems(Display* display, KeypadScreen& screen, Window keypad,
                                             Window receiver) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, keypad, &attributes) || attributes.map_state != IsViewable) {
        return {"the keypad window is not shown"};
    }
    std::vector<std::string> problems;
    if (windowManagerPresent(display)) managedProblems(display, screen, keypad, receiver, problems);
    // Read after the raise above, so a focus change it caused is seen too. A keypad that holds the
    // focus yields both messages below.
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == keypad) problems.emplace_back("the keypad holds the focus");
    if (focus != receiver) problems.emplace_back("the receiver does not hold the focus");
    return problems;
}

namespace {

// What a label's caption looks like: the pixels inside its border that differ from the label's
// own colour (the most common one), cropped to them. Empty when nothing is drawn.
std::string inkOf(XImage* image, const PixelRect& label) {
    // Two pixels go on each side so that the border does not count as ink. The label must be more
    // than 4 pixels wide and high, or no colour is left to choose from.
    const PixelRect inner{label.left + 2, label.top + 2, label.right - 2, label.bottom - 2};
    std::map<unsigned long, int> colours;
    for (int y = inner.top; y < inner.bottom; ++y) {
        for (int x = inner.left; x < inner.right; ++x) ++colours[XGetPixel(image, x, y)];
    }
    const unsigned long back =
        std::ranges::max_element(colours, {}, [](const auto& e) { return e.second; })->first;
    // Starts inside out, so the first ink pixel sets all four sides: one at x = 5 gives left 5 and
    // right 6, right being exclusive. Without ink, left stays beyond right and the result is
    // empty.
    PixelRect ink{inner.right, inner.bottom, inner.left, inner.top};
    for (int y = inner.top; y < inner.bottom; ++y) {
        for (int x = inner.left; x < inner.right; ++x) {
            if (XGetPixel(image, x, y) == back) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
        }
    }
    if (ink.left >= ink.right) return {};
    // The size keeps shapes apart whose pixels run together alike: solid 2x3 and 3x2 blocks are
    // both six hashes.
    std::string look = std::to_string(ink.width());
    look.append("x").append(std::to_string(ink.height())).append(":");
    for (int y = ink.top; y < ink.bottom; ++y) {
        for (int x = ink.left; x < ink.right; ++x)
            look += XGetPixel(image, x, y) == back ? '.' : '#';
    }
    return look;
}

}  // namespace

std::vector<std::string> captionProblems(Display* display, const KeypadScreen& screen) {
    const PixelRect window = screen.onScreen(screen.form().clientPixels());
    // Taken from the root window, so it shows what is really on the screen there. Image
    // coordinates start at the keypad's top left corner, which lets each label's own pixels index
    // it directly.
    XImage* image = XGetImage(display, DefaultRootWindow(display), window.left, window.top,
                              window.width(), window.height(), AllPlanes, ZPixmap);
    if (image == nullptr) return {"the keypad is not on the screen"};
    std::vector<std::string> problems;
    std::map<std::string, std::string> looks;  // the ink of each caption -> whose it is
    for (const Control& c : screen.form().controls()) {
        if (c.design.kind != ControlKind::Label || c.caption.empty()) continue;
        const std::string look = inkOf(image, c.pixels);
        if (look.empty()) {
            problems.push_back(nameOf(c) + " draws nothing");
            // Skipped here, so that two blank labels are not also reported as looking the same.
            continue;
        }
        // The first label with a look stays in the map, and later ones that match are reported
        // against it.
        const auto [it, added] = looks.emplace(look, nameOf(c));
        if (!added) problems.push_back(nameOf(c) + " looks the same as " + it->second);
    }
    XDestroyImage(image);
    return problems;
}

}  // namespace tovik::reliability
