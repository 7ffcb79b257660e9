/*
 * Starts a session bus and a persistent wineserver in the work directory where they are installed,
 * and shuts the wineserver down again in the destructor.
 */
#include "session_services.hpp"

#include <filesystem>
#include <thread>

#include "clock.hpp"

namespace bench {

namespace {

// Looks every 10 ms and gives up once the deadline has passed.
bool appears(const std::string& path, double withinMs) {
    const double deadline = nowMs() + withinMs;
    while (!std::filesystem::exists(path)) {
        if (nowMs() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

SessionServices::SessionServices(const std::string& workDir, bool withWine,
                                 std::vector<std::string>& environment) {
    const std::string log = workDir + "/logs/services.log";
    if (!findOnPath("dbus-daemon").empty()) {
        const std::string socket = workDir + "/bus";
        // A socket file left by an earlier run would make appears() succeed before the new daemon
        // listens.
        std::filesystem::remove(socket);
        bus_ = std::make_unique<Child>(Command{
            {"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + socket}, {}, log});
        if (appears(socket, 5000)) {
            environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket);
        }
    }
    if (withWine && !findOnPath("wineserver").empty()) {
        // Kept as a member because the destructor's "wineserver -k" must name the same prefix to
        // reach this server.
        wineEnvironment_ = {"WINEPREFIX=" + workDir + "/wineprefix", "WINEDEBUG=-all"};
        wineserver_ =
            std::make_unique<Child>(Command{{"wineserver", "-f", "-p"}, wineEnvironment_, log});
    }
}

SessionServices::~SessionServices() {
    if (wineserver_ != nullptr) {
        // Ends the Windows programs' system processes too, which belong to no group of ours.
        Child kill(Command{{"wineserver", "-k"}, wineEnvironment_, "/dev/null"});
        // The wait is bounded, so a kill command that hangs delays the shutdown by about 10 s at
        // most.
        const double deadline = nowMs() + 10000;
        while (!kill.exited() && nowMs() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        wineserver_->stop();
    }
}

}  // namespace bench
