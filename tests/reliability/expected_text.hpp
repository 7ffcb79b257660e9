// What a receiver must have got from a run of clicks: the texts of the clicks in order, some of
// them optional (clicks whose outcome the input left open), matched against what arrived.
#pragma once

#include <string>
#include <vector>

namespace tovik::reliability {

class ExpectedText {
public:
    void expect(const std::string& text) { segments_.push_back({text, false}); }
    void allow(const std::string& text) { segments_.push_back({text, true}); }

    // Empty when the arrived text is exactly the expected texts in order, each optional one
    // present or absent as a whole; else what went wrong first.
    [[nodiscard]] std::string mismatch(const std::string& arrived) const;

    [[nodiscard]] std::size_t segments() const { return segments_.size(); }

private:
    struct Segment {
        std::string text;
        bool optional;
    };
    std::vector<Segment> segments_;
};

}  // namespace tovik::reliability
