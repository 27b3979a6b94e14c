/*
 * Hands out a copy of the enabled cameras sorted by depth, leaving the list's own enable order
 * untouched.
 */
#include "engine/camera/camera_list.h"

#include <algorithm>

#include "engine/camera/camera.h"

namespace sw {

void CameraList::byDepth(std::vector<Camera*>& out) const {
    out = cameras_;
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

}  // namespace sw
