// The splash screen, the first screen of every run: the start-up pictures in the engine's splash
// container, a transparent skip button over the whole design screen, and, once the pictures have
// faded out, the choice between the forced-update message and the initial loading. It reads and
// writes nothing of the save (the save is not loaded yet).
#pragma once

#include <string>

#include "engine/button.h"
#include "engine/screen.h"
#include "engine/splash_container.h"
#include "game/kit/utils/ui.h"

namespace qm {

class SplashScreen : public engine::Screen, public UI::Buildable {
 public:
  static constexpr const char* kType = "splash";
  // The module the registry row loads to build the screen.
  static constexpr const char* kModule = "assets/data/scripts/screens/screen_splash";
  static constexpr const char* kContainerId = "container";
  static constexpr const char* kSkipId = "skip_btn";
  // The timer that waits for the splash's own loading to end once its pictures have.
  static constexpr const char* kLoadedTimerId = "loaded_timer";
  // The splash container's fade time and delay, in milliseconds.
  static constexpr double kFadeTimeMs = 50;
  static constexpr double kDelayMs = 0;
  // The start-up pictures the container shows, in order.
  static constexpr const char* kPictures[] = {"splash_studio_logo_spr", "splash_game_logo_spr"};

  // Puts the class and its module into the screen registry.
  static void Define();

  engine::SplashContainer* container() const { return container_; }
  engine::Button* skip_btn() const { return skip_; }

 protected:
  explicit SplashScreen(std::string id);

  void Create() override;
  void OnFadeIn() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The skip acts once: the button goes and the container's delay drops to 0.
  void OnSkip();
  // The start-up decision when the pictures have faded out.
  void OnSplashFadeOutCompleted();

  engine::SplashContainer* container_ = nullptr;
  engine::Button* skip_ = nullptr;
};

}  // namespace qm
