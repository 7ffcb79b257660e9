/*
 * Keeps a shared table in one root window property and sorts its entries into those of live and of
 * dead keypads. Reading parses the property into entries, then looks up each entry's token on its
 * owner window; both the list of leftovers and the rewrite start from that answer. A rewrite
 * replaces the whole property, so it reads the others' entries first and carries the live ones
 * over.
 */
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

// Fits in 32 bits, as a format 32 property item holds no more: a larger token would read back
// changed and never match.
unsigned long newToken() {
    std::random_device random;
    return std::uniform_int_distribution<unsigned long>(1, 0xFFFFFFFF)(random);
}

}  // namespace

const SpareRecord::Own& SpareRecord::own() const {
    if (own_) return *own_;
    own_ = Own{XInternAtom(display_, "_TOVIK_SPARE_KEYCODES", False),
               XCreateWindow(display_, DefaultRootWindow(display_), -1, -1, 1, 1, 0, CopyFromParent,
                             InputOnly, CopyFromParent, 0, nullptr),
               newToken()};
    XChangeProperty(display_, own_->owner, own_->property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&own_->token), 1);
    return *own_;
}

SpareRecord::~SpareRecord() {
    // The root entries are not touched here: with the window gone, the next reader finds no token
    // for them and counts them as dead.
    if (own_) XDestroyWindow(display_, own_->owner);
}

std::vector<unsigned long> SpareRecord::cardinals(Window window) const {
    const Atom property = own().property;
    const ErrorTrap trap(display_);  // the window may be gone
    return readLongs(display_, window, property, XA_CARDINAL);
}

std::vector<SpareRecord::Entry> SpareRecord::read() const {
    const std::vector<unsigned long> items = cardinals(DefaultRootWindow(display_));
    std::vector<Entry> entries;
    // An incomplete entry at the end is dropped: ten items give two entries.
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
        // Keyed by window and token together, since a reused window id can stand in the table
        // under an old token and a new one.
        const auto keypad = std::make_pair(entry.owner, entry.token);
        auto it = known.find(keypad);
        if (it == known.end()) {
            const bool mine = entry.owner == own().owner && entry.token == own().token;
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
    // Collected in a pass of its own, because a live keypad's entry may come after a dead one's
    // for the same keycode.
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
        // The owner window alone decides here, so a dead keypad's entries under the same reused id
        // go too.
        if (entry.owner == own().owner || !running[i]) continue;
        items.insert(items.end(),
                     {entry.owner, entry.token, entry.binding.second, entry.binding.first});
    }
    for (const auto& [symbol, keycode] : bindings) {
        items.insert(items.end(), {own().owner, own().token, keycode, symbol});
    }
    const Window root = DefaultRootWindow(display_);
    if (items.empty()) {
        XDeleteProperty(display_, root, own().property);
        return;
    }
    // Xlib takes format 32 data as an array of longs, even where a long has 64 bits, hence the
    // element type.
    XChangeProperty(display_, root, own().property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
}

}  // namespace tovik::x11
