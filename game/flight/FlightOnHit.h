#pragma once
// Turns an aircraft's collisions with scenery into damage: touching anything tagged with
// one of `Tag` (but never the airport) plays a hit sound and deals `Damage`.

#include <string>
#include <vector>

#include "engine/runtime/behaviour.h"
#include "game/state/names.h"

namespace sw::game {

class FlightOnHit : public Behaviour {
  public:
    std::vector<std::string> Tag{std::string(tags::kScene)};
    std::string AirportTag{tags::kAirport};
    int Damage = 100;
    std::vector<AudioClipRef> SoundOnHit;

    void onContact(const Contact& contact) override;

    static void describe(Fields<FlightOnHit>& f);
};

}  // namespace sw::game
