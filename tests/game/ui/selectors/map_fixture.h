// A game started on a copy of the shipped assets up to the town map: the splash, the initial
// loading and the map's arrival as a player sees them, with frames of 16 ms.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/screen_loader.h"
#include "game/data/items_data/locations.h"
#include "game/data/items_data/totem_items.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game/top/main/entry_fixture.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/selector_screen.h"

namespace qm::testing {

class MapTest : public EntryTest {
 protected:
  // Copies the shipped assets over the installation.
  void InstallShippedAssets() {
    std::filesystem::copy(std::string(QM_SOURCE_DIR) + "/assets", install_.game() / "assets",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
  // Starts the game on the device and plays frames until the town map has faded in.
  SelectorScreen* StartOnMap(const engine::DeviceProfile& device = Device("tablet", 1024, 768)) {
    InstallShippedAssets();
    Start(device);
    if (!Entry::main()) return nullptr;
    return Settle();
  }
  // Frames until no loading runs and the current screen has faded in (at most 30 s).
  static SelectorScreen* Settle() {
    for (int i = 0; i < 2000 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                 !engine::CurrentScreen()->IsFadeInCompleted() ||
                                 engine::CurrentScreen()->GetId() != "SelectorScreen");
         ++i)
      engine::Frame(16);
    return Map();
  }
  static SelectorScreen* Map() { return dynamic_cast<SelectorScreen*>(engine::CurrentScreen()); }
  static void Frames(double ms) {
    for (double t = 0; t < ms; t += 16) engine::Frame(16);
  }
  // Closes the notices of the map's arrival, as the player closes them (the scene's own dialog
  // stays), and plays their closing.
  static void CloseArrivalNotices(SelectorScreen& map) {
    for (int i = 0; i < 20 && !map.OpenDialogs().empty(); ++i) {
      for (engine::Dialog* dialog : map.OpenDialogs())
        if (dialog->IsOpened() && dialog->id() != "scene") dialog->Close();
      Frames(600);
    }
  }
  // Opens the house's dialog through the map and plays its opening.
  static LocationDialog* OpenHouseDialog(SelectorScreen& map, const std::string& house) {
    map.town_houses().OpenSelectorLocation(house);
    Frames(600);
    return map.town_houses().GetHouseDialog(house);
  }
  // Fades to the screen and plays frames until it has faded in (at most 32 s); the screen, or
  // none when another stands.
  static engine::Screen* FadeTo(const std::string& screen_id) {
    ScreenManager::Fade(screen_id);
    for (int i = 0; i < 2000 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                 engine::CurrentScreen()->GetId() != screen_id ||
                                 !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    engine::Screen* screen = engine::CurrentScreen();
    return screen && screen->GetId() == screen_id ? screen : nullptr;
  }
  // Fades to the screen and back to the map.
  static SelectorScreen* ReturnFrom(const std::string& screen_id) {
    FadeTo(screen_id);
    ScreenManager::Fade(std::string("SelectorScreen"));
    return Settle();
  }
  // Every totem raised, past its tutorial: each totem's house silver, so that its totem stands on
  // the map at once, without an announcement each.
  static void RaiseEveryTotem() {
    User::SetTotemTutorialFinished();
    for (const std::string& totem : TotemItems::Ids())
      for (const std::string& location :
           Locations::GetHouseLocationsList(TotemItemsFunc::GetTotemHouseId(totem))) {
        User::SetLocationPurchase(location);
        User::SetLocationMasteringLevel(location, 4);
      }
  }
};

}  // namespace qm::testing
