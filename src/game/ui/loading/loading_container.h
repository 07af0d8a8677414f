// The picture of a loading view: a backdrop over the whole screen and a picture fitted into 90 %
// of the screen and centred on it, optionally with an animated throbber placed on the picture.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/widget.h"

namespace qm {

class LoadingContainer : public engine::Widget {
 public:
  static constexpr const char* kId = "loading_cnt";
  static constexpr double kFitShare = 0.9;

  // Made with the logical screen size of now and two empty images.
  LoadingContainer();

  // Both sprite ids are required (the shared nil-value error otherwise): the backdrop gets `back`,
  // the picture `image`, shown at its own size or scaled down to fit 90 % of the screen, centred.
  void SetLoadingSprites(const std::optional<std::string>& back,
                         const std::optional<std::string>& image);
  // All three are required: adds "throbber_img" with the animation, its centre at the offset
  // (fractions of the fitted picture's width and height), and plays it.
  void AddThrobber(const std::optional<std::string>& sprite,
                   const std::optional<engine::Point>& offset,
                   const std::optional<engine::Point>& size);

  // A container added to `owner` under its id, with the layout's `back_spr` and `loading_spr` and
  // the throbber of its `throbber_img` entry {sprite, offset = {x, y}, size = {w, h}}, each
  // required as above.
  static LoadingContainer* AddFromLayout(engine::Widget& owner, const TableRef& desc);

  // Where a picture of that size is shown on a screen of W x H.
  static engine::Rect FitPicture(double w, double h, double screen_w, double screen_h);

  engine::Image* back_img() const { return back_; }
  engine::Image* image_img() const { return image_; }
  engine::Image* throbber_img() const { return throbber_; }

 private:
  double screen_w_ = 0;
  double screen_h_ = 0;
  engine::Image* back_ = nullptr;
  engine::Image* image_ = nullptr;
  engine::Image* throbber_ = nullptr;
};

}  // namespace qm
