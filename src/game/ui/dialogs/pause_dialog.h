// The pause overlay of the playing screens: a darkened picture over the whole screen, a large
// resume button, a title and the music and sound sliders. It fades in and out over a quarter second
// and is non-modal, so the screen's own widgets above it (a scene's pause button) stay usable. It
// tells the current screen when it opens and closes, so that the screen stops and restarts its
// clocks and shows its pause button's state. A tap anywhere on the overlay resumes play.
//
// It is a plain engine dialog: it never waits in the screen's dialog queue and is never saved. Each
// playing screen makes one when it is built and drops it when it unloads.
#pragma once

#include <vector>

#include "core/value.h"
#include "engine/dialog.h"
#include "engine/track_bar.h"
#include "game/kit/utils/ui.h"
#include "game/rules/tutorial/control_place.h"

namespace qm {

class PauseHostScreen;

class PauseDialog : public engine::Dialog, public UI::Buildable {
 public:
  static constexpr const char* kId = "pause_dlg";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/dialogs/desc/pause_dialog_desc";
  static constexpr double kFadeMs = 250;
  static constexpr const char* kOpenSound = "int_dialog_open_snd";

  // True from the end of a normal opening until resume.
  bool IsPauseDialogOpened() const { return is_open_; }
  // True from an instant opening until resume.
  bool IsPauseDialogInstantOpened() const { return instant_opened_; }

  // Shows the overlay at once for a screen that has already paused itself: the sliders show the
  // volumes and the pause button its resume look; no sound, no opening hook, not counted as open.
  void InstantOpen() override;
  // Takes the overlay away: closes it with its fade, ends the screen's engine pause and, after an
  // instant opening, restores the screen's play area at once.
  void onResumeButtonClick();
  // Puts the current music and sound-effects volumes on the sliders.
  void SetMusicAndSoundValues();
  // Where the resume buttons of the overlays that stand are: a tap on one answers no hint of the
  // adviser's.
  static std::vector<ControlPlace> ResumePlaces();

  engine::TrackBar* music_volume_trb() const { return music_; }
  engine::TrackBar* sound_volume_trb() const { return sound_; }

 protected:
  PauseDialog();

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The screen the overlay stands on, as the host of pauses; none on a plain screen.
  PauseHostScreen* Host() const;

  bool is_open_ = false;
  bool instant_opened_ = false;
  engine::TrackBar* music_ = nullptr;
  engine::TrackBar* sound_ = nullptr;
};

}  // namespace qm
