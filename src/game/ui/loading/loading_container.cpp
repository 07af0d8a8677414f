// The picture of a loading view.
#include "game/ui/loading/loading_container.h"

#include <algorithm>

#include "core/error.h"
#include "engine/resources.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/ui.h"

namespace qm {

namespace {

constexpr const char* kNoSprite = "nill_spr";

[[noreturn]] void NilValue() {
  throw GameError(kNilValuePassed);
}

// The image becomes a field of the container under its own id, while the raw pointer returned here
// is what the members keep.
engine::Image* AddNamed(engine::Widget& container, std::shared_ptr<engine::Image> image) {
  const std::string id = image->id();
  engine::Image* raw = container.Attach(image);
  container.SetField(id, image);
  return raw;
}

}  // namespace

// The screen size is read once and kept: SetLoadingSprites fits to these stored numbers, not to a
// size that changed later. The picture gets its rectangle only there.
LoadingContainer::LoadingContainer() : Widget(kId) {
  const UI::ScreenSize size = UI::GetScreenSize();
  screen_w_ = size.width;
  screen_h_ = size.height;
  SetRect(0, 0, screen_w_, screen_h_);
  back_ = AddNamed(*this, engine::Make<engine::Image>("back_img", kNoSprite));
  back_->SetRect(0, 0, screen_w_, screen_h_);
  image_ = AddNamed(*this, engine::Make<engine::Image>("image_img", kNoSprite));
}

// The sprites go in before the throbber because AddThrobber measures from the rectangle that
// SetLoadingSprites gives the picture.
LoadingContainer* LoadingContainer::AddFromLayout(engine::Widget& owner, const TableRef& desc) {
  auto made = engine::Make<LoadingContainer>();
  LoadingContainer* container = owner.Attach(made);
  owner.SetField(kId, made);
  container->SetLoadingSprites(LayoutFields::TextAt(desc, "back_spr"),
                               LayoutFields::TextAt(desc, "loading_spr"));
  const TableRef throbber = LayoutFields::TableAt(desc, "throbber_img");
  container->AddThrobber(LayoutFields::TextAt(throbber, "sprite"),
                         LayoutFields::CompletePairAt(throbber, "offset"),
                         LayoutFields::CompletePairAt(throbber, "size"));
  return container;
}

// On a 1000 x 500 screen the limits are 900 x 450. A picture of 1800 x 450 exceeds them by a ratio
// of 2 in width and 1 in height; the larger ratio divides both sides, giving 900 x 225 at (50,
// 137.5) with its proportions kept.
engine::Rect LoadingContainer::FitPicture(double w, double h, double screen_w, double screen_h) {
  const double max_w = kFitShare * screen_w;
  const double max_h = kFitShare * screen_h;
  // A smaller picture is never enlarged, and a screen without area skips the division by zero.
  if ((w > max_w || h > max_h) && max_w > 0 && max_h > 0) {
    const double ratio = std::max(w / max_w, h / max_h);
    w /= ratio;
    h /= ratio;
  }
  return {(screen_w - w) / 2, (screen_h - h) / 2, w, h};
}

void LoadingContainer::SetLoadingSprites(const std::optional<std::string>& back,
                                         const std::optional<std::string>& image) {
  // Both ids are checked before either sprite is set, so a missing one leaves the view as it was.
  if (!back || !image) NilValue();
  back_->SetSprite(*back);
  image_->SetSprite(*image);
  const engine::ResourceSize size = engine::FindSpriteSize(*image).value_or(engine::ResourceSize{});
  const engine::Rect shown = FitPicture(size.w, size.h, screen_w_, screen_h_);
  // FitPicture answers relative to the screen's corner; the container's own position is added to
  // it.
  image_->SetRect(x() + shown.x, y() + shown.y, shown.w, shown.h);
}

void LoadingContainer::AddThrobber(const std::optional<std::string>& sprite,
                                   const std::optional<engine::Point>& offset,
                                   const std::optional<engine::Point>& size) {
  if (!sprite || !offset || !size) NilValue();
  // A second call reuses the same image and only moves and restarts it.
  if (!throbber_) throbber_ = AddNamed(*this, engine::Make<engine::Image>("throbber_img"));
  const engine::Rect& picture = image_->rect();
  // With the picture at (50, 137.5) sized 900 x 225, offset (0.5, 0.5) and size 100 x 100 give the
  // corner (450, 200). The position isn't updated when the picture changes later.
  throbber_->SetRect(picture.x + picture.w * offset->x - size->x / 2,
                     picture.y + picture.h * offset->y - size->y / 2, size->x, size->y);
  throbber_->SetAnimation(*sprite);
  throbber_->SetLooping(true);
  throbber_->Play();
}

}  // namespace qm
