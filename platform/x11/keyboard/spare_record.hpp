// The spare keycodes each running keypad has bound, recorded on the root window, so that a
// later keypad gives back those of one that died (kill -9) instead of leaving them bound for
// the rest of the session. Each keypad's entries name a window of its own and a token that
// window carries; a window that no longer exists, or carries another token (the server hands
// a gone client's window ids to the next one), marks a keypad that is gone.
#pragma once

#include <X11/Xlib.h>

#include <span>
#include <utility>
#include <vector>

namespace tovik::x11 {

using SpareBinding = std::pair<KeySym, KeyCode>;

class SpareRecord {
public:
    explicit SpareRecord(Display* display);
    ~SpareRecord();
    SpareRecord(const SpareRecord&) = delete;
    SpareRecord& operator=(const SpareRecord&) = delete;

    // What keypads that are gone recorded.
    [[nodiscard]] std::vector<SpareBinding> leftovers();

    // This keypad's bindings from now on, in place of what it recorded before; the entries of
    // keypads that are gone go too (their keycodes are now this one's to give back).
    void record(std::span<const SpareBinding> bindings);

private:
    struct Entry {
        Window owner;
        unsigned long token;
        SpareBinding binding;
    };
    [[nodiscard]] std::vector<Entry> read() const;
    [[nodiscard]] bool alive(const Entry& entry) const;
    [[nodiscard]] std::vector<unsigned long> cardinals(Window window) const;

    Display* display_;
    Atom property_;
    Window owner_;
    unsigned long token_;
};

}  // namespace tovik::x11
