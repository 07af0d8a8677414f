// The fixed volume panel of the mini-game screens: a back picture, a title and the music and sound
// sliders at fixed places of the tablet design space, the same on every device. It does not wait
// for a queued dialog that is showing (that one is closed and the panel queued), closes when the
// game loses focus and is never written to the save.
#pragma once

#include <string>
#include <string_view>

#include "engine/track_bar.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"

namespace qm {

class SysMenuDialog : public ScriptBaseDialog, public DialogInstance<SysMenuDialog> {
 public:
  static constexpr std::string_view kDialogId = "sys_menu_dlg";

  // Works on the current screen's panel (its field "sys_menu_dlg"); nothing when it has none.
  // Show and instantly: shown at once; show: opened when closed; not show: closed.
  static void Show(bool show, bool instantly = false);

  // Shown at once, with the current volumes on the sliders.
  void InstantOpen() override;

  engine::TrackBar* music_volume_trb() const { return music_; }
  engine::TrackBar* sound_volume_trb() const { return sound_; }

 protected:
  explicit SysMenuDialog(std::string id);

  void Create() override;
  void OnOpening() override;

 private:
  void ShowVolumes();

  engine::TrackBar* music_ = nullptr;
  engine::TrackBar* sound_ = nullptr;
};

}  // namespace qm
