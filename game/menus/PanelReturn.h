#pragma once
// On a panel whose dialog the screen only ever sends away (the mission-type screen's cash
// and unlock panels): once the dialog has come to rest out of view, the dialog goes back
// to where it stood and the panel folds, so the next offer shows it again.

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class PanelReturn : public Behaviour {
  public:
    ObjectRef dialog;
    float awayBelow = -6.0f;  // world height under which the dialog is out of view

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<PanelReturn>& f);

  private:
    glm::vec3 home{0.0f};
};

}  // namespace sw::game
