// A picture shown in a widget: a region of a picture in memory (a screenshot, a decorated photo)
// drawn scaled into the widget's rectangle. The picture is shared, not copied; none shows
// nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/picture.h"
#include "engine/widget.h"

namespace qm::engine {

class PictureImage : public Widget {
 public:
  explicit PictureImage(std::string id = "");
  const char* Kind() const override { return "picture"; }

  // Shows the whole picture, or the region of it (in its pixels) when one is given.
  void SetPicture(std::shared_ptr<const Picture> picture, std::optional<Rect> region = {});
  void ClearPicture() { SetPicture(nullptr); }
  const std::shared_ptr<const Picture>& picture() const { return picture_; }
  // The region shown: the one given, or the whole picture.
  Rect Region() const;

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 private:
  std::shared_ptr<const Picture> picture_;
  std::optional<Rect> region_;
};

}  // namespace qm::engine
