#include "app/window/quiet_alsa.h"

#include <dlfcn.h>

namespace sw::app {

namespace {

// snd_lib_error_handler_t and snd_lib_error_set_handler, as <alsa/error.h> declares them.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// SDL loads the same libasound.so.2 (or has it linked), and a second dlopen of a loaded
// library hands back that one, so the handler set here is the one SDL's calls meet.
QuietAlsa::QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
    if (!library_) return;
    if (auto set =
            reinterpret_cast<SetAlsaErrorHandler>(dlsym(library_, "snd_lib_error_set_handler")))
        set(&ignoreAlsaError);
}

QuietAlsa::~QuietAlsa() {
    if (library_) dlclose(library_);
}

}  // namespace sw::app
