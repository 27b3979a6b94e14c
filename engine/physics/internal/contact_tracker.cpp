/*
 * Gathers a step's touches under order-free pair keys; finish keeps one per pair, reports those
 * absent from the previous finish and stores the keys for the next.
 */
#include "engine/physics/internal/contact_tracker.h"

#include <algorithm>

#include "engine/physics/internal/world_entries.h"

namespace sw::detail {

void ContactTracker::add(ColliderEntry* a, ColliderEntry* b, glm::vec3 point, glm::vec3 normalOnA) {
    if (!a || !b || a == b) return;
    const std::uint64_t low = std::min(a->id, b->id), high = std::max(a->id, b->id);
    // Ids 7 and 3 give 3 in the upper half and 7 in the lower, whichever comes first.
    now_.push_back(Touch{(low << 32) | high, a, b, point, normalOnA});
}

void ContactTracker::finish(std::vector<Touch>& begun) {
    begun.clear();
    // Stable, so the touch added first is the one that survives for its pair.
    std::stable_sort(now_.begin(), now_.end(),
                     [](const Touch& x, const Touch& y) { return x.key < y.key; });
    now_.erase(std::unique(now_.begin(), now_.end(),
                           [](const Touch& x, const Touch& y) { return x.key == y.key; }),
               now_.end());
    // Both lists are sorted, so one forward walk compares them.
    auto last = last_.begin();
    for (const Touch& t : now_) {
        while (last != last_.end() && *last < t.key) ++last;
        if (last == last_.end() || *last != t.key) begun.push_back(t);
    }
    last_.clear();
    for (const Touch& t : now_) last_.push_back(t.key);
    now_.clear();
}

}  // namespace sw::detail
