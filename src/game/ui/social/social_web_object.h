// The tell-your-friends block that reward dialogs embed (`SocialWebObject`, and the small block
// `SocialWebSmallObject`): its back, the tell-your-friends label and one control for each social
// network the platform provides, laid out in the block's area. A dialog hands its message to
// both controls, each of which posts it when ticked and pays the posting reward through the
// callback the dialog gives.
//
// Every embedding dialog makes its post calls first in its accepting handler, and only then pays,
// changes the save and closes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class FacebookObject;
class TwitterObject;

class SocialWebObject : public engine::Widget {
 public:
  // The regular block, built from its layout for the device class.
  static std::shared_ptr<SocialWebObject> Make(std::string id);
  const char* Kind() const override { return "social_web"; }

  // The block's area (screen space); with a horizontal layout and one network alone, half the
  // width, centred on the given area.
  void setRect(double x, double y, double width, double height);
  const engine::Rect& area() const { return area_; }
  // The shift of the lone Facebook or Twitter control when only one network is offered.
  void SetSingleItemFacebookOffset(double x = 0, double y = 0) { facebook_offset_ = {x, y}; }
  void SetSingleItemTwitterOffset(double x = 0, double y = 0) { twitter_offset_ = {x, y}; }
  engine::Point facebook_offset() const { return facebook_offset_; }
  engine::Point twitter_offset() const { return twitter_offset_; }
  // The label's and both controls' fonts: {font, shadow font, shadow offset}; none changes nothing.
  void SetFontOverride(const TableRef& fonts);
  // Both controls' reward font, for a block laid on a light back.
  void SetRewardFont(const std::string& font);
  // Places the children at the area, moved by the wide-screen offset only when `add_offset`, and
  // initialises the controls (their ticks set afresh).
  void initialize(bool add_offset = false);
  void setTellFriendsRect(double x, double y, double width, double height);

  // The post to each network: nothing without a message or without the network's control. The
  // post type is a post kind's analytics name; the callback is the posting reward.
  void sendFacebookInfo(const std::optional<std::string>& message, std::function<void()> callback,
                        const std::string& picture_id, const std::optional<std::string>& post_type);
  void sendTwitterInfo(const std::optional<std::string>& message, std::function<void()> callback,
                       const std::optional<std::string>& post_type);
  // Both posts with the daily posting rewards, as the embedding dialogs make them.
  void Post(const std::string& message, const std::string& picture_id, const std::string& kind);

  FacebookObject* facebook_object() const { return facebook_; }
  TwitterObject* twitter_object() const { return twitter_; }
  engine::Label* tell_friend_lbl() const { return label_; }

 protected:
  explicit SocialWebObject(std::string id, const char* layout_key = "social_web_object");
  // Builds the children (the second step of construction).
  void Build();
  virtual bool IsSmall() const { return false; }

 private:
  TableRef Entry(const char* child) const;
  bool Horizontal() const;

  const char* layout_key_;
  TableRef layout_;
  engine::Rect area_;
  engine::Point facebook_offset_;
  engine::Point twitter_offset_;
  std::optional<engine::Rect> label_rect_;
  engine::Image* back_ = nullptr;
  engine::Label* label_ = nullptr;
  FacebookObject* facebook_ = nullptr;
  TwitterObject* twitter_ = nullptr;
};

class SocialWebSmallObject : public SocialWebObject {
 public:
  static std::shared_ptr<SocialWebSmallObject> Make(std::string id);

 protected:
  explicit SocialWebSmallObject(std::string id);
  bool IsSmall() const override { return true; }
};

}  // namespace qm
