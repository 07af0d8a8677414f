// `PointerObject`: the animated arrow (the autumn hand or a seasonal variant) that stands beside a
// target rectangle, centred on one of its sides, and points at it. It loops until stopped or plays
// a set number of times and hides. The arrow is its own holder container
// ("pointer_object_pointer_cnt", z order 100, placed on the target's centre) with the animated
// image "pointer_ani" inside; make it with `Make`, which attaches it to the owner's container.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/utils/ui.h"

namespace qm {

class PointerObject : public engine::Widget, public UI::Buildable {
 public:
  // The directions the arrow points in. "left" stands right of the target, "right" left of it,
  // "down" above it and "up" below it.
  static constexpr const char* up = "up";
  static constexpr const char* down = "down";
  static constexpr const char* left = "left";
  static constexpr const char* right = "right";
  // The captions drawn in the picture.
  static constexpr const char* kCaptionUpdate = "update";
  static constexpr const char* kCaptionNew = "new";

  static constexpr const char* kHolderId = "pointer_object_pointer_cnt";
  static constexpr const char* kImageId = "pointer_ani";
  static constexpr int kHolderZ = 100;
  static constexpr int kDefaultPlayTime = 3;
  // The data unit of the arrow's layout table; its entry "pointer_obj" under each layout key.
  static constexpr const char* kLayoutUnit = "assets/data/scripts/screens/pointer_obj_desc";

  // One animation per direction.
  struct AnimationSet {
    std::string left, right, down, up;
    // The animation of the direction; empty for any other direction.
    std::string For(std::string_view direction) const;
  };
  // The arts of one map skin: plain, with the "update" caption, with the "new" caption.
  struct SkinArts {
    AnimationSet plain;
    AnimationSet update;
    AnimationSet new_goal;
  };
  // The arts of a skin; skins without arts of their own take the AUTUMN arts.
  static SkinArts ArtsForSkin(SelectorSkins skin);

  // Called with the owner's container and the holder, to attach the holder (a zoom view's
  // fixed-size attach, say) in place of a plain attach.
  using AttachMethod = std::function<void(engine::Widget* container, engine::WidgetRef holder)>;

  // Builds the arrow with the current map skin's arts and attaches it to the container. A missing
  // container is the nil-value assertion; a bad layout a GameError naming the field.
  static std::shared_ptr<PointerObject> Make(engine::Widget* container, bool looped = false,
                                             AttachMethod attach = {});

  // Aims at the target {x, y, w, h} from the direction, with the caption ("update", "new"; any
  // other text, or none, shows the plain arrow). Nothing plays until StartAni.
  void Initialize(const engine::Rect& target, std::string_view direction,
                  std::string_view caption = {});
  void StartAni();
  void StopAni();
  // Follows a target that moved: the image keeps its size.
  void MoveTo(const engine::Rect& target);
  // The gap between target and arrow; moves the arrow at once when a target is known.
  void SetPosDelta(double gap);
  double pos_delta() const { return pos_delta_; }

  // The play limit of a non-looping arrow, and the count of finished plays.
  void SetAniPlayTime(int times) { play_time_ = times; }
  void SetDefaultPlayTime() { play_time_ = kDefaultPlayTime; }
  int GetAniPlayTime() const { return play_time_; }
  int GetTimePlayed() const { return time_played_; }
  void IncreaseTimePlayed() { ++time_played_; }
  void ResetTimePlayed() { time_played_ = 0; }

  // The arrow's size for a direction from the current size table; 0 for an unknown direction.
  double GetWidth(std::string_view direction) const;
  double GetHeight(std::string_view direction) const;

  bool IsActive() const { return active_; }
  void SetActiveState(bool active) { active_ = active; }
  bool looped() const { return looped_; }

  // Reads the map skin again (call Initialize afterwards to show the new art).
  void SetAnimationForCurrentSkin();
  // Sets the image's animation for the current direction and the caption.
  void ShowAnimationWithText(std::string_view caption);

  // The image's top-left corner for the target and direction; (0, 0) for an unknown direction
  // or while there is no target.
  engine::Point CalculatePosition() const;
  // The target's centre, x rounded down; (0, 0) while there is no target.
  engine::Point CalculateAnchor() const;

  engine::Image* image() const { return image_; }
  engine::Widget* holder() { return this; }
  const std::string& direction() const { return direction_; }
  const std::optional<engine::Rect>& target() const { return target_; }

 protected:
  explicit PointerObject(bool looped);

 private:
  struct DirectionSizes {
    engine::Point left, right, down, up;
    const engine::Point* For(std::string_view direction) const;
  };

  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void OnAnimationFinished(const engine::Event& event);

  engine::Widget* container_ = nullptr;
  AttachMethod attach_;
  SkinArts arts_;
  bool looped_ = false;
  int play_time_ = kDefaultPlayTime;
  int time_played_ = 0;
  bool active_ = false;
  DirectionSizes size_;
  DirectionSizes size_with_text_;
  bool with_text_ = false;  // the current size table is `size_with_text`
  std::string direction_ = left;
  double pos_delta_ = 0;
  std::optional<engine::Rect> target_;
  engine::Image* image_ = nullptr;
};

}  // namespace qm
