#pragma once
// A launcher's projectile: flies straight along its nose at `speed` and goes after
// `lifetime` seconds. What it does on a hit is its contact damage's job.

#include "engine/runtime/behaviour.h"

namespace sw::kit {

class Projectile : public Behaviour {
  public:
    float speed = 400.0f;   // units a second
    float lifetime = 3.0f;  // seconds

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<Projectile>& f);
};

}  // namespace sw::kit
