// TovikFrm: the keypad window's handlers, tied to its controls.
#pragma once

#include <vector>

#include "clock/clock_caption.hpp"
#include "keys/key_tables.hpp"
#include "toolkit/events.hpp"
#include "toolkit/keyboard.hpp"
#include "toolkit/window_host.hpp"

namespace tovik {

class KeypadWindow final : public FormEvents {
public:
    // form must be built from keypadDesign().
    KeypadWindow(Form& form, Keyboard& keyboard, WindowHost& host, Services& services);

    void load() override;
    void windowMouseMove() override;
    void mouseMove(ControlId control) override;
    void mouseDown(ControlId control, MouseButton button) override;
    void click(ControlId control) override;
    void tick() override;
    // Back to the start place when no panel's background is left on a monitor.
    void screensChanged(Point windowAt) override;
    // Never so far that no panel's background is left on a monitor.
    Point dragPlace(Point from, Point wanted) override;

    [[nodiscard]] const ClockCaption& clock() const { return clock_; }

private:
    // What a control is to the handlers; the clock label and the shapes are Inert: nothing
    // answers their events.
    enum class Role : std::uint8_t { Inert, Key, Panel, CloseKey };
    struct ControlRole {
        Role role = Role::Inert;
        KeyGroup group = KeyGroup::Functions;  // Key and Panel
        std::int16_t index = -1;               // Key
    };

    Form& form_;
    Keyboard& keyboard_;
    WindowHost& host_;
    Services& services_;
    std::vector<ControlRole> roles_;
    ClockCaption clock_;
};

}  // namespace tovik
