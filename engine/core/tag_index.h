#pragma once
// The objects of each tag, in the order they took it, for a scene's finds by tag. Every
// object is in exactly one list. Leaving a tag costs the same however long its list is:
// the entry becomes a hole (a null handle, which finds skip), and a list is closed up once
// holes make half of it, so a scene's teardown or a mass removal stays linear.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"

namespace sw {

class TagIndex {
  public:
    void join(const std::string& tag, ObjectHandle object);
    // `object` must be in the list of `tag`.
    void leave(const std::string& tag, ObjectHandle object);
    // In joining order, with holes; null for a tag no object has.
    const std::vector<ObjectHandle>* objects(std::string_view tag) const;

  private:
    struct List {
        std::vector<ObjectHandle> entries;
        std::size_t holes = 0;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    void closeUp(List& list);

    std::unordered_map<std::string, List, StringHash, std::equal_to<>> lists_;
    std::vector<std::size_t> placeOf_;  // by slot index: where the object stands in its list
};

}  // namespace sw
