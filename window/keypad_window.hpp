// TovikFrm: the keypad window's handlers, tied to its controls.
#pragma once

#include <array>
#include <vector>

#include "clock/clock_caption.hpp"
#include "keys/key_tables.hpp"
#include "platform/toolkit.hpp"
#include "platform/user32.hpp"

namespace tovik {

class KeypadWindow final : public FormEvents {
public:
    // form must be built from keypadDesign().
    KeypadWindow(Form& form, User32& user32, Services& services);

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
    enum class Role : std::uint8_t { None, Key, Panel, CloseKey };
    struct ControlRole {
        Role role = Role::None;
        KeyGroup group = KeyGroup::Label1;  // Key and Panel
        std::int16_t index = -1;            // Key
    };

    std::span<const ControlId> keysOf(KeyGroup group) const {
        return keys_[static_cast<std::size_t>(group)];
    }

    Form& form_;
    User32& user32_;
    Services& services_;
    std::vector<ControlRole> roles_;
    std::array<std::vector<ControlId>, kKeyGroups.size()> keys_;
    ControlId closeLabel_, closeShape_, clockLabel_;
    ClockCaption clock_;
};

}  // namespace tovik
