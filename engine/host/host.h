#pragma once
// The host module: named calls into the application that hosts the game (the Android
// activity on a phone: adverts, the privacy and support pages, coin offers), and the
// messages it sends back to scene objects. A call has no arguments and no result; a call
// that fails throws HostError, which leaves the calling script's handler (the engine logs
// it and goes on with the next script). Messages the host sends arrive at the start of the
// next frame, on the main thread, as a named message to an object found by name; the host
// may send them from any thread (a phone's advert and payment code answers on its own).
//
// Two hosts: DesktopHost (desktop_host.h), which logs each call and can be told to fail one
// or to answer a coin offer; and JniHost (jni_host.h), the Android build's, which calls the
// activity's Java methods. Links go to the system's URL handler through UrlOpener
// (url_opener.h), which the engine owns.

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sw {

class HostError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the host sends back: `message` to the scene object named `object`.
struct HostMessage {
    std::string object;
    std::string message;
};

class Host {
  public:
    using Post = std::function<void(HostMessage)>;

    virtual ~Host() = default;
    // Invokes the host's public no-argument method of that name; throws HostError.
    virtual void call(std::string_view method) = 0;
    // Where the host's messages go (the engine's queue); set by the engine.
    void setPost(Post post) {
        const std::lock_guard lock(postLock_);
        post_ = std::move(post);
    }

  protected:
    // Safe from any thread, also while the engine sets where messages go.
    void post(HostMessage message) const {
        const std::lock_guard lock(postLock_);
        if (post_) post_(std::move(message));
    }

  private:
    mutable std::mutex postLock_;
    Post post_;
};

}  // namespace sw
