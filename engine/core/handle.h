#pragma once
// Generation-checked handles to scene objects. A handle names a slot of one scene and the
// generation the slot had when the object was made; once the object is removed the slot's
// generation moves on and the handle reads as missing. The zero handle is null.

#include <cstdint>

namespace sw {

struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: null
    std::uint32_t scene = 0;  // serial of the owning scene, so handles never alias across loads

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

}  // namespace sw
