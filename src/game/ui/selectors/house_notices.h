// The town map's notices around the house dialog: the missing-item notice of a refused entry, the
// announcement of a house's new badge level and that of a location newly bought open.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class SocialWebSmallObject;

// What an entry refused for want of the extra item lacks, and a Find that closes the house dialog.
class NotEnoughItemsDialog : public ScriptBaseDialog,
                             public UI::Buildable,
                             public DialogInstance<NotEnoughItemsDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::NotEnoughItemsDialog;
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/dialogs/desc/selector_not_enough_items_dialog_desc";
  void SetOpenArguments(const std::string& location_id);
  const std::string& GetLocationId() const { return location_id_; }
  static void SupportOpenInstance(engine::Screen& screen);
  void OnCancel();
  void OnFind();

 protected:
  explicit NotEnoughItemsDialog(std::string id);
  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  std::string location_id_;
  TableRef desc_;
};

// A house reached a new whole badge level: announced once per house and level, through the map's
// dialog queue and restored with it. Every request keeps its own house, so two houses announced
// in a row each show their own. With social posting on and no tutorial running, the small
// tell-your-friends block posts the news first when the notice is left.
class HouseBadgeUpdateDialog : public ScriptBaseDialog,
                               public UI::Buildable,
                               public BackKeyOkDialog,
                               public DialogInstance<HouseBadgeUpdateDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::HouseBadgeUpdateDialog;
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/dialogs/desc/house_badge_update_dialog_desc";
  // What OpenInstance hands over, with the request rule: the house (required) is queued when its
  // level was not announced and it is not waiting already; false (nothing to show) otherwise.
  bool SetOpenArguments(const std::string& house_id);
  // The layout check's showcase: the railway station's announcement on the current screen.
  static void ShowcaseOpenInstance(engine::Screen& screen);
  // The message and the frame of a badge level.
  static std::string MessageId(int64_t level);
  static std::string FrameSprite(int64_t level);
  std::optional<std::string> StartVariableKey() const override { return "house_id"; }
  bool IsStartVariableCorrect(const Value& element) const override;
  void onOkBtnClick();
  void onOkBtnClick(bool /*back_key*/) override { onOkBtnClick(); }
  const std::string& house_id() const { return house_id_; }
  SocialWebSmallObject* social_web() const { return social_web_; }
  const std::string& post_text() const { return post_text_; }

 protected:
  explicit HouseBadgeUpdateDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool IsWaiting(const std::string& house_id) const;
  std::string house_id_;
  int64_t level_ = 0;
  TableRef desc_;
  bool social_ = false;
  std::string post_text_;
  SocialWebSmallObject* social_web_ = nullptr;
};

// The hidden-object scene just left reached a new medal above Paper: announced once per location
// and level, through the map's queue and restored with it. Its OK posts the medal through the small
// tell-your-friends block first (with social posting on and no tutorial running), then
// acknowledges the medal, refreshes the house and asks for the house's badge announcement.
class UpgradeHouseNotifyDialog : public ScriptBaseDialog,
                                 public UI::Buildable,
                                 public BackKeyOkDialog,
                                 public UsesMapSlice<MapHouses>,
                                 public DialogInstance<UpgradeHouseNotifyDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::UpgradeHouseNotifyDialog;
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/dialogs/desc/screen_house_upgrade_dialog_desc";
  // Its own opening: the rule decides after the instance is made.
  // The opening rule: the screen left before the map was a scene whose new medal is not
  // acknowledged yet.
  static void OpenInstance(engine::Screen* screen);
  // The support mode's opening of the medal notice of a location (the porch's when none is given)
  // at its current level: reported to the analytics as a medal won, then opened on the screen.
  static void SupportOpenInstance(engine::Screen& screen);
  static void SupportOpenInstance(engine::Screen& screen, std::string_view location_id);
  // The tutorial's hold on the screen's instance: a widget of it by field name (none while the
  // dialog does not exist), and its OK.
  static engine::Widget* TutorialGetControl(engine::Screen* screen, std::string_view control_id);
  static void TutorialCloseInstance(engine::Screen* screen);
  // The message and medal of a mastery level (Paper shares Wood's).
  static std::string MessageId(int64_t level);
  static std::string MedalSprite(int64_t level);
  // The dialog type: 1 social block and hint, 2 social block, 3 hint, 4 neither.
  static int DialogType(bool social, bool hint);
  std::optional<std::string> StartVariableKey() const override { return std::nullopt; }
  bool IsStartVariableCorrect(const Value& element) const override;
  bool StartVariableCorrect() override;
  void onOkBtnClick();
  void onOkBtnClick(bool /*back_key*/) override { onOkBtnClick(); }
  const std::string& location_id() const { return location_id_; }
  int dialog_type() const { return type_; }
  SocialWebSmallObject* social_web() const { return social_web_; }
  const std::string& post_text() const { return post_text_; }

 protected:
  explicit UpgradeHouseNotifyDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  std::optional<std::string> HintText() const;
  std::string location_id_;
  int type_ = 1;
  TableRef desc_;
  std::string post_text_;
  SocialWebSmallObject* social_web_ = nullptr;
};

// Each location bought open and still at Paper is announced once, one opening per location.
class NewLocationUnlockedDialog : public ScriptBaseDialog,
                                  public UI::Buildable,
                                  public BackKeyOkDialog,
                                  public DialogInstance<NewLocationUnlockedDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::NewLocationUnlockedDialog;
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/dialogs/desc/new_location_unlocked_dialog_desc";
  // Its own opening: one queued opening for each location to announce.
  // The search: queues one opening for every location to announce that is not waiting already.
  static void OpenInstance(engine::Screen* screen);
  static void SupportOpenInstance(engine::Screen& screen);
  void onOkBtnClick();
  void onOkBtnClick(bool /*back_key*/) override { onOkBtnClick(); }
  const std::deque<std::string>& waiting() const { return locations_; }
  // 2 with the tell-your-friends block, 1 without it.
  int dialog_type() const { return type_; }
  SocialWebSmallObject* social_web() const { return social_web_; }

 protected:
  explicit NewLocationUnlockedDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void setLocationIdAndOpen(const std::string& location_id);
  std::deque<std::string> locations_;
  int type_ = 1;
  TableRef desc_;
  std::string post_text_;
  SocialWebSmallObject* social_web_ = nullptr;
};

}  // namespace qm
