// `QuestItem`: one cell of the quest column: the quest's icon on a cell frame, a corner mark for
// the quests of some seasonal events and, for a time-limited quest, the time left. Its state
// tells where the quest stands in the column's life and goes into the quest's panel entry in the
// save with the cell's row, so a rebuilt cell comes back as it was. The row and state are the
// quest's `QuestRow`, which the column keeps for every quest in it; a cell stands for a row only
// while the column shows it, and a cell built or bound again for a row takes up its state. A cell
// whose row left the view waits in the column's pool and is bound to the next row that comes
// into view, which it then shows as a cell built for that row would. Particles and a
// pointing hand mark a quest's arrival, its progress and its removal; a tap opens the quest's
// conditions.
//
// Layout: `quests_item_desc` (tablet and phone): quest_item, quest_btn, quest_img,
// daily_quest_img, quest_action_timer_lbl (rects), corner_decor (rect, `enabled` and `settings`
// by season), effect_offset, and the scales of the four effects.
#pragma once

#include <memory>
#include <string>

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

class DialogHostScreen;
class FingerObject;
class QuestsPanel;
struct QuestRow;

class QuestItem : public engine::Widget, public UI::Buildable {
 public:
  enum class States {
    Undefine = -1,
    Add = 0,
    New = 1,
    OnPanel = 2,
    OnPanelNew = 3,
    Remove = 4,
    Delete = 5,
    Hide = 6
  };
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/quests_item_desc";
  // From the start of a removal to its completion particles.
  static constexpr double kEffectDuration = 300;
  static constexpr const char* kTimerFont = "daily_quest_action_timer_lbl_fnt";

  static const char* StateName(States state);

  // A built cell of the quest (its id is the quest id), not attached, for the quest's row (a new
  // row when none is given).
  static std::shared_ptr<QuestItem> Make(const std::string& quest_id, QuestsPanel* panel,
                                         std::shared_ptr<QuestRow> row = nullptr);
  // The row a new cell of the quest stands for, not yet placed.
  static std::shared_ptr<QuestRow> MakeRow(const std::string& quest_id);
  // Takes the cell out of the column into its pool: off the column with its effects, its hand,
  // timers and effects stopped.
  void Release();
  // Binds a released cell to the row of another (or the same) quest: its name becomes the quest
  // id and it shows what a cell built for the row shows, nothing of its last quest kept.
  void Rebind(std::shared_ptr<QuestRow> row);
  // Writes the row's place and state into the quest's panel entry (none for a deleted one).
  static void SerializeRow(const QuestRow& row);

  const std::string& quest_id() const { return id(); }
  const std::shared_ptr<QuestRow>& row() const { return row_; }
  // Whether the quest belongs to a seasonal event (its cell then stands on top of the column).
  bool IsEvent() const;
  // Attaching: the saved state and row come back when the quest has a panel entry.
  void OnAttached();
  void Serialize();
  bool Deserialize();
  States GetState() const;
  // The state change and its effects (the same state again runs them again).
  void SetState(States state);
  // The state alone, without its effects (the start of a removal).
  void SetStateField(States state);
  int GetIndex() const;
  void SetIndex(int row);
  void UpdateQuestIndex(int n);
  // The effects of the row's state, on a cell built for a row that had none.
  void TakeUpRowState();
  // Whether the cell's own work is done (no removal under way, no fade running), so that it may
  // go when its row leaves the view.
  bool IsReleasable() const;
  // Moves the cell to the point (screen space), with its effects and hand.
  void MoveTo(engine::Point point);
  // The effects, which stand on the column above the clipped cells, put back on the cell where
  // it stands now (the column scrolled it).
  void PlaceEffects();
  // The hand swings only on a cell in the rows the column shows: on another it would swing
  // unseen, and it does not start.
  void StartHandAnimation(const Value& text_kind);
  void StopHandAnimation();
  bool IsHandShown() const;
  void StartUpdateEffect();
  void StartEffectWithText();
  void UpdateIconSprite();
  void stopAddQuestEffect();
  void onMouseButtonClick();
  // The countdown of a time-limited quest.
  void OnQuestItemTimeElapsed();
  void UpdateActionTimer();
  void UpdateQuestActionTimer();
  double GetQuestTimeLeftValue() const;
  // Whether the time-limited quest's time has run out (a second or less left).
  static bool IsTimeUp(const std::string& quest_id);
  // The quest's counts for the text view: "task 1/3" of each task.
  std::string Describe() const override;

  QuestsPanel* quest_panel() const { return panel_; }
  engine::Button* quest_btn() const { return button_; }
  // The place of the button while the cell stands for its quest: gone once the cell is released.
  ControlPlace ButtonPlace() const;
  engine::Image* quest_img() const { return icon_; }
  engine::Image* corner_decor() const { return corner_; }
  engine::Label* quest_action_timer_lbl() const { return timer_lbl_; }
  engine::ParticleEmitter* quest_sign_effect() const { return sign_; }
  engine::ParticleEmitter* shining_effect() const { return shining_; }
  engine::ParticleEmitter* quest_progress_effect() const { return progress_; }
  engine::ParticleEmitter* complete_effect() const { return complete_; }
  FingerObject* change_quest_finger_ani() const { return finger_; }
  bool HasTimeLimit() const { return timer_lbl_ != nullptr; }

 protected:
  // Use Make.
  QuestItem(std::string quest_id, QuestsPanel* panel);
  void OnDeleted() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void CreateTimeLimitControls();
  // The time limit's label and timer taken off (a cell bound to a quest without one).
  void DropTimeLimitControls();
  // The button and the icon at their places and pictures for the row's quest.
  void PlaceButtonAndIcon();
  // Stops waiting for the empty dialog queue.
  void StopWaitingForQueue();
  void UpdateCornerDecor();
  void StartRemoveEffect();
  void OnRemoveFadeCompleted();
  engine::ParticleEmitter* PanelEmitter(const char* id, const char* effect);
  // The screen the column stands on (its dialog queue holds back the update effect).
  DialogHostScreen& Host() const;
  std::string PanelIcon() const;
  engine::Point EffectPoint() const;
  void Open();
  void Close();

  std::shared_ptr<QuestRow> row_;
  States previous_ = States::Undefine;
  QuestsPanel* panel_;
  TableRef desc_t_;
  engine::Point effect_offset_;
  engine::Button* button_ = nullptr;
  engine::Image* icon_ = nullptr;
  engine::Image* corner_ = nullptr;
  engine::Label* timer_lbl_ = nullptr;
  engine::ParticleEmitter* sign_ = nullptr;
  engine::ParticleEmitter* shining_ = nullptr;
  engine::ParticleEmitter* progress_ = nullptr;
  engine::ParticleEmitter* complete_ = nullptr;
  FingerObject* finger_ = nullptr;
  bool waits_for_empty_queue_ = false;
  // Renewed whenever the cell stops standing for its quest.
  PlaceBinding binding_;
};

// Where a quest stands in the column: its row (from 0 at the top) and its cell's state, whether
// the quest belongs to a seasonal event, whether it has a time limit and whether that time has
// run out (the column then asked for its removal).
struct QuestRow {
  std::string quest_id;
  int index = -1;
  QuestItem::States state = QuestItem::States::Undefine;
  bool is_event = false;
  bool timed = false;
  bool time_up = false;
};

}  // namespace qm
