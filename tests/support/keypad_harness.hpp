// The keypad window wired to recording fakes: what most handler tests start from.
#pragma once

#include "support/fake_host.hpp"
#include "window/design.hpp"
#include "window/keypad_window.hpp"

namespace tovik::testing {

struct KeypadHarness {
    Form form;
    RecordingFormWindow formWindow;
    RecordingKeyboard keyboard;
    RecordingWindowHost host;
    FakeServices services;
    KeypadWindow window{form, keyboard, host, services};
    EventRouter router{form, window};

    explicit KeypadHarness(int dpi = 96) : form(keypadDesign(), dpi) { form.attach(formWindow); }

    [[nodiscard]] ControlId id(std::string_view name, int index = -1) const {
        return *form.find(name, index);
    }
    [[nodiscard]] const Control& control(std::string_view name, int index = -1) const {
        return form.control(id(name, index));
    }
};

}  // namespace tovik::testing
