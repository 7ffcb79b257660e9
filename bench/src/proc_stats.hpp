// What /proc tells about a program under test: all processes of its group together.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

// Processes whose process group is pgid, zombies left out.
std::vector<pid_t> groupMembers(pid_t pgid);

struct CpuSample {
    double cpuMs = 0;           // time on a CPU, all threads (schedstat, nanosecond resolution)
    long long wakeups = 0;      // voluntary context switches, all threads: each a sleep ended
    long long preemptions = 0;  // involuntary ones: taken off a CPU while it had work
};
CpuSample sampleCpu(pid_t pgid);

struct MemorySample {
    double rssMb = 0;
    double pssMb = 0;
};
MemorySample sampleMemory(pid_t pgid);  // smaps_rollup

struct ExecutableInfo {
    std::string path;  // what the kernel runs (/proc/PID/exe)
    double sizeKb = 0;
    int sharedObjects = 0;       // distinct shared libraries mapped
    double sharedObjectsMb = 0;  // their file sizes
};
ExecutableInfo executableOf(pid_t pid);

}  // namespace bench
