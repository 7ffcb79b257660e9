#include "toolkit/own_move.hpp"

namespace tovik {

void OwnMove::begin(Point pointer, Point window) {
    active_ = true;
    startPointer_ = pointer;
    startWindow_ = window;
    window_ = window;
}

OwnMove::Step OwnMove::moved(Point pointer, bool leftButtonDown) {
    if (!active_) return Step::NotDragging;
    if (!leftButtonDown) {
        active_ = false;
        return Step::Ended;
    }
    // From where the drag began, not step by step: a move held back at an edge is made up
    // for once the pointer comes back.
    const Point wanted{startWindow_.x + pointer.x - startPointer_.x,
                       startWindow_.y + pointer.y - startPointer_.y};
    const Point place = events_ != nullptr ? events_->dragPlace(window_, wanted) : wanted;
    if (place == window_) return Step::Moved;
    window_ = place;
    formWindow_.moveTo(place);
    return Step::Moved;
}

}  // namespace tovik
