// What a backend is given to run: one window built from a design, the handlers its events go
// to, and their timer. The program's own code makes it; the backend knows nothing else of it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "toolkit/events.hpp"
#include "toolkit/form.hpp"
#include "toolkit/keyboard.hpp"
#include "toolkit/services.hpp"
#include "toolkit/window_host.hpp"

namespace tovik {

class WindowProgram {
public:
    virtual ~WindowProgram() = default;
    [[nodiscard]] virtual const WindowDesign& design() const = 0;
    // How often the handlers' tick runs.
    [[nodiscard]] virtual std::chrono::milliseconds tickInterval() const = 0;
    // Where the window's top-left opens, in screen pixels, laid out as form is: a backend that
    // can creates the window there, so it is shown in place from its first frame.
    [[nodiscard]] virtual Point openingPlace(const Form& form, Services& services) const = 0;
    // Every character the handlers may type, once each: a backend that must give characters
    // keys of their own (a layout that has none for them) can give them all before the first
    // click.
    [[nodiscard]] virtual std::string typedCharacters() const = 0;
    // The handlers of form's events, acting through what the backend provides; made once the
    // backend has all of it, they live as long as the window.
    [[nodiscard]] virtual std::unique_ptr<FormEvents> handlers(Form& form, Keyboard& keyboard,
                                                               WindowHost& host,
                                                               Services& services) const = 0;
};

}  // namespace tovik
