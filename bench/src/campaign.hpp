// One benchmark run: every keyboard of the lineup, round after round, measured the same way,
// all figures gathered into one report.
#pragma once

#include <string>
#include <vector>

#include "keyboards.hpp"
#include "options.hpp"
#include "report.hpp"
#include "stage.hpp"

namespace bench {

struct Outcome {
    Report report;
    std::vector<std::string> notes;  // what was clicked, what failed
};

Outcome runCampaign(Stage& stage, const std::vector<Keyboard>& keyboards, const Options& options);

}  // namespace bench
