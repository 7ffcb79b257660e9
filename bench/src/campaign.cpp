/*
 * Takes every keyboard of the lineup through a warm-up, the full rounds and any extra start-ups,
 * and gathers figures and notes into one Outcome. runCampaign sets the order; Runner launches a
 * keyboard, measures that one process step by step and stops it. A start that fails becomes a note
 * and the campaign goes on with the next keyboard. Notes on clicks and requests wait in Runner's
 * maps until finish moves them to the Outcome, so finish must follow the last round.
 */
#include "campaign.hpp"

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

#include "clock.hpp"
#include "measurements.hpp"
#include "proc_stats.hpp"
#include "stats.hpp"

namespace bench {

namespace {

namespace figure {
// These texts name the figures in the report. Samples of one figure must be added under the same
// text, so use the constants rather than repeating the wording.
const std::string kMapped = "start-up: exec → window mapped, ms";
const std::string kFirstDrawn = "start-up: exec → first drawing in the window, ms";
const std::string kPainted = "start-up: exec → painted (then quiet 0.5 s), ms";
const std::string kStartCpu = "start-up: CPU time until quiet, ms";
const std::string kRss = "memory: RSS after settling, MB";
const std::string kPss = "memory: PSS after settling, MB";
const std::string kExecutable = "binary: executable file, KB";
const std::string kSharedObjects = "binary: shared objects mapped";
const std::string kTapPress = "click → KeyPress, one-key tap, ms";
const std::string kTapAll = "click → last key event, one-key tap (2 events), ms";
const std::string kAvrgPress = "click → KeyPress of the last key, \"Avrg\", ms";
const std::string kAvrgAll = "click → last key event, \"Avrg\" (20 events), ms";
const std::string kClickRequests = "click: X requests per click (median of 9)";
const std::string kIdleCpu = "idle: CPU time per minute, ms";
const std::string kIdleWakeups = "idle: wakeups (voluntary context switches) per minute";
const std::string kIdlePreemptions = "idle: preemptions (involuntary switches) per minute";
const std::string kIdleRequests = "idle: X requests per minute";
const std::string kIdleCpuPerWakeup = "idle: CPU time per wakeup, µs";
const std::string kIdleDrawn = "idle: rectangles drawn per minute";
const std::string kHoverRequests = "hover: X requests per motion";
const std::string kHoverRectangles = "hover: rectangles drawn per motion";
const std::string kHoverPixels = "hover: pixels drawn per motion";
const std::string kHoverCpu = "hover: CPU time per 1,000 motions, ms";
}  // namespace figure

// The clock's own phase starts with its sixth tick; idle is measured after it.
constexpr double kSettleAfterExecMs = 7000;

// Gives, for example, tovik: "1" types "1"; the part about wrong clicks, with one sample of what
// arrived, is added only when there were some.
std::string describe(const std::string& name, const KeyUnderTest& key, const Clicks& clicks) {
    std::string text = name + ": \"" + key.caption + "\" types \"" + key.typed + "\"";
    if (clicks.wrong > 0) {
        text += "; " + std::to_string(clicks.wrong) + " clicks typed something else (e.g. \"" +
                clicks.wrongSample + "\")";
    }
    return text;
}

// Keeps references to the stage, the options and the outcome, so all three must outlive it.
class Runner {
public:
    Runner(Stage& stage, const Options& options, Outcome& outcome)
        : stage_(stage), options_(options), outcome_(outcome) {}

    // Until settled, as a counted run is before its figures: what a program keeps for its next
    // start from its first seconds (Tovik's glyphs of the clock's first caption) is then kept,
    // as it is for anyone who ran it once.
    void warmUp(const Keyboard& keyboard) {
        std::unique_ptr<Child> child;
        std::string why;
        const double exec = nowMs();
        if (!startKeyboard(stage_, keyboard, child, why)) fail(keyboard, "warm-up start: " + why);
        // The condition is never true, so this waits for the deadline itself. It counts from
        // before the launch: a start that took 1.5 s leaves 5.5 s of the 7 s to wait.
        stage_.pumpUntil(exec + kSettleAfterExecMs, [] { return false; });
        stopKeyboard(stage_, child);
    }

    // Adds one more sample to the start-up figures and measures nothing else; a failed start has
    // already been noted by start.
    void startOnly(const Keyboard& keyboard) {
        std::unique_ptr<Child> child;
        if (start(keyboard, child)) stopKeyboard(stage_, child);
    }

    // The order of the steps matters: idle and memory are measured before the clicks and the hover
    // storm, so that they describe a keyboard nobody has touched yet. All figures come from the
    // same process.
    void fullRun(const Keyboard& keyboard) {
        std::unique_ptr<Child> child;
        // Taken before the launch, so that the settling time below includes the start-up and each
        // keyboard is measured at the same age.
        const double exec = nowMs();
        const auto startup = start(keyboard, child);
        if (!startup) return;
        const pid_t pid = child->pid();
        Report& report = outcome_.report;
        // A Windows program's own file is measured from its name; /proc shows only Wine.
        if (keyboard.windowsExe.empty() && !executables_.contains(keyboard.name)) {
            // The entry also marks the keyboard as done: later rounds find it and skip this block,
            // so both figures get a single sample however many rounds there are.
            executables_[keyboard.name] = executableOf(pid);
            report.add(figure::kSharedObjects, keyboard.name,
                       executables_[keyboard.name].sharedObjects);
            report.add(figure::kExecutable, keyboard.name, executables_[keyboard.name].sizeKb);
        }

        stage_.pumpUntil(exec + kSettleAfterExecMs, [] { return false; });
        const Idle idle = measureIdle(stage_, pid, options_.idleSeconds);
        report.add(figure::kIdleCpu, keyboard.name, idle.cpuMsPerMinute);
        report.add(figure::kIdleWakeups, keyboard.name, idle.wakeupsPerMinute);
        report.add(figure::kIdlePreemptions, keyboard.name, idle.preemptionsPerMinute);
        // Without wakeups there is nothing to divide by, and the figure gets no sample for this
        // round.
        if (idle.wakeupsPerMinute > 0) {
            // The minutes cancel out and the 1000 turns ms into µs: 6 ms and 60 wakeups per minute
            // make 100 µs per wakeup.
            report.add(figure::kIdleCpuPerWakeup, keyboard.name,
                       idle.cpuMsPerMinute * 1000 / idle.wakeupsPerMinute);
        }
        report.add(figure::kIdleDrawn, keyboard.name, idle.rectanglesPerMinute);
        report.add(figure::kIdleRequests, keyboard.name, idle.requestsPerMinute);
        // Each round replaces the text of the one before, so the final notes show the last round
        // that got this far.
        idleNotes_[keyboard.name] = idle.commonestRequests;

        const MemorySample memory = sampleMemory(pid);
        report.add(figure::kRss, keyboard.name, memory.rssMb);
        report.add(figure::kPss, keyboard.name, memory.pssMb);

        // tap and avrg are optional; a keyboard without them, such as one run under Wine, gets no
        // click figures but still goes through the hover storm.
        if (keyboard.tap) {
            click(keyboard, *keyboard.tap, startup->window, figure::kTapPress, figure::kTapAll);
        }
        if (keyboard.avrg) {
            click(keyboard, *keyboard.avrg, startup->window, figure::kAvrgPress, figure::kAvrgAll);
        }

        const Hover hover = measureHover(stage_, pid, startup->window, keyboard.hoverFrom,
                                         keyboard.hoverTo, options_.motions);
        report.add(figure::kHoverRequests, keyboard.name, hover.requestsPerMotion);
        report.add(figure::kHoverRectangles, keyboard.name, hover.rectanglesPerMotion);
        report.add(figure::kHoverPixels, keyboard.name, hover.pixelsPerMotion);
        report.add(figure::kHoverCpu, keyboard.name, hover.cpuMsPer1000Motions);
        hoverNotes_[keyboard.name] = hover.commonestRequests;
        stopKeyboard(stage_, child);
    }

    // The click texts already begin with the keyboard's name, as describe puts it there; the other
    // two hold only the requests and get the name from the map's key.
    void finish() {
        for (const auto& [name, text] : clickNotes_) outcome_.notes.push_back("clicked " + text);
        for (const auto& [name, text] : idleNotes_) {
            outcome_.notes.push_back(name + " sent per idle minute: " + text);
        }
        for (const auto& [name, text] : hoverNotes_) {
            outcome_.notes.push_back(name + " sent per 1,000 hover motions: " + text);
        }
    }

private:
    // Shared by startOnly and fullRun, so the start-up samples of both go into the same figures.
    // On success the caller owns the running child and has to stop it; on failure the reason is
    // noted and no figure is added.
    std::optional<Startup> start(const Keyboard& keyboard, std::unique_ptr<Child>& child) {
        std::string why;
        const auto startup = startKeyboard(stage_, keyboard, child, why);
        if (!startup) {
            fail(keyboard, why);
            return std::nullopt;
        }
        outcome_.report.add(figure::kMapped, keyboard.name, startup->mappedMs);
        outcome_.report.add(figure::kFirstDrawn, keyboard.name, startup->firstDrawnMs);
        outcome_.report.add(figure::kPainted, keyboard.name, startup->paintedMs);
        outcome_.report.add(figure::kStartCpu, keyboard.name, startup->cpuMs);
        return startup;
    }

    // Measures one key and files the times under the two figures it is given, which lets the
    // one-key tap and "Avrg" share this code.
    void click(const Keyboard& keyboard, const KeyUnderTest& key, const Rect& window,
               const std::string& toPress, const std::string& toAll) {
        const Clicks clicks = measureClicks(stage_, window, key, options_.clicks);
        Report& report = outcome_.report;
        report.add(toPress, keyboard.name, clicks.toLastPressMs);
        report.add(toAll, keyboard.name, clicks.toLastEventMs);
        // Compares addresses, not contents: key must be the keyboard's own tap object, as fullRun
        // passes it, since a copy would never match. Requests are thus counted for the tap alone,
        // one median per round.
        if (&key == &*keyboard.tap) {
            report.add(figure::kClickRequests, keyboard.name,
                       summarize(clicks.requestsPerClick).median);
        }
        report.showPercentile(toPress);
        report.showPercentile(toAll);
        // The caption in the key keeps a keyboard's two notes apart, as in "tovik/1" and
        // "tovik/Avrg"; a later round overwrites the same entry.
        auto& note = clickNotes_[keyboard.name + "/" + key.caption];
        note = describe(keyboard.name, key, clicks);
    }

    // Only records the failure, on stderr at once and in the notes for the report. It does not
    // throw, so leaving the run is up to the caller.
    void fail(const Keyboard& keyboard, const std::string& why) {
        outcome_.notes.push_back(keyboard.name + " failed: " + why);
        std::cerr << "bench: " << keyboard.name << " failed: " << why << "\n";
    }

    Stage& stage_;
    const Options& options_;
    Outcome& outcome_;
    // This map and the three below are keyed by keyboard name, so names in a lineup must be
    // distinct or entries would be shared.
    std::map<std::string, ExecutableInfo> executables_;
    std::map<std::string, std::string> clickNotes_;
    std::map<std::string, std::string> hoverNotes_;
    std::map<std::string, std::string> idleNotes_;
};

std::vector<std::string> namesOf(const std::vector<Keyboard>& keyboards) {
    std::vector<std::string> names;
    for (const auto& k : keyboards) names.push_back(k.name);
    return names;
}

}  // namespace

Outcome runCampaign(Stage& stage, const std::vector<Keyboard>& keyboards, const Options& options) {
    // Declared before the runner, which writes into it by reference. The report learns the names
    // here, in lineup order, before any figure arrives.
    Outcome outcome{Report(namesOf(keyboards)), {}};
    Runner runner(stage, options, outcome);
    // Rounds go through every keyboard in turn, so a slow spell of the machine hits them all.
    for (const auto& keyboard : keyboards) {
        std::cerr << "bench: warm-up start of " << keyboard.name << "\n";
        runner.warmUp(keyboard);
    }
    for (int round = 1; round <= options.runs; ++round) {
        for (const auto& keyboard : keyboards) {
            std::cerr << "bench: round " << round << "/" << options.runs << ": " << keyboard.name
                      << "\n";
            runner.fullRun(keyboard);
        }
    }
    // starts is the total number of start-up samples, full rounds included: with 5 runs and 20
    // starts, 15 extra rounds follow, shown as 6/20 to 20/20. If starts is not above runs, there
    // are none.
    for (int extra = options.runs; extra < options.starts; ++extra) {
        std::cerr << "bench: start-up sample " << extra + 1 << "/" << options.starts << "\n";
        for (const auto& keyboard : keyboards) runner.startOnly(keyboard);
    }
    // Only now are the maps complete; the lineup's own notes come after these.
    runner.finish();
    for (const auto& keyboard : keyboards) {
        if (!keyboard.note.empty()) outcome.notes.push_back(keyboard.note);
    }
    return outcome;
}

}  // namespace bench
