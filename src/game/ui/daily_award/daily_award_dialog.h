// `DailyAwardDialog`: where the player stands in the 25-day streak of the daily award (the five
// day cells of the current part, the five parts of the dove amulet and the amulet itself), and the
// payment of the pending day when it closes. In fail mode (a broken streak) it offers to restore
// the streak for the day's price or to go back to the first day of the current part. It lives on
// the town map, waits in the map's dialog queue and comes back with it after a restart.
//
// Layout: `daily_award_dialog_desc` (tablet and phone): background, the three labels, the calendar
// area `daily_award_dlg_back` with the offsets and widths of the day cells and check marks, the
// part images, signs and amulet image, the restore lines and price icon, the close, cancel and OK
// buttons, the particles of today's mark and of a part's fifth day, and the season decorations
// (`dynamic_skin`, their first rectangle in fail mode, their second in normal mode).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/dialogs/dynamic_skin_object.h"

namespace qm {

class DailyAwardDialog : public ScriptBaseDialog,
                         public UI::Buildable,
                         public BackKeyCancelDialog,
                         public UsesMapSlice<MapHud>,
                         public UsesMapSlice<MapQuestColumn>,
                         public UsesMapSlice<User::CertainObjectsScreen> {
 public:
  static constexpr std::string_view kDialogId = "daily_award_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/daily_award_dialog_desc";
  static constexpr const char* amulet_id = DailyAwardManager::kAwardAmulet;

  // The part images (their sprites are the id followed by "_spr") and the item each part pays on
  // its fifth day.
  struct AmuletPart {
    const char* image;
    const char* item;
  };
  static const std::array<AmuletPart, 5> Amulet;

  // What the balance's day row pays: coins ("money"), stamps ("premium") or an item (quantity 1).
  struct DayAward {
    double value = 0;
    std::string kind_text;
    std::optional<std::string> type;
    std::optional<std::string> item;
  };
  static DayAward GetAwardOnCurrentDay(int day);

  void SetFailModeValue(bool fail_mode);
  bool GetFailModeValue() const;

  void onOkBtnClick();
  // The cancel button: in fail mode the streak goes back to the first day of the part; closes.
  void ResetDailyAward();
  void OnCancelBtnClick(bool back_key) override;

  // What the opening read (fixed while the dialog is open).
  int current_part() const { return current_part_; }
  int current_day_this_part() const { return current_day_; }
  engine::Button* thanks_btn() const { return thanks_btn_; }
  engine::Button* cancel_btn() const { return cancel_btn_; }
  engine::Label* buy_info_lbl() const { return buy_info_lbl_; }
  engine::Image* check_mark(int day) const { return checks_.at(static_cast<std::size_t>(day - 1)); }
  engine::Image* part_image(int part) const {
    return parts_.at(static_cast<std::size_t>(part - 1));
  }
  engine::Image* amulet_image() const { return amulet_img_; }
  // The particles on today's check mark and over the part images on a part's fifth day, while
  // they play (none before the effects start and after the closing).
  engine::ParticleEmitter* check_effect() const { return check_effect_; }
  engine::ParticleEmitter* part_effect() const { return part_effect_; }
  DynamicSkinObject* season_decorations() const { return skin_; }

 protected:
  explicit DailyAwardDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;
  void OnClosed() override;
  void FocusLost() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void UpdateButtons();
  void UpdateRestoreControls();
  void UpdateCells();
  void UpdateChecks();
  void ProcessReward();
  void StartEffects();
  void StopEffects();
  // Raises the button above the bottom of the safe area, by 7 at most.
  static void LiftAboveSafeArea(engine::Button& button);
  void AddAward();
  engine::Rect WithWideOffset(engine::Rect r) const;

  TableRef desc_;
  int current_part_ = 1;
  int current_day_ = 1;
  bool paid_ = false;
  engine::Point origin_;
  engine::Point cell_offset_;
  double cell_width_ = 0;
  engine::Point check_offset_;
  double check_width_ = 0;
  std::vector<engine::Image*> day_icons_;
  std::vector<engine::Label*> day_values_;
  std::vector<engine::Image*> checks_;
  std::vector<engine::Image*> parts_;
  engine::Image* amulet_img_ = nullptr;
  engine::Image* current_part_img_ = nullptr;
  engine::Image* current_part_check_ = nullptr;
  engine::Label* buy_info_lbl_ = nullptr;
  engine::Label* buy_info_line_2_lbl_ = nullptr;
  engine::Image* price_icon_ = nullptr;
  engine::Button* cancel_btn_ = nullptr;
  engine::Button* thanks_btn_ = nullptr;
  DynamicSkinObject* skin_ = nullptr;
  engine::ParticleEmitter* check_effect_ = nullptr;
  engine::ParticleEmitter* part_effect_ = nullptr;
};

}  // namespace qm
