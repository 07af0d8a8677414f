// Bare screens for registry rows without a class of their own.
#include "game/kit/screens/stand_in_screen.h"

#include <utility>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/managers/screen_manager.h"

namespace qm::StandInScreen {

namespace {

// Marks the stand-ins so that tests and the text view can tell them from real screens.
class Marker {
 public:
  virtual ~Marker() = default;
};

class PlayingStandIn : public ScriptBaseScreen, public Marker {
 public:
  std::string Describe() const override { return ScriptBaseScreen::Describe() + " stand-in"; }

 protected:
  PlayingStandIn(std::string id, std::string type) : ScriptBaseScreen(std::move(id)) {
    SetType(std::move(type));
  }

  // Like every game screen, it takes the saved volumes as it arrives.
  void OnFadeIn() override {
    ScriptBaseScreen::OnFadeIn();
    AudioManager::ApplySavedVolumes();
  }
  // It has no buttons: the back key leads home to the town map.
  void processBackPressed() override { ScreenManager::Fade(LocationsId::SelectorScreen); }
};

class PlainStandIn : public engine::Screen, public Marker {
 public:
  std::string Describe() const override { return Screen::Describe() + " stand-in"; }

 protected:
  PlainStandIn(std::string id, std::string type) : Screen(std::move(id)) {
    SetType(std::move(type));
  }
};

}  // namespace

engine::ScreenRef Make(const std::string& screen_id, const std::string& type, bool playing) {
  if (playing) return engine::MakeScreen<PlayingStandIn>(screen_id, type);
  return engine::MakeScreen<PlainStandIn>(screen_id, type);
}

bool IsStandIn(const engine::Screen* screen) {
  return dynamic_cast<const Marker*>(screen) != nullptr;
}

}  // namespace qm::StandInScreen
