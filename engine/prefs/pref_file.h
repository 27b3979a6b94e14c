#pragma once
// Opening the preference file at startup, in this order:
//   1. look at the path (pref_target.h); refuse what is not a preference database, and
//      give up on a path that cannot even be looked at, before anything is made beside it;
//   2. take the store's lock (store_lock.h), waiting a moment for another copy;
//   3. without the lock, read what the file holds, in memory only; with it, look again
//      (the other copy may have made or changed the file meanwhile) and load a sound
//      file, move a damaged one aside and start fresh, or make a new one whole.
// Preferences stay in memory only whenever the file or its folder cannot be written. A
// file the store could not make sense of is never written to, overwritten or deleted.

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/internal/pref_database.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/store_lock.h"

namespace sw {

struct OpenedPrefFile {
    std::vector<PrefEntry> entries;
    StoreLock lock;                          // held for as long as `database` lives
    std::unique_ptr<PrefDatabase> database;  // null: memory only
    PrefStoreStatus::State state = PrefStoreStatus::State::CannotWrite;
    std::string keptAs;                // where a damaged file went
    std::vector<std::string> notices;  // what the player should hear, in order
};

// `def.path` is neither empty nor ":memory:".
OpenedPrefFile openPrefFile(const PrefStoreDef& def);

}  // namespace sw
