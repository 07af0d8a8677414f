// The support mode's service test panel: fifteen buttons that call the outside services one call
// each — the Facebook bridge, the game service, the Twitter bridge and the in-app store — with
// the outcome in a status line or in the log. It opens through the screen's dialog queue like any
// game dialog. While it is open the store's purchases are logged by the panel and then credited
// by the game's own purchase crediting, exactly as without it; closing the panel gives the store
// back the game's own callback.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm::engine {
class Label;
}  // namespace qm::engine

namespace qm {

class SupportFacebookDialog : public ScriptBaseDialog, public UI::Buildable {
 public:
  static constexpr const char* kDialogId = "support_facebook_dialog";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_facebook_dialog_desc";
  static constexpr int kOrder = 1000;

  // The panel's fixed test values.
  static constexpr const char* kTestAppId = "quillmarsh-support-test";
  static constexpr const char* kScreenshotMessage = "Quill Marsh support test screenshot";
  static constexpr const char* kFirstTweet = "Quill Marsh support test tweet";
  static constexpr const char* kSecondTweet = "Quill Marsh support test tweet with a link";
  static constexpr const char* kFollowAccount = "quillmarsh";
  // The purchase keys of the store variant: the test product and the three achievements.
  static constexpr const char* kTestPurchaseKey = "goldpack_1";
  static constexpr const char* kTestPayload = "support_test_purchase";
  static constexpr const char* kTestAchievementKeys[3] = {
      "achievement_black_cats_01", "achievement_level_up_02", "achievement_hint_item_hint_03"};
  static constexpr int kTestAchievementPercents[3] = {50, 75, 100};

  // The owner's field that keeps the panel: the support overlay's tool field.
  static constexpr const char* kOwnerField = "support_facebook_dlg";

  // A panel not yet attached to an owner.
  static std::shared_ptr<SupportFacebookDialog> Make();
  // The owner's panel (kept as its field kOwnerField), made and attached on the first call,
  // and opened. No owner is refused ("\n\nnil value passed.").
  static SupportFacebookDialog* Open(engine::Widget* owner);
  using ScriptBaseDialog::Open;

  // The feed description that "Post" hands the bridge: one JSON object of six strings.
  static std::string FeedDescription();

  // ---- the buttons ----
  void OnFacebookInit();
  void OnFacebookLogin();
  void OnFacebookLogout();
  void OnSendScreenshot();
  void OnPost();
  void OnGameCenterInit();
  void OnGameCenterAchievement(int number);  // 1 to 3
  void OnTwit();
  void OnTwitLink();
  void OnFollow();
  void OnInAppInit();
  void OnInAppDestroy();
  void OnInAppPurchase();
  void OnCloseBtnClick();

  const std::string& status() const;
  // Whether the panel's purchase logger is the store's purchase callback.
  bool LoggerInstalled() const { return logger_installed_; }

 protected:
  explicit SupportFacebookDialog(std::string id);

  void Create() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void SetStatus(std::string text);
  void Tweet(const std::string& text, const std::string& link);
  void RestoreGamePurchaseCallback();

  engine::Label* status_lbl_ = nullptr;
  bool logger_installed_ = false;
};

}  // namespace qm
