/*
 * Gives each llvmpipe thread a CPU of its own, finding the threads by name under /proc/self/task.
 * The lists of threads and CPUs are matched by position. Only threads that exist at the time of
 * the call are placed, so it has to come after the rasteriser has started them.
 */
#include "app/window/rasteriser_threads.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

namespace sw::app {

namespace {

constexpr std::string_view kThreadPrefix = "llvmpipe-";

// The rasteriser's threads as (index in their name, thread id), by index. Read with plain
// system calls: at start-up, and under LeakSanitizer a file stream here made the leak
// check at exit read a bogus thread-local block and crash.
std::vector<std::pair<int, pid_t>> rasteriserThreads() {
    std::vector<std::pair<int, pid_t>> found;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return found;
    while (const dirent* entry = readdir(dir)) {
        pid_t id = 0;
        const std::string_view tid = entry->d_name;
        // Skips "." and "..", which are not thread ids.
        if (std::from_chars(tid.data(), tid.data() + tid.size(), id).ec != std::errc()) continue;
        const std::string path = "/proc/self/task/" + std::string(tid) + "/comm";
        char buffer[32];
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // A thread may end between the listing and this open; it is passed over.
        if (fd < 0) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        close(fd);
        if (got <= 0) continue;
        std::string_view name(buffer, static_cast<std::size_t>(got));
        if (name.ends_with('\n')) name.remove_suffix(1);
        if (!name.starts_with(kThreadPrefix)) continue;
        int index = 0;
        const char* digits = name.data() + kThreadPrefix.size();
        const auto [end, err] = std::from_chars(digits, name.data() + name.size(), index);
        // The rest of the name must be a number and nothing more: "llvmpipe-3" counts,
        // "llvmpipe-3x" does not.
        if (err != std::errc() || end == digits || end != name.data() + name.size()) continue;
        found.emplace_back(index, id);
    }
    closedir(dir);
    // Sorts by number, so 2 comes before 10, whatever order the directory gave.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<int> allowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    // 0 means the calling thread. On failure the list is empty, and no thread is placed.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

}  // namespace

std::vector<int> cpusForRasteriserThreads(std::size_t threads, const std::vector<int>& allowed) {
    // Two threads with CPUs 0, 2 and 3 allowed get 0 and 2; four threads on two CPUs get none.
    if (threads == 0 || allowed.size() < 2 || threads > allowed.size()) return {};
    return {allowed.begin(), allowed.begin() + static_cast<std::ptrdiff_t>(threads)};
}

int spreadRasteriserThreads() {
    const auto threads = rasteriserThreads();
    const std::vector<int> cpus = cpusForRasteriserThreads(threads.size(), allowedCpus());
    int placed = 0;
    // cpus is either empty or as long as threads, so i is valid in both.
    for (std::size_t i = 0; i < cpus.size(); ++i) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpus[i], &one);
        if (sched_setaffinity(threads[i].second, sizeof one, &one) == 0) ++placed;
    }
    return placed;
}

}  // namespace sw::app
