// `TestDialogScreen`: the look of a dialog's layered back and of a three-part title plate, built
// from the layout table `test_dialog_screen_desc` (read at every build), for the art team to
// check; the "Selector" button fades to the town map.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/framing_image.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/test_screen_base.h"

namespace qm {

class DynamicComplexBackground;

class TestDialogScreen : public TestScreenBase, public UI::Buildable {
 public:
  static constexpr std::string_view kScreenId = SupportLocationsId::TestDialogScreen;
  static constexpr const char* kModule = "support/test_dialog_screen";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/test_dialog_screen_desc";
  static constexpr const char* kBackgroundId = "quest_dialog_back";

  static void Define();

  // `GetUIDesc`: the screen's layout table.
  static TableRef GetUIDesc();

  DynamicComplexBackground* background() const { return background_; }
  engine::FramingImage* title() const { return title_; }

 protected:
  explicit TestDialogScreen(std::string id);
  void Create() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  DynamicComplexBackground* background_ = nullptr;
  engine::FramingImage* title_ = nullptr;
};

}  // namespace qm
