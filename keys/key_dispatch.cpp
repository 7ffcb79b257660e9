#include "keys/key_dispatch.hpp"

#include "keys/keystrokes.hpp"

namespace tovik {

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

}  // namespace tovik
