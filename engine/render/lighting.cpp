/*
 * Gives scene files their names for the lighting component: the keys listed here must match what
 * scenes already contain, and the type is usable by name once registerRenderComponents has run on
 * the registry.
 */
#include "engine/render/lighting.h"

namespace sw {

void Lighting::describe(Fields<Lighting>& f) {
    f.add("sunDirection", &Lighting::sunDirection)
        .add("sunColor", &Lighting::sunColor)
        .add("ambient", &Lighting::ambient)
        .add("fog", &Lighting::fog)
        .add("fogColor", &Lighting::fogColor)
        .add("fogStart", &Lighting::fogStart)
        .add("fogEnd", &Lighting::fogEnd)
        .add("skyZenith", &Lighting::skyZenith)
        .add("skyHorizon", &Lighting::skyHorizon)
        .add("skyGround", &Lighting::skyGround);
}

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<Lighting>("Lighting");
}

}  // namespace sw
