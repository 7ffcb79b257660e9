/*
 * Collects samples by figure and program, and prints one table row for each pair that has an
 * entry. figures_ keeps the order of first arrival, which the sorted map samples_ would lose, and
 * add() fills both together so that print() finds every figure it looks up. Programs come in the
 * order given to the constructor, and samples under a name not in that list are not printed.
 */
#include "report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "stats.hpp"

namespace bench {

namespace {

// As many decimals as the size of the value needs, so small and large figures both read well.
std::string format(double value) {
    const double size = std::fabs(value);
    // The size is judged before rounding: 123.4 prints as 123, 12.34 as 12.3, 0.05 as 0.050, and
    // 99.96 as 100.0. Zero gets two decimals.
    const int decimals = size >= 100 ? 0 : size >= 10 ? 1 : size >= 0.1 || size == 0 ? 2 : 3;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

void Report::add(const std::string& figure, const std::string& program, double sample) {
    add(figure, program, std::vector<double>{sample});
}

void Report::add(const std::string& figure, const std::string& program,
                 const std::vector<double>& samples) {
    if (std::find(figures_.begin(), figures_.end(), figure) == figures_.end()) {
        figures_.push_back(figure);
    }
    auto& into = samples_[figure][program];
    into.insert(into.end(), samples.begin(), samples.end());
}

void Report::print(std::ostream& out, const std::string& reference) const {
    out << "| figure | program | n | median | p95 | min | max | " << reference << " ÷ program |\n"
        << "|---|---|--:|--:|--:|--:|--:|--:|\n";
    for (const auto& figure : figures_) {
        const auto& byProgram = samples_.at(figure);
        const auto withP95 = withP95_.contains(figure);
        const auto referenceSamples = byProgram.find(reference);
        // NaN marks a figure the reference program has no samples for; its rows then show "-" as
        // the ratio, as do rows whose own median is 0, which can't be divided by. Medians of 20
        // for the reference and 40 for the program give 0.50.
        const double referenceMedian = referenceSamples == byProgram.end()
                                           ? std::nan("")
                                           : summarize(referenceSamples->second).median;
        for (const auto& program : programs_) {
            const auto found = byProgram.find(program);
            if (found == byProgram.end()) continue;
            const Summary s = summarize(found->second);
            const bool ratioMeaningful = !std::isnan(referenceMedian) && s.median != 0;
            out << "| " << figure << " | " << program << " | " << s.samples << " | "
                << format(s.median) << " | " << (withP95 ? format(s.p95) : "") << " | "
                << format(s.min) << " | " << format(s.max) << " | "
                << (ratioMeaningful ? format(referenceMedian / s.median) : "-") << " |\n";
        }
    }
}

}  // namespace bench
