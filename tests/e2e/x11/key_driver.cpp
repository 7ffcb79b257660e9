// Clicks keys of the keypad through the X11 keyboard while the receiver holds the focus and
// checks, key by key, the text that reaches it.
//
//   tovik_x11_key_driver --log RECEIVER_LOG [--locks none|numlock|capslock] [--bind-on-demand]
//                        [--expect GROUP:INDEX=TEXT]...
//   tovik_x11_key_driver --exit-without-cleanup
//
// Without --expect every key of the key fixture is clicked and must type its "arrives" text
// (letters in upper case with --locks capslock). --exit-without-cleanup binds the keypad keys
// and ends the process without giving them back, as a crash would.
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
#include <string>
#include <string_view>
#include <vector>

#include "keys/key_dispatch.hpp"
#include "platform/x11/xtest_keyboard.hpp"
#include "receiver_log.hpp"
#include "support/key_fixture.hpp"

namespace {

using tovik::testing::ReceiverLog;
using Clock = std::chrono::steady_clock;
constexpr auto kWait = std::chrono::seconds(20);

// keybd_event through the X11 keyboard; nothing else of User32 is used here.
class KeyboardUser32 final : public tovik::User32 {
public:
    explicit KeyboardUser32(tovik::x11::XTestKeyboard& keyboard) : keyboard_(keyboard) {}
    void keybd_event(tovik::VirtualKey vk, std::uint8_t, std::uint32_t flags,
                     std::uintptr_t) override {
        keyboard_.keyEvent(vk, (flags & tovik::user32::KeyEventKeyUp) == 0);
    }
    std::int32_t GetWindowLongA(tovik::Hwnd, int) override { return 0; }
    std::int32_t SetWindowLongA(tovik::Hwnd, int, std::int32_t) override { return 0; }
    bool SetLayeredWindowAttributes(tovik::Hwnd, tovik::Colour, std::uint8_t,
                                    std::uint32_t) override {
        return false;
    }
    bool SetWindowPos(tovik::Hwnd, tovik::Hwnd, int, int, int, int, std::uint32_t) override {
        return false;
    }
    bool ReleaseCapture() override { return false; }
    std::intptr_t SendMessageA(tovik::Hwnd, std::uint32_t, std::uintptr_t, std::intptr_t) override {
        return 0;
    }

private:
    tovik::x11::XTestKeyboard& keyboard_;
};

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
        else if (flag == "--expect")
            options.expected.push_back(parseExpectation(value()));
        else
            throw std::runtime_error("unknown option " + std::string(flag));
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

// The lock states of a run, set and reset without key events.
class Locks {
public:
    Locks(Display* display, const std::string& which) : display_(display) {
        mask_ = LockMask | XkbKeysymToModifiers(display, XK_Num_Lock);
        if (which == "numlock")
            wanted_ = XkbKeysymToModifiers(display, XK_Num_Lock);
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
};

// A key no key of the keypad sends, tapped after each key: what the receiver logs before it
// is everything that key typed.
class Marker {
public:
    explicit Marker(Display* display)
        : display_(display), keycode_(XKeysymToKeycode(display, XK_F12)) {}
    void send() const {
        XTestFakeKeyEvent(display_, keycode_, True, CurrentTime);
        XTestFakeKeyEvent(display_, keycode_, False, CurrentTime);
        XFlush(display_);
    }
    Outcome collect(ReceiverLog& log, const Locks& locks) const {
        Outcome outcome;
        const auto deadline = Clock::now() + kWait;
        for (;;) {
            const auto line = log.nextLine(deadline);
            if (!line) {
                outcome.problems.push_back("the receiver got no end marker in time");
                return outcome;
            }
            if (line->starts_with("FocusOut")) outcome.problems.push_back("focus lost: " + *line);
            const auto key = tovik::testing::parseKeyLine(*line);
            if (!key || !key->press) continue;
            if (key->keycode == keycode_) return outcome;
            if ((key->state & locks.mask()) != locks.wanted()) {
                outcome.problems.push_back("lock state not seen by the receiver: " + *line);
            }
            // The left Shift is the one modifier any key of the keypad presses.
            if (IsModifierKey(XStringToKeysym(key->keysym.c_str())) && key->keysym != "Shift_L") {
                outcome.problems.push_back("a modifier other than the left Shift: " + *line);
            }
            outcome.arrived += tovik::testing::typedBy(*key);
        }
    }

private:
    Display* display_;
    KeyCode keycode_;
};

int drive(Display* display, const Options& options) {
    ReceiverLog log(options.log);
    const auto receiver = log.waitReady(Clock::now() + kWait);
    if (!receiver) throw std::runtime_error("the receiver never became ready");
    Locks locks(display, options.locks);
    tovik::x11::XTestKeyboard keyboard(display);
    if (!options.bindOnDemand) keyboard.bindKeypadKeys();
    KeyboardUser32 user32(keyboard);
    const Marker marker(display);
    // Whatever earlier runs left in the log ends with this run's first marker.
    log.skipToEnd();
    marker.send();
    if (const Outcome start = marker.collect(log, locks); !start.problems.empty()) {
        throw std::runtime_error(start.problems.front());
    }

    int failures = 0;
    for (const Case& expected : options.expected) {
        const auto group = tovik::groupNamed(expected.group);
        if (!group) throw std::runtime_error("unknown key group " + expected.group);
        tovik::clickKey(user32, *group, static_cast<std::int16_t>(expected.index));
        XFlush(display);
        marker.send();
        Outcome outcome = marker.collect(log, locks);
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
        failures += outcome.problems.empty() ? 0 : 1;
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
