#pragma once
// The first flight's lessons: once the briefing has handed over, a prompt on the HUD says
// what to do next, in the game's language with English beneath (in English alone for a
// player reading the game in English; on the left-handed HUD the climb's lesson names the
// lower right), and stays until the player has done it: the lever to the top, the roll
// past the runway's line, the climb, a target in the aiming line, a shot, a missile. The skip
// button beside it ends the lessons at once; after the last one the prompt goes.

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "engine/visual/text_label_3d.h"

namespace sw::game {

class FirstFlightPrompts : public Behaviour {
  public:
    ObjectRef hud;  // the HUD camera's object: the lessons wait until it shows
    Ref<Camera> hudCamera;
    Ref<TextLabel3D> prompt;
    Ref<TextLabel3D> english;
    ObjectRef skipButton;
    int step = 0;  // the lesson showing, from 0; the count of lessons once they are over

    void onFrame() override;

    static void describe(Fields<FirstFlightPrompts>& f);

  private:
    bool done(int lesson);
    bool skipped();
    void show(bool visible);
};

}  // namespace sw::game
