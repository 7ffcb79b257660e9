/*
 * Starts a program as the leader of a new process group, collects its exit status and ends the
 * whole group. The child's pid doubles as the group's id, which is why stop() can signal -pid_ and
 * ask groupMembers about pid_. reaped_ records that the leader's status has been collected, so it
 * isn't waited for twice. findOnPath is independent of the class.
 */
#include "process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "clock.hpp"
#include "proc_stats.hpp"

extern char** environ;

namespace bench {

namespace {

// Names are compared up to the '='. An inherited entry that is also in the added list is dropped,
// so the child doesn't see the same variable twice with two values.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& added) {
    std::vector<std::string> merged;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& a : added) replaced |= a.substr(0, a.find('=')) == name;
        if (!replaced) merged.push_back(std::move(entry));
    }
    merged.insert(merged.end(), added.begin(), added.end());
    return merged;
}

// The result points into the given strings and ends with the null that exec needs, so the strings
// must stay alive and unchanged until the spawn is done.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

Child::Child(const Command& command) {
    std::vector<std::string> argv = command.argv;
    std::vector<std::string> env = mergedEnvironment(command.env);
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(env);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's own pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, command.log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // File actions run in the order added, so stderr is joined to the log only after stdout has
    // been opened on it.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const int rc = posix_spawnp(&pid_, argv[0].c_str(), &files, &attributes, argvPointers.data(),
                                envPointers.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // posix_spawnp returns the error number itself. Throwing from the constructor also keeps the
    // destructor, and so stop(), from running with a pid_ that was never set.
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
}

bool Child::exited() {
    if (reaped_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        status_ = status;
    }
    return reaped_;
}

void Child::stop() {
    // A repeated call, such as the destructor's after an explicit stop(), normally ends here and
    // signals nobody.
    if (reaped_ && groupMembers(pid_).empty()) return;
    // The group outlives its leader when the leader has children of its own; while any member
    // lives the group's id cannot be handed to anyone else.
    kill(-pid_, SIGTERM);
    const double deadline = nowMs() + 3000;
    while (nowMs() < deadline && !(exited() && groupMembers(pid_).empty())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!exited() || !groupMembers(pid_).empty()) kill(-pid_, SIGKILL);
    // Only the leader is this process's own child, so it is the only one waited for here.
    if (!reaped_) {
        waitpid(pid_, &status_, 0);
        reaped_ = true;
    }
}

std::string findOnPath(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return access(program.c_str(), X_OK) == 0 ? program : std::string{};
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The <= lets the last directory be tried: in "/usr/bin:/bin" the pieces end at 8 and 13, and
    // start then becomes 14, past the size of 13.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        struct stat st {};
        // Directories can pass the X_OK test too, so the candidate must also be a regular file.
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace bench
