// The commands the X11 and the Wayland probes both answer, written once over what each probe
// knows of the keypad's window (ProbedWindow):
//
//   rect NAME[:INDEX]                 the control's rectangle: left top right bottom
//   centre NAME[:INDEX]               the middle of the control: x y
//   bare NAME[:INDEX]                 a point of the control that nothing lies on, as far from
//                                     everything else as it gets: x y
//   see-through                       such a point of the window's bare background
//   hit X Y                           what lies at a client pixel: background, surface or
//                                     NAME[:INDEX]
//   look PICTURE BELOW [--see-through #rrggbb] [--back NAME[:INDEX]=#rrggbb]...
//        [--ink NAME[:INDEX]=#rrggbb]...
//                                     whether the picture shows the window as designed over
//                                     that colour below, with these colours changed; lists
//                                     what differs
//   text-lines PICTURE NAME[:INDEX] #rrggbb
//                                     how many lines of that colour the label shows
//   digest PICTURE NAME[:INDEX]       a hash of what the picture shows of the control
//
// PICTURE and BELOW are the words each probe names them with (ProbedWindow). Coordinates are
// the window's client pixels. Exit status 0 for yes or done, 1 for no or a difference, 2 for a
// usage error.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen_image.hpp"
#include "toolkit/form.hpp"

namespace tovik::testing {

inline constexpr int kProbeYes = 0, kProbeNo = 1, kProbeUsage = 2;

// What one probe knows of the window: where its picture comes from, and what shows below it.
class ProbedWindow {
public:
    virtual ~ProbedWindow() = default;

    // The probe's name, for its messages.
    [[nodiscard]] virtual std::string_view probeName() const = 0;
    // The words that name the window's picture, as usage shows them ("WINDOW", "SHOT X Y").
    [[nodiscard]] virtual std::string_view pictureWords() const = 0;
    // What the picture shows of the window's client area, named by that many words.
    [[nodiscard]] virtual ScreenImage picture(std::span<const std::string> words) const = 0;
    // The words that name the colour below the window in a look ("" when the probe knows it).
    [[nodiscard]] virtual std::string_view belowWords() const = 0;
    // That colour, from that many words; none when they name no colour.
    [[nodiscard]] virtual std::optional<Rgb> below(std::span<const std::string> words) const = 0;
};

// A command, given the words after its name.
using ProbeCommand = std::function<int(std::span<const std::string> args)>;
using ProbeCommands = std::map<std::string_view, ProbeCommand>;

// Says why on stderr, under the probe's name; kProbeUsage.
int probeUsage(std::string_view probe, const std::string& why);

// Prints the point as "x y"; kProbeNo when there is none.
int printProbePoint(const std::optional<Point>& point);

// The commands above, over the form (the design at the probe's DPI) and the window. Both must
// outlive the commands.
ProbeCommands sharedProbeCommands(const Form& form, const ProbedWindow& window);

// Runs the command the first word names with the words after it; a usage error for an unknown
// one, or for a picture that cannot be read.
int runProbeCommand(std::string_view probe, const ProbeCommands& commands,
                    std::span<const std::string> words);

}  // namespace tovik::testing
