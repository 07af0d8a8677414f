// `SupportMainDialog` ("support_main_dlg"): the tester's main support menu, opened by SUP of the
// general support overlay and owned by it (its field "support_main_dlg"). A full-screen panel that
// slides in from the layout's offset in 0.25 s and holds 43 tool buttons named by its layout, a
// fog switch, a game-version switch, the play-time clock, the balance revision and a close button;
// a tap beside every control closes it, and so does the back key. Most buttons open a tool that the
// overlay builds and owns; others flip a switch of the support mode or of the save, drop test
// rewards, or fade to another screen. Neither queued nor saved.
//
// Layout: `support_main_dialog_desc` (tablet and phone): support_main_dlg (offset), back_img,
// particles_btn, game_ver_btn, revision_lbl, close_btn and `buttons` (id -> rect, text, enable).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_hub_dialog.h"

namespace qm {

class SupportOwner;
class SupportMainDialog;

class SupportMainDialog : public SupportHubDialog {
 public:
  static constexpr const char* kDialogId = "support_main_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_main_dialog_desc";
  // What the drop button drops: money, energy, premium, exp and `items` {item_id, quantity}.
  static constexpr const char* kThingsToDropUnit =
      "assets/data/scripts/support/support_things_to_drop";

  // Whether the menu closes before a button's action, stays open, or closes after it.
  enum class Closes { Before, No, After };
  struct Action {
    const char* id;
    Closes closes;
    void (SupportMainDialog::*run)();
  };
  // The 43 tool buttons, in the order they are bound.
  static const std::vector<Action>& Actions();

  // A menu of the owner's tools, not yet kept by it.
  static std::shared_ptr<SupportMainDialog> Make(SupportOwner& owner);
  // The owner's menu, built on the first call (kept as its tool), and opened.
  static SupportMainDialog* OpenInstance(SupportOwner& owner);
  // Closes the owner's menu when it has one; without the transform when `instant`.
  static void CloseInstance(SupportOwner& owner, bool instant = false);
  static SupportMainDialog* GetInstance(const SupportOwner& owner);

  // The version under test one step on, from the last back to the first.
  static void increaseGameVersion();
  void UpdateGameVersionBtnText();

  SupportOwner& owner() const { return *owner_; }
  engine::Button* Button(std::string_view id) const;
  engine::Button* particles_btn() const { return particles_btn_; }
  engine::Button* game_ver_btn() const { return game_ver_btn_; }
  engine::Label* revision_lbl() const { return revision_lbl_; }
  engine::Button* close_btn() const { return close_btn_; }
  bool fog_off() const { return fog_off_; }

  void onParticlesBtnClick();
  void onGameVerBtnClick();
  // A tool button's tap: the menu closes as its row says around the action.
  void onToolBtnClick(const Action& action);

  // The balance revision's label text.
  static std::string RevisionText();

 protected:
  SupportMainDialog(std::string id, SupportOwner* owner);
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void SetTransforms(const TableRef& desc);
  engine::Button* AddSwitch(const std::string& id, const TableRef& entry);
  void Relabel(std::string_view id, bool on, const char* on_text, const char* off_text);
  void RelabelFriends();
  void RelabelSocial();
  void RelabelCollectionLocDebug();
  void RelabelRealTimer();
  engine::Screen* Scene() const;

  // ---- the tool buttons' actions ----
  void OnAutoplayBtnClick();
  void onPopupBtnClick();
  void onTabBtnClick();
  void onGameCenterAchievementsBtnClick();
  void onNoteBtnClick();
  void onModesBtnClick();
  void onLocationsBtnClick();
  void onHoModeSelectionBtnClick();
  void onFpsBtnClick();
  void onGainLevelBtnClick();
  void onDailyAwardBtnClick();
  void onCheckPointsBtnClick();
  void onOffersBtnClick();
  void openBaseQuestDialog();
  void onDropItemBtnClick();
  void OnScrapeBtnClick();
  void onAchievementsBtnClick();
  void onCollectionBtnClick();
  void onAddArtifactBtnClick();
  void onAmuletBtnClick();
  void onPurchaseBtnClick();
  void onNewGameBtnClick();
  void onLoadScreenBtnClick();
  void onTestScreenBtnClick();
  void onTestCollectionsScreenBtnClick();
  void onTestDialogScreenBtnClick();
  void onSelectorControlBtnClick();
  void onLocationsStatsBtnClick();
  void onZoomTestBtnClick();
  void onFacebookBtnClick();
  void onFriendsBtnClick();
  void onEnableSocialBtnClick();
  void onCollectionLocDebugBtnClick();
  void onRemoveAllItemsBtnClick();
  void ShowQuestCompleteButton();
  void onCreditsScreenBtnClick();
  void onRealTimeDisBtnClick();
  void OnZoomSettingsBtnClick();
  void onAddItemBtnClick();
  void onCreateTotemsBtnClick();
  void onCursorBtnClick();
  void onDialogsBtnClick();
  void onTestM3PzlBtnClick();

  SupportOwner* owner_ = nullptr;
  std::map<std::string, engine::Button*, std::less<>> all_buttons_;
  engine::Button* particles_btn_ = nullptr;
  engine::Button* game_ver_btn_ = nullptr;
  engine::Label* revision_lbl_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  bool fog_off_ = false;
};

}  // namespace qm
