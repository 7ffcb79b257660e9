// The Linux program's start: the keypad on the X display until it ends.
#include "app/keypad_program.hpp"
#include "platform/x11/program.hpp"

int main() { return tovik::x11::runProgram(tovik::KeypadProgram{}); }
