/*
 * Builds one fixed picture into whatever scene the caller passes, so drawing and timing work on
 * the same content. Two cameras share the objects by layer: the perspective one leaves out the HUD
 * layer that the orthographic one is limited to. World objects come from the local helper mesh and
 * HUD sprites from icon, which also sets the layer; the altitude text is placed by a screen anchor
 * instead. Objects are added without clearing the scene, so a second call on the same scene would
 * double them.
 */
#pragma once
// A small level built in code from the generated content: terrain, runway, the player's
// jet on it, ground targets, buildings, smoke, the HUD (lever, fire, pause, camera and
// weapon icons) through its own camera, Chinese screen text and a briefing line in the
// world. The render tests draw it and the render benchmark times it.

#include "engine/camera/camera.h"
#include "engine/core/scene.h"
#include "engine/render/lighting.h"
#include "engine/visual/visual.h"

namespace sw::test {

// A bit position, not a mask: both cameras shift 1 by it, and 1 << 5 is 32. The icons and the two
// masks must keep using the same number.
inline constexpr int kShowcaseHudLayer = 5;

inline void buildShowcase(Scene& s) {
    s.createObject("lighting").add<Lighting>();

    SceneObject& camObj = s.createObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.setPosition({-14.0f, 9.0f, -22.0f});
    camObj.setRotation(glm::quat(glm::radians(glm::vec3(14.0f, 28.0f, 0.0f))));
    auto& cam = camObj.add<Camera>();
    cam.farClip = 4000.0f;
    // Every bit but 32 is set. Without this the icons, which stand within a few units of the
    // world's origin, would also be in this camera's view of the level.
    cam.cullingMask = ~(1 << kShowcaseHudLayer);

    SceneObject& hudObj = s.createObject("HUD Camera");
    hudObj.setPosition({0, 0, -10});
    auto& hud = hudObj.add<Camera>();
    hud.orthographic = true;
    // Half the height of the view: y runs from -5 to 5, so the pause icon, centred at 4.2 and 1
    // high, ends at 4.7, just inside the top.
    hud.orthographicSize = 5.0f;
    hud.depth = 1;
    hud.clearMode = "depth";
    hud.cullingMask = 1 << kShowcaseHudLayer;

    // The yaw is in degrees, about the y axis.
    auto mesh = [&](const char* name, const char* meshName, glm::vec3 at,
                    float yaw = 0.0f) -> SceneObject& {
        SceneObject& o = s.createObject(name);
        o.setPosition(at);
        o.setRotation(glm::quat(glm::radians(glm::vec3(0.0f, yaw, 0.0f))));
        o.add<MeshRenderer>().mesh = MeshRef{meshName};
        return o;
    };
    mesh("terrain", "terrain", {0, 0, 0});
    mesh("runway", "runway", {0, 0, 0});
    mesh("player", "jet_fighter", {0, 1.8f, 12});
    mesh("tank 1", "tank", {40, 0, 160}, -30);
    mesh("tank 2", "tank", {-45, 0, 220}, 20);
    mesh("truck", "truck", {55, 0, 90}, 80);
    mesh("radar", "radar", {-60, 0, 120});
    mesh("hangar", "hangar", {-70, 0, 30}, 90);
    mesh("tower", "control_tower", {60, 0, 30});
    // Eight trees in a slanting row, from (-100, 60) to (-163, 179) in x and z. They share one
    // name, so a lookup by name cannot tell them apart.
    for (int i = 0; i < 8; ++i) mesh("tree", "tree", {-100.0f - 9.0f * i, 0, 60.0f + 17.0f * i});

    SceneObject& smoke = s.createObject("smoke");
    // The same x and z as tank 1, raised by 2, so the smoke stands over that tank.
    smoke.setPosition({40, 2, 160});
    auto& ps = smoke.add<ParticleSystem>();
    ps.texture = TextureRef{"particle_puff"};
    ps.color = {0.3f, 0.3f, 0.3f, 0.8f};
    ps.size = 4.0f;
    ps.speed = 3.0f;
    ps.emissionRate = 20.0f;
    ps.lifetime = 3.0f;

    SceneObject& brief = s.createObject("briefing");
    brief.setPosition({0, 9, 40});
    auto& line = brief.add<TextLabel3D>();
    line.text = "你要摧毁的敌人的名字叫  :  Tank";
    line.characterSize = 1.6f;
    line.anchor = "middleCenter";
    line.alignment = "center";
    line.color = {1.0f, 0.9f, 0.2f, 1.0f};

    // The HUD, in HUD-camera units: 5 up and 5 × aspect across from the middle.
    auto icon = [&](const char* name, const char* texture, glm::vec2 at,
                    glm::vec2 size) -> SpriteRenderer& {
        SceneObject& o = s.createObject(name);
        o.setLayer(kShowcaseHudLayer);
        o.setPosition({at, 0});
        auto& sr = o.add<SpriteRenderer>();
        sr.texture = TextureRef{texture};
        sr.size = size;
        return sr;
    };
    icon("lever track", "lever_track", {-7.6f, -2.2f}, {0.9f, 3.6f});
    // Knob and track both lie at z 0, so the order puts the knob on top. The track spans y from
    // -4.0 to -0.4 and the knob from -4.0 to -2.8: the lever rests at its low end.
    icon("lever", "lever_knob", {-7.6f, -3.4f}, {1.2f, 1.2f}).order = 1;
    icon("firebutton", "icon_fire", {7.2f, -3.5f}, {1.8f, 1.8f});
    icon("pause", "icon_pause", {8.0f, 4.2f}, {1.0f, 1.0f});
    icon("cam", "icon_camera", {6.8f, 4.2f}, {1.0f, 1.0f});
    for (int i = 0; i < 3; ++i) {
        // A named string, because the pointer from c_str() must stay valid while icon runs.
        const std::string tex = "icon_weapon_" + std::to_string(i);
        // Weapon 0 is shown as the chosen one at full alpha, the other two faded to 0.3.
        icon(std::to_string(i).c_str(), tex.c_str(), {4.2f + 1.2f * i, -4.2f}, {1.0f, 1.0f})
            .color.a = i == 0 ? 1.0f : 0.3f;
    }

    auto& altitude = s.createObject("altitude").add<UiText>();
    altitude.text = "高度 120 M";
    altitude.screenAnchor = {0.5f, 1.0f};
    // Minus half the width of 300, which centres the box on the anchor when it is measured from
    // its left edge.
    altitude.offset = {-150, -60};
    altitude.size = {300, 50};
    altitude.fontSize = 36;
    altitude.alignment = "middleCenter";
}

}  // namespace sw::test
