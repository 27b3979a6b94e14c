// Start-up to the first frame on the screen: the game's window against a bare SDL2 + OpenGL
// program (bare_gl_window) started on the same display in the same run, turn about, so a
// busy machine slows both alike. Each start is timed from the spawn to the line the
// program prints once its first frame is presented ("first frame shown"; the game prints
// it with --frame-stats). Reports the medians and their ratio (`vs_bare`).
// Runs on Xvfb when DISPLAY is set, else on SDL's offscreen driver. STRIKEWING_GAME names
// another build of the game to time (an older one, for a before and after).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from the spawn to the program's "first frame shown" line; < 0 if it never
// printed one.
double millisToFirstFrame(std::vector<std::string> argv) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    double millis = -1;
    if (spawned == 0) {
        std::FILE* out = fdopen(pipeEnds[0], "r");
        char line[512];
        while (std::fgets(line, sizeof line, out))
            if (millis < 0 && std::string(line).starts_with("first frame shown"))
                millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::fclose(out);
        int status = 0;
        waitpid(pid, &status, 0);
    } else {
        close(pipeEnds[0]);
    }
    return millis;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void startUp(benchmark::State& state, std::vector<std::string> gameArgs) {
    if (const char* display = std::getenv("DISPLAY"); !display || !*display)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* other = std::getenv("STRIKEWING_GAME");
    std::vector<std::string> game = {other && *other ? other : STRIKEWING_EXE, "--frames", "1",
                                     "--frame-stats", "--no-vsync"};
    game.insert(game.end(), gameArgs.begin(), gameArgs.end());
    const std::vector<std::string> bare = {BARE_GL_WINDOW_EXE};
    millisToFirstFrame(bare);  // the first start of all warms the disk cache for both
    millisToFirstFrame(game);
    std::vector<double> gameMillis, bareMillis;
    for (auto _ : state) {
        const bool bareFirst = state.iterations() % 2 == 0;
        const double a = millisToFirstFrame(bareFirst ? bare : game);
        const double b = millisToFirstFrame(bareFirst ? game : bare);
        const double g = bareFirst ? b : a, r = bareFirst ? a : b;
        if (g < 0 || r < 0) return state.SkipWithError("a program showed no first frame");
        gameMillis.push_back(g);
        bareMillis.push_back(r);
        state.SetIterationTime(g / 1000.0);
    }
    state.counters["game_ms"] = median(gameMillis);
    state.counters["bare_ms"] = median(bareMillis);
    state.counters["vs_bare"] = median(gameMillis) / median(bareMillis);
}

void BM_StartToFirstFrame(benchmark::State& state) {
    startUp(state, {});
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_StartToFirstFrameInLevel1(benchmark::State& state) {
    startUp(state, {"--scene", "Level1"});
}
BENCHMARK(BM_StartToFirstFrameInLevel1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

}  // namespace
