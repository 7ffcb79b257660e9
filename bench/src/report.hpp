// The one table a run prints: every figure of every keyboard, with its spread and its ratio
// to Tovik's.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

class Report {
public:
    explicit Report(std::vector<std::string> programs) : programs_(std::move(programs)) {}

    // Samples of one figure of one program; the figure's rows keep the order figures came in.
    void add(const std::string& figure, const std::string& program, double sample);
    void add(const std::string& figure, const std::string& program,
             const std::vector<double>& samples);
    void showPercentile(const std::string& figure) { withP95_[figure] = true; }

    // A Markdown table; the ratio is Tovik's median divided by the program's (below 1: Tovik
    // needs less).
    void print(std::ostream& out, const std::string& reference) const;

private:
    std::vector<std::string> programs_;
    std::vector<std::string> figures_;
    std::map<std::string, std::map<std::string, std::vector<double>>> samples_;
    std::map<std::string, bool> withP95_;
};

}  // namespace bench
