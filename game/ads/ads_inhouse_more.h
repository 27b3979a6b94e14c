#pragma once
// The ad test panel, drawn in the GUI pass: buttons that make copies of the in-house
// banner ("housead") and of its more-games button ("housead_more_btn") from their
// templates, and one that removes a banner and a button again, the first object found by
// each name (a name no object bears is skipped). Three more buttons stand where the
// phone's advert network tests would go and do nothing.

#include "engine/runtime/behaviour.h"

namespace sw::game {

class ads_inhouse_more : public Behaviour {
  public:
    void onGuiPass() override;
};

}  // namespace sw::game
