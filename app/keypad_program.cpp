/*
 * Answers a backend's questions about the keypad by passing each one to the function, constant or
 * window class that holds the answer, so the object needs no state of its own.
 */
#include "app/keypad_program.hpp"

#include "clock/clock_caption.hpp"
#include "keys/key_dispatch.hpp"
#include "window/design.hpp"
#include "window/keypad_window.hpp"
#include "window/load_step.hpp"

namespace tovik {

const WindowDesign& KeypadProgram::design() const { return keypadDesign(); }

std::chrono::milliseconds KeypadProgram::tickInterval() const {
    return std::chrono::milliseconds(kTimerIntervalMs);
}

Point KeypadProgram::openingPlace(const Form& form, Services& services) const {
    return startPlace(form, services);
}

std::string KeypadProgram::typedCharacters() const { return everyTypedCharacter(); }

std::unique_ptr<FormEvents> KeypadProgram::handlers(Form& form, Keyboard& keyboard,
                                                    WindowHost& host, Services& services) const {
    // A new window object per call, owned by the caller.
    return std::make_unique<KeypadWindow>(form, keyboard, host, services);
}

}  // namespace tovik
