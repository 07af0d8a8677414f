// The support screens: short plain screens through which the support mode changes the game's
// state between two screens. Each is entered by a fade to its id, works on its fade-in or when its
// one-shot timer of 500 ms expires, and fades on: `SupportSplashScreen` replaces the save with a
// checkpoint and goes to the town map; `SupportNewGameSplashScreen` starts a new game there;
// `SupportReloadHOScreen` reads the current scene's definition anew, resets its saved visit and
// returns to it; `SupportReloadScreen` reads the collections dialog and the collection items anew
// and goes to the map. No dialog queue, overlay, background or widgets, no screen history entry
// and no save of their own fades; the registry builds a new one at every entry.
#pragma once

#include <string>
#include <string_view>

#include "engine/screen.h"
#include "game/common/constants/game_constants.h"

namespace qm {

class SupportTimedScreen : public engine::Screen {
 public:
  static constexpr const char* kTimerId = "enternal_timer";
  static constexpr double kDelayMs = 500;
  // The module of the four screens' registry rows.
  static constexpr const char* kModule = "assets/data/scripts/support/support_splash_screen";

  // Puts the four screen classes in under their ids.
  static void Define();

  virtual void onSupporTimeElapsed() = 0;

 protected:
  explicit SupportTimedScreen(std::string id);
  void OnFadeIn() override;
  // Starts the one-shot timer.
  void StartTimer();
};

class SupportSplashScreen : public SupportTimedScreen {
 public:
  void onSupporTimeElapsed() override;

 protected:
  using SupportTimedScreen::SupportTimedScreen;
  void OnFadeIn() override;
};

class SupportNewGameSplashScreen : public SupportTimedScreen {
 public:
  // The save files a new game removes, relative to the save folder: the player's save with its
  // backup and their checksums; never the slot saves nor the slot list.
  static constexpr std::string_view kRemovedFiles[] = {
      "data/user.tbl", "data/user.tbl.crc", "data/user.tbl.bak", "data/user.tbl.bak.crc"};

  // The new game, ending with the fade to the town map.
  void onSupporTimeElapsed() override;

 protected:
  using SupportTimedScreen::SupportTimedScreen;
  void OnFadeIn() override;
};

class SupportReloadHOScreen : public SupportTimedScreen {
 public:
  // `screne_id`: the scene reloaded and returned to.
  const std::string& screne_id() const { return screne_id_; }
  void onSupporTimeElapsed() override;

 protected:
  using SupportTimedScreen::SupportTimedScreen;
  void OnFadeIn() override;

 private:
  std::string screne_id_;
};

class SupportReloadScreen : public SupportTimedScreen {
 public:
  static constexpr const char* kCollectionsDialogModule =
      "assets/data/scripts/collections/collections_dialog";
  static constexpr const char* kCollectionItemsModule =
      "assets/data/scripts/items_data/collection_items";

  // Reads the collections dialog's module and the collection item data anew.
  static void ReloadFile();
  void onSupporTimeElapsed() override;

 protected:
  using SupportTimedScreen::SupportTimedScreen;
  void OnFadeIn() override;
};

}  // namespace qm
