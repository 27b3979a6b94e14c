#pragma once
// The preference store: the game's persistent key/value map (int, float or string per
// key). Reads come from memory. Writes mark keys dirty; endFrame() hands the frame's
// changed keys as one batch to a writer thread that commits each batch, in order, in one
// SQLite transaction (WAL, synchronous=FULL). The frame never waits for the disk; drain()
// waits for the writer and is called on scene change, pause, backgrounding and exit.
//
// The store never harms a file it did not make. A path the player named must hold a
// preference database, an empty file or nothing; anything else (a device, a FIFO, a
// folder, a file of other bytes, a symlink to one of those) is refused untouched. Only a
// damaged SQLite database, or a damaged file at the game's own default path, is moved
// aside (move_aside.h). A new file is built whole under a temporary name and renamed
// into place, so a kill during the first start leaves nothing half made.
//
// One store, one writer: the store holds an advisory lock (flock on "<path>.lock") for
// its whole life. A second copy of the game waits for the lock a moment (lockWait), then
// runs on what the file held when it looked, in memory only, and says so; it never moves
// a live file aside or writes over the first copy's commits.
//
// Whatever keeps progress from reaching the disk (a file moved aside, a file or folder
// that cannot be written, another copy holding the store, saves failing during play) is
// a notice: one line to the log and to `onNotice`, and a state in status() for the
// screen that tells the player.

#include <chrono>
#include <cstdint>
#include <functional>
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

struct PrefStoreDef {
    // Empty or ":memory:": the store lives in memory only and touches no file (tests,
    // benchmarks).
    std::string path;
    // The game's own default place, not a path the player named: whatever unreadable file
    // lies there is the game's own damaged save, and is moved aside.
    bool gamesOwnPath = false;
    // How long to wait for another copy of the game to let go of the store.
    std::chrono::milliseconds lockWait{2000};
    // Each notice, on the game thread (from open(), endFrame(), drain() and the destructor).
    std::function<void(const std::string&)> onNotice;
};

// What the store does with the changes, for the screens that tell the player.
struct PrefStoreStatus {
    enum class State {
        Saving,          // every change reaches the file
        MemoryByChoice,  // no file was asked for
        InUse,           // another copy of the game holds the store: memory only
        CannotWrite,     // the file or its folder cannot be written or read: memory only
        SavesFailing,    // saves fail during play (a full disk); they are retried
        Refused,         // the path is not a preference database; nothing was touched
    };
    State state = State::MemoryByChoice;
    std::string keptAs;         // where a damaged file was moved this run, if one was
    std::string notice;         // the latest notice
    std::uint32_t changes = 0;  // counts the changes above, so a screen can follow them
};

class PrefStore {
  public:
    // Opens (or creates) the store's file as the comment at the top says. `log` must
    // outlive the store: the writer's messages reach it in endFrame(), drain() and the
    // destructor.
    static std::unique_ptr<PrefStore> open(PrefStoreDef def, Log& log);
    // A path the player named (an empty path: memory only).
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

    // Kept on the game thread and updated in endFrame() and drain(): reading it never
    // waits for the disk.
    const PrefStoreStatus& status() const;

    // Every key, sorted by key (for --dump-prefs).
    std::vector<PrefEntry> entries() const;

  private:
    struct Impl;
    explicit PrefStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
