#pragma once
// The options panel (the options screen's, or the one behind a level's pause dialog) as
// the scenario tests press it: the mouse down and up on one of its controls, found by its
// place in the panel ("Music/More", "Sound/Value", "Back", "Page"), on either page of rows.

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>

#include "engine/physics/colliders.h"
#include "engine/visual/text_label_3d.h"
#include "game/menus/OptionsPanel.h"
#include "scenario.h"

namespace sw::test {

inline SceneObject* optionsControl(Scenario& s, const std::string& path) {
    SceneObject* root = s.find("Options");
    if (!root) return nullptr;
    // The title bar's buttons, then the rows.
    if (path.starts_with("Back") || path.starts_with("Page"))
        return root->findChild("Panel/" + path);
    for (const char* page : {"Panel/Rows/", "Panel/Aids/"})
        if (SceneObject* control = root->findChild(page + path)) return control;
    return nullptr;
}

// Where the control's collider is on the screen, seen through the panel's camera.
inline glm::vec2 optionsPoint(Scenario& s, const std::string& path) {
    const SceneObject* control = optionsControl(s, path);
    EXPECT_NE(control, nullptr) << path;
    if (!control) return {-1.0f, -1.0f};
    const Camera& camera = *s.find("Options")->get<game::OptionsPanel>()->camera.get();
    const glm::vec3 p =
        camera.worldToScreenPoint(control->get<Collider>()->worldCenter(), s.engine.screenSize());
    return {p.x, p.y};
}

// The mouse pressed in one frame and released in the next, then one more frame.
inline void clickAt(Scenario& s, glm::vec2 at) {
    s.engine.inputTracker().mouseDown(at);
    s.run(1);
    s.engine.inputTracker().mouseUp(at);
    s.run(2);
}

inline void pressOption(Scenario& s, const std::string& path, int times = 1) {
    for (int i = 0; i < times; ++i) clickAt(s, optionsPoint(s, path));
}

// The text a row's value shows.
inline std::string optionValue(Scenario& s, const std::string& row) {
    const SceneObject* value = optionsControl(s, row + "/Value/Label");
    return value ? value->get<TextLabel3D>()->text : "(no value)";
}

}  // namespace sw::test
