// What a tap on one of the player's own totems that is not full shows (`TotemInfoDialog`): the
// level's title and the totem's picture and description, the progress toward the next totem level
// in mastery medals of its house (`TotemSkillLevelContainer`), what the next collection pays with
// the friend's boost award when the totem is boosted, and the time left until it is full
// (`TotemAwardTimerContainer`). It opens at once over the map, is never saved, counts down every
// second and closes itself when the totem is due. OK, the close button, a tap outside and the back
// key close it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/screen.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

// The progress toward the next totem level.
class TotemSkillLevelContainer : public engine::Widget {
 public:
  static constexpr const char* kId = "totem_skill_level_cnt";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/totem_skill_level_container_desc";

  // The values the panel shows, worked out from the save and the balance.
  struct Values {
    int64_t current = 0;  // the house's badge level, capped at the maximum
    int64_t maximum = 0;  // the badge level the next totem level needs
    bool at_maximum = true;
    double progress = 0;  // medals past the current totem level's need, within 0..span
    double span = 0;      // medals between the current and the next totem level
    int64_t percent = 100;
  };
  static Values ValuesOf(std::string_view totem_id);
  // The bar's start and end, in medals (or percent at the maximum), before scaling.
  struct BarFill {
    double range = 100;
    double start = 100;
    double end = 100;
  };
  static BarFill BarFillOf(const Values& values, double reroll_percent);

  static std::shared_ptr<TotemSkillLevelContainer> Make();

  void setRect(double x, double y, double width, double height);
  void EnableOffset(bool value) { offset_ = value; }
  // Places the widgets in the panel's rectangle.
  void Initialize();
  void SetItemId(const std::string& totem_id);
  // Reads the values and fills the labels and the bar.
  void Update();
  // Fills the bar to the progress.
  void FillProgressbar();

  const Values& values() const { return values_; }
  engine::ProgressBar* bar() const { return bar_; }

 protected:
  TotemSkillLevelContainer();

 private:
  void Build();

  TableRef desc_;
  std::string totem_id_;
  Values values_;
  double scale_ = 1;
  double fill_to_ = 0;
  engine::Rect rect_;
  bool offset_ = false;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* bar_lbl_ = nullptr;
  engine::Label* info_lbl_ = nullptr;
  engine::ProgressBar* bar_ = nullptr;
};

// What the next collection pays and the time left.
class TotemAwardTimerContainer : public engine::Widget {
 public:
  static constexpr const char* kId = "totem_award_timer_cnt";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/totem_award_timer_container_desc";

  // The picture an award shows: the kind's back sprite, the question mark and the item's sprite.
  struct AwardLook {
    std::string back_sprite;
    bool question = false;
    std::optional<std::string> item_sprite;
  };
  // The look of an award of the type and id in the layout's sprite table ("award_img" or
  // "boost_img").
  AwardLook LookOf(const std::string& type, const Value& id, const char* table) const;

  static std::shared_ptr<TotemAwardTimerContainer> Make();

  void SetPos(double x, double y) { pos_ = {x, y}; }
  void EnableOffset(bool value) { offset_ = value; }
  void SetAwardType(std::string type) { award_type_ = std::move(type); }
  void SetAwardId(Value id) { award_id_ = std::move(id); }
  void SetAwardQuantity(std::optional<double> quantity) { award_quantity_ = quantity.value_or(1); }
  void SetBoostType(std::string type) { boost_type_ = std::move(type); }
  void SetBoostId(Value id) { boost_id_ = std::move(id); }
  void SetBoostQuantity(std::optional<double> quantity) { boost_quantity_ = quantity.value_or(1); }
  // Places the widgets for the boosted or plain form.
  void Initialize(bool boosted);
  // Fills every widget.
  void Update(double seconds_left, bool boosted);
  // Refreshes the countdown alone.
  void UpdateTimer(double seconds_left);

  engine::Label* timer_lbl() const { return timer_lbl_; }

 protected:
  TotemAwardTimerContainer();

 private:
  void Build();
  void Place(engine::Widget* widget, const char* entry);

  TableRef desc_;
  engine::Point pos_;
  bool offset_ = true;
  std::string award_type_;
  Value award_id_;
  double award_quantity_ = 1;
  std::string boost_type_;
  Value boost_id_;
  double boost_quantity_ = 1;
  engine::Label* timer_lbl_ = nullptr;
  engine::Image* award_back_img_ = nullptr;
  engine::Image* award_img_ = nullptr;
  engine::Image* question_img_ = nullptr;
  engine::Label* award_quantity_lbl_ = nullptr;
  engine::Label* plus_lbl_ = nullptr;
  engine::Image* boost_back_img_ = nullptr;
  engine::Image* boost_img_ = nullptr;
  engine::Label* boost_quantity_lbl_ = nullptr;
};

class TotemInfoDialog : public ScriptBaseDialog,
                        public UI::Buildable,
                        public BackKeyCancelDialog,
                        public DialogInstance<TotemInfoDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::TotemInfoDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/totem_info_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr double kCountdownMs = 1000;

  // What OpenInstance hands over: the totem (required).
  void SetOpenArguments(const std::string& totem_id);
  // The railway station's totem on the screen.
  static void SupportOpenInstance(engine::Screen& screen);
  // The layout check's opening: the railway station's totem at Bronze and boosted, the longest
  // form.
  static void ShowcaseOpenInstance(engine::Screen& screen);
  // The level's title text id (1 to 3).
  static std::string TitleId(int64_t level);

  // Seconds until the totem is full, never below 0.
  double GetTotemRespawnTime() const;
  void StartTimer();
  void OnCancelBtnClick(bool back_key) override;

  const std::string& totem_id() const { return totem_id_; }
  TotemSkillLevelContainer* skill_level() const { return skill_level_; }
  TotemAwardTimerContainer* award_timer() const { return award_timer_; }

 protected:
  explicit TotemInfoDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void OnCountdown();
  void DoClose();

  TableRef desc_;
  std::string totem_id_;
  engine::Label* title_lbl_ = nullptr;
  engine::Image* totem_img_ = nullptr;
  engine::Label* info_lbl_ = nullptr;
  TotemSkillLevelContainer* skill_level_ = nullptr;
  TotemAwardTimerContainer* award_timer_ = nullptr;
};

}  // namespace qm
