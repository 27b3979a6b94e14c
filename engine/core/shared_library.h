#pragma once
// Shared libraries opened at run time by their versioned sonames, for the parts of the game
// that only some runs need (the banner's HTTP, the sound mixer): linked, each would bring
// its whole tree of dependencies to load and relocate before the window opens. Each is
// opened local to itself, so those dependencies stay out of the symbols the game and its
// GL driver look theirs up in. The soname is the library's ABI: entry points keep the
// types of the library's own header.
//
//     struct Zlib { decltype(&zlibVersion) version; };
//     const Zlib* z = openLibraryOnce<Zlib>("libz.so.1", error, [](SharedLibrary& lib, Zlib& z) {
//         lib.bind(z.version, "zlibVersion");
//         return std::string();  // or why the library, bound, is still of no use
//     });

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace sw {

class SharedLibrary {
  public:
    explicit SharedLibrary(std::string soname);
    // Closes the library unless it was kept.
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    const std::string& soname() const { return soname_; }
    // Points `entry` at the library's `name`; null (and the library not ok) if it has none.
    template <typename Function>
    void bind(Function& entry, const char* name) {
        entry = reinterpret_cast<Function>(symbol(name));
    }
    // Opened, and every entry point bound so far was there.
    bool ok() const { return error_.empty(); }
    // Why not: the loader's words, or the first entry point missing.
    const std::string& error() const { return error_; }
    // The library stays for the rest of the process.
    void keep() { kept_ = true; }

  private:
    void* symbol(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
    bool kept_ = false;
};

// The entry points `bindAll(library, entries)` binds from `soname`, opened the first time
// the name is asked for and kept, library and all, for the rest of the process (such
// libraries keep process-wide state until exit); null, with `error` saying why, when the
// library cannot be opened, lacks an entry point, or `bindAll` returns a reason. Any
// thread; a failure is tried again at the next call.
template <typename Entries, typename BindAll>
const Entries* openLibraryOnce(const std::string& soname, std::string& error, BindAll bindAll) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Entries>> opened;
    std::lock_guard lock(mutex);
    if (auto it = opened.find(soname); it != opened.end()) return it->second.get();
    SharedLibrary library(soname);
    auto entries = std::make_unique<Entries>();
    std::string unusable = bindAll(library, *entries);
    if (!library.ok() || !unusable.empty()) {
        error = library.ok() ? std::move(unusable) : library.error();
        return nullptr;
    }
    library.keep();
    return opened.emplace(soname, std::move(entries)).first->second.get();
}

}  // namespace sw
