// What a keypad click costs the Wayland keyboard's planning: every key of the keypad clicked in
// rounds into the keypad's keymap (built from XKB_DEFAULT_LAYOUT and _VARIANT, no compositor),
// the key events gathered as the virtual keyboard would send them. Prints CPU time per click;
// under callgrind with --toggle-collect='tovik::clickKey*' the instructions a click takes.
// The first round (each keystroke planned the first time) is left out of the figure.
//
//   XKB_DEFAULT_LAYOUT=ara tovik-keymap-plan-cost [--rounds N]
#include <cstdio>

#include "bench/keys/click_rounds.hpp"
#include "keys/key_dispatch.hpp"
#include "platform/wayland/keyboard/keypad_keymap.hpp"
#include "toolkit/keyboard.hpp"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    const int rounds = tovik::bench::roundsFrom(argc, argv, 200);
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
    tovik::bench::printCpuPerClick(keyboard, rounds);
    // Printed so that the keycodes are used, and can be compared between builds.
    std::printf("keycodes summed: %lu\n", keyboard.sent);
    return 0;
}
