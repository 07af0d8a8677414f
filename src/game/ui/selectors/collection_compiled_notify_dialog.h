// The notice that the player has just compiled a collection or an artifact set: the compiled
// item with its name, a line naming the set, what the compile paid and, with the social layer on,
// the block that tells friends. Closing it posts, marks a collection complete and, for an artifact
// that carries an amulet, offers that amulet. It opens at once, outside the dialog queue, and is
// never restored after a restart.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/support/support_seams.h"
#include "game/kit/utils/ui.h"

namespace qm {

class CollectionCompileReward;
class DialogBackEffect;
class DynamicComplexBackground;
class DynamicSkinObject;
class SocialWebObject;

class CollectionCompiledNotifyDialog : public ScriptBaseDialog,
                                       public UI::Buildable,
                                       public BackKeyOkDialog,
                                       public DialogInstance<CollectionCompiledNotifyDialog>,
                                       public SupportSeams::CompiledSetNotice {
 public:
  static constexpr std::string_view kDialogId = DialogId::CollectionCompiledNotifyDialog;
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/dialogs/desc/selector_collection_house_mastering_desc";
  // The final item the support mode shows.
  static constexpr const char* kSupportItem = "collection_home_return_gnome_final";

  // Plain, and with the social block.
  enum class Type { Plain = 1, Social = 2 };

  // What OpenInstance hands over: the compiled (final) item; false (the notice stays closed) for
  // an id that is neither a collection's nor an artifact's item.
  bool SetOpenArguments(std::string_view collection_item_id) { return SetItem(collection_item_id); }
  // One compile at a time: a notice that shows already keeps its item.
  bool OpenAgain(std::string_view) { return true; }
  // The announcement of a compile (the profile's onCollectionCompiled): the house-upgrade dialog
  // when a house's collection effects list the final item and the collection was not complete
  // before, else this notice.
  static bool OpensHouseUpgrade(const std::string& final_item_id, bool is_collection_complete);
  static void OpenForCompiledItem(engine::Screen* screen, const std::string& final_item_id,
                                  bool is_collection_complete);
  static void SupportOpenInstance(engine::Screen& screen);
  // For the tutorial's hint: the OK button, and OK pressed (the instance is made when missing).
  static engine::Button* TutorialGetOkButton(engine::Screen* screen);
  static void TutorialOnOkButtonClick(engine::Screen* screen);

  // OK (also the tutorial and the back key) and the close button (also a tap outside): both
  // click and close; what closing does follows once the dialog has closed.
  void onOkBtnClick();
  void onOkBtnClick(bool back_key) override;
  void OnCloseBtnClick();

  const std::string& collection_item_id() const { return collection_item_id_; }
  const std::string& collection_id() const { return collection_id_; }
  bool is_artifact() const { return is_artifact_; }
  // What the support autoplay asks of the notice: the kind of set, and its close.
  bool IsArtifact() const override { return is_artifact_; }
  void CloseNotice() override;
  Type dialog_type() const { return dialog_type_; }
  engine::Point screen_offset() const { return screen_offset_; }
  CollectionCompileReward* compile_reward() const { return compile_reward_; }
  SocialWebObject* social_web() const { return social_web_; }
  DialogBackEffect* back_effect() const { return back_effect_; }
  DynamicComplexBackground* background() const { return background_; }
  engine::Button* ok_btn() const { return ok_btn_; }

 protected:
  explicit CollectionCompiledNotifyDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // Takes the final item: false when neither registry knows it.
  bool SetItem(std::string_view collection_item_id);
  void Fill();
  void PostSocialWebMessage();
  void Dismiss();

  TableRef desc_t_;
  std::string collection_item_id_;
  std::string collection_id_;
  std::string collection_name_;
  bool is_artifact_ = false;
  TableRef item_data_;
  Type dialog_type_ = Type::Plain;
  engine::Point screen_offset_;
  // Where the dialog stands now: each opening moves it by the difference to its new offset.
  engine::Point moved_by_;
  DynamicComplexBackground* background_ = nullptr;
  DialogBackEffect* back_effect_ = nullptr;
  engine::Label* info_lbl_ = nullptr;
  engine::Image* item_img_ = nullptr;
  engine::Label* item_name_lbl_ = nullptr;
  CollectionCompileReward* compile_reward_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  SocialWebObject* social_web_ = nullptr;
  DynamicSkinObject* dynamic_skin_ = nullptr;
};

}  // namespace qm
