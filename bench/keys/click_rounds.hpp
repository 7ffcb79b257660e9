#pragma once
// What the click-cost benchmarks share: their rounds from the command line, and rounds of
// every keypad key clicked, timed in the process's CPU time.

namespace tovik {
class Keyboard;
}

namespace tovik::bench {

// The N of `--rounds N`, else the default; 0 for a command line that is not that.
int roundsFrom(int argc, char** argv, int byDefault);

// Clicks every key once (the warm-up: each key bound and planned the first time), then every
// key in each of the rounds; prints how many clicks the rounds made and their CPU per click.
void printCpuPerClick(Keyboard& keyboard, int rounds);

}  // namespace tovik::bench
