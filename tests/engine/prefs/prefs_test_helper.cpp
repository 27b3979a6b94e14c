// The child process of the preference store tests. Its reports are whole numbers, one a
// line, on stdout.
//   write <path>       writes the sample values over two frames and exits without drain(),
//                      so the destructor has to save them
//   buy <path> <seed>  buys items, one purchase per frame, until killed; after each drain() it
//                      reports the number of the last committed purchase, and 0 once the
//                      store is open
//   share <path> <tag> <count> <lock wait ms>
//                      one of two copies of the game on one store: reports the store's state
//                      (PrefStoreStatus::State) once it is open, then buys <count> items named
//                      <tag><n>, a coin each off the shared "Coins", one per frame, and after
//                      each drain() reports n if the store is saving to its file
//   create <path>      reports kOpening (-1), opens the store (making it), reports its state
//                      and waits to be killed

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "prefs_samples.h"

namespace {

using namespace sw;
using namespace sw::test;

// One line each, written at once: the test may kill the process right after.
void report(std::int32_t number) {
    const std::string line = fmt::format("{}\n", number);
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        std::_Exit(3);
}

int writeSamples(const std::string& path) {
    Log log;
    auto store = PrefStore::open(path, log);
    store->setInt("Replaced", 7);
    store->endFrame();
    for (const SampleValue& sample : sampleValues()) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>)
                    store->setInt(sample.key, v);
                else if constexpr (std::is_same_v<T, float>)
                    store->setFloat(sample.key, v);
                else
                    store->setString(sample.key, v);
            },
            sample.value);
    }
    store->setFloat("Replaced", 2.5f);
    store->endFrame();
    return log.lines().empty() ? 0 : 2;
}

int buy(const std::string& path, unsigned seed) {
    Log log;
    auto store = PrefStore::open(path, log);
    if (!log.lines().empty()) {
        std::fprintf(stderr, "%s\n", log.lines().front().text.c_str());
        return 2;
    }
    int owned = 0;
    for (const PrefEntry& entry : store->entries()) {
        if (itemNumber(entry.key)) ++owned;
    }
    report(0);
    std::mt19937 random(seed);
    // Bounded, so a child whose parent vanished stops on its own.
    for (int item = owned + 1; item <= owned + 100'000; ++item) {
        store->setInt(kBalanceKey, store->getInt(kBalanceKey) - priceOf(item));
        store->setInt(itemKey(item), 1);
        store->endFrame();
        if (random() % 3 == 0) {
            store->drain();
            report(item);
        }
        // The rest of the frame; it also keeps the file to a few thousand keys per test.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

PrefStoreDef sharedStore(const std::string& path, int lockWaitMs) {
    PrefStoreDef def;
    def.path = path;
    def.lockWait = std::chrono::milliseconds(lockWaitMs);
    return def;
}

int share(const std::string& path, const std::string& tag, int count, int lockWaitMs) {
    Log log;
    auto store = PrefStore::open(sharedStore(path, lockWaitMs), log);
    report(static_cast<std::int32_t>(store->status().state));
    for (int item = 1; item <= count; ++item) {
        store->setInt(kCoinsKey, store->getInt(kCoinsKey) - 1);
        store->setInt(fmt::format("{}{}", tag, item), 1);
        store->endFrame();
        store->drain();
        if (store->status().state == PrefStoreStatus::State::Saving) report(item);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

int create(const std::string& path) {
    report(kOpening);
    Log log;
    auto store = PrefStore::open(path, log);
    report(static_cast<std::int32_t>(store->status().state));
    std::this_thread::sleep_for(std::chrono::seconds(10));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 3) return writeSamples(argv[2]);
    if (mode == "buy" && argc == 4)
        return buy(argv[2], static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    if (mode == "share" && argc == 6)
        return share(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    if (mode == "create" && argc == 3) return create(argv[2]);
    std::fprintf(stderr,
                 "usage: %s write <path> | buy <path> <seed> | share <path> <tag> <count> <wait> "
                 "| create <path>\n",
                 argv[0]);
    return 1;
}
