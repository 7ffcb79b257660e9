// The Linux program's start: the keypad as a Wayland client where the compositor offers what
// it needs, else on the X display, until it ends.
#include "app/keypad_program.hpp"
#include "platform/wayland/program.hpp"
#include "platform/x11/program.hpp"

int main() {
    const tovik::KeypadProgram program;
    if (const auto status = tovik::wayland::runProgram(program)) return *status;
    return tovik::x11::runProgram(program);
}
