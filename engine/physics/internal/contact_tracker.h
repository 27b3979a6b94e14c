#pragma once
// Internal: which collider pairs touch at this step, and which of them did not at the
// last one. A pair is named by its two entry ids, smaller first.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace sw::detail {

struct ColliderEntry;

struct Touch {
    std::uint64_t key = 0;
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normalOnA{0.0f};  // from b towards a
};

class ContactTracker {
  public:
    void add(ColliderEntry* a, ColliderEntry* b, glm::vec3 point, glm::vec3 normalOnA);
    // Ends the step: `begun` gets this step's pairs that were not touching at the last
    // step (one touch per pair), in pair order.
    void finish(std::vector<Touch>& begun);

  private:
    std::vector<Touch> now_;
    std::vector<std::uint64_t> last_;  // sorted
};

}  // namespace sw::detail
