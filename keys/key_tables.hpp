// What every key of the keypad types: the four key groups as constant data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "toolkit/virtual_keys.hpp"

namespace tovik {

// The four key groups; each is an indexed label array of the design, named by groupName.
enum class KeyGroup : std::uint8_t {
    Functions,     // Label1: caret, worksheet functions, brackets
    Digits,        // Label2: digits, operators, point and equals
    Trigonometry,  // Label3: trigonometric and logarithmic functions
    Editing,       // Label4: Enter and Backspace
};

inline constexpr std::array<KeyGroup, 4> kKeyGroups{KeyGroup::Functions, KeyGroup::Digits,
                                                    KeyGroup::Trigonometry, KeyGroup::Editing};

// The design's name of the group's label array: "Label1" ... "Label4".
std::string_view groupName(KeyGroup group);
std::optional<KeyGroup> groupNamed(std::string_view name);

// One step of a key's sequence, in the three operations of keys/keystrokes.hpp.
enum class StepKind : std::uint8_t { Tap, ShiftedTap, BracketPair };

struct Step {
    StepKind kind;
    VirtualKey key;  // unused for BracketPair
};

inline constexpr std::size_t kMaxSteps = 8;  // "Avrg", "Degrees", "Radians": 7 letters + "()"

struct KeyRow {
    std::string_view caption;
    std::array<Step, kMaxSteps> steps{};
    std::size_t length = 0;

    [[nodiscard]] constexpr std::span<const Step> sequence() const {
        return {steps.data(), length};
    }
};

// The rows of a group, indexed from 0.
std::span<const KeyRow> keyTable(KeyGroup group);

// The row of a key, or nothing for an index without a row.
const KeyRow* findKey(KeyGroup group, int index);

}  // namespace tovik
