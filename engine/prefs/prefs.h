#pragma once
// The preference store: the game's persistent key/value map (int, float or string per
// key). Reads come from memory. Writes mark keys dirty; endFrame() hands the frame's
// changed keys as one batch to a writer thread that commits each batch, in order, in one
// SQLite transaction (WAL, synchronous=FULL). The frame never waits for the disk; drain()
// waits for the writer and is called on scene change, pause, backgrounding and exit.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sw {

class Log;

using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

class PrefStore {
  public:
    // Opens (or creates) the database at `path`. An unreadable or corrupt file is moved
    // aside under a name that says so, logged, and the store starts empty. An empty path
    // gives a store that lives in memory only (tests, and a last resort when the file
    // cannot be opened at all). `log` must outlive the store: the writer's messages reach it
    // in endFrame(), drain() and the destructor.
    static std::unique_ptr<PrefStore> open(const std::string& path, Log& log);
    // Hands over what changed since the last endFrame(), waits for the writer and stops it.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key never written, or written with another type, reads as the zero value.
    std::int32_t getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    const std::string& getString(std::string_view key) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Hands the keys changed since the last call to the writer as one batch.
    void endFrame();
    // Blocks until every batch handed over so far is committed (or has failed and been
    // logged, to be retried with the next batch).
    void drain();

    // Every key, sorted by key (for --dump-prefs).
    std::vector<PrefEntry> entries() const;

  private:
    struct Impl;
    explicit PrefStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
