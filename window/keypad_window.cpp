/*
 * Routes the form's events through a table built once in the constructor, which gives each control
 * id its role, group and key index. Mouse handlers look up the control and act on its role, so a
 * new kind of control needs an entry there and a branch in each handler concerned. Placement and
 * the clock bypass the table.
 */
#include "window/keypad_window.hpp"

#include "keys/key_dispatch.hpp"
#include "window/design.hpp"
#include "window/drag_and_close.hpp"
#include "window/hover.hpp"
#include "window/load_step.hpp"
#include "window/reachable.hpp"

namespace tovik {

KeypadWindow::KeypadWindow(Form& form, Keyboard& keyboard, WindowHost& host, Services& services)
    : form_(form),
      keyboard_(keyboard),
      host_(host),
      services_(services),
      roles_(form.controls().size()) {
    // Ids index roles_ directly, so a form with fewer controls than the design would be written
    // past its end. Entries not set here stay Inert, the close key's backdrop among them.
    for (const KeyGroup group : kKeyGroups) {
        const auto keys = keypad_controls::keys(group);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            roles_[keys[i]] = {Role::Key, group, static_cast<std::int16_t>(i)};
        }
        roles_[keypad_controls::panel(group)] = {Role::Panel, group, -1};
    }
    roles_[keypad_controls::closeKey()] = {Role::CloseKey};
}

void KeypadWindow::load() { runLoadStep(form_, host_, services_); }

void KeypadWindow::windowMouseMove() { host_.stayOnTop(); }

void KeypadWindow::mouseMove(ControlId control) {
    const ControlRole& r = roles_[control];
    if (r.role == Role::Key) highlightKey(form_, keypad_controls::keys(r.group), r.index);
    if (r.role == Role::Panel) clearGroup(form_, keypad_controls::keys(r.group));
}

// A press only recolours the close key; the program ends in click().
void KeypadWindow::mouseDown(ControlId control, MouseButton button) {
    const ControlRole& r = roles_[control];
    if (r.role == Role::Panel) panelPressed(host_, button);
    if (r.role == Role::CloseKey) {
        closeKeyPressed(form_, keypad_controls::closeKey(), keypad_controls::closeBackdrop());
    }
}

void KeypadWindow::click(ControlId control) {
    const ControlRole& r = roles_[control];
    if (r.role == Role::Key) clickKey(keyboard_, r.group, r.index);
    if (r.role == Role::CloseKey) services_.endProgram();
}

void KeypadWindow::tick() { clock_.tick(form_, keypad_controls::clock(), services_); }

// A window that can still be grabbed stays where it is.
void KeypadWindow::screensChanged(Point windowAt) {
    if (!reachable(form_, windowAt, services_.monitors())) {
        placeAtStart(form_, services_.primaryMonitor());
    }
}

Point KeypadWindow::dragPlace(Point from, Point wanted) {
    return keepReachable(form_, from, wanted, services_.monitors());
}

}  // namespace tovik
