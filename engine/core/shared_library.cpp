/*
 * Wraps dlopen and dlsym, holding the first failure in error_ so that a caller can bind everything
 * and check once.
 */
#include "engine/core/shared_library.h"

#include <dlfcn.h>
#include <fmt/format.h>

namespace sw {

// soname_ is declared before handle_, so dlopen reads an already filled string.
SharedLibrary::SharedLibrary(std::string soname)
    : soname_(std::move(soname)), handle_(dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) error_ = dlerror();
}

SharedLibrary::~SharedLibrary() {
    if (handle_ && !kept_) dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) {
    void* address = handle_ ? dlsym(handle_, name) : nullptr;
    if (!address && error_.empty()) error_ = fmt::format("{} has no {}", soname_, name);
    return address;
}

}  // namespace sw
