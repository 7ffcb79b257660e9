/*
 * Holds the keypad's rows as compile-time constants and answers lookups over them. Small builders
 * turn a caption and what it types into a row; keyTable selects a group's array and findKey checks
 * an index against it. A key's index is simply its place in its array, so inserting or reordering
 * rows changes which key an index means. The spans and pointers given out refer to these constants
 * and stay valid for the whole run.
 */
#include "keys/key_tables.hpp"

#include <initializer_list>

namespace tovik {
namespace {

constexpr Step tapOf(VirtualKey key) { return {StepKind::Tap, key}; }
constexpr Step shiftedTapOf(VirtualKey key) { return {StepKind::ShiftedTap, key}; }

// The row keeps only a view of the caption, so the characters must outlive it; the tables pass
// string literals.
constexpr KeyRow key(std::string_view caption, Step step) {
    KeyRow row{caption};
    row.steps[0] = step;
    row.length = 1;
    return row;
}

// A worksheet function: its letters (and keypad digits) as plain taps, then "()".
// Letters never get Shift: the receiver's Caps Lock decides their case.
constexpr KeyRow function(std::string_view caption, std::string_view typed) {
    // Each character takes one step and the brackets one more, so at most kMaxSteps - 1 = 7
    // characters fit. "AVERAGE" fills all eight steps; a longer name would index past the array
    // while the constant is evaluated, which does not compile.
    KeyRow row{caption};
    for (const char c : typed) {
        // "LOG10" becomes three letter taps and the keypad taps 1 and 0, giving length 6 once the
        // brackets are added.
        row.steps[row.length++] = tapOf(c >= '0' && c <= '9' ? vk::numpad(c) : vk::letter(c));
    }
    // The 0 only fills the key field, which a bracket pair does not read.
    row.steps[row.length++] = {StepKind::BracketPair, 0};
    return row;
}

// Label1.
constexpr std::array kFunctions{
    key("^", shiftedTapOf(vk::Digit6)),
    function("Sqrt", "SQRT"),
    function("Sum", "SUM"),
    function("PI", "PI"),
    function("Abs", "ABS"),
    function("Max", "MAX"),
    function("Mod", "MOD"),
    function("Min", "MIN"),
    function("Ini", "INT"),  // its caption is not what it types
    function("Avrg", "AVERAGE"),
    key("(", shiftedTapOf(vk::Digit9)),
    key(")", shiftedTapOf(vk::Digit0)),
};

// Label2. Digits go out as keypad codes; minus, slash and equals as main-keyboard codes.
constexpr std::array kDigits{
    key("1", tapOf(vk::Numpad1)),  key("2", tapOf(vk::Numpad2)),  key("3", tapOf(vk::Numpad3)),
    key("4", tapOf(vk::Numpad4)),  key("5", tapOf(vk::Numpad5)),  key("6", tapOf(vk::Numpad6)),
    key("7", tapOf(vk::Numpad7)),  key("8", tapOf(vk::Numpad8)),  key("9", tapOf(vk::Numpad9)),
    key("0", tapOf(vk::Numpad0)),  key("*", tapOf(vk::Multiply)), key("+", tapOf(vk::Add)),
    key("-", tapOf(vk::OemMinus)), key("/", tapOf(vk::Oem2)),     key(".", tapOf(vk::Decimal)),
    key("=", tapOf(vk::OemPlus)),
};

// Label3.
constexpr std::array kTrigonometry{
    function("Sin", "SIN"),         function("Cos", "COS"),         function("Tan", "TAN"),
    function("Ln", "LN"),           function("Degrees", "DEGREES"), function("ASin", "ASIN"),
    function("ACos", "ACOS"),       function("ATan", "ATAN"),       function("Log", "LOG"),
    function("Radians", "RADIANS"), function("ASinH", "ASINH"),     function("ACosH", "ACOSH"),
    function("ATanH", "ATANH"),     function("Log10", "LOG10"),
};

// Label4.
constexpr std::array kEditing{
    key("Enter", tapOf(vk::Return)),
    key("←", tapOf(vk::Back)),
};

}  // namespace

// groupNamed compares against these strings, so they must stay distinct or the later group could
// not be found by name.
std::string_view groupName(KeyGroup group) {
    switch (group) {
        case KeyGroup::Functions: return "Label1";
        case KeyGroup::Digits: return "Label2";
        case KeyGroup::Trigonometry: return "Label3";
        case KeyGroup::Editing: return "Label4";
    }
    return {};
}

// Inverts groupName by trying each group, which keeps the names in one place. The match is exact:
// "label1" and the empty string both give nullopt.
std::optional<KeyGroup> groupNamed(std::string_view name) {
    for (const KeyGroup group : kKeyGroups) {
        if (groupName(group) == name) return group;
    }
    return std::nullopt;
}

// The arrays have different lengths and so different types; the span gives callers one type for
// all of them.
std::span<const KeyRow> keyTable(KeyGroup group) {
    switch (group) {
        case KeyGroup::Functions: return kFunctions;
        case KeyGroup::Digits: return kDigits;
        case KeyGroup::Trigonometry: return kTrigonometry;
        case KeyGroup::Editing: return kEditing;
    }
    // A value outside the enumerators gets an empty table, in which findKey finds no row.
    return {};
}

const KeyRow* findKey(KeyGroup group, int index) {
    const auto rows = keyTable(group);
    // Valid indexes run from 0 to one less than the row count: among the digits 15 is "=", while
    // 16 and -1 give null.
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(index)];
}

}  // namespace tovik
