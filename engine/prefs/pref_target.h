#pragma once
// What lies at a preference path, found without opening anything that could block (a
// FIFO is only ever looked at with lstat/stat, and a file is read with O_NONBLOCK): an
// SQLite database is a regular file that starts with SQLite's 16-byte header
// "SQLite format 3\0"; a regular file of 0 bytes is a store not made yet.

#include <string>

namespace sw {

struct PrefTarget {
    enum class Kind {
        Missing,     // nothing there yet
        Empty,       // a regular file of 0 bytes with no journal beside it
        Database,    // a regular file that starts with SQLite's header
        OtherFile,   // a regular file of other bytes: a damaged store, or not a store at all
        NotAFile,    // a folder, device, FIFO or socket, or a symlink to one or to nothing
        Unreadable,  // cannot look (permissions, a bad name): says nothing about the bytes
    };
    Kind kind = Kind::Unreadable;
    // The file itself: a symlink at the path is followed to where it leads.
    std::string path;
    // For messages: "a FIFO", "a symlink to the directory /x", the errno text, ...
    std::string what;
};

PrefTarget lookAtPrefPath(const std::string& path);

}  // namespace sw
