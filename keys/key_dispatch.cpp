/*
 * Plays a key's table row on a Keyboard. clickKey finds the row, sends its steps in order and
 * flushes once after the last. everyTypedCharacter clicks every key of every group on a keyboard
 * that only collects text, so its result follows the tables and needs no list of its own.
 */
#include "keys/key_dispatch.hpp"

#include <algorithm>

#include "keys/keystrokes.hpp"

namespace tovik {
namespace {

// Gathers what the keystrokes are meant to type, and sends nothing.
class TextGatherer final : public Keyboard {
public:
    // Grows from click to click, since flush leaves it alone; one gatherer can therefore collect
    // the whole keypad.
    std::string text;
    void type(const Keystroke& keystroke) override { text += keystroke.text; }
    void press(VirtualKey) override {}
    void release(VirtualKey) override {}
    void flush() override {}
};

}  // namespace

void clickKey(Keyboard& keyboard, KeyGroup group, std::int16_t index) {
    const KeyRow* row = findKey(group, index);
    if (row == nullptr) return;
    for (const Step& step : row->sequence()) {
        switch (step.kind) {
            case StepKind::Tap: tap(keyboard, step.key); break;
            case StepKind::ShiftedTap: shiftedTap(keyboard, step.key); break;
            case StepKind::BracketPair: 括号(keyboard); break;
        }
    }
    keyboard.flush();
}

std::string everyTypedCharacter() {
    TextGatherer gatherer;
    for (const KeyGroup group : kKeyGroups) {
        for (std::size_t index = 0; index < keyTable(group).size(); ++index) {
            clickKey(gatherer, group, static_cast<std::int16_t>(index));
        }
    }
    // unique removes only neighbouring repeats, so the sort has to come first: "()(" becomes "(()"
    // and then "()".
    std::sort(gatherer.text.begin(), gatherer.text.end());
    gatherer.text.erase(std::unique(gatherer.text.begin(), gatherer.text.end()),
                        gatherer.text.end());
    return gatherer.text;
}

}  // namespace tovik
