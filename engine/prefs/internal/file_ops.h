#pragma once
// The few file-system steps the store's file handling shares: renaming without ever
// replacing a file, making a rename last through a power cut, and errno as words.

#include <string>

namespace sw {

// Renames `from` to `to` unless `to` exists; errno tells why it did not.
bool renameNoReplace(const std::string& from, const std::string& to);
// Flushes the folder holding `path`, so a rename or a new name in it survives a power cut.
bool syncFolderOf(const std::string& path);
// Flushes a file's bytes to the disk.
bool syncFile(const std::string& path);
// Whether anything (a symlink too) is at `path`.
bool somethingAt(const std::string& path);
std::string errnoText(int err);

}  // namespace sw
