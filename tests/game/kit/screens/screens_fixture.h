// An installation for the screen registry's tests: the save store with a new game, the shipped
// resource lists, particle files and resource-list rows copied in, and the location module's
// particle table answered by a small one: one common screen file and one file per skin.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/screen_loader.h"
#include "game/common/constants/store_info.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/screens/screen_resources.h"
#include "game/profile/user/user_feature_links.h"
#include "game/profile/user/user_season_skin.h"
#include "game/store/user_saves.h"
#include "game/top/main/absent_modules.h"

namespace qm::testing {

inline constexpr const char* kCommonScreens = "assets/particles/common/common_screens.ptc";

// The skin's particle file that the common screen files end with.
inline std::string SkinParticles(SelectorSkins skin) {
  return "assets/particles/skins/skin_" + std::to_string(EnumNumber(skin)) + ".ptc";
}

class ScreensTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    for (const char* path : {"assets/data/res", "assets/particles", "assets/data/scripts/screens",
                             "assets/data/scripts/loading", "assets/data/scripts/animation"})
      CopySourceFolder(path);
    // The store variant that the game's start installs: the town map's money dialogs read it.
    CopySourceFile("assets/data/scripts/store.tbl");
    StoreInfo::InstallDefault();
    // The map skins are not built: no skin lists.
    LocationResFiles::GetLinks().getResourceFile.ConnectStandIn();
    User::FeatureLinks& particles = User::GetFeatureLinks();
    particles.CommonScreensParticle = [] { return std::vector<std::string>{kCommonScreens}; };
    particles.SkinParticles = [](SelectorSkins skin) {
      return std::optional<std::vector<std::string>>({SkinParticles(skin)});
    };
  }

  void CopySourceFolder(const std::string& relative) {
    const std::filesystem::path to = home_.path() / "game" / relative;
    std::filesystem::create_directories(to);
    std::filesystem::copy(std::string(QM_SOURCE_DIR) + "/" + relative, to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }

  void CopySourceFile(const std::string& relative) {
    const std::filesystem::path to = home_.path() / "game" / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::string(QM_SOURCE_DIR) + "/" + relative, to,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Writes a file of the installation (creating its folders).
  // Through the file layer, as a downloaded file comes: what the game read of it is read again.
  void WriteGameFile(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(engine::WriteFile(home_.File("game/" + relative), text));
  }

  static void SetSkin(SelectorSkins skin) {
    UserSaves::Data()->Set("selector_skin", static_cast<double>(EnumNumber(skin)));
  }

  // Frames until no loading runs and the current screen has faded in.
  static engine::Screen* Settle() {
    for (int i = 0; i < 400 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    return engine::CurrentScreen();
  }
};

}  // namespace qm::testing
