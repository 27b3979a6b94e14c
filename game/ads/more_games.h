#pragma once
// The more-games button: a touch that goes down on the object named "more_btn", seen
// through the camera of the scene's "UICamera", opens the publisher's page in the store
// app; where no store app takes the link (a desktop), the store's web page opens instead.
// Without a "UICamera" carrying a camera it does nothing. A scene may also bind
// more_games_fun to a control of its own.

#include <string_view>

#include "engine/runtime/behaviour.h"
#include "game/named_object.h"
#include "game/state/names.h"

namespace sw::game {

class more_games : public Behaviour {
  public:
    static constexpr std::string_view kStoreLink = "market://search?q=pub:Corvane";
    static constexpr std::string_view kStoreWebPage =
        "https://play.google.com/store/apps/developer?id=Corvane";

    void onFrame() override;
    void more_games_fun();

    static void describe(Fields<more_games>& f);

  private:
    NamedObject uiCamera_{names::kUICamera};
};

}  // namespace sw::game
