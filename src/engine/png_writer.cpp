// PNG writing with libpng.
#include "engine/png_writer.h"

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/drawing_libraries.h"

namespace qm::engine {

namespace {

// zlib's level: 1 to 3 take its fast path; 2 gives the smallest of them on the game's pictures.
// Its largest hash table (memory level 9) finds matches sooner, and large chunks of output mean
// fewer of them to checksum and write: together about a quarter faster at the same size.
constexpr int kLevel = 2;
constexpr int kMemoryLevel = 9;
constexpr std::size_t kChunkBytes = 256 * 1024;

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(Png().png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// Straight colour from premultiplied: what cairo's own PNG writer does, so both give one image.
unsigned char Straight(std::uint32_t premultiplied, std::uint32_t alpha) {
  return static_cast<unsigned char>(((premultiplied & 0xFF) * 255 + alpha / 2) / alpha);
}

bool AllOpaque(const unsigned char* pixels, int width, int height, int stride) {
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y) * stride);
    for (int x = 0; x < width; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

// Straight RGBA rows of premultiplied pixels.
std::vector<unsigned char> StraightRows(const unsigned char* pixels, int width, int height,
                                        int stride) {
  std::vector<unsigned char> rows(std::size_t(width) * std::size_t(height) * 4);
  unsigned char* out = rows.data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y) * stride);
    for (int x = 0; x < width; ++x, out += 4) {
      const std::uint32_t argb = row[x];
      const std::uint32_t a = argb >> 24;
      if (a == 0) {
        std::memset(out, 0, 4);
        continue;
      }
      out[0] = Straight(argb >> 16, a);
      out[1] = Straight(argb >> 8, a);
      out[2] = Straight(argb, a);
      out[3] = static_cast<unsigned char>(a);
    }
  }
  return rows;
}

// libpng reports its failures by a long jump back here; nothing between holds a destructor.
// `opaque`: the rows are the pixels themselves, each B, G, R and a byte that is left out; else
// straight RGBA.
bool Encode(png_structp png, png_infop info, png_bytep* row_pointers, int width, int height,
            bool opaque) {
  if (setjmp(*Png().png_set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) return false;
  Png().png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  Png().png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  Png().png_set_compression_level(png, kLevel);
  Png().png_set_compression_mem_level(png, kMemoryLevel);
  Png().png_set_compression_buffer_size(png, kChunkBytes);
  Png().png_write_info(png, info);
  if (opaque) {
    Png().png_set_bgr(png);
    Png().png_set_filler(png, 0, PNG_FILLER_AFTER);
  }
  Png().png_write_image(png, row_pointers);
  Png().png_write_end(png, info);
  return true;
}

}  // namespace

std::optional<std::string> WritePng(const unsigned char* pixels, int width, int height,
                                    int stride) {
  if (width <= 0 || height <= 0) return std::nullopt;
  // An opaque picture goes as it is, its bytes read in place (B, G, R, alpha on a little-endian
  // machine); one with see-through pixels as straight RGBA.
  const bool opaque =
      std::endian::native == std::endian::little && AllOpaque(pixels, width, height, stride);
  std::vector<unsigned char> straight;
  if (!opaque) straight = StraightRows(pixels, width, height, stride);
  const unsigned char* first = opaque ? pixels : straight.data();
  const std::size_t row_bytes = opaque ? std::size_t(stride) : std::size_t(width) * 4;
  std::vector<png_bytep> row_pointers(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    row_pointers[std::size_t(y)] = const_cast<png_bytep>(first + std::size_t(y) * row_bytes);
  std::string bytes;
  png_structp png = Png().png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return std::nullopt;
  png_infop info = Png().png_create_info_struct(png);
  if (!info) {
    Png().png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  Png().png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
  const bool ok = Encode(png, info, row_pointers.data(), width, height, opaque);
  Png().png_destroy_write_struct(&png, &info);
  if (!ok) return std::nullopt;
  return bytes;
}

}  // namespace qm::engine
