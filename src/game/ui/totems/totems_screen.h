// What a screen that stands the player's totems offers their dialogs: the level dialog tells it
// when it closes, so that the totem can appear or change its picture.
#pragma once

#include <string>

namespace qm {

class TotemsScreen {
 public:
  virtual ~TotemsScreen() = default;
  virtual void OnTotemReceiveDialogClosing(const std::string& totem_id) = 0;
};

}  // namespace qm
