/*
 * Starts a keyboard, measures it while idle, clicked and hovered over, and stops it again. Waiting
 * is done by pumping the stage, which is how the paint log, the request counter and the receiver
 * fill up in the meantime. startKeyboard comes first, since it supplies the process and the window
 * rectangle the other measurements need, and stopKeyboard comes last. Running totals are read
 * before and after a measurement, and the difference is scaled to a minute or a motion.
 */
#include "measurements.hpp"

#include <algorithm>
#include <cmath>

#include "clock.hpp"
#include "proc_stats.hpp"

namespace bench {

namespace {

constexpr double kStartDeadlineMs = 30000;
constexpr double kPaintQuietMs = 500;  // no drawing for this long: the window is painted
constexpr double kHoverQuietMs = 300;  // no drawing and no request: the storm is digested
constexpr int kWarmupClicks = 3;       // not counted: first-use work is not a click's cost
constexpr int kRecordedClicks = 9;
constexpr double kButtonHoldMs = 25;
constexpr double kClickGapMs = 40;
constexpr double kKeysDeadlineMs = 2000;
// Must be at least 2, as sweep divides by one less.
constexpr int kHoverRows = 8;
constexpr double kMotionIntervalMs = 2;  // a 500 Hz mouse
constexpr std::size_t kRequestsNamed = 5;

struct Pixel {
    int x, y;
};

// With a window at x = 100 and 300 wide, 0.25 gives 175. A fraction of 1 would give 400, one pixel
// past the last column.
Pixel at(const Rect& window, Spot spot) {
    return {window.x + static_cast<int>(std::lround(spot.x * window.width)),
            window.y + static_cast<int>(std::lround(spot.y * window.height))};
}

// A back-and-forth sweep over the block of keys, cut into evenly spaced motions.
std::vector<Pixel> sweep(Pixel from, Pixel to, int motions) {
    // The path is 8 rows across joined by 7 steps down: a block 100 wide and 70 high has a rowGap
    // of 10 and a length of 870.
    const double width = to.x - from.x;
    const double rowGap = static_cast<double>(to.y - from.y) / (kHoverRows - 1);
    const double length = kHoverRows * width + (kHoverRows - 1) * rowGap;
    std::vector<Pixel> path;
    for (int i = 0; i < motions; ++i) {
        // Dividing by motions - 1 puts the first point at the start and the last at the very end;
        // max avoids a division by zero for a single motion.
        double along = length * i / std::max(1, motions - 1);
        int row = 0;
        // Takes off whole rows with their step down. In the block above, 150 along leaves 40 in
        // row 1. The bound on row keeps rounding at the end from opening a ninth row.
        while (row < kHoverRows - 1 && along > width + rowGap) {
            along -= width + rowGap;
            ++row;
        }
        double x = std::min(along, width);
        // Whatever exceeds the width is the step down at the row's end: 105 along gives x = 100, y
        // = 5.
        const double y = row * rowGap + std::max(0.0, along - width);
        // Odd rows run backwards, so each begins where the one before ended: 40 along row 1 is x =
        // 60. The eighth row is odd too, so the sweep ends at the lower left.
        if (row % 2 == 1) x = width - x;
        path.push_back(
            {from.x + static_cast<int>(std::lround(x)), from.y + static_cast<int>(std::lround(y))});
    }
    return path;
}

std::string commonest(const RequestCounter& requests, const RequestNames& names, double scale) {
    std::vector<std::pair<long long, std::pair<int, int>>> ranked;
    for (const auto& [opcode, count] : requests.byOpcode()) ranked.push_back({count, opcode});
    // Sorting through reverse iterators puts the highest count first.
    std::sort(ranked.rbegin(), ranked.rend());
    std::string text;
    for (std::size_t i = 0; i < std::min(ranked.size(), kRequestsNamed); ++i) {
        const auto [count, opcode] = ranked[i];
        // Scaled only for display: 12 requests in half a minute, at a scale of 2, read as 24.
        text += (i == 0 ? "" : ", ") +
                std::to_string(std::lround(static_cast<double>(count) * scale)) + " " +
                names.name(opcode.first, opcode.second);
    }
    return text.empty() ? "none" : text;
}

}  // namespace

std::optional<Startup> startKeyboard(Stage& stage, const Keyboard& keyboard,
                                     std::unique_ptr<Child>& child, std::string& why) {
    stage.parkPointer();
    stage.pumpFor(50);
    ScreenWatch& watch = stage.watch();
    // Armed before the process exists, so that its first window can't be missed.
    watch.arm();
    // A reference, so the condition below sees the log grow while the stage pumps.
    const PaintLog& paint = watch.paint();
    const double exec = nowMs();
    try {
        child = std::make_unique<Child>(keyboard.command);
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
    const bool painted = stage.pumpUntil(exec + kStartDeadlineMs, [&] {
        // An early exit ends the wait as well, so a true result doesn't prove a painted window;
        // hence the second check of exited() below.
        if (child->exited()) return true;
        return watch.mainWindow() != nullptr && paint.rectangles > 0 &&
               nowMs() - paint.lastPaintMs >= kPaintQuietMs;
    });
    if (!painted || child->exited()) {
        why = child->exited() ? "exited during start-up" : "never painted a window and went quiet";
        stopKeyboard(stage, child);
        return std::nullopt;
    }
    // The last drawing counts, not the end of the quiet spell: if drawing stops at 1200 ms, the
    // wait ends near 1700 but 1200 is reported. The CPU time does cover the quiet spell.
    return Startup{paint.firstMapMs - exec, paint.firstPaintMs - exec, paint.lastPaintMs - exec,
                   sampleCpu(child->pid()).cpuMs, watch.mainWindow()->rect};
}

// Does nothing for a null child, so callers may use it after a failed start.
void stopKeyboard(Stage& stage, std::unique_ptr<Child>& child) {
    if (child == nullptr) return;
    child->stop();
    // Gives the windows up to 5 s to vanish, so the next keyboard doesn't start among leftovers.
    stage.pumpUntil(nowMs() + 5000, [&] { return !stage.watch().anyAlive(); });
    child.reset();
    stage.awaitWindowManager();
}

Idle measureIdle(Stage& stage, pid_t keyboard, double seconds) {
    stage.parkPointer();
    // Lets the keyboard finish reacting to the pointer's departure before counting begins.
    stage.pumpFor(200);
    RequestCounter& requests = stage.requests();
    requests.start(stage.watch().clientWindows());
    const long long rectangles = stage.watch().paint().rectangles;
    const CpuSample before = sampleCpu(keyboard);
    const double start = nowMs();
    stage.pumpFor(seconds * 1000);
    const CpuSample after = sampleCpu(keyboard);
    // Uses the time that really passed, not the time asked for: 10 s gives a factor of 6.
    const double perMinute = 60000 / (nowMs() - start);
    requests.stop();
    return {(after.cpuMs - before.cpuMs) * perMinute,
            static_cast<double>(after.wakeups - before.wakeups) * perMinute,
            static_cast<double>(after.preemptions - before.preemptions) * perMinute,
            static_cast<double>(stage.watch().paint().rectangles - rectangles) * perMinute,
            static_cast<double>(requests.requests()) * perMinute,
            commonest(requests, stage.requestNames(), perMinute)};
}

namespace {

// One click on the key under the pointer, read back at the receiver; returns when the click's
// keys have arrived (or the deadline has passed) and a gap for stragglers has gone by.
struct OneClick {
    double releasedMs;
    bool complete;
};

OneClick clickOnce(Stage& stage, const KeyUnderTest& key) {
    Receiver& receiver = stage.receiver();
    receiver.clear();
    stage.pressButton();
    stage.pumpFor(kButtonHoldMs);
    // Latency counts from the button's release, not its press.
    const double released = nowMs();
    stage.releaseButton();
    // Accepts surplus events too; measureClicks rejects them afterwards by asking for the exact
    // number.
    const bool complete = stage.pumpUntil(released + kKeysDeadlineMs,
                                          [&] { return receiver.keys().size() >= key.events; });
    stage.pumpFor(kClickGapMs);  // whatever arrives later makes the click a wrong one
    return {released, complete};
}

}  // namespace

Clicks measureClicks(Stage& stage, const Rect& window, const KeyUnderTest& key, int clicks) {
    Receiver& receiver = stage.receiver();
    const Pixel target = at(window, key.at);
    stage.movePointer(target.x, target.y);
    stage.pumpFor(150);
    // The typed keys can be read back only if the receiver has the focus.
    receiver.requestFocus();
    stage.pumpFor(50);
    Clicks result;
    for (int i = 0; i < kWarmupClicks + clicks; ++i) {
        const OneClick click = clickOnce(stage, key);
        if (i < kWarmupClicks) continue;
        const auto& keys = receiver.keys();
        // Only a click with the exact events and text is timed; the others are merely counted, so
        // a wrong key never enters the latencies.
        if (click.complete && keys.size() == key.events && receiver.typed() == key.typed) {
            const auto lastPress = std::find_if(keys.rbegin(), keys.rend(),
                                                [](const ReceivedKey& k) { return k.press; });
            // Can be negative for a keyboard that types while the button is still down.
            result.toLastPressMs.push_back(lastPress->atMs - click.releasedMs);
            result.toLastEventMs.push_back(keys.back().atMs - click.releasedMs);
        } else {
            ++result.wrong;
            result.wrongSample = receiver.typed();
        }
    }
    // Counted apart from the timed clicks: recording costs the server time of its own.
    RequestCounter& requests = stage.requests();
    for (int i = 0; i < kRecordedClicks; ++i) {
        requests.start(stage.watch().clientWindows());
        clickOnce(stage, key);
        requests.stop();
        result.requestsPerClick.push_back(static_cast<double>(requests.requests()));
    }
    stage.parkPointer();
    return result;
}

Hover measureHover(Stage& stage, pid_t keyboard, const Rect& window, Spot from, Spot to,
                   int motions) {
    // Needs at least one motion, for path.front() and for the division by n.
    const std::vector<Pixel> path = sweep(at(window, from), at(window, to), motions);
    // Moves onto the first point ahead of the counting, so entering the window isn't charged to
    // the storm.
    stage.movePointer(path.front().x, path.front().y);
    stage.pumpFor(300);
    RequestCounter& requests = stage.requests();
    const PaintLog& paint = stage.watch().paint();
    requests.start(stage.watch().clientWindows());
    // Lets recording get under way; the totals read next are subtracted at the end.
    stage.pumpFor(20);
    const long long rectangles = paint.rectangles;
    const long long pixels = paint.pixels;
    const long long requestsBefore = requests.requests();
    const CpuSample before = sampleCpu(keyboard);
    const double start = nowMs();
    for (std::size_t i = 0; i < path.size(); ++i) {
        stage.movePointer(path[i].x, path[i].y);
        // Each deadline is reckoned from start, so one late motion doesn't push back the rest: the
        // 500th wait ends at 1000 ms.
        stage.pumpUntil(start + static_cast<double>(i + 1) * kMotionIntervalMs,
                        [] { return false; });
    }
    // Waits for the keyboard to catch up, so its backlog is counted as well; one that never goes
    // quiet is cut off after 10 s.
    stage.pumpUntil(nowMs() + 10000, [&] {
        const double last = std::max(paint.lastPaintMs, requests.lastRequestMs());
        return nowMs() - last >= kHoverQuietMs;
    });
    const CpuSample after = sampleCpu(keyboard);
    requests.stop();
    const double n = static_cast<double>(path.size());
    Hover hover{static_cast<double>(requests.requests() - requestsBefore) / n,
                static_cast<double>(paint.rectangles - rectangles) / n,
                static_cast<double>(paint.pixels - pixels) / n,
                (after.cpuMs - before.cpuMs) * 1000 / n,
                commonest(requests, stage.requestNames(), 1000 / n)};
    stage.parkPointer();
    return hover;
}

}  // namespace bench
