// The tell-your-friends block.
#include "game/ui/social/social_web_object.h"

#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/rules/utils/utils_social.h"
#include "game/ui/social/facebook_object.h"
#include "game/ui/social/social_object.h"
#include "game/ui/social/twitter_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// An entry's offset and size placed at a corner.
engine::Rect Placed(double left, double top, const TableRef& entry, engine::Point extra) {
  // The position is a sum and the size is the entry's own: left 100, an entry offset of 5 and an
  // extra of 20 give x 125.
  const engine::Point offset = LayoutFields::PairAt(entry, "offset");
  return {left + offset.x + extra.x, top + offset.y + extra.y,
          LayoutFields::NumberAt(entry, "width"), LayoutFields::NumberAt(entry, "height")};
}

}  // namespace

SocialWebObject::SocialWebObject(std::string id, const char* layout_key)
    : engine::Widget(std::move(id)), layout_key_(layout_key) {}

std::shared_ptr<SocialWebObject> SocialWebObject::Make(std::string id) {
  auto block = engine::detail::MakeUnbuilt<SocialWebObject>(std::move(id));
  // Build is kept out of the constructor because it calls the virtual IsSmall, which would still
  // give the base answer, false, while a small block is being constructed.
  block->Build();
  return block;
}

SocialWebSmallObject::SocialWebSmallObject(std::string id)
    : SocialWebObject(std::move(id), "social_web_small_object") {}

std::shared_ptr<SocialWebSmallObject> SocialWebSmallObject::Make(std::string id) {
  auto block = engine::detail::MakeUnbuilt<SocialWebSmallObject>(std::move(id));
  block->Build();
  return block;
}

TableRef SocialWebObject::Entry(const char* child) const {
  return TableOrEmpty(layout_, child);
}

bool SocialWebObject::Horizontal() const {
  return IsTrue(TableOrEmpty(layout_, "alignment")->Get("horizontal"));
}

void SocialWebObject::Build() {
  // Two lookups: the block's own key in the layout unit picks the regular or the small layout,
  // then the description key picks the table for the device class.
  layout_ = TableOrEmpty(TableOrEmpty(RequireUnit(SocialObject::kLayoutUnit), layout_key_),
                         UI::GetDescKey());
  const engine::Rect rect = LayoutFields::RectAt(Entry("social_web_object"));
  // The layout's rect is only the starting area; setRect replaces it.
  area_ = rect;
  auto back = engine::Make<engine::Image>(
      "social_back_img", Entry("social_back_img")->Get("sprite").String().value_or("nill_spr"));
  // The small block's back takes taps; the regular one lets them through.
  back->SetMouseTransparent(!IsSmall());
  back_ = Attach(back);
  auto label = engine::Make<engine::Label>("tell_friend_lbl");
  label->SetText(GetString("quest_tell_friend_lbl"));
  label->SetAlignment("CENTER|MIDDLE");
  label->SetFont(
      Entry("tell_friend_lbl")->Get("font").String().value_or("quest_tell_friend_lbl_fnt"));
  label->SetMouseTransparent(true);
  label_ = Attach(label);
  SetField(back_->id(), back);
  SetField(label_->id(), label);
  // A control is made only when its platform check passes. Otherwise its pointer stays null, so
  // every later use of facebook_ or twitter_ tests it first.
  if (Utils::isFacebookEnabled()) {
    SocialObject::Descriptor d{"facebook_object", "facebook_icon_spr", "facebook_icon_bw_spr"};
    // Only the chosen branch runs, so the descriptor is moved from once.
    std::shared_ptr<FacebookObject> made =
        IsSmall() ? FacebookSmallObject::Make(std::move(d)) : FacebookObject::Make(std::move(d));
    facebook_ = Attach(made);
    SetField(facebook_->id(), made);
  }
  if (Utils::isTwitterEnabled()) {
    SocialObject::Descriptor d{"twitter_object", "twitter_icon_spr", "twitter_icon_bw_spr"};
    std::shared_ptr<TwitterObject> made =
        IsSmall() ? TwitterSmallObject::Make(std::move(d)) : TwitterObject::Make(std::move(d));
    twitter_ = Attach(made);
    SetField(twitter_->id(), made);
  }
}

// Records the area without touching the children; they move when initialize runs next.
void SocialWebObject::setRect(double x, double y, double width, double height) {
  if (Horizontal() && Utils::isSingleSocialObject()) {
    // Taking a quarter off each side keeps the centre: x 100 and width 400 become x 200 and width
    // 200, both centred on 300.
    area_ = {x + width / 4, y, width / 2, height};
    return;
  }
  area_ = {x, y, width, height};
}

void SocialWebObject::setTellFriendsRect(double x, double y, double width, double height) {
  // Kept as well as applied, because initialize places the label again and would otherwise put it
  // back at the layout's position.
  label_rect_ = engine::Rect{x, y, width, height};
  label_->SetRect(*label_rect_);
}

void SocialWebObject::SetFontOverride(const TableRef& fonts) {
  if (!fonts) return;
  LayoutFields::ApplyFont(*label_, Value(fonts));
  if (facebook_) facebook_->SetFontOverride(fonts);
  if (twitter_) twitter_->SetFontOverride(fonts);
}

void SocialWebObject::SetRewardFont(const std::string& font) {
  if (facebook_) facebook_->SetRewardFont(font);
  if (twitter_) twitter_->SetRewardFont(font);
}

void SocialWebObject::initialize(bool add_offset) {
  if (!layout_) throw GameAssertion("\n\nUI description was not set.");
  const engine::Point extra = add_offset ? UI::GetAlignmentOffset() : engine::Point{};
  // The extra shift goes into the widget's rect and not into area_, so a second initialize starts
  // from the same area and does not add the shift twice.
  SetRect(area_.Moved(extra));
  const TableRef label = Entry("tell_friend_lbl");
  const engine::Point label_offset = LayoutFields::PairAt(label, "offset");
  // A rect from setTellFriendsRect wins and is used exactly as given, without the extra shift.
  // Otherwise the label spans the area's full width and takes only its offset and height from the
  // layout.
  label_->SetRect(label_rect_ ? *label_rect_
                              : engine::Rect{area_.x + label_offset.x + extra.x,
                                             area_.y + label_offset.y + extra.y, area_.w,
                                             LayoutFields::NumberAt(label, "height")});
  back_->SetRect(Placed(area_.x, area_.y, Entry("social_back_img"), extra));
  const bool single = Utils::isSingleSocialObject();
  if (twitter_) {
    engine::Point shift = extra;
    // The caller's offset counts only when one network is offered; with both on show the layout
    // alone decides where each control goes.
    if (single) shift = {shift.x + twitter_offset_.x, shift.y + twitter_offset_.y};
    // Measured from the area's right edge, unlike the Facebook control, so a negative layout
    // offset moves it inwards: area x 100, width 400 and offset -150 give x 350.
    const engine::Rect at = Placed(area_.x + area_.w, area_.y, Entry("twitter_object"), shift);
    // The rect must be set before initialize, which places the control's own children by it.
    twitter_->setRect(at.x, at.y, at.w, at.h);
    twitter_->initialize();
  }
  if (facebook_) {
    engine::Point shift = extra;
    if (single) shift = {shift.x + facebook_offset_.x, shift.y + facebook_offset_.y};
    const engine::Rect at = Placed(area_.x, area_.y, Entry("facebook_object"), shift);
    facebook_->setRect(at.x, at.y, at.w, at.h);
    facebook_->initialize();
  }
}

void SocialWebObject::sendFacebookInfo(const std::optional<std::string>& message,
                                       std::function<void()> callback,
                                       const std::string& picture_id,
                                       const std::optional<std::string>& post_type) {
  // When the message or the control is missing, the callback is dropped without being run, so no
  // reward is paid through it.
  if (message && facebook_)
    facebook_->sendInfo(message, std::move(callback), picture_id, post_type);
}

void SocialWebObject::sendTwitterInfo(const std::optional<std::string>& message,
                                      std::function<void()> callback,
                                      const std::optional<std::string>& post_type) {
  if (message && twitter_) twitter_->sendInfo(message, std::move(callback), post_type);
}

void SocialWebObject::Post(const std::string& message, const std::string& picture_id,
                           const std::string& kind) {
  // The kind serves only the analytics report: when PostTypes finds no name for it, the tweet
  // still goes out and is just not reported.
  const std::optional<std::string> post_type = SocialObject::PostTypes(kind);
  // The rewards are passed as functions, not called here. Each network gets its own, so one post's
  // result does not decide the other's reward.
  sendFacebookInfo(message, &Utils::addFacebookAward, picture_id, post_type);
  sendTwitterInfo(message, &Utils::addTwitterAward, post_type);
}

}  // namespace qm
