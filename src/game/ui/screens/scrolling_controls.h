// `ScrollingControls`: four invisible strips along the edges of the screen for the desktop store
// builds' scenes. While the mouse pointer rests on a strip the scroll target (the scene's view)
// scrolls towards that edge; when the pointer leaves it, or the strips are closed, scrolling stops.
// The strips frame the screen without overlapping: the four corner squares belong to none.
#pragma once

#include <functional>

#include "core/value.h"
#include "engine/button.h"
#include "engine/widget.h"
#include "engine/zoom_view.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ScrollingControls : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "scrolling_controls";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/scrolling_controls_desc";
  using ScrollTarget = std::function<void(engine::ScrollDirection)>;

  // Builds the strips for the target from the layout.
  static std::shared_ptr<ScrollingControls> Make(ScrollTarget scroll_container);
  const char* Kind() const override { return "scrolling_controls"; }

  // Closed (true) the strips take no pointer and the scrolling stops; opened (false) they work.
  void Hide(bool value);
  // Drops the link to the target.
  void Unload();

  engine::Button* up_btn() const { return up_btn_; }
  engine::Button* down_btn() const { return down_btn_; }
  engine::Button* left_btn() const { return left_btn_; }
  engine::Button* right_btn() const { return right_btn_; }

 protected:
  explicit ScrollingControls(ScrollTarget scroll_container);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

 private:
  engine::Button* AddStrip(const char* id, const engine::Rect& rect,
                           engine::ScrollDirection direction);
  void Scroll(engine::ScrollDirection direction);

  ScrollTarget scroll_container_;
  engine::Button* up_btn_ = nullptr;
  engine::Button* down_btn_ = nullptr;
  engine::Button* left_btn_ = nullptr;
  engine::Button* right_btn_ = nullptr;
};

}  // namespace qm
