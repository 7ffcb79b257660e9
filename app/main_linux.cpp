// The Linux program's start: the keypad as a Wayland client where the compositor offers what
// it needs; else, in a Wayland session whose desktop portal offers remote interaction with a
// keyboard (GNOME, KDE), the X11 window typing through the portal; else the X11 program alone.
#include <cstdlib>

#include "app/command_line.hpp"
#include "app/keypad_program.hpp"
#include "platform/linux/remote_desktop.hpp"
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
    const auto portal = waylandSession() ? tovik::desktop::RemoteDesktop::openIfOffered() : nullptr;
    return tovik::x11::runProgram(program, portal.get());
}
