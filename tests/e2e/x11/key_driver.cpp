// Clicks keys of the keypad while the receiver holds the focus and checks, key by key, the
// text that reaches it: through the X11 keyboard alone, or with xdotool on the keypad window.
//
//   tovik_x11_key_driver --log RECEIVER_LOG [--locks none|numlock|capslock] [--bind-on-demand]
//                        [--group N] [--click-window WINDOW [--rate CLICKS [--rounds N]]]
//                        [--expect GROUP:INDEX=TEXT]...
//   tovik_x11_key_driver --exit-without-cleanup
//
// Without --expect every key of the key fixture is clicked and must type its "arrives" text
// (letters in upper case with --locks capslock). --click-window clicks each key of the keypad
// window WINDOW at the centre of its rectangle in the design at 96 dpi; with --rate, through XTest
// at CLICKS a second with no pause for the text, the keys --rounds times (each round in another
// seeded order), and then the whole text must have arrived, exactly. --group locks the
// keyboard group N (0 is the first layout) for the run, without key events. --exit-without-cleanup
// binds the keypad keys and ends the process without giving them back, as a crash would.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "keys/key_dispatch.hpp"
#include "platform/x11/keyboard/native_keyboard.hpp"
#include "receiver_log.hpp"
#include "support/key_fixture.hpp"
#include "support/patience.hpp"
#include "window/design.hpp"

namespace {

using tovik::testing::ReceiverLog;
using Clock = std::chrono::steady_clock;
const auto kWait = tovik::testing::patience();

struct Case {
    std::string group;
    int index;
    std::string arrives;
};

struct Options {
    std::string log;
    std::string locks = "none";
    bool bindOnDemand = false;
    bool exitWithoutCleanup = false;
    int group = -1;  // none: the group stays as it is
    Window clickWindow = None;
    int rate = 0;  // clicks a second for a burst; 0: one key at a time
    int rounds = 1;
    std::vector<Case> expected;
};

Case parseExpectation(const std::string& text) {
    const auto colon = text.find(':');
    const auto equals = text.find('=');
    if (colon == std::string::npos || equals == std::string::npos || equals < colon) {
        throw std::runtime_error("bad --expect " + text);
    }
    return {text.substr(0, colon), std::stoi(text.substr(colon + 1, equals - colon - 1)),
            text.substr(equals + 1)};
}

std::string upperLetters(std::string text) {
    bool inBraces = false;
    for (char& c : text) {
        if (c == '{' || c == '}') inBraces = c == '{';
        if (!inBraces) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        const auto value = [&] {
            if (i + 1 >= argc) throw std::runtime_error("missing value after " + std::string(flag));
            return std::string(argv[++i]);
        };
        if (flag == "--log")
            options.log = value();
        else if (flag == "--locks")
            options.locks = value();
        else if (flag == "--bind-on-demand")
            options.bindOnDemand = true;
        else if (flag == "--exit-without-cleanup")
            options.exitWithoutCleanup = true;
        else if (flag == "--group")
            options.group = std::stoi(value());
        else if (flag == "--click-window")
            options.clickWindow = std::stoul(value(), nullptr, 0);
        else if (flag == "--rate")
            options.rate = std::stoi(value());
        else if (flag == "--rounds")
            options.rounds = std::stoi(value());
        else if (flag == "--expect")
            options.expected.push_back(parseExpectation(value()));
        else
            throw std::runtime_error("unknown option " + std::string(flag));
    }
    if (options.rate > 0 && options.clickWindow == None) {
        throw std::runtime_error("--rate clicks the keypad window: --click-window is missing");
    }
    if (options.expected.empty()) {
        for (const auto& key : tovik::testing::expectedKeys()) {
            options.expected.push_back(
                {key.group, key.index,
                 options.locks == "capslock" ? upperLetters(key.arrives) : key.arrives});
        }
    }
    return options;
}

// The real modifiers the keymap's virtual modifier NumLock stands for, the one key types name:
// Mod2 on the usual maps, where the Num_Lock key sets it; de(neo) has no such key and locks it
// as its level-five lock.
unsigned numLockMask(Display* display) {
    const std::unique_ptr<XkbDescRec, void (*)(XkbDescPtr)> keymap(
        XkbGetMap(display, XkbVirtualModsMask, XkbUseCoreKbd),
        [](XkbDescPtr map) { XkbFreeKeyboard(map, 0, True); });
    if (!keymap || XkbGetNames(display, XkbVirtualModNamesMask, keymap.get()) != Success) {
        return XkbKeysymToModifiers(display, XK_Num_Lock);
    }
    const Atom numLock = XInternAtom(display, "NumLock", True);
    for (int i = 0; i < XkbNumVirtualMods; ++i) {
        unsigned real = 0;
        if (numLock != None && keymap->names->vmods[i] == numLock &&
            XkbVirtualModsToReal(keymap.get(), 1U << i, &real) && real != 0) {
            return real;
        }
    }
    return XkbKeysymToModifiers(display, XK_Num_Lock);
}

// The lock states of a run, set and reset without key events.
class Locks {
public:
    Locks(Display* display, const std::string& which)
        : display_(display), mask_(LockMask | numLockMask(display)) {
        if (which == "numlock")
            wanted_ = numLockMask(display);
        else if (which == "capslock")
            wanted_ = LockMask;
        else if (which != "none")
            throw std::runtime_error("unknown lock state " + which);
        XkbStateRec state{};
        XkbGetState(display, XkbUseCoreKbd, &state);
        before_ = state.locked_mods & mask_;
        XkbLockModifiers(display, XkbUseCoreKbd, mask_, wanted_);
        XkbGetState(display, XkbUseCoreKbd, &state);
        if ((state.locked_mods & mask_) != wanted_) {
            throw std::runtime_error("the lock state " + which + " could not be set");
        }
    }
    ~Locks() {
        XkbLockModifiers(display_, XkbUseCoreKbd, mask_, before_);
        XSync(display_, False);
    }
    Locks(const Locks&) = delete;
    Locks& operator=(const Locks&) = delete;

    [[nodiscard]] unsigned mask() const { return mask_; }
    [[nodiscard]] unsigned wanted() const { return wanted_; }

private:
    Display* display_;
    unsigned mask_ = 0, wanted_ = 0, before_ = 0;
};

// The keyboard group of a run, locked and given back without key events.
class ActiveGroup {
public:
    ActiveGroup(Display* display, int group) : display_(display), before_(current()) {
        if (group < 0) return;
        XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group));
        if (current() != group) {
            throw std::runtime_error("the keyboard group " + std::to_string(group) +
                                     " could not be locked");
        }
    }
    ~ActiveGroup() {
        XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(before_));
        XSync(display_, False);
    }
    ActiveGroup(const ActiveGroup&) = delete;
    ActiveGroup& operator=(const ActiveGroup&) = delete;

private:
    [[nodiscard]] int current() const {
        XkbStateRec state{};
        XkbGetState(display_, XkbUseCoreKbd, &state);
        return state.locked_group;
    }

    Display* display_;
    int before_;
};

std::vector<int> keysDown(Display* display) {
    std::array<char, 32> keys{};
    XQueryKeymap(display, keys.data());
    std::vector<int> down;
    for (int keycode = 0; keycode < 256; ++keycode) {
        if (keys[keycode / 8] & (1 << (keycode % 8))) down.push_back(keycode);
    }
    return down;
}

struct Outcome {
    std::string arrived;
    std::vector<std::string> problems;
    bool waitRanOut = false;
};

// What reaches the receiver, key by key. After each key a key no key of the keypad sends (F12)
// goes out as an end marker: what the receiver logs before it is what that key typed.
class Typing {
public:
    Typing(Display* display, ReceiverLog& log, const Locks& locks)
        : display_(display), log_(log), locks_(locks), marker_(XKeysymToKeycode(display, XK_F12)) {}

    // Everything typed since the last call. When another client types (the keypad window), the
    // marker goes out only once waitFor characters have arrived or the wait ran out.
    Outcome collect(std::size_t waitFor) {
        Outcome outcome;
        const auto textDeadline = Clock::now() + kWait;
        while (outcome.arrived.size() < waitFor) {
            const auto line = log_.nextLine(textDeadline);
            if (!line) {
                outcome.waitRanOut = true;
                break;
            }
            take(*line, outcome);
        }
        XTestFakeKeyEvent(display_, marker_, True, CurrentTime);
        XTestFakeKeyEvent(display_, marker_, False, CurrentTime);
        XFlush(display_);
        const auto markerDeadline = Clock::now() + kWait;
        for (;;) {
            const auto line = log_.nextLine(markerDeadline);
            if (!line) {
                outcome.problems.emplace_back("the receiver got no end marker in time");
                return outcome;
            }
            if (take(*line, outcome)) return outcome;
        }
    }

private:
    // True for the marker.
    bool take(const std::string& line, Outcome& outcome) const {
        if (line.starts_with("FocusOut")) outcome.problems.push_back("focus lost: " + line);
        const auto key = tovik::testing::parseKeyLine(line);
        if (!key || !key->press) return false;
        if (key->keycode == marker_) return true;
        if ((key->state & locks_.mask()) != locks_.wanted()) {
            outcome.problems.push_back("lock state not seen by the receiver: " + line);
        }
        // The left Shift is the one modifier any key of the keypad presses.
        if (IsModifierKey(XStringToKeysym(key->keysym.c_str())) && key->keysym != "Shift_L") {
            outcome.problems.push_back("a modifier other than the left Shift: " + line);
        }
        outcome.arrived += tovik::testing::typedBy(*key);
        return false;
    }

    Display* display_;
    ReceiverLog& log_;
    const Locks& locks_;
    KeyCode marker_;
};

class KeyClicker {
public:
    virtual ~KeyClicker() = default;
    virtual void click(tovik::KeyGroup group, int index) = 0;
    // How much text to wait for before the end marker.
    virtual std::size_t waitFor(const std::string& expected) const = 0;
};

// Straight through the keyboard: the marker follows on the same connection, in order.
class KeyboardClicker final : public KeyClicker {
public:
    KeyboardClicker(Display* display, bool bindOnDemand) : keyboard_(display) {
        if (!bindOnDemand) keyboard_.bindKeypadKeys();
    }
    void click(tovik::KeyGroup group, int index) override {
        tovik::clickKey(keyboard_, group, static_cast<std::int16_t>(index));
    }
    std::size_t waitFor(const std::string&) const override { return 0; }

private:
    tovik::x11::XTestKeyboard keyboard_;
};

// With xdotool at the centre of the key on the keypad window.
class WindowClicker final : public KeyClicker {
public:
    WindowClicker(Display* display, Window window) {
        Window child = None;
        if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &origin_.x,
                                   &origin_.y, &child)) {
            throw std::runtime_error("the keypad window is not on this screen");
        }
    }
    void click(tovik::KeyGroup group, int index) override {
        const tovik::Point centre = centreOf(group, index);
        const std::string command = "xdotool mousemove " + std::to_string(centre.x) + " " +
                                    std::to_string(centre.y) + " click 1";
        if (std::system(command.c_str()) != 0) throw std::runtime_error(command + " failed");
    }
    std::size_t waitFor(const std::string& expected) const override { return expected.size(); }

    // Queues a click on the key through XTest: a move to its centre, a press and a release.
    void queueClick(Display* display, tovik::KeyGroup group, int index) const {
        const tovik::Point centre = centreOf(group, index);
        XTestFakeMotionEvent(display, -1, centre.x, centre.y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
    }

private:
    [[nodiscard]] tovik::Point centreOf(tovik::KeyGroup group, int index) const {
        const auto id = form_.find(tovik::groupName(group), index);
        if (!id) throw std::runtime_error("no such key in the design");
        const tovik::PixelRect& key = form_.control(*id).pixels;
        return {origin_.x + (key.left + key.right) / 2, origin_.y + (key.top + key.bottom) / 2};
    }

    tovik::Form form_{tovik::keypadDesign(), 96};  // the harness's display runs at 96 dpi
    tovik::Point origin_{0, 0};
};

// The keys clicked --rounds times at --rate clicks a second, each round in an order of its own,
// and only then the text read: all of it must have arrived, in order, exactly.
int burst(Display* display, const Options& options, ReceiverLog& log, const Locks& locks) {
    const WindowClicker clicker(display, options.clickWindow);
    Typing typing(display, log, locks);
    log.skipToEnd();
    if (const Outcome start = typing.collect(0); !start.problems.empty()) {
        throw std::runtime_error(start.problems.front());
    }
    std::vector<std::pair<tovik::KeyGroup, const Case*>> clicks;
    std::string expected;
    std::mt19937 order(20270105);
    for (int round = 0; round < options.rounds; ++round) {
        std::vector<const Case*> keys;
        for (const Case& key : options.expected) keys.push_back(&key);
        if (round > 0) std::shuffle(keys.begin(), keys.end(), order);
        for (const Case* key : keys) {
            const auto group = tovik::groupNamed(key->group);
            if (!group) throw std::runtime_error("unknown key group " + key->group);
            clicks.emplace_back(*group, key);
            expected += key->arrives;
        }
    }
    const auto interval = std::chrono::microseconds(1'000'000 / options.rate);
    auto next = Clock::now();
    for (const auto& [group, key] : clicks) {
        std::this_thread::sleep_until(next);  // the click schedule, not a wait for anything
        clicker.queueClick(display, group, key->index);
        next += interval;
    }
    const Outcome outcome = typing.collect(expected.size());
    const bool exact = outcome.problems.empty() && outcome.arrived == expected;
    std::printf("%s burst of %zu clicks at %d a second: %zu of %zu characters arrived%s\n",
                exact ? "ok  " : "FAIL", clicks.size(), options.rate, outcome.arrived.size(),
                expected.size(), exact ? ", every click exact" : "");
    if (!exact) {
        const auto [wrong, _] = std::ranges::mismatch(expected, outcome.arrived);
        const auto at = static_cast<std::size_t>(wrong - expected.begin());
        const std::size_t from = at > 40 ? at - 40 : 0;
        std::printf(
            "     first difference at character %zu\n     expected \"%s\"\n     arrived  \"%s\"\n",
            at, expected.substr(from, 80).c_str(), outcome.arrived.substr(from, 80).c_str());
        for (const auto& problem : outcome.problems) std::printf("     %s\n", problem.c_str());
    }
    std::fflush(stdout);
    return exact ? 0 : 1;
}

int drive(Display* display, const Options& options) {
    ReceiverLog log(options.log);
    const auto receiver = log.waitReady(Clock::now() + kWait);
    if (!receiver) throw std::runtime_error("the receiver never became ready");
    Locks locks(display, options.locks);
    const ActiveGroup lockedGroup(display, options.group);
    if (options.rate > 0) return burst(display, options, log, locks);
    std::unique_ptr<KeyClicker> clicker;
    if (options.clickWindow != None) {
        clicker = std::make_unique<WindowClicker>(display, options.clickWindow);
    } else {
        clicker = std::make_unique<KeyboardClicker>(display, options.bindOnDemand);
    }
    Typing typing(display, log, locks);
    // Whatever earlier runs left in the log ends with this run's first marker.
    log.skipToEnd();
    if (const Outcome start = typing.collect(0); !start.problems.empty()) {
        throw std::runtime_error(start.problems.front());
    }

    int failures = 0;
    int waitsRunOut = 0;
    for (const Case& expected : options.expected) {
        const auto group = tovik::groupNamed(expected.group);
        if (!group) throw std::runtime_error("unknown key group " + expected.group);
        clicker->click(*group, expected.index);
        Outcome outcome = typing.collect(clicker->waitFor(expected.arrives));
        if (outcome.arrived != expected.arrives) {
            outcome.problems.push_back("expected \"" + expected.arrives + "\", arrived \"" +
                                       outcome.arrived + "\"");
        }
        for (const int keycode : keysDown(display)) {
            outcome.problems.push_back("keycode " + std::to_string(keycode) + " left down");
        }
        std::printf("%s %s %d: %s\n", outcome.problems.empty() ? "ok  " : "FAIL",
                    expected.group.c_str(), expected.index, outcome.arrived.c_str());
        for (const auto& problem : outcome.problems) std::printf("     %s\n", problem.c_str());
        std::fflush(stdout);
        failures += outcome.problems.empty() ? 0 : 1;
        waitsRunOut = outcome.waitRanOut ? waitsRunOut + 1 : 0;
        if (waitsRunOut == 3) throw std::runtime_error("three keys in a row typed nothing");
    }
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus != *receiver) {
        std::printf("FAIL the focus moved from 0x%lX to 0x%lX\n", *receiver, focus);
        ++failures;
    }
    std::printf("%d of %zu keys failed with locks %s\n", failures, options.expected.size(),
                options.locks.c_str());
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "key driver: cannot open the X display\n");
        return 2;
    }
    try {
        const Options options = parseOptions(argc, argv);
        if (options.exitWithoutCleanup) {
            tovik::x11::XTestKeyboard keyboard(display);
            keyboard.bindKeypadKeys();
            XSync(display, False);
            std::_Exit(0);
        }
        const int status = drive(display, options);
        XCloseDisplay(display);
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "key driver: %s\n", error.what());
        return 2;
    }
}
