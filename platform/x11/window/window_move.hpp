// Moving the window by a press on a panel's background: the window manager's interactive move
// where one offers it and ends it on the move's cancel, the program's own move elsewhere
// (window_manager.hpp).
#pragma once

#include <X11/Xlib.h>

#include "platform/x11/window/atoms.hpp"
#include "platform/x11/window/native_window.hpp"
#include "toolkit/own_move.hpp"

namespace tovik::x11 {

class WindowMove {
public:
    WindowMove(const Atoms& atoms, NativeWindow& window)
        : atoms_(atoms), window_(window), drag_(window) {}
    void attach(FormEvents& events) { drag_.attach(events); }

    // The left button went down at pointer (screen pixels) and the window is to follow it.
    void start(Point pointer);

    // A new press: a move the window manager never took up is over.
    void pressed() {
        mode_ = Mode::Idle;
        drag_.end();
    }
    // true: the program's own move took the motion. A motion without the left button ends it:
    // the release went elsewhere.
    bool moved(Point pointer, bool leftButtonDown);
    // true: the release ended a move, and nothing else is to see it.
    bool released();

private:
    enum class Mode : std::uint8_t { Idle, ByWindowManager, ByProgram };

    [[nodiscard]] bool windowManagerMoves() const;
    void sendMoveResize(Point pointer, long action);
    // Asked of the server: the button's state now, not when the event being handled was sent.
    [[nodiscard]] bool leftButtonDown() const;

    const Atoms& atoms_;
    NativeWindow& window_;
    Mode mode_ = Mode::Idle;
    OwnMove drag_;
    Point startPointer_{0, 0};
};

}  // namespace tovik::x11
