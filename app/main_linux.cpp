// The Linux program's start: the keypad as a Wayland client where the compositor offers what
// it needs; else, in a Wayland session with a session bus, the X11 window typing through the
// desktop portal where it offers remote interaction with a keyboard (GNOME, KDE) and XTest
// where it does not; else the X11 program alone. The portal's code is a module of its own,
// loaded only in a Wayland session.
#include <cstdlib>

#include "app/command_line.hpp"
#include "app/keypad_program.hpp"
#include "platform/linux/portal_loader.hpp"
#include "platform/wayland/program.hpp"
#include "platform/x11/program.hpp"

namespace {

bool waylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return display != nullptr && *display != '\0';
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answer = tovik::answerCommandLine(tovik::argumentsOf(argc, argv)))
        return tovik::printAnswer(*answer);
    const tovik::KeypadProgram program;
    if (const auto status = tovik::wayland::runProgram(program)) return *status;
    const auto portal = waylandSession() ? tovik::desktop::loadPortalRoute() : nullptr;
    return tovik::x11::runProgram(program, portal.get());
}
