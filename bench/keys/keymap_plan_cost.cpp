// What a keypad click costs the Wayland keyboard's planning: every key of the keypad clicked in
// rounds into the keypad's keymap (built from XKB_DEFAULT_LAYOUT and _VARIANT, no compositor),
// the key events gathered as the virtual keyboard would send them. Prints CPU time per click;
// under callgrind with --toggle-collect='tovik::clickKey*' the instructions a click takes.
// The first round (each keystroke planned the first time) is left out of the figure.
//
//   XKB_DEFAULT_LAYOUT=ara tovik-keymap-plan-cost [--rounds N]
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "keys/key_dispatch.hpp"
#include "platform/wayland/keyboard/keypad_keymap.hpp"

namespace {

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The keycodes the virtual keyboard would send, kept so that nothing is optimised away.
class GatheringKeyboard final : public tovik::Keyboard {
public:
    explicit GatheringKeyboard(const tovik::wayland::KeypadKeymap& keymap) : keymap_(keymap) {}
    void press(tovik::VirtualKey key) override { sent += keymap_.keycodeFor(key); }
    void release(tovik::VirtualKey key) override { sent += keymap_.keycodeFor(key); }
    void type(const tovik::Keystroke& keystroke) override {
        for (const auto& event : keymap_.eventsFor(keystroke)) sent += event.keycode;
    }
    void flush() override {}
    unsigned long sent = 0;

private:
    const tovik::wayland::KeypadKeymap& keymap_;
};

int clickEveryKey(tovik::Keyboard& keyboard) {
    int clicks = 0;
    for (const tovik::KeyGroup group : tovik::kKeyGroups) {
        for (std::size_t index = 0; index < tovik::keyTable(group).size(); ++index) {
            tovik::clickKey(keyboard, group, static_cast<std::int16_t>(index));
            ++clicks;
        }
    }
    return clicks;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 200;
    if (argc == 3 && std::string_view(argv[1]) == "--rounds") rounds = std::atoi(argv[2]);
    if (rounds < 1) {
        std::fprintf(stderr, "usage: tovik-keymap-plan-cost [--rounds N]\n");
        return 2;
    }
    const tovik::wayland::XkbContext context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    const auto keymap =
        tovik::wayland::KeypadKeymap::build(context.get(), "", tovik::everyTypedCharacter());
    if (!context || !keymap) {
        std::fprintf(stderr, "tovik-keymap-plan-cost: no keymap\n");
        return 1;
    }
    GatheringKeyboard keyboard(*keymap);
    clickEveryKey(keyboard);
    int clicks = 0;
    const double start = cpuSeconds();
    for (int round = 0; round < rounds; ++round) clicks += clickEveryKey(keyboard);
    const double spent = cpuSeconds() - start;
    std::printf("%d clicks, %.2f us of CPU per click (keycodes summed: %lu)\n", clicks,
                spent * 1e6 / clicks, keyboard.sent);
    return 0;
}
