#include "platform/x11/keyboard/spare_record.hpp"

#include <X11/Xatom.h>

#include <algorithm>
#include <random>

#include "platform/x11/error_trap.hpp"
#include "platform/x11/window_property.hpp"

namespace tovik::x11 {
namespace {

// Each entry on the root as four CARDINALs: the owner window, its token, the keycode, the
// keysym. The owner window carries its token under the same name.
constexpr std::size_t kEntryLength = 4;

unsigned long newToken() {
    std::random_device random;
    return std::uniform_int_distribution<unsigned long>(1, 0xFFFFFFFF)(random);
}

}  // namespace

SpareRecord::SpareRecord(Display* display)
    : display_(display),
      property_(XInternAtom(display, "_TOVIK_SPARE_KEYCODES", False)),
      owner_(XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, CopyFromParent,
                           InputOnly, CopyFromParent, 0, nullptr)),
      token_(newToken()) {
    XChangeProperty(display, owner_, property_, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&token_), 1);
}

SpareRecord::~SpareRecord() { XDestroyWindow(display_, owner_); }

std::vector<unsigned long> SpareRecord::cardinals(Window window) const {
    const ErrorTrap trap(display_);  // the window may be gone
    return readLongs(display_, window, property_, XA_CARDINAL);
}

std::vector<SpareRecord::Entry> SpareRecord::read() const {
    const std::vector<unsigned long> items = cardinals(DefaultRootWindow(display_));
    std::vector<Entry> entries;
    for (std::size_t i = 0; i + kEntryLength <= items.size(); i += kEntryLength) {
        entries.push_back(
            {items[i], items[i + 1], {items[i + 3], static_cast<KeyCode>(items[i + 2])}});
    }
    return entries;
}

std::vector<bool> SpareRecord::alive(const std::vector<Entry>& entries) const {
    std::map<std::pair<Window, unsigned long>, bool> known;
    std::vector<bool> alive;
    for (const Entry& entry : entries) {
        const auto keypad = std::make_pair(entry.owner, entry.token);
        auto it = known.find(keypad);
        if (it == known.end()) {
            const bool mine = entry.owner == owner_ && entry.token == token_;
            const std::vector<unsigned long> token =
                mine ? std::vector<unsigned long>{} : cardinals(entry.owner);
            it =
                known.emplace(keypad, mine || (token.size() == 1 && token[0] == entry.token)).first;
        }
        alive.push_back(it->second);
    }
    return alive;
}

std::vector<SpareBinding> SpareRecord::leftovers() const {
    const std::vector<Entry> entries = read();
    const std::vector<bool> running = alive(entries);
    std::vector<KeyCode> held;  // by keypads that run, this one among them
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (running[i]) held.push_back(entries[i].binding.second);
    }
    std::vector<SpareBinding> bindings;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!running[i] && std::ranges::find(held, entries[i].binding.second) == held.end()) {
            bindings.push_back(entries[i].binding);
        }
    }
    return bindings;
}

void SpareRecord::record(std::span<const SpareBinding> bindings) {
    std::vector<unsigned long> items;
    const std::vector<Entry> entries = read();
    const std::vector<bool> running = alive(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.owner == owner_ || !running[i]) continue;
        items.insert(items.end(),
                     {entry.owner, entry.token, entry.binding.second, entry.binding.first});
    }
    for (const auto& [symbol, keycode] : bindings) {
        items.insert(items.end(), {owner_, token_, keycode, symbol});
    }
    const Window root = DefaultRootWindow(display_);
    if (items.empty()) {
        XDeleteProperty(display_, root, property_);
        return;
    }
    XChangeProperty(display_, root, property_, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
}

}  // namespace tovik::x11
