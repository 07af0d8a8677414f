// The announcement of a new reputation level on a friend's town (`ReputationLevelUpDialog`). The
// dialog has two layout types: "full", with the tell-your-friends
// block, and "no_social_web", without it; OK, the round close button, a tap outside and the back
// key all post (type full) and close.
//
// Layout: "assets/data/scripts/dialogs/desc/reputation_level_up_dialog_desc".
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class DialogBackEffect;
class DynamicComplexBackground;
class DynamicSkinObject;
class SocialWebObject;

class ReputationLevelUpDialog : public ScriptBaseDialog,
                                public UI::Buildable,
                                public BackKeyOkDialog,
                                public DialogInstance<ReputationLevelUpDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ReputationLevelUpDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/reputation_level_up_dialog_desc";
  static constexpr const char* kOpenSound = "sel_dialog_level_up_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";
  // The layout types: with the posting block, and without it.
  enum class DialogTypes { full = 1, no_social_web = 2 };

  // The type the dialog shows for the save: the posting block only with the social features on.
  static DialogTypes TypeFor(bool social_web_enabled);
  // Raises the reputation by one level at once (the support mode's entry): the points land on the
  // next level's threshold, lowered to it when they stood above; the dialog opens through the
  // town's notice.
  static void SupportOpenInstance(engine::Screen& screen);
  // The layout check's showcase: the dialog of the current level, with nothing gained.
  static void ShowcaseOpenInstance(engine::Screen& screen);

  int64_t level() const { return level_; }
  DialogTypes getDialogType() const { return type_; }
  // Lays the dialog out for the type (1 full, 2 no_social_web).
  void setDialogType(int index);
  SocialWebObject* social_web() const { return social_web_; }

  // Posts the new level (type full), once per showing, then closes.
  void onOkBtnClick();
  void onOkBtnClick(bool /*back_key*/) override { onOkBtnClick(); }
  void PostSocialWebMessage();

 protected:
  explicit ReputationLevelUpDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TableRef desc_t_;
  int64_t level_ = 1;
  DialogTypes type_ = DialogTypes::full;
  bool confirmed_ = false;
  DialogBackEffect* back_effect_ = nullptr;
  DynamicComplexBackground* background_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* cancel_btn_ = nullptr;
  engine::Label* level_value_lbl_ = nullptr;
  engine::ParticleEmitter* level_up_effect_ = nullptr;
  SocialWebObject* social_web_ = nullptr;
  DynamicSkinObject* skin_ = nullptr;
};

}  // namespace qm
