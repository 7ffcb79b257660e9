#include "keys/key_dispatch.hpp"

#include "keys/keystrokes.hpp"

namespace tovik {

void clickKey(User32& user32, KeyGroup group, std::int16_t index) {
    const KeyRow* row = findKey(group, index);
    if (row == nullptr) return;
    for (const Step& step : row->sequence()) {
        switch (step.kind) {
            case StepKind::Tap: tap(user32, step.key); break;
            case StepKind::ShiftedTap: shiftedTap(user32, step.key); break;
            case StepKind::BracketPair: 括号(user32); break;
        }
    }
}

}  // namespace tovik
