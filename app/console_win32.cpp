/*
 * Writes a command-line answer through Win32 handles, choosing for each stream the one the process
 * was given or else the parent's console. Both handles are found before anything is written, so a
 * false return means that no text went out.
 */
#include "app/console_win32.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace tovik::win32 {
namespace {

bool usable(HANDLE stream) { return stream != nullptr && stream != INVALID_HANDLE_VALUE; }

// A GUI program gets no console of its own; that of a command prompt it was started from can
// be borrowed.
HANDLE parentConsole() {
    // A process can be attached to one console at a time, so a second AttachConsole would fail;
    // the static keeps the first result for both output and error.
    static const HANDLE console = AttachConsole(ATTACH_PARENT_PROCESS)
                                      ? CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE,
                                                    nullptr, OPEN_EXISTING, 0, nullptr)
                                      : INVALID_HANDLE_VALUE;
    return console;
}

HANDLE streamOrConsole(DWORD which) {
    HANDLE stream = GetStdHandle(which);
    return usable(stream) ? stream : parentConsole();
}

void write(HANDLE stream, const std::string& text) {
    DWORD written = 0;
    if (usable(stream) && !text.empty())
        WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

bool answerOnConsole(const CommandLineAnswer& answer) {
    HANDLE output = streamOrConsole(STD_OUTPUT_HANDLE);
    HANDLE error = streamOrConsole(STD_ERROR_HANDLE);
    if (!usable(output) && !usable(error)) return false;
    write(output, answer.output);
    write(error, answer.error);
    return true;
}

}  // namespace tovik::win32
