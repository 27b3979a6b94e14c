/*
 * Offers three named operations: two pass a coin request to the host, and the third adds the fixed
 * grant to the stored balance. The requests change no balance themselves.
 */
#include "game/host/addQian.h"

#include "engine/prefs/prefs.h"
#include "game/host/host_call.h"
#include "game/state/keys.h"

namespace sw::game {

void addQian::AddCoin() {
    callHost(*this, host::kAddCoin);
}
void addQian::AddCoin2() {
    callHost(*this, host::kAddCoin2Bound);
}

void addQian::AddCoinMethod() {
    prefs().setInt(keys::kTotalEarning, prefs().getInt(keys::kTotalEarning) + kGrant);
}

void addQian::describe(Fields<addQian>& f) {
    // The third name comes from the shared host constants, so the message and its handler keep the
    // same spelling.
    f.operation("AddCoin", &addQian::AddCoin)
        .operation("AddCoin2", &addQian::AddCoin2)
        .operation(std::string(host::kAddCoinMethod), &addQian::AddCoinMethod);
}

}  // namespace sw::game
