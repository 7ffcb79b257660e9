// The spare keycodes each running keypad has bound, recorded on the root window, so that a
// later keypad gives back those of one that died (kill -9) instead of leaving them bound for
// the rest of the session. Each keypad's entries name a window of its own and a token that
// window carries; a window that no longer exists, or carries another token (the server hands
// a gone client's window ids to the next one), marks a keypad that is gone. Any client may
// write the property: what it says of a keycode is only a claim, which the reader checks
// against the keyboard map (spare_keys) before it touches the keycode.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tovik::x11 {

// A symbol and the keycode that gives it; a keycode of two levels has two, in level order.
using SpareBinding = std::pair<KeySym, KeyCode>;

class SpareRecord {
public:
    // Asks the server nothing yet: the property's name and the owner window are made at the
    // first read, which the program's start does not wait for.
    explicit SpareRecord(Display* display) : display_(display) {}
    ~SpareRecord();
    SpareRecord(const SpareRecord&) = delete;
    SpareRecord& operator=(const SpareRecord&) = delete;

    // Read and written only while the server is grabbed, so that no keypad writes between
    // another's reading and writing.

    // What keypads that are gone recorded, in the order they recorded it, but for keycodes a
    // keypad that runs records too.
    [[nodiscard]] std::vector<SpareBinding> leftovers() const;

    // This keypad's bindings from now on, in place of what it recorded before. Every live
    // keypad's entries stay; those of keypads that are gone go: the caller has just taken over
    // what of them it found really spare, and the rest were never spare keycodes.
    void record(std::span<const SpareBinding> bindings);

private:
    struct Own {
        Atom property;
        Window owner;
        unsigned long token;
    };
    struct Entry {
        Window owner;
        unsigned long token;
        SpareBinding binding;
    };
    [[nodiscard]] std::vector<Entry> read() const;
    // Whether each entry's keypad still runs, asked once per keypad.
    [[nodiscard]] std::vector<bool> alive(const std::vector<Entry>& entries) const;
    [[nodiscard]] std::vector<unsigned long> cardinals(Window window) const;
    // The property's name and this keypad's owner window with its token, made at the first use.
    const Own& own() const;

    Display* display_;
    mutable std::optional<Own> own_;
};

}  // namespace tovik::x11
