/*
 * Gives content tests a small set of components whose fields can be filled and read by name. A
 * type that has fields to expose lists them in a static describe, which pairs each field name with
 * a member pointer, and registerTestComponents then enters the types in the registry it is handed.
 * Spot has no describe, so its position can be set only by its own enable hook.
 */
#pragma once
// Components for the content tests: Probe has a field of every kind the files can hold;
// Marker and its subclass Special are targets of component references; Spot records where
// its object stood when it was enabled.

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/runtime/behaviour.h"

namespace sw::test {

struct Marker : Component {
    int value = 0;
    static void describe(Fields<Marker>& f) { f.add("value", &Marker::value); }
};

struct Special : Marker {
    static void describe(Fields<Special>& f) {
        // Since value is declared in the base, &Special::value has the type int Marker::*. The
        // cast turns it into a pointer to a member of Special, the class this Fields is for.
        f.add("value", static_cast<int Special::*>(&Special::value));
    }
};

struct Probe : Component {
    int count = 0;
    float speed = 0.0f;
    bool armed = false;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    Color tint{1.0f};
    ObjectRef target;
    Ref<Marker> marker;
    std::vector<ObjectRef> rack;
    std::vector<Ref<Probe>> peers;
    AudioClipRef sound;
    TextureRef icon;
    MeshRef mesh;
    MaterialRef material;
    TemplateRef shot;
    std::vector<int> steps;
    std::vector<std::string> words;

    static void describe(Fields<Probe>& f) {
        f.add("count", &Probe::count)
            .add("speed", &Probe::speed)
            .add("armed", &Probe::armed)
            .add("label", &Probe::label)
            .add("size", &Probe::size)
            .add("offset", &Probe::offset)
            .add("tint", &Probe::tint)
            .add("target", &Probe::target)
            .add("marker", &Probe::marker)
            .add("rack", &Probe::rack)
            .add("peers", &Probe::peers)
            .add("sound", &Probe::sound)
            .add("icon", &Probe::icon)
            .add("mesh", &Probe::mesh)
            .add("material", &Probe::material)
            .add("shot", &Probe::shot)
            .add("steps", &Probe::steps)
            .add("words", &Probe::words);
    }
};

struct Spot : Behaviour {
    // Stays at (-1, -1, -1) until the first enable, so a Spot that was never enabled can be told
    // from one enabled at the origin.
    glm::vec3 seenAt{-1.0f};
    void onEnable() override { seenAt = object().position(); }
};

inline void registerTestComponents(ComponentRegistry& registry) {
    registry.add<Probe>("Probe");
    registry.add<Marker>("Marker");
    registry.add<Special>("Special");
    registry.add<Spot>("Spot");
}

}  // namespace sw::test
