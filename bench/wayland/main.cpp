// tovik-wayland-bench: measures the Wayland program beside wvkbd, a layer-shell on-screen
// keyboard, on the headless sway it runs in (bench/run.sh starts it in
// tests/e2e/harness/sway-session.sh), and prints one table in the X11 benchmark's form.
// Options as tovik-bench's; it uses --runs, --starts, --idle-seconds, --clicks, --tovik,
// --work and --only (tovik, wvkbd).
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "clock.hpp"
#include "options.hpp"
#include "proc_stats.hpp"
#include "process.hpp"
#include "report.hpp"
#include "toolkit/form.hpp"
#include "wayland_stage.hpp"
#include "window/design.hpp"

namespace {

using bench::nowMs;
using bench::wayland::Stage;

struct Keyboard {
    std::string name;
    bench::Command command;
    int keyX, keyY;        // the key clicked, output pixels
    std::string expected;  // what a click on it types
};

constexpr double kSettledMs = 7000;  // as the X11 benchmark: Tovik's clock runs from then on
constexpr double kPressMs = 25;      // the button held, as the X11 benchmark holds it
constexpr double kKeyWaitMs = 2000;

// Tovik's "1": where the design puts it at 96 dpi, the window at the output's right edge and
// 2000 twips down.
Keyboard tovikKeyboard(const std::string& path, const Stage& stage, const std::string& logs) {
    const tovik::Form form(tovik::keypadDesign(), 96);
    const auto id = form.find("Label2", 0);
    if (!id) throw std::runtime_error("no key Label2:0 in the design");
    const tovik::PixelRect& key = form.control(*id).pixels;
    const int left = stage.outputWidth() - form.clientPixels().width();
    const int top = tovik::twipsToPixels(2000, 96);
    return {"tovik",
            {{path}, {}, logs + "/tovik.log"},
            left + (key.left + key.right) / 2,
            top + (key.top + key.bottom) / 2,
            "1"};
}

// wvkbd-mobintl's "5": the middle of the key as its first screenshot on a 1280x1024 output
// shows it (its layout fills the output's width and the bottom quarter).
Keyboard wvkbdKeyboard(const std::string& path, const Stage& stage, const std::string& logs) {
    return {"wvkbd",
            {{path}, {}, logs + "/wvkbd.log"},
            stage.outputWidth() * 480 / 1280,
            stage.outputHeight() * 844 / 1024,
            "5"};
}

struct Click {
    bool typed = false;
    double ms = 0;     // from the button event that typed to the first key press read
    std::string text;  // everything the click typed
};

// Pointer on the key, press, 25 ms, release. Some keyboards type on the press, Tovik on the
// release: the time runs from whichever of the two came last before the first key. The
// pointer comes onto the key in two motions, as a hand moves it: wvkbd takes the pointer's
// place from motions only, not from the pointer's entering its window.
Click click(Stage& stage, const Keyboard& keyboard) {
    stage.moveTo(keyboard.keyX - 1, keyboard.keyY);
    stage.dispatchFor(20);
    stage.moveTo(keyboard.keyX, keyboard.keyY);
    stage.dispatchFor(30);
    stage.forgetTyped();
    Click result;
    double sent = nowMs();
    stage.press(true);
    const auto anyKey = [&] { return !stage.typed().empty(); };
    if (!stage.dispatchUntil(sent + kPressMs, anyKey)) {
        sent = nowMs();
        stage.press(false);
        stage.dispatchUntil(sent + kKeyWaitMs, anyKey);
    } else {
        stage.dispatchFor(kPressMs);
        stage.press(false);
    }
    if (stage.typed().empty()) return result;
    result.typed = true;
    result.ms = stage.typed().front().atMs - sent;
    // The rest of what it types: until 150 ms pass without a key.
    for (std::size_t seen = 0; seen != stage.typed().size();) {
        seen = stage.typed().size();
        stage.dispatchFor(150);
    }
    for (const auto& key : stage.typed()) result.text += key.text;
    return result;
}

class Campaign {
public:
    Campaign(Stage& stage, const bench::Options& options, bench::Report& report)
        : stage_(stage), options_(options), report_(report) {}

    void run(const std::vector<Keyboard>& keyboards) {
        for (const auto& keyboard : keyboards) start(keyboard, false);  // uncounted: caches
        for (int round = 0; round < std::max(options_.runs, options_.starts); ++round) {
            for (const auto& keyboard : keyboards) start(keyboard, round < options_.runs);
        }
    }

    [[nodiscard]] const std::vector<std::string>& notes() const { return notes_; }

private:
    // One start; with full, the idle, memory and click figures of that run as well.
    void start(const Keyboard& keyboard, bool full) {
        park();
        stage_.watchForChange(300);
        const double exec = nowMs();
        bench::Child child(keyboard.command);
        const auto frame = stage_.waitForChange(10000);
        if (!frame) {
            notes_.push_back(keyboard.name + " put no frame on the output within 10 s");
            return;
        }
        report_.add("exec to first frame (ms)", keyboard.name, *frame - exec);
        if (full) measureRunning(keyboard, child, exec);
        child.stop();
        stage_.dispatchFor(500);  // the windows below it arranged again
    }

    void measureRunning(const Keyboard& keyboard, const bench::Child& child, double exec) {
        stage_.dispatchFor(std::max(0.0, exec + kSettledMs - nowMs()));
        const bench::CpuSample before = bench::sampleCpu(child.pid());
        const double idleFrom = nowMs();
        stage_.dispatchFor(options_.idleSeconds * 1000);
        const bench::CpuSample after = bench::sampleCpu(child.pid());
        const double minutes = (nowMs() - idleFrom) / 60000;
        report_.add("idle wakeups per minute", keyboard.name,
                    static_cast<double>(after.wakeups - before.wakeups) / minutes);
        report_.add("idle CPU (ms per minute)", keyboard.name,
                    (after.cpuMs - before.cpuMs) / minutes);
        const bench::MemorySample memory = bench::sampleMemory(child.pid());
        report_.add("RSS (MB)", keyboard.name, memory.rssMb);
        report_.add("PSS (MB)", keyboard.name, memory.pssMb);

        constexpr int kUncounted = 3;
        int wrong = 0;
        std::string wrongSample;
        for (int i = 0; i < kUncounted + options_.clicks; ++i) {
            const Click c = click(stage_, keyboard);
            stage_.dispatchFor(50);
            if (i < kUncounted) continue;
            if (c.typed) report_.add("click to key event (ms)", keyboard.name, c.ms);
            if (c.text != keyboard.expected) {
                ++wrong;
                wrongSample = c.text;
            }
        }
        if (wrong > 0) {
            notes_.push_back(keyboard.name + ": " + std::to_string(wrong) + " of " +
                             std::to_string(options_.clicks) + " clicks on \"" + keyboard.expected +
                             "\" typed something else, one \"" + wrongSample + "\"");
        }
    }

    // The pointer on the stage's window, away from every keyboard.
    void park() { stage_.moveTo(10, stage_.outputHeight() / 4); }

    Stage& stage_;
    const bench::Options& options_;
    bench::Report& report_;
    std::vector<std::string> notes_;
};

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithOptions(argc, argv, "wayland bench", [](const bench::Options& options) {
        const std::string logs = options.workDir + "/logs";
        std::filesystem::create_directories(logs);
        Stage stage;
        std::vector<Keyboard> keyboards;
        const auto wanted = [&](const char* name) {
            return options.only.empty() || options.only.contains(name);
        };
        if (wanted("tovik") && std::filesystem::exists(options.tovik)) {
            keyboards.push_back(tovikKeyboard(options.tovik, stage, logs));
        }
        const std::string wvkbd = bench::findOnPath("wvkbd-mobintl");
        if (wanted("wvkbd") && !wvkbd.empty())
            keyboards.push_back(wvkbdKeyboard(wvkbd, stage, logs));
        if (keyboards.empty()) throw std::runtime_error("no keyboard to measure");

        std::vector<std::string> names;
        for (const auto& k : keyboards) names.push_back(k.name);
        bench::Report report(names);
        Campaign campaign(stage, options, report);
        campaign.run(keyboards);
        std::cout << "\n";
        report.print(std::cout, keyboards.front().name);
        std::cout << "\n";
        for (const auto& note : campaign.notes()) std::cout << "- " << note << "\n";
        // sway sends the focused window leave and enter whenever a virtual keyboard appears:
        // one for each start of either keyboard.
        std::cout << "- the receiver's focus left and came back " << stage.focusLosses()
                  << " times (a new virtual keyboard each start)\n";
        if (wvkbd.empty()) std::cout << "- not measured: wvkbd (apt-get install wvkbd)\n";
    });
}
