// Random pointer storms through the event router into the keypad window, checked against a
// model of what the user did: a key types its whole sequence, in order, exactly when it was
// clicked (left pressed and released over it), nothing else is ever typed, no key (Shift above
// all) is left down between events, and every group shows at most one lit key.
//
// Each storm is seeded and repeatable; a failure names the seed and the event.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/key_fixture.hpp"
#include "support/keypad_harness.hpp"
#include "window/hover.hpp"

namespace tovik {
namespace {

using testing::KeyEvent;

struct StormKey {
    KeyGroup group;
    int index;
    ControlId id;
    PixelRect pixels;
    std::vector<KeyEvent> sequence;  // from the hand-written fixture
};

std::vector<StormKey> stormKeys(const Form& form) {
    std::vector<StormKey> keys;
    for (const testing::ExpectedKey& expected : testing::expectedKeys()) {
        const KeyGroup group = *groupNamed(expected.group);
        const ControlId id = *form.find(expected.group, expected.index);
        keys.push_back({group, expected.index, id, form.control(id).pixels, expected.events});
    }
    return keys;
}

// One pointer action; what the backends feed the router.
struct Action {
    enum Kind : std::uint8_t { Move, Press, Release, CaptureLost } kind;
    Point at{0, 0};
    MouseButton button = MouseButton::Left;
};

std::string describe(const Action& a) {
    static constexpr const char* kNames[] = {"move", "press", "release", "capture lost"};
    std::ostringstream out;
    out << kNames[a.kind];
    if (a.kind != Action::CaptureLost) out << " at " << a.at.x << "," << a.at.y;
    if (a.kind == Action::Press || a.kind == Action::Release) {
        out << " button " << static_cast<int>(a.button);
    }
    return out.str();
}

constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};

// The user: random moves, presses and releases over the window and around it, with many
// quick clicks on keys. Real input never presses a button that is already down.
class StormUser {
public:
    StormUser(std::uint32_t seed, const Form& form, const std::vector<StormKey>& keys)
        : random_(seed), form_(form), keys_(keys) {}

    Action next() {
        if (pendingRelease_) {  // the second half of a quick click
            const Action a = *pendingRelease_;
            pendingRelease_.reset();
            return release(a.at, a.button);
        }
        const unsigned roll = below(100);
        if (held_.empty()) {
            if (roll < 60) return {Action::Move, somewhere()};
            const Point at = somewhere();
            const MouseButton button = roll < 92 ? MouseButton::Left : kButtons[1 + below(2)];
            if (below(2) == 0) pendingRelease_ = Action{Action::Release, at, button};
            return press(at, button);
        }
        if (roll < 50) return {Action::Move, somewhere()};
        if (roll < 90) return release(somewhere(), *std::next(held_.begin(), below(held_.size())));
        if (roll < 95) {
            for (const MouseButton b : kButtons) {
                if (!held_.contains(b)) return press(somewhere(), b);
            }
        }
        if (roll < 98) return {Action::Release, somewhere(), notHeld()};  // a stray release
        return {Action::CaptureLost};
    }

    [[nodiscard]] const std::set<MouseButton>& held() const { return held_; }

private:
    unsigned below(std::size_t n) { return static_cast<unsigned>(random_() % n); }
    int between(int low, int high) { return low + static_cast<int>(below(high - low + 1)); }

    Action press(Point at, MouseButton b) {
        held_.insert(b);
        return {Action::Press, at, b};
    }
    Action release(Point at, MouseButton b) {
        held_.erase(b);
        return {Action::Release, at, b};
    }
    MouseButton notHeld() {
        for (const MouseButton b : kButtons) {
            if (!held_.contains(b)) return b;
        }
        return MouseButton::Left;  // unreachable: three buttons are never all held here
    }

    Point inside(const PixelRect& r) {
        return {between(r.left, r.right - 1), between(r.top, r.bottom - 1)};
    }
    Point somewhere() {
        const PixelRect client = form_.clientPixels();
        const unsigned roll = below(100);
        if (roll < 50) return inside(keys_[below(keys_.size())].pixels);
        if (roll < 62) {  // on or just beside a key's edge
            const PixelRect& r = keys_[below(keys_.size())].pixels;
            const int dx = static_cast<int>(below(3)) - 1;
            const int dy = static_cast<int>(below(3)) - 1;
            return below(2) == 0 ? Point{r.left + dx, between(r.top, r.bottom - 1)}
                                 : Point{between(r.left, r.right - 1), r.bottom - 1 + dy};
        }
        if (roll < 70) {  // the close key, the clock label and their backdrops
            const char* name = below(2) == 0 ? "Shape1" : "Shape2";
            return inside(form_.control(*form_.find(name)).pixels);
        }
        if (roll < 90) return inside(client);
        constexpr int kMargin = 60;  // around the window: a backend sees these while captured
        return {between(client.left - kMargin, client.right + kMargin),
                between(client.top - kMargin, client.bottom + kMargin)};
    }

    std::mt19937 random_;
    const Form& form_;
    const std::vector<StormKey>& keys_;
    std::set<MouseButton> held_;
    std::optional<Action> pendingRelease_;
};

// What the model expects of one action: a click on a key (or the close key) when the left
// button went down over it with no other button down and came up over it with nothing else
// in between. A left click with other buttons' presses or a capture loss in between may or
// may not count; nothing else may type anything.
class ClickModel {
public:
    struct Expectation {
        const StormKey* key = nullptr;  // typed by this action
        bool closes = false;            // ends the program
        bool certain = true;            // false: may also do nothing
    };

    ClickModel(const Form& form, const std::vector<StormKey>& keys)
        : keys_(keys), close_(form.control(*form.find("Label6")).pixels) {}

    Expectation observe(const Action& a, const std::set<MouseButton>& heldBefore) {
        Expectation result;
        if (a.kind != Action::Move) holding_ = nullptr;
        switch (a.kind) {
            case Action::Move: break;
            case Action::CaptureLost: disturbed_ = true; break;
            case Action::Press:
                if (heldBefore.empty()) holding_ = keyAt(a.at);
                if (a.button == MouseButton::Left) {
                    pressedKey_ = keyAt(a.at);
                    pressedClose_ = close_.contains(a.at);
                    disturbed_ = !heldBefore.empty();
                } else {
                    disturbed_ = true;
                }
                break;
            case Action::Release:
                if (a.button != MouseButton::Left || !heldBefore.contains(MouseButton::Left)) {
                    disturbed_ = true;
                    break;
                }
                if (pressedKey_ != nullptr && keyAt(a.at) == pressedKey_) result.key = pressedKey_;
                result.closes = pressedClose_ && close_.contains(a.at);
                result.certain = !disturbed_;
                pressedKey_ = nullptr;
                pressedClose_ = false;
                break;
        }
        return result;
    }

    // The key that one button, pressed over it with nothing else down, holds: it keeps the
    // mouse, so it stays the lit key wherever the pointer goes.
    [[nodiscard]] const StormKey* holding() const { return holding_; }

    // Keys never overlap one another, and nothing lies above them.
    [[nodiscard]] const StormKey* keyAt(Point p) const {
        for (const StormKey& k : keys_) {
            if (k.pixels.contains(p)) return &k;
        }
        return nullptr;
    }

private:
    const std::vector<StormKey>& keys_;
    PixelRect close_;
    const StormKey* pressedKey_ = nullptr;
    const StormKey* holding_ = nullptr;
    bool pressedClose_ = false;
    bool disturbed_ = false;
};

enum class Look : std::uint8_t { Design, Plain, Lit, Broken };

Look lookOf(const Control& c) {
    if (c.back == kHighlightBack && c.fore == kHighlightText) return Look::Lit;
    if (c.back == kPlainBack && c.fore == kPlainText) return Look::Plain;
    if (c.back == syscolour::Window && c.fore == syscolour::WindowText) return Look::Design;
    return Look::Broken;
}

struct StormCase {
    std::uint32_t seed;
    int dpi;
    int actions;
};

void PrintTo(const StormCase& c, std::ostream* out) {
    *out << "seed " << c.seed << " at " << c.dpi << " dpi";
}

class KeypadStorm : public ::testing::TestWithParam<StormCase>, public testing::KeypadHarness {
public:
    std::vector<StormKey> keys = stormKeys(form);

    KeypadStorm() : KeypadHarness(GetParam().dpi) {}

    void apply(const Action& a) {
        switch (a.kind) {
            case Action::Move: router.pointerMoved(a.at); break;
            case Action::Press: router.buttonPressed(a.at, a.button); break;
            case Action::Release: router.buttonReleased(a.at, a.button); break;
            case Action::CaptureLost: router.captureLost(); break;
        }
    }

    // Every key event goes down once and comes up again before the action's handler returns.
    static std::string unbalanced(const std::vector<KeyEvent>& events) {
        std::set<VirtualKey> down;
        for (const KeyEvent& e : events) {
            if (e.down && !down.insert(e.key).second) return "pressed twice";
            if (!e.down && down.erase(e.key) == 0) return "released while up";
        }
        return down.empty() ? std::string{} : "left down";
    }

    // At most one lit key per group, every key in one of the three looks, and after a plain
    // move (no button down) the key under the pointer is lit and a panel's bare background
    // has cleared its group; while a key holds the mouse, a move anywhere keeps it lit.
    std::string hoverProblem(const Action& a, const std::set<MouseButton>& heldBefore,
                             const ClickModel& model) const {
        std::array<int, kKeyGroups.size()> lit{};
        for (const StormKey& k : keys) {
            const Look look = lookOf(form.control(k.id));
            if (look == Look::Broken) return "a key with mixed colours";
            if (look == Look::Lit) ++lit[static_cast<std::size_t>(k.group)];
        }
        for (const int n : lit) {
            if (n > 1) return "two lit keys in one group";
        }
        if (a.kind != Action::Move) return {};
        if (const StormKey* k = model.holding()) {
            if (lookOf(form.control(k->id)) != Look::Lit) return "the pressed key is not lit";
            return {};
        }
        if (!heldBefore.empty()) return {};
        if (const StormKey* k = model.keyAt(a.at)) {
            if (lookOf(form.control(k->id)) != Look::Lit)
                return "the key under the pointer is not lit";
            return {};
        }
        for (const KeyGroup g : kKeyGroups) {
            if (!form.control(*form.find(panelOf(g))).pixels.contains(a.at)) continue;
            for (const StormKey& k : keys) {
                if (k.group == g && lookOf(form.control(k.id)) != Look::Plain) {
                    return "a panel's background left a key of its group lit";
                }
            }
        }
        return {};
    }
};

TEST_P(KeypadStorm, TypesExactlyTheClickedKeysAndLeavesNothingDown) {
    const StormCase& storm = GetParam();
    StormUser user(storm.seed, form, keys);
    ClickModel model(form, keys);
    window.load();
    std::set<const StormKey*> clicked;

    for (int n = 0; n < storm.actions; ++n) {
        const std::set<MouseButton> heldBefore = user.held();
        const Action a = user.next();
        const ClickModel::Expectation expected = model.observe(a, heldBefore);
        const std::size_t typedBefore = keyboard.keys.size();
        const int endsBefore = services.endRequests;
        apply(a);
        const std::vector<KeyEvent> typed(
            keyboard.keys.begin() + static_cast<std::ptrdiff_t>(typedBefore), keyboard.keys.end());
        const bool ended = services.endRequests != endsBefore;
        const std::string where = "action " + std::to_string(n) + " (" + describe(a) + ")";

        const bool typedTheKey = expected.key != nullptr && typed == expected.key->sequence;
        if (expected.key != nullptr && expected.certain) {
            ASSERT_TRUE(typedTheKey)
                << where << ": expected " << groupName(expected.key->group) << "("
                << expected.key->index << ") " << testing::describe(expected.key->sequence)
                << ", typed " << testing::describe(typed);
            clicked.insert(expected.key);
        } else {
            ASSERT_TRUE(typed.empty() || typedTheKey)
                << where << ": typed " << testing::describe(typed);
        }
        ASSERT_EQ(unbalanced(typed), "") << where << ": " << testing::describe(typed);
        ASSERT_TRUE(ended == expected.closes || (!expected.certain && !ended)) << where;
        ASSERT_EQ(hoverProblem(a, heldBefore, model), "") << where;
    }
    // The storm reached every key with a real click, so each sequence above was checked.
    for (const StormKey& k : keys) {
        EXPECT_TRUE(clicked.contains(&k))
            << groupName(k.group) << "(" << k.index << ") never clicked";
    }
}

INSTANTIATE_TEST_SUITE_P(SeededStorms, KeypadStorm,
                         ::testing::Values(StormCase{20261218, 96, 60000}, StormCase{7, 96, 60000},
                                           StormCase{1440, 120, 40000},
                                           StormCase{65537, 144, 40000},
                                           StormCase{424242, 192, 40000}));

}  // namespace
}  // namespace tovik
