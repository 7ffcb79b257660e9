// The keypad as a backend runs it: its design, its handlers and its clock's tick.
#pragma once

#include "toolkit/program.hpp"

namespace tovik {

class KeypadProgram final : public WindowProgram {
public:
    [[nodiscard]] const WindowDesign& design() const override;
    [[nodiscard]] std::chrono::milliseconds tickInterval() const override;
    [[nodiscard]] Point openingPlace(const Form& form, Services& services) const override;
    [[nodiscard]] std::string typedCharacters() const override;
    [[nodiscard]] std::unique_ptr<FormEvents> handlers(Form& form, Keyboard& keyboard,
                                                       WindowHost& host,
                                                       Services& services) const override;
};

}  // namespace tovik
