// Drives the running keypad with seeded, repeatable pointer input through XTest while a
// receiver holds the focus, and checks what the receiver got: every completed click on a key
// typed exactly that key's text, whole and in order, and nothing else arrived; no key is down
// on the server at any checkpoint (Shift above all); the receiver never lost the focus; the
// keypad stayed alive; its memory did not grow.
//
//   tovik_pointer_driver storm|soak|close --log RECEIVER_LOG --window KEYPAD --pid PID
//                        [--seed N] [--count N] [--max-rss-growth-kb N] [--trace FILE]
//
// storm: --count random moves, presses and releases of all three buttons over the window and
//        around it, drags of the panels included (never a click on the close key).
// soak:  --count clicks, each at a random point of a random key.
// close: one click on the close key, which ends the keypad.
//   tovik_pointer_driver window-state --log RECEIVER_LOG --window KEYPAD
// window-state: with the receiver raised, the keypad is still above it, has no frame, and the
//        receiver, never the keypad, holds the focus (window_checks.hpp).
//   tovik_pointer_driver captions --window KEYPAD
// captions: every caption is drawn, and no two different captions look alike.
// The receiver must cover the screen around the keypad (clicks beside the keypad land on it).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/types.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "expected_text.hpp"
#include "keypad_screen.hpp"
#include "receiver_log.hpp"
#include "support/key_fixture.hpp"
#include "support/patience.hpp"
#include "toolkit/events.hpp"
#include "window_checks.hpp"

namespace tovik::reliability {
namespace {

using Clock = std::chrono::steady_clock;
const auto kQuietWait = tovik::testing::patience();  // bound on waiting with no progress
constexpr int kCheckpointEvery = 500;

struct Options {
    std::string mode;
    std::string log;
    Window window = None;
    pid_t pid = 0;
    std::uint32_t seed = 1;
    int count = 5000;
    std::optional<long> maxRssGrowthKb;
    std::string trace;  // a file that gets every action, to follow a failure
};

Options parseOptions(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) throw std::runtime_error("usage: see the top of pointer_driver.cpp");
    Options o;
    o.mode = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (i + 1 >= args.size())
            throw std::runtime_error("no value after " + std::string(args[i]));
        const std::string value(args[i + 1]);
        const std::string_view flag = args[i++];
        if (flag == "--log")
            o.log = value;
        else if (flag == "--window")
            o.window = std::stoul(value, nullptr, 0);
        else if (flag == "--pid")
            o.pid = std::stoi(value);
        else if (flag == "--seed")
            o.seed = static_cast<std::uint32_t>(std::stoul(value));
        else if (flag == "--count")
            o.count = std::stoi(value);
        else if (flag == "--max-rss-growth-kb")
            o.maxRssGrowthKb = std::stol(value);
        else if (flag == "--trace")
            o.trace = value;
        else
            throw std::runtime_error("unknown option " + std::string(flag));
    }
    const bool clicks = o.mode == "storm" || o.mode == "soak" || o.mode == "close";
    if (!clicks && o.mode != "window-state" && o.mode != "captions") {
        throw std::runtime_error("unknown mode " + o.mode);
    }
    if (o.window == None || (o.mode != "captions" && o.log.empty()) || (clicks && o.pid == 0)) {
        throw std::runtime_error(o.mode + " needs --window, --log and --pid (see the top)");
    }
    return o;
}

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    throw std::runtime_error("the keypad (pid " + std::to_string(pid) + ") is gone");
}

std::vector<int> keycodesDown(Display* display) {
    std::array<char, 32> keys{};
    XQueryKeymap(display, keys.data());
    std::vector<int> down;
    for (int keycode = 8; keycode < 256; ++keycode) {
        if ((keys[keycode / 8] & (1 << (keycode % 8))) != 0) down.push_back(keycode);
    }
    return down;
}

// Everything that reaches the receiver, read up to an end marker this driver types itself.
class Receiver {
public:
    Receiver(Display* display, const std::string& path)
        : display_(display), log_(path), marker_(XKeysymToKeycode(display, XK_F12)) {
        const auto ready = log_.waitReady(Clock::now() + kQuietWait);
        if (!ready) throw std::runtime_error("the receiver never became ready");
        window_ = *ready;
        log_.skipToEnd();  // what earlier runs made it log is theirs
    }

    // The receiver's client area on the screen: where clicks beside the keypad may go.
    [[nodiscard]] PixelRect area() const {
        Window root = None, child = None;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(display_, window_, &root, &x, &y, &width, &height, &border, &depth);
        XTranslateCoordinates(display_, window_, root, 0, 0, &x, &y, &child);
        return {x, y, x + static_cast<int>(width), y + static_cast<int>(height)};
    }

    // Types the marker and reads until its release. Call only once the keypad has handled all
    // earlier input (KeypadScreen::settle): its key events then reach the server first.
    void catchUp() {
        XTestFakeKeyEvent(display_, marker_, True, CurrentTime);
        XTestFakeKeyEvent(display_, marker_, False, CurrentTime);
        XFlush(display_);
        auto deadline = Clock::now() + kQuietWait;
        for (;;) {
            const auto line = log_.nextLine(deadline);
            if (!line) throw std::runtime_error("the receiver got no end marker in time");
            deadline = Clock::now() + kQuietWait;
            // A window manager's keyboard grab (mode=Grab, while it moves a window) is not a
            // loss of the focus; any other FocusOut is.
            if (line->starts_with("FocusOut") && line->find(" mode=Grab ") == std::string::npos) {
                problems_.push_back("the receiver lost the focus: " + *line);
            }
            const auto key = testing::parseKeyLine(*line);
            if (!key) continue;
            balance_[key->keycode] += key->press ? 1 : -1;
            if (key->keycode == marker_) {
                if (!key->press) return;
                continue;
            }
            if (key->press) text_ += testing::typedBy(*key);
        }
    }

    [[nodiscard]] Window window() const { return window_; }

    [[nodiscard]] bool holdsFocus() const {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        return focus == window_;
    }

    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] std::vector<std::string> problems() const {
        std::vector<std::string> all = problems_;
        for (const auto& [keycode, n] : balance_) {
            if (n != 0) {
                all.push_back("keycode " + std::to_string(keycode) + " pressed " +
                              std::to_string(n) + " more times than released");
            }
        }
        return all;
    }

private:
    Display* display_;
    testing::ReceiverLog log_;
    KeyCode marker_;
    Window window_ = None;
    std::string text_;
    std::map<unsigned, int> balance_;
    std::vector<std::string> problems_;
};

// A checkpoint: the keypad caught up, the receiver read, the server's keys all up, memory.
class Checks {
public:
    Checks(Display* display, KeypadScreen& screen, Receiver& receiver, const Options& options)
        : display_(display), screen_(screen), receiver_(receiver), options_(options) {}

    void checkpoint(const ExpectedText& expected) {
        if (kill(options_.pid, 0) != 0) throw std::runtime_error("the keypad died");
        if (!screen_.settle(kQuietWait)) throw std::runtime_error("the keypad stopped answering");
        receiver_.catchUp();
        if (!receiver_.holdsFocus()) fail("the receiver does not hold the focus");
        for (const int keycode : keycodesDown(display_)) {
            fail("keycode " + std::to_string(keycode) + " is down on the server");
        }
        for (const std::string& problem : receiver_.problems()) fail(problem);
        if (const std::string m = expected.mismatch(receiver_.text()); !m.empty()) fail(m);
        rss_.push_back(residentKb(options_.pid));
    }

    // The samples so far were taken while the program was still starting.
    void forgetMemory() { rss_.erase(rss_.begin(), rss_.end() - 1); }

    // Memory from the first sample kept (the program warmed up) to the last.
    void memory() {
        std::printf("resident memory, kB, at each checkpoint:");
        for (const long kb : rss_) std::printf(" %ld", kb);
        std::printf("\n");
        if (!options_.maxRssGrowthKb || rss_.size() < 2) return;
        const long growth = rss_.back() - rss_.front();
        if (growth > *options_.maxRssGrowthKb) {
            fail("resident memory grew by " + std::to_string(growth) + " kB, more than " +
                 std::to_string(*options_.maxRssGrowthKb) + " kB");
        }
    }

private:
    [[noreturn]] static void fail(const std::string& problem) { throw std::runtime_error(problem); }

    Display* display_;
    KeypadScreen& screen_;
    Receiver& receiver_;
    const Options& options_;
    std::vector<long> rss_;
};

std::map<std::pair<KeyGroup, int>, std::string> arrivingTexts() {
    std::map<std::pair<KeyGroup, int>, std::string> texts;
    for (const testing::ExpectedKey& k : testing::expectedKeys()) {
        texts[{*groupNamed(k.group), k.index}] = k.arrives;
    }
    return texts;
}

class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    unsigned below(std::size_t n) { return static_cast<unsigned>(engine_() % n); }
    int between(int low, int high) { return low + static_cast<int>(below(high - low + 1)); }
    Point inside(const PixelRect& r) {
        return {between(r.left, r.right - 1), between(r.top, r.bottom - 1)};
    }

private:
    std::mt19937 engine_;
};

PixelRect grown(const PixelRect& r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The random user of the storm, and the model of which of its clicks must type.
class Storm {
public:
    Storm(Display* display, const Options& options, KeypadScreen& screen, Checks& checks,
          PixelRect receiverArea)
        : display_(display),
          options_(options),
          screen_(screen),
          checks_(checks),
          area_(receiverArea),
          random_(options.seed),
          texts_(arrivingTexts()),
          home_(screen.origin()) {
        if (!options.trace.empty()) trace_.open(options.trace);
    }

    void run() {
        int sinceCheckpoint = 0;
        for (int n = 0; n < options_.count; ++n) {
            step();
            if (++sinceCheckpoint >= kCheckpointEvery && held_.empty()) {
                checks_.checkpoint(expected_);
                sinceCheckpoint = 0;
            }
        }
        while (!held_.empty()) release(*held_.begin(), somewhere());
        checks_.checkpoint(expected_);
        std::printf(
            "storm: %d actions, %zu clicks on keys (%d whose outcome the input left "
            "open), %d drags\n",
            options_.count, expected_.segments(), open_, drags_);
    }

private:
    void step() {
        if (dragging_) return stepInDrag();
        if (held_.empty()) return stepWithButtonsUp();
        stepWithButtonsDown();
    }

    void stepInDrag() {
        if (random_.below(10) >= 3) return moveTo(dragStep());
        release(MouseButton::Left, pointer_);
        dragging_ = false;
        if (!screen_.settle(kQuietWait)) throw std::runtime_error("no answer after a drag");
    }

    void stepWithButtonsUp() {
        const unsigned roll = random_.below(100);
        if (roll < 55) return moveTo(somewhere());
        const Point at = somewhere();
        const MouseButton b = roll < 88   ? MouseButton::Left
                              : roll < 94 ? MouseButton::Right
                                          : MouseButton::Middle;
        const bool drag =
            b == MouseButton::Left && screen_.spotAt(at).kind == KeypadSpot::PanelBackground;
        // openbox holds the keyboard while it moves a window: the keypad must have typed what
        // earlier clicks asked for before the drag starts, as a person's pace ensures.
        if (drag && !screen_.settle(kQuietWait)) throw std::runtime_error("no answer");
        press(b, at);
        if (drag) {
            dragging_ = true;  // the window follows the pointer until the release
            dragFrom_ = at;
            dragOrigin_ = screen_.origin();
            ++drags_;
            beginDrag(at);
        } else if (random_.below(2) == 0) {
            release(b, at);  // a quick click
        }
    }

    void stepWithButtonsDown() {
        const unsigned roll = random_.below(100);
        if (roll < 50) return moveTo(somewhere());
        if (roll < 92) {
            const MouseButton b = *std::next(held_.begin(), random_.below(held_.size()));
            return release(b, somewhere());
        }
        for (const MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
            if (held_.contains(b)) continue;
            Point at = somewhere();
            // A drag begun with another button down is not part of the storm: the model could
            // not tell where the window went.
            while (b == MouseButton::Left &&
                   screen_.spotAt(at).kind == KeypadSpot::PanelBackground) {
                at = somewhere();
            }
            return press(b, at);
        }
    }

    // The first 40 pixels of a drag, towards the middle (beyond what a window manager's edge
    // resistance holds back), nudged on by a pixel at a time until the window follows: motion
    // that comes while the keypad hands the pointer over to the move is seen by nobody, as a
    // hand's next motion would make up for.
    void beginDrag(Point at) {
        const int middle = DisplayWidth(display_, DefaultScreen(display_)) / 2;
        const Point first{at.x + (at.x > middle ? -40 : 40), at.y};
        const auto end = Clock::now() + kQuietWait;
        for (int nudge = 0; !screen_.waitForMove(dragOrigin_, std::chrono::milliseconds(50));
             ++nudge) {
            if (Clock::now() >= end) throw std::runtime_error("a drag did not move the keypad");
            moveTo({first.x, first.y + nudge % 2});
        }
    }

    Point somewhere() {
        const unsigned roll = random_.below(100);
        const auto keyRect = [&] {
            const auto& key = std::next(texts_.begin(), random_.below(texts_.size()))->first;
            return screen_.keyOnScreen(key.first, key.second);
        };
        Point p{};
        if (roll < 50) {
            p = random_.inside(keyRect());
        } else if (roll < 60) {  // on or just beside a key's edge
            const PixelRect r = keyRect();
            p = {r.left + random_.between(-1, 1), random_.between(r.top, r.bottom - 1)};
        } else if (roll < 85) {
            p = random_.inside(screen_.onScreen(screen_.form().clientPixels()));
        } else {
            p = random_.inside(grown(screen_.onScreen(screen_.form().clientPixels()), 60));
        }
        const PixelRect a = inner();
        return {std::clamp(p.x, a.left, a.right - 1), std::clamp(p.y, a.top, a.bottom - 1)};
    }

    // The receiver's area a little inside its edges: never the window manager's frame.
    [[nodiscard]] PixelRect inner() const { return grown(area_, -2); }

    // While dragging: small steps, pulled home, keeping the whole window on the receiver.
    Point dragStep() {
        const int offsetX = pointer_.x - dragFrom_.x + dragOrigin_.x;
        const int offsetY = pointer_.y - dragFrom_.y + dragOrigin_.y;
        const int pullX = offsetX < home_.x ? 4 : -4;
        const int pullY = offsetY < home_.y ? 4 : -4;
        Point next{pointer_.x + random_.between(-20, 20) + pullX,
                   pointer_.y + random_.between(-20, 20) + pullY};
        const PixelRect size = screen_.form().clientPixels();
        const PixelRect a = inner();
        // The window's origin after the step, kept so the window stays inside the area.
        const int minX = a.left + (dragFrom_.x - dragOrigin_.x);
        const int maxX = a.right - size.width() + (dragFrom_.x - dragOrigin_.x);
        const int minY = a.top + (dragFrom_.y - dragOrigin_.y);
        const int maxY = a.bottom - size.height() + (dragFrom_.y - dragOrigin_.y);
        next.x = std::clamp(next.x, minX, std::max(minX, maxX));
        next.y = std::clamp(next.y, minY, std::max(minY, maxY));
        return next;
    }

    void note(const std::string& what) {
        if (trace_.is_open()) trace_ << what << std::endl;
    }

    void moveTo(Point p) {
        note("move " + std::to_string(p.x) + "," + std::to_string(p.y));
        pointer_ = p;
        screen_.move(p);
    }

    void press(MouseButton b, Point at) {
        moveTo(at);
        if (b == MouseButton::Left) {
            const KeypadSpot spot = screen_.spotAt(at);
            pressedKey_ = spot.kind == KeypadSpot::Key ? std::optional(spot) : std::nullopt;
            pressedClose_ = spot.kind == KeypadSpot::CloseKey;
            disturbed_ = !held_.empty();
        } else {
            disturbed_ = true;
        }
        held_.insert(b);
        note("press " + std::to_string(static_cast<int>(b)));
        screen_.button(b, true);
    }

    void release(MouseButton b, Point at) {
        if (b == MouseButton::Left && pressedClose_) {
            // A click on "X" would end the keypad: released beside it, it only turns yellow.
            while (screen_.spotAt(at).kind == KeypadSpot::CloseKey) at = somewhere();
        }
        moveTo(at);
        held_.erase(b);
        note("release " + std::to_string(static_cast<int>(b)));
        screen_.button(b, false);
        if (b != MouseButton::Left) {
            disturbed_ = true;
            return;
        }
        const KeypadSpot spot = screen_.spotAt(at);
        if (pressedKey_ && spot.kind == KeypadSpot::Key && spot.group == pressedKey_->group &&
            spot.index == pressedKey_->index) {
            const std::string& text = texts_.at({spot.group, spot.index});
            note((disturbed_ ? "may type " : "types ") + text);
            if (disturbed_) {
                expected_.allow(text);
                ++open_;
            } else {
                expected_.expect(text);
            }
        }
        pressedKey_.reset();
        pressedClose_ = false;
    }

    Display* display_;
    const Options& options_;
    KeypadScreen& screen_;
    Checks& checks_;
    PixelRect area_;
    Random random_;
    std::map<std::pair<KeyGroup, int>, std::string> texts_;
    Point home_;
    Point pointer_{0, 0};
    std::set<MouseButton> held_;
    std::optional<KeypadSpot> pressedKey_;
    bool pressedClose_ = false;
    bool disturbed_ = false;
    bool dragging_ = false;
    Point dragFrom_{0, 0};
    Point dragOrigin_{0, 0};
    ExpectedText expected_;
    int open_ = 0;
    int drags_ = 0;
    std::ofstream trace_;
};

void soak(const Options& options, KeypadScreen& screen, Checks& checks) {
    Random random(options.seed);
    const auto texts = arrivingTexts();
    ExpectedText expected;
    for (int n = 0; n < options.count; ++n) {
        const auto& [key, text] = *std::next(texts.begin(), random.below(texts.size()));
        const Point at = random.inside(grown(screen.keyOnScreen(key.first, key.second), -2));
        screen.move(at);
        screen.button(MouseButton::Left, true);
        screen.button(MouseButton::Left, false);
        expected.expect(text);
        if ((n + 1) % kCheckpointEvery == 0) checks.checkpoint(expected);
    }
    checks.checkpoint(expected);
    std::printf("soak: %d clicks\n", options.count);
}

int report(const std::vector<std::string>& problems, const char* ok) {
    for (const std::string& problem : problems) std::fprintf(stderr, "FAIL: %s\n", problem.c_str());
    if (problems.empty()) std::printf("ok: %s\n", ok);
    return problems.empty() ? 0 : 1;
}

int drive(const Options& options) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) throw std::runtime_error("no X display");
    if (options.mode == "captions") {
        const KeypadScreen screen(display, options.window);
        // The window may still be painting its first picture: wait for a good one, bounded.
        const auto end = Clock::now() + kQuietWait;
        auto problems = captionProblems(display, screen);
        while (!problems.empty() && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // polling the screen
            problems = captionProblems(display, screen);
        }
        return report(problems, "every caption is drawn, each its own");
    }
    Receiver receiver(display, options.log);
    KeypadScreen screen(display, options.window);
    if (options.mode == "window-state") {
        return report(windowStateProblems(display, screen, options.window, receiver.window()),
                      windowManagerPresent(display)
                          ? "above the raised receiver, no frame, never focused"
                          : "no window manager: shown, never focused");
    }
    if (options.mode == "close") {
        const PixelRect close =
            screen.onScreen(screen.form().control(*screen.form().find("Label6")).pixels);
        screen.move({(close.left + close.right) / 2, (close.top + close.bottom) / 2});
        screen.button(MouseButton::Left, true);
        screen.button(MouseButton::Left, false);
        XCloseDisplay(display);
        return 0;
    }
    Checks checks(display, screen, receiver, options);
    checks.checkpoint(ExpectedText{});  // nothing typed before the first action
    if (!screen.waitForClock(kQuietWait)) throw std::runtime_error("the clock never changed");
    checks.checkpoint(ExpectedText{});  // memory from here on: the program has warmed up
    checks.forgetMemory();
    if (options.mode == "storm") {
        Storm(display, options, screen, checks, receiver.area()).run();
    } else {
        soak(options, screen, checks);
    }
    checks.memory();
    XCloseDisplay(display);
    std::printf("ok: every click typed its key's text, nothing else arrived, no key left down\n");
    return 0;
}

}  // namespace
}  // namespace tovik::reliability

int main(int argc, char** argv) {
    try {
        return tovik::reliability::drive(tovik::reliability::parseOptions(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAIL: %s\n", e.what());
        return 1;
    }
}
