#include "window/keypad_window.hpp"

#include "keys/key_dispatch.hpp"
#include "window/design.hpp"
#include "window/drag_and_close.hpp"
#include "window/hover.hpp"
#include "window/load_step.hpp"
#include "window/reachable.hpp"

namespace tovik {

KeypadWindow::KeypadWindow(Form& form, User32& user32, Services& services)
    : form_(form),
      user32_(user32),
      services_(services),
      roles_(form.controls().size()),
      closeLabel_(*form.find("Label6")),
      closeShape_(*form.find("Shape1")),
      clockLabel_(*form.find("Label5")) {
    for (const KeyGroup group : kKeyGroups) {
        auto& ids = keys_[static_cast<std::size_t>(group)];
        for (std::size_t i = 0; i < keyTable(group).size(); ++i) {
            const ControlId id = *form.find(groupName(group), static_cast<int>(i));
            ids.push_back(id);
            roles_[id] = {Role::Key, group, static_cast<std::int16_t>(i)};
        }
        roles_[*form.find(panelOf(group))] = {Role::Panel, group, -1};
    }
    roles_[closeLabel_] = {Role::CloseKey};
}

void KeypadWindow::load() { runLoadStep(form_, user32_, services_); }

void KeypadWindow::windowMouseMove() { renewTopmost(form_, user32_); }

void KeypadWindow::mouseMove(ControlId control) {
    const ControlRole& r = roles_[control];
    if (r.role == Role::Key) highlightKey(form_, keysOf(r.group), r.index);
    if (r.role == Role::Panel) clearGroup(form_, keysOf(r.group));
}

void KeypadWindow::mouseDown(ControlId control, MouseButton button) {
    const ControlRole& r = roles_[control];
    if (r.role == Role::Panel) panelPressed(form_, user32_, button);
    if (r.role == Role::CloseKey) closeKeyPressed(form_, closeLabel_, closeShape_);
}

void KeypadWindow::click(ControlId control) {
    const ControlRole& r = roles_[control];
    if (r.role == Role::Key) clickKey(user32_, r.group, r.index);
    if (r.role == Role::CloseKey) services_.endProgram();
}

void KeypadWindow::tick() { clock_.tick(form_, clockLabel_, services_); }

void KeypadWindow::screensChanged(Point windowAt) {
    if (!reachable(form_, windowAt, services_.monitors())) {
        placeAtStart(form_, services_.primaryMonitor());
    }
}

Point KeypadWindow::dragPlace(Point from, Point wanted) {
    return keepReachable(form_, from, wanted, services_.monitors());
}

}  // namespace tovik
