// Medians and spreads of repeated samples.
#pragma once

#include <cstddef>
#include <vector>

namespace bench {

struct Summary {
    std::size_t samples = 0;
    double median = 0, p95 = 0, min = 0, max = 0;
};

// Percentiles by linear interpolation between the nearest ranks. No samples: all zero.
Summary summarize(std::vector<double> samples);

}  // namespace bench
