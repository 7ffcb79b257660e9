/*
 * Reads process figures from the text files under /proc and adds them up over a process group.
 * groupMembers finds the processes afresh for each sample, and sampleCpu and sampleMemory then
 * visit each one's files. Processes may end between those steps, so a file that cannot be read
 * counts as empty text and its values as 0. executableOf looks at a single process instead.
 */
#include "proc_stats.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace bench {

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fields of /proc/PID/stat after the command name, which may itself hold spaces and ')'.
std::vector<std::string> statFields(const fs::path& statPath) {
    const std::string text = readFile(statPath);
    // The last ')' ends the name: in "7 (a) b) S 1 7" the fields after it are S, 1 and 7, where
    // the first ')' would have shifted them all.
    const std::size_t close = text.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos) return fields;
    std::istringstream rest(text.substr(close + 1));
    for (std::string f; rest >> f;) fields.push_back(f);
    return fields;  // [0] state, [1] ppid, [2] pgrp, ...
}

// Finds the first "key:" and lets atoll skip the blanks and stop at the unit, so "Rss:    2048 kB"
// gives 2048. A missing key gives 0.
long long statusValue(const std::string& status, const std::string& key) {
    const std::size_t at = status.find(key + ":");
    if (at == std::string::npos) return 0;
    return std::atoll(status.c_str() + at + key.size() + 1);
}

// A file that is gone gives 0, so a mapped library since deleted still counts in sharedObjects but
// adds nothing to sharedObjectsMb.
double sizeMbOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<double>(st.st_size) / (1024.0 * 1024.0) : 0;
}

}  // namespace

std::vector<pid_t> groupMembers(pid_t pgid) {
    std::vector<pid_t> members;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto fields = statFields(entry.path() / "stat");
        if (fields.size() < 3 || fields[0] == "Z") continue;
        if (std::atoi(fields[2].c_str()) == pgid) members.push_back(std::atoi(name.c_str()));
    }
    return members;
}

CpuSample sampleCpu(pid_t pgid) {
    CpuSample sample;
    for (pid_t pid : groupMembers(pgid)) {
        std::error_code ec;
        const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
        for (const auto& task : fs::directory_iterator(tasks, ec)) {
            std::istringstream schedstat(readFile(task.path() / "schedstat"));
            long long runNs = 0;
            schedstat >> runNs;
            // The first number in schedstat is the time on a CPU in nanoseconds: 2500000 becomes
            // 2.5 ms.
            sample.cpuMs += static_cast<double>(runNs) / 1e6;
            const std::string status = readFile(task.path() / "status");
            // This key is also the tail of "nonvoluntary_ctxt_switches"; the search gets the right
            // line because the kernel writes the voluntary count first.
            sample.wakeups += statusValue(status, "voluntary_ctxt_switches");
            sample.preemptions += statusValue(status, "nonvoluntary_ctxt_switches");
        }
    }
    return sample;
}

MemorySample sampleMemory(pid_t pgid) {
    MemorySample sample;
    for (pid_t pid : groupMembers(pgid)) {
        const std::string rollup =
            readFile(fs::path("/proc") / std::to_string(pid) / "smaps_rollup");
        // The kernel gives kB. Pages shared within the group count in full for each process here,
        // while Pss splits them among their users, so its sum doesn't count them twice.
        sample.rssMb += static_cast<double>(statusValue(rollup, "Rss")) / 1024.0;
        sample.pssMb += static_cast<double>(statusValue(rollup, "Pss")) / 1024.0;
    }
    return sample;
}

ExecutableInfo executableOf(pid_t pid) {
    ExecutableInfo info;
    const fs::path proc = fs::path("/proc") / std::to_string(pid);
    std::error_code ec;
    info.path = fs::read_symlink(proc / "exe", ec).string();
    info.sizeKb = sizeMbOf(info.path) * 1024.0;
    std::set<std::string> libraries;
    std::istringstream maps(readFile(proc / "maps"));
    for (std::string line; std::getline(maps, line);) {
        // The path is the last column of a maps line, so the first '/' starts it; anonymous memory
        // and entries such as [heap] have none. A library is mapped in several pieces, which the
        // set folds into one.
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos && path != info.path) libraries.insert(path);
    }
    info.sharedObjects = static_cast<int>(libraries.size());
    for (const auto& library : libraries) info.sharedObjectsMb += sizeMbOf(library);
    return info;
}

}  // namespace bench
