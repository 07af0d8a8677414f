// The whole game started on the shipped installation (the source tree's assets) with a fresh home
// folder, up to the town map, and the way into a location's scene with its look forced or its own,
// as the support mode's location list enters one. The links to the modules it reaches through links
// (the tutorial's steps, the achievements, and those the start-up and the town
// map reach) answer with their stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"
#include "game/common/constants/game_constants.h"
#include "game/data/support/support_scene_switches.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/device_cases.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/tutorial/tutorial_ho_mode_dialog_modes.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/store/user_saves.h"
#include "game/top/main/absent_modules.h"
#include "game/top/main/entry.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/tutorial/tutorial_bonus_hints.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::testing {

// A forced look of a visit: the regime and the modes.
struct SceneLook {
  int regime = EnumNumber(HORegime::Text);
  std::vector<int> modes;
};

inline SceneLook Day() {
  return {};
}
inline SceneLook Night() {
  return {EnumNumber(HORegime::Text), {EnumNumber(HOMode::Night)}};
}
inline SceneLook Differences() {
  return {EnumNumber(HORegime::Text), {EnumNumber(HOMode::Diff)}};
}

class SceneTest : public RunTest {
 protected:
  static constexpr double kFrameMs = 16;

  // The game from its entry points to the town map, on a device, with a store's build.
  void StartGame(const DeviceCase& device = kTablet43, const char* store_id = "apple") {
    engine::DeviceProfile profile;
    profile.device_class = device.device_class;
    profile.real_width = device.width;
    profile.real_height = device.height;
    profile.safe_area = SafeAreaOf(device);
    profile.store_id = store_id;
    engine::SetDevice(profile);
    engine::SetGameFolder(QM_SOURCE_DIR);
    const std::filesystem::path home = home_.path() / "home";
    std::filesystem::create_directories(home);
    engine::SetFixedUserFolder(home.string());
    services::SetLocalFolders({QM_SOURCE_DIR, home, home_.path() / "service", ""});
    engine::InstallScreenLoader();
    StandInsForModulesNotBuilt();
    // The map's stages wait: a new home's first run would send every scene into its own list.
    Tutorial::HoldMapStages();
    Entry::LoadEntryUnit();
    ASSERT_TRUE(Entry::onStart());
    ASSERT_TRUE(Entry::main());
    // The splash moves on by itself once its pictures have faded out and it has loaded.
    for (int i = 0; i < 20 && Settle() && Settle()->GetId() == "SplashScreen"; ++i) Frames(100);
    Settle();
    if (IntroductionsSeen()) MarkIntroductionsSeen();
  }

  // Whether the player has seen the scene's feature introductions (true): every mode explained,
  // the black cat, the final combo reward and every bonus introduced.
  virtual bool IntroductionsSeen() const { return true; }
  static void MarkIntroductionsSeen() {
    for (const auto& mode : TutorialHoModes::Modes) User::setHoModeDialogStatus(mode.id, true);
    User::setCatsTutorialHintDialog(true);
    User::setFinalComboTutorialHintDialog(true);
    for (std::string_view bonus : Tutorial::BonusHints) {
      User::BonusTutorialInitialize(bonus);
      User::setBonusHintTutorialShown(bonus);
    }
  }

  // Frames of game time.
  static void Frames(double ms) {
    for (double left = ms; left > 1e-9; left -= kFrameMs) engine::Frame(std::min(kFrameMs, left));
  }

  // Frames until no loading runs, the current screen has faded in and the loading view has gone.
  static engine::Screen* Settle() {
    auto loading_view_open = [] {
      for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage()))
        if (d->id() == "loading_view") return true;
      return false;
    };
    for (int i = 0;
         i < 2000 && (engine::IsLoading() || !engine::CurrentScreen() ||
                      !engine::CurrentScreen()->IsFadeInCompleted() || loading_view_open());
         ++i)
      engine::Frame(kFrameMs);
    return engine::CurrentScreen();
  }

  // Fades to the location's scene (with a forced look when one is given) and waits for it.
  HiddenBaseScreen* Enter(const std::string& location,
                          std::optional<SceneLook> look = std::nullopt) {
    if (look) {
      Support::ForceLook({look->regime, look->modes});
    }
    ScreenManager::Fade(location);
    Settle();
    return HiddenBaseScreen::Current();
  }

  // The visit's things to find that can be found now.
  static std::vector<Piece*> FindablePieces(HiddenBaseScreen& scene) {
    std::vector<Piece*> out;
    for (const auto& item : scene.Visit().GetSearchItems())
      for (const auto& [id, piece] : item->GetPieces())
        if (item->in_sequence && piece->GetState() == PieceState::Active)
          out.push_back(piece.get());
    return out;
  }

  // The screen point of a piece's centre in the picture that holds it.
  static engine::Point ScreenPoint(HiddenBaseScreen& scene, const ScenePiece& piece,
                                   int index = 1) {
    return scene.GetModeContainer()->GetPointLocalToScreen(piece.GetCenter(), index);
  }

  // A tap on the screen, delivered on the next frame.
  static void TapAt(engine::Point at) { Tap(at.x, at.y); }

  static TableRef Section() { return User::FindVisitRecord(); }

  // The visit as the game finds it again in its save: the scene writes its section, the player
  // goes back to the town map, and a copy of the section (changed by `change`, when given) is the
  // save's current screen again, so that the next entry to the location resumes it.
  static void LeaveWithTheVisitSaved(
      HiddenBaseScreen& scene,
      const std::function<void(const TableRef& section)>& change = nullptr) {
    const std::string location = scene.GetId();
    scene.Serialize();
    const TableRef saved = DeepCopy(Section());
    if (change) change(saved);
    ScreenManager::Fade(ScreenManager::kTownMap);
    Settle();
    User::SetCurrentScreen(saved);
    User::SetCurrentScreenId(location);
  }

  // The player leaves the game: it goes to the background and is ended there once its save is
  // written. The game then starts again on the same home, on the device, and `check` looks at the
  // scene it resumed (none when it resumed none) before this run's save is written in turn.
  void RestartAfterLeaving(const std::function<void(HiddenBaseScreen* resumed)>& check,
                           const DeviceCase& device = kTablet43) {
    engine::LoseFocus();
    Frames(kFrameMs);
    ASSERT_TRUE(UserSaves::FinishSaving());
    ScopedRun restarted;
    StartGame(device);
    check(HiddenBaseScreen::Current());
    ASSERT_TRUE(UserSaves::FinishSaving());
  }

  // Gives the location data of its own: the shipped file changed by `change` (its root table).
  static void ChangeLocation(const std::string& location,
                             const std::function<void(const TableRef& root)>& change) {
    const std::string unit = std::string(LocationScenes::kDataFolder) + StemOf(location);
    DataReadOptions options;
    options.root_name = location;
    TableRef root = DeepCopy(RequireUnit(unit, options));
    change(root);
    LocationScenes::Put(std::make_shared<LocationScenes::Definition>(
        LocationScenes::Check(location, unit, root, [](const std::string&) { return true; })));
  }
  static std::string StemOf(const std::string& location) {
    const ScreenRegistry::Row* row = ScreenRegistry::Find(location);
    return row ? row->module.substr(std::string(LocationScenes::kModulePrefix).size()) : location;
  }

  // Connects a link of the scene to a recorder for the test.
  template <class L, class F>
  static void Record(L& link, F recorder) {
    link = recorder;
  }

  // Whether the sound has played since the audio record was last cleared.
  static bool Played(const std::string& sound) { return Sounds(sound) > 0; }
};

}  // namespace qm::testing
