// What the window tells the window manager about itself: name, class, look, stacking, focus,
// placement and icon, as ICCCM and EWMH properties.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/x11/window/atoms.hpp"
#include "toolkit/geometry.hpp"

namespace tovik::x11 {

inline constexpr const char* kResourceName = "tovik";
inline constexpr const char* kResourceClass = "Tovik";

// WM_NAME, _NET_WM_NAME, WM_CLASS, WM_CLIENT_MACHINE, _NET_WM_PID.
void setIdentity(Display* display, const Atoms& atoms, Window window, std::string_view caption);

// No frame and no title bar: _MOTIF_WM_HINTS without decorations; and no shadow drawn by a
// compositing window manager: _GTK_FRAME_EXTENTS of nothing (mutter draws none around a window
// that says it draws its own frame).
void setBorderless(Display* display, const Atoms& atoms, Window window);

// A utility window: kept out of the taskbar and pager, and never given the focus for showing.
void setUtilityType(Display* display, const Atoms& atoms, Window window);

// _NET_WM_STATE as a property: what a window manager reads when it maps the window.
void setStateProperty(Display* display, const Atoms& atoms, Window window,
                      std::span<const Atom> states);

// Asks the window manager to add a state to a mapped window.
void addState(Display* display, const Atoms& atoms, Window window, Atom state);

// How a window refuses the keyboard focus: the input hint False in WM_HINTS, and maybe
// WM_TAKE_FOCUS in WM_PROTOCOLS with the message ignored. i3 gives the focus on a click to a
// window with the input hint False unless it lists the protocol (then it only sends the
// message); sway's Xwayland gives the focus to a window that lists it.
enum class FocusRefusal : std::uint8_t { HintOnly, HintAndTakeFocus };

// WM_HINTS and WM_PROTOCOLS: whether the window manager may give the window the keyboard focus.
void setAcceptsFocus(Display* display, const Atoms& atoms, Window window, bool accepts,
                     FocusRefusal refusal);

// WM_NORMAL_HINTS: a fixed size at a position the window manager must keep.
void setPlacement(Display* display, Window window, Point topLeft, int width, int height);

// _NET_WM_ICON: images as width, height, then ARGB pixels row by row.
void setIcon(Display* display, const Atoms& atoms, Window window,
             const std::vector<unsigned long>& images);

}  // namespace tovik::x11
