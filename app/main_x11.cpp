// The X11 program's start: show the keypad on the X display and run its loop.
#include "platform/x11/keypad_program.hpp"

int main() { return tovik::x11::runKeypadProgram(); }
