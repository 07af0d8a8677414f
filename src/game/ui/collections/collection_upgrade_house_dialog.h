// The house-upgrade dialog: after the first compile of a collection whose final item adds effects
// to a house, it shows the final item, the compile reward, the house with the text of its upgrade
// and, with social posting on and no tutorial running, the block that posts the news. OK closes
// it and takes the map to the house; the close button and a tap outside post first. On closing
// it hands the final item to the map's house effects. It opens at once and is never saved.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/support/support_seams.h"
#include "game/kit/utils/ui.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class CollectionCompileReward;
class DialogBackEffect;
class DynamicComplexBackground;
class DynamicSkinObject;
class SelectorHouseIconContainer;
class SocialWebObject;

class CollectionUpgradeHouseDialog : public ScriptBaseDialog,
                                     public UI::Buildable,
                                     public BackKeyCancelDialog,
                                     public UsesMapSlice<MapHouses>,
                                     public UsesMapSlice<MapZoom>,
                                     public DialogInstance<CollectionUpgradeHouseDialog>,
                                     public SupportSeams::CompiledSetNotice {
 public:
  static constexpr std::string_view kDialogId = DialogId::CollectionUpgradeHouseDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/collection_upgrade_house_dialog_desc";
  static constexpr const char* kSupportItem = "collection_home_return_gnome_final";
  static constexpr const char* kClickSound = "all_button_click_snd";
  enum class Modes { SOCIAL_DISABLED = 1, SOCIAL_ENABLED = 2 };

  // What OpenInstance hands over: the final item (required); false for an item neither registry
  // knows, which leaves the dialog closed.
  bool SetOpenArguments(std::string_view final_item_id);
  static void SupportOpenInstance(engine::Screen& screen);

  // Whether the compiled set is an artifact set (a collection's final item, which is also a part
  // of an artifact set, announces a collection).
  bool IsArtifact() const override;
  // The support autoplay's close of the notice once it has logged the compile.
  void CloseNotice() override;
  Modes GetDialogMode() const;
  bool IsSocialEnabled() const { return GetDialogMode() == Modes::SOCIAL_ENABLED; }
  void onOkBtnClick();
  void OnCloseBtnClick();
  // The back key does what the close button does: it posts and takes the map to the house.
  void OnCancelBtnClick(bool back_key) override;

  const std::string& final_item_id() const { return final_item_id_; }
  const std::optional<std::string>& house_id() const { return house_id_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Label* info_lbl() const { return info_lbl_; }
  engine::Label* house_upgrade_info_lbl() const { return house_info_lbl_; }
  CollectionCompileReward* compile_reward() const { return compile_reward_; }
  SocialWebObject* social_web() const { return social_web_; }

 protected:
  explicit CollectionUpgradeHouseDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Layout();
  void Leave(bool post);

  TableRef desc_t_;
  std::string final_item_id_;
  bool is_artifact_ = false;
  std::optional<std::string> house_id_;
  std::string set_id_;
  std::string set_name_;
  TableRef record_;
  engine::Point moved_by_;
  bool leaving_ = false;
  DialogBackEffect* back_effect_ = nullptr;
  DynamicComplexBackground* background_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Image* item_img_ = nullptr;
  engine::Label* item_name_lbl_ = nullptr;
  engine::Label* info_lbl_ = nullptr;
  engine::Label* house_info_lbl_ = nullptr;
  CollectionCompileReward* compile_reward_ = nullptr;
  SelectorHouseIconContainer* house_icon_ = nullptr;
  SocialWebObject* social_web_ = nullptr;
  DynamicSkinObject* dynamic_skin_ = nullptr;
};

}  // namespace qm
