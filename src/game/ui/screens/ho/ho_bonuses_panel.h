// `HOBonusesPanel`: the part of a scene's bottom panel through which the player spends the seven
// bonuses. One cell per bonus (charges, a plus when none are left, a lock when the bonus cannot
// serve in this scene, a ring while it runs); a press starts the bonus or, without charges, asks
// the scene for the purchase dialog. Tablets show two rows of three cells; phones a strip of two
// pages with arrows. The panel also owns the adviser, shown at most once per visit at a usable
// bonus when the time runs low. Where each cell stands comes from the panel's layout.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/scroll_view.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/utils/ui.h"
#include "game/ui/screens/ho/bonus_button_container.h"
#include "game/ui/screens/ho/ho_bonus_adviser.h"

namespace qm {

class Bonus;
class BonusManager;
class HOScene;

class HOBonusesPanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_bonuses_panel_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";

  // Where a bonus's cell stands, where the adviser points at it, and on phones its page.
  struct Place {
    engine::Rect rect;
    engine::Rect scroll_rect;
    bool scrolling = false;
    int page = 0;
  };

  // The seven bonuses in the order their cells are made and the adviser scans them.
  static constexpr std::array<std::string_view, 7> BonusList = {
      GameBonusId::HINT,       GameBonusId::PALETTE, GameBonusId::DAY, GameBonusId::PHOTO,
      GameBonusId::MAGIC_BALL, GameBonusId::LAMP,    GameBonusId::SUN};

  // Makes and builds the panel for the scene's bonus manager.
  static std::shared_ptr<HOBonusesPanel> Make(BonusManager* bonus_manager, HOScene* ho_screen);
  ~HOBonusesPanel() override;

  Delegate<std::string> on_need_bonus_purchase_callback;
  Delegate<std::string, bool> on_try_activate_bonus_callback;
  // Drops the listeners of both callbacks.
  void RemoveAllDelegates();

  // Counters, locks, then the arrows and the strip for the current page.
  void Initialize();
  void AttachAdviser(engine::Widget* container);

  Bonus& GetBonus(std::string_view bonus_id) const;
  BonusButtonContainer* GetBonusContainer(std::string_view bonus_id) const;
  engine::Button* GetBonusButton(std::string_view bonus_id) const;
  bool IsScrolling(std::string_view bonus_id) const;
  const Place* GetPlace(std::string_view bonus_id) const;

  void SetEnabledTutorialBonuses(std::vector<std::string> list) {
    tutorial_bonuses_ = std::move(list);
  }
  void EnablePanelButton(std::string_view bonus_id, bool on);

  void StartRadialProgressBar(std::string_view bonus_id, double time_left);
  void StopRadialProgressBar(std::string_view bonus_id);
  void ResumeRadialProgressBar(std::string_view bonus_id, double time_left);

  void UpdateCounters();
  void UpdateAllBonusState();
  void UpdateBonusState(std::string_view bonus_id);
  // Ends every press for the rest of the visit and shows every lock.
  void LockAllBonuses();
  bool IsLocked() const { return locked_; }
  // Opens the sun's cell in an ice scene and the day's in any other, then re-reads every lock.
  void UpdateBonusChoice();

  // A cell's press, and what it decides.
  void onActivateBonusButtonClick(const std::optional<std::string>& bonus_id);
  void onActivateBonus(const std::string& bonus_id);

  // The adviser's check on every tick of the scene clock, with the search time left.
  void ManageHoBonusAdviser(double search_time);
  void StopAdviser();
  HoBonusAdviser* adviser() const { return adviser_.get(); }

  // The phone strip's pages: the arrows' presses, also used to turn the page from outside.
  void onScrollPrevButtonClick();
  void onScrollNextButtonClick();
  engine::ScrollView* strip() const { return strip_.get(); }
  engine::Button* scroll_prev_btn() const { return prev_btn_.get(); }
  engine::Button* scroll_next_btn() const { return next_btn_.get(); }

 protected:
  HOBonusesPanel(BonusManager* bonus_manager, HOScene* ho_screen);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  std::shared_ptr<engine::Button> MakeArrow(const char* id, const char* side);
  // Puts the strip at its place for the page and shows the arrow that leads to the other.
  void UpdateScrollingState();
  void EnableArrows(bool on);
  // Whether the tutorial has enabled the bonus.
  bool IsTutorialBonus(std::string_view bonus_id) const;

  BonusManager* bonus_manager_;
  HOScene* ho_screen_;
  TableRef desc_;
  std::map<std::string, Place, std::less<>> bonuses_map_;
  std::map<std::string, std::shared_ptr<BonusButtonContainer>, std::less<>> cells_;
  std::shared_ptr<engine::ScrollView> strip_;
  std::shared_ptr<engine::Button> prev_btn_;
  std::shared_ptr<engine::Button> next_btn_;
  std::shared_ptr<HoBonusAdviser> adviser_;
  bool locked_ = false;
  bool has_strip_ = false;  // some cell stands in the phone's scrolling strip
  std::vector<std::string> tutorial_bonuses_;
};

}  // namespace qm
