// A program under test, started in a process group of its own so that it and whatever it
// starts are stopped together, by that group's id.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

struct Command {
    std::vector<std::string> argv;
    std::vector<std::string> env;   // NAME=value, added to (or replacing in) this environment
    std::string log = "/dev/null";  // the program's output goes here, appended
};

class Child {
public:
    explicit Child(const Command& command);  // throws std::runtime_error if it cannot start
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    [[nodiscard]] pid_t pid() const { return pid_; }
    [[nodiscard]] bool exited();  // reaps it if it has
    [[nodiscard]] int exitStatus() const { return status_; }
    // SIGTERM to the group, SIGKILL to what is left after a grace period.
    void stop();

private:
    pid_t pid_;
    bool reaped_ = false;
    int status_ = 0;
};

// Where a program named on a command line is found on PATH; empty if nowhere.
std::string findOnPath(const std::string& program);

}  // namespace bench
