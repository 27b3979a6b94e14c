#pragma once
// The main menu's word on the save: when progress is not reaching the disk (another copy
// of the game holds the save, the save cannot be written, saving keeps failing) or when a
// damaged save was kept aside and a new one started, a line in the game's language with
// English beneath; nothing while all is well. It follows the store's state, which the
// store keeps without waiting for the disk, so saving that starts failing in flight shows
// on the next visit to the menu.

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "engine/visual/text_label_3d.h"

namespace sw::game {

class SaveNotice : public Behaviour {
  public:
    ObjectRef panel;  // holds the two lines; shown only while there is something to say
    Ref<TextLabel3D> text;
    Ref<TextLabel3D> english;

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<SaveNotice>& f);

  private:
    void show();
    std::uint32_t shownChanges_ = 0;
};

}  // namespace sw::game
