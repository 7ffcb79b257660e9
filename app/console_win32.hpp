// The command line's answer on Windows, where tovik.exe is a GUI program: it goes to the
// streams the program was given, else to the console of the program that started it.
#pragma once

#include "app/command_line.hpp"

namespace tovik::win32 {

// False where there is neither: started from the desktop, the program has nowhere to answer.
bool answerOnConsole(const CommandLineAnswer& answer);

}  // namespace tovik::win32
