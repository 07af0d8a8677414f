// The PNG form of a picture's pixels, written with libpng: cairo's premultiplied ARGB becomes
// straight RGBA, or RGB when every pixel is opaque, the rows unfiltered and compressed at zlib's
// fast level 2. On the game's pictures of flat boxes and text that writes in about a third of
// the time of libpng's defaults (adaptive filters, level 6) at about their size, so a screenshot
// is written within a frame.
#pragma once

#include <optional>
#include <string>

namespace qm::engine {

// The PNG of `height` rows of `width` native-endian premultiplied ARGB pixels, `stride` bytes
// apart; nothing when libpng fails.
std::optional<std::string> WritePng(const unsigned char* pixels, int width, int height, int stride);

}  // namespace qm::engine
