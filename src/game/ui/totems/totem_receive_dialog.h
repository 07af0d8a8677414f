// The announcement of a totem's new level (`TotemReceiveDialog`): the totem's picture at its level,
// the level's name, a congratulation naming the totem and the kind of award it now pays. Each
// request queues it once with its totem appended to the list it keeps in the save, so a queue
// restored after a restart shows the same totems in the same order. Outside the tutorial and with
// social posting on it offers the posts of the small tell-your-friends block, which go first when
// the player confirms. OK, the close button, a tap outside and the back key all confirm; closing
// tells the town map's totems, whose totem then appears or changes its picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class DialogBackEffect;
class DynamicComplexBackground;
class DynamicSkinObject;
class SocialWebSmallObject;

class TotemReceiveDialog : public ScriptBaseDialog,
                           public UI::Buildable,
                           public BackKeyOkDialog,
                           public DialogInstance<TotemReceiveDialog>,
                           public UsesMapSlice<MapTotems> {
 public:
  static constexpr std::string_view kDialogId = DialogId::TotemReceiveDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/totem_receive_dialog_desc";
  static constexpr const char* kStartVariableKey = "totem_id";
  static constexpr const char* kOpenSound = "sel_achievement_receive_snd";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kPostKind = "totem_receive";
  enum class DialogType { NoSocialWeb = 1, SocialWeb = 2 };

  // The picture of an award type and whether the question mark shows over it; nothing for a
  // type without one.
  struct AwardImage {
    const char* sprite;
    bool question;
  };
  static std::optional<AwardImage> AwardImageOf(std::string_view award_type);
  // The texts of a level (1 to 3): its name, the congratulation and the post.
  static std::string DialogNameId(int64_t level);
  static std::string MessageId(int64_t level);
  static std::string PostMessageId(int64_t level);

  // What OpenInstance hands over: the totem (required), appended to the list.
  void SetOpenArguments(const std::string& totem_id);
  // The railway station's totem on the screen (shown at Bronze while it has no level).
  static void SupportOpenInstance(engine::Screen& screen);

  std::optional<std::string> StartVariableKey() const override { return kStartVariableKey; }
  bool IsStartVariableCorrect(const Value& element) const override;
  // One occurrence in a restored queue: takes the first id and puts it back at the end, so that
  // the checks walk the list and leave it in its order; an occurrence without an id is dropped.
  bool StartVariableCorrect() override;

  void onOkBtnClick();
  void onOkBtnClick(bool /*back_key*/) override { onOkBtnClick(); }
  void OnCancelBtnClick() { onOkBtnClick(); }
  void PostSocialWebMessage();

  const std::string& totem_id() const { return totem_id_; }
  DialogType type() const { return type_; }
  const std::string& message() const { return message_; }
  const std::string& post_message() const { return post_message_; }
  SocialWebSmallObject* social_web() const { return social_web_; }

 protected:
  explicit TotemReceiveDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void ApplyType();

  TableRef desc_;
  std::string totem_id_;
  DialogType type_ = DialogType::NoSocialWeb;
  std::string message_;
  std::string post_message_;
  bool confirmed_ = false;
  DynamicComplexBackground* background_ = nullptr;
  DialogBackEffect* back_effect_ = nullptr;
  DynamicSkinObject* skin_ = nullptr;
  SocialWebSmallObject* social_web_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  engine::Image* totem_img_ = nullptr;
  engine::Image* award_img_ = nullptr;
  engine::Image* question_img_ = nullptr;
  engine::Label* name_lbl_ = nullptr;
  engine::Label* congrats_lbl_ = nullptr;
  engine::Label* award_lbl_ = nullptr;
};

}  // namespace qm
