// Services some keyboards need that are no part of any of them, so nobody's figures carry
// them: a session bus (onboard will not start without one) and a lasting wineserver (so the
// Windows program starts the way it does on a desktop where Wine is already up).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "process.hpp"

namespace bench {

class SessionServices {
public:
    // Starts what is installed; `environment` gains what programs need to find them.
    SessionServices(const std::string& workDir, bool withWine,
                    std::vector<std::string>& environment);
    ~SessionServices();
    SessionServices(const SessionServices&) = delete;
    SessionServices& operator=(const SessionServices&) = delete;

private:
    std::unique_ptr<Child> bus_;
    std::unique_ptr<Child> wineserver_;
    std::vector<std::string> wineEnvironment_;
};

}  // namespace bench
