// `AchievementSocialPostDialog`: posts an achievement level that is already completed to the
// social networks once more, from the star of that level in the player's own trophy room. It shows
// the level as the congratulation does (picture, title, level number, completed line, notice with
// the target) but pays nothing and changes no flag: OK posts through the tell-your-friends block
// and closes; the round close button, a tap outside and the back key close without posting.
//
// Its layout has two types: 1 while social posting is on, 2 while it is off (the block's cover
// shows in its place and, on phones, the whole dialog sits further left). The type is chosen anew
// at every opening. It opens at once over the trophy room and is never saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class DynamicComplexBackground;
class DynamicSkinObject;
class SocialWebObject;

class AchievementSocialPostDialog : public ScriptBaseDialog,
                                    public UI::Buildable,
                                    public DialogInstance<AchievementSocialPostDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::AchievementSocialPostDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/achievement_social_post_dialog_desc";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kPostKind = "achievement";

  // Its own opening: without a level nothing is made.
  // Opens the screen's instance (made on first use) for the level; no level does nothing.
  static void OpenInstance(engine::Screen* screen, const std::optional<std::string>& level_id);
  // The layout check's sample: the first level of the first group, completed beforehand.
  static void ShowcaseOpenInstance(engine::Screen& screen);

  void SetId(const std::string& level_id);
  // 1 while social posting is on, 2 while it is off.
  static int GetDialogType();
  static engine::Rect GetRectWithOffset(const engine::Rect& box, engine::Point offset);

  void OnOkButtonClick();
  void OnCloseButtonClick();

  const std::optional<std::string>& level_id() const { return level_id_; }
  int dialog_type() const { return type_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* close_btn() const { return close_btn_; }
  SocialWebObject* social_web() const { return social_web_; }
  engine::Image* social_web_cover() const { return cover_; }
  engine::Label* title_lbl() const { return title_lbl_; }
  engine::Label* info_lbl() const { return info_lbl_; }

 protected:
  explicit AchievementSocialPostDialog(std::string id);
  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Fill();
  void Place();
  void PostSocialWebMessage();
  bool Posting() const;

  TableRef desc_;
  std::optional<std::string> level_id_;
  int64_t group_index_ = 0;
  int64_t level_number_ = 0;
  int type_ = 1;
  bool leaving_ = false;
  DynamicComplexBackground* background_ = nullptr;
  DynamicSkinObject* skin_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* sub_index_lbl_ = nullptr;
  engine::Image* image_ = nullptr;
  engine::Label* complete_lbl_ = nullptr;
  engine::Label* info_lbl_ = nullptr;
  engine::Image* cover_ = nullptr;
  SocialWebObject* social_web_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
