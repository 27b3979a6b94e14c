#pragma once
// Error lines of the loader: "<file>: object 'A/B', component 'C', field 'd': <what>", each
// on one line whatever the file's strings hold.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/quote.h"

namespace sw::content {

// Where in a file a problem is. `key` names a key of an object or component entry (or of
// the file's top level); `field` a component field.
struct Where {
    std::string_view file;
    std::string_view object;
    std::string_view component;
    std::string_view key;
    std::string_view field;
};

std::string describe(const Where& where, std::string_view what);

class Problems {
  public:
    explicit Problems(std::size_t max) : max_(max) {}
    void add(std::string line);
    void add(const Where& where, std::string_view what) { add(describe(where, what)); }
    // Every problem met, also those past the cap.
    std::size_t count() const { return count_; }
    std::vector<std::string> take() { return std::move(lines_); }

  private:
    std::size_t max_;
    std::size_t count_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace sw::content
