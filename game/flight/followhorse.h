#pragma once
// The briefing camera that opens every level. It tours the level's targets in order,
// flying to a close view of each (briefing_view.h), while its label types the briefing
// line (the string table's briefing line followed by the target's name, both in the
// player's language) one character at a time with a click.
// It moves on once the camera is at the view and the whole line has stood there for
// kLineDwell, long enough to read the name with the target in sight. At its start it
// writes the number of targets to "TargetsRemaining". After the last target, or once the
// skip button has set "dest", it hands over: the HUD, the aircraft that "Vehicle" chose
// and that aircraft's camera are shown and the briefing camera hides itself.

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "engine/visual/text_label_3d.h"

namespace sw::game {

class followhorse : public Behaviour {
  public:
    static constexpr float kArrival = 4.0f;  // from the view, where the camera counts as there
    static constexpr double kTypingDelay = 1.0;
    static constexpr double kTypingInterval = 0.02;
    static constexpr double kLineDwell = 1.5;

    ObjectRef target;
    std::vector<ObjectRef> fighter;        // one aircraft per choice, hidden until the hand-over
    ObjectRef hudcam;                      // hidden until the hand-over
    std::vector<ObjectRef> fighterCamera;  // in the order of fighter
    std::vector<ObjectRef> targetsArray;   // the tour; at least one entry
    int index = 0;
    int temp = 0;  // the chosen aircraft, an index into fighter
    std::string brief;
    Ref<TextLabel3D> breff;
    AudioClipRef adio;  // the typing click
    int count = -1;     // the character typed last

    void onStart() override;
    void onFrame() override;

    // One typewriter tick.
    void printBrief();
    // Ends the briefing.
    void skipme();

    static void describe(Fields<followhorse>& f);

  private:
    void startTyping();
    bool lineTyped() const;
    void turnTo(int next);

    glm::vec3 viewOffset_{0.0f};  // from the target to where the camera shows it from
    double shownFor_ = 0.0;       // how long the whole line has stood with the camera there
};

}  // namespace sw::game
