/*
 * Matches the arrived text by tracking every offset reachable after each segment, so an optional
 * text that also begins the next one causes no false mismatch.
 */
#include "expected_text.hpp"

#include <set>

namespace tovik::reliability {

std::string ExpectedText::mismatch(const std::string& arrived) const {
    // Every offset into the arrived text that the segments so far can end at.
    std::set<std::size_t> ends{0};
    // With optional "1", then required "12", and "12" arrived, the offsets go {0}, {0, 1}, {2}; 2
    // is the full length, so it matches.
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        std::set<std::size_t> next = s.optional ? ends : std::set<std::size_t>{};
        for (const std::size_t at : ends) {
            if (arrived.compare(at, s.text.size(), s.text) == 0) next.insert(at + s.text.size());
        }
        // Only a required segment can end up here: an optional one keeps the earlier offsets.
        if (next.empty()) {
            const std::size_t from = *ends.rbegin();
            return "click " + std::to_string(i) + " should have typed \"" + s.text +
                   "\"; from offset " + std::to_string(from) + " the receiver got \"" +
                   arrived.substr(from, s.text.size() + 40) + "\"";
        }
        ends = std::move(next);
    }
    if (ends.contains(arrived.size())) return {};
    return "after every click the receiver got more: \"" + arrived.substr(*ends.rbegin(), 80) +
           "\"";
}

}  // namespace tovik::reliability
