// Loads the portal module (portal_module.hpp) from where the program itself lies, never from
// the current folder or a path the environment names: where it is installed beside the program
// (bin/ and lib/tovik/ under one prefix), else in the build tree beside the program.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/keyboard_route.hpp"

namespace tovik::desktop {

// Where to look for the module, in order, for the program at programPath (an absolute path).
std::vector<std::string> portalModulePlaces(std::string_view programPath);

// The route from the first of places that exists; nothing where there is no session bus, and
// nothing with one line on stderr where no place holds a module that loads and opens it.
std::unique_ptr<KeyboardRoute> loadPortalRoute(const std::vector<std::string>& places);

// The same, from the places of the running program.
std::unique_ptr<KeyboardRoute> loadPortalRoute();

}  // namespace tovik::desktop
