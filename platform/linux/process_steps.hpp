// The steps both Linux programs take around their window: the process's settings at the start,
// and at the end what is left to give back and the way the process ends.
#pragma once

namespace tovik::desktop {

// Only the clock's date and time follow the user's locale, and font tables are kept apart from
// the heap; call it once the program knows it runs.
void startProcess();

// Gives fontconfig's tables back, then ends the process by endSignal where one ended the loop
// (0 where none did). Gives the exit status: status, or the shell's for the signal should it
// not end the process.
int endProcess(int endSignal, int status);

}  // namespace tovik::desktop
