// Pictures shown in widgets.
#include "engine/picture_image.h"

#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

PictureImage::PictureImage(std::string id) : Widget(std::move(id)) {}

void PictureImage::SetPicture(std::shared_ptr<const Picture> picture, std::optional<Rect> region) {
  picture_ = std::move(picture);
  // A region without a picture is dropped, so that Region() is empty after ClearPicture and no old
  // region survives it.
  region_ = picture_ ? region : std::nullopt;
}

// A given region is returned as it was set, not cut to the picture's bounds.
Rect PictureImage::Region() const {
  if (region_) return *region_;
  if (!picture_) return {};
  return Rect{0, 0, double(picture_->width()), double(picture_->height())};
}

std::string PictureImage::Describe() const {
  if (!picture_) return "picture=none";
  const Rect r = Region();
  return "picture=" + std::to_string(picture_->width()) + "x" + std::to_string(picture_->height()) +
         " region=(" + DumpNumber(r.x) + "," + DumpNumber(r.y) + " " + DumpNumber(r.w) + "x" +
         DumpNumber(r.h) + ")";
}

// The region is stretched to the widget's rectangle, so differing proportions distort it.
void PictureImage::Draw(Painter& painter) const {
  if (picture_) painter.DrawPicture(*picture_, Region(), rect());
}

}  // namespace qm::engine
