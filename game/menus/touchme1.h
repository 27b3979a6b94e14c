#pragma once
// The aircraft screen's swipe surface: a collider behind the screen's controls. A flick on
// it steps the aircraft (VehicleSelection's silent steps), by the rule in SwipeSurface;
// only touches on this collider count.

#include "game/menus/SwipeSurface.h"
#include "game/menus/VehicleSelection.h"

namespace sw::game {

class touchme1 : public SwipeSurface {
  public:
    void onStart() override;
    void onFrame() override;

    void BieKanWoDaiMa();

    static void describe(Fields<touchme1>& f);

  private:
    void decided(int direction) override;

    Ref<VehicleSelection> vcl;
};

}  // namespace sw::game
