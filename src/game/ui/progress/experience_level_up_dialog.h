// `ExperienceLevelUpDialog`: the congratulation of the town map when the player's level rises. It
// shows the new level, its reward (the energy refill, coins and stamps), the locations it makes
// available and, once social features are open, the tell-your-friends block. Confirming it (OK,
// the round close button, a tap outside or the back key; the first of them counts, the others find
// it confirmed) posts first, then pays and unlocks what the level brings, adds the map's effects
// and closes; after closing it queues the level's content packs and writes the save.
//
// The levels waiting to be shown are the start variable "experience_level", oldest first, so that
// showings queued before a restart come back. The follow-up steps are static: the silent level-up
// of the town map runs them too.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class DialogBackEffect;
class DynamicComplexBackground;
class LevelUpUnlockedLocationsObject;
class SocialWebObject;

class ExperienceLevelUpDialog : public ScriptBaseDialog,
                                public UI::Buildable,
                                public BackKeyOkDialog,
                                public UsesMapSlice<MapHouses>,
                                public DialogInstance<ExperienceLevelUpDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ExperienceLevelUpDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/experience_level_up_dialog_desc";
  static constexpr const char* kLevelsKey = "experience_level";
  static constexpr const char* kOpenSound = "sel_dialog_level_up_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";

  // The layout variants of a showing.
  enum class Variant { Full = 1, NoScrollbar = 2, NoSocialWebAndNoScrollbar = 3, NoSocialWeb = 4 };

  // Queues a showing of the player's current level on the screen.
  void SetOpenArguments() { SetExperienceLevel(User_GetLevel()); }
  // The support mode's gain-level action: adds exactly the experience that reaches the next level
  // (nothing at the cap, where the next level has no row).
  static void SupportOpenInstance(engine::Screen& screen);
  // The layout check's showcase: the next level that opens locations, with its rewards and
  // their row; nothing is gained until its OK.
  static void ShowcaseOpenInstance(engine::Screen& screen);

  void SetExperienceLevel(int64_t level);
  // The level this showing is about: the first waiting one, else the player's.
  void Initialize();
  int64_t experience_level() const { return experience_level_; }
  std::vector<int64_t> WaitingLevels() const;

  // The confirmation; runs once per showing.
  void onOkBtnClick();
  // The back key confirms as well.
  void onOkBtnClick(bool /*back_key*/) override { onOkBtnClick(); }
  void PostSocialWebMessage();
  // The houses with a location the level unlocks; their unlock effects; the mastering effects.
  std::vector<std::string> checkHouseUnlock() const;
  void startEffectOnLocationUnlock();
  void StartMasteringEffects();

  Variant getDialogType() const { return dialog_type_; }
  static const char* VariantName(Variant v);

  // ---- the follow-up steps of a new level (also the map's silent level-up), on `screen`, the
  // screen the dialog stands on
  // The level's coins and stamps: dropped on the map, booked as gifted, reported and counted.
  static void GiveRewardOnLevelUp(engine::Screen* screen, int64_t level);
  // The energy refill for the level reached, booked as gifted and reported.
  static void UpdateEnergyOnLevelUp();
  static void AssignNewQuestsOnLevelUp(int64_t level);
  static void UpdateAchievements();
  static void LevelCapDialogOpenIfNeeded(engine::Screen* screen, int64_t level);
  static void UpdateAmuletManager();
  // The silent path for a level the stored experience already reached: the steps above in the
  // map's order (coins and stamps only when the balance says so).
  static void RunAutoLevelUpSteps(engine::Screen* screen, int64_t level);

  engine::Button* level_up_ok_btn() const { return ok_btn_; }
  engine::Button* cancel_btn() const { return cancel_btn_; }
  engine::Label* level_value_lbl() const { return level_value_lbl_; }
  engine::Label* energy_reward_lbl() const { return energy_reward_lbl_; }
  engine::Label* money_reward_lbl() const { return money_reward_lbl_; }
  engine::Label* premium_money_reward_lbl() const { return premium_money_reward_lbl_; }
  LevelUpUnlockedLocationsObject* unlocked_locations_cnt() const { return unlocked_; }
  SocialWebObject* social_web() const { return social_web_; }

 protected:
  explicit ExperienceLevelUpDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;
  void OnClosed() override;
  std::optional<std::string> StartVariableKey() const override { return std::string(kLevelsKey); }

 private:
  static int64_t User_GetLevel();
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void setLevelUpBonuses();
  void setRects();
  void setDialogType(Variant variant);
  void backEffectSetActualParams(Variant variant);

  TableRef desc_t_;
  int64_t experience_level_ = 1;
  Variant dialog_type_ = Variant::Full;
  bool confirmed_ = false;
  DialogBackEffect* back_effect_ = nullptr;
  DynamicComplexBackground* background_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Image* energy_back_img_ = nullptr;
  engine::Image* energy_img_ = nullptr;
  engine::Label* energy_reward_lbl_ = nullptr;
  engine::Image* premium_money_img_back_ = nullptr;
  engine::Image* premium_money_img_ = nullptr;
  engine::Label* premium_money_reward_lbl_ = nullptr;
  engine::Image* money_reward_img_back_ = nullptr;
  engine::Image* money_reward_img_ = nullptr;
  engine::Label* money_reward_lbl_ = nullptr;
  engine::Label* congratulation_lbl_ = nullptr;
  engine::Label* achieved_new_lvl_lbl_ = nullptr;
  engine::Label* energy_restored_lbl_ = nullptr;
  engine::Label* reward_lbl_ = nullptr;
  engine::ParticleEmitter* energy_effect_ = nullptr;
  engine::ParticleEmitter* money_effect_ = nullptr;
  engine::ParticleEmitter* premium_effect_ = nullptr;
  LevelUpUnlockedLocationsObject* unlocked_ = nullptr;
  SocialWebObject* social_web_ = nullptr;
  engine::Button* cancel_btn_ = nullptr;
  engine::ParticleEmitter* level_up_effect_ = nullptr;
  engine::Label* level_value_lbl_ = nullptr;
};

}  // namespace qm
