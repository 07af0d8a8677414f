// `FingerObject`: a pointing hand with an optional caption that stands right of a target and
// points left at it; started, it swings in and out a few times, moves in once more and fades out.
#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "engine/dialog.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/transform.h"
#include "game/kit/utils/ui.h"

namespace qm {

class FingerObject : public engine::Dialog, public UI::Buildable {
 public:
  // The caption kinds.
  struct Modes {
    static constexpr const char* UPDATE = "update";
    static constexpr const char* NEW = "new";
  };

  // Hand and caption sprites.
  static constexpr const char* kHandSprite = "pointer_hand_img_spr";
  static constexpr const char* kProgressSprite = "pointer_hand_progress_img_spr";
  static constexpr const char* kNewGoalSprite = "pointer_hand_new_goal_img_spr";

  // The data unit of the finger's layout, one layout per device class.
  static constexpr const char* kLayoutUnit = "assets/data/scripts/screens/pointing_finger_desc";

  // Aims at the target {left, top, width, height} and sets the caption for the kind ("update",
  // "new"; anything else, or nil, shows the hand alone).
  void Initialize(const engine::Rect& target, const Value& mode);
  // Keeps the target and moves the finger to its rest position at once.
  void SetObject(const engine::Rect& target);
  // Opens the finger: the swing, then the fade-out.
  void StartAni();
  // Closes the finger at once, without the fade.
  void StopAni();

  // The full swinging transform: the frames out and back `play_times` times, then in once more.
  static std::vector<engine::KeyFrame> GenerateFullOpenTransformTable(
      const std::vector<engine::KeyFrame>& frames, int play_times);

  double pos_delta() const { return pos_delta_; }
  const std::string& caption_sprite() const;
  const engine::Rect* target() const { return has_target_ ? &target_ : nullptr; }

 protected:
  // Built closed and hidden (make it with engine::MakeDialog<FingerObject>(id)).
  explicit FingerObject(std::string id);

  void Create() override;
  void OnOpened() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TableRef desc_;
  double pos_delta_ = 0;
  engine::Image* hand_ = nullptr;
  engine::Image* caption_ = nullptr;
  engine::Rect target_;
  bool has_target_ = false;
};

}  // namespace qm
