// The framing-image title plate of layered backgrounds.
#include "game/ui/dialogs/complex_title_container.h"

namespace qm {

// Builds a title plate that is drawn by one framing image. Make runs Create before it hands the
// plate out, and ApplySettings then turns the plate's settings record into the image's sprites,
// side size, tile size and final rectangle.
std::shared_ptr<ComplexTitleContainer> ComplexTitleContainer::Make(std::string id) {
  std::shared_ptr<ComplexTitleContainer> title(new ComplexTitleContainer(std::move(id)));
  title->Create();
  return title;
}

void ComplexTitleContainer::CreateImage() {
  auto image = engine::Make<engine::FramingImage>("title_img");
  image->SetPosition(x(), y());
  // Stored before Attach because the pointer is moved away there; image() finds it again under
  // this name.
  SetField("title_img", image);
  Attach(std::move(image));
}

void ComplexTitleContainer::ApplySettings() {
  engine::FramingImage* framing = image();
  // Settings that arrive before CreateImage has stored its image have no effect.
  if (!framing) return;
  const Settings s = ReadSettings();
  const engine::Point shift = PlacementShift(s);
  framing->SetSprites(s.left, s.middle, s.right);
  framing->SetSideSize(s.width, s.rect.h);
  framing->SetMiddleTextureSize(s.middle_frame_size.x, s.middle_frame_size.y);
  framing->SetRect(s.rect.x + shift.x, s.rect.y + shift.y, s.rect.w, s.rect.h);
}

}  // namespace qm
