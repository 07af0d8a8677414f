// The tell-your-friends block that reward dialogs embed: its area, the shifts of the lone network
// control when only one network is offered, and the step that lays it out. This is the block's
// placement share; its captions, checkboxes and posting come with the friends module.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm {

class SocialWebObject : public engine::Widget {
 public:
  explicit SocialWebObject(std::string id);
  const char* Kind() const override { return "social_web"; }

  // The block's area (screen space); applied by `initialize`.
  void setRect(double x, double y, double width, double height);
  const engine::Rect& area() const { return area_; }
  // The shift of the lone Facebook or Twitter control when only one network is offered.
  void SetSingleItemFacebookOffset(double x = 0, double y = 0) { facebook_offset_ = {x, y}; }
  void SetSingleItemTwitterOffset(double x = 0, double y = 0) { twitter_offset_ = {x, y}; }
  engine::Point facebook_offset() const { return facebook_offset_; }
  engine::Point twitter_offset() const { return twitter_offset_; }
  // Lays the block out at its area, moved by the wide-screen offset only when `add_offset`.
  void initialize(bool add_offset = false);

 private:
  engine::Rect area_;
  engine::Point facebook_offset_;
  engine::Point twitter_offset_;
};

}  // namespace qm
