// An entity holder: a layer of entities with tap detection. A press picks the topmost entity whose
// rectangle, enlarged by the smart-tap margin when smart tap is on, holds the point, and reports
// `kEventEntityPress`; the release reports `kEventEntityRelease` and, when it lies within the
// pressed entity's area enlarged by the engine's release margin, `kEventEntityClick`. A draggable
// entity follows the cursor while pressed (`kEventEntityDrag`). With shared touches the holder
// lets a press that finds no entity pass to the widgets below; otherwise it takes every press in
// its rectangle and reports it with no entity.
#pragma once

#include <string>

#include "engine/entity.h"
#include "engine/widget.h"

namespace qm::engine {

inline constexpr double kDefaultSmartTapMargin = 10;

class EntityHolder : public Widget {
 public:
  explicit EntityHolder(std::string id = "");
  const char* Kind() const override { return "entity_holder"; }

  Entity* AddEntity(std::shared_ptr<Entity> entity) { return Attach(std::move(entity)); }
  // Entities (children that are entities), bottom first.
  std::vector<Entity*> Entities() const;

  void SetSmartTap(bool on, double margin = kDefaultSmartTapMargin);
  bool smart_tap() const { return smart_tap_; }
  double smart_tap_margin() const { return smart_margin_; }
  void SetShareTouches(bool share) { share_touches_ = share; }
  bool share_touches() const { return share_touches_; }

  // The entity a press at (x, y) picks, or none.
  Entity* EntityAt(double x, double y) const;
  Entity* pressed_entity() const;
  // The pointer's offset from the pressed entity's position for the rest of the press (a piece
  // held by another point than the one pressed).
  void HoldPressedAt(Point grab) { grab_ = grab; }

  Widget* HitTest(double x, double y, double press_margin) override;
  bool ReactsToTaps() const override { return true; }
  bool CapturesDrag() const override;
  bool ReleaseInside(double x, double y, double release_margin) const override;
  void OnTouchDown(double x, double y) override;
  void OnTouchMove(double x, double y) override;
  void OnTouchUp(double x, double y, bool inside) override;
  void OnTouchCancel() override;
  std::string Describe() const override;

 private:
  bool smart_tap_ = false;
  double smart_margin_ = kDefaultSmartTapMargin;
  bool share_touches_ = false;
  std::weak_ptr<Widget> pressed_;
  Point grab_;  // pointer minus entity position at the press
};

}  // namespace qm::engine
