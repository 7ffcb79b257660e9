/*
 * Reduces a set of samples to count, median, 95th percentile and extremes, sorting its own copy
 * once for all of them.
 */
#include "stats.hpp"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// Needs a sorted, non-empty vector. For 10, 20, 30, 40 and p 0.95 the rank is 2.85, giving 30 *
// 0.15 + 40 * 0.85 = 38.5.
double percentile(const std::vector<double>& sorted, double p) {
    const double rank = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double weight = rank - static_cast<double>(below);
    return sorted[below] * (1 - weight) + sorted[above] * weight;
}

}  // namespace

Summary summarize(std::vector<double> samples) {
    Summary s;
    s.samples = samples.size();
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    s.median = percentile(samples, 0.5);
    s.p95 = percentile(samples, 0.95);
    s.min = samples.front();
    s.max = samples.back();
    return s;
}

}  // namespace bench
