// A dialog's season decorations for the current map skin.
#include "game/ui/dialogs/dynamic_skin_object.h"

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_season_skin.h"

namespace qm {

// Shows the decorations that a layout table lists for the season skin in force when the object is
// built. `Make` checks its arguments and runs `Build`, which creates the images without placing
// them. `Update` then gives them rectangles once the layout variant is known.
DynamicSkinObject::DynamicSkinObject(std::string id, TableRef desc_t)
    : engine::Widget(std::move(id)), desc_t_(std::move(desc_t)) {}

std::shared_ptr<DynamicSkinObject> DynamicSkinObject::Make(const std::string& id,
                                                           const TableRef& desc_t) {
  Assert(!id.empty());
  Assert(desc_t != nullptr);
  auto object = engine::detail::MakeUnbuilt<DynamicSkinObject>(id, desc_t);
  object->Build();
  return object;
}

void DynamicSkinObject::Build() {
  // The skin is read once, so a later change of season needs a new object. A skin without an entry
  // leaves no images, and `Update` then does nothing.
  skin_ = LayoutFields::TableAt(desc_t_, EnumNumber(User::getSeasonSkin()));
  if (!skin_) return;
  const TableRef records = LayoutFields::TableOrEmpty(skin_, "images");
  for (std::size_t n = 1; n <= records->Length(); ++n) {
    const TableRef record = LayoutFields::TableOrEmpty(records, static_cast<int>(n));
    auto image = engine::Make<engine::Image>("image_" + std::to_string(n));
    image->SetSprite(LayoutFields::TextAt(record, "sprite").value_or("nill_spr"));
    image->SetMouseTransparent(true);
    // The list keeps the order of the records, so image n - 1 belongs to record n in `Update`.
    images_.push_back(Attach(image));
    SetField(image->id(), image);
  }
}

void DynamicSkinObject::Update(std::optional<int> index, bool enable_offset) {
  if (!index || !skin_) return;
  const TableRef records = LayoutFields::TableOrEmpty(skin_, "images");
  for (std::size_t n = 1; n <= images_.size(); ++n) {
    const TableRef rects = LayoutFields::TableOrEmpty(
        LayoutFields::TableOrEmpty(records, static_cast<int>(n)), "rects");
    const Value rect = rects->Get(*index);
    // Images before the failing one have already been moved when this throws.
    if (!rect.IsTable())
      throw GameError("the season decoration '" + id() + "' has no rectangle " + std::to_string(n) +
                      " for its dialog's layout " + std::to_string(*index));
    images_[n - 1]->SetRect(enable_offset ? UI::MakeRectWithAlignment(rect)
                                          : LayoutFields::RectOf(rect));
  }
}

}  // namespace qm
