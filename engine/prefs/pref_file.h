#pragma once
// Opening the preference file at startup: load it when it is sound, move it aside and
// start fresh when it is damaged, and keep preferences in memory only whenever the file
// or its folder cannot be written. A file the store could not make sense of is never
// written to, overwritten or deleted.

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/internal/pref_database.h"

namespace sw {

class Log;

struct OpenedPrefFile {
    std::vector<PrefEntry> entries;
    std::unique_ptr<PrefDatabase> database;  // null: memory only
};

OpenedPrefFile openPrefFile(const std::string& path, Log& log);

}  // namespace sw
