// Keycodes of the program's own that give one symbol whatever the modifiers: found or bound
// once in a single keymap change, kept for the program's life, given back at the end.
#pragma once

#include <X11/Xlib.h>

#include <span>
#include <utility>
#include <vector>

namespace tovik::x11 {

class SpareKeycodes {
public:
    explicit SpareKeycodes(Display* display) : display_(display) {}
    ~SpareKeycodes();  // empties the keycodes it bound
    SpareKeycodes(const SpareKeycodes&) = delete;
    SpareKeycodes& operator=(const SpareKeycodes&) = delete;

    // A key that already gives a symbol (a crashed run's leftover, or the layout's own) is used
    // as it is; the other symbols are bound to empty keycodes, highest first. Where the server
    // refuses the binding or no keycode is free, it says once on stderr what that costs, and
    // those symbols get no keycode (the layout's own keys stand in).
    void bind(std::span<const KeySym> symbols);

    // The keycode that gives symbol, or 0 if none could be found or bound.
    [[nodiscard]] KeyCode keycodeFor(KeySym symbol) const;

    // Binds again after a keymap loaded meanwhile dropped the bindings; what this run bound is
    // still given back at the end where it survived.
    void rebind(std::span<const KeySym> symbols);

private:
    using Binding = std::pair<KeySym, KeyCode>;

    Display* display_;
    std::vector<Binding> keycodes_;  // every symbol found or bound
    std::vector<Binding> taken_;     // those this run bound to empty keycodes
    void tellLayoutKeysStandIn(const char* why);

    bool standInTold_ = false;
};

}  // namespace tovik::x11
