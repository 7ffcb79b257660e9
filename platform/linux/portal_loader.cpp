/*
 * Finds a shared object by the running executable's own path, loads it and calls its exported
 * function to get the route. Places are tried in order and the first that exists decides: if it
 * does not load or lacks the export, later places are not tried. Each of those failures leaves one
 * line on stderr.
 */
#include "platform/linux/portal_loader.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "platform/linux/portal_module.hpp"

namespace tovik::desktop {
namespace {

constexpr const char* kFallback = "key events reach only X11 applications";

std::string runningProgram() {
    // readlink adds no terminating null, so the returned length bounds the string; a failure gives
    // an empty path, and that gives no places.
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : "";
}

}  // namespace

std::vector<std::string> portalModulePlaces(std::string_view programPath) {
    const auto slash = programPath.rfind('/');
    if (programPath.empty() || programPath.front() != '/' || slash == std::string_view::npos)
        return {};
    // The slash stays: "/usr/bin/x" gives "/usr/bin/", so the second place is
    // "/usr/bin/tovik-portal.so".
    const std::string folder(programPath.substr(0, slash + 1));
    return {folder + TOVIK_PORTAL_MODULE_FROM_BINDIR + "/" + kPortalModuleName,
            folder + kPortalModuleName};
}

std::unique_ptr<KeyboardRoute> loadPortalRoute(const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        if (access(place.c_str(), F_OK) != 0) continue;
        // Never closed: the route's code is the module's for as long as the program runs.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        // With RTLD_NOW an unresolved symbol fails here, not at a later call.
        if (module == nullptr) {
            std::fprintf(stderr, "tovik: the desktop portal's module does not load (%s): %s\n",
                         dlerror(), kFallback);
            return nullptr;
        }
        const auto open = reinterpret_cast<OpenPortalRoute>(dlsym(module, kOpenPortalRoute));
        if (open == nullptr) {
            std::fprintf(stderr, "tovik: %s is not the desktop portal's module: %s\n",
                         place.c_str(), kFallback);
            return nullptr;
        }
        // Takes over the pointer the module released; null passes through without a message.
        return std::unique_ptr<KeyboardRoute>(open());
    }
    std::fprintf(stderr, "tovik: the desktop portal's module is missing (%s): %s\n",
                 places.empty() ? "the program's folder is unknown" : places.front().c_str(),
                 kFallback);
    return nullptr;
}

std::unique_ptr<KeyboardRoute> loadPortalRoute() {
    return loadPortalRoute(portalModulePlaces(runningProgram()));
}

}  // namespace tovik::desktop
