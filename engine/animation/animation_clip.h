#pragma once
// One animation clip (or one part of it) as scene data: keys of a local transform over
// time, linear between keys. `times` lists the key times in seconds, ascending; each of
// `positions`, `rotations` (Euler degrees, the game's axis order, blended per angle so a
// key may turn past 180°) and `scales` is either empty (that channel is left alone) or has
// one value per time. `target` is a child path from the clip's object ("" = the object
// itself, "gear/wheel" walks by child names). `length` is the clip's duration (0: its last
// key's time); `wrap` says what happens at the end:
//   "once"          stop there, holding the last key's pose
//   "loop"          start over
//   "pingPong"      run back and forth
//   "clampForever"  hold the last key's pose and keep playing until stopped
// Several clips with one name on one object make one clip that moves several children;
// the first of them sets the length and wrap for all.

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace sw {

enum class AnimationWrap { Once, Loop, PingPong, ClampForever };

std::optional<AnimationWrap> animationWrapFromName(std::string_view name);

class AnimationClip : public Component {
  public:
    std::string name;
    std::string target;
    float length = 0.0f;
    std::string wrap = "once";
    std::vector<float> times;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> rotations;
    std::vector<glm::vec3> scales;

    float duration() const;
    // Why the keys cannot play ("" when they can).
    std::string problem() const;
    // The keyed channels at clip time t (clamped to the keys) written to `to`'s local transform.
    void apply(SceneObject& to, float t) const;

    static void describe(Fields<AnimationClip>& f);
};

}  // namespace sw
