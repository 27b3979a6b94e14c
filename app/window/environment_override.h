#pragma once
// An environment variable set for a scope, and put back as it was after it: its old value,
// or unset. The environment belongs to the whole process and setting it is not safe while
// another thread reads it, so use this only while no other thread runs.

#include <cstdlib>
#include <optional>
#include <string>

namespace sw::app {

class EnvironmentOverride {
  public:
    EnvironmentOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvironmentOverride() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace sw::app
