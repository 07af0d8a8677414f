// A picture in memory: ARGB pixels of a given size, the image the picture view draws into and
// the screenshots and photos are made of. Pictures compose (one drawn into another at a place
// and scale) and travel as PNG: encoded to bytes and decoded from them, and written and read
// through the engine's file layer. A PNG that cannot be read, or is larger than the largest
// picture, is refused with a reason and never reaches the pixels.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/geometry.h"

namespace qm::engine {

// The largest width and height a picture may have (a 16-megapixel square).
inline constexpr int kMaxPictureSide = 4096;

class Picture {
 public:
  // An empty picture (0 x 0).
  Picture();
  // A fully transparent picture; sides are clamped to 0 .. kMaxPictureSide.
  Picture(int width, int height);
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  // A picture of its own with the same pixels.
  Picture Copy() const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // The colour of a pixel with straight (not premultiplied) alpha; transparent outside.
  Color Pixel(int x, int y) const;
  // Every pixel becomes the colour.
  void Fill(Color color);
  // Draws the region `source` of another picture into the rectangle `target` of this one,
  // scaled to fill it, at an alpha (0 .. 1).
  void Draw(const Picture& picture, const Rect& source, const Rect& target, double alpha = 1);
  // Draws a whole picture into a rectangle.
  void Draw(const Picture& picture, const Rect& target, double alpha = 1);

  // The PNG form; nothing for an empty picture.
  std::optional<std::string> EncodePng() const;

  struct Surface;  // the pixels (a cairo image surface)
  Surface& surface() const { return *surface_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<Surface> surface_;
};

// Reads a PNG; nothing, with the reason in `error`, when the bytes are no PNG, are damaged or
// name a picture larger than kMaxPictureSide on a side.
std::optional<Picture> DecodePng(std::string_view bytes, std::string* error = nullptr);
// Writes the picture as a PNG file through the engine's file write (a relative path resolves
// against the current folder); false with the reason in `error`.
bool SavePng(const Picture& picture, const std::string& path, std::string* error = nullptr);
// The same, encoded and written on the engine's writer thread, so the game thread only hands the
// picture over; a failure reaches `failed` with its text on the game thread at the next frame.
void SavePngInBackground(Picture picture, const std::string& path,
                         std::function<void(const std::string& error)> failed = nullptr);
// Reads a PNG file through the engine's file read.
std::optional<Picture> LoadPng(const std::string& path, std::string* error = nullptr);

}  // namespace qm::engine
