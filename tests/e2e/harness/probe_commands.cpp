#include "probe_commands.hpp"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "design_points.hpp"
#include "look_check.hpp"
#include "toolkit/events.hpp"

namespace tovik::testing {
namespace {

// How many words a usage text holds ("SHOT X Y": 3, "": 0).
std::size_t wordCount(std::string_view usage) {
    std::size_t words = 0;
    bool inWord = false;
    for (const char c : usage) {
        // A word is counted at its first character, so runs of spaces and spaces at the ends add
        // nothing. Only the space separates words.
        if (c != ' ' && !inWord) ++words;
        inWord = c != ' ';
    }
    return words;
}

// The usage of a command: its name, the probe's words for what it reads, then its own.
std::string usageOf(std::string_view command, std::string_view words, std::string_view own) {
    std::string usage(command);
    for (const std::string_view part : {words, own}) {
        // An empty part is skipped along with its space: "digest", "" and "NAME[:INDEX]" give
        // "digest NAME[:INDEX]".
        if (!part.empty()) usage.append(" ").append(part);
    }
    return usage;
}

// The commands, each with what it needs: the form, the window and the probe's messages.
class Commands {
public:
    // Copies of this object share the same form and window, as it holds references alone.
    Commands(const Form& form, const ProbedWindow& window) : form_(form), window_(window) {}

    int rect(std::span<const std::string> args) const {
        return withControl(args, "rect NAME[:INDEX]", [this](ControlId id) {
            const PixelRect& r = form_.control(id).pixels;
            std::printf("%d %d %d %d\n", r.left, r.top, r.right, r.bottom);
            return kProbeYes;
        });
    }

    int centre(std::span<const std::string> args) const {
        return withControl(args, "centre NAME[:INDEX]", [this](ControlId id) {
            const PixelRect& r = form_.control(id).pixels;
            // The middle of the rectangle, halves rounded towards zero, even if another control
            // lies there; bare looks for an uncovered point instead.
            return printProbePoint(Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        });
    }

    int bare(std::span<const std::string> args) const {
        return withControl(args, "bare NAME[:INDEX]",
                           [this](ControlId id) { return printProbePoint(barePoint(form_, id)); });
    }

    int seeThrough() const { return printProbePoint(seeThroughPoint(form_)); }

    int hit(std::span<const std::string> args) const {
        if (args.size() != 2) return usage("hit X Y");
        const Hit h = hitTest(form_, {std::atoi(args[0].c_str()), std::atoi(args[1].c_str())});
        switch (h.kind) {
            case HitKind::Background: std::printf("background\n"); break;
            case HitKind::OwnSurface: std::printf("surface\n"); break;
            case HitKind::Control:
                std::printf("%s\n", controlName(form_.control(h.control)).c_str());
                break;
        }
        return kProbeYes;
    }

    int look(std::span<const std::string> args) const {
        // The arguments are the picture's words, then those for what lies below, then options.
        // With "SHOT" and "X Y" the second part starts at 1 and the options at 3.
        const std::size_t pictureAt = 0, belowAt = pictureWords(),
                          optionsAt = belowAt + belowWords();
        const std::string usageText =
            usageOf("look", usageOf(window_.pictureWords(), window_.belowWords(), ""), "[options]");
        // Checked before slicing, since taking a subspan beyond the end is undefined. Having no
        // options at all is fine.
        if (args.size() < optionsAt) return usage(usageText);
        const auto below = window_.below(args.subspan(belowAt, belowWords()));
        if (!below) return usage(usageText + ": the colour of the window below");
        std::string why;
        const auto expected = parseLookOptions(form_, args.subspan(optionsAt), *below, why);
        if (!expected) return usage(why);
        // The picture is asked for only once the options have been read, so a mistake in them is
        // reported first.
        const auto failures =
            checkLook(form_, window_.picture(args.subspan(pictureAt, pictureWords())), *expected);
        for (const std::string& failure : failures) std::printf("%s\n", failure.c_str());
        return failures.empty() ? kProbeYes : kProbeNo;
    }

    int textLines(std::span<const std::string> args) const {
        const std::size_t at = pictureWords();
        // The count is tested before args[at] is read. A wrong count, an unknown control and a bad
        // colour all leave the colour empty and end in the same usage message.
        const Control* control = args.size() == at + 2 ? named(args[at]) : nullptr;
        const auto colour = control != nullptr ? parseRgb(args[at + 1]) : std::nullopt;
        if (!colour) {
            return usage(usageOf("text-lines", window_.pictureWords(), "NAME[:INDEX] #rrggbb"));
        }
        std::printf("%d\n", inkLines(window_.picture(args.first(at)), control->pixels, *colour));
        return kProbeYes;
    }

    int digest(std::span<const std::string> args) const {
        const std::size_t at = pictureWords();
        if (args.size() != at + 1) {
            return usage(usageOf("digest", window_.pictureWords(), "NAME[:INDEX]"));
        }
        const Control* control = named(args[at]);
        if (control == nullptr) return usage("no such control");
        // Sixteen hex digits with leading zeros, so digests have one width and can be compared as
        // text. The cast matches the format's type.
        std::printf("%016llx\n", static_cast<unsigned long long>(pixelDigest(
                                     window_.picture(args.first(at)), control->pixels)));
        return kProbeYes;
    }

private:
    // The command on the one control its only word names.
    template <typename Command>
    int withControl(std::span<const std::string> args, const std::string& usageText,
                    Command command) const {
        // The command runs only for a control that exists, and its return value becomes the
        // probe's code.
        if (args.size() != 1) return usage(usageText);
        const auto id = controlNamed(form_, args[0]);
        return id ? command(*id) : usage("no such control");
    }
    // The pointer leads into the form; null means that no control has the name.
    [[nodiscard]] const Control* named(const std::string& name) const {
        const auto id = controlNamed(form_, name);
        return id ? &form_.control(*id) : nullptr;
    }
    [[nodiscard]] std::size_t pictureWords() const { return wordCount(window_.pictureWords()); }
    [[nodiscard]] std::size_t belowWords() const { return wordCount(window_.belowWords()); }
    [[nodiscard]] int usage(const std::string& why) const {
        return probeUsage(window_.probeName(), why);
    }

    const Form& form_;
    const ProbedWindow& window_;
};

}  // namespace

int probeUsage(std::string_view probe, const std::string& why) {
    // Printed with an explicit length, because a string_view need not end in a zero.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(probe.size()), probe.data(), why.c_str());
    return kProbeUsage;
}

int printProbePoint(const std::optional<Point>& point) {
    // No point is an answer, not an error: nothing is printed and the code says no.
    if (!point) return kProbeNo;
    std::printf("%d %d\n", point->x, point->y);
    return kProbeYes;
}

ProbeCommands sharedProbeCommands(const Form& form, const ProbedWindow& window) {
    // Each function below captures its own copy of c, so the table may outlive this call. The form
    // and the window must outlive the table.
    const Commands c(form, window);
    return {
        {"rect", [c](std::span<const std::string> args) { return c.rect(args); }},
        {"centre", [c](std::span<const std::string> args) { return c.centre(args); }},
        {"bare", [c](std::span<const std::string> args) { return c.bare(args); }},
        {"see-through", [c](std::span<const std::string>) { return c.seeThrough(); }},
        {"hit", [c](std::span<const std::string> args) { return c.hit(args); }},
        {"look", [c](std::span<const std::string> args) { return c.look(args); }},
        {"text-lines", [c](std::span<const std::string> args) { return c.textLines(args); }},
        {"digest", [c](std::span<const std::string> args) { return c.digest(args); }},
    };
}

int runProbeCommand(std::string_view probe, const ProbeCommands& commands,
                    std::span<const std::string> words) {
    if (words.empty()) return probeUsage(probe, "no command");
    const auto command = commands.find(words[0]);
    if (command == commands.end()) return probeUsage(probe, "unknown command");
    // A std::exception from a command ends as a message and the usage code instead of leaving the
    // probe.
    try {
        return command->second(words.subspan(1));
    } catch (const std::exception& e) {
        return probeUsage(probe, e.what());
    }
}

}  // namespace tovik::testing
