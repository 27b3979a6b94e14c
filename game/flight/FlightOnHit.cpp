/*
 * Filters an aircraft's contacts by tag and passes those that hurt to the DamageManager on the
 * same object.
 */
#include "game/flight/FlightOnHit.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/contact.h"
#include "engine/runtime/engine.h"
#include "game/flight/DamageManager.h"

namespace sw::game {

void FlightOnHit::onContact(const Contact& contact) {
    if (!contact.other) return;
    const std::string& tag = contact.other->tag();
    // The airport test comes first, so the airport does no harm even if its tag is listed in Tag.
    if (tag == AirportTag || std::find(Tag.begin(), Tag.end(), tag) == Tag.end()) return;
    if (!SoundOnHit.empty()) {
        const int pick = random().range(0, static_cast<int>(SoundOnHit.size()) - 1);
        playSoundAt(scene(), SoundOnHit[static_cast<std::size_t>(pick)], object().position(), 1.0f);
    }
    // The object touched is passed as the killer; as EnemyDead pays only a killer with a
    // PlayerManager, hitting scenery earns nothing.
    if (DamageManager* damage = object().get<DamageManager>())
        damage->ApplyDamage(Damage, contact.other);
}

void FlightOnHit::describe(Fields<FlightOnHit>& f) {
    f.add("Tag", &FlightOnHit::Tag)
        .add("AirportTag", &FlightOnHit::AirportTag)
        .add("Damage", &FlightOnHit::Damage)
        .add("SoundOnHit", &FlightOnHit::SoundOnHit);
}

}  // namespace sw::game
