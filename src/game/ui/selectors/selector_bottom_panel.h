// The button bar along the bottom edge of the town map: options, inventory, achievements,
// collections, main shop, photo, friends, diary and, when the balance switches it on, the wheel
// of fortune; the badges with the unread diary pages, the friends service's messages, the
// collections ready to compile and the wheel tokens; the locks of the diary and the wheel; and the
// switch of the more-games view.
//
// The panel decides nothing about what a button opens: each press plays a sound and fires one
// delegate, to which the map subscribes its handlers. The button fields are an interface (the
// tutorial and the adviser reach them as "sel_bottom_pnl.<field>").
#pragma once

#include <functional>
#include <string>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/rules/tutorial/control_place.h"

namespace qm {

class ScriptBaseScreen;
class BadgeCounter;

class SelectorBottomPanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/selector_bottom_panel_desc";
  static constexpr const char* kWheelLayoutUnit =
      "assets/data/scripts/desc/selector_bottom_panel_wheel_of_fortune_desc";
  // The token badge's own layout: its back, its count and its particles.
  static constexpr const char* kTokensLayoutUnit = "assets/data/scripts/desc/counter_tokens_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kScreenshotSound = "sel_screenshot_snd";
  static constexpr double kMaxTokensShown = 99;
  static constexpr double kTokensTickMs = 1000;
  // The map's loader goes after this long when the more-games view never answers.
  static constexpr double kLoaderTimeLimitMs = 10000;
  // The local more-games view answers one frame after it was asked to show.
  static constexpr double kMoreGamesAnswerMs = 16;

  // Builds the panel of the screen `owner` (required), applies the diary lock with the current
  // availability and the wheel lock.
  static std::shared_ptr<SelectorBottomPanel> Make(ScriptBaseScreen* owner);
  // A fresh copy of the layout the balance's wheel switch chooses.
  static TableRef GetUIDesc();

  Delegate<> onOptionsClickCallback;
  Delegate<> onInventoryCallback;
  Delegate<> onAchievementsCallback;
  Delegate<> onCollectionsClickCallback;
  Delegate<> onMainShopClickCallback;
  Delegate<> onFriendsButtonClickCallback;
  Delegate<> onScreenshotClickCallback;
  Delegate<> onDiaryButtonClickCallback;
  Delegate<> onWheelOfFortuneClickCallback;
  // The map's loader, shown while the more-games view is asked for and hidden when it answers.
  Delegate<> onShowLoaderCallback;
  Delegate<> onHideLoaderCallback;

  // Where the bar's background lies across the screen's foot, what it covers of the town (the
  // badges over its buttons stand a little above it); none without a background.
  std::optional<engine::Rect> BackgroundRect() const;

  // The place of the bar's control `name` (a field or a dotted path of the bar), for a hint that
  // lights it; none for no name. A bar without it is an error that names it.
  ControlPlace PlaceOf(std::string_view name);

  // Unlocks the wheel once the player reaches its level; nothing locks it again.
  void TryEnableWheelOfFortune();
  // The diary lock: the button, its badge and its tap catcher; `key` is stored as the saved
  // availability (a stored unlock is kept by the profile).
  void EnableNotebook(bool key);
  void UpdateUnreadNotebookPagesLabel();
  void UpdateNewCollectionsCounter();
  void UpdateFriendsLabel();
  void UpdateTokens();

  // The more-games view's switch, as the map's state changes.
  void OnSelectorFadeInCompleted();
  void OnAnySelectorDialogOpened();
  void OnAnySelectorDialogClosed();
  void OnSelectorSetTutorialActive(bool active);
  bool IsMoreGamesViewOn() const { return more_games_on_; }

  // The maker's services button: the more-games view (with the map's loader until it answers),
  // and the friends service's panel on a tab (the default one when none is given).
  void onZqButtonClick();
  void onMoreGamesOpened();
  void onKHVButtonClick(const std::string& tab = {});
  void Unload();

  bool IsWheelEnabled() const;
  bool IsDiaryEnabled() const;
  BadgeCounter* diary_counter() const { return diary_counter_; }
  BadgeCounter* friends_counter() const { return friends_counter_; }
  BadgeCounter* collections_counter() const { return collections_counter_; }
  BadgeCounter* tokens_counter() const { return tokens_counter_; }
  engine::ParticleEmitter* diary_effect() const { return diary_effect_; }
  engine::ParticleEmitter* collections_effect() const { return collections_effect_; }
  engine::ParticleEmitter* tokens_effect() const { return tokens_effect_; }

 protected:
  explicit SelectorBottomPanel(ScriptBaseScreen* owner);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Button* AddPanelButton(const std::string& id, const TableRef& desc, const char* sound,
                                 Delegate<>* delegate);
  // A badge from its layout entry, its number in `count_lbl`.
  BadgeCounter* AddBadge(const std::string& id, const TableRef& entry, double max_shown);
  // An unread badge at the layout entry's `pos`, shown and hidden by its count while `check`
  // passes.
  BadgeCounter* AddUnreadBadge(const std::string& id, const TableRef& entry,
                               std::function<bool()> check);
  void StartTokenPeriods();
  void AddTokensBadge();
  void UpdateTokensEffect();
  engine::ParticleEmitter* AddEffect(const std::string& id, const TableRef& entry);
  void SetMoreGames(bool on);
  bool IsMapQueueEmpty() const;
  static bool IsTutorialActive();

  ScriptBaseScreen* owner_;
  TableRef desc_t_;
  bool wheel_ = false;
  bool wheel_unlocked_ = false;
  bool diary_available_ = false;
  bool more_games_on_ = false;
  engine::Button* diary_btn_ = nullptr;
  engine::Button* diary_over_btn_ = nullptr;
  engine::Button* wheel_btn_ = nullptr;
  engine::Button* wheel_over_btn_ = nullptr;
  BadgeCounter* diary_counter_ = nullptr;
  BadgeCounter* friends_counter_ = nullptr;
  BadgeCounter* collections_counter_ = nullptr;
  BadgeCounter* tokens_counter_ = nullptr;
  engine::ParticleEmitter* diary_effect_ = nullptr;
  engine::ParticleEmitter* collections_effect_ = nullptr;
  engine::ParticleEmitter* tokens_effect_ = nullptr;
  engine::Timer* loader_limit_ = nullptr;
  engine::Timer* more_games_answer_ = nullptr;
};

}  // namespace qm
