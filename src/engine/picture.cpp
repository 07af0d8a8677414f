// Pictures on cairo image surfaces, and their PNG form.
#include "engine/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/cairo_picture.h"
#include "engine/files.h"
#include "engine/png_writer.h"

namespace qm::engine {

namespace {

// Cairo hands out a new image surface with its pixels zeroed, which is why a fresh picture is
// fully transparent.
cairo_surface_t* NewSurface(int width, int height) {
  return Cairo().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

// A negative side becomes 0 and 5000 becomes 4096, so an out-of-range size changes the picture
// instead of failing; callers that care compare width() and height() afterwards.
int ClampSide(int side) {
  return std::clamp(side, 0, kMaxPictureSide);
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The width and height a PNG's header names, or nothing when the bytes do not start as a PNG.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The caller must make sure that four bytes exist from `at` on. The cast to unsigned char keeps
// bytes from 0x80 up from being sign-extended over the higher ones; 00 00 01 2C reads as 300.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The cursor ReadChunk advances through the PNG bytes. It only views them, so they must outlive
// cairo's read.
struct PngReader {
  std::string_view bytes;
  std::size_t at = 0;
};

// Cairo's read callback: it delivers exactly `length` bytes or fails without moving the cursor.
// `at` never passes the end, so the subtraction cannot wrap, whereas adding `length` to `at`
// might.
cairo_status_t ReadChunk(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes.data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Cairo expects straight components and premultiplies them itself. The two alphas multiply: an
// alpha byte of 51 at an `alpha` of 0.5 paints at 0.1.
void SetSourceColor(cairo_t* cr, Color color, double alpha) {
  Cairo().cairo_set_source_rgba(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0,
                                BlueOf(color) / 255.0, AlphaOf(color) / 255.0 * alpha);
}

void PaintPicture(cairo_t* cr, const Picture& picture, const Rect& source, const Rect& target,
                  double alpha) {
  // Written as a negated comparison so that a NaN alpha is turned away too.
  if (picture.empty() || source.Empty() || target.Empty() || !(alpha > 0)) return;
  // Only the region is sampled, so that scaling does not bleed the pixels around it in; the part
  // of the region outside the picture stays empty.
  const double left = std::max(source.x, 0.0);
  const double top = std::max(source.y, 0.0);
  const double right = std::min(source.Right(), double(picture.width()));
  const double bottom = std::min(source.Bottom(), double(picture.height()));
  if (right <= left || bottom <= top) return;
  // The scale comes from the whole requested source, not the clipped part, so what remains keeps
  // its place. With source x -10, width 20 and target x 0, width 40, the scale is 2 and the
  // picture's left edge lands at 20.
  const double sx = target.w / source.w;
  const double sy = target.h / source.h;
  // A view onto the picture's own pixels, not a copy; its origin is the region's top left, hence
  // the zeros below.
  cairo_surface_t* region = Cairo().cairo_surface_create_for_rectangle(
      CairoSurface(picture), left, top, right - left, bottom - top);
  Cairo().cairo_save(cr);
  Cairo().cairo_translate(cr, target.x + (left - source.x) * sx, target.y + (top - source.y) * sy);
  Cairo().cairo_scale(cr, sx, sy);
  Cairo().cairo_rectangle(cr, 0, 0, right - left, bottom - top);
  // The padding set below extends the edge pixels without end, so without this clip the paint
  // would cover the whole destination.
  Cairo().cairo_clip(cr);
  Cairo().cairo_set_source_surface(cr, region, 0, 0);
  // Samples beyond the region repeat its edge pixels; otherwise a scaled picture would fade to
  // transparent along its border.
  Cairo().cairo_pattern_set_extend(Cairo().cairo_get_source(cr), CAIRO_EXTEND_PAD);
  Cairo().cairo_paint_with_alpha(cr, std::min(alpha, 1.0));
  Cairo().cairo_restore(cr);
  Cairo().cairo_surface_destroy(region);
}

Picture::Picture() : Picture(0, 0) {}

// The surface is made from the clamped members, which relies on width_ and height_ being declared
// before surface_.
Picture::Picture(int width, int height)
    : width_(ClampSide(width)),
      height_(ClampSide(height)),
      surface_(std::make_unique<Surface>(NewSurface(width_, height_))) {}

// Defined here because destroying the unique_ptr needs the complete Surface type, which the header
// only declares.
Picture::~Picture() = default;
Picture::Picture(Picture&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(std::move(other.surface_)) {
  // The source is left as a valid 0 x 0 picture with a surface of its own, since surface() and the
  // drawing methods dereference the pointer unchecked.
  other.width_ = other.height_ = 0;
  other.surface_ = std::make_unique<Surface>(NewSurface(0, 0));
}

// Swapping keeps both pictures valid; the old pixels live on in `other` until it is destroyed or
// reassigned.
Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(surface_, other.surface_);
  }
  return *this;
}

Picture Picture::Copy() const {
  Picture copy(width_, height_);
  // Drawn at scale 1 onto transparent pixels, so blending reproduces the source unchanged; for an
  // empty picture PaintPicture returns at once.
  copy.Draw(*this, Rect{0, 0, double(width_), double(height_)});
  return copy;
}

Color Picture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  cairo_surface_t* s = surface_->surface;
  // Cairo may hold back drawing, so it must be flushed before the pixel memory is read directly.
  Cairo().cairo_surface_flush(s);
  const unsigned char* row =
      Cairo().cairo_image_surface_get_data(s) + y * Cairo().cairo_image_surface_get_stride(s);
  // ARGB32 is a 32-bit word in the machine's byte order, so reading it as one integer puts alpha
  // in the top byte on either endianness.
  std::uint32_t argb;
  std::memcpy(&argb, row + x * 4, 4);
  int a = static_cast<int>(argb >> 24);
  // Also avoids the division by zero below.
  if (a == 0) return 0;
  // Undoes the premultiplication and masks off the higher channels itself, so the shifts need no
  // mask. A stored 64 at alpha 128 gives 127.5, rounded to 128.
  auto straight = [a](std::uint32_t premultiplied) {
    return static_cast<int>(std::lround((premultiplied & 0xFF) * 255.0 / a));
  };
  return MakeColor(straight(argb >> 16), straight(argb >> 8), straight(argb), a);
}

void Picture::Fill(Color color) {
  cairo_t* cr = Cairo().cairo_create(surface_->surface);
  // Replaces pixels instead of blending, so a translucent colour does not mix with what was there.
  Cairo().cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetSourceColor(cr, color);
  Cairo().cairo_paint(cr);
  Cairo().cairo_destroy(cr);
}

void Picture::Draw(const Picture& picture, const Rect& source, const Rect& target, double alpha) {
  cairo_t* cr = Cairo().cairo_create(surface_->surface);
  PaintPicture(cr, picture, source, target, alpha);
  Cairo().cairo_destroy(cr);
}

void Picture::Draw(const Picture& picture, const Rect& target, double alpha) {
  Draw(picture, Rect{0, 0, double(picture.width()), double(picture.height())}, target, alpha);
}

std::optional<std::string> Picture::EncodePng() const {
  if (empty()) return std::nullopt;
  cairo_surface_t* s = surface_->surface;
  Cairo().cairo_surface_flush(s);
  return WritePng(Cairo().cairo_image_surface_get_data(s), width_, height_,
                  Cairo().cairo_image_surface_get_stride(s));
}

std::optional<Picture> DecodePng(std::string_view bytes, std::string* error) {
  // The header is checked before cairo reads anything, so that no damaged or outsized file
  // reaches the decoder's allocation.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, 8) != 0 ||
      bytes.substr(12, 4) != "IHDR") {
    SetError(error, "not a PNG file");
    return std::nullopt;
  }
  // The signature takes 8 bytes, the chunk length 4 and "IHDR" 4, so width starts at 16 and height
  // at 20; the 24-byte minimum covers both.
  const std::uint32_t width = BigEndian32(bytes, 16);
  const std::uint32_t height = BigEndian32(bytes, 20);
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    SetError(error, fmt::format("the PNG is {} x {}; a picture has 1 to {} pixels a side", width,
                                height, kMaxPictureSide));
    return std::nullopt;
  }
  PngReader reader{bytes};
  cairo_surface_t* read = Cairo().cairo_image_surface_create_from_png_stream(ReadChunk, &reader);
  // Cairo reports failure through the returned surface's status, not a null pointer, and even a
  // failed surface has to be destroyed.
  const cairo_status_t status = Cairo().cairo_surface_status(read);
  if (status != CAIRO_STATUS_SUCCESS) {
    Cairo().cairo_surface_destroy(read);
    SetError(error, std::string("damaged PNG: ") + Cairo().cairo_status_to_string(status));
    return std::nullopt;
  }
  // The decoded surface may lack an alpha channel, so its pixels are painted into an ARGB32
  // picture, the layout Pixel and EncodePng read.
  Picture picture(Cairo().cairo_image_surface_get_width(read),
                  Cairo().cairo_image_surface_get_height(read));
  cairo_t* cr = Cairo().cairo_create(CairoSurface(picture));
  Cairo().cairo_set_source_surface(cr, read, 0, 0);
  Cairo().cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  Cairo().cairo_paint(cr);
  Cairo().cairo_destroy(cr);
  Cairo().cairo_surface_destroy(read);
  return picture;
}

bool SavePng(const Picture& picture, const std::string& path, std::string* error) {
  std::optional<std::string> bytes = picture.EncodePng();
  if (!bytes) {
    SetError(error, picture.empty() ? "the picture is empty" : "the PNG could not be encoded");
    return false;
  }
  return WriteFile(path, *bytes, error);
}

void SavePngInBackground(Picture picture, const std::string& path,
                         std::function<void(const std::string& error)> failed) {
  // Picture can only be moved, so a shared pointer makes the lambda copyable; it also keeps the
  // pixels alive until the encoding is done.
  auto shot = std::make_shared<const Picture>(std::move(picture));
  FileWrite write{path, nullptr};
  write.make = [shot] { return shot->EncodePng(); };
  WriteFileInBackground(std::move(write), std::move(failed));
}

std::optional<Picture> LoadPng(const std::string& path, std::string* error) {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) {
    SetError(error, "cannot read " + path);
    return std::nullopt;
  }
  // The reason is gathered locally so that the path can be put before it, as in "a.png: not a PNG
  // file".
  std::string reason;
  std::optional<Picture> picture = DecodePng(*bytes, &reason);
  if (!picture) SetError(error, path + ": " + reason);
  return picture;
}

}  // namespace qm::engine
