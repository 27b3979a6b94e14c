#pragma once
// The in-house banner: at scene start it asks the makers' ad server for a banner (see
// ad_server.h), fetches the picture the answer names and shows it on a texture widget
// added to its own object; a click on the banner asks the server for the destination and
// opens it, as the server sent it, with the engine's URL opener. There is no refresh and
// no retry, and nothing of a failure shows: a failed ad request or an answer of fewer than
// two fields leaves `bannerurl` empty and shows no banner; an answer of two fields keeps
// the link and shows none; a picture that fails or does not decode shows the blank it
// replaces.
//
// The object four levels above this one holds the whole banner; it is named "housead" at
// start so that the ad test panel finds it by name. The banner's requests run in the
// background and go with the script: one still out when the object goes is cancelled.

#include <string>

#include "engine/runtime/behaviour.h"

namespace sw::game {

class houseadnew : public Behaviour {
  public:
    std::string bannerid = "e5d09b1f6c2a4e7d8f3b0c9a1d6e2f47";  // the site, sent as `s`
    std::string o = "4b6e0c9d1f7a3e58";                         // the publisher
    std::string bannerurl;  // the click-through link, once the answer has come
    TextureRef bannerimg;
    MaterialRef tempmat;  // carries the picture to the widget

    void onStart() override;
    void onRemove() override;
    // The widget's click.
    void OnClick();
    static void describe(Fields<houseadnew>& f);

  private:
    Routine showBanner();
    Routine openLink(std::string url);
    bool answered_ = false;
};

}  // namespace sw::game
